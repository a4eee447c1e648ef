// The lookup combo's drop-down and close-up: opening the grid on the current key, and
// closing it with or without taking the chosen row (the not-in-list check, writing the
// field, going back to the values held on entry).
#include "controls/lookup/DropDownGeometry.h"
#include "controls/lookup/LookupComboCore.h"
#include "controls/lookup/LookupTexts.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/KeyHelpers.h"
#include "data/SelectedLists.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace {
// A null field reads as an empty string, so optional key and display fields need no check.
QString FieldText(TField* field) { return field ? field->AsString() : QString(); }

// Sets a flag for a scope and puts the old value back.
class TFlagScope {
public:
    // The old value is saved before setting and put back in the destructor, so it is restored on
    // every exit, exceptions included.
    TFlagScope(bool& flag, bool value) : FFlag(flag), FSaved(flag) { flag = value; }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};
}

bool TdaLookupComboCore::ShrinksToRecords() const
{
    TdaTable* t = List().LookupDaTable();
    // Any non-TdaTable shrinks, and so does a TdaTable with NarrowSearch off.
    return !t || !t->NarrowSearch();
}

void TdaLookupComboCore::DropDown()
{
    TDataSet* table = LookupTable();
    // With no table or an inactive one, a warning is shown and the button is reset, and no grid
    // opens.
    if (!table || !table->Active()) {
        Services().MessageDlg(table ? LookupTexts::LookupTableInactive() : LookupTexts::NoLookupTable(),
                              TMsgDlgType::mtWarning, mbOK);
        FHost->ResetButton();
        return;
    }
    // An already shown grid, or a control 20 pixels wide or less, opens nothing.
    if (FHost->GridShown() || FHost->ControlWidth() <= 20)
        return;
    TdaLookupListCore& list = List();
    // SelectedRow goes back to -1, so a close-up without a pick copies no second or third keys;
    // both writers test SelectedRow >= 0.
    list.SelectedRow = -1;
    // An empty column selection gets the display field, so the grid has something to show.
    if (list.Selected().Count() == 0)
        AddDisplayFieldLine();
    // While typing, the key is not located again, so the search position is kept. A query-bound
    // combo puts the field into edit first.
    if (!Typing) {
        if (qobject_cast<TdaQuery*>(table) && DataSource())
            StartFieldEdit();
        list.LocateCurrentKey(true);
    }
    if (list.UseTFields)
        ApplySelectedToFields(table, list.Selected());
    else
        FHost->RebuildGridColumns();
    if (OnDropDown)
        OnDropDown(FHost->SenderObject());
    // DropRows is set before ShowGrid, which may lower it to the number of records the table
    // holds.
    DropRows = DropRowsFor(DropDownCount);
    FHost->ShowGrid();
    if (LookupField().isEmpty())
        list.DisplayText = FHost->EditText();
    LastSearchText = list.DisplayText;
    FHost->FocusEdit();
    // Read-only is worked out again because a shown grid makes the text editable.
    FHost->SetEditReadOnly(!CanEditValue());
    // Selecting all only when not typing keeps the typed characters from being replaced by the
    // next key.
    if (!Typing && IsTextEditable())
        FHost->SelectAll();
    FHost->SetCaretShown(true);
    FHost->RepaintEdit();
}

void TdaLookupComboCore::RevertToEntry()
{
    TdaLookupListCore& list = List();
    list.DisplayText = EntryText;
    list.KeyValue = EntryKey;
    FHost->SetEditText(EntryText);
}

void TdaLookupComboCore::WriteFailed(const std::exception& e, const QString& entryText, const QString& entryKey)
{
    // The pick did not stick: the values held on entry come back, and the user is told why.
    EntryText = entryText;
    EntryKey = entryKey;
    RevertToEntry();
    Found = true;
    if (!dynamic_cast<const EAbort*>(&e))
        Services().ErrorBox(ExceptionText(e));
}

void TdaLookupComboCore::NotifyCloseUp(bool taken)
{
    // The modified flag reports whether a value was taken.
    FHost->SetEditModified(taken);
    if (OnCloseUp)
        OnCloseUp(FHost->SenderObject(), LookupTable(), DataSource() ? DataSource()->DataSet() : nullptr, taken);
}

