// Keys and the clipboard of the data-aware edit.
#include "controls/edits/DBCustomEdit.h"
#include "controls/edits/DateTimeCompletion.h"
#include "controls/edits/HostGrid.h"

#include "data/DataSetHelpers.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

// True when the selection ends at the text's end and is either empty or covers the whole text. For
// "abc", SelStart 3 with length 0 gives true, but SelStart 1 with length 2 gives false because a
// partial selection does not count.
bool TdaDBCustomEdit::CaretAtEnd() const
{
    const int length = int(Text().size());
    return SelStart() + SelLength() == length && (SelLength() == 0 || SelStart() == 0);
}

// True only when the selection starts at 0 and is empty, spans the whole text, or is one character
// long while EditMask is non-empty.
bool TdaDBCustomEdit::CaretAtStart() const
{
    const int length = int(Text().size());
    if (SelStart() != 0)
        return false;
    return SelLength() == 0 || SelLength() == length || (SelLength() == 1 && !EditMask().isEmpty());
}

// Enter is wanted when the edit takes returns without Ctrl, or whenever a host grid exists. Tab is
// wanted only when the grid tabs between cells. Every other key is left alone.
bool TdaDBCustomEdit::WantsKey(int Key, TShiftState Shift)
{
    IHostGrid* grid = HostGrid();
    if (Key == VK_RETURN)
        return (WantReturns() && !(Shift & ssCtrl)) || grid != nullptr;
    if (Key == VK_TAB)
        return grid && grid->GridTabs();
    return false;
}

