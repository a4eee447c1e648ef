// The lookup list's values: key and display fields, the held key, the row that shows it and
// the searches that follow a key or a data value into the lookup table.
#include "controls/lookup/LookupListCore.h"
#include "controls/lookup/LookupComboCore.h"
#include "controls/lookup/LookupTexts.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/LookupFields.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

// The link on the lookup source: its activation resolves the key fields again; a layout
// change (fields added, closed) drops the field pointers.
class TdaLookupListCore::TLookupLink : public TDataLink {
public:
    explicit TLookupLink(TdaLookupListCore* owner) : FOwner(owner) {}

protected:
    void ActiveChanged() override { FOwner->LookupLinkActiveChanged(); }
    void LayoutChanged() override
    {
        // A layout change rebuilds the field pointers without throwing for missing fields before
        // the base handling runs.
        FOwner->RebuildKeyFields(false);
        TDataLink::LayoutChanged();
    }

private:
    TdaLookupListCore* FOwner;
};

namespace {
QStringList Items(const QString& text) { return text.split(QLatin1Char(';')); }
}

// The list's own field link acts only when no combo is attached; with a combo, ActiveFieldLink
// uses the combo's link instead, and OnUpdateData writes KeyValue into the bound field.
TdaLookupListCore::TdaLookupListCore(ILookupRows* rows)
    : FRows(rows), FLookupSource(std::make_unique<TDataSource>()), FLookupLink(std::make_unique<TLookupLink>(this))
{
    FLookupLink->SetDataSource(FLookupSource.get());
    FFieldLink.OnDataChange = [this](TFieldDataLink*) {
        if (!FCombo)
            ShowListFieldValue();
    };
    FFieldLink.OnActiveChange = [this](TFieldDataLink*) {
        if (!FCombo && FFieldLink.Active() && LookupActive())
            ShowListFieldValue();
    };
    FFieldLink.OnUpdateData = [this](TFieldDataLink*) {
        if (!FCombo && FFieldLink.Field())
            FFieldLink.Field()->SetAsString(KeyValue);
    };
}

TdaLookupListCore::~TdaLookupListCore()
{
    // Handlers are cleared before the links are detached, so detaching cannot call back into this
    // object while it is destroyed.
    FFieldLink.OnDataChange = nullptr;
    FFieldLink.OnActiveChange = nullptr;
    FFieldLink.OnUpdateData = nullptr;
    FFieldLink.SetDataSource(nullptr);
    FLookupLink->SetDataSource(nullptr);
}

TDataSet* TdaLookupListCore::LookupTable() const { return FLookupSource->DataSet(); }

bool TdaLookupListCore::LookupActive() const { return FLookupLink->Active(); }

TdaTable* TdaLookupListCore::LookupDaTable() const { return qobject_cast<TdaTable*>(LookupTable()); }

TFieldDataLink& TdaLookupListCore::ActiveFieldLink() { return FCombo ? FCombo->FieldLink() : FFieldLink; }

void TdaLookupListCore::CheckDuplicate(TDataSource* source, TDataSet* table) const
{
    // Throws when the source is the lookup source itself or reads the lookup table; a null source
    // or table passes.
    if (table && source && (source == FLookupSource.get() || source->DataSet() == table))
        throw EInvalidOperation(LookupTexts::DuplicateSource());
}

void TdaLookupListCore::SetLookupTable(TDataSet* table)
{
    if (table == LookupTable())
        return;
    // Both data sources are checked before anything changes, so a rejected table leaves the old
    // one in place.
    CheckDuplicate(FFieldLink.DataSource(), table);
    if (FCombo)
        CheckDuplicate(FCombo->DataSource(), table);
    ClearFields();
    FLookupSource->SetDataSet(table);
    LookupLayoutChanged();
}

void TdaLookupListCore::SetDataSource(TDataSource* source)
{
    if (source && (source == FLookupSource.get() || (LookupTable() && source->DataSet() == LookupTable())))
        throw EInvalidOperation(LookupTexts::DuplicateSource());
    FFieldLink.SetDataSource(source);
}

