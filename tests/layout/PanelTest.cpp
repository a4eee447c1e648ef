/*
 * Tests a bordered panel and a spacer. It checks the pure helpers that inset a rectangle for
 * borders and place a caption band, the exact pixels both widgets paint on a magenta canvas, the
 * child inset the borders leave, the panel's defaults, and its mouse enter and leave callbacks.
 */
#include "layout/LxPanel.h"
#include "layout/LxSpacer.h"
#include "layout/PanelGeometry.h"
#include "tests/layout/PixelArt.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pixelart;

TEST(PanelGeometry, AdjustBorderRectTable)
{
    struct Case {
        TSides frame; int borderWidth; TFrameStyle outer; TFrameStyle inner; int bevel; TSides sides;
        bool withWidth; QRect expected;
    };
    const QRect r = RectLTRB(0, 0, 100, 50);
    // Insets read from the table: raised takes 2 pixels, groove plus bump 4, lowered plus
    // button-up 4 even at bevel 5, and button-down plus flat 3. Flat alone and each frame side
    // take 1, status and popup take the bevel width (3 + 3 = 6), and border width adds on every
    // side. In the last row the left inset is 1 + 2 + 2 + 2 = 7 and the right is 2 + 2 + 2 = 6.
    const Case cases[] = {
        {{}, 0, fsNone, fsNone, 1, AllSides, true, r},
        {{}, 0, fsRaised, fsNone, 1, AllSides, true, RectLTRB(2, 2, 98, 48)},
        {{}, 0, fsFlat, fsNone, 1, AllSides, false, RectLTRB(1, 1, 99, 49)},
        {{}, 0, fsStatus, fsNone, 2, AllSides, true, RectLTRB(2, 2, 98, 48)},
        {{}, 0, fsPopup, fsStatus, 3, AllSides, true, RectLTRB(6, 6, 94, 44)},
        {{}, 0, fsGroove, fsBump, 1, TSides{sdTop}, true, RectLTRB(0, 4, 100, 50)},
        {{}, 0, fsLowered, fsButtonUp, 5, TSides{sdLeft, sdBottom}, true, RectLTRB(4, 0, 100, 46)},
        {{}, 0, fsButtonDown, fsFlat, 1, TSides{sdRight}, true, RectLTRB(0, 0, 97, 50)},
        {TSides{sdBottom}, 0, fsNone, fsNone, 1, AllSides, true, RectLTRB(0, 0, 100, 49)},
        {AllSides, 0, fsFlat, fsNone, 1, AllSides, true, RectLTRB(2, 2, 98, 48)},
        // Border width counts on all four sides, whatever the border sides are.
        {{}, 3, fsRaised, fsNone, 1, TSides{sdTop}, true, RectLTRB(3, 5, 97, 47)},
        {{}, 3, fsRaised, fsNone, 1, TSides{sdTop}, false, RectLTRB(0, 2, 100, 50)},
        {TSides{sdLeft, sdTop}, 2, fsStatus, fsRaised, 2, AllSides, true, RectLTRB(7, 7, 94, 44)},
    };
    for (const auto& c : cases) {
        TBorderSpec spec;
        spec.FrameSides = c.frame;
        spec.BorderWidth = c.borderWidth;
        spec.BorderOuter = c.outer;
        spec.BorderInner = c.inner;
        spec.BevelWidth = c.bevel;
        spec.BorderSides = c.sides;
        // AdjustBorderRect shrinks the rectangle in place. With withWidth false it leaves the
        // border width out, as the width-3 pair of rows shows (top inset 5 against 2).
        QRect got = r;
        AdjustBorderRect(got, spec, c.withWidth);
        EXPECT_EQ(got, c.expected) << "outer " << c.outer << " inner " << c.inner << " width " << c.borderWidth;
    }
}

