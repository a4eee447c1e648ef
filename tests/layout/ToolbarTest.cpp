/*
 * Checks the layout routine LayoutToolbar case by case, and then the TLxToolbar widget that
 * applies it to its children. The table test runs each horizontal case a second time as a vertical
 * toolbar, with every size, rect and dock side transposed, so one table covers both orientations.
 * The widget tests cover the defaults and the border for each dock, the relayout after a child is
 * shown, deleted or resized, and the reset of the cross size on SetAlign. They also cover the
 * case-insensitive stored order of named controls, given between BeginLoading and Loaded.
 */
#include "layout/LxSpacer.h"
#include "layout/LxToolbar.h"
#include "layout/ToolbarLayout.h"

#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Params for a horizontal toolbar 32 high; every other field keeps its default, which the cases
// rely on being Margin 4 and RowHeight 25.
TToolbarLayoutParams Horizontal(int width, TAlign align = alTop)
{
    TToolbarLayoutParams p;
    p.ToolbarSize = QSize(width, 32);
    p.Align = align;
    return p;
}

// Plain buttons: the false flag marks an item that is not a spacer.
std::vector<TToolbarItem> Buttons(std::initializer_list<QSize> sizes)
{
    std::vector<TToolbarItem> items;
    for (QSize s : sizes)
        items.push_back({s, false});
    return items;
}

// Swaps x with y and width with height, mapping a horizontal rect onto its vertical twin.
QRect Transposed(const QRect& r) { return QRect(r.y(), r.x(), r.height(), r.width()); }

// Exchanges top with left and bottom with right; alNone and alClient have no twin and pass through
// unchanged.
TAlign MirrorAlign(TAlign a)
{
    switch (a) {
    case alTop: return alLeft;
    case alLeft: return alTop;
    case alBottom: return alRight;
    case alRight: return alBottom;
    default: return a;
    }
}

} // namespace

