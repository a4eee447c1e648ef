/*
 * Tests the painting helpers by drawing into small RGB32 images and turning each pixel into a
 * letter, so expected results read as ASCII art. EdgePalette gives each 3-D role its own grey,
 * EdgeLetters maps those greys plus black and red to letters, and Art emits one row per image line
 * with '?' for any unmapped colour. Further tests cover the side set, rect shrinking, named system
 * colours and COLORREF packing.
 */
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

// Magenta matches no colour drawn here, so untouched pixels show as '.'.
const QColor Background(255, 0, 255);

// Distinct colours for the roles the 3-D edges read, one letter each.
QPalette EdgePalette()
{
    QPalette p;
    p.setColor(QPalette::Midlight, QColor(230, 230, 230));   // L cl3DLight
    p.setColor(QPalette::Shadow, QColor(10, 10, 10));        // K cl3DDkShadow
    p.setColor(QPalette::Light, QColor(255, 255, 255));      // H clBtnHighlight
    p.setColor(QPalette::Dark, QColor(128, 128, 128));       // S clBtnShadow
    return p;
}

QImage Canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Background);
    return img;
}

QString Art(const QImage& img, const std::map<QRgb, QChar>& letters)
{
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            // Setting the alpha byte makes the pixel equal the opaque QColor::rgb() keys.
            auto it = letters.find(img.pixel(x, y) | 0xFF000000u);
            row += it == letters.end() ? QChar('?') : it->second;
        }
        rows << row;
    }
    return "\n" + rows.join('\n');
}

std::map<QRgb, QChar> EdgeLetters()
{
    const QPalette p = EdgePalette();
    return {{Background.rgb(), '.'},
            {p.color(QPalette::Midlight).rgb(), 'L'},
            {p.color(QPalette::Shadow).rgb(), 'K'},
            {p.color(QPalette::Light).rgb(), 'H'},
            {p.color(QPalette::Dark).rgb(), 'S'},
            {QColor(Qt::black).rgb(), 'k'},
            {QColor(Qt::red).rgb(), 'r'}};
}

} // namespace

TEST(Drawing, SidesSetIsOneByteWithTheDocumentedBits)
{
    EXPECT_EQ(TSides{sdLeft}.Byte(), 1);
    EXPECT_EQ(TSides{sdTop}.Byte(), 2);
    EXPECT_EQ(TSides{sdRight}.Byte(), 4);
    EXPECT_EQ(TSides{sdBottom}.Byte(), 8);
    EXPECT_EQ(AllSides.Byte(), 15);
    // FromByte(0xFF) gives AllSides (15), so bits above the four sides are not kept.
    EXPECT_EQ(TSides::FromByte(0xFF), AllSides);
    EXPECT_TRUE(TSides{}.Empty());
}

TEST(Drawing, ShrinkSidesOnlyOnChosenSides)
{
    QRect r = RectLTRB(0, 0, 20, 10);
    // Only the chosen sides move inward: left 0 to 3, bottom 10 to 7. A negative amount grows the
    // rect, so top becomes -1 and right 21.
    ShrinkSides(r, TSides{sdLeft, sdBottom}, 3);
    EXPECT_EQ(r, RectLTRB(3, 0, 20, 7));
    ShrinkSides(r, TSides{sdTop, sdRight}, -1);
    EXPECT_EQ(r, RectLTRB(3, -1, 21, 7));
}

TEST(Drawing, LinesLeaveOutTheirEndPoint)
{
    // Each line stops one pixel short of its end in either direction; the red zero-length and
    // diagonal calls leave no pixel at all, as the art shows.
    QImage img = Canvas(6, 6);
    QPainter p(&img);
    DrawLineExclusive(p, 0, 0, 4, 0, Qt::black);   // right: 0..3
    DrawLineExclusive(p, 5, 2, 1, 2, Qt::black);   // left: 5..2
    DrawLineExclusive(p, 0, 5, 0, 3, Qt::red);     // up: 5..4
    DrawLineExclusive(p, 3, 3, 3, 3, Qt::red);     // empty
    DrawLineExclusive(p, 1, 1, 3, 3, Qt::red);     // diagonal: not a pen line here
    p.end();
    EXPECT_EQ(Art(img, EdgeLetters()), QString("\n"
                                               "kkkk..\n"
                                               "......\n"
                                               "..kkkk\n"
                                               "......\n"
                                               "r.....\n"
                                               "r....."));
}

TEST(Drawing, SidesOfAWidth)
{
    const QRect r = RectLTRB(0, 0, 10, 10);
    QImage img = Canvas(10, 10);
    QPainter p(&img);
    // The result is the rect minus the width on the chosen sides, so bottom 10 becomes 7; width 0
    // returns r unchanged.
    EXPECT_EQ(DrawSidesWidth(p, r, Qt::white, Qt::black, 3, TSides{sdBottom}), RectLTRB(0, 0, 10, 7));
    EXPECT_EQ(DrawSidesWidth(p, r, Qt::white, Qt::black, 0, AllSides), r);
    p.end();
    // Width 0 drew nothing; the three bottom rows are black and full width.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(img.pixelColor(x, y), y >= 7 ? QColor(Qt::black) : Background) << x << "," << y;
}

