// The data grid's mouse: taking the focus, sizing columns, titles as buttons, a click into a
// cell, and dragging a column by its title. The drag is a small state machine over mouse
// moves and the release (the mouse stays with the grid between press and release), with a
// 100 ms timer that scrolls one column at a time while the dragged image is held at an edge.
#include "controls/grid/ColumnDrag.h"
#include "controls/grid/CustomDBGrid.h"
#include "platform/db/DataSet.h"
#include "platform/widgets/SystemMetrics.h"

#include <QPainter>

namespace {
// Handles the mouse on the grid: a press first takes the focus, then, by position, starts column
// sizing, presses a title (and may start a column drag), or moves the cursor to the clicked cell
// and record. A column drag has two stages in FDrag: Pressed on the title press, and Started once
// ColumnDragStarts accepts the movement, when the title cell is drawn into an image that follows
// the mouse while FDragTimer scrolls the columns at an edge. The release either drops the column
// through ColumnMoved or, with no drag, fires the title click when released over the same title
// cell.
struct TFlagReset {
    bool& Flag;
    bool Value;
    ~TFlagReset() { Flag = Value; }
};
}

void TdaCustomDBGrid::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    // A press that cannot take the focus is ignored entirely, including OnMouseDown.
    if (!AcquireFocus())
        return;
    // Double clicks go straight to the base grid.
    if ((Shift & ssDouble) && Button == Qt::LeftButton) {
        TCustomGrid::MouseDown(Button, Shift, X, Y);
        return;
    }
    const QPoint cell = MouseCoord(X, Y);
    if (Button == Qt::LeftButton && IsSizingPosition(X, Y)) {
        // Marks a resize started by this press, so the release reports the new width; pending text
        // is written back first.
        FSizingPress = true;
        SizingStarted(X, Y);
        UpdateData();
        TCustomGrid::MouseDown(Button, Shift, X, Y);
    } else if (cell.x() >= 0 && cell.y() >= 0 && cell.y() < FTitleOffset) {
        TitleButtonDown(Button, cell.x(), cell.y());
        // Title drag only with dgColumnResize: a left press on a non-fixed title arms a drag,
        // anything else goes to the base grid.
        if (FOptions & dgColumnResize) {
            if (cell.x() >= TCustomGrid::FixedCols() && Button == Qt::LeftButton)
                DragMoveColumn(X, Y);
            else
                TCustomGrid::MouseDown(Button, Shift, X, Y);
        }
    } else if (cell.x() >= 0 && cell.y() >= FTitleOffset && FDataLink->Active()) {
        const int col = cell.x(), row = cell.y();
        // Clicking the cell already current opens the editor, unless it uses a cell control or is
        // a memo cell.
        if (col == Col() && row == Row() && !UsesCellControl() && !IsMemoCell(col))
            ShowEditor();
        const QPoint before(Col(), Row());
        const bool otherRow = row != Row();
        {
            // Both flags return to false at block end, also on failure; on another row
            // FTabMoveActive keeps SelectColumn from reopening the editor before the record moves.
            TFlagReset tabMove{FTabMoveActive, false};
            TFlagReset signalled{FRowChangeSignalled, false};
            if (otherRow)
                FTabMoveActive = true;
            FRowChangeSignalled = true;
            if (col >= TCustomGrid::FixedCols())
                SelectColumn(col - FIndicatorOffset);
            FTabMoveActive = false;
            if (otherRow)
                if (TDataSet* ds = DataSet())
                    ds->MoveBy(row - Row());
        }
        // CellChanged fires once if column or row ended different from before the click.
        if (QPoint(Col(), Row()) != before)
            CellChanged();
        SelectionClick(Button, Shift, col);
    }
    if (OnMouseDown) {
        // The viewport is repainted at once before the handler runs.
        viewport()->repaint();
        OnMouseDown(this, Button, Shift, X, Y);
    }
}

void TdaCustomDBGrid::TitleButtonDown(Qt::MouseButton Button, int col, int row)
{
    // Only left presses with title buttons enabled mark a title as pressed; its repaint shows it
    // sunken.
    if (!FTitleButtons || Button != Qt::LeftButton)
        return;
    FPressedColumn = col;
    FPressedRow = row;
    InvalidateCell(col, row);
}

