#pragma once
// The lookup combo's drop-down as arithmetic: the grid's height for a number of rows, the
// width its columns want, where it goes on the screen, how many rows it shows, and the
// lookup list's stretch of its last column. Pure functions with explicit rectangles; text
// is measured through an IFontMeasurer, the scroll-bar sizes come from the system metrics
// in force.
#include "platform/db/DbTypes.h"
#include "platform/widgets/FontMeasurer.h"

#include <QRect>
#include <vector>

// Rows a drop-down shows for DropDownCount: at least one.
int DropRowsFor(int dropDownCount);

// (DefaultRowHeight + R) × (T + rows) + 3 × T + 2, R = 1 with row lines, T the title rows.
int LookupGridHeight(int defaultRowHeight, bool rowLines, int titleRows, int dropRows);

// One column of the drop-down as its width is measured.
struct TDropDownColumnSpec {
    int Chars = 0;     // display width in characters
    QString Title;     // the title (a field's display label or the Selected line's title)
};

// SM_CXHTHUMB + 1, plus for every column from `from` on: chars × width of "0" in the grid
// font + the grid line width; with titles each column at least as wide as its title in
// the title font.
int DropDownColumnsWidth(const IFontMeasurer& measurer, const QFont& font, const QFont& titleFont,
                         const std::vector<TDropDownColumnSpec>& columns, int from, int gridLineWidth, bool titles);

struct TDropDownPlacementInput {
    QPoint Origin;               // the control's client origin on the screen
    int ControlWidth = 0;
    int ControlHeight = 0;
    bool Bordered = true;
    QRect Screen;                // the screen the control is on
    int GridHeight = 0;          // from LookupGridHeight
    int DropDownWidth = 0;       // 0: from the columns
    int ColumnsWidthFrom0 = 0;   // DropDownColumnsWidth(…, 0, …)
    int ColumnsWidthFrom1 = 0;   // DropDownColumnsWidth(…, 1, …)
    int ColumnCount = 0;
    int GridLineWidth = 1;
    int ButtonWidth = 0;         // the combo's button
    TAlignment Alignment = taLeftJustify;
    int DropRows = 0;
    int DefaultRowHeight = 0;
    bool RowLines = false;
    int TitleRows = 0;
};

struct TDropDownPlacement {
    bool Valid = false;          // false: the control is 20 pixels wide or less
    QRect Bounds;                // on the screen
    bool HorzBar = false;        // the height makes room for a horizontal scroll bar
};

// Below the control (overlapping its bottom edge by one pixel when bordered); above it when
// it would pass the screen's bottom; below again when above would pass the screen's top.
// Left alignment starts at the control's left edge and is at most as wide as the screen
// leaves; right alignment ends at the control's right edge. Never narrower than the
// control less 4 pixels.
TDropDownPlacement PositionDropDown(const TDropDownPlacementInput& in);

// The lookup list's last column after the grid engine's layout: the widths of all columns
// but the last are summed (plus 1 per column with column lines); a single column, or a sum
// below client width − 15, gives the last column client width − sum. -1: unchanged.
int StretchedLastColumnWidth(const std::vector<int>& widths, int clientWidth, bool colLines);