TEST(Drawing, RaisedAndSunkenEdges)
{
    struct Case {
        unsigned edges;
        TSides sides;
        const char* art;
        QRect inside;
    };
    // Raised draws L/K outside and H/S inside; sunken draws S/H outside and K/L inside. The right
    // and bottom colours take the corners they share with top and left. Two rings shrink 6x6 to
    // (2,2,4,4), one ring to (1,1,5,5), and a left-and-top edge moves only those sides.
    const Case cases[] = {
        {edRaised, AllSides, "\nLLLLLK\nLHHHSK\nLH..SK\nLH..SK\nLSSSSK\nKKKKKK", RectLTRB(2, 2, 4, 4)},
        {edSunken, AllSides, "\nSSSSSH\nSKKKLH\nSK..LH\nSK..LH\nSLLLLH\nHHHHHH", RectLTRB(2, 2, 4, 4)},
        {edRaisedInner, AllSides, "\nHHHHHS\nH....S\nH....S\nH....S\nH....S\nSSSSSS", RectLTRB(1, 1, 5, 5)},
        {edSunkenOuter, TSides{sdLeft, sdTop}, "\nSSSSSS\nS.....\nS.....\nS.....\nS.....\nS.....",
         RectLTRB(1, 1, 6, 6)},
    };
    for (const Case& c : cases) {
        QImage img = Canvas(6, 6);
        QPainter p(&img);
        EXPECT_EQ(DrawEdge(p, img.rect(), c.edges, c.sides, EdgePalette()), c.inside) << c.edges;
        p.end();
        EXPECT_EQ(Art(img, EdgeLetters()), QString(c.art)) << c.edges;
    }
}

TEST(Drawing, FocusRectangleIsDotted)
{
    QImage img = Canvas(7, 5);
    QPainter p(&img);
    // Dots alternate from the top-left corner of (1,0,7,5): x 1, 3 and 5 on the top and bottom
    // rows, x 6 on rows 1 and 3, x 1 on row 2. The empty rect draws no red.
    DrawFocusRect(p, RectLTRB(1, 0, 7, 5), Qt::black);
    DrawFocusRect(p, QRect(), Qt::red);
    p.end();
    EXPECT_EQ(Art(img, EdgeLetters()), QString("\n"
                                               ".k.k.k.\n"
                                               "......k\n"
                                               ".k....."
                                               "\n......k\n"
                                               ".k.k.k."));
}

TEST(SystemColors, NamedColoursComeFromTheirPaletteRole)
{
    // Each role gets a distinct colour so a lookup from the wrong role fails; clGrayText and
    // clInactiveCaption both read the disabled Text colour.
    QPalette p;
    p.setColor(QPalette::Base, QColor(1, 1, 1));
    p.setColor(QPalette::Highlight, QColor(2, 2, 2));
    p.setColor(QPalette::HighlightedText, QColor(3, 3, 3));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(4, 4, 4));
    p.setColor(QPalette::Button, QColor(5, 5, 5));
    p.setColor(QPalette::Shadow, QColor(6, 6, 6));
    EXPECT_EQ(SysColor(TSysColor::clWindow, p), QColor(1, 1, 1));
    EXPECT_EQ(SysColor(TSysColor::clHighlight, p), QColor(2, 2, 2));
    EXPECT_EQ(SysColor(TSysColor::clHighlightText, p), QColor(3, 3, 3));
    EXPECT_EQ(SysColor(TSysColor::clGrayText, p), QColor(4, 4, 4));
    EXPECT_EQ(SysColor(TSysColor::clInactiveCaption, p), QColor(4, 4, 4));
    EXPECT_EQ(SysColor(TSysColor::clBtnFace, p), QColor(5, 5, 5));
    EXPECT_EQ(SysColor(TSysColor::clWindowFrame, p), QColor(6, 6, 6));
}

TEST(SystemColors, ColorRefHasRedInTheLowByte)
{
    // Red sits in the low byte: 0x0000FFFF has full red and green, giving yellow; 0x00FF0000 is
    // blue; (0x12,0x34,0x56) packs as 0x00563412.
    EXPECT_EQ(ColorFromColorRef(0x0000FFFF), QColor(Qt::yellow));
    EXPECT_EQ(ColorFromColorRef(0x00FF0000), QColor(Qt::blue));
    EXPECT_EQ(ColorRefFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
    EXPECT_EQ(ColorRefFromColor(ColorFromColorRef(0x00ABCDEF)), 0x00ABCDEFu);
}
