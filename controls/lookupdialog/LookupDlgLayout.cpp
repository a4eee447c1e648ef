/*
 * Computes the lookup dialog's geometry from a TLookupLayoutInput, as a plain value. The minimum
 * width and the columns' width come first, and are returned alone when OnlyWidths is set. Then the
 * bounds are clamped and the grid is sized. The controls are stacked downward from a running
 * bottom edge, `last`, which each optional section moves down.
 */
#include "controls/lookupdialog/LookupDlgLayout.h"

#include <algorithm>

namespace {
constexpr int kMargin = 8;        // left and right of the grid, top of the search label
constexpr int kGroupGap = 20;     // between the edit and the chooser on one row
}  // namespace

// Example: a 1024x768 screen with MaxWidth 0 and MaxHeight 360 gives MaxWidth 984 and MaxHeight
// 360. On a matching work area, Top is (768-360-200)/2 = 104 and Left is (1024-984-40)/2 = 0.
TLookupBounds ClampLookupBounds(int MaxWidth, int MaxHeight, const QRect& Screen, const QRect& WorkArea)
{
    TLookupBounds b;
    const int widest = Screen.width() - 40;
    const int highest = Screen.height() - 200;
    b.MaxWidth = MaxWidth == 0 ? widest : std::min(MaxWidth, widest);
    b.MaxHeight = MaxHeight == 0 ? highest : std::min(MaxHeight, highest);
    const int workRight = WorkArea.x() + WorkArea.width();
    const int workBottom = WorkArea.y() + WorkArea.height();
    // Only the top is clamped at 0; Left can come out negative.
    b.Top = std::max(0, (WorkArea.y() + workBottom - b.MaxHeight - 200) / 2);
    b.Left = (WorkArea.x() + workRight - b.MaxWidth - 40) / 2;
    return b;
}

int LookupClientHeight(int Bottom) { return Bottom + 9; }

int LookupOuterWidth(int ClientWidth, int CXDlgFrame) { return ClientWidth + 2 * CXDlgFrame; }

