#pragma once
// The toolbar's arithmetic: controls placed in rows (or columns) of a fixed height, wrapping
// when they do not fit, and the toolbar size that shows every row. Plain data in, plain data
// out; TLxToolbar applies the result to its widgets.
#include "layout/Borders.h"
#include "layout/LxAlign.h"

#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

struct TToolbarItem {
    QSize Size;             // the control's current size
    bool IsSpacer = false;  // spacers are sized 8 along the row and RowHeight + 4 across it
};

struct TToolbarLayoutParams {
    TOrientation Orientation = orHorizontal;
    QSize ToolbarSize;
    TAlign Align = alTop;
    int Margin = 4;
    int RowHeight = 25;
    bool WrapControls = true;
    bool AutoResize = true;
    std::function<int(int row)> RowPitch;  // pitch of a row (1-based); RowHeight when empty
};

struct TToolbarLayoutResult {
    std::vector<QRect> Rects;  // new geometry of each item, in item order
    int Rows = 1;              // rows (columns when vertical) used
    int Longest = 0;           // longest wrapped row, measured from the toolbar's edge
    std::optional<int> NewWidth, NewHeight;  // size AutoResize asks for
};

TToolbarLayoutResult LayoutToolbar(const std::vector<TToolbarItem>& items, const TToolbarLayoutParams& params);