void TdaLookupListCore::SetLookupField(const QString& text)
{
    if (text == FLookupField)
        return;
    FLookupField = text;
    LookupLayoutChanged();
}

TField* TdaLookupListCore::LookupFieldNamed(const QString& name) const
{
    TDataSet* t = LookupTable();
    // Null for a closed table or a blank name; names are trimmed, so "Id ; Name" resolves both
    // items.
    if (!t || !t->Active() || name.trimmed().isEmpty())
        return nullptr;
    return t->FindField(name.trimmed());
}

void TdaLookupListCore::ClearFields()
{
    FKeyField = FSecondKeyField = FThirdKeyField = FDisplayField = nullptr;
    FKeyCount = 0;
}

void TdaLookupListCore::RebuildKeyFields(bool raiseOnMissing)
{
    ClearFields();
    TDataSet* table = LookupTable();
    if (!LookupActive() || FLookupField.isEmpty() || !table)
        return;
    const QStringList items = Items(FLookupField);
    // Only a missing first key field can throw; the count follows the highest key field found.
    FKeyField = LookupFieldNamed(items.value(0));
    if (!FKeyField && raiseOnMissing)
        throw EInvalidOperation(LookupTexts::FieldNotFound().arg(FLookupField));
    FSecondKeyField = LookupFieldNamed(items.value(1));
    FThirdKeyField = LookupFieldNamed(items.value(2));
    FKeyCount = FThirdKeyField ? 3 : FSecondKeyField ? 2 : 1;

    // With lookup links, the link alternates data and lookup field names; the lookup names at odd
    // positions replace the key fields only where found. Example: "CustId;Id;Branch;Br" makes Id
    // the key and Br the second key.
    if (FCombo && FCombo->UsesLookupLinks()) {
        TDataSet* data = FCombo->DataSet();
        QString link;
        GetLookupLinkForField(data, FCombo->DataField(), link);
        if (Selected().Count() == 0) {
            QString display;
            GetLookupDisplayFieldName(data, FCombo->DataField(), display);
            if (TField* f = LookupFieldNamed(display))
                FDisplayField = f;
        }
        const QStringList pairs = Items(link);
        TField** keys[3] = {&FKeyField, &FSecondKeyField, &FThirdKeyField};
        for (int i = 0; i < 3 && 2 * i + 1 < pairs.size(); ++i) {
            if (TField* f = LookupFieldNamed(pairs[2 * i + 1]))
                *keys[i] = f;
        }
        if (FKeyField)
            FKeyCount = FThirdKeyField ? 3 : FSecondKeyField ? 2 : 1;
    }
    if (FKeyField) {
        // The display field falls back to the first selected line's field, then to the key field.
        if (!FDisplayField && Selected().Count() > 0)
            FDisplayField = LookupFieldNamed(Selected()[0].section(QLatin1Char('\t'), 0, 0));
        if (!FDisplayField)
            FDisplayField = FKeyField;
    }
}

void TdaLookupListCore::LookupLayoutChanged()
{
    // A missing key field throws here before the columns are rebuilt; the held values are then
    // cleared and read again from the bound field.
    RebuildKeyFields(true);
    if (FRows)
        FRows->RebuildColumns();
    KeyValue.clear();
    SecondKeyValue.clear();
    ThirdKeyValue.clear();
    DisplayText.clear();
    ShowListFieldValue();
}

void TdaLookupListCore::LookupLinkActiveChanged()
{
    // A closed lookup table drops the field pointers and the selected row.
    if (!LookupActive()) {
        ClearFields();
        SelectedRow = -1;
        return;
    }
    if (!FKeyField) {
        // A missing key field is reported when the table opens; the open goes on.
        try {
            RebuildKeyFields(true);
        } catch (const std::exception& e) {
            Services().ErrorBox(ExceptionText(e));
        }
    }
    // The key is reset before the field value is shown again.
    SetKeyValue(QString());
    if (FCombo)
        FCombo->ShowFieldValue();
    else
        ShowListFieldValue();
}

QString TdaLookupListCore::FieldText(TField* field) const { return field ? field->AsString() : QString(); }

