// The lookup combo's settings, accessors, predicates and value operations: showing and
// writing the bound field, writing linked keys, picking a row.
#include "controls/lookup/LookupComboCore.h"
#include "controls/lookup/LookupTexts.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "platform/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace {
QStringList Items(const QString& text) { return text.split(QLatin1Char(';')); }
QString FieldText(TField* field) { return field ? field->AsString() : QString(); }
}

// The timer starts disabled at 333 ms, so IncrementalSearch runs only after other code enables it.
// A data change in the link shows the field again, an editing change updates read-only, an
// update-data request writes the field, and an active change rebuilds the key fields.
TdaLookupComboCore::TdaLookupComboCore(ILookupComboHost* host) : FHost(host), FSearchTimer(MakeTimer())
{
    FSearchTimer->SetInterval(333);
    FSearchTimer->SetEnabled(false);
    FSearchTimer->OnTimer = [this] { IncrementalSearch(); };
    FFieldLink.OnDataChange = [this](TFieldDataLink*) { ShowFieldValue(); };
    FFieldLink.OnEditingChange = [this](TFieldDataLink*) { SyncReadOnly(); };
    FFieldLink.OnUpdateData = [this](TFieldDataLink*) { WriteFieldValue(); };
    FFieldLink.OnActiveChange = [this](TFieldDataLink*) { LinkActiveChanged(); };
}

TdaLookupComboCore::~TdaLookupComboCore()
{
    // The callbacks are cleared before the source is detached, so no notification raised while
    // detaching can call back into an object that is being destroyed.
    FSearchTimer->OnTimer = nullptr;
    FFieldLink.OnDataChange = nullptr;
    FFieldLink.OnEditingChange = nullptr;
    FFieldLink.OnUpdateData = nullptr;
    FFieldLink.OnActiveChange = nullptr;
    FFieldLink.SetDataSource(nullptr);
}

void TdaLookupComboCore::AttachList()
{
    TdaLookupListCore& list = List();
    list.SetCombo(this);
    // Once the list is attached, a click in the list takes the row through ApplySelection.
    list.ClickHandler = [this] { ApplySelection(); };
}

int TdaLookupComboCore::SearchDelay() const { return FSearchTimer->Interval(); }
void TdaLookupComboCore::SetSearchDelay(int milliseconds) { FSearchTimer->SetInterval(milliseconds); }

// ---- properties ----------------------------------------------------------------------------

TDataSet* TdaLookupComboCore::DataSet() const { return FFieldLink.DataSet(); }

void TdaLookupComboCore::SetDataSource(TDataSource* source)
{
    // The check runs only when both a source and a lookup table exist. It refuses a source whose
    // dataset is the lookup table, and also the list's own lookup source.
    if (source && LookupTable() && (source->DataSet() == LookupTable() || source == List().LookupSource()))
        throw EInvalidOperation(LookupTexts::DuplicateSource());
    FFieldLink.SetDataSource(source);
}

void TdaLookupComboCore::SetDataField(const QString& name)
{
    FFieldLink.SetFieldName(name);
    // The key fields may come from the field's LookupLinks line.
    List().RebuildKeyFields(false);
    ShowFieldValue();
}

void TdaLookupComboCore::SetReadOnly(bool on)
{
    FFieldLink.SetReadOnly(on);
    // Read-only is one input to CanEditValue, so the edit's read-only state is worked out again
    // from all of them.
    FHost->SetEditReadOnly(!CanEditValue());
}

TDataSet* TdaLookupComboCore::LookupTable() const { return List().LookupTable(); }

void TdaLookupComboCore::SetLookupTable(TDataSet* table) { List().SetLookupTable(table); }

QString TdaLookupComboCore::LookupField() const { return List().LookupField(); }

void TdaLookupComboCore::SetLookupField(const QString& text)
{
    // When the text is unchanged the method returns early, so the field is not shown again for
    // nothing.
    if (text == List().LookupField())
        return;
    List().SetLookupField(text);
    ShowFieldValue();
}

// ---- accessors -----------------------------------------------------------------------------

