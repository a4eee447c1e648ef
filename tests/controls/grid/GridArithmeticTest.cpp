// The grid's plain arithmetic: the field map's growth and limit, the vertical bar's meaning,
// what Esc does to pending changes, and the layout's widths, heights and footer.
#include "controls/grid/GridFieldMap.h"
#include "controls/grid/GridLayout.h"
#include "controls/grid/GridScrollMapping.h"
#include "controls/grid/SelectedLines.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

// The loop appends values 0 to 6 in turn and records the field count and new map size at each
// growth. The expected pairs show the map starting at 8 slots on the first append, doubling
// whenever the count passes the current size, and ending at 16380 slots rather than 16384.
TEST(GridFieldMap, GrowsByDoublingUpTo16380)
{
    TGridFieldMap map;
    EXPECT_EQ(map.MapSize(), 0);
    std::vector<std::pair<int, int>> seen;   // (fields, map size) whenever the size changes
    int last = 0;
    for (int i = 0; i < TGridFieldMap::kMaxMapSize; ++i) {
        map.Append(i % 7);
        // Assigning last inside the push keeps the comparison current, so each size is recorded
        // only once.
        if (map.MapSize() != last)
            seen.push_back({map.FieldCount(), last = map.MapSize()});
        // By the ninth field the first growth, from 8 to 16, must already have taken place.
        if (map.FieldCount() == 9)
            EXPECT_EQ(map.MapSize(), 16);
    }
    const std::vector<std::pair<int, int>> expected{{1, 8},       {9, 16},      {17, 32},     {33, 64},
                                                    {65, 128},    {129, 256},   {257, 512},   {513, 1024},
                                                    {1025, 2048}, {2049, 4096}, {4097, 8192}, {8193, 16380}};
    EXPECT_EQ(seen, expected);
    // Slot 16379 is the last one and holds the loop's value i % 7.
    EXPECT_EQ(map[16379], 16379 % 7);
    // One append past the limit must throw EInvalidGridOperation. The message is compared word for
    // word, so any change to its text breaks this check.
    try {
        map.Append(0);
        FAIL() << "the 16381st field was mapped";
    } catch (const EInvalidGridOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Grid requested to display more than 256 columns"));
    }
    // The refused append leaves the field count at the limit.
    EXPECT_EQ(map.FieldCount(), 16380);
    // Clear empties both the count and the storage, returning the map to its starting state.
    map.Clear();
    EXPECT_EQ(map.MapSize(), 0);
    EXPECT_EQ(map.FieldCount(), 0);
}

// The positions below fall into two groups. Sequenced states spread record numbers over 0 to 200.
// The other states take one of three marks, 0, 2 or 4, chosen by their second and third flags.
TEST(GridScrollMapping, BarPosition)
{
    struct Case {
        TGridScrollState s;
        int expected;
    } cases[] = {
        {{true, true, false, 1, 10}, 0},       // first record
        {{true, false, false, 5, 10}, 88},     // (5 − 1) × 200 div 9
        {{true, false, false, 10, 10}, 200},
        {{true, false, true, 10, 10}, 200},    // last record
        {{true, false, false, 1, 1}, 0},       // one record: max(N, 2) − 1 = 1
        {{true, false, false, 3, -1}, 0},      // unknown count: P counts as 0 → clamped
        {{false, true, false, 0, 0}, 0},
        {{false, false, false, 0, 0}, 2},
        {{false, false, true, 0, 0}, 4},
    };
    // The cases have no labels, so a failure prints Sequenced and RecNo to identify the case.
    for (const Case& c : cases)
        EXPECT_EQ(GridScrollPosition(c.s), c.expected) << c.s.Sequenced << " " << c.s.RecNo;
    // Each maximum equals the largest position above: 200 when sequenced and 4 otherwise.
    EXPECT_EQ(GridScrollMax(true), 200);
    EXPECT_EQ(GridScrollMax(false), 4);
}

