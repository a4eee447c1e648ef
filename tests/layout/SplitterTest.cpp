/*
 * Tests the splitter widget end to end inside a shown window. It covers defaults, percentage and
 * pixel limits, veto through OnChanging, resizing and orientation. It also covers painted bar
 * styles, mouse drags sent through the window, the cursor, and moving named controls into the
 * panes on Loaded. Percentages use the divisor extent minus half the splitter width, rounded half
 * to even, so the numbers below follow the SplitterMath rules.
 */
#include "layout/LxSplitter.h"
#include "tests/layout/PixelArt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <gtest/gtest.h>

using namespace pixelart;

namespace {

// A shown top-level window holding one splitter at its origin.
struct Window {
    QWidget top;
    TLxSplitter* splitter;
    // Counts OnChange calls. It is reset after show, so changes made while the window first lays
    // out are not counted.
    int changes = 0;

    explicit Window(QSize size = {200, 100})
    {
        splitter = new TLxSplitter(&top);
        splitter->setObjectName("LxSplitter1");
        top.resize(size);
        splitter->setGeometry(QRect(QPoint(0, 0), size));
        splitter->OnChange = [this](QObject*) { ++changes; };
        top.show();
        QApplication::processEvents();
        changes = 0;
    }

    // Mouse input enters through the window, as the platform delivers it: the widget under
    // the cursor receives the press and keeps the mouse until release.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, QPointF(at), QPointF(top.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(top.windowHandle(), &e);
    }
    void Press(QPoint at, Qt::MouseButton b = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, at, b, b); }
    void Move(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint at, Qt::MouseButton b = Qt::LeftButton) { Mouse(QEvent::MouseButtonRelease, at, b, Qt::NoButton); }
};

} // namespace

TEST(Splitter, Defaults)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    EXPECT_EQ(s.Orientation(), orHorizontal);
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(s.PositionMin(), -1);
    EXPECT_EQ(s.PositionMax(), -1);
    EXPECT_EQ(s.Percent(), 51) << "the first size change measures the position: 100 / 198";
    EXPECT_EQ(s.PercentMin(), 0);
    EXPECT_EQ(s.PercentMax(), 100);
    EXPECT_FALSE(s.UsePercent());
    EXPECT_EQ(s.SplitterWidth(), 4);
    EXPECT_EQ(s.SplitterStyle(), ssStandard);
    EXPECT_FALSE(s.RealTimeDrag());
    EXPECT_FALSE(s.LockBar());
    EXPECT_EQ(s.BorderOuter(), fsNone);
    EXPECT_EQ(s.UpperLeft().BorderOuter(), fsNone);
    EXPECT_EQ(s.BarRect(), QRect(100, 0, 4, 100));
    EXPECT_EQ(s.UpperLeftPane()->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(104, 0, 96, 100));
    TLxSplitter fresh;
    EXPECT_EQ(fresh.size(), QSize(200, 100));
    // A splitter that was never shown keeps 50, not the 51 the shown one measures.
    EXPECT_EQ(fresh.Percent(), 50);
    EXPECT_EQ(fresh.Position(), 100);
}

TEST(Splitter, PercentSetsPositionAndTurnsUsePercentOn)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.SetPercent(40);
    // 40 x 198 / 100 = 79.2 rounds to 79.
    EXPECT_EQ(s.Position(), 79);
    EXPECT_EQ(s.Percent(), 40);
    EXPECT_TRUE(s.UsePercent());
    EXPECT_EQ(w.changes, 1);
    s.SetPercent(40);
    EXPECT_EQ(w.changes, 1) << "setting the current value does nothing";

    // 0 % and 100 % are no limits while UsePercent is on.
    s.SetPercentMin(0);
    s.SetPercentMax(100);
    EXPECT_EQ(s.PositionMin(), -1);
    EXPECT_EQ(s.PositionMax(), -1);
    s.SetPercentMax(50);
    // 50 x 198 / 100 = 99.
    EXPECT_EQ(s.PositionMax(), 99);
    EXPECT_EQ(s.PercentMax(), 50);
    s.SetPercentMin(25);
    EXPECT_EQ(s.PositionMin(), 50);  // 49.5 rounds to even
    EXPECT_EQ(s.PercentMin(), 25);
    s.SetPercentMax(150);
    // Percentages above 100 are cut to 100, which again means no position limit.
    EXPECT_EQ(s.PercentMax(), 100);
    EXPECT_EQ(s.PositionMax(), -1);
}