TEST(ToolbarLayout, RowsWrapAndAutoResize)
{
    struct Case {
        const char* what;
        std::vector<TToolbarItem> items;
        TToolbarLayoutParams params;
        std::vector<QRect> rects;
        int rows;
        std::optional<int> newWidth, newHeight;
    };
    // With Margin 4 and RowHeight 25, a 30x20 button sits at y 4 + (25 - 20) / 2 = 6, and each
    // further row adds 25; the auto height is rows * 25 + 2 * 4, so 33, 58 or 83.
    const QSize b(30, 20);
    auto noWrap = Horizontal(100);
    noWrap.WrapControls = false;
    auto noResize = Horizontal(100);
    noResize.AutoResize = false;
    auto margin0 = Horizontal(60);
    margin0.Margin = 0;
    margin0.RowHeight = 20;
    // An item wraps when it would end past width minus Margin: the fourth button would end at 94 +
    // 30 = 124 > 96. Centring halves toward zero, so a 31-high item gets 4 + (25 - 31) / 2 = 1 and
    // a 0-high one gets 4 + 25 / 2 = 16. Docked left, the new width is the longest row's end plus
    // Margin, 94 + 4 = 98. An empty toolbar still counts as one row.
    const Case cases[] = {
        {"three fit exactly", Buttons({b, b, b}), Horizontal(100),
         {QRect(4, 6, 30, 20), QRect(34, 6, 30, 20), QRect(64, 6, 30, 20)}, 1, {}, 33},
        {"fourth wraps", Buttons({b, b, b, b}), Horizontal(100),
         {QRect(4, 6, 30, 20), QRect(34, 6, 30, 20), QRect(64, 6, 30, 20), QRect(4, 31, 30, 20)}, 2, {}, 58},
        {"first never wraps", Buttons({{200, 20}, {10, 20}}), Horizontal(50),
         {QRect(4, 6, 200, 20), QRect(4, 31, 10, 20)}, 2, {}, 58},
        {"each wraps", Buttons({{60, 20}, {60, 20}, {60, 20}}), Horizontal(70),
         {QRect(4, 6, 60, 20), QRect(4, 31, 60, 20), QRect(4, 56, 60, 20)}, 3, {}, 83},
        {"no wrapping", Buttons({b, b, b, b}), noWrap,
         {QRect(4, 6, 30, 20), QRect(34, 6, 30, 20), QRect(64, 6, 30, 20), QRect(94, 6, 30, 20)}, 1, {}, 33},
        {"no auto-resize", Buttons({b, b, b, b}), noResize,
         {QRect(4, 6, 30, 20), QRect(34, 6, 30, 20), QRect(64, 6, 30, 20), QRect(4, 31, 30, 20)}, 2, {}, {}},
        {"centred across the row, halving toward zero", Buttons({{10, 15}, {10, 31}, {10, 0}}), Horizontal(100),
         {QRect(4, 9, 10, 15), QRect(14, 1, 10, 31), QRect(24, 16, 10, 0)}, 1, {}, 33},
        {"spacer is 8 by RowHeight + 4", {{QSize(3, 3), true}, {b, false}}, Horizontal(100),
         {QRect(4, 2, 8, 29), QRect(12, 6, 30, 20)}, 1, {}, 33},
        {"no margin", Buttons({b, b, b}), margin0,
         {QRect(0, 0, 30, 20), QRect(30, 0, 30, 20), QRect(0, 20, 30, 20)}, 2, {}, 40},
        {"docked left: width from the longest wrapped row", Buttons({b, b, b, b}), Horizontal(100, alLeft),
         {QRect(4, 6, 30, 20), QRect(34, 6, 30, 20), QRect(64, 6, 30, 20), QRect(4, 31, 30, 20)}, 2, 98, {}},
        {"docked right without wrapping: no resize", Buttons({b}), Horizontal(100, alRight),
         {QRect(4, 6, 30, 20)}, 1, {}, {}},
        {"not docked: no resize", Buttons({b, b, b, b}), Horizontal(100, alNone),
         {QRect(4, 6, 30, 20), QRect(34, 6, 30, 20), QRect(64, 6, 30, 20), QRect(4, 31, 30, 20)}, 2, {}, {}},
        {"client: no resize", Buttons({b}), Horizontal(100, alClient), {QRect(4, 6, 30, 20)}, 1, {}, {}},
        {"empty", {}, Horizontal(100), {}, 1, {}, 33},
    };
    // Each case is first checked as given, in the horizontal orientation.
    for (const auto& c : cases) {
        const auto r = LayoutToolbar(c.items, c.params);
        EXPECT_EQ(r.Rects, c.rects) << c.what;
        EXPECT_EQ(r.Rows, c.rows) << c.what;
        EXPECT_EQ(r.NewWidth, c.newWidth) << c.what;
        EXPECT_EQ(r.NewHeight, c.newHeight) << c.what;

        // The vertical orientation is the same layout with x and y, widths and heights,
        // top/left and bottom/right docking exchanged.
        auto vp = c.params;
        vp.Orientation = orVertical;
        vp.ToolbarSize = c.params.ToolbarSize.transposed();
        vp.Align = MirrorAlign(c.params.Align);
        auto vitems = c.items;
        for (auto& i : vitems)
            i.Size = i.Size.transposed();
        const auto v = LayoutToolbar(vitems, vp);
        std::vector<QRect> mirrored;
        for (const QRect& rect : c.rects)
            mirrored.push_back(Transposed(rect));
        EXPECT_EQ(v.Rects, mirrored) << "vertical " << c.what;
        EXPECT_EQ(v.Rows, c.rows) << "vertical " << c.what;
        // The size expectations cross over too: a horizontal case's new height is the vertical
        // toolbar's new width.
        EXPECT_EQ(v.NewWidth, c.newHeight) << "vertical " << c.what;
        EXPECT_EQ(v.NewHeight, c.newWidth) << "vertical " << c.what;
    }
}