QString TdaLookupComboCore::GetLookupValue() const
{
    // When the text is editable (grid shown, csDropDown or AutoDropDown), the value is what the
    // user sees in the edit. Otherwise it is the key held by the list.
    if (IsTextEditable())
        return FHost->EditText();
    return List().KeyValue;
}

void TdaLookupComboCore::SetLookupValue(const QString& value)
{
    TdaLookupListCore& list = List();
    if (FFieldLink.Active() && list.LookupActive() && DataSet() && DataSet() == LookupTable())
        throw EInvalidOperation(LookupTexts::DuplicateSource());
    const QString text = FHost->EditText();
    // An unchanged key is skipped when the edit shows something, or when both the key and the text
    // are empty. The exception is key and display being the same field while the text differs: key
    // "A" with text "Ab" goes on and rewrites the edit.
    if (value == list.KeyValue && (!text.isEmpty() || value.isEmpty())) {
        if (!(list.KeyField() && list.KeyField() == list.DisplayField() && text != value))
            return;
    }
    // With an active table, the list locates the key and the edit shows the display text found.
    // The list is not moved while a write is in progress (Writing). With no table and no lookup
    // field, or an inactive table, the raw value is shown. A lookup field with no table changes
    // nothing.
    if (LookupTable() && LookupTable()->Active()) {
        if (!Writing)
            list.SetKeyValue(value);
        FHost->SetEditText(list.DisplayText);
    } else if ((LookupField().isEmpty() && !LookupTable()) || (LookupTable() && !LookupTable()->Active())) {
        FHost->SetEditText(value);
    }
}

void TdaLookupComboCore::RefreshDisplay()
{
    TdaLookupListCore& list = List();
    // The held key is cleared only for the locate and put back afterwards, so a refresh never
    // changes KeyValue. The edit shows the located row's display field, or becomes empty when
    // nothing was found.
    const QString kept = list.KeyValue;
    list.KeyValue.clear();
    list.LocateCurrentKey(false);
    if (list.FoundOnLocate && list.DisplayField()) {
        list.DisplayText = FieldText(list.DisplayField());
        FHost->SetEditText(list.DisplayText);
    } else {
        list.DisplayText.clear();
        FHost->SetEditText(QString());
    }
    list.KeyValue = kept;
}

QString TdaLookupComboCore::GetKeyValue() const { return List().KeyValue; }

QString TdaLookupComboCore::GetEditText() const { return FHost->EditText(); }

// The second key is read from the bound field that has the same name as the list's second key
// field. When that value changed, the edit is refreshed from the display field, so this getter
// also has side effects.
QString TdaLookupComboCore::GetSecondKeyValue()
{
    TdaLookupListCore& list = List();
    TDataSet* data = DataSet();
    if (data && list.SecondKeyField()) {
        if (TField* f = data->FindField(list.SecondKeyField()->FieldName())) {
            const QString v = f->AsString();
            if (v != list.SecondKeyValue && list.DisplayField()) {
                list.DisplayText = FieldText(list.DisplayField());
                FHost->SetEditText(list.DisplayText);
            }
            list.SecondKeyValue = v;
        }
    }
    return list.SecondKeyValue;
}

QString TdaLookupComboCore::GetThirdKeyValue()
{
    TdaLookupListCore& list = List();
    TDataSet* data = DataSet();
    // The third key is read from the bound field of the same name, like the second, but the
    // display text is not refreshed.
    if (data && list.ThirdKeyField())
        if (TField* f = data->FindField(list.ThirdKeyField()->FieldName()))
            list.ThirdKeyValue = f->AsString();
    return list.ThirdKeyValue;
}

void TdaLookupComboCore::SetDisplayText(const QString& text)
{
    TdaLookupListCore& list = List();
    // The list decides DisplayText from the text given, so the edit shows what the list accepted.
    // This can differ from the text passed in.
    if (text != list.DisplayText && list.LookupActive()) {
        list.SetDisplayValue(text);
        FHost->SetEditText(list.DisplayText);
    }
}

// ---- predicates ----------------------------------------------------------------------------