void TdaCustomDBGrid::TitleButtonClick(int col)
{
    TField* field = GetColumnField(col - FIndicatorOffset);
    // The handler gets the field name, or an empty string for a column without a field.
    if (OnTitleButtonClick)
        OnTitleButtonClick(this, field ? field->FieldName() : QString());
}

void TdaCustomDBGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    // Without a title press in progress, movement goes to the base grid.
    if (!FDrag.Pressed) {
        TCustomGrid::MouseMove(Shift, X, Y);
        return;
    }
    if (!FDrag.Started) {
        // Until ColumnDragStarts accepts the distance from the press point, movement does nothing.
        if (!ColumnDragStarts(FDrag.Start, QPoint(X, Y)))
            return;
        StartColumnDrag();
    }
    MoveColumnDragImage(X);
}

void TdaCustomDBGrid::MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    // The drag ends before the base grid sees the release.
    if (FDrag.Pressed && Button == Qt::LeftButton)
        EndColumnDrag(X, Y);
    TCustomGrid::MouseUp(Button, Shift, X, Y);
    if (FSizingPress) {
        FSizingPress = false;
        // The width change is reported once, after the base grid finished the resize.
        ColWidthChangedByMouse();
    }
    if (FPressedColumn >= 0) {
        const int col = FPressedColumn, row = FPressedRow;
        FPressedColumn = -1;
        InvalidateCell(col, row);
        const QPoint cell = MouseCoord(X, Y);
        // The title click fires only when released in the same title cell with Y not negative and
        // no drag started.
        if (Y >= 0 && cell == QPoint(col, row) && !FDrag.Started)
            TitleButtonClick(col);
    }
    FPressedRow = -1;
}

// ---- dragging a column -------------------------------------------------------------------------

void TdaCustomDBGrid::DragMoveColumn(int X, int Y)
{
    // Any earlier drag state and timer are cleared; the drag is only armed here and nothing is
    // drawn yet.
    CancelColumnDrag();
    FDrag.Pressed = true;
    FDrag.Started = false;
    FDrag.Start = QPoint(X, Y);
    FDrag.LastX = X;
    // The scroll limit starts at the grid width; StartColumnDrag narrows it by the thumb width
    // when a horizontal bar is needed.
    FDrag.ScrollLimit = width();
}

void TdaCustomDBGrid::StartColumnDrag()
{
    FDrag.Started = true;
    // The source is the column under the press point, not under the current mouse position.
    FDrag.SourceCol = MouseCoord(FDrag.Start.x(), FDrag.Start.y()).x();
    const QRect cell = CellRect(FDrag.SourceCol, 0);
    const int w = ColumnDragImageWidth(cell.width(), ColWidths(FDrag.SourceCol), width(), FShowVertScrollBar,
                                       GetSystemMetrics(SM_CXHTHUMB), FOptions & dgIndicator, FIndicatorWidth);
    const int h = std::max(1, RowHeights(0));
    // The image is one title row high, at least 1 pixel, filled with the title colour before the
    // cell is drawn into it.
    FDrag.Image = QImage(w, h, QImage::Format_RGB32);
    FDrag.Image.fill(FTitleColor);
    {
        QPainter p(&FDrag.Image);
        // While set, DrawCell leaves out the title button borders; the reset clears it when the
        // block ends.
        FDrawingDragImage = true;
        TFlagReset drawing{FDrawingDragImage, false};
        DrawCellInto(p, FDrag.SourceCol, 0, QRect(0, 0, w, h), gdFixed);
        // Black lines on the right and bottom edges frame the image.
        p.fillRect(QRect(w - 1, 0, 1, h), Qt::black);
        p.fillRect(QRect(0, h - 1, w, 1), Qt::black);
    }
    // The image keeps the mouse's place inside the title: a press at x 92 on a column starting at
    // 80 gives offset 12, and a mouse at 150 puts the image at 138.
    FDrag.GrabOffset = FDrag.Start.x() - cell.left();
    FDrag.ImagePos = QPoint(FDrag.Start.x() - FDrag.GrabOffset, FDragVertOffset);
    FDragTimer.start();
    if (HorzScrollBarNeeded())
        FDrag.ScrollLimit = width() - GetSystemMetrics(SM_CXHTHUMB);
}