TEST(Toolbar, DefaultsAndBorderSetUpPerAlign)
{
    TLxToolbar bar;
    EXPECT_EQ(bar.Align(), alTop);
    EXPECT_TRUE(bar.AutoResize());
    EXPECT_EQ(bar.Margin(), 4);
    EXPECT_EQ(bar.Orientation(), orHorizontal);
    EXPECT_EQ(bar.RowHeight(), 25);
    EXPECT_TRUE(bar.ShowDivider());
    EXPECT_TRUE(bar.WrapControls());
    EXPECT_EQ(bar.height(), 32);
    EXPECT_EQ(bar.BorderWidth(), 0);

    // The divider is a groove on the side that faces the dock, and undocked and client toolbars
    // use the top side. With the divider off, the side stays but the outer style drops to fsNone.
    struct Case { TAlign align; bool divider; TSides sides; TFrameStyle outer; };
    const Case cases[] = {
        {alTop, true, TSides{sdTop}, fsGroove},
        {alBottom, true, TSides{sdBottom}, fsGroove},
        {alLeft, true, TSides{sdLeft}, fsGroove},
        {alRight, true, TSides{sdRight}, fsGroove},
        {alNone, true, TSides{sdTop}, fsGroove},
        {alClient, false, TSides{sdTop}, fsNone},
        {alBottom, false, TSides{sdBottom}, fsNone},
    };
    for (const auto& c : cases) {
        // The divider is set before the align, and all rows run on one toolbar, so each row also
        // checks that the previous row's state is overwritten.
        bar.SetShowDivider(c.divider);
        bar.SetAlign(c.align);
        EXPECT_EQ(bar.BorderSides(), c.sides) << c.align;
        EXPECT_EQ(bar.BorderOuter(), c.outer) << c.align;
        EXPECT_EQ(bar.BorderInner(), fsNone);
        EXPECT_TRUE(bar.FrameSides().Empty());
        // Each SetAlign puts the size across the dock back to 32: the width for side docks, the
        // height otherwise.
        if (c.align == alLeft || c.align == alRight)
            EXPECT_EQ(bar.width(), 32) << c.align;
        else
            EXPECT_EQ(bar.height(), 32) << c.align;
    }
    // Turning the divider back on by itself, with the align still alBottom, restores the groove.
    bar.SetShowDivider(true);
    EXPECT_EQ(bar.BorderOuter(), fsGroove);
}

TEST(Toolbar, LaysOutItsChildrenAndResizesItself)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new TLxToolbar(&window);
    bar->setObjectName("LxToolbar1");
    layout->addWidget(bar);
    layout->addStretch();
    std::vector<QWidget*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* w = new QWidget(bar);
        w->setObjectName(QString("Button%1").arg(i + 1));
        w->resize(30, 20);
        buttons.push_back(w);
    }
    auto* spacer = new TLxSpacer(bar);
    spacer->setObjectName("LxSpacer1");
    spacer->resize(3, 3);
    // The window is widened by its layout's own margins, so the toolbar gets exactly 110 and 106
    // is left inside its right margin.
    window.resize(110 + layout->contentsMargins().left() + layout->contentsMargins().right(), 200);
    window.show();
    // Lets the show and resize events run, so the toolbar lays out its children.
    QApplication::processEvents();
    ASSERT_EQ(bar->width(), 110);

    // 4 + 30 + 30 + 30 = 94 fits in 106; the fourth wraps, the spacer follows it.
    EXPECT_EQ(buttons[0]->geometry(), QRect(4, 6, 30, 20));
    EXPECT_EQ(buttons[2]->geometry(), QRect(64, 6, 30, 20));
    EXPECT_EQ(buttons[3]->geometry(), QRect(4, 31, 30, 20));
    // The spacer follows the wrapped button on the second row: x is 4 + 30 = 34, y is 29 + (25 -
    // 29) / 2 = 27, and it is sized 8 by RowHeight + 4.
    EXPECT_EQ(spacer->geometry(), QRect(34, 27, 8, 29));
    EXPECT_EQ(bar->height(), 58);

    // Setting Align resets the height; on a shown toolbar that resize is the next layout.
    bar->SetAlign(alTop);
    EXPECT_EQ(bar->height(), 58);

    // Removing a listed control lays the rest out again.
    delete buttons[1];
    QApplication::processEvents();
    // Three buttons and the spacer remain. The row now ends at 64 + 30 = 94 and the spacer fits up
    // to 102, so there is one row and the height is 33.
    EXPECT_EQ(bar->ControlList().Count(), 4);
    EXPECT_EQ(buttons[3]->geometry(), QRect(64, 6, 30, 20));
    EXPECT_EQ(spacer->geometry(), QRect(94, 2, 8, 29));
    EXPECT_EQ(bar->height(), 33);

    // A child that grows moves the others along.
    buttons[0]->resize(60, 20);
    QApplication::processEvents();
    EXPECT_EQ(buttons[2]->geometry(), QRect(64, 6, 30, 20));
    EXPECT_EQ(buttons[3]->geometry(), QRect(4, 31, 30, 20));
    EXPECT_EQ(spacer->geometry(), QRect(34, 27, 8, 29));
    EXPECT_EQ(bar->height(), 58);
}

TEST(Toolbar, SettingAlignResetsTheSizeUntilTheNextLayout)
{
    // This toolbar is never shown, so the test calls LayoutControls itself.
    TLxToolbar bar;
    bar.resize(50, 32);
    for (int i = 0; i < 3; ++i)
        (new QWidget(&bar))->resize(30, 20);
    // In 50 wide, the first button ends at 4 + 30 = 34 and a second 30-wide one would pass 46, so
    // each button takes its own row: 3 * 25 + 8 = 83.
    bar.LayoutControls();
    EXPECT_EQ(bar.height(), 3 * 25 + 8);
    bar.SetAlign(alBottom);
    EXPECT_EQ(bar.height(), 32);
    bar.LayoutControls();
    EXPECT_EQ(bar.height(), 3 * 25 + 8);
    bar.SetAlign(alRight);
    EXPECT_EQ(bar.width(), 32);
}

