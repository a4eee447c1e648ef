/*
 * Checks the sort-arrow pictures pixel by pixel, and the line routine that draws them, which never
 * paints the line's end point.
 */
#include "layout/SortArrows.h"
#include "tests/layout/PixelArt.h"

#include <gtest/gtest.h>

using namespace pixelart;

namespace {
// B button face, S grey (clGray), H white.
QStringList ArrowArt(TDBListColumnSort sort)
{
    QPalette p = TestPalette();
    const QImage img = SortArrows::Render(sort, p);
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) | 0xFF000000u;
            // Colours are matched after forcing full alpha. Face, grey 128 and white become B, S
            // and H; anything else becomes '?'.
            row += c == p.color(QPalette::Button).rgb() ? 'B' : c == qRgb(128, 128, 128) ? 'S'
                 : c == qRgb(255, 255, 255)             ? 'H' : '?';
        }
        rows << row;
    }
    return rows;
}
} // namespace

TEST(SortArrows, PicturesAreElevenByNineWithTheArrowLines)
{
    // Up: grey (0,7)-(3,1)-(4,0); white (0,8)-(7,8)-(7,7)-(4,1). Pen lines leave out
    // their end point, so (4,0) and (4,1) stay button face; a minor coordinate that falls
    // on a half is rounded away from the line's start.
    const QStringList up = {
        "BBBBBBBBBBB",
        "BBBSBBBBBBB",
        "BBBSHBBBBBB",
        "BBSBBHBBBBB",
        "BBSBBHBBBBB",
        "BSBBBBHBBBB",
        "BSBBBBHBBBB",
        "SBBBBBBHBBB",
        "HHHHHHHHBBB",
    };
    EXPECT_EQ(Joined(ArrowArt(lcsUp)).toStdString(), Joined(up).toStdString());
    // Down: white (7,1)-(4,7)-(5,8); grey (7,0)-(0,0)-(0,1)-(4,7).
    const QStringList down = {
        "SSSSSSSSBBB",
        "SBBBBBBHBBB",
        "BSBBBBHBBBB",
        "BSBBBBHBBBB",
        "BBSBBHBBBBB",
        "BBBSBHBBBBB",
        "BBBSHBBBBBB",
        "BBBBHBBBBBB",
        "BBBBBBBBBBB",
    };
    EXPECT_EQ(Joined(ArrowArt(lcsDown)).toStdString(), Joined(down).toStdString());
    // No sort gives a null image rather than a blank one.
    EXPECT_TRUE(SortArrows::Render(lcsNone, TestPalette()).isNull());
}

TEST(SortArrows, PenLineLeavesOutItsEndPoint)
{
    struct Case { int x1, y1, x2, y2; int pixels; };
    // Pixel counts follow the longer axis: 5 along a row, 2 drawn leftward, 3 on the diagonal, and
    // 6 for (0,7) to (3,1) since y spans 6. A zero-length line draws nothing.
    const Case cases[] = {{0, 0, 5, 0, 5}, {0, 0, 0, 0, 0}, {2, 2, 0, 2, 2}, {0, 0, 3, 3, 3}, {0, 7, 3, 1, 6}};
    for (const Case& c : cases) {
        QImage img(11, 9, QImage::Format_RGB32);
        // A black background means any lit pixel counts, whatever its colour.
        img.fill(Qt::black);
        SortArrows::PenLine(img, c.x1, c.y1, c.x2, c.y2, qRgb(255, 255, 255));
        int lit = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                lit += img.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(lit, c.pixels) << c.x1 << "," << c.y1 << "->" << c.x2 << "," << c.y2;
        // When anything was lit, the end point itself must still be black.
        if (c.pixels > 0)
            EXPECT_EQ(img.pixel(c.x2, c.y2), qRgb(0, 0, 0));
    }
}
