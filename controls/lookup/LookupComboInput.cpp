// The lookup combo's keyboard, mouse, focus and clipboard handling.
#include "controls/edits/HostGrid.h"
#include "controls/grid/CustomDBGrid.h"
#include "controls/lookup/LookupComboCore.h"
#include "controls/lookup/LookupTexts.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/KeyHelpers.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QWidget>

namespace {
// Sets the flag for the scope's lifetime and puts the previous value back in the destructor, also
// when an exception unwinds; copying is deleted so the value is restored exactly once.
class TFlagScope {
public:
    TFlagScope(bool& flag, bool value) : FFlag(flag), FSaved(flag) { flag = value; }
    ~TFlagScope() { FFlag = FSaved; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FSaved;
};

// Backspace and Delete are the clearing keys that KeyDown, KeyUp and the match-text bookkeeping
// treat alike.
bool IsDeleteKey(int key) { return key == VK_BACK || key == VK_DELETE; }

// Null when there is no host grid or when its widget is not a TdaCustomDBGrid, so callers test the
// result before reading grid options.
TdaCustomDBGrid* DataGridOf(IHostGrid* grid)
{
    return grid ? qobject_cast<TdaCustomDBGrid*>(grid->GridWidget()) : nullptr;
}
}

// True only while the combo is a grid's cell control with its list closed; KeyDown then hands grid
// navigation keys back to the grid.
bool TdaLookupComboCore::InHostGridHidden() const { return FHost->HostGrid() && !FHost->GridShown(); }

// While the list is open, Tab, Enter and Escape are claimed so they confirm or cancel the list
// instead of moving focus; with the list closed no key is claimed.
bool TdaLookupComboCore::WantsKey(int key, TShiftState shift) const
{
    if (FHost->GridShown())
        return key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    return false;
}

bool TdaLookupComboCore::DialogKey(int key, TShiftState shift)
{
    IHostGrid* hostGrid = FHost->HostGrid();
    const bool shown = FHost->GridShown();
    // Escape on a standalone combo with its list open reverts edited text, and the field link is
    // reset under InternalChange so Change does not flag the field modified again; the key is
    // consumed whether or not anything was edited.
    if (key == VK_ESCAPE && !hostGrid && shown) {
        if (FHost->EditModified()) {
            RevertToEntry();
            TFlagScope internal(InternalChange, true);
            FFieldLink.Reset();
        }
        return true;
    }
    // While a keystroke is marked as typing (set in KeyDown for auto drop-down), the rest is left
    // to normal key processing.
    if (Typing)
        return false;
    TdaCustomDBGrid* dataGrid = DataGridOf(hostGrid);
    // Enter acts like Tab only inside a TdaCustomDBGrid whose key options include dgEnterToTab.
    const bool enterToTab = key == VK_RETURN && dataGrid && (dataGrid->KeyOptions() & dgEnterToTab);
    // Commit order: take the grid's row, apply it only when it matched, close the list, then
    // select the whole text.
    if ((key == VK_TAB || enterToTab) && shown) {
        TakeGridSelection();
        if (Found)
            ApplySelection();
        CloseUp(true);
        FHost->SelectAll();
    }
    // GridShown is asked again rather than reusing shown, so Tab and Enter that just closed the
    // list fall through to the host grid below.
    if ((key == VK_TAB || key == VK_RETURN) && FHost->GridShown())
        return true;
    // Enter, and Tab when the host grid tabs between cells, go on to the grid once it takes focus;
    // the key is consumed even if focus could not be taken.
    if (hostGrid && (key == VK_RETURN || (key == VK_TAB && hostGrid->GridTabs()))) {
        if (hostGrid->TakeFocus()) {
            int k = key;
            hostGrid->ReceiveKey(k, shift);
        }
        return true;
    }
    return false;
}

void TdaLookupComboCore::KeyDown(int& key, TShiftState shift)
{
    const bool shown = FHost->GridShown();
    const bool alt = shift & ssAlt;
    // As a grid's cell control with the list closed, the grid's keys go back to it.
    if (IHostGrid* grid = InHostGridHidden() ? FHost->HostGrid() : nullptr) {
        const bool ctrl = shift & ssCtrl;
        const QString text = FHost->EditText();
        const int selStart = FHost->SelStart(), selLength = FHost->SelLength();
        // Example: with text "abc", a caret at 3 and no selection is at the end, and so is a
        // selection of all 3 characters; a selection of "bc" is at neither edge.
        const bool atEnd = selStart + selLength == text.size() && (selLength == 0 || selLength == text.size());
        const bool atStart = selStart == 0 && (selLength == 0 || selLength == text.size());
        bool pass = false;
        switch (key) {
        case VK_ESCAPE:
            // Escape goes to the grid only when nothing was edited; edited text keeps it so
            // KeyPress can restore the entry value.
            pass = !FHost->EditModified();
            break;
        case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
            pass = !alt;
            break;
        case VK_INSERT:
            pass = true;
            break;
        case VK_END: case VK_RIGHT:
            // Horizontal keys leave the cell only when the grid always shows its editor and either
            // Ctrl is held or the caret already sits at that edge.
            pass = grid->AlwaysShowEditor() && (ctrl || atEnd);
            break;
        case VK_HOME: case VK_LEFT:
            pass = grid->AlwaysShowEditor() && (ctrl || atStart);
            break;
        case VK_DELETE:
            pass = ctrl;
            break;
        // F2 is offered to the grid's OnKeyDown handler first; if the handler leaves it unchanged,
        // the caret goes to the end of the selection and the key is swallowed.
        case VK_F2:
            grid->FireOnKeyDown(key, shift);
            if (key == VK_F2) {
                FHost->SetSel(FHost->SelStart() + FHost->SelLength(), 0);
                key = 0;
            }
            return;
        default:
            break;
        }
        // Text that cannot be edited has no caret to move, so caret keys always go to the grid.
        if (!IsTextEditable() && (key == VK_END || key == VK_HOME || key == VK_LEFT || key == VK_RIGHT))
            pass = true;
        if (pass) {
            // A passed Escape sets Closing while focus moves to the grid, so CMExit skips its
            // record update and DoEnter keeps the modified flag; other keys keep Closing as it
            // was.
            TFlagScope closing(Closing, key == VK_ESCAPE ? true : Closing);
            if (grid->TakeFocus())
                grid->ReceiveKey(key, shift);
            key = 0;
            return;
        }
        // Keys the combo keeps still reach the grid's OnKeyDown handler, which can cancel them by
        // setting the key to zero.
        if (key != 0)
            grid->FireOnKeyDown(key, shift);
        if (key == 0)
            return;
    }
    // A drop-down-list style without AllowClearKey ignores clearing keys while the list is closed.
    if (IsDeleteKey(key) && Style == csDropDownList && !AllowClearKey && !shown) {
        key = 0;
        return;
    }
    // Typing marks a keystroke that KeyUp turns into an incremental search with drop-down;
    // DialogKey leaves Tab and Enter alone while it is set.
    if (IsTextEditKey(key) && AutoDropDown && !shown)
        Typing = true;
    // Editing keys start a field edit only on editable text, but are cancelled whenever the value
    // cannot be edited.
    if (key == VK_BACK || key == VK_INSERT || key == VK_DELETE) {
        if (IsTextEditable())
            StartFieldEdit();
        if (!CanEditValue())
            key = 0;
    } else if ((key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT) && !IsTextEditable()
               && !UsesLookupLinks()) {
        key = 0;
    }
    // Kept before the navigation code below zeroes the key, because the match-text bookkeeping at
    // the end needs the real key.
    const int original = key;
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) {
        if (shown) {
            // With the list open, vertical keys move the list's row through GridKeyDown only when
            // the value may change (no data source, the link editing, or lookup links) and the
            // combo is not read-only; the key is consumed either way.
            StartFieldEdit();
            if ((!DataSource() || FFieldLink.Editing() || UsesLookupLinks()) && !ReadOnly())
                FHost->GridKeyDown(key, shift);
            key = 0;
        } else if (alt) {
            DropDown();
            key = 0;
        }
    } else if (key == VK_ESCAPE && shown) {
        key = 0;
    }
    // A deletion with the list open sets the no-completion marker, so IncrementalSearch does not
    // complete the text just shortened; any other key clears LastSearchText so the next search
    // runs even for unchanged text.
    if (ShowMatchText) {
        if (IsDeleteKey(original)) {
            if (shown)
                LastSearchText = LookupTexts::NoCompletion();
        } else {
            LastSearchText.clear();
        }
    }
}