TEST(Splitter, PositionLimits)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.SetPositionMax(500);
    // 500 is cut to the size limit 200 - 4 = 196. Its percentage, 196 x 100 / 198 = 98.99, rounds
    // to 99.
    EXPECT_EQ(s.PositionMax(), 196);
    EXPECT_EQ(s.PercentMax(), 99);
    s.SetSplitterStyle(ssGroove);
    s.SetBorderWidth(3);
    s.SetPositionMax(500);
    // Groove and border width 3 lower the limit to 200 - 4 - 4 - 6 = 186. Any negative value means
    // no limit (-1).
    EXPECT_EQ(s.PositionMax(), 186);
    s.SetPositionMax(-7);
    EXPECT_EQ(s.PositionMax(), -1);

    s.SetPositionMin(-9);
    EXPECT_EQ(s.PositionMin(), -1);
    s.SetPositionMax(60);
    s.SetPositionMin(80);
    EXPECT_EQ(s.PositionMax(), 80) << "a maximum below the minimum is raised to it";
    s.SetPositionMax(30);
    EXPECT_EQ(s.PositionMin(), 30) << "a maximum set below the minimum lowers it";

    // With minimum and maximum both 30, every position collapses to 30.
    s.SetPosition(10);
    EXPECT_EQ(s.Position(), 30);
    s.SetPosition(100);
    EXPECT_EQ(s.Position(), 30);
}

TEST(Splitter, HiddenLowerRightPaneLetsTheUpperLeftFillAndOnlyLimitsBelow)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.LowerRight().SetVisible(false);
    EXPECT_FALSE(s.LowerRight().Visible());
    EXPECT_EQ(s.UpperLeftPane()->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(s.BarRect().width(), 0);
    // With the lower-right pane hidden there is no upper clamp, but 0 still bounds the position
    // below.
    s.SetPosition(500);
    EXPECT_EQ(s.Position(), 500);
    s.SetPosition(-20);
    EXPECT_EQ(s.Position(), 0);
    s.LowerRight().SetVisible(true);
    // Shown again, the bar sits at the clamped position 0.
    EXPECT_EQ(s.BarRect(), QRect(0, 0, 4, 100));
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(4, 0, 196, 100));
}

TEST(Splitter, VetoKeepsPositionPercentAndLayout)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    bool allow = false;
    int asked = -1;
    s.OnChanging = [&](QObject* sender, int newPos, bool& allowChange) {
        EXPECT_EQ(sender, &s);
        asked = newPos;
        allowChange = allow;
    };
    const int percent = s.Percent();
    s.SetPosition(500);
    EXPECT_EQ(asked, 196) << "the handler sees the clamped position";
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(s.Percent(), percent);
    EXPECT_EQ(s.UpperLeftPane()->width(), 100);
    // The vetoed SetPercent leaves both percentage and position unchanged, and OnChange is not
    // raised for refused changes.
    s.SetPercent(30);
    EXPECT_EQ(s.Percent(), percent);
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(w.changes, 0);
    allow = true;
    s.SetPosition(60);
    EXPECT_EQ(s.Position(), 60);
    // Accepted: 60 x 100 / 198 = 30.3 gives 30.
    EXPECT_EQ(s.Percent(), 30);
    EXPECT_EQ(s.UpperLeftPane()->width(), 60);
    EXPECT_EQ(w.changes, 1);
}

