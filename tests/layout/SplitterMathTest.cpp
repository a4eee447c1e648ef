/*
 * Table tests of the splitter's integer arithmetic: half-to-even rounding of a fraction, and
 * conversion between a pixel position and a percentage. They also cover the clamp that bounds a
 * position by the visible panes and limits, and the rectangles of the two panes and the bar.
 */
#include "layout/SplitterMath.h"

#include <gtest/gtest.h>

TEST(SplitterMath, RoundHalfEvenIsExact)
{
    struct Case { long long n, d; int expected; };
    // Ties go to the even neighbour on both signs (2.5 to 2, 3.5 to 4, -2.5 to -2). Other
    // fractions go to the nearest, so 7900 / 198 = 39.9 gives 40.
    const Case cases[] = {
        {0, 7, 0}, {5, 2, 2}, {7, 2, 4}, {1, 2, 0}, {3, 2, 2}, {-5, 2, -2}, {-7, 2, -4}, {-1, 3, 0},
        {-2, 3, -1}, {7900, 198, 40}, {9900, 200, 50}, {9700, 200, 48}, {10100, 200, 50}, {10300, 200, 52},
        {499, 10, 50}, {501, 10, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

TEST(SplitterMath, PercentAndPositionWithTrueHalves)
{
    // Percent of a position: divisor extent - SplitterWidth / 2.
    EXPECT_EQ(PercentOfPosition(79, 200, 4), 40);
    EXPECT_EQ(PercentOfPosition(99, 202, 4), 50);   // 49.5
    EXPECT_EQ(PercentOfPosition(97, 202, 4), 48);   // 48.5
    EXPECT_EQ(PercentOfPosition(101, 202, 4), 50);  // 50.5
    EXPECT_EQ(PercentOfPosition(103, 202, 5), 52);  // 51.5 (5 / 2 = 2)
    // An extent of 1 with width 1 keeps a divisor of 1 - 1 / 2 = 1, so 10 becomes 1000 with no
    // upper cap. Divisors of -1 or 0 give nullopt.
    EXPECT_EQ(PercentOfPosition(10, 1, 1), 1000);
    // No divisor: nothing to report, the caller keeps its percentage.
    EXPECT_EQ(PercentOfPosition(10, 0, 0), std::nullopt);
    EXPECT_EQ(PercentOfPosition(10, 1, 4), std::nullopt);
    EXPECT_EQ(PercentOfPosition(0, 2, 4), std::nullopt);
    EXPECT_EQ(PercentOfPosition(-3, 1, 5), std::nullopt);

    // The reverse multiplies the percentage by the same divisor, 40 x 198 / 100 = 79.2, and rounds
    // half to even.
    EXPECT_EQ(PositionOfPercent(40, 200, 4), 79);   // 79.2
    EXPECT_EQ(PositionOfPercent(25, 200, 4), 50);   // 49.5
    EXPECT_EQ(PositionOfPercent(75, 200, 4), 148);  // 148.5
    EXPECT_EQ(PositionOfPercent(35, 10, 0), 4);     // 3.5, which binary floating point misses
    EXPECT_EQ(PositionOfPercent(45, 10, 0), 4);     // 4.5
    EXPECT_EQ(PositionOfPercent(100, 200, 4), 198);
    // A negative divisor is not refused here: 50 x (0 - 2) / 100 = -1.
    EXPECT_EQ(PositionOfPercent(50, 0, 4), -1);
}

TEST(SplitterMath, ClampTable)
{
    struct Case {
        int p; bool ul, lr; int min, max; int extent, sw, bw; TSplitterStyle style; int expected;
    };
    // MaxPositionLimit is extent minus splitter width (196), 4 less for groove or bump (192), and
    // twice the border width less again (190, 186). With both panes visible the position clamps to
    // 0 and that limit. A hidden upper-left pane drops the lower bound and the minimum, and a
    // hidden lower-right pane drops the upper bound and the maximum.
    const Case cases[] = {
        {50, true, true, -1, -1, 200, 4, 0, ssStandard, 50},
        {-5, true, true, -1, -1, 200, 4, 0, ssStandard, 0},
        {-5, false, true, -1, -1, 200, 4, 0, ssStandard, -5},
        {300, true, true, -1, -1, 200, 4, 0, ssStandard, 196},
        {300, true, true, -1, -1, 200, 4, 0, ssGroove, 192},
        {300, true, true, -1, -1, 200, 4, 0, ssBump, 192},
        {300, true, true, -1, -1, 200, 4, 3, ssStandard, 190},
        {300, true, true, -1, -1, 200, 4, 3, ssGroove, 186},
        {300, true, true, -1, -1, 200, 10, 0, ssStandard, 190},
        {300, true, false, -1, -1, 200, 4, 0, ssStandard, 300},
        {300, true, false, -1, 120, 200, 4, 0, ssStandard, 300},
        {10, true, true, 20, -1, 200, 4, 0, ssStandard, 20},
        {10, true, false, 20, -1, 200, 4, 0, ssStandard, 20},
        {5, false, true, 20, -1, 200, 4, 0, ssStandard, 5},
        {150, true, true, -1, 120, 200, 4, 0, ssStandard, 120},
        {150, false, true, -1, 120, 200, 4, 0, ssStandard, 120},
        {120, true, true, 20, 120, 200, 4, 0, ssStandard, 120},
        {194, true, true, -1, -1, 200, 4, 0, ssGroove, 192},
        {50, true, true, -1, -1, 2, 4, 0, ssStandard, -2},
    };
    for (const auto& c : cases) {
        // In the last row the limit 2 - 4 = -2 lies below zero and wins, giving -2.
        TSplitterClamp clamp{c.ul, c.lr, c.min, c.max, MaxPositionLimit(c.extent, c.sw, c.bw, c.style)};
        EXPECT_EQ(ClampPosition(c.p, clamp), c.expected)
            << "p " << c.p << " ul " << c.ul << " lr " << c.lr << " min " << c.min << " max " << c.max
            << " style " << c.style << " bw " << c.bw;
    }
}

TEST(SplitterMath, PaneRectangles)
{
    struct Case {
        QRect client; TOrientation o; int p, s; bool ul, lr; QRect eul, ebar, elr;
    };
    const QRect c(0, 0, 200, 100);
    // A horizontal split cuts widths at the position: the upper-left pane is p wide, the bar s
    // wide, and the lower-right pane takes the rest (200 - 104 = 96). A hidden pane gives the
    // other one the whole client and leaves zero-size rects at the origin. A position past the
    // client makes the lower-right width 0, not negative.
    const Case cases[] = {
        {c, orHorizontal, 100, 4, true, true, {0, 0, 100, 100}, {100, 0, 4, 100}, {104, 0, 96, 100}},
        {c, orHorizontal, 100, 4, true, false, {0, 0, 200, 100}, {0, 0, 0, 100}, {0, 0, 0, 100}},
        {c, orHorizontal, 100, 4, false, true, {0, 0, 0, 100}, {0, 0, 0, 100}, {0, 0, 200, 100}},
        {c, orVertical, 30, 4, true, true, {0, 0, 200, 30}, {0, 30, 200, 4}, {0, 34, 200, 66}},
        {c, orVertical, 30, 4, true, false, {0, 0, 200, 100}, {0, 0, 200, 0}, {0, 0, 200, 0}},
        {QRect(3, 5, 194, 90), orHorizontal, 50, 4, true, true, {3, 5, 50, 90}, {53, 5, 4, 90}, {57, 5, 140, 90}},
        {QRect(3, 5, 194, 90), orVertical, 50, 6, true, true, {3, 5, 194, 50}, {3, 55, 194, 6}, {3, 61, 194, 34}},
        {QRect(0, 0, 194, 90), orHorizontal, 195, 4, true, true, {0, 0, 195, 90}, {195, 0, 4, 90}, {199, 0, 0, 90}},
    };
    for (const auto& k : cases) {
        const TPaneRects r = LayoutPaneRects(k.client, k.o, k.p, k.s, k.ul, k.lr);
        EXPECT_EQ(r.UpperLeft, k.eul) << k.o << " " << k.p;
        EXPECT_EQ(r.Bar, k.ebar) << k.o << " " << k.p;
        EXPECT_EQ(r.LowerRight, k.elr) << k.o << " " << k.p;
    }
}
