// The grid base's keys and its in-place editor: editor mode, showing the editor over the
// current cell, typing into the grid (which opens the editor), and the base's own keys (move
// the current cell, F2 and Enter switch the editor).
#include "controls/grid/CustomGrid.h"
#include "controls/grid/InplaceEdit.h"

#include <QApplication>
#include <QKeyEvent>

// ---- editor ------------------------------------------------------------------------------------

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

// Clears the pointer and editor mode before deleting, so anything the editor's last focus change
// calls back into (CanEditShow, UpdateEdit) finds editor mode off and does not make a new editor.
void TCustomGrid::DestroyEditor()
{
    TInplaceEdit* editor = FInplaceEdit;
    FInplaceEdit = nullptr;
    FEditorMode = false;
    delete editor;
}

bool TCustomGrid::CanEditShow() const
{
    // Row selection rules out editing even with goEditing set.
    const bool editing = (FGridOptions & goEditing) && !(FGridOptions & goRowSelect);
    if (!editing || !FEditorMode || !isVisible())
        return false;
    if (FCol < FFixedCols || FRow < FFixedRows)
        return false;
    if (FGridOptions & goAlwaysShowEditor)
        return true;
    // Without goAlwaysShowEditor the focus must sit in the grid or one of its children, which
    // includes the in-place editor itself.
    const QWidget* f = window()->focusWidget();
    return f && (f == this || isAncestorOf(f));
}

bool TCustomGrid::EditorShowing() const { return FInplaceEdit && FInplaceEdit->isVisible(); }

void TCustomGrid::SetEditorMode(bool on)
{
    if (on)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditor()
{
    FEditorMode = true;
    UpdateEdit(false);
}

void TCustomGrid::HideEditor()
{
    FEditorMode = false;
    if (!FInplaceEdit)
        return;
    // The cell coordinates are reset to -1 before the write-back, so the next UpdateEdit always
    // sees a different cell and reloads the editor's text.
    const int col = FInplaceCol, row = FInplaceRow;
    FInplaceCol = FInplaceRow = -1;
    if (!FInplaceEdit->isVisible())
        return;
    // The editor's text is the cell's until it is written back.
    if (col >= 0 && row >= 0)
        SetEditText(col, row, FInplaceEdit->Text());
    // Taken before hide(), because hiding the focused editor moves the focus elsewhere; the grid
    // takes it back only if the editor held it.
    const bool hadFocus = FInplaceEdit->isAncestorOf(QApplication::focusWidget());
    FInplaceEdit->hide();
    if (hadFocus && isVisible())
        setFocus(Qt::OtherFocusReason);
}

void TCustomGrid::InvalidateEditor()
{
    if (FEditorMode && FInplaceEdit && FInplaceEdit->isVisible())
        UpdateEdit(true);
}

void TCustomGrid::UpdateEdit(bool reload)
{
    if (!CanEditShow())
        return;
    // The editor is made on first need and starts hidden, which forces a reload of its contents
    // below.
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->hide();
        reload = true;
    }
    // Contents are reloaded and all selected when asked, when the current cell differs from the
    // one the editor shows, or when the editor is hidden; otherwise only its position is
    // refreshed.
    if (reload || FCol != FInplaceCol || FRow != FInplaceRow || !FInplaceEdit->isVisible()) {
        FInplaceCol = FCol;
        FInplaceRow = FRow;
        FInplaceEdit->UpdateContents();
        FInplaceEdit->SelectAll();
    }
    UpdateEditorPos();
    if (!FInplaceEdit->isVisible())
        return;
    // The focus moves into the edit widget only when the grid itself holds it, so a focus
    // elsewhere in the window is left alone.
    const QWidget* f = window()->focusWidget();
    if (f == this)
        FInplaceEdit->EditWidget()->setFocus(Qt::OtherFocusReason);
}