void TdaLookupComboCore::KeyPress(QChar& key)
{
    const int c = key.unicode();
    const bool shown = FHost->GridShown();
    // Backspace (8) and Ctrl+X (24) are dropped under the same rule as KeyDown's clearing keys,
    // here only with AutoDropDown.
    if (AutoDropDown && (c == 8 || c == 24) && Style == csDropDownList && !AllowClearKey && !shown) {
        key = QChar();
        return;
    }
    // The text the key will make.
    QString predicted = FHost->EditText();
    const int selStart = FHost->SelStart(), selLength = FHost->SelLength();
    // Example: with "abcd", selStart 1 and selLength 2, backspace predicts "ad" and typing 'x'
    // predicts "axd"; with no selection and the caret at 2, backspace predicts "acd".
    if (c == 8) {
        if (selLength > 0)
            predicted.remove(selStart, selLength);
        else if (selStart > 0)
            predicted.remove(selStart - 1, 1);
    } else if (c >= 32) {
        predicted.replace(selStart, selLength, QString(key));
    }
    // The timer starts only for printable characters with the list open, and only when the
    // predicted text differs from the last search or that search was one character.
    if ((predicted != LastSearchText || LastSearchText.size() == 1) && c > 31 && shown)
        FSearchTimer->SetEnabled(true);   // a running timer is not restarted
    // Enter with the list open commits the row like Tab in DialogKey and shows the caret again,
    // which MouseDown hides.
    if (c == 13 && shown) {
        TakeGridSelection();
        if (Found)
            ApplySelection();
        CloseUp(true);
        if (IsTextEditable())
            FHost->SelectAll();
        FHost->SetCaretShown(true);
        key = QChar();
        return;
    }
    // Escape restores the text and key recorded by DoEnter; with a field, the list values are set
    // directly, the edit is marked unmodified and the field link is reset under InternalChange so
    // Change does not flag it.
    if (c == 27) {
        CloseUp(false);
        if (Field()) {
            TdaLookupListCore& list = List();
            list.DisplayText = EntryText;
            list.KeyValue = EntryKey;
            FHost->SetEditText(EntryText);
            FHost->SetEditModified(false);
            {
                TFlagScope internal(InternalChange, true);
                FFieldLink.Reset();
            }
            if (IsTextEditable())
                FHost->SelectAll();
            // In a host grid, focus returns to the grid when the text cannot be edited or the list
            // was closed.
            if (IHostGrid* grid = FHost->HostGrid(); grid && (!IsTextEditable() || !shown))
                grid->TakeFocus();
        } else {
            SetDisplayText(EntryText);
            SetLookupValue(EntryKey);
            if (FHost->EditText() != EntryText)
                FHost->SetEditText(EntryText);
        }
        key = QChar();
        return;
    }
    // With the list closed and neither auto drop-down nor match text, a printable character the
    // field rejects beeps and is dropped; otherwise it goes through so the search can see it.
    if (!shown && c > 31 && Field() && !Field()->IsValidChar(key) && !AutoDropDown && IsTextEditable()
        && !ShowMatchText) {
        Services().Beep();
        key = QChar();
        return;
    }
    // Backspace, Ctrl+V (22), Ctrl+X and printable characters change the text, so they start a
    // field edit; Tab and Enter characters that reach here are always dropped.
    if (c == 8 || c == 22 || c == 24 || c >= 32) {
        if (IsTextEditable())
            StartFieldEdit();
        if (!CanEditValue())
            key = QChar();
    } else if (c == 9 || c == 13) {
        key = QChar();
    }
}

