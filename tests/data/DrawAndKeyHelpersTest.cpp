// The drawing and keyboard routines of the grid and the edits.
#include "data/DrawHelpers.h"
#include "data/KeyHelpers.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Black squares in one row of an image: runs of black pixels.
QList<int> BlackRuns(const QImage& img, int y)
{
    QList<int> runs;
    int run = 0;
    for (int x = 0; x < img.width(); ++x) {
        if (img.pixelColor(x, y) == QColor(Qt::black)) {
            ++run;
        } else if (run) {
            runs << run;
            run = 0;
        }
    }
    if (run)
        runs << run;
    return runs;
}

TEST(DrawHelpersTest, EllipsisButtonDrawsThreeSquares)
{
    for (int width : {16, 24, 40}) {
        QImage img(width, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        DrawEllipsisButton(p, img.rect(), cbsUp, true, 0);
        p.end();
        const int side = std::max(1, (width + 1) / 8);
        const int y = (20 - side) / 2 - 1;   // one pixel up when not down
        EXPECT_EQ(BlackRuns(img, y), QList<int>({side, side, side})) << width;
    }
}

TEST(DrawHelpersTest, ComboArrowAndFocusFrameStayInTheirRectangle)
{
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const QPen pen(Qt::red);
    p.setPen(pen);
    p.setBrush(Qt::green);
    DrawComboArrowButton(p, QRect(5, 5, 17, 17), cbsDown, true, 0);
    DrawCellFocusFrame(p, QRect(2, 2, 26, 26));
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));   // pen and brush as they were
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
    p.end();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(img.pixelColor(0, i), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(i, 29), QColor(Qt::white));
    }
}

TEST(DrawHelpersTest, MeasuresAndStates)
{
    EXPECT_EQ(ScaleByPixelsPerInch(72, 96), 72);
    EXPECT_EQ(ScaleByPixelsPerInch(72, 120), 90);
    EXPECT_EQ(ScaleByPixelsPerInch(27, 120), 33);
    EXPECT_TRUE(IsPaintingCopy(0x80));
    EXPECT_TRUE(IsPaintingCopy(0x81));
    EXPECT_FALSE(IsPaintingCopy(0x40));
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const int line = fm.height();
    EXPECT_TRUE(RectHoldsOneLine(fm, QRect(0, 0, 100, line + 5), Qt::AlignLeft, 1));
    EXPECT_FALSE(RectHoldsOneLine(fm, QRect(0, 0, 100, line + 6), Qt::AlignLeft, 1));
    EXPECT_FALSE(GetDesktopWorkArea().isEmpty());
}

TEST(KeyHelpersTest, TextEditKeys)
{
    struct Case {
        int key;
        bool edits;
    };
    const Case cases[] = {{8, true},     {9, false},     {0x0D, false}, {0x20, true},  {0x25, false},
                          {0x2D, false}, {0x2E, true},   {0x30, true},  {0x41, true},  {0x6F, true},
                          {0x70, false}, {0x91, false},  {0x92, true},  {0xBA, true},  {0xDE, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsTextEditKey(c.key), c.edits) << c.key;
    CancelPendingMouseDown();   // nothing pressed: nothing happens
}

}  // namespace