void TdaLookupListCore::SetKeyValue(const QString& value)
{
    TFieldDataLink& link = ActiveFieldLink();
    // Throws when the bound link reads the lookup source or table.
    if (link.Active() && LookupActive() && link.DataSource()
        && (link.DataSource() == FLookupSource.get() || link.DataSource()->DataSet() == LookupTable()))
        throw EInvalidOperation(LookupTexts::DuplicateSource());
    TDataLink* rows = FRows ? FRows->RowLink() : nullptr;
    const bool firstRow = !rows || rows->ActiveRecord() == 0;
    // An unchanged key is skipped, except on the first row or without a row link; nothing happens
    // while the lookup is closed or has no key field.
    if ((value == KeyValue && !firstRow) || !LookupActive() || !FKeyField)
        return;
    KeyValue = value;
    SelectedRow = -1;
    // The display text comes from the bound field while lookup links show it, from the key itself
    // when display and key fields are the same, or from a locate while rows are visible; otherwise
    // it is empty.
    if (FCombo && FCombo->ShowingField && FCombo->UsesLookupLinks() && FCombo->Field()) {
        DisplayText = FCombo->Field()->AsString();
        return;
    }
    if (FDisplayField == FKeyField) {
        DisplayText = KeyValue;
        return;
    }
    if (FRows && FRows->RowsVisible()) {
        LocateCurrentKey(false);
        if (FoundOnLocate) {
            DisplayText = FieldText(FDisplayField);
            return;
        }
    }
    DisplayText.clear();
}

bool TdaLookupListCore::ExactKeySearch(const QString& value)
{
    TdaTable* table = LookupDaTable();
    if (!table)
        return false;
    // The held second and third key values follow the value; the third is added only when there is
    // a second key field, and the last key's index is passed.
    QVariantList keys{value};
    if (FSecondKeyField) {
        keys << SecondKeyValue;
        if (FThirdKeyField)
            keys << ThirdKeyValue;
    }
    return FindKeyInTable(table, keys, int(keys.size()) - 1);
}

void TdaLookupListCore::SetDisplayValue(const QString& text)
{
    TDataLink* rows = FRows ? FRows->RowLink() : nullptr;
    const bool firstRow = !rows || rows->ActiveRecord() == 0;
    // Runs only when the text differs or on the first row, with the lookup open and a display
    // field.
    if (!((text != DisplayText || firstRow) && LookupActive() && FDisplayField))
        return;
    SelectedRow = -1;
    bool found = false;
    if (FCombo) {
        // The search is by the held key, not by the given text.
        if (FCombo->UsesSequentialSearch()) {
            found = FKeyField && FCombo->FindLookupValue(KeyValue, FKeyField->FieldName(), mtExactMatch,
                                                         FCombo->SeqSearchOptions & ssoCaseSensitive);
        } else if (!FSecondKeyField) {
            TdaTable* table = LookupDaTable();
            if (FCombo->IsDetailLookupTable())
                found = FCombo->SeekLookupValue(KeyValue, FKeyField->FieldName(), mtExactMatch);
            else if (table && table->IndexFieldCount() > 0)
                found = FindKeyInTable(table, QVariantList{KeyValue}, 0);
            else
                found = TableFindFieldValue(table, KeyValue, FKeyField->FieldName(), mtExactMatch,
                                            FCombo->SeqSearchOptions & ssoCaseSensitive);
        } else {
            FCombo->GetSecondKeyValue();
            if (FThirdKeyField)
                FCombo->GetThirdKeyValue();
            found = ExactKeySearch(KeyValue);
        }
        // The combo counts as found also when its lookup value is empty.
        FCombo->Found = found || FCombo->GetLookupValue().isEmpty();
        FCombo->TypedText = FCombo->GetEditText();
    } else if (FKeyField) {
        found = FindFieldValue(LookupTable(), KeyValue, FKeyField->FieldName(), mtExactMatch, false);
    }
    FoundOnLocate = found;
    DisplayText = text;
    // Afterwards the key comes from the found record, or is the text itself when display and key
    // fields are the same; no match clears both key and text.
    if (FDisplayField == FKeyField) {
        KeyValue = DisplayText;
    } else if (found) {
        KeyValue = FieldText(FKeyField);
    } else {
        KeyValue.clear();
        DisplayText.clear();
    }
}

