// The drawing and keyboard routines of the grid and the edits.
#include "data/DrawHelpers.h"
#include "data/KeyHelpers.h"
#include "platform/widgets/SystemMetrics.h"

#include "platform/widgets/VirtualKeys.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QWidget>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Black squares in one row of an image: runs of black pixels.
QList<int> BlackRuns(const QImage& img, int y)
{
    // Scans the row left to right, counting pixels that compare equal to pure black. Any other
    // colour closes the current run and stores its length. A run still open at the right edge is
    // stored after the loop, and a row with no black gives an empty list.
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
    // By (width + 1) / 8, widths 16, 24 and 40 give squares of side 2, 3 and 5; std::max keeps the
    // side at least one pixel.
    for (int width : {16, 24, 40}) {
        QImage img(width, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        DrawEllipsisButton(p, img.rect(), cbsUp, true, 0);
        p.end();
        const int side = std::max(1, (width + 1) / 8);
        // For width 24 the side is 3, so y = (20 - 3) / 2 - 1 = 7, the row expected to cross all
        // three squares of a button drawn up.
        const int y = (20 - side) / 2 - 1;   // one pixel up when not down
        // The width is streamed into the failure message so a failing case names itself.
        EXPECT_EQ(BlackRuns(img, y), QList<int>({side, side, side})) << width;
    }
}

TEST(DrawHelpersTest, ComboArrowAndFocusFrameStayInTheirRectangle)
{
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const QPen pen(Qt::red);
    // A distinct pen and brush are set first so the checks below can show that both helpers leave
    // the painter's pen and brush as they found them.
    p.setPen(pen);
    p.setBrush(Qt::green);
    DrawComboArrowButton(p, QRect(5, 5, 17, 17), cbsDown, true, 0);
    DrawCellFocusFrame(p, QRect(2, 2, 26, 26));
    EXPECT_EQ(p.pen().color(), QColor(Qt::red));   // pen and brush as they were
    EXPECT_EQ(p.brush().color(), QColor(Qt::green));
    p.end();
    // Column 0 and row 29 lie outside both rectangles, since the focus frame covers 2 to 27. Any
    // non-white pixel there means a helper drew beyond its rectangle.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(img.pixelColor(0, i), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(i, 29), QColor(Qt::white));
    }
}

TEST(DrawHelpersTest, MeasuresAndStates)
{
    EXPECT_TRUE(IsPaintingCopy(0x80));
    EXPECT_TRUE(IsPaintingCopy(0x81));
    EXPECT_FALSE(IsPaintingCopy(0x40));
    const TSystemMetricsScope metrics(TSystemMetrics::Classic(96));
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const int line = fm.height();
    // For a 12-pixel font with left alignment, up to five pixels above the line height still
    // counts as one line and six do not.
    EXPECT_TRUE(RectHoldsOneLine(fm, QRect(0, 0, 100, line + 5), Qt::AlignLeft));
    EXPECT_FALSE(RectHoldsOneLine(fm, QRect(0, 0, 100, line + 6), Qt::AlignLeft));
    EXPECT_FALSE(GetDesktopWorkArea().isEmpty());
}

TEST(KeyHelpersTest, TextEditKeys)
{
    struct Case {
        int key;
        bool edits;
    };
    // Each pair is a key code and whether IsTextEditKey reports it as editing text. For example, 8
    // edits while 9 and 0x0D do not.
    const Case cases[] = {{8, true},     {9, false},     {0x0D, false}, {0x20, true},  {0x25, false},
                          {0x2D, false}, {0x2E, true},   {0x30, true},  {0x41, true},  {0x6F, true},
                          {0x70, false}, {0x91, false},  {0x92, true},  {0xBA, true},  {0xDE, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsTextEditKey(c.key), c.edits) << c.key;
    CancelPendingMouseDown();   // nothing pressed: nothing happens
}

// Records the keys a widget receives.
class TKeyRecorder : public QWidget {
public:
    // Each entry is "down" or "up", then the Qt key code and the modifier bits as an integer, in
    // arrival order.
    QStringList Keys;
protected:
    void keyPressEvent(QKeyEvent* e) override { Keys << QStringLiteral("down %1 %2").arg(e->key()).arg(int(e->modifiers())); }
    void keyReleaseEvent(QKeyEvent* e) override { Keys << QStringLiteral("up %1 %2").arg(e->key()).arg(int(e->modifiers())); }
};

TEST(KeyHelpersTest, PostedKeysArriveWithTheirShiftState)
{
    TKeyRecorder w;
    PostKeyWithShiftState(&w, VK_TAB, VK_SHIFT);
    PostKeyWithShiftState(&w, 'A', VK_CONTROL);
    // Only two press/release pairs are expected below, so code 300 must post nothing.
    PostKeyWithShiftState(&w, 300, VK_SHIFT);   // no such code: nothing
    QCoreApplication::sendPostedEvents(&w);
    const int shift = int(Qt::ShiftModifier), ctrl = int(Qt::ControlModifier);
    // Shift+Tab arrives as Qt's Backtab.
    EXPECT_EQ(w.Keys, QStringList({QStringLiteral("down %1 %2").arg(int(Qt::Key_Backtab)).arg(shift),
                                   QStringLiteral("up %1 %2").arg(int(Qt::Key_Backtab)).arg(shift),
                                   QStringLiteral("down %1 %2").arg(int(Qt::Key_A)).arg(ctrl),
                                   QStringLiteral("up %1 %2").arg(int(Qt::Key_A)).arg(ctrl)}));
}

}  // namespace
