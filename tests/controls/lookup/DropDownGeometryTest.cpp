// The drop-down's arithmetic: grid height, column widths, placement on the screen and the
// lookup list's last-column stretch.
#include "controls/lookup/DropDownGeometry.h"
#include "platform/widgets/SystemMetrics.h"

#include <gtest/gtest.h>

namespace {
struct MetricsScope {
    TSystemMetricsScope Metrics{TSystemMetrics::Classic(96)};   // scroll bars and thumbs 16
};
}

// Each case is traced through DropRowsFor and LookupGridHeight: row lines make a row one pixel
// taller, a title row costs one more row plus 3, and 2 is added on top. For example, 16 high with
// lines, one title and eight rows gives 17 × 9 + 3 + 2 = 158.
TEST(DropDownGeometryTest, GridHeightCountsTitlesAndRowLines)
{
    struct Case { int rowHeight; bool rowLines; int titles; int count; int expected; };
    const Case cases[] = {
        {16, false, 0, 8, 16 * 8 + 2},
        {16, true, 0, 8, 17 * 8 + 2},
        {16, true, 1, 8, 17 * 9 + 3 + 2},
        {16, false, 0, 0, 16 * 1 + 2},     // DropDownCount 0 shows one row
        {20, false, 1, 3, 20 * 4 + 3 + 2},
    };
    // The streamed fields name the failing case, because the loop runs every row under one test
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(LookupGridHeight(c.rowHeight, c.rowLines, c.titles, DropRowsFor(c.count)), c.expected)
            << c.rowHeight << " " << c.rowLines << " " << c.titles << " " << c.count;
}

TEST(DropDownGeometryTest, ColumnsWidthFromAColumnOnWithTitles)
{
    MetricsScope metrics;
    // Each character measures 7 wide, so "Title" is 35 and "A long title" is 84; titles count only
    // when the last argument is true.
    TFixedFontMeasurer m(7, 13);
    const QFont f;
    const std::vector<TDropDownColumnSpec> columns{{10, QStringLiteral("Title")}, {2, QStringLiteral("A long title")}};
    // thumb 16 + 1; 10 × 7 + 1 = 71 (title 35); 2 × 7 + 1 = 15, but the title is 84 wide.
    EXPECT_EQ(DropDownColumnsWidth(m, f, f, columns, 0, 1, true), 17 + 71 + 84);
    // Starting from column 1 drops the first column's 71, leaving the thumb's 17 and the
    // title-wide 84.
    EXPECT_EQ(DropDownColumnsWidth(m, f, f, columns, 1, 1, true), 17 + 84);
    // Without titles, the second column keeps its own 2 × 7 + 1 = 15.
    EXPECT_EQ(DropDownColumnsWidth(m, f, f, columns, 0, 1, false), 17 + 71 + 15);
    // A start index past the last column leaves just the thumb's 17.
    EXPECT_EQ(DropDownColumnsWidth(m, f, f, columns, 2, 1, true), 17);
}

TEST(DropDownGeometryTest, PlacementBelowAboveAndAlignment)
{
    MetricsScope metrics;
    // The baseline is rebuilt for every case, so one case's change never leaks into the next.
    auto input = [] {
        TDropDownPlacementInput in;
        in.Origin = QPoint(100, 100);
        in.ControlWidth = 150;
        in.ControlHeight = 25;
        in.Screen = QRect(0, 0, 1024, 768);
        in.GridHeight = 130;
        in.ColumnsWidthFrom0 = 368;
        in.ColumnsWidthFrom1 = 17;
        in.ColumnCount = 1;
        in.ButtonWidth = 17;
        in.DropRows = 8;
        in.DefaultRowHeight = 16;
        return in;
    };
    struct Case { const char* name; std::function<void(TDropDownPlacementInput&)> change; QRect expected; bool bar; };
    // Bordered, the top is 100 + 25 − 1 = 124, and borderless it is 125. Above, the list ends on
    // the control's top line: 700 − 130 + 1 = 571. Right alignment puts the right coordinate at 3
    // + 248 − 1 = 250, which is 100 + 150.
    const Case cases[] = {
        {"below, one pixel over the bottom edge", [](auto&) {}, QRect(100, 124, 386, 130), false},
        {"borderless: right below", [](auto& in) { in.Bordered = false; }, QRect(100, 125, 386, 130), false},
        {"above when the bottom is in the way", [](auto& in) { in.Origin.setY(700); }, QRect(100, 571, 386, 130), false},
        {"below again when above leaves the screen",
         [](auto& in) { in.Origin.setY(50); in.GridHeight = 760; }, QRect(100, 74, 386, 760), false},
        {"right alignment ends at the control's right edge",
         [](auto& in) { in.Alignment = taRightJustify; }, QRect(3, 124, 248, 130), false},
        {"no wider than the screen leaves", [](auto& in) { in.Origin.setX(900); }, QRect(900, 124, 146, 130), false},
        {"a given width, too narrow for the columns: room for the bar",
         [](auto& in) { in.DropDownWidth = 300; in.ColumnsWidthFrom1 = 368; },
         QRect(100, 124, 300, 16 + 16 * 8 + 5), true},
    };
    for (const Case& c : cases) {
        TDropDownPlacementInput in = input();
        c.change(in);
        const TDropDownPlacement p = PositionDropDown(in);
        EXPECT_TRUE(p.Valid) << c.name;
        EXPECT_EQ(p.Bounds, c.expected) << c.name;
        EXPECT_EQ(p.HorzBar, c.bar) << c.name;
    }
}

TEST(DropDownGeometryTest, NoDropDownAtTwentyPixelsOrLess)
{
    MetricsScope metrics;
    TDropDownPlacementInput in;
    in.Screen = QRect(0, 0, 1024, 768);
    in.ControlWidth = 20;
    // Twenty pixels is the last width that refuses; 21 already drops down.
    EXPECT_FALSE(PositionDropDown(in).Valid);
    in.ControlWidth = 21;
    EXPECT_TRUE(PositionDropDown(in).Valid);
}

TEST(DropDownGeometryTest, LastColumnStretch)
{
    struct Case { std::vector<int> widths; int client; bool lines; int expected; };
    // With widths 80 and 50 in a 200 client, the last column becomes 200 − 80 = 120, or 119 with
    // one line for the other column. When exactly 15 pixels or fewer remain, such as 200 − 185,
    // the result is −1 and the width stays as it was.
    const Case cases[] = {
        {{80}, 200, false, 200},            // a single column always fills the client width
        {{300}, 200, false, 200},           // also when it was wider
        {{80, 50}, 200, false, 120},        // the others leave more than 15 pixels
        {{80, 50}, 200, true, 119},         // a line per column counts
        {{185, 50}, 200, false, -1},        // exactly 15 left: unchanged
        {{100, 90, 50}, 200, false, -1},
        {{}, 200, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchedLastColumnWidth(c.widths, c.client, c.lines), c.expected) << c.widths.size();
}
