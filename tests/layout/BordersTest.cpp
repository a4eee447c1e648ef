/*
 * Tests of border drawing, each drawing onto a fresh canvas and checking both the painted pixels
 * and the inner rectangle the drawing call returns. `Border` wraps `DrawBorder` with a default 8 x
 * 8 canvas and the test palette and returns both results together. `Inset` gives the band width
 * the tests expect each style to use, and `ShrinkSides` applies it only to the sides that were
 * asked for. The tests compare exact pixel art for typical cases and cover every style on every
 * side set. They also check a few fixed results, and that `DrawBevelPair` leaves single-line
 * styles alone.
 */
#include "layout/Borders.h"
#include "tests/layout/PixelArt.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace pixelart;

namespace {

// Result is the inner rectangle `DrawBorder` returned; Image is the canvas it painted on.
struct Drawn {
    QRect Result;
    QImage Image;
};

// The painter lives only inside this call, so painting on the image has finished before the image
// is returned.
Drawn Border(TFrameStyle style, TSides sides, QRect rect = RectLTRB(1, 1, 7, 7), int w = 8, int h = 8)
{
    Drawn d{{}, Canvas(w, h)};
    QPainter p(&d.Image);
    d.Result = DrawBorder(p, rect, style, sides, TestPalette());
    return d;
}

// Left and top only, which shows how the corners end when the right and bottom sides are left out.
const TSides kLeftTop{sdLeft, sdTop};

// Expected band width per style: 0 for none, 1 for the single-line styles, and 2 for every other
// style through the default branch, bevels, buttons, groove and bump alike.
int Inset(TFrameStyle s)
{
    switch (s) {
    case fsNone: return 0;
    case fsFlat: case fsStatus: case fsPopup: return 1;
    default: return 2;
    }
}

} // namespace

// Exact pixels of the characteristic cases: a 6 x 6 rectangle at (1, 1) in an 8 x 8 image.
TEST(Borders, GoldenPixels)
{
    // Each art string is one image row from top to bottom, one letter per pixel as `Art` maps
    // colours of the test palette; '.' is an untouched pixel.
    struct Case { TFrameStyle style; TSides sides; QStringList art; };
    const QString blank = "........";
    const Case cases[] = {
        {fsNone, AllSides, {blank, blank, blank, blank, blank, blank, blank, blank}},
        {fsFlat, AllSides, {blank, ".FFFFFF.", ".F....F.", ".F....F.", ".F....F.", ".F....F.", ".FFFFFF.", blank}},
        {fsFlat, kLeftTop, {blank, ".FFFFFF.", ".F......", ".F......", ".F......", ".F......", ".F......", blank}},
        {fsStatus, AllSides, {blank, ".SSSSSH.", ".S....H.", ".S....H.", ".S....H.", ".S....H.", ".HHHHHH.", blank}},
        {fsPopup, AllSides, {blank, ".HHHHHS.", ".H....S.", ".H....S.", ".H....S.", ".H....S.", ".SSSSSS.", blank}},
        {fsRaised, AllSides, {blank, ".BBBBBT.", ".BHHHST.", ".BH..ST.", ".BH..ST.", ".BSSSST.", ".TTTTTT.", blank}},
        {fsRaised, kLeftTop, {blank, ".BBBBBB.", ".BHHHHH.", ".BH.....", ".BH.....", ".BH.....", ".BH.....", blank}},
        {fsRaised, TSides{sdRight, sdBottom},
         {blank, ".....ST.", ".....ST.", ".....ST.", ".....ST.", ".SSSSST.", ".TTTTTT.", blank}},
        {fsLowered, AllSides, {blank, ".SSSSSH.", ".STTTBH.", ".ST..BH.", ".ST..BH.", ".SBBBBH.", ".HHHHHH.", blank}},
        {fsButtonUp, AllSides, {blank, ".HHHHHT.", ".HBBBST.", ".HB..ST.", ".HB..ST.", ".HSSSST.", ".TTTTTT.", blank}},
        {fsButtonDown, AllSides, {blank, ".TTTTTH.", ".TSSSBH.", ".TS..BH.", ".TS..BH.", ".TBBBBH.", ".HHHHHH.", blank}},
        {fsGroove, AllSides, {blank, ".SSSSSH.", ".SHHHSH.", ".SH..SH.", ".SH..SH.", ".SSSSSH.", ".HHHHHH.", blank}},
        {fsBump, AllSides, {blank, ".HHHHHS.", ".HSSSHS.", ".HS..HS.", ".HS..HS.", ".HHHHHS.", ".SSSSSS.", blank}},
        {fsGroove, TSides{sdTop}, {blank, ".SSSSSS.", ".HHHHHH.", blank, blank, blank, blank, blank}},
        {fsGroove, TSides{sdBottom}, {blank, blank, blank, blank, blank, ".SSSSSS.", ".HHHHHH.", blank}},
        {fsGroove, TSides{sdLeft}, {blank, ".SH.....", ".SH.....", ".SH.....", ".SH.....", ".SH.....", ".SH.....", blank}},
        {fsGroove, TSides{sdRight}, {blank, ".....SH.", ".....SH.", ".....SH.", ".....SH.", ".....SH.", ".....SH.", blank}},
        {fsGroove, kLeftTop, {blank, ".SSSSSS.", ".SHHHHH.", ".SH.....", ".SH.....", ".SH.....", ".SH.....", blank}},
        {fsBump, kLeftTop, {blank, ".HHHHHH.", ".HSSSSS.", ".HS.....", ".HS.....", ".HS.....", ".HS.....", blank}},
        {fsBump, TSides{sdRight, sdBottom},
         {blank, ".....HS.", ".....HS.", ".....HS.", ".....HS.", ".HHHHHS.", ".SSSSSS.", blank}},
    };
    for (const auto& c : cases) {
        const Drawn d = Border(c.style, c.sides);
        // Joining all rows into one string makes a mismatch print as a whole picture; the side set
        // is printed as its byte.
        EXPECT_EQ(Joined(Art(d.Image, TestPalette())), Joined(c.art))
            << "style " << c.style << " sides " << int(c.sides.Byte());
    }
}