bool TdaLookupComboCore::IsTextEditable() const { return FHost->GridShown() || Style == csDropDown || AutoDropDown; }

// Like IsTextEditable, but AutoDropDown alone does not count.
bool TdaLookupComboCore::ClickEditsText() const { return FHost->GridShown() || Style == csDropDown; }

bool TdaLookupComboCore::IsLookupDataField() const { return Field() && Field()->Lookup(); }

bool TdaLookupComboCore::UsesLookupLinks() const
{
    TDataSet* data = DataSet();
    if (!DataSource() || !data || DataField().isEmpty())
        return false;
    TField* f = data->FindField(DataField());
    // Calculated and lookup fields are not written directly; for them, writes go through
    // WriteLinkedKeys.
    return f && (f->Calculated() || f->Lookup());
}

bool TdaLookupComboCore::CanEditValue() const
{
    // When unbound, or bound with no field, editing is allowed. It is also allowed while the link
    // edits editable text. For a linked field outside edit or insert state, editing depends on the
    // source's AutoEdit. A csDropDownList with no grid shown also needs AutoDropDown. For example,
    // an unbound csDropDownList without AutoDropDown gives false, and ReadOnly always forces
    // false.
    bool result;
    if (!DataSource()) {
        result = true;
    } else if (DataField().isEmpty() || (FFieldLink.Editing() && IsTextEditable())) {
        result = true;
    } else if (UsesLookupLinks()) {
        result = true;
        TDataSet* data = DataSet();
        if (!data || (data->State() != dsInsert && data->State() != dsEdit))
            result = DataSource()->AutoEdit();
    } else {
        result = false;
    }
    if (!FHost->GridShown() && Style == csDropDownList)
        result = result && AutoDropDown;
    return result && !ReadOnly();
}

bool TdaLookupComboCore::IsDetailLookupTable() const
{
    TdaTable* t = List().LookupDaTable();
    return t && t->MasterSource();
}

bool TdaLookupComboCore::UsesSequentialSearch() const
{
    // Sequential search is used for a non-TdaTable and for a table without active index fields.
    // The exception is a dBase table whose active index is an expression index while a search
    // field is set.
    TdaTable* t = List().LookupDaTable();
    if (!t)
        return true;
    if (!t->IndexDefs().empty() && t->IndexFieldCount() > 0)
        return false;
    if (t->IndexFieldCount() == 0 && t->IsDBaseTable() && !SearchField.isEmpty()) {
        const TIndexDef* def = t->ActiveIndexDef();
        if (def && (def->Options & ixExpression))
            return false;
    }
    return true;
}

bool TdaLookupComboCore::HasBoundDataSet() const { return DataSource() && DataSet(); }

// ---- showing and writing the field ---------------------------------------------------------

void TdaLookupComboCore::ShowFieldValue()
{
    // InternalChange stops the field from being shown again while the combo itself changes it.
    if (InternalChange)
        return;
    TdaLookupListCore& list = List();
    TField* field = Field();
    // With no field, or while the list is loading, the edit is blanked, but only if the combo is
    // bound at all.
    if (!field || list.Loading) {
        if (DataSource() || !DataField().isEmpty())
            FHost->SetEditText(QString());
        return;
    }
    // A detail lookup table with linked keys shows the field's own text and does no lookup.
    if (IsDetailLookupTable() && list.Updating == 0 && UsesLookupLinks()) {
        FHost->SetEditText(field->AsString());
        return;
    }
    TDataSet* data = DataSet();
    // When the detail table follows this same source and its first master field differs from the
    // current row's first index field, a non-null field is left as shown. This avoids locating in
    // rows of another master.
    if (list.Updating == 0 && list.LookupActive() && IsDetailLookupTable()) {
        TdaTable* t = list.LookupDaTable();
        if (t->MasterSource() == DataSource() && t->IndexFieldCount() > 0) {
            TField* master = data ? data->FindField(Items(t->MasterFields()).value(0).trimmed()) : nullptr;
            if (master && master->AsString() != t->IndexFields(0)->AsString() && !field->IsNull())
                return;
        }
    }
    // Updating and ShowingField are restored on both the normal and the exceptional exit. While
    // Updating is above zero, nested calls skip the detail checks above.
    ++list.Updating;
    const bool wasShowing = ShowingField;
    ShowingField = true;
    try {
        // With second or third keys, the current key is located and its display shown first,
        // because SetLookupValue may return early when the key itself did not change.
        if (list.SecondKeyField() || list.ThirdKeyField()) {
            list.LocateCurrentKey(false);
            const QString shown = FieldText(list.DisplayField());
            FHost->SetEditText(shown);
            list.DisplayText = shown;
        }
        SetLookupValue(field->AsString());
        GetSecondKeyValue();
        GetThirdKeyValue();
    } catch (...) {
        ShowingField = wasShowing;
        --list.Updating;
        throw;
    }
    ShowingField = wasShowing;
    --list.Updating;
    // Entry values are taken only in browse state. This way a value being edited never becomes the
    // one that RevertToEntry goes back to.
    if (data && data->State() == dsBrowse) {
        EntryText = FHost->EditText();
        EntryKey = list.KeyValue;
    }
    // For a detail table with links, the field's own text replaces whatever SetLookupValue showed.
    if (IsDetailLookupTable() && UsesLookupLinks())
        FHost->SetEditText(field->AsString());
    if (FHost->EditFocused() && IsTextEditable())
        FHost->SelectAll();
}

void TdaLookupComboCore::WriteFieldValue()
{
    TField* field = Field();
    if (!field)
        return;
    TdaLookupListCore& list = List();
    // A pending close-up is finished with acceptance before writing. Closing, which is set while
    // OnNotInList runs, keeps a write from inside that handler from closing the list again.
    if (!Closing && !FHost->EditText().isEmpty() && !FHost->GridShown())
        CloseUp(true);
    if (UsesLookupLinks()) {
        // For calculated or lookup fields, only a picked row writes anything.
        if (list.SelectedRow >= 0)
            WriteLinkedKeys();
        return;
    }
    // When key and display are the same field, the typed text goes through the field's text
    // conversion. Otherwise the held key is stored as a string, and only when it differs.
    if (list.KeyField() && list.KeyField() == list.DisplayField()) {
        const QString text = FHost->EditText();
        if (field->AsString() != text)
            field->SetText(text);
    } else if (field->AsString() != list.KeyValue) {
        field->SetAsString(list.KeyValue);
    }
    // The second and third key values are copied into bound fields of the same names, either after
    // a row was picked or on every update when a derived class asks for it.
    if (list.SelectedRow >= 0 || CopiesKeyFieldsAlways()) {
        TDataSet* data = DataSet();
        for (TField* key : {list.SecondKeyField(), list.ThirdKeyField()}) {
            if (!key || !data)
                continue;
            if (TField* target = data->FindField(key->FieldName()))
                target->SetAsString(key->AsString());
        }
    }
}