// A released thumb is turned back into a move. Sequenced ends 0 and 200 become First and Last.
// Positions between them become record numbers: with count 10, position 1 gives 10 × 1 / 200 + 1 =
// 1, and 199 gives 1990 / 200 = 9, plus 1 = 10. The five non-sequenced marks mirror the bar's
// positions, and the middle mark 2 means no move.
TEST(GridScrollMapping, ThumbLetGo)
{
    struct Case {
        bool sequenced;
        int position, count;
        TGridThumbMove move;
        int recNo;
    } cases[] = {
        {true, 0, 1000, TGridThumbMove::First, 0},
        {true, 200, 1000, TGridThumbMove::Last, 0},
        {true, 100, 1000, TGridThumbMove::ToRecNo, 501},   // N × 100 / 200 + 1
        {true, 1, 10, TGridThumbMove::ToRecNo, 1},
        {true, 199, 10, TGridThumbMove::ToRecNo, 10},
        {false, 0, 0, TGridThumbMove::First, 0},
        {false, 1, 0, TGridThumbMove::PageUp, 0},        // the quarter mark: one page up
        {false, 2, 0, TGridThumbMove::None, 0},
        {false, 3, 0, TGridThumbMove::PageDown, 0},
        {false, 4, 0, TGridThumbMove::Last, 0},
    };
    // RecNo is also checked, and it is 0 for every move other than ToRecNo.
    for (const Case& c : cases) {
        const TGridThumbAction a = GridThumbAction(c.sequenced, c.position, c.count);
        EXPECT_EQ(a.Move, c.move) << c.sequenced << " " << c.position;
        EXPECT_EQ(a.RecNo, c.recNo) << c.sequenced << " " << c.position;
    }
}

// In these cases a modified cell gives RepaintRecord whatever the other two flags are. Without
// one, the user is asked before cancelling only when an edit is open and the record itself is
// modified.
TEST(GridResetDecision, EscapeOnPendingChanges)
{
    struct Case {
        bool cell, editing, record;
        TGridResetAction expected;
    } cases[] = {
        {true, true, true, TGridResetAction::RepaintRecord},   // the typed text goes first
        {true, false, false, TGridResetAction::RepaintRecord},
        {false, true, true, TGridResetAction::AskThenCancel},
        {false, true, false, TGridResetAction::Cancel},        // an unmodified edit: no question
        {false, false, false, TGridResetAction::Cancel},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridResetDecision(c.cell, c.editing, c.record), c.expected) << c.cell << c.editing << c.record;
}

