// The combo's button, formatting rectangle and list placement as arithmetic.
#include "controls/combo/ComboGeometry.h"

#include <gtest/gtest.h>

TEST(ComboGeometry, ButtonSizesFollowTheScrollBarWidth)
{
    struct Case {
        int cx;
        int panel, button;
    };
    const Case cases[] = {{16, 20, 16}, {10, 17, 15}, {13, 17, 15}, {20, 24, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        const TComboButtonSizes s = InitialComboButtonSizes(c.cx);
        EXPECT_EQ(s.PanelWidth, c.panel);
        EXPECT_EQ(s.PanelHeight, 17);
        EXPECT_EQ(s.ButtonWidth, c.button);
        // After the first layout the panel is as wide as the button.
        EXPECT_EQ(PositionComboButton(120, 21, ComboButtonWidth(c.cx), true).Panel.width(), c.button);
    }
}

TEST(ComboGeometry, PanelButtonAndTextRectangle)
{
    // Bordered: the button fills the panel; the text runs from 0 to 2 left of the panel.
    TComboButtonLayout l = PositionComboButton(100, 17, 16, true);
    EXPECT_EQ(l.Panel, QRect(84, 0, 16, 17));
    EXPECT_EQ(l.Button, QRect(0, 0, 16, 17));
    EXPECT_EQ(ComboEditRect(true, true, l.Panel.x(), 100, 17), QRect(QPoint(0, 0), QPoint(81, 17)));

    // Borderless: the button reaches one pixel above the client area; the text is 2 pixels
    // in from the top and left and ends 2 pixels left of the button.
    l = PositionComboButton(100, 17, 16, false);
    EXPECT_EQ(l.Button, QRect(0, -1, 16, 18));
    const QRect text = ComboEditRect(false, true, l.Panel.x(), 100, 17);
    EXPECT_EQ(text.left(), 2);
    EXPECT_EQ(text.top(), 2);
    EXPECT_EQ(text.right() + 1, l.Panel.x() - 2);
    EXPECT_EQ(text.bottom() + 1, 18);

    // Without the button the text runs to client width - 2.
    EXPECT_EQ(ComboEditRect(false, false, l.Panel.x(), 100, 17).right() + 1, 98);
}

TEST(ComboGeometry, ListRectangle)
{
    const QRect area(0, 0, 800, 600);
    struct Case {
        const char* name;
        QRect control;
        int items, dropDownCount, itemHeight, dropDownWidth;
        QRect expected;
    };
    const Case cases[] = {
        {"few items: every item + 4", {100, 100, 120, 21}, 3, 8, 13, 0, {100, 120, 120, 43}},
        {"many items: DropDownCount rows + 4", {100, 100, 120, 21}, 50, 8, 13, 0, {100, 120, 120, 108}},
        {"DropDownWidth", {100, 100, 120, 21}, 3, 8, 13, 200, {100, 120, 200, 43}},
        {"no items", {100, 100, 120, 21}, 0, 8, 13, 0, {100, 120, 120, 4}},
        {"bottom edge: above the control", {100, 560, 120, 21}, 50, 8, 13, 0, {100, 452, 120, 108}},
        {"fits just below", {100, 471, 120, 21}, 50, 8, 13, 0, {100, 491, 120, 108}},
        {"right edge: right-aligned", {700, 100, 100, 21}, 3, 8, 13, 150, {649, 120, 150, 43}},
        {"reaching the right edge exactly", {600, 100, 100, 21}, 3, 8, 13, 200, {499, 120, 200, 43}},
        {"wider than the room left: kept in", {10, 100, 100, 21}, 3, 8, 13, 900, {0, 120, 900, 43}},
        // Mend: too tall for both sides: below, cut to whole rows that fit.
        {"fits neither side", {100, 60, 120, 21}, 100, 60, 13, 0, {100, 80, 120, 511}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TComboListInput in;
        in.Control = c.control;
        in.ItemCount = c.items;
        in.DropDownCount = c.dropDownCount;
        in.ItemHeight = c.itemHeight;
        in.DropDownWidth = c.dropDownWidth;
        in.Area = area;
        const QRect r = ComboListRect(in);
        EXPECT_EQ(r, c.expected);
        EXPECT_GE(r.top(), area.top());
        EXPECT_LE(r.bottom(), area.bottom());
    }
}