void TdaLookupListCore::LocateCurrentKey(bool reorder)
{
    if (!FRows || !FRows->RowsCreated() || !FRows->RowsVisible())
        return;
    FoundOnLocate = false;
    TdaTable* daTable = LookupDaTable();
    // The search scope lives until return, covering every search below.
    std::unique_ptr<TdaTable::TSearchScope> search;
    if (daTable)
        search = std::make_unique<TdaTable::TSearchScope>(daTable);
    TDataSet* table = LookupTable();
    if (!table || !table->Active())
        return;

    // Only the last pair is used: "A;X;B;Y" searches the lookup field Y for the value of data
    // field B.
    if (FCombo && FCombo->UsesLookupLinks()) {
        // Pairs of (data field, lookup field): the lookup field definition's, or the data
        // field's LookupLinks line.
        TDataSet* data = FCombo->DataSet();
        TField* bound = FCombo->Field();
        QStringList dataFields, lookupFields;
        if (bound && bound->Lookup()) {
            dataFields = Items(bound->KeyFields());
            lookupFields = Items(bound->LookupKeyFields());
        } else {
            QString link;
            GetLookupLinkForField(data, FCombo->DataField(), link);
            const QStringList pairs = Items(link);
            for (int i = 0; i + 1 < pairs.size(); i += 2) {
                dataFields << pairs[i];
                lookupFields << pairs[i + 1];
            }
        }
        bool found = false;
        if (!dataFields.isEmpty() && !lookupFields.isEmpty() && data) {
            TField* dataField = data->FindField(dataFields.last().trimmed());
            const QString value = dataField ? dataField->AsString() : QString();
            const QString lookupName = lookupFields.last().trimmed();
            if (daTable && FCombo->IsDetailLookupTable()) {
                found = FCombo->SeekLookupValue(value, lookupName, mtExactMatch);
            } else if (daTable && !(bound && bound->Lookup())) {
                daTable->LookupSeek = true;
                QString master;
                found = SyncLookupTable(data, daTable, FCombo->DataField(), master);
                daTable->LookupSeek = false;
            } else if (daTable) {
                FCombo->PrepareLookupOrder(false);
                found = FCombo->SeekLookupValue(value, lookupName, mtExactMatch);
            } else {
                found = FCombo->FindLookupValue(value, lookupName, mtExactMatch, false);
            }
        }
        if (reorder)
            FCombo->PrepareLookupOrder(true);
        FoundOnLocate = found;
        if (found) {
            KeyValue = FieldText(FKeyField);
            SecondKeyValue = FieldText(FSecondKeyField);
            ThirdKeyValue = FieldText(FThirdKeyField);
        } else {
            // No match moves to the first record, clears the keys and repaints the rows.
            table->First();
            KeyValue.clear();
            SecondKeyValue.clear();
            ThirdKeyValue.clear();
            FRows->InvalidateRows();
        }
        return;
    }

    if (!FLookupField.isEmpty() && FCombo)
        FCombo->PrepareLookupOrder(false);
    // A table in key-setting state is left alone.
    if (table->State() == dsSetKey)
        return;
    // An unbound combo whose display field is the key takes its edit text as the key.
    if (FCombo && !FCombo->DataSet() && FDisplayField == FKeyField) {
        KeyValue = FCombo->GetEditText();
        DisplayText = KeyValue;
    }
    LocateByDataValue();
    // With reorder, the display order is switched in after the locate, and no match moves to the
    // first record.
    if (reorder && FCombo) {
        FCombo->Found = FoundOnLocate || FCombo->GetLookupValue().isEmpty();
        FCombo->TypedText = FCombo->GetEditText();
        FCombo->PrepareLookupOrder(true);
        if (!FoundOnLocate)
            table->First();
    }
}