TEST(Splitter, ResizeFollowsPercentOrReclampsPixels)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.SetUsePercent(true);
    s.SetPercent(50);
    // 50 x 198 / 100 = 99.
    EXPECT_EQ(s.Position(), 99);
    s.SetPercentMin(20);
    s.SetPercentMax(80);
    w.top.resize(402, 100);
    s.resize(402, 100);
    QApplication::processEvents();
    // At width 402 the divisor is 400, giving limits of 80 and 320, position 200, and a
    // lower-right pane from 204 to the edge.
    EXPECT_EQ(s.PositionMin(), 80);
    EXPECT_EQ(s.PositionMax(), 320);
    EXPECT_EQ(s.Position(), 200);
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(204, 0, 198, 100));

    // Collapsed to nothing the percentage is kept, so the bar comes back where it was.
    s.resize(0, 100);
    QApplication::processEvents();
    EXPECT_EQ(s.Percent(), 50);
    s.resize(202, 100);
    QApplication::processEvents();
    // 200 x 50 / 100 = 100.
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(s.Percent(), 50);

    // "No limit" survives resizing.
    s.SetPercentMax(100);
    s.resize(300, 100);
    QApplication::processEvents();
    EXPECT_EQ(s.PositionMax(), -1);
    EXPECT_EQ(s.PercentMax(), 100);

    // In pixels, a smaller splitter re-clamps the position.
    Window p;
    p.splitter->SetPosition(150);
    p.splitter->resize(100, 100);
    QApplication::processEvents();
    // In pixel mode, 150 re-clamps to the new limit 100 - 4 = 96, leaving the lower-right pane no
    // width.
    EXPECT_EQ(p.splitter->Position(), 96);
    EXPECT_EQ(p.splitter->LowerRightPane()->width(), 0);
}

TEST(Splitter, ResizeLaysPanesOutEvenWhenThePositionIsRefused)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.OnChanging = [](QObject*, int, bool& allow) { allow = false; };
    s.resize(300, 100);
    QApplication::processEvents();
    EXPECT_EQ(s.Position(), 100);
    // The pane rects are redone for the new width of 300 even though every position change is
    // refused.
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(104, 0, 196, 100));
}

TEST(Splitter, OrientationAndBarWidth)
{
    Window w(QSize(100, 200));
    TLxSplitter& s = *w.splitter;
    s.SetPercent(40);  // 0.4 x 98 = 39.2
    EXPECT_EQ(s.Position(), 39);
    s.SetPercentMax(50);
    // 50 x 98 / 100 = 49.
    EXPECT_EQ(s.PositionMax(), 49);
    s.SetOrientation(orVertical);  // extent 200, divisor 198: limits first, then 79
    EXPECT_EQ(s.PositionMax(), 99);
    EXPECT_EQ(s.Position(), 79);
    EXPECT_EQ(s.BarRect(), QRect(0, 79, 100, 4));
    // The lower-right pane starts after the 4-pixel bar, 79 + 4 = 83, and is 200 - 83 = 117 high.
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(0, 83, 100, 117));
    s.SetSplitterWidth(10);
    EXPECT_EQ(s.BarRect(), QRect(0, 79, 100, 10));
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(0, 89, 100, 111));
    // BarSize lists the left, top, right and bottom edges, so bottom is 79 + 10 = 89.
    EXPECT_EQ(s.BarSize(), (std::array<int, 4>{0, 79, 100, 89}));
}

