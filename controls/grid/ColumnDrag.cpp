/*
 * Plain arithmetic for dragging a column by its title. It holds no state: the grid calls these
 * functions from its mouse handlers and drag timer and acts on what they return.
 */
#include "controls/grid/ColumnDrag.h"

#include <algorithm>
#include <cstdlib>

bool ColumnDragStarts(QPoint Start, QPoint Now)
{
    // For example, a move of (2, 2) is still a click, while (3, 0), (0, 3) and (0, −3) each start
    // a drag.
    return !(std::abs(Now.x() - Start.x()) <= 2 && std::abs(Now.y() - Start.y()) < 3);
}

int ColumnDragImageWidth(int CellWidth, int ColWidth, int GridWidth, bool VertScrollBar, int ThumbWidth, bool Indicator,
                         int IndicatorWidth)
{
    const int room = GridWidth - (VertScrollBar ? ThumbWidth + 9 : 10) - (Indicator ? IndicatorWidth + 2 : 0);
    return std::max(1, std::min(std::max(CellWidth, ColWidth), room));
}

int ColumnDropTarget(int ColUnderCursor, int FixedCols, int ColCount, bool RightColumnsAllVisible, bool RightOfLastColumn)
{
    if (RightColumnsAllVisible && RightOfLastColumn)
        return ColCount - 1;
    // A ColUnderCursor of −1 is raised to FixedCols. The upper bound is kept at least FixedCols,
    // so clamp never gets a low bound above its high bound.
    return std::clamp(ColUnderCursor, FixedCols, std::max(FixedCols, ColCount - 1));
}

TColumnDragScroll ColumnDragScroll(bool MovingRight, int ImageLeft, int ImageRight, int ScrollLimit,
                                   bool ColumnsHiddenRight, int LeftColumnCellLeft, bool LeftColumnRightOfFixed)
{
    if (MovingRight) {
        if (ImageRight > ScrollLimit && ColumnsHiddenRight)
            return TColumnDragScroll::Right;
    } else if (ImageLeft < LeftColumnCellLeft && LeftColumnRightOfFixed) {
        return TColumnDragScroll::Left;
    }
    return TColumnDragScroll::None;
}
