#pragma once
// The lookup dialog's placement arithmetic as plain functions: the clamps and centring of
// its first showing, and the positions and sizes of every control for a set of options,
// button and column widths, caption sizes and the screen. Qt sizes a window by its client
// area, so the window's own frame and caption never enter a size here: heights end 9 pixels
// below the last control (LookupClientHeight); only the OK and Cancel positions, which are
// measured from the window's outer width, add the dialog frame once (LookupOuterWidth).
#include <QRect>
#include <functional>
#include <vector>

enum TdaDBLookupDlgOption : unsigned {
    opShowOKCancel = 1u << 0,
    opShowSearchBy = 1u << 1,
    opGroupControls = 1u << 2,
    opFixFirstColumn = 1u << 3,
    opShowStatusBar = 1u << 4,
};
using TdaDBLookupDlgOptions = unsigned;

// The first showing: MaxWidth at most the screen width - 40 (that when 0), MaxHeight at most
// the screen height - 200 (that when 0); the window's top and left centre it on the work
// area.
struct TLookupBounds {
    int MaxWidth = 0;
    int MaxHeight = 0;
    int Left = 0;
    int Top = 0;
};
TLookupBounds ClampLookupBounds(int MaxWidth, int MaxHeight, const QRect& Screen, const QRect& WorkArea);

struct TLookupLayoutInput {
    TdaDBLookupDlgOptions Options = opShowOKCancel | opShowSearchBy;   // opShowSearchBy only where a chooser can be
    bool StatusLineShown = false;   // opShowStatusBar over a table that has a record position
    int OKWidth = 77, CancelWidth = 77, ButtonHeight = 24;
    bool UserButton1Shown = false, UserButton2Shown = false;   // a caption is set
    int UserButtonWidth = 89, UserButtonHeight = 26, UserPanelHeight = 36;
    int SearchLabelWidth = 0, SearchLabelHeight = 13;
    int SortByLabelWidth = 0, SortByLabelHeight = 13;
    int EditHeight = 21, ComboHeight = 21;
    int StatusHeaderWidth = 0, StatusHeaderHeight = 17;
    std::vector<int> ColumnWidths;   // every column of the grid, the indicator included
    int GridLineWidth = 1;
    int CXHThumb = 16;
    int CXDlgFrame = 3;
    int PixelsPerInch = 96;
    int MaxWidth = 0, MaxHeight = 209;
    QRect Screen{0, 0, 1024, 768};
    QRect WorkArea{0, 0, 1024, 768};
    int RememberedLeft = -1;   // -1: centre
    // The grid's height fitted to whole rows for its width, height and horizontal scroll
    // bar; null keeps the height.
    std::function<int(int Width, int Height, bool HorzScrollBar)> FitGridHeight;
};

struct TLookupLayout {
    int MinimumWidth = 0;
    int NeededWidth = 0;        // the columns' width, the last one widened to the minimum
    int LastColumnExtra = 0;    // pixels the last column is widened by
    bool WidthsOnly = false;    // nothing below was computed
    int MaxWidth = 0, MaxHeight = 0;
    QRect SearchLabel, SearchEdit, SortByLabel, KeyCombo, Grid, StatusHeader, UserPanel, OK, Cancel;
    int UserButton1Left = 10, UserButton2Left = 15;
    bool SortByShown = false, StatusShown = false, UserPanelShown = false, OKCancelShown = false;
    bool ComboSecondInTabOrder = false;   // grouped: the chooser follows the edit
    bool HorzScrollBar = false;
    bool ShortSearchLabel = false;
    int ClientWidth = 0, ClientHeight = 0;
    int Left = 0;
};

// The client height of a window whose last control ends at Bottom.
int LookupClientHeight(int Bottom);
// The window's outer width for a client width.
int LookupOuterWidth(int ClientWidth, int CXDlgFrame);

TLookupLayout LookupDlgLayout(const TLookupLayoutInput& Input, bool OnlyWidths);