void TdaCustomDBGrid::MoveColumnDragImage(int X)
{
    // Old and new image areas are both repainted, so the image is erased where it was.
    const QRect old(FDrag.ImagePos, FDrag.Image.size());
    FDrag.ImagePos = QPoint(X - FDrag.GrabOffset, FDragVertOffset);
    // The direction, from the last X seen, steers ColumnDragScroll.
    FDrag.MovingRight = X > FDrag.LastX;
    FDrag.LastX = X;
    InvalidateRect(old);
    InvalidateRect(QRect(FDrag.ImagePos, FDrag.Image.size()));
}

void TdaCustomDBGrid::ColumnDragTimer()
{
    // Timer ticks before a drag starts do nothing.
    if (!FDrag.Started)
        return;
    const TGridGeometry& g = Geometry();
    const int left = LeftCol();
    const QRect leftCell = CellRect(left, 0);
    const TColumnDragScroll scroll =
        ColumnDragScroll(FDrag.MovingRight, FDrag.ImagePos.x(), FDrag.ImagePos.x() + FDrag.Image.width(),
                         FDrag.ScrollLimit, left < g.Cols.MaxFirst(), leftCell.left(), left > TCustomGrid::FixedCols());
    if (scroll == TColumnDragScroll::None)
        return;
    // One column per tick.
    SetLeftCol(scroll == TColumnDragScroll::Right ? left + 1 : left - 1);
    InvalidateGrid();
}

void TdaCustomDBGrid::EndColumnDrag(int X, int Y)
{
    // Pressed clears even when no drag started.
    FDrag.Pressed = false;
    if (!FDrag.Started)
        return;
    FDragTimer.stop();
    InvalidateRect(QRect(FDrag.ImagePos, FDrag.Image.size()));
    FDrag.Image = QImage();
    // Where the column lands: clamped to the data columns; right of the last one (with all
    // of them in view) it goes last.
    const TGridGeometry& g = Geometry();
    // The drop point is clamped into the viewport's width and the title row's height before the
    // column under it is looked up.
    const int x = std::clamp(X, 0, std::max(0, viewport()->width() - 1));
    const int under = MouseCoord(x, std::max(0, std::min(Y, RowHeights(0) - 1))).x();
    const bool allRightVisible = LeftCol() >= g.Cols.MaxFirst();
    const int last = ColCount() - 1;
    const QRect lastCell = CellRect(last, 0);
    const bool rightOfLast = !lastCell.isEmpty() && X >= lastCell.left() + lastCell.width();
    const int target = ColumnDropTarget(under, TCustomGrid::FixedCols(), ColCount(), allRightVisible, rightOfLast);
    const int source = FDrag.SourceCol;
    FPressedColumn = -1;
    // Dropping on the source or dragging a fixed column only repaints the source title.
    if (target == source || source < TCustomGrid::FixedCols()) {
        InvalidateCell(source, 0);
        return;
    }
    // The editor's text belongs to the field it was typed for: written back before the
    // columns change places.
    UpdateData();
    HideEditor();
    TField* current = SelectedField();
    ColumnMoved(source, target);
    // After the move, the column now holding the selected field becomes current, so the cursor
    // stays on the same field.
    for (int i = 0; current && i < DataColumnCount(); ++i)
        if (GetColumnField(i) == current && i + FIndicatorOffset != Col()) {
            FocusCell(i + FIndicatorOffset, Row(), true, false);
            break;
        }
    InvalidateGrid();
}

void TdaCustomDBGrid::CancelColumnDrag()
{
    FDragTimer.stop();
    // FDrag goes back to its defaults, dropping the image.
    FDrag = TColumnDragState();
}

void TdaCustomDBGrid::PaintOverlay(QPainter& painter)
{
    if (FDrag.Started && !FDrag.Image.isNull()) {
        painter.save();
        // Clipping is off so the image draws over any cell; the painter state is restored
        // afterwards.
        painter.setClipping(false);
        painter.drawImage(FDrag.ImagePos, FDrag.Image);
        painter.restore();
    }
}