void TdaLookupListCore::LocateByDataValue()
{
    if (!FRows || !FRows->RowsCreated() || !FRows->RowsVisible() || FLookupField.isEmpty() || !FKeyField)
        return;
    TFieldDataLink& link = ActiveFieldLink();
    // The bound field's value is searched when there is one, else the held key.
    const QString value = link.Field() ? link.Field()->AsString() : KeyValue;
    bool found = false;
    if (FCombo && FCombo->UsesSequentialSearch()) {
        found = FCombo->FindLookupValue(value, FKeyField->FieldName(), mtExactMatch,
                                        FCombo->SeqSearchOptions & ssoCaseSensitive);
    } else if (!FCombo && !IsIndexedTable(LookupTable())) {
        found = FindFieldValue(LookupTable(), value, FKeyField->FieldName(), mtExactMatch, false);
    } else if (FSecondKeyField) {
        found = ExactKeySearch(value);
    } else if (FCombo && FCombo->IsDetailLookupTable()) {
        found = FCombo->SeekLookupValue(value, FKeyField->FieldName(), mtExactMatch);
    } else {
        found = FindKeyInTable(LookupDaTable(), QVariantList{value}, 0);
    }
    FoundOnLocate = found;
}

bool TdaLookupListCore::IsSelectedValueRow(int row)
{
    if (!LookupActive() || !FKeyField || !FRows)
        return false;
    TDataLink* rows = FRows->RowLink();
    if (!rows)
        return false;
    // While the mouse or a key is choosing a row, the current record is the selected one.
    if (CanModifyValue() && (MouseSelecting || KeyHandling)) {
        const bool current = row == rows->ActiveRecord();
        if (current)
            SelectedRow = row;
        return current;
    }
    if (row < 0 || row >= rows->RecordCount())
        return false;
    // The active record is moved to the row to compare every key field and put back afterwards,
    // also when reading throws; a match also sets SelectedRow.
    const int saved = rows->ActiveRecord();
    bool match = false;
    try {
        rows->SetActiveRecord(row);
        match = FieldText(FKeyField) == KeyValue;
        if (match && FSecondKeyField)
            match = FieldText(FSecondKeyField) == SecondKeyValue;
        if (match && FThirdKeyField)
            match = FieldText(FThirdKeyField) == ThirdKeyValue;
    } catch (...) {
        rows->SetActiveRecord(saved);
        throw;
    }
    rows->SetActiveRecord(saved);
    if (match)
        SelectedRow = row;
    return match;
}

void TdaLookupListCore::ScrollRows(int distance)
{
    if (SelectedRow < 0)
        return;
    // Example: SelectedRow 5 scrolled by 2 becomes 3; scrolled by 7 it leaves the visible rows and
    // becomes -1.
    SelectedRow -= distance;
    TDataLink* rows = FRows ? FRows->RowLink() : nullptr;
    const int visible = rows ? rows->RecordCount() : 0;
    if (SelectedRow < 0 || SelectedRow >= visible)
        SelectedRow = -1;
}

void TdaLookupListCore::SelectCurrentRow()
{
    const bool readOnly = FCombo ? FCombo->ReadOnly() : FFieldLink.ReadOnly();
    // Values are read from the current record; nothing happens when the value cannot change, the
    // link is read-only or there is no display field.
    if (!CanModifyValue() || readOnly || !FDisplayField)
        return;
    TFieldDataLink& link = ActiveFieldLink();
    if (link.Editing())
        link.SetModified();
    DisplayText = FieldText(FDisplayField);
    KeyValue = FDisplayField == FKeyField ? DisplayText : FieldText(FKeyField);
    SecondKeyValue = FieldText(FSecondKeyField);
    ThirdKeyValue = FieldText(FThirdKeyField);
    if (FRows && FRows->RowLink())
        SelectedRow = FRows->RowLink()->ActiveRecord();
    if (ClickHandler)
        ClickHandler();
    if (OnClick)
        OnClick(Sender);
}

void TdaLookupListCore::SelectRowAsActive()
{
    TDataLink* rows = FRows ? FRows->RowLink() : nullptr;
    // Moves by the difference: selected row 4 with active record 1 moves by 3.
    if (SelectedRow >= 0 && rows && rows->Active() && SelectedRow != rows->ActiveRecord())
        rows->MoveBy(SelectedRow - rows->ActiveRecord());
}