TEST(Splitter, BarStylesPaintExactPixels)
{
    struct Case { TOrientation o; TSplitterStyle style; QString row; };
    // Panes and bar in the face colour; the two lines in the middle of the 4-pixel bar.
    const Case cases[] = {
        {orHorizontal, ssStandard, "BBBBBBBBBBBBBBBBBBBB"},
        {orHorizontal, ssGroove, "BBBBBBBBBBBSHBBBBBBB"},
        {orHorizontal, ssBump, "BBBBBBBBBBBHSBBBBBBB"},
    };
    // A bar at 10 spans columns 10 to 13. Groove puts shadow at 11 and highlight at 12, bump swaps
    // them, and standard draws no line.
    for (const auto& c : cases) {
        TLxSplitter s;
        s.setPalette(TestPalette());
        s.resize(20, 6);
        s.SetSplitterStyle(c.style);
        s.SetPosition(10);
        QImage img = Canvas(20, 6);
        s.render(&img);
        const QStringList art = Art(img, TestPalette());
        for (const QString& row : art)
            EXPECT_EQ(row, c.row) << c.style;
    }
    TLxSplitter v;
    v.setPalette(TestPalette());
    v.resize(6, 20);
    v.SetOrientation(orVertical);
    v.SetSplitterStyle(ssGroove);
    v.SetPosition(10);
    QImage img = Canvas(6, 20);
    v.render(&img);
    QStringList expected;
    // A vertical groove uses rows 11 and 12 the same way.
    for (int y = 0; y < 20; ++y)
        expected << (y == 11 ? "SSSSSS" : y == 12 ? "HHHHHH" : "BBBBBB");
    EXPECT_EQ(Joined(Art(img, TestPalette())), Joined(expected));
}

TEST(Splitter, DragWithTheMouseSetsThePositionOnRelease)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    ASSERT_EQ(w.top.childAt(101, 50), &s) << "the bar is the splitter's own surface";

    // Pressing at 101 is one pixel into the bar. That offset is kept, so releasing at 141 sets
    // 140.
    w.Press({101, 50});
    EXPECT_TRUE(s.Dragging());
    EXPECT_EQ(s.DragBarRect(), QRect(100, 0, 4, 100));
    w.Move({131, 50});
    EXPECT_EQ(s.DragBarRect(), QRect(130, 0, 4, 100));
    EXPECT_EQ(s.Position(), 100) << "the panes stay until release";
    w.Move({400, 60});  // beyond the window: the splitter keeps the mouse, clamped
    // Clamped to the limit 200 - 4 = 196.
    EXPECT_EQ(s.DragBarRect(), QRect(196, 0, 4, 100));
    w.Move({141, 50});
    w.Release({141, 50});
    EXPECT_FALSE(s.Dragging());
    EXPECT_TRUE(s.DragBarRect().isEmpty());
    EXPECT_EQ(s.Position(), 140);
    // 140 x 100 / 198 = 70.7 rounds to 71.
    EXPECT_EQ(s.Percent(), 71);
    EXPECT_EQ(s.UpperLeftPane()->width(), 140);
    EXPECT_EQ(w.changes, 1);

    // Release without moving: nothing changes.
    w.Press({142, 10});
    w.Release({142, 10});
    EXPECT_EQ(s.Position(), 140);
    EXPECT_EQ(w.changes, 1);

    // Only the left button drags, and only on the bar.
    w.Press({142, 10}, Qt::RightButton);
    EXPECT_FALSE(s.Dragging());
    w.Release({142, 10}, Qt::RightButton);
    w.Press({20, 10});
    EXPECT_FALSE(s.Dragging());
    w.Release({20, 10});
    EXPECT_EQ(s.Position(), 140);
}

TEST(Splitter, LockBarBlocksTheDrag)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.SetLockBar(true);
    // A locked bar does not start a drag, so neither the position nor OnChange moves.
    w.Press({101, 50});
    EXPECT_FALSE(s.Dragging());
    w.Move({150, 50});
    w.Release({150, 50});
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(w.changes, 0);
}

TEST(Splitter, VetoDuringDragKeepsThePosition)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.OnChanging = [](QObject*, int newPos, bool& allow) { allow = newPos < 120; };
    const int percent = s.Percent();
    // The press is 2 pixels into the bar, so moving to 162 proposes 160, which the handler refuses
    // as not below 120.
    w.Press({102, 50});
    w.Move({162, 50});
    EXPECT_EQ(s.DragBarRect(), QRect(160, 0, 4, 100)) << "the drag bar stays where the mouse is";
    w.Release({162, 50});
    EXPECT_EQ(s.Position(), 100);
    EXPECT_EQ(s.Percent(), percent);
    EXPECT_EQ(s.UpperLeftPane()->width(), 100);
    EXPECT_EQ(w.changes, 0);
}