TEST(PanelGeometry, CaptionRectByVerticalAlignment)
{
    // CaptionRect keeps one pixel off the left. For a caption h high in a 60-high rect it starts
    // at 0, at (60 - h) / 2 with integer division (21 high gives 19), or at 39 for a 20-high
    // caption at the bottom.
    const QRect r = RectLTRB(0, 0, 100, 60);
    EXPECT_EQ(CaptionRect(r, 20, avTop), RectLTRB(1, 0, 100, 60));
    EXPECT_EQ(CaptionRect(r, 20, avCenter), RectLTRB(1, 20, 100, 40));
    EXPECT_EQ(CaptionRect(r, 21, avCenter), RectLTRB(1, 19, 100, 40));
    EXPECT_EQ(CaptionRect(r, 20, avBottom), RectLTRB(1, 39, 100, 60));
    // Offset rect: top is 10 + (20 - 6) / 2 = 17, and left is 4 + 1 = 5.
    EXPECT_EQ(CaptionRect(RectLTRB(4, 10, 50, 30), 6, avCenter), RectLTRB(5, 17, 50, 23));
    // A caption taller than the panel stays centred on it.
    EXPECT_EQ(CaptionRect(r, 80, avCenter), RectLTRB(1, -10, 100, 70));
}

TEST(Panel, DefaultsAndName)
{
    TLxPanel panel;
    panel.setObjectName("LxPanel1");
    EXPECT_EQ(panel.BorderOuter(), fsRaised);
    EXPECT_EQ(panel.BorderInner(), fsNone);
    EXPECT_EQ(panel.BorderSides(), AllSides);
    EXPECT_TRUE(panel.FrameSides().Empty());
    EXPECT_EQ(panel.BorderWidth(), 0);
    EXPECT_EQ(panel.BevelWidth(), 1);
    EXPECT_EQ(panel.Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(panel.AlignmentVertical(), avCenter);
    EXPECT_TRUE(panel.Caption().isEmpty());
    // The default raised border of bevel 1 insets 2 pixels, matching the fsRaised row of the
    // geometry table.
    EXPECT_EQ(panel.contentsMargins(), QMargins(2, 2, 2, 2));
}

// Frame on the left and top, a status border of bevel width 2, border width 1 in its own
// colour: exact pixels, and a child is laid out on the one pixel left inside.
TEST(Panel, PaintsFrameBordersAndBorderWidthAndInsetsChildren)
{
    TLxPanel panel;
    panel.setPalette(TestPalette());
    panel.resize(8, 8);
    panel.SetFrameSides(TSides{sdLeft, sdTop});
    panel.SetBorderOuter(fsStatus);
    panel.SetBevelWidth(2);
    panel.SetBorderWidth(1);
    panel.SetBorderColor(TestPalette().color(QPalette::ButtonText));
    panel.SetColor(TestPalette().color(QPalette::Base));
    QImage img = Canvas(8, 8);
    {
        QPainter p(&img);
        panel.Paint(p);
    }
    // Row 0 and column 0 are the black frame. Next come two shadow (S) lines top-left and two
    // highlight (H) lines bottom-right for the bevel-2 status border, then a ring of border colour
    // T, and finally the one window-colour pixel at (4, 4).
    const QStringList expected = {"KKKKKKKK", "KSSSSSSH", "KSSSSSHH", "KSSTTTHH",
                                  "KSSTWTHH", "KSSTTTHH", "KSHHHHHH", "KHHHHHHH"};
    EXPECT_EQ(Joined(Art(img, TestPalette())), Joined(expected));
    // Client insets: left and top are 1 frame + 2 bevel + 1 width = 4, and right and bottom are 2
    // + 1 = 3. So 8 - 7 leaves 1 by 1, and the child later gets 40 - 7 by 30 - 7.
    EXPECT_EQ(panel.GetClientRect(), QRect(4, 4, 1, 1));

    auto* layout = new QVBoxLayout(&panel);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* child = new QWidget(&panel);
    layout->addWidget(child);
    panel.resize(40, 30);
    layout->activate();
    EXPECT_EQ(child->geometry(), QRect(4, 4, 40 - 7, 30 - 7));
}

TEST(Panel, StatusBorderWithBevelWidthTwoDrawsTwoLinesAndInsetsByTwo)
{
    TLxPanel panel;
    panel.setPalette(TestPalette());
    panel.resize(6, 6);
    panel.SetBorderOuter(fsStatus);
    panel.SetBevelWidth(2);
    panel.SetColor(TestPalette().color(QPalette::Base));
    QImage img = Canvas(6, 6);
    {
        QPainter p(&img);
        panel.Paint(p);
    }
    // Without frame or border width, the bevel-2 status border alone leaves a 2 by 2 window-colour
    // centre.
    const QStringList expected = {"SSSSSH", "SSSSHH", "SSWWHH", "SSWWHH", "SHHHHH", "HHHHHH"};
    EXPECT_EQ(Joined(Art(img, TestPalette())), Joined(expected));
    EXPECT_EQ(panel.contentsMargins(), QMargins(2, 2, 2, 2));
}

TEST(Panel, CaptionLandsInItsRows)
{
    for (TAlignmentVertical v : {avTop, avCenter, avBottom}) {
        TLxPanel panel;
        panel.setPalette(TestPalette());
        panel.SetBorderOuter(fsNone);
        panel.SetColor(TestPalette().color(QPalette::Base));
        panel.resize(120, 80);
        panel.SetCaption("Hg");
        panel.SetAlignmentVertical(v);
        QImage img = Canvas(120, 80);
        {
            QPainter p(&img);
            panel.Paint(p);
        }
        // The caption height is measured with a one-pixel left inset and word wrap, matching
        // CaptionRect's left offset. The band it yields must then bound every row the text
        // touches.
        const int h = QFontMetrics(panel.font()).boundingRect(QRect(1, 0, 119, 80),
                          Qt::AlignHCenter | Qt::TextWordWrap, "Hg").height();
        const QRect band = CaptionRect(RectLTRB(0, 0, 120, 80), h, v);
        int first = -1, last = -1;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                if (img.pixelColor(x, y) != TestPalette().color(QPalette::Base)) {
                    if (first < 0) first = y;
                    last = y;
                }
        ASSERT_GE(first, 0) << "caption drawn";
        EXPECT_GE(first, band.top()) << v;
        EXPECT_LE(last, band.bottom()) << v;
        // Top and bottom must also land in the outer thirds (above row 26, below row 53), so a
        // centred result cannot pass for them.
        if (v == avTop) {
            EXPECT_LT(first, 80 / 3);
        }
        if (v == avBottom) {
            EXPECT_GT(last, 80 * 2 / 3);
        }
    }
}

TEST(Panel, MouseEnterAndLeaveFireTheirEvents)
{
    TLxPanel panel;
    QStringList seen;
    // Each callback records whether its sender is the panel, so the list also proves the panel
    // passes itself, enter before leave.
    panel.OnMouseEnter = [&](QObject* s) { seen << (s == &panel ? "enter" : "?"); };
    panel.OnMouseLeave = [&](QObject* s) { seen << (s == &panel ? "leave" : "?"); };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&panel, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    EXPECT_EQ(seen, QStringList({"enter", "leave"}));
}

TEST(Spacer, DefaultsAndGrooves)
{
    TLxSpacer spacer;
    EXPECT_EQ(spacer.size(), QSize(8, 29));
    EXPECT_FALSE(spacer.Grooved());
    spacer.setPalette(TestPalette());

    struct Case { QSize size; bool grooved; QStringList art; };
    // A spacer wider than tall draws a horizontal shadow-then-highlight pair at rows 2 and 3 from
    // x 1. The 4 by 5 and the square 5 by 5 spacers draw the pair as columns 1 and 2 from row 1.
    // An ungrooved spacer paints nothing, leaving the magenta canvas.
    const Case cases[] = {
        {{8, 6}, true, {"........", "........", ".SSSSSSS", ".HHHHHHH", "........", "........"}},
        {{4, 5}, true, {"....", ".SH.", ".SH.", ".SH.", ".SH."}},
        {{5, 5}, true, {".....", ".SH..", ".SH..", ".SH..", ".SH.."}},
        {{4, 5}, false, {"....", "....", "....", "....", "...."}},
    };
    for (const auto& c : cases) {
        spacer.resize(c.size);
        spacer.SetGrooved(c.grooved);
        QImage img = Canvas(c.size.width(), c.size.height());
        {
            QPainter p(&img);
            spacer.Paint(p);
        }
        EXPECT_EQ(Joined(Art(img, TestPalette())), Joined(c.art));
    }
}