void TdaLookupComboCore::CloseUp(bool accept)
{
    // InCloseUp stops a close-up begun from inside another. On an exception the grid is hidden and
    // the working flags are cleared before the exception goes on. The InCloseUp scope has already
    // restored itself by then.
    if (InCloseUp)
        return;
    if (FHost->GridShown()) {
        bool taken = false;
        try {
            TFlagScope inCloseUp(InCloseUp, true);
            taken = CloseUpShown(accept);
        } catch (...) {
            FHost->HideGrid();
            Closing = Writing = InternalChange = false;
            throw;
        }
        (void)taken;
    } else if (List().DisplayField()) {
        CloseUpHidden();
    }
}

// Steps of the close-up with the grid shown; answers whether a value was taken.
bool TdaLookupComboCore::CloseUpShown(bool accept)
{
    TdaLookupListCore& list = List();
    TField* field = Field();
    const bool sameFields = list.DisplayField() == list.KeyField();
    bool notInListRan = false;
    bool notInListAccepted = false;
    // Whether the typed text matched a row: step 1 sets the found flag again, the later
    // steps ask what the search found.
    const bool matched = Found;
    // These are the values held before any step changes EntryText; WriteFailed brings them back.
    const QString entryText = EntryText, entryKey = EntryKey;

    // 1. The typed text matched nothing.
    if (accept && !Found && !(!FFieldLink.Editing() && !UsesLookupLinks() && HasBoundDataSet())) {
        FHost->HideGrid();
        FHost->RepaintEdit();
        Found = true;
        const QString text = FHost->EditText();
        if ((Style == csDropDown && sameFields) || OnNotInList) {
            notInListRan = true;
            bool accepted = true;
            // The handler runs only for non-empty text. Empty text stays accepted. Closing is held
            // during the handler so writes from inside it do not close again.
            if (OnNotInList && !text.isEmpty()) {
                {
                    TFlagScope closing(Closing, true);
                    OnNotInList(FHost->SenderObject(), LookupTable(), text, accepted);
                }
                CancelPendingMouseDown();
            }
            if (accepted)
                EntryText = text;
            notInListAccepted = accepted;
            // A refused text brings back the entry display and key, and the close-up takes
            // nothing.
            if (!accepted) {
                SetDisplayText(EntryText);
                SetLookupValue(EntryKey);
                FHost->SetEditText(EntryText);
                accept = false;
            } else if (sameFields) {
                // With the same field for key and display, the typed text becomes both and is
                // written to the field. A failed write reverts and takes nothing.
                SetLookupValue(text);
                SetDisplayText(text);
                if (field && field->AsString() != text) {
                    TFlagScope writing(Writing, true);
                    try {
                        field->SetAsString(text);
                    } catch (const std::exception& e) {
                        WriteFailed(e, entryText, entryKey);
                        accept = false;
                    }
                }
            } else if (!UsesLookupLinks()) {
                // With different fields, the key comes from the lookup row's current key field. An
                // unbound combo shows the text typed so far.
                list.KeyValue = FieldText(list.KeyField());
                if (!HasBoundDataSet())
                    FHost->SetEditText(TypedText);
            }
        } else if (Style == csDropDown && !sameFields && text != EntryText) {
            // Without a handler, a changed unmatched text in csDropDown falls back to the entry
            // values, but acceptance goes on with EntryKey.
            SetDisplayText(EntryText);
            list.KeyValue = EntryKey;
            FHost->SetEditText(EntryText);
        }
    }

    // 2. Taking the value. A drop-down list takes text only from its rows: a text that
    // matched none (and was not accepted as not in the list) brings back the values held on
    // entry and takes nothing.
    if (accept && !matched && Style == csDropDownList && !notInListAccepted) {
        RevertToEntry();
        accept = false;
    }
    // A value is taken only while the link edits, when links are used, or when the combo is
    // unbound.
    if (accept && (FFieldLink.Editing() || UsesLookupLinks() || !HasBoundDataSet())) {
        if (!HasBoundDataSet()) {
            // Unbound: a matched row shows the key (same fields) or the display text and is
            // applied. An unmatched row with different fields clears both the text and the key.
            if (matched && !notInListRan)
                FHost->SetEditText(sameFields ? list.KeyValue : list.DisplayText);
            if (matched) {
                ApplySelection();
            } else if (!sameFields) {
                FHost->SetEditText(QString());
                list.KeyValue.clear();
            }
        } else if (UsesLookupLinks()) {
            // The grid is hidden before the linked keys are written, and the edit then shows the
            // field's own text.
            FHost->HideGrid();
            WriteLinkedKeys();
            if (field)
                FHost->SetEditText(field->AsString());
            FHost->SelectAll();
        } else if (field) {
            bool changed = false;
            TFlagScope writing(Writing, true);
            try {
                TDataSet* data = DataSet();
                // Copying a second or third key, or a key that differs from the field, counts as a
                // change. The cell control is kept around the write and released before a failure
                // goes on to the outer catch.
                if (list.SelectedRow >= 0 && data) {
                    for (TField* key : {list.SecondKeyField(), list.ThirdKeyField()}) {
                        if (!key)
                            continue;
                        if (TField* target = data->FindField(key->FieldName())) {
                            target->SetAsString(key->AsString());
                            changed = true;
                        }
                    }
                }
                if (field->AsString() != list.KeyValue)
                    changed = true;
                if (changed) {
                    if (Style == csDropDownList && !matched && !sameFields)
                        FHost->SetEditText(list.DisplayText);
                    FHost->SetKeepCellControl(true);
                    try {
                        field->SetAsString(list.KeyValue);
                    } catch (...) {
                        FHost->SetKeepCellControl(false);
                        throw;
                    }
                    FHost->SetKeepCellControl(false);
                } else if (Style == csDropDownList && !matched) {
                    RevertToEntry();
                }
            } catch (const std::exception& e) {
                WriteFailed(e, entryText, entryKey);
                accept = false;
            }
            FHost->RepaintEdit();
        }
    } else {
        accept = false;
    }

    // 3. The grid goes away.
    if (!FHost->ControlVisible()) {
        FHost->SetControlShownForCloseUp(true);
        FHost->HideGrid();
        FHost->SetControlShownForCloseUp(false);
    } else {
        FHost->HideGrid();
    }
    FHost->RepaintEdit();
    // Non-editable text keeps no caret.
    if (!IsTextEditable())
        FHost->SetCaretShown(false);

    // 4. The lookup table's records follow its cursor again.
    if (accept) {
        if (TDataSet* table = LookupTable()) {
            std::unique_ptr<TdaTable::TSearchScope> search;
            if (TdaTable* t = list.LookupDaTable())
                search = std::make_unique<TdaTable::TSearchScope>(t);
            table->UpdateCursorPos();
            table->Resync();
        }
        EntryText = FHost->EditText();
        EntryKey = list.KeyValue;
    }
    NotifyCloseUp(accept);
    return accept;
}

void TdaLookupComboCore::CloseUpHidden()
{
    TdaLookupListCore& list = List();
    const QString text = FHost->EditText();
    const bool sameFields = list.DisplayField() == list.KeyField();
    // A changed text is checked against the list only when a handler exists, no close-up is
    // running, and the display field can be searched. This applies to linked fields or a
    // non-calculated display field. A refused text reverts.
    if (OnNotInList && text != EntryText && !Closing
        && (UsesLookupLinks() || !list.DisplayField()->Calculated())) {
        PrepareLookupOrder(true);
        IncrementalSearch();
        if (!Found) {
            bool accepted = true;
            {
                TFlagScope closing(Closing, true);
                OnNotInList(FHost->SenderObject(), LookupTable(), text, accepted);
            }
            if (!accepted) {
                RevertToEntry();
                if (FHost->EditFocused())
                    FHost->SelectAll();
            }
        }
        EntryText = FHost->EditText();
    } else if (Style == csDropDown && !sameFields && text != EntryText && !Found) {
        RevertToEntry();
        if (FHost->EditFocused())
            FHost->SelectAll();
    }
}