bool TdaLookupListCore::KeyMovesSelection(int key)
{
    if (key == VK_INSERT)
        return false;
    // Returns whether the engine should move: Insert never moves, and keys outside the Windows
    // virtual key range from Page Up through Down arrow always do.
    if (key <= VK_SPACE || key > VK_DOWN)
        return true;
    // Page Up/Down, End, Home and the arrows.
    TFieldDataLink& link = ActiveFieldLink();
    // An edit is started and flagged modified before the arrows are checked against
    // CanModifyValue.
    link.Edit();
    if (link.Editing())
        link.SetModified();
    const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
    if (arrow && !CanModifyValue())
        return false;
    TDataSet* table = LookupTable();
    if (!table || !table->Active())
        return true;
    TDataLink* rows = FRows ? FRows->RowLink() : nullptr;
    if (SelectedRow >= 0 && rows && SelectedRow != rows->ActiveRecord())
        SelectRowAsActive();
    // A selected row or a found key lets the move go on, a found key not yet shown being located
    // again with reorder; otherwise the first record is selected and the move is cancelled.
    if (SelectedRow >= 0 || FoundOnLocate) {
        if (FoundOnLocate && SelectedRow < 0)
            LocateCurrentKey(true);
        return true;
    }
    table->First();
    if (FRows)
        FRows->InvalidateRows();
    SelectCurrentRow();
    return false;
}

void TdaLookupListCore::NavigationKey(int key, const std::function<void(int key)>& engineMove)
{
    // KeyHandling makes IsSelectedValueRow treat the current row as selected during the move; it
    // is reset also on an exception.
    KeyHandling = true;
    try {
        if (KeyMovesSelection(key) && engineMove)
            engineMove(key);
    } catch (...) {
        KeyHandling = false;
        throw;
    }
    KeyHandling = false;
    switch (key) {
    // After a vertical or paging key the rows are repainted and the current row becomes the value
    // when it may change; Left and Right do not select.
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME: case VK_UP: case VK_DOWN:
        if (FRows)
            FRows->InvalidateRows();
        if (CanModifyValue())
            SelectCurrentRow();
        break;
    default:
        break;
    }
}

bool TdaLookupListCore::CanModifyValue() const
{
    if (FCombo) {
        TFieldDataLink& link = FCombo->FieldLink();
        // With a combo, an unbound or editing link allows changes; with lookup links, so does a
        // data set in edit or insert state or a source that edits automatically.
        if (!link.DataSource() || link.Editing())
            return true;
        if (FCombo->UsesLookupLinks()) {
            TDataSet* data = FCombo->DataSet();
            if (data && (data->State() == dsEdit || data->State() == dsInsert))
                return true;
            return link.DataSource()->AutoEdit();
        }
        return false;
    }
    return !FFieldLink.DataSource() || FFieldLink.Editing();
}

void TdaLookupListCore::ShowListFieldValue()
{
    TFieldDataLink& link = ActiveFieldLink();
    // Nothing is shown while Loading.
    if (link.Field() && !Loading)
        SetKeyValue(link.Field()->AsString());
}

void TdaLookupListCore::DetailDataChanged()
{
    TDataSet* table = LookupTable();
    // Only a bound combo whose lookup table has a master source reacts, and only in browse state;
    // a lookup dataset that is not a TdaTable gives a warning.
    if (!FCombo || !table || !GetDataSetMasterSource(table) || !FCombo->DataSet() || Loading)
        return;
    if (table->State() != dsBrowse)
        return;
    TdaTable* daTable = LookupDaTable();
    if (!daTable) {
        Services().MessageDlg(LookupTexts::DetailNeedsTable(), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // A running table search or an update already in progress stops reentry; Updating is
    // decremented also when showing the value throws.
    if (daTable->SearchCounter() != 0 || Updating > 0)
        return;
    ++Updating;
    try {
        // The held key is dropped before the combo shows its field value again.
        KeyValue.clear();
        FCombo->ShowFieldValue();
    } catch (...) {
        --Updating;
        throw;
    }
    --Updating;
}
