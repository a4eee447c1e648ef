/*
 * Turns fonts, options and column facts into pixel sizes; each function is pure and measures text
 * only through the given measurer. ComputeRowHeights yields DefaultRowHeight, which
 * FooterBandHeight, FooterRect and FitHeightToRows take as input. LayoutColumnSizes pairs each
 * ColumnPixelWidth result with a tab stop.
 */
#include "controls/grid/GridLayout.h"

#include <QStringList>
#include <algorithm>

int ColumnPixelWidth(const IFontMeasurer& m, const QFont& font, const QFont& titleFont, TdaDBGridOptions options,
                     int chars, const QString& title)
{
    const int w0 = m.TextWidth(font, QStringLiteral("0"));
    // For example, 10 characters with a 7-pixel "0" give 74.
    int width = chars * w0 + 4;
    if ((options & dgTitles) && !(options & dgNoLimitColSize)) {
        int widest = 0;
        // A title split by '~' shows as several lines, so only its widest piece counts.
        for (const QString& piece : title.split(QLatin1Char('~')))
            widest = std::max(widest, m.TextWidth(titleFont, piece));
        width = std::max(width, widest + 4);
    }
    return width;
}

int WidthToChars(int pixels, int zeroWidth)
{
    if (zeroWidth <= 0)
        return 0;
    // This rounds to the nearest character after taking off 7 pixels. For 74 pixels with a 7-pixel
    // zero, (74 + 3 - 7) / 7 = 10, which gives back ColumnPixelWidth's 10 characters. A zero width
    // returns 0 instead of dividing.
    return std::max(0, (pixels + zeroWidth / 2 - 7) / zeroWidth);
}

TGridRowHeights ComputeRowHeights(const IFontMeasurer& m, const QFont& font, const QFont& titleFont,
                                  TdaDBGridOptions options, int rowHeightPercent, int titleLines,
                                  int indicatorButtonHeight)
{
    TGridRowHeights h;
    if (rowHeightPercent < 1)
        rowHeightPercent = 100;
    const bool rowLines = options & dgRowLines;
    // For example, text 13 high with row lines at 100% gives 16.
    h.DefaultRowHeight = (m.TextHeight(font) + 2 + (rowLines ? 1 : 0)) * rowHeightPercent / 100;
    int row0 = h.DefaultRowHeight;
    if (options & dgTitles) {
        row0 = m.TextHeight(titleFont) * titleLines + 4 + (rowLines ? 0 : 1);
        h.TitleRowHeight = row0;
    }
    if ((options & dgIndicator) && indicatorButtonHeight > 0) {
        // A taller indicator button raises the title row to the button's height and centres it. A
        // 20-pixel button over a 17-pixel row gives d = 3 and ButtonTop 3.
        const int d = std::max(row0, indicatorButtonHeight) - row0;
        h.ButtonTop = d / 2 + 2;
        h.TitleRowHeight = std::max(row0, indicatorButtonHeight) + (rowLines ? -1 : 1);
    } else {
        h.ButtonTop = 2;
    }
    return h;
}

TGridColumnLayout LayoutColumnSizes(const IFontMeasurer& m, const QFont& font, const QFont& titleFont,
                                    TdaDBGridOptions options, bool editCalculated,
                                    const std::vector<TGridColumnSpec>& columns)
{
    TGridColumnLayout out;
    for (const TGridColumnSpec& c : columns) {
        out.Widths.push_back(ColumnPixelWidth(m, font, titleFont, options, c.Chars, c.Title));
        bool tab = !c.FieldReadOnly && !c.ColumnReadOnly;
        // A calculated field is a tab stop only when the grid edits calculated fields.
        if (tab && !editCalculated)
            tab = !c.Calculated;
        out.TabStops.push_back(tab);
    }
    return out;
}

int FooterBandHeight(TdaDBGridOptions options, int footerHeight, int defaultRowHeight)
{
    if (!(options & dgShowFooter))
        return 0;
    // For example, footer 0, default row 16 and 3D cells give 16 + 4 + 2 = 22.
    return (footerHeight > 0 ? footerHeight : defaultRowHeight + 4) + ((options & dgFooter3DCells) ? 2 : 0);
}

QRect FooterRect(const QRect& client, TdaDBGridOptions options, int footerHeight, int defaultRowHeight)
{
    const int band = FooterBandHeight(options, footerHeight, defaultRowHeight);
    if (band == 0)
        return QRect();
    const int top = client.top() + client.height() - band;
    // The band's last pixel row stays outside it, as the client area reduction counts one more.
    return QRect(client.left(), top, client.width(), band - 1);
}

bool HorzBarNeeded(const std::vector<int>& colWidths, int lineWidth, bool showVertBar, int hThumbWidth,
                   int gridWidth, bool showHorzBar)
{
    long long total = showVertBar ? hThumbWidth + 1 : 1;
    for (int w : colWidths)
        total += w + lineWidth;
    // The bar is reported only when it is wanted, even if the columns overflow.
    return gridWidth < total && showHorzBar;
}

int FitHeightToRows(int height, int lastRowTop, int defaultRowHeight, bool horzBarNeeded, int barHeight)
{
    // Too short a height is cut back to fit the rows. With lastRowTop 100, row 16 and no bar, t is
    // 117, and any height under 137 becomes 121.
    const int t = lastRowTop + defaultRowHeight + 1;
    const int b = horzBarNeeded ? 5 : 4;
    if (horzBarNeeded) {
        if (height < barHeight + t + defaultRowHeight + b - 1)
            return barHeight + t + b - 1;
    } else if (height < defaultRowHeight + t + b) {
        return b + t;
    }
    return height;
}