void TdaLookupComboCore::KeyUp(int& key, TShiftState shift)
{
    TdaLookupListCore& list = List();
    const bool shown = FHost->GridShown();
    // With AllowClearKey a clearing key can empty the value itself, not only the text.
    if (AllowClearKey && IsDeleteKey(key)) {
        const QString text = FHost->EditText();
        if (shown && !UsesLookupLinks()) {
            // With the list open and the text now empty, the list's key, display text and selected
            // row are cleared and the field is flagged modified.
            if (text.isEmpty()) {
                if (Field()) {
                    StartFieldEdit();
                    if (FFieldLink.Editing())
                        FFieldLink.SetModified();
                }
                list.KeyValue.clear();
                list.DisplayText.clear();
                list.SelectedRow = -1;
                FHost->RepaintGrid();
                key = 0;
                return;
            }
        } else if (!shown && FHost->SelLength() == text.size()) {
            FHost->SetEditText(QString());
            if (UsesLookupLinks()) {
                list.KeyValue.clear();
                list.SecondKeyValue.clear();
                list.ThirdKeyValue.clear();
                WriteLinkedKeys();
            } else if (Field()) {
                FFieldLink.Edit();
                if (FFieldLink.Editing())
                    FFieldLink.SetModified();
                list.KeyValue.clear();
            } else {
                SetLookupValue(QString());
                list.KeyValue.clear();
            }
            key = 0;
            return;
        }
    }
    const QString text = FHost->EditText();
    // The same changed-text test that KeyPress uses to start the search timer.
    if ((text != LastSearchText || LastSearchText.size() == 1) && IsTextEditKey(key)) {
        // Emptying the text in match-text mode drops a narrowed range on a table that is not query
        // based, so the full list shows again.
        if (ShowMatchText && IsDeleteKey(key) && text.isEmpty()) {
            TdaTable* t = list.LookupDaTable();
            if (t && t->NarrowSearch() && !IsTableWithQuery(t))
                t->ResetRange();
        }
        if (IsDeleteKey(key) && Style == csDropDownList && !AllowClearKey && !shown) {
            key = 0;
            Typing = false;
            return;
        }
        // With the list closed, a typed character searches at once in drop-down style with match
        // text, and with AutoDropDown also opens the list; the display order is switched in first,
        // and Typing makes the search partial.
        if (!shown && !AutoDropDown && ShowMatchText && Style == csDropDown && !text.isEmpty() && !IsDeleteKey(key)) {
            PrepareLookupOrder(true);
            Typing = true;
            IncrementalSearch();
        } else if (!shown && AutoDropDown && !text.isEmpty()) {
            PrepareLookupOrder(true);
            Typing = true;
            IncrementalSearch();
            DropDown();
        }
    }
    // Typing lasts only for the searches above and is reset on every key release.
    Typing = false;
    // With the list closed, editing keys flag the field modified; with it open, the change waits
    // for the list selection.
    if (IsTextEditKey(key) && !FHost->GridShown() && FFieldLink.Editing())
        FFieldLink.SetModified();
}

