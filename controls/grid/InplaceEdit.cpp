/*
 * Edits the grid's current cell in place. It is a borderless masked edit on the grid's viewport
 * that loads the cell's mask, text and limit from the grid and writes each change back through
 * SetEditText. KeyDown hands navigation keys to the grid's KeyDown and zeroes them. KeyPress lets
 * the grid change or veto characters through KeyPress, CanEditAcceptKey and CanEditModify.
 * FUpdating is set only while UpdateContents loads a cell, so Change does not echo that text back,
 * and focus leaving the grid entirely reaches the grid as EditorExited.
 */
#include "controls/grid/InplaceEdit.h"
#include "controls/grid/CustomGrid.h"
#include "platform/Services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

// Placed on the viewport, the editor uses viewport coordinates. FGrid is a QPointer and becomes
// null if the grid goes away, so the methods below check it before each use of the grid.
TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : TdaCustomMaskEdit(grid ? grid->viewport() : nullptr), FGrid(grid)
{
    SetBorder(false);
    SetAutoSelect(false);
    if (grid)
        setFont(grid->font());
    SetEditRect();
}

TInplaceEdit::~TInplaceEdit() = default;

void TInplaceEdit::SetEditRect()
{
    TdaCustomMaskEdit::SetEditRect();
    // The cell is only a line high: the several-line backend gets no margin of its own.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(EditWidget()))
        memo->document()->setDocumentMargin(0);
}

void TInplaceEdit::UpdateContents()
{
    if (!FGrid)
        return;
    // Without this flag, SetText would fire Change and write the loaded text back into the same
    // cell. The catch clears the flag before rethrowing, so later typing still reaches the grid.
    FUpdating = true;
    try {
        const int col = FGrid->Col(), row = FGrid->Row();
        SetEditMask(FGrid->GetEditMask(col, row));
        SetText(FGrid->GetEditText(col, row));
        SetMaxLength(FGrid->GetEditLimit());
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

// For example, a selection starting at 2 with length 3 becomes a caret at 5 with nothing selected.
void TInplaceEdit::Deselect() { SetSel(SelStart() + SelLength(), 0); }

void TInplaceEdit::Change()
{
    TdaCustomMaskEdit::Change();
    if (FGrid && !FUpdating)
        FGrid->SetEditText(FGrid->Col(), FGrid->Row(), Text());
}

bool TInplaceEdit::WantsKey(int Key, TShiftState Shift)
{
    // Tab moves between cells only with the grid's tabs; otherwise it leaves the grid.
    if (Key == VK_TAB)
        return FGrid && (FGrid->GridOptions() & goTabs);
    return Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR
           || Key == VK_NEXT;
}

void TInplaceEdit::SendToParent(int& Key, TShiftState Shift)
{
    if (FGrid)
        FGrid->KeyDown(Key, Shift);
    Key = 0;
}

void TInplaceEdit::KeyDown(int& Key, TShiftState Shift)
{
    if (!FGrid)
        return;
    const bool forward = FGrid->GridOptions() & goAlwaysShowEditor;
    const bool ctrl = Shift & ssCtrl;
    const int length = int(Text().size());
    const int start = SelStart(), end = SelStart() + SelLength();
    // True when the caret is at the end with nothing selected, or when all the text is selected.
    // For "hello", a caret at 5 or a selection of 0..5 gives true, and a selection of 2..5 gives
    // false.
    const bool rightSide = (start == 0 || end == start) && end == length;
    const bool leftSide = start == 0 && (end == 0 || end == length);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_ESCAPE:
        SendToParent(Key, Shift);
        break;
    case VK_INSERT:
        if (Shift == 0)
            SendToParent(Key, Shift);
        else if (Shift == ssShift && !FGrid->CanEditModify())
            Key = 0;
        break;
    case VK_LEFT:
    case VK_HOME:
        if (forward && (ctrl || leftSide))
            SendToParent(Key, Shift);
        break;
    case VK_RIGHT:
    case VK_END:
        if (forward && (ctrl || rightSide))
            SendToParent(Key, Shift);
        break;
    case VK_F2:
        // The grid sees F2 first. If it leaves Key as F2, the editor collapses its selection and
        // consumes the key, returning before the tail passes it to EditorKeyEvent a second time.
        FGrid->EditorKeyEvent(Key, Shift);
        if (Key == VK_F2) {
            Deselect();
            Key = 0;
            return;
        }
        break;
    case VK_TAB:
        // Without the grid's tabs the key is the window's (the focus moves on).
        if (!(Shift & ssAlt) && (FGrid->GridOptions() & goTabs))
            SendToParent(Key, Shift);
        break;
    case VK_DELETE:
        if (ctrl)
            SendToParent(Key, Shift);
        else if (!FGrid->CanEditModify())
            Key = 0;
        break;
    default:
        break;
    }
    // Every key still nonzero here, including keys no case matched, goes to the grid's
    // EditorKeyEvent and then to the edit's own key handling.
    if (Key != 0) {
        FGrid->EditorKeyEvent(Key, Shift);
        TCustomEdit::KeyDown(Key, Shift);
    }
}

void TInplaceEdit::KeyPress(QChar& Key)
{
    if (!FGrid)
        return;
    FGrid->KeyPress(Key);
    ushort k = Key.unicode();
    // Only printable characters (code 32 and up) need the grid's acceptance. A refusal nulls the
    // character and beeps.
    if (k >= 32 && !FGrid->CanEditAcceptKey(Key)) {
        Key = QChar();
        Services().Beep();
        return;
    }
    switch (k) {
    case 0:
        return;
    case 9:
    case 27:
        Key = QChar();
        return;
    case 13:
        // Enter that reached the editor switches between everything selected and nothing.
        if (SelStart() == 0 && SelLength() == Text().size())
            Deselect();
        else
            SelectAll();
        Key = QChar();
        return;
    default:
        break;
    }
    // Backspace, codes 22 and 24, and printable characters are dropped while the grid refuses
    // modification.
    if ((k == 8 || k == 22 || k == 24 || k >= 32) && !FGrid->CanEditModify())
        Key = QChar();
    if (!Key.isNull())
        TCustomEdit::KeyPress(Key);
}

void TInplaceEdit::KeyUp(int& Key, TShiftState Shift) { TCustomEdit::KeyUp(Key, Shift); }

void TInplaceEdit::WMPaste()
{
    // When the grid refuses modification, the paste does nothing and gives no signal. Cut and
    // clear below follow the same rule.
    if (FGrid && FGrid->CanEditModify())
        TdaCustomMaskEdit::WMPaste();
}

void TInplaceEdit::WMCut()
{
    if (FGrid && FGrid->CanEditModify())
        TdaCustomMaskEdit::WMCut();
}

void TInplaceEdit::WMClear()
{
    if (FGrid && FGrid->CanEditModify())
        TdaCustomMaskEdit::WMClear();
}

// The grid checks the cell's text when the user leaves the cell: the editor itself refuses
// no exit.
void TInplaceEdit::DoExit() { TCustomEdit::DoExit(); }

void TInplaceEdit::CMExit()
{
    TdaCustomMaskEdit::CMExit();
    if (!FGrid)
        return;
    QWidget* now = QApplication::focusWidget();
    // Focus moving to the grid or any of its descendants is not an exit. Only focus that leaves
    // the grid altogether is reported.
    if (now && (now == FGrid || FGrid->isAncestorOf(now)))
        return;
    FGrid->EditorExited();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* event) { event->accept(); }

void TInplaceEdit::keyReleaseEvent(QKeyEvent* event) { event->accept(); }
