/*
 * Works out the drop-down's row count, grid height, wanted column width, screen bounds and the
 * list's last-column stretch as plain arithmetic over the sizes passed in, with the scroll-bar
 * sizes taken from the system metrics.
 */
#include "controls/lookup/DropDownGeometry.h"
#include "platform/widgets/SystemMetrics.h"

#include <algorithm>

int DropRowsFor(int dropDownCount) { return dropDownCount <= 0 ? 1 : dropDownCount; }

// Example: row height 16 with row lines, one title row and 7 drop rows gives 17 × 8 + 3 + 2 = 141.
int LookupGridHeight(int defaultRowHeight, bool rowLines, int titleRows, int dropRows)
{
    const int r = rowLines ? 1 : 0;
    return (defaultRowHeight + r) * (titleRows + dropRows) + 3 * titleRows + 2;
}

int DropDownColumnsWidth(const IFontMeasurer& measurer, const QFont& font, const QFont& titleFont,
                         const std::vector<TDropDownColumnSpec>& columns, int from, int gridLineWidth, bool titles)
{
    const int zero = measurer.TextWidth(font, QStringLiteral("0"));
    // The sum starts from the vertical scroll thumb's width plus one, so the columns leave room
    // for the scroll bar.
    int total = GetSystemMetrics(SM_CXHTHUMB) + 1;
    for (size_t i = size_t(std::max(from, 0)); i < columns.size(); ++i) {
        int w = columns[i].Chars * zero + gridLineWidth;
        if (titles)
            w = std::max(w, measurer.TextWidth(titleFont, columns[i].Title));
        total += w;
    }
    return total;
}

TDropDownPlacement PositionDropDown(const TDropDownPlacementInput& in)
{
    TDropDownPlacement out;
    if (in.ControlWidth <= 20)
        return out;
    out.Valid = true;
    const QRect& s = in.Screen;
    // Example: origin y 100, height 21, bordered, grid 141 on a screen 0–768 tall gives y 120;
    // with origin y 700 it flips above to 560.
    int y = in.Origin.y() + in.ControlHeight - (in.Bordered ? 1 : 0);
    if (y + in.GridHeight > s.y() + s.height()) {
        y = in.Origin.y() - in.GridHeight + 1;
        if (y < s.y())
            y = in.Origin.y() + in.ControlHeight - 1;
    }
    const int wanted = in.DropDownWidth != 0
                           ? in.DropDownWidth
                           : in.ColumnsWidthFrom0 + in.ColumnCount * in.GridLineWidth + in.ButtonWidth;
    int width, x;
    if (in.Alignment == taRightJustify) {
        // Right alignment caps the width by the room left of the control's right edge; both
        // branches keep it at least ControlWidth − 4.
        width = std::max(in.ControlWidth - 4, std::min(in.Origin.x() - s.x() + in.ControlWidth - 2, wanted));
        x = in.Origin.x() + in.ControlWidth - width + 1;
    } else {
        width = std::max(in.ControlWidth - 4, std::min(s.x() + s.width() - in.Origin.x() - 2, wanted));
        x = in.Origin.x();
    }
    int height = in.GridHeight;
    // When the columns from the second one on, plus lines and button, do not fit the width, the
    // height is recomputed to hold a horizontal scroll bar under the rows.
    if (in.ColumnsWidthFrom1 + in.ColumnCount * in.GridLineWidth + in.ButtonWidth + 1 >= width && in.DropRows > 0) {
        const int r = in.RowLines ? 1 : 0, a = in.RowLines ? -2 : 0;
        height = GetSystemMetrics(SM_CYHSCROLL) + (in.DefaultRowHeight + r) * (in.TitleRows + in.DropRows) + a + 5;
        out.HorzBar = true;
    }
    out.Bounds = QRect(x, y, width, height);
    return out;
}

int StretchedLastColumnWidth(const std::vector<int>& widths, int clientWidth, bool colLines)
{
    if (widths.empty())
        return -1;
    int sum = 0;
    for (size_t i = 0; i + 1 < widths.size(); ++i)
        sum += widths[i] + (colLines ? 1 : 0);
    // Example: widths {50, 40, 30} with column lines and client 200: sum 91 < 185, so the last
    // column gets 109.
    if (widths.size() == 1 || sum < clientWidth - 15)
        return clientWidth - sum;
    return -1;
}