TEST(Splitter, RealTimeDragMovesThePanesAtOnce)
{
    Window w(QSize(100, 200));
    TLxSplitter& s = *w.splitter;
    s.SetOrientation(orVertical);
    s.SetRealTimeDrag(true);
    s.SetPosition(50);
    // A real-time drag shows no separate drag bar. Each move sets the position and panes at once,
    // keeping the 2-pixel offset (82 - 2 = 80).
    w.Press({50, 52});
    EXPECT_TRUE(s.DragBarRect().isEmpty());
    w.Move({50, 82});
    EXPECT_EQ(s.Position(), 80);
    EXPECT_EQ(s.UpperLeftPane()->height(), 80);
    // Dragging above the top clamps to 0, and the release keeps it.
    w.Move({50, -100});
    EXPECT_EQ(s.Position(), 0);
    w.Release({50, -100});
    EXPECT_EQ(s.Position(), 0);
    EXPECT_TRUE(s.DragBarRect().isEmpty());
}

TEST(Splitter, CursorShowsOnTheBarUnlessLocked)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    // Hovering with no button pressed updates the cursor: a horizontal split cursor over the bar,
    // and the arrow once the bar is locked.
    w.Mouse(QEvent::MouseMove, {101, 50}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(s.cursor().shape(), Qt::SplitHCursor);
    s.SetLockBar(true);
    w.Mouse(QEvent::MouseMove, {102, 50}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(s.cursor().shape(), Qt::ArrowCursor);
}

TEST(Splitter, NamedControlsMoveIntoTheirPanesOnLoaded)
{
    QWidget form;
    auto* s = new TLxSplitter(&form);
    s->setObjectName("LxSplitter1");
    // Names given after BeginLoading are resolved on Loaded. Matching ignores case, the splitter's
    // own name and unknown names are dropped, and the stored lists take the controls' real names.
    s->BeginLoading();
    auto* tree = new QWidget(&form);
    tree->setObjectName("TreeView1");
    auto* memo = new QWidget(&form);
    memo->setObjectName("Memo1");
    auto* nested = new TLxSplitter(&form);
    nested->setObjectName("LxSplitter2");
    nested->SetPosition(30);
    s->SetUpperLeftControls({"treeview1", "LxSplitter1", "Nothing"});
    s->SetLowerRightControls({"Memo1", "LxSplitter2"});
    // SetBarSize places the bar right away, but Loaded lays out again from position 100.
    s->SetBarSize({90, 0, 94, 100});
    EXPECT_EQ(s->BarRect(), QRect(90, 0, 4, 100));
    s->Loaded();

    EXPECT_EQ(tree->parentWidget(), s->UpperLeftPane());
    EXPECT_EQ(memo->parentWidget(), s->LowerRightPane());
    EXPECT_EQ(nested->parentWidget(), s->LowerRightPane());
    EXPECT_EQ(nested->Position(), 30) << "a nested splitter ignores size changes while it moves";
    EXPECT_EQ(s->parentWidget(), &form) << "the splitter is not moved into itself";
    EXPECT_EQ(s->UpperLeftControls(), QStringList({"TreeView1"}));
    EXPECT_EQ(s->LowerRightControls(), QStringList({"Memo1", "LxSplitter2"}));
    EXPECT_EQ(s->BarRect(), QRect(100, 0, 4, 100)) << "laid out on Loaded";
}

TEST(Splitter, ShowControlShowsAPane)
{
    Window w;
    TLxSplitter& s = *w.splitter;
    s.UpperLeft().SetVisible(false);
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(0, 0, 200, 100));
    // ShowControl given a pane makes that pane visible and restores the split layout.
    s.ShowControl(s.UpperLeftPane());
    EXPECT_TRUE(s.UpperLeft().Visible());
    EXPECT_EQ(s.LowerRightPane()->geometry(), QRect(104, 0, 96, 100));
}