TEST(Toolbar, VerticalToolbarDockedLeft)
{
    TLxToolbar bar;
    bar.SetAlign(alLeft);
    bar.SetOrientation(orVertical);
    bar.resize(32, 100);
    auto* a = new QWidget(&bar);
    a->resize(20, 30);
    auto* s = new TLxSpacer(&bar);
    // Vertical and docked left, items run downward within a column. The 20-wide control is centred
    // at x 4 + (25 - 20) / 2 = 6, and the unsized spacer takes 29 across at x 4 + (25 - 29) / 2 =
    // 2 and 8 along at y 4 + 30 = 34.
    bar.LayoutControls();
    EXPECT_EQ(a->geometry(), QRect(6, 4, 20, 30));
    EXPECT_EQ(s->geometry(), QRect(2, 34, 29, 8));
    EXPECT_EQ(bar.width(), 25 + 8);
}

TEST(Toolbar, StoredOrderOfControls)
{
    QWidget form;
    auto* bar = new TLxToolbar(&form);
    bar->resize(300, 32);
    EXPECT_TRUE(bar->ToolbarControls().isEmpty()) << "nothing is stored for an empty toolbar";

    // The stored names are given while loading and take effect at Loaded, after which
    // ToolbarControls reflects them.
    bar->BeginLoading();
    auto make = [&](const char* name) {
        auto* w = new QWidget(bar);
        w->setObjectName(name);
        w->resize(20, 20);
        return w;
    };
    QWidget* a = make("Alpha");
    QWidget* b = make("Beta");
    QWidget* c = make("Gamma");
    auto* elsewhere = new QWidget(&form);
    elsewhere->setObjectName("Elsewhere");
    // Names match case-insensitively: the second "Gamma" folds into "gamma" at index 0, so
    // "Elsewhere" and "Missing" hold 1 and 2, and "ALPHA" lands at 3.
    bar->SetToolbarControls({"gamma", "Elsewhere", "Missing", "ALPHA", "Gamma"});
    EXPECT_EQ(bar->ControlList().IndexOfName("GAMMA"), 0);
    EXPECT_EQ(bar->ControlList().IndexOfName("alpha"), 3);
    EXPECT_EQ(bar->ControlList().IndexOfName("Beta"), -1);
    bar->Loaded();

    // Named ones in stored order; a control elsewhere on the form is not taken; unnamed
    // children follow.
    EXPECT_EQ(bar->ToolbarControls(), QStringList({"Gamma", "Alpha", "Beta"}));
    // Each 20-wide control starts where the previous one ends: 4, 24, 44.
    EXPECT_EQ(c->x(), 4);
    EXPECT_EQ(a->x(), 24);
    EXPECT_EQ(b->x(), 44);
    EXPECT_EQ(elsewhere->parentWidget(), &form);

    // Without stored names the list is in child order.
    TLxToolbar plain;
    for (const char* n : {"One", "Two"})
        (new QWidget(&plain))->setObjectName(n);
    // The pending child events run here, which fills the list in creation order.
    QApplication::processEvents();
    EXPECT_EQ(plain.ToolbarControls(), QStringList({"One", "Two"}));
}

TEST(Toolbar, ControlListOperations)
{
    TLxToolbar bar;
    // A list of its own, separate from the toolbar's list, filled with stack widgets that are not
    // the toolbar's children.
    TLxToolbarControlList list(&bar);
    QWidget a, b;
    EXPECT_EQ(list.IndexOf(&a), -1);
    // Add returns the slot, and adding a widget that is already listed returns its existing slot
    // rather than adding a second entry.
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&b), 1);
    EXPECT_EQ(list.Add(&a), 0);
    // Remove returns the slot it emptied, or -1 when the widget is not listed; b then moves up to
    // slot 0.
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_EQ(list.Remove(&a), -1);
    EXPECT_EQ(list.IndexOf(&b), 0);
    // Names are deduplicated without regard to case.
    EXPECT_EQ(list.AddName("x"), 0);
    EXPECT_EQ(list.AddName("X"), 0);
    EXPECT_EQ(list.AddName("y"), 1);
}
