/*
 * Flows toolbar items along a row from the margin, starting a new row or column when the next item
 * would pass the far margin. Each item is centred across the row height, and rows are spaced by a
 * per-row pitch. Afterwards, when AutoResize is on, the toolbar's size across the rows, or along
 * its longest wrapped row, is proposed from the alignment.
 */
#include "layout/ToolbarLayout.h"

#include <algorithm>

namespace {

// Along = the row direction, across = the row height direction.
int Along(const QSize& s, TOrientation o) { return o == orHorizontal ? s.width() : s.height(); }
int Across(const QSize& s, TOrientation o) { return o == orHorizontal ? s.height() : s.width(); }

} // namespace

TToolbarLayoutResult LayoutToolbar(const std::vector<TToolbarItem>& items, const TToolbarLayoutParams& params)
{
    const TOrientation o = params.Orientation;
    // A RowPitch callback overrides the fixed RowHeight spacing per 1-based row.
    auto pitchOf = [&](int row) { return params.RowPitch ? params.RowPitch(row) : params.RowHeight; };
    TToolbarLayoutResult result;
    int pos = params.Margin;
    int row = 1;
    int pitch = pitchOf(1);
    const int room = Along(params.ToolbarSize, o) - params.Margin;
    for (size_t i = 0; i < items.size(); ++i) {
        const TToolbarItem& item = items[i];
        // The first item never wraps, even when too long; later items wrap when pos plus their own
        // Size exceeds room, which is the toolbar length minus the margin.
        if (params.WrapControls && i > 0 && room < Along(item.Size, o) + pos) {
            // Longest only records rows that were ended by a wrap, so it stays 0 when everything
            // fits on one row.
            result.Longest = std::max(result.Longest, pos);
            pos = params.Margin;
            ++row;
            pitch = pitchOf(row);
        }
        QSize size = item.Size;
        if (item.IsSpacer)
            size = o == orHorizontal ? QSize(8, params.RowHeight + 4) : QSize(params.RowHeight + 4, 8);
        // Centres the item in its row: with margin 4, RowHeight 25, row 1 and a 21-high item,
        // across is 0 + 4 + 12 - 10 = 6.
        const int across = (row - 1) * pitch + params.Margin + params.RowHeight / 2 - Across(size, o) / 2;
        result.Rects.push_back(o == orHorizontal ? QRect(QPoint(pos, across), size)
                                                 : QRect(QPoint(across, pos), size));
        pos += Along(size, o);
    }
    result.Rows = row;
    if (!params.AutoResize)
        return result;
    const bool sideways = params.Align == alLeft || params.Align == alRight;
    const bool topBottom = params.Align == alTop || params.Align == alBottom;
    // Uses RowHeight rather than the pitch, so a custom RowPitch does not change the proposed
    // size.
    const int rowsExtent = row * params.RowHeight + 2 * params.Margin;
    if (o == orHorizontal) {
        // A horizontal bar docked at a side only gets a width when some row wrapped; docked top or
        // bottom, its height covers all rows.
        if (sideways && result.Longest != 0)
            result.NewWidth = result.Longest + params.Margin;
        else if (topBottom)
            result.NewHeight = rowsExtent;
    } else {
        if (sideways)
            result.NewWidth = rowsExtent;
        else if (topBottom && result.Longest != 0)
            result.NewHeight = result.Longest + params.Margin;
    }
    return result;
}