void TdaLookupComboCore::Change()
{
    // Changes made while the field value is being shown or under InternalChange do not flag the
    // field modified; OnChange fires in every case.
    if (FFieldLink.Editing() && !ShowingField && !InternalChange)
        FFieldLink.SetModified();
    if (OnChange)
        OnChange(FHost->SenderObject());
}

bool TdaLookupComboCore::MouseDown()
{
    // Returns false to leave the click to the edit; otherwise each click toggles the list, hides
    // the caret and returns true.
    if (ClickEditsText())
        return false;
    FHost->FocusEdit();
    if (FHost->GridShown())
        CloseUp(true);
    else
        DropDown();
    FHost->SetCaretShown(false);
    return true;
}

void TdaLookupComboCore::CancelMode(bool own)
{
    // Edited text that matched no row flags the field modified even when the mode is the combo's
    // own.
    if (FHost->EditModified() && !Found) {
        StartFieldEdit();
        if (FFieldLink.Editing())
            FFieldLink.SetModified();
    }
    if (own)
        return;
    // For a foreign cancel, an open list is committed like Tab before it closes.
    if (FHost->GridShown()) {
        TakeGridSelection();
        if (Found)
            ApplySelection();
    }
    CloseUp(true);
}

void TdaLookupComboCore::ButtonClick()
{
    const bool wasOpen = FHost->GridShown();
    // If focusing the edit fails the click is ignored; if the list opened while focus was taken it
    // is left open instead of being toggled shut.
    if (!wasOpen && !FHost->EditFocused()) {
        FHost->FocusEdit();
        if (!FHost->EditFocused())
            return;
    }
    if (!wasOpen && FHost->GridShown())
        return;
    if (FHost->GridShown()) {
        if (Found)
            ApplySelection();
        CloseUp(true);
    } else {
        DropDown();
    }
}

void TdaLookupComboCore::KillFocus() { CloseUp(true); }

// Entry text and key are recorded only with the list closed; KeyPress's Escape goes back to them.
void TdaLookupComboCore::DoEnter()
{
    TdaLookupListCore& list = List();
    list.DisplayText = FHost->EditText();
    if (IHostGrid* grid = FHost->HostGrid(); grid && grid->IsDataGrid())
        FHost->SelectAll();
    // With Closing set, focus came back from a failed exit or a passed Escape, so the modified
    // flag is kept.
    if (!Closing)
        FHost->SetEditModified(false);
    if (!FHost->GridShown()) {
        EntryText = FHost->EditText();
        EntryKey = list.KeyValue;
    }
}

void TdaLookupComboCore::CMEnter()
{
    if (AutoSelect && !FHost->LeftButtonDown() && IsTextEditable())
        FHost->SelectAll();
    if (!IsTextEditable())
        FHost->RepaintEdit();
}

void TdaLookupComboCore::CMExit()
{
    if (!Closing) {
        // If writing the record fails, the text is selected and focus is put back with Closing
        // set, so the re-entry keeps the modified state, then the error is rethrown.
        try {
            FFieldLink.UpdateRecord();
        } catch (...) {
            FHost->SelectAll();
            TFlagScope closing(Closing, true);
            FHost->FocusEdit();
            throw;
        }
        FHost->SetSel(0, 0);
    }
    if (!IsTextEditable())
        FHost->RepaintEdit();
}

bool TdaLookupComboCore::BeforePaste()
{
    if (IsTextEditable())
        StartFieldEdit();
    // Pasting is refused when the value cannot be edited, and also under AutoDropDown while the
    // list is closed.
    return CanEditValue() && !(AutoDropDown && !FHost->GridShown());
}

void TdaLookupComboCore::AfterPaste()
{
    if (FFieldLink.Editing())
        FFieldLink.SetModified();
    // With the list open, pasted text is searched at once rather than waiting for the timer.
    if (FHost->GridShown())
        IncrementalSearch();
}

bool TdaLookupComboCore::BeforeCut()
{
    if (IsTextEditable())
        StartFieldEdit();
    return CanEditValue();
}
