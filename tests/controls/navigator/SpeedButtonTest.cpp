// The speed button: which picture of its strip each state shows, where glyph and caption go,
// what a flat button paints, and double clicks.
#include "controls/navigator/SpeedButton.h"
#include "controls/navigator/SpeedButtonLayout.h"
#include "platform/ImageList.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(SpeedButtonGlyph, StateTableByNumGlyphs)
{
    struct Case {
        int numGlyphs;
        bool enabled, pressed, inside;
        int expected;   // from ImageIndex 10
    };
    const Case cases[] = {
        // one picture: the same in every state
        {1, true, false, false, 10}, {1, false, false, false, 10}, {1, true, true, true, 10}, {1, true, false, true, 10},
        // two: the second only when disabled
        {2, true, false, false, 10}, {2, false, false, false, 11}, {2, false, true, true, 11}, {2, true, true, true, 10},
        {2, true, false, true, 10},
        // four: normal, disabled, pressed, hot
        {4, true, false, false, 10}, {4, false, true, true, 11}, {4, true, true, true, 12}, {4, true, false, true, 13},
        // three: no hot picture
        {3, true, false, true, 10}, {3, true, true, false, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedButtonGlyphIndex(10, c.numGlyphs, c.enabled, c.pressed, c.inside), c.expected)
            << c.numGlyphs << c.enabled << c.pressed << c.inside;
    EXPECT_EQ(SpeedButtonGlyphIndex(-1, 4, false, false, false), -1);
}

TEST(SpeedButtonGeometry, PressShiftFramedTwoFlatOne)
{
    TSpeedButtonLook look;
    look.Client = QRect(0, 0, 25, 25);
    look.ImageSize = QSize(18, 18);
    look.GlyphDrawn = true;
    for (bool flat : {false, true}) {
        look.Flat = flat;
        look.Pressed = false;
        const QRect idle = SpeedButtonGeometry(look).Glyph;
        look.Pressed = true;
        const QRect pressed = SpeedButtonGeometry(look).Glyph;
        const int shift = flat ? 1 : 2;
        EXPECT_EQ(pressed.topLeft(), idle.topLeft() + QPoint(shift, shift)) << flat;
    }
    // Framed: inside the 2-pixel frame, 21 wide: (21 - 18) / 2 = 1 from the left, then 1 down.
    look.Flat = false;
    look.Pressed = false;
    EXPECT_EQ(SpeedButtonGeometry(look).Glyph, QRect(3, 4, 18, 18));
    // Flat: the whole 25 x 25, (25 - 18) / 2 = 3 (rounded toward zero), then 1 down.
    look.Flat = true;
    EXPECT_EQ(SpeedButtonGeometry(look).Glyph, QRect(3, 4, 18, 18));
}

TEST(SpeedButtonGeometry, MarginAndCaption)
{
    TSpeedButtonLook look;
    look.Client = QRect(0, 0, 60, 40);
    look.Flat = true;
    look.ImageSize = QSize(18, 18);
    look.GlyphDrawn = true;
    look.CaptionShown = true;
    look.CaptionSize = QSize(30, 13);
    look.Spacing = 4;
    // Centred: glyph up by 13/2 + 4/2 = 8, caption down by the same.
    TSpeedButtonGeometry g = SpeedButtonGeometry(look);
    EXPECT_EQ(g.Glyph, QRect(21, 11 + 1 - 8, 18, 18));
    EXPECT_EQ(g.Caption, QRect(15, 13 + 8, 30, 13));
    // Margin 0: both start at the top-left corner, without centring.
    look.Margin = 0;
    g = SpeedButtonGeometry(look);
    EXPECT_EQ(g.Glyph.topLeft(), QPoint(0, 1 - 8));
    EXPECT_EQ(g.Caption.topLeft(), QPoint(0, 8));
    // An odd-width glyph rectangle moves one pixel right.
    look.Margin = -1;
    look.ImageSize = QSize(17, 17);
    look.CaptionShown = false;
    EXPECT_EQ(SpeedButtonGeometry(look).Glyph, QRect(21 + 1, 11 + 1, 17, 17));
}

// Every pixel of the button painted over a transparent image.
QImage Render(TdaSpeedButton& b)
{
    QImage img(b.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    b.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

bool AllTransparent(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0)
                return false;
    return true;
}

TEST(SpeedButtonPaint, FlatIdleButtonPaintsNoEdge)
{
    TdaSpeedButton b;
    b.SetFlat(true);
    EXPECT_TRUE(AllTransparent(Render(b)));
    // Hovered it shows its edge; framed it always does.
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QApplication::sendEvent(&b, &enter);
    EXPECT_TRUE(b.MouseInside());
    EXPECT_FALSE(AllTransparent(Render(b)));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_TRUE(AllTransparent(Render(b)));
    b.SetFlat(false);
    EXPECT_FALSE(AllTransparent(Render(b)));
}

TEST(SpeedButtonPaint, GlyphOfTheStateIsDrawn)
{
    TImageList list(18, 18);
    for (QColor c : {Qt::red, Qt::green, Qt::blue, Qt::yellow}) {
        QPixmap p(18, 18);
        p.fill(c);
        list.Add(p);
    }
    TdaSpeedButton b;
    b.SetFlat(true);
    b.SetImageList(&list);
    b.SetImageIndex(0);
    b.SetNumGlyphs(4);
    EXPECT_EQ(QColor(Render(b).pixel(12, 12)), QColor(Qt::red));
    b.setEnabled(false);
    EXPECT_EQ(QColor(Render(b).pixel(12, 12)), QColor(Qt::green));
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(SpeedButtonMouse, DoubleClickGivesTwoClicks)
{
    TdaSpeedButton b;
    int clicks = 0;
    b.OnClick = [&](TdaSpeedButton*) { ++clicks; };
    Mouse(&b, QEvent::MouseButtonPress, {5, 5});
    Mouse(&b, QEvent::MouseButtonRelease, {5, 5});
    Mouse(&b, QEvent::MouseButtonDblClick, {5, 5});
    Mouse(&b, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(clicks, 2);
}

TEST(SpeedButtonMouse, ReleaseOutsideDoesNotClickAndPressedFollowsThePointer)
{
    TdaSpeedButton b;
    int clicks = 0;
    b.OnClick = [&](TdaSpeedButton*) { ++clicks; };
    Mouse(&b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_TRUE(b.Pressed());
    Mouse(&b, QEvent::MouseMove, {40, 5});
    EXPECT_FALSE(b.Pressed());
    EXPECT_TRUE(b.LeftButtonDown());
    Mouse(&b, QEvent::MouseButtonRelease, {40, 5});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.LeftButtonDown());
}

} // namespace