// Returns true when the key was consumed and Key set to 0. Returns false when KeyDown should go on
// to the normal edit handling, which is always the case without a grid.
bool TdaDBCustomEdit::HandBackToGrid(int& Key, TShiftState Shift)
{
    IHostGrid* grid = HostGrid();
    if (!grid)
        return false;
    // Tab (with the grid's tabs) and Enter move to the grid, which takes the key.
    if ((Key == VK_TAB && grid->GridTabs()) || (Key == VK_RETURN && !(WantReturns() && !(Shift & ssCtrl)))) {
        // The key is forwarded only if the grid accepted focus. It is zeroed either way so the
        // edit never also acts on it.
        if (grid->TakeFocus())
            grid->ReceiveKey(Key, Shift);
        Key = 0;
        return true;
    }
    // A memo field keeps navigation keys for itself unless its whole text is selected.
    if (IsMemoField() && !(SelStart() == 0 && SelLength() == Text().size()))
        return false;
    // These go to the grid regardless of the caret: Esc with nothing modified, page and up/down
    // keys without Alt, Insert without Shift, and Ctrl+Delete.
    bool toGrid = (Key == VK_ESCAPE && !Modified())
                  || ((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && !(Shift & ssAlt))
                  || (Key == VK_INSERT && !(Shift & ssShift)) || (Key == VK_DELETE && (Shift & ssCtrl));
    // With AlwaysShowEditor, horizontal keys leave the edit only with Ctrl or at its edge. In
    // "abc", Right at SelStart 3 goes to the grid, while Right at SelStart 1 stays in the edit.
    if (!toGrid && grid->AlwaysShowEditor()) {
        if ((Key == VK_END || Key == VK_RIGHT) && ((Shift & ssCtrl) || CaretAtEnd()))
            toGrid = true;
        if ((Key == VK_HOME || Key == VK_LEFT) && ((Shift & ssCtrl) || CaretAtStart()))
            toGrid = true;
    }
    // The grid's handler sees F2 first. If it leaves the key unchanged, the edit moves the caret
    // to the end of the selection and consumes the key.
    if (!toGrid && Key == VK_F2) {
        grid->FireOnKeyDown(Key, Shift);
        if (Key == VK_F2) {
            if (CanEditText())
                SetSel(SelStart() + SelLength(), 0);
            Key = 0;
            return true;
        }
    }
    // An edit that cannot edit text has no caret to move, so these keys go to the grid.
    if (!toGrid && !CanEditText() && (Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT))
        toGrid = true;
    if (toGrid) {
        if (grid->TakeFocus())
            grid->ReceiveKey(Key, Shift);
        Key = 0;
        return true;
    }
    // The grid's OnKeyDown sees the remaining keys, and a key counts as consumed only if that
    // handler zeroed it.
    if (Key != 0)
        grid->FireOnKeyDown(Key, Shift);
    return Key == 0;
}

void TdaDBCustomEdit::KeyDown(int& Key, TShiftState Shift)
{
    // KeyPress receives only the character, so the shift state is kept here for its Ctrl check in
    // date completion.
    FKeyShift = Shift;
    if (HandBackToGrid(Key, Shift))
        return;
    TdaCustomMaskEdit::KeyDown(Key, Shift);
    // Delete and Shift+Insert change the text. A bound edit therefore puts its link into editing
    // here, and an unbound one becomes writable unless ReadOnly.
    if (Key == VK_DELETE || (Key == VK_INSERT && (Shift & ssShift))) {
        if (Field()) {
            FDataLink->Edit();
            MarkModified(true);
        } else if (!ReadOnly()) {
            SetWindowReadOnly(false);
        }
    }
}

void TdaDBCustomEdit::KeyPress(QChar& Key)
{
    const ushort k = Key.unicode();
    TField* field = Field();
    // 1. Whether the key may change the text at all.
    if (k >= 32 || k == 8) {
        // Text keys are dropped while the window is read-only and the bound dataset neither
        // auto-edits nor is in edit or insert state.
        if (WindowReadOnly() && field && !DataSourceAutoEdit() && field->DataSet()
            && field->DataSet()->State() != dsEdit && field->DataSet()->State() != dsInsert)
            return;
        if (!field) {
            if (ReadOnly())
                return;
            SetWindowReadOnly(false);
        } else if (!ReadOnly() && IsCalcOrLookupField(field)) {
            // A calculated or lookup field puts its dataset into edit directly, but only when the
            // field and dataset allow changes.
            if (field->ReadOnly() || !field->DataSet() || !field->DataSet()->CanModify())
                return;
            field->DataSet()->Edit();
            SetWindowReadOnly(false);
        }
    }
    // 2. Space completes dates and times (not where the picture fills literals itself).
    const bool dateKind = IsDateField() || IsTimeField() || IsDateTimeField();
    if (k == ' ' && FAutoFillDate && dateKind && !(PictureObject()->AutoFill() && UsesPictureMask())) {
        StartEdit();
        TDateCompletionInput in;
        in.Text = Text();
        in.SelStart = SelStart();
        in.SelLength = SelLength();
        in.Kind = IsTimeField() ? TDateTimeKind::Time : IsDateField() ? TDateTimeKind::Date : TDateTimeKind::DateTime;
        in.Ctrl = (FKeyShift & ssCtrl) != 0;
        in.ReadOnly = ReadOnly();
        in.Now = Services().Now();
        // Handled means completion took the key. The key is swallowed, and the new text and caret
        // are applied only when the window is writable.
        const TDateCompletion r = AutoFillDateTimePart(in);
        if (r.Beep)
            Services().Beep();
        if (r.Handled) {
            Key = QChar();
            FDataLink->Edit();
            if (!WindowReadOnly()) {
                SetText(r.Text);
                SetSel(r.Caret, 0);
                MarkModified(true);
            }
            if (OnCheckValue)
                IsValidPictureText(Text());
        }
        // Space in a date field never reaches the picture check, whether or not completion handled
        // it.
        return;
    }
    // 3. The picture check.
    TdaCustomMaskEdit::KeyPress(Key);
    // A null key means the base class consumed it, and the edit counts as modified only when
    // FKeyAccepted is set.
    if (Key.isNull()) {
        if (FKeyAccepted)
            MarkModified(true);
        return;
    }
    // 4. A character the field cannot hold.
    QString display;
    if (!MapDisplayText(Text(), display) && k >= 32 && field && !field->IsValidChar(Key)) {
        Services().Beep();
        Key = QChar();
        return;
    }
    // 5. Keys that edit, and the ones a grid or the edit keeps.
    IHostGrid* grid = HostGrid();
    // 8, 22 and 24 are backspace, Ctrl+V and Ctrl+X. With printable characters, these put the link
    // into editing; an edit that cannot edit text still drops the key.
    if (k == 8 || k == 22 || k == 24 || k >= 32) {
        FDataLink->Edit();
        MarkModified(true);
        if (!CanEditText())
            Key = QChar();
    } else if (k == 9) {
        if (grid)
            Key = QChar();
    } else if (k == 13) {
        if (WantReturns()) {
            FDataLink->Edit();
            MarkModified(true);
        } else if (grid) {
            Key = QChar();
        }
    } else if (k == 27) {
        // Esc gives back the value through Reset, repaints, and returns focus to the grid.
        Reset();
        EditWidget()->update();
        Key = QChar();
        if (grid)
            grid->TakeFocus();
    }
}

void TdaDBCustomEdit::KeyUp(int& Key, TShiftState Shift) { TdaCustomMaskEdit::KeyUp(Key, Shift); }

void TdaDBCustomEdit::WMPaste()
{
    if (!Field()) {
        if (ReadOnly())
            return;
        SetWindowReadOnly(false);
    }
    FDataLink->Edit();
    // The caret is shifted by the length change the picture causes. With old caret 2, old length 5
    // and a final length 9, SelStart becomes 6.
    const int oldCaret = SelStart();
    const int oldLength = int(Text().size());
    TdaCustomMaskEdit::WMPaste();
    MarkModified(true);
    if (UsesPictureMask() && ApplyPictureToText())
        SetSelStart(oldCaret + int(Text().size()) - oldLength);
    if (OnCheckValue)
        IsValidPictureText(Text());
}

void TdaDBCustomEdit::WMCut()
{
    // Editing starts before the cut so the removal counts as a change to the record.
    FDataLink->Edit();
    TdaCustomMaskEdit::WMCut();
    MarkModified(true);
    if (OnCheckValue)
        IsValidPictureText(Text());
}
