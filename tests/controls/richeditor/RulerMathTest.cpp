/*
 * Tests the ruler's geometry helpers. They cover height per pixel density, pixels per unit, the
 * extent fitted to a printable page, and where ticks and numbers fall. They also cover placing
 * indent markers from a paragraph's twip indents and reading them back, snapping a dropped marker
 * to the ruler's steps, and clamping a drag to a marker's range. Markers() fills the ranges from
 * the drawing rectangle before any placing, and the snap tests drag a marker with
 * TrackIconDragLeft before calling SnapRulerMarkers.
 */
#include "controls/richeditor/RulerMath.h"

#include <gtest/gtest.h>

namespace {

// A ruler 602 pixels wide, 25 high: drawing rectangle (6, 4) to (596, 21) exclusive.
const QRect kDraw(QPoint(6, 4), QPoint(595, 20));

// Marker ranges come from the drawing rectangle, so every test starts from this helper before
// placing or snapping.
TRulerMarkers Markers(const QRect& draw = kDraw)
{
    TRulerMarkers m;
    SetRulerMarkerRanges(m, draw);
    return m;
}

// Height is 25 up to 96 pixels per inch and 27 above it. Inches use 8 steps per unit and
// centimetres 4.
TEST(RulerMathTest, HeightScaleAndSteps)
{
    struct Case {
        int ppi;
        int height;
    };
    for (const Case& c : {Case{72, 25}, Case{96, 25}, Case{97, 27}, Case{120, 27}, Case{192, 27}}) {
        SCOPED_TRACE(c.ppi);
        EXPECT_EQ(RulerHeight(c.ppi), c.height);
    }
    EXPECT_DOUBLE_EQ(RulerPixelsPerUnit(96, muInches), 96.0);
    EXPECT_DOUBLE_EQ(RulerPixelsPerUnit(96, muCentimeters), 96 / 2.537);
    EXPECT_EQ(RulerSteps(muInches), 8);
    EXPECT_EQ(RulerSteps(muCentimeters), 4);
}

// The printable width is the page less both margins, never below zero. In printer mode the extent
// is that width converted to the unit. The fitted ruler width is the printable pixels plus 12, a
// 6-pixel inset on each side: 6.5 * 96 = 624 + 12.
TEST(RulerMathTest, ExtentAndWidthFittedToThePage)
{
    // Letter with 1-inch margins: 6.5 inches printable.
    const double printable = PrintableWidthInches(8.5, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(printable, 6.5);
    EXPECT_DOUBLE_EQ(RulerExtent(true, printable, 0, 96, muInches), 6.5);
    EXPECT_DOUBLE_EQ(RulerExtent(true, printable, 0, 96, muCentimeters), 6.5 * 2.537);
    // Without the printer width the extent comes from a pixel width and density: 588 pixels at 96
    // gives 6.0.
    EXPECT_DOUBLE_EQ(RulerExtent(false, 0, 588, 96, muInches), 6.0);
    EXPECT_EQ(FitRulerWidth(96, printable), 624 + 12);
    EXPECT_EQ(FitRulerWidth(120, printable), 780 + 12);
    EXPECT_DOUBLE_EQ(PrintableWidthInches(2.0, 1.5, 1.5), 0.0) << "margins wider than the page leave nothing";
}

// Numbers fall on whole units strictly below the extent, and ticks on every step that is not a
// whole unit, all offset by the rectangle's left of 6.
TEST(RulerMathTest, TicksAndNumbersBelowTheExtent)
{
    // 2.5 inches at 96 pixels per inch: numbers 1 and 2, ticks every 12 pixels but not on whole inches.
    const TRulerMarks inches = RulerMarks(2.5, 96, 8, kDraw);
    ASSERT_EQ(inches.Numbers.size(), 2u);
    EXPECT_EQ(inches.Numbers[0].Value, 1);
    EXPECT_DOUBLE_EQ(inches.Numbers[0].CentreX, 96 + 6);
    EXPECT_DOUBLE_EQ(inches.Numbers[1].CentreX, 192 + 6);
    // 7 ticks in each of the first two inches, 3 in the half inch (2 1/8, 2 2/8, 2 3/8).
    ASSERT_EQ(inches.Ticks.size(), 7u + 7u + 3u);
    // An ordinary tick runs from draw top + 8 down to 21 - 7; the half-unit tick (index 3 = 4/8)
    // starts one pixel higher and ends two lower.
    EXPECT_EQ(inches.Ticks[0], (TRulerTick{12 + 6, 4 + 8, 21 - 7}));
    EXPECT_EQ(inches.Ticks[3], (TRulerTick{48 + 6, 4 + 7, 21 - 5})) << "the half-inch tick is longer";
    EXPECT_EQ(inches.Ticks.back().X, 192 + 36 + 6);

    // Centimetres: 4 steps, the middle one long.
    const double ppu = RulerPixelsPerUnit(96, muCentimeters);
    // 1.9 cm with 4 steps: one number and ticks at 0.25, 0.5 and 0.75 of each of the two
    // centimetres, with 2.0 excluded. Tick x positions are truncated, not rounded.
    const TRulerMarks cm = RulerMarks(1.9, ppu, 4, kDraw);
    ASSERT_EQ(cm.Numbers.size(), 1u);
    ASSERT_EQ(cm.Ticks.size(), 3u + 3u);
    EXPECT_EQ(cm.Ticks[1].Top, 4 + 7);
    EXPECT_EQ(cm.Ticks[0].Top, 4 + 8);
    EXPECT_EQ(cm.Ticks[0].X, int(0.25 * ppu) + 6);

    EXPECT_TRUE(RulerMarks(0, 96, 8, kDraw).Ticks.empty());
}

// Indents are in twips, 1440 per inch. The first-line marker sits at the start indent and the left
// marker at start plus offset, both measured from the rectangle's left of 6. The right marker is
// measured back from 596.
TEST(RulerMathTest, MarkersFromAParagraphAndBack)
{
    struct Case {
        const char* name;
        int start, offset, right;
        int firstCentre, leftCentre, rightCentre;
    };
    // 96 pixels per inch: 1440 twips = 96 pixels; the rectangle's left is 6, its right 596.
    const Case cases[] = {
        {"no indents", 0, 0, 0, 6, 6, 596},
        {"first line half an inch in", 720, -720, 0, 6 + 48, 6, 596},
        {"hanging bullet", 0, 720, 0, 6, 6 + 48, 596},
        {"one inch in from both sides", 1440, 0, 1440, 6 + 96, 6 + 96, 596 - 96},
        {"start and offset", 1440, 360, 720, 6 + 96, 6 + 120, 596 - 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRulerMarkers m = Markers();
        PlaceRulerMarkers(m, kDraw, c.start, c.offset, c.right, 96);
        EXPECT_EQ(m.FirstLine.Centre(), c.firstCentre);
        EXPECT_EQ(m.LeftIndent.Centre(), c.leftCentre);
        EXPECT_EQ(m.RightIndent.Centre(), c.rightCentre);
        // Converting the placed markers back must give the exact twips, so placement must not lose
        // precision at 96 pixels per inch.
        EXPECT_EQ(RulerMarkersToIndents(m, kDraw, 96), (TRulerIndents{c.start, c.offset, c.right}))
            << "placing and reading back are inverse";
    }
    // Ranges: the rectangle's edges less half a marker.
    const TRulerMarkers m = Markers();
    // Markers are addressed by their Left edge, 4 pixels short of their centre, so the ranges are
    // 2 to 592.
    EXPECT_EQ(m.LeftIndent.MinValue, 6 - 4);
    EXPECT_EQ(m.RightIndent.MaxValue, 596 - 4);
}

// After a drop, the left and first-line markers snap down to a whole step (12 pixels at 96) from
// the rectangle's left, and the right marker snaps to whole steps measured from the right edge.
// The left markers and the right marker are kept at least 48 pixels apart.
TEST(RulerMathTest, SnapKeeps48PixelsBetweenLeftAndRightMarkers)
{
    struct Case {
        const char* name;
        TRulerMarkerKind dragged;
        int droppedCentre;
        int expectedCentre;
    };
    // Right marker at 400 (centre), left and first-line at 6.
    const Case cases[] = {
        {"left marker dropped on the right marker stops 48 left of it", TRulerMarkerKind::LeftIndent, 400, 352},
        {"left marker snaps down to the eighth inch", TRulerMarkerKind::LeftIndent, 6 + 100, 6 + 96},
        {"first-line marker dropped past the right marker", TRulerMarkerKind::FirstLine, 430, 352},
        {"first-line marker snaps", TRulerMarkerKind::FirstLine, 6 + 50, 6 + 48},
        {"right marker dropped on the left markers stops 48 right of them", TRulerMarkerKind::RightIndent, 10,
         6 + 48},
        {"right marker snaps towards the right edge", TRulerMarkerKind::RightIndent, 6 + 300, 596 - 288},
        {"right marker past the end stays at the end", TRulerMarkerKind::RightIndent, 700, 596},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRulerMarkers m = Markers();
        PlaceRulerMarkers(m, kDraw, 0, 0, 196 * 1440 / 96, 96);
        ASSERT_EQ(m.RightIndent.Centre(), 400);
        TRulerMarker& dragged = c.dragged == TRulerMarkerKind::LeftIndent  ? m.LeftIndent
                                : c.dragged == TRulerMarkerKind::FirstLine ? m.FirstLine
                                                                           : m.RightIndent;
        // The drag moves Left by the cursor's distance from the press point, clamped to the
        // marker's range. The drop point is passed as the cursor and the current centre as the
        // press.
        dragged.Left = TrackIconDragLeft(dragged.Left, dragged.Centre(), c.droppedCentre, dragged.MinValue,
                                         dragged.MaxValue);
        SnapRulerMarkers(m, c.dragged, kDraw, 96, muInches);
        EXPECT_EQ(dragged.Centre(), c.expectedCentre);
    }
    // The right marker keeps 48 pixels from the further of the two left markers.
    TRulerMarkers m = Markers();
    PlaceRulerMarkers(m, kDraw, 1440, 720, 0, 96);   // first line at 102, left at 150
    m.RightIndent.Left = 100;
    SnapRulerMarkers(m, TRulerMarkerKind::RightIndent, kDraw, 96, muInches);
    EXPECT_EQ(m.RightIndent.Centre(), 150 + 48);
}

// In centimetres the snap step is a quarter centimetre, and the snapped position is rounded with
// lround, not truncated.
TEST(RulerMathTest, SnapInCentimetresUsesQuarterSteps)
{
    TRulerMarkers m = Markers();
    PlaceRulerMarkers(m, kDraw, 0, 0, 0, 96);
    const double ppcm = 96 / 2.537;
    // Subtracting 4 converts the wanted centre into the marker's Left edge.
    m.LeftIndent.Left = 6 + int(1.3 * ppcm) - 4;   // 1.3 cm snaps to 1.25 cm
    SnapRulerMarkers(m, TRulerMarkerKind::LeftIndent, kDraw, 96, muCentimeters);
    EXPECT_EQ(m.LeftIndent.Centre(), 6 + int(std::lround(1.25 * ppcm)));
}

// The result is left + (cursor - press), clamped to [min, max]; a limit of zero is not applied.
// For example, 50 + (130 - 100) = 80.
TEST(RulerMathTest, TrackIconDragStaysInItsRange)
{
    struct Case {
        const char* name;
        int left, press, cursor, min, max, expected;
    };
    const Case cases[] = {
        {"follows the cursor", 50, 100, 130, 2, 592, 80},
        {"past MaxValue stops there", 50, 100, 900, 2, 592, 592},
        {"before MinValue stops there", 50, 100, 0, 2, 592, 2},
        {"zero limits do not limit", 50, 100, -100, 0, 0, -150},
        {"only a maximum", 50, 100, 900, 0, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TrackIconDragLeft(c.left, c.press, c.cursor, c.min, c.max), c.expected);
    }
}

}  // namespace
