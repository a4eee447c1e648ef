// The lookup window's arithmetic: golden positions for the configurations the program and
// the library use, and the clamps of the first showing.
#include "controls/lookupdialog/LookupDlgLayout.h"

#include <gtest/gtest.h>

namespace {

// Fixed control sizes at 96 dpi on a 1024 by 768 screen whose work area is the whole screen. The
// golden numbers below depend on every value here.
TLookupLayoutInput Base()
{
    TLookupLayoutInput in;
    in.OKWidth = 77;
    in.CancelWidth = 77;
    in.ButtonHeight = 24;
    in.SearchLabelWidth = 110;
    in.SearchLabelHeight = 13;
    in.SortByLabelWidth = 50;
    in.SortByLabelHeight = 13;
    in.EditHeight = 21;
    in.ComboHeight = 21;
    in.StatusHeaderWidth = 200;
    in.StatusHeaderHeight = 17;
    in.GridLineWidth = 1;
    in.CXHThumb = 16;
    in.CXDlgFrame = 3;
    in.PixelsPerInch = 96;
    in.Screen = QRect(0, 0, 1024, 768);
    in.WorkArea = QRect(0, 0, 1024, 768);
    return in;
}

// The main window's keyword lookup: a query (so neither chooser nor status line), one wide
// column, at most 300 by 209.
TLookupLayoutInput KeywordLookup(int maxWidth, std::vector<int> columns = {11, 1535})
{
    TLookupLayoutInput in = Base();
    in.Options = opShowOKCancel | opFixFirstColumn | opShowStatusBar;
    in.ColumnWidths = std::move(columns);
    in.MaxWidth = maxWidth;
    in.MaxHeight = 209;
    return in;
}

TEST(LookupDlgLayout, KeywordLookupAtMost300Wide)
{
    // NeededWidth is the column sum plus 22: 11 + 1535 + 22 = 1568. It exceeds 300, so the grid is
    // 300 wide with a horizontal scroll bar, and ClientWidth is 8 + 300 + 8 = 316. Cancel ends 9
    // short of the grid's right edge (222 + 77 = 299) with OK 13 before it. Left centres width
    // plus frames: (1024 - 316 - 6) / 2 = 351.
    const TLookupLayout l = LookupDlgLayout(KeywordLookup(300), false);
    EXPECT_EQ(l.MinimumWidth, 172);
    EXPECT_EQ(l.NeededWidth, 1568);
    EXPECT_EQ(l.LastColumnExtra, 0);
    EXPECT_EQ(l.SearchLabel, QRect(8, 8, 110, 13));
    EXPECT_EQ(l.SearchEdit, QRect(8, 24, 300, 21));
    EXPECT_EQ(l.Grid, QRect(8, 53, 300, 209));
    EXPECT_TRUE(l.HorzScrollBar);
    EXPECT_FALSE(l.SortByShown);
    EXPECT_FALSE(l.StatusShown);
    EXPECT_FALSE(l.UserPanelShown);
    EXPECT_EQ(l.OK, QRect(132, 275, 77, 24));
    EXPECT_EQ(l.Cancel, QRect(222, 275, 77, 24));
    EXPECT_EQ(l.ClientWidth, 316);
    // 308 = OK top 275 + height 24 + 9; OK sits 13 under the grid bottom 53 + 209 = 262.
    EXPECT_EQ(l.ClientHeight, 308);
    EXPECT_EQ(l.Left, 351);
}

TEST(LookupDlgLayout, GridNeverNarrowerThanOKAndCancelNeed)
{
    const TLookupLayout l = LookupDlgLayout(KeywordLookup(100), false);
    EXPECT_EQ(l.Grid.width(), 172);
    EXPECT_EQ(l.ClientWidth, 188);
    // At the minimum width both buttons move 5 to the right and stay inside the grid's width.
    EXPECT_EQ(l.OK, QRect(9, 275, 77, 24));
    EXPECT_EQ(l.Cancel, QRect(99, 275, 77, 24));
    EXPECT_LE(l.Cancel.right(), l.Grid.right());
}

TEST(LookupDlgLayout, NarrowColumnsWidenTheLastOne)
{
    // With true only widths are computed. 11 + 50 + 22 = 83 falls short of the 172 minimum, so the
    // last column gains 89, and the grid then needs no scroll bar.
    const TLookupLayout widths = LookupDlgLayout(KeywordLookup(300, {11, 50}), true);
    EXPECT_TRUE(widths.WidthsOnly);
    EXPECT_EQ(widths.LastColumnExtra, 89);
    EXPECT_EQ(widths.NeededWidth, 172);
    const TLookupLayout l = LookupDlgLayout(KeywordLookup(300, {11, 50}), false);
    EXPECT_EQ(l.Grid.width(), 172);
    EXPECT_FALSE(l.HorzScrollBar);
}

TEST(LookupDlgLayout, TableGroupedWithStatusLine)
{
    TLookupLayoutInput in = Base();
    in.Options = opShowOKCancel | opShowSearchBy | opGroupControls | opShowStatusBar;
    in.StatusLineShown = true;
    in.ColumnWidths = {11, 100, 120};
    in.MaxWidth = 0;
    in.MaxHeight = 209;
    // The callback trims the height to whole rows: 209 - (189 % 18) = 200.
    in.FitGridHeight = [](int, int height, bool) { return height - (height - 20) % 18; };
    const TLookupLayout l = LookupDlgLayout(in, false);
    EXPECT_EQ(l.MinimumWidth, 200);   // the status header's width
    EXPECT_EQ(l.MaxWidth, 984);
    // The grid is 254 wide, matching the grouped edit and combo (117 + 20 + 117) rather than the
    // columns' 11 + 100 + 120 + 22 = 253.
    EXPECT_EQ(l.Grid, QRect(8, 53, 254, 200));
    EXPECT_FALSE(l.HorzScrollBar);
    EXPECT_EQ(l.StatusHeader, QRect(8, 252, 254, 17));   // one pixel over the grid
    EXPECT_EQ(l.SearchEdit, QRect(8, 24, 117, 21));
    EXPECT_EQ(l.KeyCombo, QRect(145, 24, 117, 21));
    EXPECT_EQ(l.SortByLabel, QRect(145, 8, 50, 13));
    EXPECT_TRUE(l.ComboSecondInTabOrder);
    EXPECT_FALSE(l.ShortSearchLabel);
    // OK sits 13 under the status header's bottom (252 + 17 = 269), and the client height is 282 +
    // 24 + 9 = 315. Left is (1024 - 270 - 6) / 2 = 374.
    EXPECT_EQ(l.OK, QRect(86, 282, 77, 24));
    EXPECT_EQ(l.Cancel, QRect(176, 282, 77, 24));
    EXPECT_EQ(l.ClientWidth, 270);
    EXPECT_EQ(l.ClientHeight, 315);
    EXPECT_EQ(l.Left, 374);
}

TEST(LookupDlgLayout, ChooserUnderTheGridWithAUserButton)
{
    TLookupLayoutInput in = Base();
    in.Options = opShowOKCancel | opShowSearchBy;
    in.UserButton1Shown = true;
    in.ColumnWidths = {11, 300};
    // Without opGroupControls the chooser goes under the grid: label at 262 + 8, combo 16 lower.
    // The user panel follows 5 under the combo, and the combo stays first in tab order.
    const TLookupLayout l = LookupDlgLayout(in, false);
    EXPECT_EQ(l.MinimumWidth, 291);
    EXPECT_EQ(l.Grid, QRect(8, 53, 333, 209));
    EXPECT_EQ(l.SortByLabel, QRect(8, 270, 50, 13));
    EXPECT_EQ(l.KeyCombo, QRect(8, 286, 333, 21));
    EXPECT_FALSE(l.ComboSecondInTabOrder);
    EXPECT_EQ(l.UserPanel, QRect(8, 312, 109, 36));
    EXPECT_EQ(l.UserButton1Left, 10);
    EXPECT_EQ(l.OK, QRect(165, 320, 77, 24));
    EXPECT_EQ(l.Cancel, QRect(255, 320, 77, 24));
    EXPECT_EQ(l.ClientHeight, 353);
}

TEST(LookupDlgLayout, StatusLineWithoutButtonsAndGroupedShortLabel)
{
    TLookupLayoutInput in = Base();
    in.Options = opShowSearchBy | opGroupControls | opShowStatusBar;
    in.StatusLineShown = true;
    in.ColumnWidths = {11, 50};
    const TLookupLayout l = LookupDlgLayout(in, false);
    EXPECT_EQ(l.MinimumWidth, 200);
    // With no buttons the header sits 10 under the grid, and the client ends 9 under the header.
    EXPECT_EQ(l.StatusHeader.top(), l.Grid.top() + l.Grid.height() + 10);
    EXPECT_FALSE(l.OKCancelShown);
    EXPECT_TRUE(l.ShortSearchLabel);   // (200 - 20) / 2 = 90 < 110
    EXPECT_EQ(l.ClientHeight, l.StatusHeader.top() + 17 + 9);
}

// One requested maximum size and work area with the bounds expected for them.
struct ClampCase {
    int maxWidth, maxHeight;
    QRect work;
    TLookupBounds expected;
};

TEST(LookupDlgLayout, FirstShowingClampsOnA1024PixelScreen)
{
    const QRect screen(0, 0, 1024, 768);
    // A size that fits keeps its values and is centred: Left = (1024 - 300 - 40) / 2 = 342. Zero
    // or oversize limits become 984 by 568 with Left and Top 0. A work area 30 lower and 30
    // shorter moves Top by 15, from 179 to 194.
    const ClampCase cases[] = {
        {300, 209, screen, {300, 209, 342, 179}},
        {0, 0, screen, {984, 568, 0, 0}},
        {2000, 1000, screen, {984, 568, 0, 0}},
        {300, 209, QRect(0, 30, 1024, 738), {300, 209, 342, 194}},
    };
    for (const ClampCase& c : cases) {
        const TLookupBounds b = ClampLookupBounds(c.maxWidth, c.maxHeight, screen, c.work);
        EXPECT_EQ(b.MaxWidth, c.expected.MaxWidth) << c.maxWidth;
        EXPECT_EQ(b.MaxHeight, c.expected.MaxHeight) << c.maxHeight;
        EXPECT_EQ(b.Left, c.expected.Left) << c.maxWidth;
        EXPECT_EQ(b.Top, c.expected.Top) << c.maxHeight;
    }
}

} // namespace