bool TdaLookupComboCore::WriteLinkedKeys()
{
    TdaLookupListCore& list = List();
    TDataSet* data = DataSet();
    const bool wasWriting = Writing;
    Writing = true;
    bool changed = false;
    try {
        QStringList dataFields;
        TField* bound = Field();
        if (bound && bound->Lookup()) {
            // A lookup field names its data fields in KeyFields. Otherwise the link line
            // alternates names and only the even entries are taken: "A;X;B;Y" gives A and B.
            dataFields = Items(bound->KeyFields());
        } else {
            QString link;
            GetLookupLinkForField(data, DataField(), link);
            const QStringList pairs = Items(link);
            for (int i = 0; i < pairs.size(); i += 2)
                if (!pairs[i].trimmed().isEmpty())
                    dataFields << pairs[i].trimmed();
        }
        // Held values line up with the data fields by position. Only the first three count, and a
        // missing second or third key field is skipped.
        const QString held[3] = {list.KeyValue, list.SecondKeyValue, list.ThirdKeyValue};
        const bool present[3] = {true, list.SecondKeyField() != nullptr, list.ThirdKeyField() != nullptr};
        std::vector<int> differing;
        if (dataFields.isEmpty()) {
            // With no data fields, the result counts as changed but nothing differs. Edit is still
            // called and true is returned, yet no field is written.
            changed = true;
        } else {
            for (int i = 0; i < dataFields.size() && i < 3; ++i) {
                if (!present[i] || !data)
                    continue;
                TField* f = data->FindField(dataFields[i]);
                if (f && f->Text() != held[i])
                    differing.push_back(i);
            }
            changed = !differing.empty();
        }
        auto* table = qobject_cast<TTable*>(data);
        const bool readOnlyTable = table && table->ReadOnly();
        // Nothing is written into a read-only table or through a read-only combo. If Edit does not
        // bring the dataset into edit or insert state, nothing is written either.
        if (changed && data && !readOnlyTable && !ReadOnly()) {
            DataSource()->Edit();
            if (data->State() == dsEdit || data->State() == dsInsert) {
                const bool lastOnly = IsDetailLookupTable();
                for (int i : differing) {
                    // A detail lookup table writes only the last linked field: index 2 of three,
                    // or index 1 of two. If that one did not differ, nothing is written.
                    if (lastOnly && i != int(std::min<qsizetype>(dataFields.size(), 3)) - 1)
                        continue;
                    if (TField* f = data->FindField(dataFields[i]))
                        f->SetText(held[i]);
                }
            }
        }
    } catch (...) {
        // Writing is restored and the edit repainted on both exits.
        Writing = wasWriting;
        FHost->RepaintEdit();
        throw;
    }
    Writing = wasWriting;
    FHost->RepaintEdit();
    return changed;
}

void TdaLookupComboCore::StartFieldEdit()
{
    if (IsTextEditable() || FHost->GridShown())
        FFieldLink.Edit();
}

void TdaLookupComboCore::ApplySelection()
{
    Found = true;
    TdaLookupListCore& list = List();
    // When bound, not editing and not modified by the user, a click does nothing. After Edit, a
    // bound non-linked combo that is still not editing stops. A linked combo stops on a read-only
    // table or combo.
    if (DataSource() && !FFieldLink.Editing() && !FHost->EditModified())
        return;
    FFieldLink.Edit();
    if (DataSource() && !FFieldLink.Editing() && !UsesLookupLinks())
        return;
    if (UsesLookupLinks()) {
        auto* table = qobject_cast<TTable*>(DataSet());
        if ((table && table->ReadOnly()) || ReadOnly())
            return;
    }
    // Marking the link modified makes its update-data callback write the value later.
    if (FFieldLink.Editing())
        FFieldLink.SetModified();
    FHost->SetEditText(list.DisplayText);
    if (IsTextEditable())
        FHost->SelectAll();
    FHost->SetCaretShown(true);
    // The shown text becomes the last search text.
    LastSearchText = FHost->EditText();
}

void TdaLookupComboCore::TakeGridSelection()
{
    // A pending search runs at once instead of taking the row. The timer is stopped first so the
    // search does not run a second time.
    if (FSearchTimer->Enabled()) {
        FSearchTimer->SetEnabled(false);
        IncrementalSearch();
        return;
    }
    TdaLookupListCore& list = List();
    // With the grid shown but no row selected, nothing is taken. With the grid hidden, the active
    // row is still taken.
    if (FHost->GridShown() && list.SelectedRow < 0)
        return;
    list.SelectRowAsActive();
    list.DisplayText = FieldText(list.DisplayField());
    // When display and key are the same field, the key is the display text itself.
    list.KeyValue = list.DisplayField() == list.KeyField() ? list.DisplayText : FieldText(list.KeyField());
    list.SecondKeyValue = FieldText(list.SecondKeyField());
    list.ThirdKeyValue = FieldText(list.ThirdKeyField());
}

void TdaLookupComboCore::SyncReadOnly() { FHost->SetEditReadOnly(!CanEditValue()); }

void TdaLookupComboCore::LinkActiveChanged()
{
    // A change in the link may bring another field, so the key fields are rebuilt before showing.
    List().RebuildKeyFields(false);
    ShowFieldValue();
}