TLookupLayout LookupDlgLayout(const TLookupLayoutInput& in, bool OnlyWidths)
{
    TLookupLayout out;
    const bool okCancel = in.Options & opShowOKCancel;
    const bool searchBy = in.Options & opShowSearchBy;
    const bool grouped = searchBy && (in.Options & opGroupControls);
    const bool anyUser = in.UserButton1Shown || in.UserButton2Shown;

    // Minimum width.
    int minimum = kMargin + in.SortByLabelWidth + 3;
    if (okCancel) {
        // With OK/Cancel the button row replaces the label-based minimum. By default that is
        // 77+77+18 = 172, and 291 with one user button.
        minimum = in.OKWidth + in.CancelWidth + 18;
        if (in.UserButton1Shown)
            minimum += in.UserButtonWidth + 30;
        if (in.UserButton2Shown)
            minimum += in.UserButtonWidth + 30;
    } else if (in.UserButton1Shown && in.UserButton2Shown) {
        minimum = std::max(minimum, 2 * in.UserButtonWidth + 35);
    } else if (anyUser) {
        minimum = std::max(minimum, in.UserButtonWidth + 35);
    }
    // The status header widens the minimum only when the line is shown and the option asks for it.
    if (in.StatusLineShown && (in.Options & opShowStatusBar))
        minimum = std::max(minimum, in.StatusHeaderWidth);
    out.MinimumWidth = minimum;

    // The columns' width; the last column takes up what the minimum asks for.
    int needed = in.CXHThumb + 4;
    for (int w : in.ColumnWidths)
        needed += w + in.GridLineWidth;
    // Example: columns 11 and 100 with 1-pixel grid lines and a 16-pixel thumb need 20+112 = 132.
    // A minimum of 172 then widens the last column by 40. With no columns nothing is widened.
    if (needed < minimum && !in.ColumnWidths.empty()) {
        out.LastColumnExtra = minimum - needed;
        needed = minimum;
    }
    out.NeededWidth = needed;
    if (OnlyWidths) {
        out.WidthsOnly = true;
        return out;
    }

    // Grid width and height.
    const TLookupBounds b = ClampLookupBounds(in.MaxWidth, in.MaxHeight, in.Screen, in.WorkArea);
    out.MaxWidth = b.MaxWidth;
    out.MaxHeight = b.MaxHeight;
    // The minimum wins over the clamped MaxWidth. A horizontal scroll bar is flagged only when the
    // columns need more than the grid gets.
    const int gridWidth = std::max(std::min(needed, b.MaxWidth), minimum);
    out.HorzScrollBar = gridWidth < needed;
    const int gridHeight = in.FitGridHeight ? in.FitGridHeight(gridWidth, b.MaxHeight, out.HorzScrollBar) : b.MaxHeight;
    out.ClientWidth = kMargin + gridWidth + kMargin;
    const int outer = LookupOuterWidth(out.ClientWidth, in.CXDlgFrame);
    // (2x + w - outer)/2 equals x + (w - outer)/2, which centres the window's outer width on the
    // screen. A remembered left replaces this.
    out.Left = in.RememberedLeft >= 0 ? in.RememberedLeft : (in.Screen.x() * 2 + in.Screen.width() - outer) / 2;

    // Vertical order: search label, search edit, grid.
    out.SearchLabel = QRect(kMargin, kMargin, in.SearchLabelWidth, in.SearchLabelHeight);
    // The gap below the label scales with the DPI: at 96 ppi the edit starts at 13+8+3 = 24.
    const int editTop = in.PixelsPerInch * 13 / 96 + out.SearchLabel.top() + 3;
    out.SearchEdit = QRect(kMargin, editTop, gridWidth, in.EditHeight);
    out.Grid = QRect(kMargin, editTop + in.EditHeight + kMargin, gridWidth, gridHeight);
    int last = out.Grid.top() + gridHeight;   // the bottom of the last control

    // Status line under the grid.
    if (in.StatusLineShown && (in.Options & opShowStatusBar)) {
        out.StatusShown = true;
        // When a button row follows, the status line overlaps the grid by one pixel; otherwise it
        // sits 10 pixels below it.
        const int top = (okCancel || anyUser) ? last - 1 : last + 10;
        out.StatusHeader = QRect(kMargin, top, gridWidth, in.StatusHeaderHeight);
        last = top + in.StatusHeaderHeight;
    }

    // The index chooser: beside the edit, or under the grid.
    if (grouped) {
        // Example: a grid 300 wide gives a 140-wide edit and a chooser at 8+140+20 = 168.
        const int half = (gridWidth - kGroupGap) / 2;
        out.SearchEdit.setWidth(half);
        const int comboLeft = kMargin + half + kGroupGap;
        out.KeyCombo = QRect(comboLeft, editTop, half, in.ComboHeight);
        out.SortByLabel = QRect(comboLeft, out.SearchLabel.top(), in.SortByLabelWidth, in.SortByLabelHeight);
        out.SortByShown = true;
        out.ComboSecondInTabOrder = true;
        out.ShortSearchLabel = half < in.SearchLabelWidth;
    } else if (searchBy) {
        out.SortByLabel = QRect(kMargin, last + 8, in.SortByLabelWidth, in.SortByLabelHeight);
        out.KeyCombo = QRect(kMargin, out.SortByLabel.top() + in.SortByLabelHeight + 3, gridWidth, in.ComboHeight);
        out.SortByShown = true;
        last = out.KeyCombo.top() + in.ComboHeight;
    }

    // User buttons.
    int bottom = last;
    if (anyUser) {
        out.UserPanelShown = true;
        out.UserButton1Left = 10;
        // Without the first button, the second starts at 15 rather than after the first.
        out.UserButton2Left = in.UserButton1Shown ? 10 + in.UserButtonWidth + 15 : 15;
        const int rightmost = in.UserButton2Shown ? out.UserButton2Left + in.UserButtonWidth
                                                  : out.UserButton1Left + in.UserButtonWidth;
        // When OK/Cancel share the row, the panel shrinks to its buttons plus 10; otherwise it
        // spans the grid.
        const int width = okCancel ? rightmost + 10 : gridWidth;
        out.UserPanel = QRect(kMargin, last + 5, width, in.UserPanelHeight);
        bottom = out.UserPanel.top() + in.UserPanelHeight;
    }

    // OK and Cancel at the right, on the user buttons' row.
    if (okCancel) {
        out.OKCancelShown = true;
        // At the minimum width both buttons move 5 pixels right.
        const int shift = gridWidth == minimum ? 5 : 0;
        // The buttons are placed from `last`, 8 pixels lower than the panel's top, and the window
        // ends 9 pixels below them.
        const int top = last + 13;
        out.OK = QRect(outer - 2 * in.OKWidth - 36 + shift, top, in.OKWidth, in.ButtonHeight);
        out.Cancel = QRect(outer - in.CancelWidth - 23 + shift, top, in.CancelWidth, in.ButtonHeight);
        bottom = std::max(bottom, top + in.ButtonHeight);
        out.ClientHeight = LookupClientHeight(top + in.ButtonHeight);
    } else {
        out.ClientHeight = LookupClientHeight(bottom);
    }
    return out;
}
