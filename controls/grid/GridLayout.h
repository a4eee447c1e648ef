#pragma once
// The data grid's layout as arithmetic: column widths counted in characters and turned
// into pixels and back, row heights, tab stops, the footer band and whether a horizontal
// bar is needed. Text is measured through an IFontMeasurer, so tests give fixed figures.
#include "platform/widgets/FontMeasurer.h"
#include "controls/grid/GridOptions.h"

#include <QRect>
#include <vector>

// Width of a column in pixels: chars × W("0") + 4 in the grid's font, or, with titles and
// without dgNoLimitColSize, the widest "~"-separated piece of the title + 4 in the title
// font when that is more.
int ColumnPixelWidth(const IFontMeasurer& m, const QFont& font, const QFont& titleFont, TdaDBGridOptions options,
                     int chars, const QString& title);

// A user-sized width back in characters: (P + W0 div 2 − 7) div W0, never below 0 (a
// column dragged nearly shut in a narrow font would otherwise give a negative width).
int WidthToChars(int pixels, int zeroWidth);

struct TGridRowHeights {
    int DefaultRowHeight = 0;
    int TitleRowHeight = -1;   // row 0's own height; -1 leaves it at DefaultRowHeight
    int ButtonTop = 2;         // vertical offset of the indicator button
};

// rowHeightPercent below 1 counts as 100; indicatorButtonHeight 0 means no button.
TGridRowHeights ComputeRowHeights(const IFontMeasurer& m, const QFont& font, const QFont& titleFont,
                                  TdaDBGridOptions options, int rowHeightPercent, int titleLines,
                                  int indicatorButtonHeight);

// What the layout knows of one data column.
struct TGridColumnSpec {
    int Chars = 0;               // display width in characters
    QString Title;               // the title text it is measured by
    bool FieldReadOnly = false;
    bool Calculated = false;
    bool ColumnReadOnly = false; // the `Selected` line says "T"
};

struct TGridColumnLayout {
    std::vector<int> Widths;     // per data column, pixels
    std::vector<bool> TabStops;  // per data column
};

TGridColumnLayout LayoutColumnSizes(const IFontMeasurer& m, const QFont& font, const QFont& titleFont,
                                    TdaDBGridOptions options, bool editCalculated,
                                    const std::vector<TGridColumnSpec>& columns);

// Height of the footer band the client area gives up: FooterHeight, or DefaultRowHeight + 4
// when 0, and 2 more with dgFooter3DCells; 0 without dgShowFooter.
int FooterBandHeight(TdaDBGridOptions options, int footerHeight, int defaultRowHeight);
// The footer band below the reduced client area of `client` (the whole client area).
QRect FooterRect(const QRect& client, TdaDBGridOptions options, int footerHeight, int defaultRowHeight);

// Whether the columns (the indicator included) are wider than the grid: 1 (or the
// horizontal thumb width + 1 when the grid shows its vertical bar) + each width and its
// line; only when the horizontal bar is wanted.
bool HorzBarNeeded(const std::vector<int>& colWidths, int lineWidth, bool showVertBar, int hThumbWidth,
                   int gridWidth, bool showHorzBar);

// The height that fits the rows exactly; `height` when it need not change.
// lastRowTop: top of the last row's cell; barHeight: the horizontal bar's height.
int FitHeightToRows(int height, int lastRowTop, int defaultRowHeight, bool horzBarNeeded, int barHeight);