void TCustomGrid::UpdateEditorPos()
{
    if (!FInplaceEdit || !FEditorMode || FInplaceCol < 0)
        return;
    const QRect r = CellRect(FInplaceCol, FInplaceRow);
    // CellRect gives an empty rectangle for a cell scrolled out of view.
    if (r.isEmpty()) {
        // Out of view: the editor waits hidden; focus stays with the grid.
        if (FInplaceEdit->isVisible()) {
            const bool hadFocus = FInplaceEdit->isAncestorOf(QApplication::focusWidget());
            FInplaceEdit->hide();
            if (hadFocus)
                setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    FInplaceEdit->setGeometry(r);
    if (!FInplaceEdit->isVisible())
        FInplaceEdit->show();
}

void TCustomGrid::ShowEditorChar(QChar ch)
{
    ShowEditor();
    // ShowEditor may leave the editor hidden (CanEditShow false or cell out of view); the
    // character is then dropped.
    if (!EditorShowing())
        return;
    // The character goes to the editor as if typed there: it replaces the selected text.
    QWidget* target = FInplaceEdit->EditWidget();
    // Code 8 is sent as a Backspace key so the editor deletes; any other character is sent with
    // its text and no key code.
    const int key = ch.unicode() == 8 ? int(Qt::Key_Backspace) : int(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
}

void TCustomGrid::DrawCellInto(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state)
{
    // The paint canvas and rectangle are swapped for the caller's painter only for the length of
    // DrawCell, and restored even when it throws.
    QPainter* saved = FCanvas;
    const QRect savedRect = FPaintRect;
    FCanvas = &painter;
    FPaintRect = rect;
    try {
        DrawCell(col, row, rect, state);
    } catch (...) {
        FCanvas = saved;
        FPaintRect = savedRect;
        throw;
    }
    FCanvas = saved;
    FPaintRect = savedRect;
}

// ---- keys --------------------------------------------------------------------------------------

bool TCustomGrid::WantsKey(int Key, TShiftState Shift)
{
    if (Key == VK_TAB)
        return (FGridOptions & goTabs) != 0;
    return Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT
           || Key == VK_RIGHT || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_HOME || Key == VK_END;
}

void TCustomGrid::KeyDown(int& Key, TShiftState Shift)
{
    // The platform's own moves between cells.
    int col = FCol, row = FRow;
    // A page is the visible row count, at least 1: from row 5 with 10 rows visible, Page Down asks
    // for row 15, which the clamp below limits to the last row.
    const int page = std::max(1, VisibleRowCount());
    switch (Key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_LEFT: --col; break;
    case VK_RIGHT: ++col; break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    // Ctrl+Home goes to the first scrolling row, plain Home to the first scrolling column; End
    // likewise to the last row or column.
    case VK_HOME: (Shift & ssCtrl) ? row = FFixedRows : col = FFixedCols; break;
    case VK_END: (Shift & ssCtrl) ? row = RowCount() - 1 : col = ColCount() - 1; break;
    case VK_TAB:
        // Tab moves only with goTabs, and never with Alt held; Shift+Tab moves left.
        if (!(FGridOptions & goTabs) || (Shift & ssAlt))
            return;
        col += (Shift & ssShift) ? -1 : 1;
        break;
    case VK_F2:
        if (FGridOptions & goEditing) {
            ShowEditor();
            Key = 0;
        }
        return;
    default:
        return;
    }
    // Every move lands inside the non-fixed cells and collapses the selection to the new cell; Key
    // set to 0 marks the key as used.
    FocusCell(std::clamp(col, FFixedCols, ColCount() - 1), std::clamp(row, FFixedRows, RowCount() - 1), true, true);
    Key = 0;
}

void TCustomGrid::KeyPress(QChar& Key)
{
    // Enter toggles editor mode, except when the editor is always shown.
    if (Key.unicode() == 13 && !(FGridOptions & goAlwaysShowEditor)) {
        SetEditorMode(!FEditorMode);
        Key = QChar();
    }
}

void TCustomGrid::WMChar(QChar& Key)
{
    const ushort k = Key.unicode();
    // Backspace and every character from space up open the editor when editing is allowed; control
    // characters such as Enter fall through to KeyPress.
    if ((FGridOptions & goEditing) && !(FGridOptions & goRowSelect) && (k == 8 || k >= 32)) {
        ShowEditorChar(Key);
        Key = QChar();
        return;
    }
    KeyPress(Key);
}

// Keys the grid did not take go no further: the scroll area would move its bars.
void TCustomGrid::keyPressEvent(QKeyEvent* event) { event->ignore(); }

// Released keys are ignored too, for the same reason as pressed ones.
void TCustomGrid::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }
