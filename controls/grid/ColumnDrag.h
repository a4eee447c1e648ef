#pragma once
// Dragging a column by its title, as plain arithmetic: when a press becomes a drag, how wide
// the dragged image is, where the column lands, and whether the grid scrolls while the image
// is held at an edge.
#include <QPoint>

// A press becomes a drag once the mouse has moved 3 pixels sideways or 3 down (or up):
// within 2 sideways and 2 vertically it is still a click on the title.
bool ColumnDragStarts(QPoint Start, QPoint Now);

// The image: as wide as the larger of the cell and the column, but no wider than the grid
// less the vertical bar's thumb + 9 (10 without the bar) and the indicator column + 2.
int ColumnDragImageWidth(int CellWidth, int ColWidth, int GridWidth, bool VertScrollBar, int ThumbWidth,
                         bool Indicator, int IndicatorWidth);

// The column a drop lands on: the one under the cursor, kept within FixedCols ..
// ColCount − 1; the last column when every column to the right is in view and the cursor is
// right of the last one. ColUnderCursor is −1 when the cursor is over no column.
int ColumnDropTarget(int ColUnderCursor, int FixedCols, int ColCount, bool RightColumnsAllVisible, bool RightOfLastColumn);

enum class TColumnDragScroll { None, Right, Left };
// One tick of the drag's timer: moving right with the image's right edge past the scroll
// limit scrolls one column right while columns stay hidden on the right; moving left with
// the image's left edge left of the left column's cell scrolls one column left while the left
// column is right of the fixed ones.
TColumnDragScroll ColumnDragScroll(bool MovingRight, int ImageLeft, int ImageRight, int ScrollLimit,
                                   bool ColumnsHiddenRight, int LeftColumnCellLeft, bool LeftColumnRightOfFixed);