// Every style on every side set: the returned rectangle, nothing drawn outside the given
// rectangle or inside the returned one, and every pixel of the band between them drawn.
TEST(Borders, EveryStyleAndSideSet)
{
    const TSides sideSets[] = {TSides{}, AllSides, TSides{sdLeft}, TSides{sdTop}, TSides{sdRight},
                               TSides{sdBottom}, kLeftTop};
    // The rectangle leaves a margin of at least two pixels inside the 14 x 14 canvas, so any pixel
    // painted outside it would be seen.
    const QRect rect = RectLTRB(2, 3, 12, 11);
    for (int s = 0; s < FrameStyleCount; ++s) {
        const auto style = TFrameStyle(s);
        for (TSides sides : sideSets) {
            const Drawn d = Border(style, sides, rect, 14, 14);
            QRect expected = rect;
            // Only the sides in the set are moved in, so for an empty set the expected rectangle
            // equals the given one and the band is empty.
            ShrinkSides(expected, sides, Inset(style));
            EXPECT_EQ(d.Result, expected) << "style " << s << " sides " << int(sides.Byte());
            int wrong = 0;
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 14; ++x) {
                    const bool untouched = d.Image.pixelColor(x, y) == Background;
                    const QPoint pt(x, y);
                    // The band is every pixel inside the given rectangle but outside the returned
                    // one.
                    const bool band = rect.contains(pt) && !expected.contains(pt);
                    // For a drawn style a pixel is wrong when it lies in the band but is
                    // untouched, or lies outside the band but is painted.
                    if (band == untouched && !(style == fsNone))
                        ++wrong;
                    // fsNone has an empty band, so for it every painted pixel is wrong.
                    if (style == fsNone && !untouched)
                        ++wrong;
                }
            EXPECT_EQ(wrong, 0) << "style " << s << " sides " << int(sides.Byte());
        }
    }
}

TEST(Borders, DocumentedResults)
{
    const QRect r = RectLTRB(0, 0, 10, 10);
    // On a 10 x 10 rectangle the two-pixel styles shrink each side by 2, giving (2, 2, 8, 8);
    // fsFlat shrinks by 1 to (1, 1, 9, 9).
    EXPECT_EQ(Border(fsGroove, AllSides, r, 10, 10).Result, RectLTRB(2, 2, 8, 8));
    EXPECT_EQ(Border(fsRaised, AllSides, r, 10, 10).Result, RectLTRB(2, 2, 8, 8));
    EXPECT_EQ(Border(fsFlat, AllSides, r, 10, 10).Result, RectLTRB(1, 1, 9, 9));
}

// For each of these styles the returned rectangle must be the given one and the canvas must stay
// blank.
TEST(Borders, BevelPairIgnoresSingleLineStyles)
{
    QImage img = Canvas(8, 8);
    QPainter p(&img);
    for (TFrameStyle s : {fsNone, fsFlat, fsGroove, fsBump, fsStatus, fsPopup})
        EXPECT_EQ(DrawBevelPair(p, RectLTRB(1, 1, 7, 7), s, AllSides, TestPalette()), RectLTRB(1, 1, 7, 7));
    // The painter is ended first so every drawing is flushed into the image before it is compared
    // with a blank canvas.
    p.end();
    EXPECT_EQ(img, Canvas(8, 8));
}