TEST(GridLayout, CharactersAndPixels)
{
    const TFixedFontMeasurer m7(7);
    const QFont f;
    const TdaDBGridOptions titles = kDefaultDBGridOptions;
    // 10 characters give 74 pixels, which is 10 × 7 + 4, the same + 4 the round-trip loop below
    // adds. The short title "Tag" does not widen the column.
    EXPECT_EQ(ColumnPixelWidth(m7, f, f, titles, 10, QStringLiteral("Tag")), 74);
    // A title wider than the data: measured by its widest "~" piece, in the title font.
    EXPECT_EQ(ColumnPixelWidth(m7, f, f, titles, 1, QStringLiteral("A~BB")), 18);
    // Without dgTitles, or with dgNoLimitColSize, the title is not measured. One character then
    // gives 1 × 7 + 4 = 11 pixels, against 18 when the title counts.
    EXPECT_EQ(ColumnPixelWidth(m7, f, f, titles & ~dgTitles, 1, QStringLiteral("A~BB")), 11);
    EXPECT_EQ(ColumnPixelWidth(m7, f, f, titles | dgNoLimitColSize, 1, QStringLiteral("A~BB")), 11);

    // Each case holds a pixel width, the width of "0" and the expected character count. Results
    // never drop below zero, even when the width is too small for one character.
    struct Case {
        int pixels, zeroWidth, chars;
    } cases[] = {
        {74, 7, 10}, {80, 7, 10}, {84, 7, 11},
        {0, 5, 0},    // (0 + 2 − 7) div 5 = −1: clamped
        {0, 1, 0},    // −7 in a one-pixel font
        {4, 5, 0},
        {9, 5, 0},
        {10, 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidthToChars(c.pixels, c.zeroWidth), c.chars) << c.pixels << " at " << c.zeroWidth;
    // From a "0" of 6 pixels on, the round trip keeps every width.
    for (int w0 = 6; w0 <= 12; ++w0)
        for (int chars = 0; chars <= 60; ++chars)
            ASSERT_EQ(WidthToChars(chars * w0 + 4, w0), chars) << chars << " at " << w0;
}

// From these cases: a percent of 0 or below acts as 100, and 150 percent gives 16 × 150 / 100 =
// 24. A second title line adds 13 pixels (30 against 17). Dropping row lines takes one pixel from
// rows and adds one to the title. Without titles the title height is −1. A 25-pixel button raises
// the title and moves ButtonTop only while the indicator is shown.
TEST(GridLayout, RowHeights)
{
    const TFixedFontMeasurer m(7, 13);
    const QFont f;
    const TdaDBGridOptions lines = kDefaultDBGridOptions;   // titles, indicator, row lines
    const TdaDBGridOptions noLines = lines & ~dgRowLines;
    struct Case {
        const char* what;
        TdaDBGridOptions options;
        int percent, titleLines, button;
        int rowHeight, titleHeight, buttonTop;
    } cases[] = {
        {"plain", lines, 100, 1, 0, 16, 17, 2},
        {"percent 0 is 100", lines, 0, 1, 0, 16, 17, 2},
        {"percent -5 is 100", lines, -5, 1, 0, 16, 17, 2},
        {"percent 150", lines, 150, 1, 0, 24, 17, 2},
        {"two title lines", lines, 100, 2, 0, 16, 30, 2},
        {"no row lines", noLines, 100, 1, 0, 15, 18, 2},
        {"no titles", lines & ~dgTitles, 100, 1, 0, 16, -1, 2},
        {"tall button, row lines", lines, 100, 1, 25, 16, 24, 6},
        {"tall button, no row lines", noLines, 100, 1, 25, 15, 26, 5},
        {"button without indicator", lines & ~dgIndicator, 100, 1, 25, 16, 17, 2},
    };
    for (const Case& c : cases) {
        const TGridRowHeights h = ComputeRowHeights(m, f, f, c.options, c.percent, c.titleLines, c.button);
        EXPECT_EQ(h.DefaultRowHeight, c.rowHeight) << c.what;
        EXPECT_EQ(h.TitleRowHeight, c.titleHeight) << c.what;
        EXPECT_EQ(h.ButtonTop, c.buttonTop) << c.what;
    }
}

// Each spec holds a width in characters, a title and three flags. Widths follow the longer of data
// and title at 7 pixels each plus 4: "Read only field" gives 15 × 7 + 4 = 109, "Calc" gives 5 × 7
// + 4 = 39 and "Line says T" gives 11 × 7 + 4 = 81.
TEST(GridLayout, TabStopsAndWidths)
{
    const TFixedFontMeasurer m(7, 13);
    const QFont f;
    std::vector<TGridColumnSpec> cols(4);
    cols[0] = {10, QStringLiteral("Tag"), false, false, false};
    cols[1] = {5, QStringLiteral("Read only field"), true, false, false};
    cols[2] = {5, QStringLiteral("Calc"), false, true, false};
    cols[3] = {5, QStringLiteral("Line says T"), false, false, true};
    TGridColumnLayout l = LayoutColumnSizes(m, f, f, kDefaultDBGridOptions, false, cols);
    EXPECT_EQ(l.Widths, (std::vector<int>{74, 109, 39, 81}));
    // Only the first column is a tab stop: each of the other three has one of the three flags set.
    EXPECT_EQ(l.TabStops, (std::vector<bool>{true, false, false, false}));
    l = LayoutColumnSizes(m, f, f, kDefaultDBGridOptions, true, cols);   // EditCalculated
    // With EditCalculated the calculated column becomes a tab stop again. The other two flagged
    // columns stay out.
    EXPECT_EQ(l.TabStops, (std::vector<bool>{true, false, true, false}));
}

// A requested height of 0 makes the band 20 pixels at a row height of 16, and 3D cells add 2. A
// height given as 30 is kept, again plus 2 for 3D cells.
TEST(GridLayout, FooterBand)
{
    const TdaDBGridOptions footer = kDefaultDBGridOptions | dgShowFooter;
    EXPECT_EQ(FooterBandHeight(kDefaultDBGridOptions, 0, 16), 0);
    EXPECT_EQ(FooterBandHeight(footer, 0, 16), 20);
    EXPECT_EQ(FooterBandHeight(footer | dgFooter3DCells, 0, 16), 22);
    EXPECT_EQ(FooterBandHeight(footer, 30, 16), 30);
    EXPECT_EQ(FooterBandHeight(footer | dgFooter3DCells, 30, 16), 32);
    // The rectangle sits at the bottom of the client area, one pixel shorter than the band: 100 −
    // 20 = 80 with height 19, or 100 − 22 = 78 with height 21.
    EXPECT_EQ(FooterRect(QRect(0, 0, 200, 100), footer, 0, 16), QRect(0, 80, 200, 19));
    EXPECT_EQ(FooterRect(QRect(0, 0, 200, 100), footer | dgFooter3DCells, 0, 16), QRect(0, 78, 200, 21));
    EXPECT_TRUE(FooterRect(QRect(0, 0, 200, 100), kDefaultDBGridOptions, 0, 16).isNull());
}

TEST(GridLayout, HorizontalBarAndHeightFit)
{
    // 11 + 74 + 74 with lines = 162; + 1, or + thumb 16 + 1 with the vertical bar.
    const std::vector<int> widths{11, 74, 74};
    // The columns take 162 pixels with lines, so a width of 163 is enough. With the vertical bar
    // the width must be 162 + 16 + 1 = 179.
    EXPECT_FALSE(HorzBarNeeded(widths, 1, false, 16, 163, true));
    EXPECT_TRUE(HorzBarNeeded(widths, 1, false, 16, 162, true));
    EXPECT_TRUE(HorzBarNeeded(widths, 1, true, 16, 178, true));
    EXPECT_FALSE(HorzBarNeeded(widths, 1, true, 16, 179, true));
    // When the last flag is false no bar is needed, even though 100 pixels is far too narrow.
    EXPECT_FALSE(HorzBarNeeded(widths, 1, true, 16, 100, false));
    // Last row at 90, rows of 16: T = 107. Without the bar the grid shrinks or grows only
    // when it is lower than 16 + 107 + 4.
    EXPECT_EQ(FitHeightToRows(100, 90, 16, false, 17), 111);
    // 127 = 16 + 107 + 4 is the bound itself, so the height is kept. Below it, 100 becomes 107 + 4
    // = 111 without the bar, or 111 + 17 = 128 with it.
    EXPECT_EQ(FitHeightToRows(127, 90, 16, false, 17), 127);
    EXPECT_EQ(FitHeightToRows(100, 90, 16, true, 17), 128);
}

TEST(SelectedLines, ItemsWidthsAndRewrite)
{
    // Items are separated by tabs: field name, width in characters, painted title, and a flag
    // where T means read-only. WithWidth drops anything after the fourth item.
    const TSelectedLine full = TSelectedLine::Parse(QStringLiteral("Tag\t25\tTag~Name\tT\textra"));
    EXPECT_EQ(full.FieldName(), QStringLiteral("Tag"));
    EXPECT_EQ(full.WidthChars(), 25);
    EXPECT_EQ(full.PaintedTitle(), QStringLiteral("Tag~Name"));
    EXPECT_TRUE(full.ReadOnly());
    EXPECT_EQ(full.WithWidth(10), QStringLiteral("Tag\t10\tTag~Name\tT"));

    const TSelectedLine noTitle = TSelectedLine::Parse(QStringLiteral("Value\t55"));
    EXPECT_FALSE(noTitle.HasTitle());
    EXPECT_EQ(noTitle.PaintedTitle(), QString());
    // Without a title item, MeasuredTitle falls back to the text it is given.
    EXPECT_EQ(noTitle.MeasuredTitle(QStringLiteral("Value label")), QStringLiteral("Value label"));
    EXPECT_FALSE(noTitle.ReadOnly());
    EXPECT_EQ(noTitle.WithWidth(3), QStringLiteral("Value\t3"));
    // WithWidth rewrites only the width and keeps as many items as were present, including a flag
    // other than T.
    EXPECT_EQ(TSelectedLine::Parse(QStringLiteral("A\t1\tTitle\tF")).WithWidth(2), QStringLiteral("A\t2\tTitle\tF"));
    EXPECT_EQ(TSelectedLine::Parse(QStringLiteral("A\t1\tTitle")).WithWidth(2), QStringLiteral("A\t2\tTitle"));

    // Each bad width, including an empty one, must raise EConvertError. Its message quotes the
    // text exactly as it was given.
    for (const char* bad : {"abc", "", "12x", "1.5"}) {
        try {
            TSelectedLine::Parse(QStringLiteral("Tag\t") + QString::fromLatin1(bad)).WidthChars();
            FAIL() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(bad)));
        }
    }
    // StrToInt accepts surrounding spaces and a leading minus sign.
    EXPECT_EQ(StrToInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToInt(QStringLiteral("-3")), -3);
}
