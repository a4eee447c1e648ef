/*
 * Checks where DropDownPosition places a drop-down against an owner rect and a work area, and how
 * a shown TDropDownWindow routes keys and outside clicks. TOwner is a line edit that is its own
 * key handler and logs key calls and TCancelModeEvents. This shows that keys typed in the
 * drop-down reach the owner and that a click outside hides the window and notifies it.
 */
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/KeyDispatch.h"
#include "tests/support/WidgetEvents.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace widgettest;

TEST(DropDownWindow, Placement)
{
    const QRect area(0, 0, 1024, 738);   // a screen with a 30-pixel panel at the bottom
    struct Case {
        const char* what;
        QRect owner;
        QSize size;
        TDropDownAlign align;
        int overlap;
        QPoint expected;
    };
    // Below is the owner's bottom minus the overlap: 100+21-1 = 120. At 650 that overflows 738, so
    // the window goes above at owner top minus height, 500. The corner case shows the overlap is
    // not used above: 700-150 = 550. Past the right edge, or with Right, the right edges line up
    // (1020-200 = 820), and x is clamped at 0 when 60-200 goes negative.
    const Case cases[] = {
        {"below, left edges together", {100, 100, 120, 21}, {200, 150}, TDropDownAlign::Left, 0, {100, 121}},
        {"overlapping the owner's bottom edge", {100, 100, 120, 21}, {200, 150}, TDropDownAlign::Left, 1, {100, 120}},
        {"above at the bottom edge", {100, 650, 120, 21}, {200, 150}, TDropDownAlign::Left, 0, {100, 500}},
        {"just fits below", {100, 567, 120, 21}, {200, 150}, TDropDownAlign::Left, 0, {100, 588}},
        {"no room above either: stays below", {100, 100, 120, 21}, {200, 700}, TDropDownAlign::Left, 0, {100, 121}},
        {"right-aligned at the right edge", {900, 100, 120, 21}, {200, 150}, TDropDownAlign::Left, 0, {820, 121}},
        {"right alignment asked for", {100, 100, 120, 21}, {200, 150}, TDropDownAlign::Right, 0, {20, 121}},
        {"kept inside the left edge", {10, 100, 50, 21}, {200, 150}, TDropDownAlign::Right, 0, {0, 121}},
        {"bottom right corner", {950, 700, 70, 21}, {200, 150}, TDropDownAlign::Left, 1, {820, 550}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropDownPosition(c.owner, c.size, area, c.align, c.overlap), c.expected) << c.what;
}

namespace {

class TOwner : public TKeyDispatch<QLineEdit>, public TKeyHandler {
public:
    TOwner() { SetKeyHandler(this); }
    QStringList Log;
    void KeyDown(int& Key, TShiftState) override { Log << QString("down %1").arg(Key); }
    void KeyPress(QChar& Key) override { Log << QString("press %1").arg(Key); }

protected:
    bool event(QEvent* e) override
    {
        // The cancel event is logged with its sender and global point and consumed; every other
        // event goes to the dispatch base, so keys still reach the handler.
        if (e->type() == TCancelModeEvent::EventType()) {
            auto* c = static_cast<TCancelModeEvent*>(e);
            Log << QString("cancel %1 %2,%3").arg(c->Sender->objectName()).arg(c->GlobalPos.x()).arg(c->GlobalPos.y());
            return true;
        }
        return TKeyDispatch<QLineEdit>::event(e);
    }
};

} // namespace

TEST(DropDownWindow, KeysGoToTheOwnerAndAnOutsideClickCancels)
{
    TForm f;
    auto* owner = f.Add(new TOwner);
    f.Show();
    FocusTo(owner);

    auto* drop = new TDropDownWindow(owner);
    drop->setObjectName("List");
    auto* list = new QListWidget(drop);
    list->addItems({"one", "two"});
    (new QVBoxLayout(drop))->addWidget(list);
    int hidden = 0;
    QObject::connect(drop, &TDropDownWindow::Hidden, [&] { ++hidden; });
    drop->resize(120, 80);
    drop->ShowAt(QPoint(40, 60));
    QCoreApplication::processEvents();
    ASSERT_TRUE(drop->IsDropped());

    // Typed into the list, the key reaches the owner as if the focus had stayed there.
    Key(list, Qt::Key_Down);
    Key(list, Qt::Key_A, Qt::NoModifier, "a");
    // Code 40 is the down arrow and 65 the A. The owner types the a itself, and the list's row
    // stays -1, so the list never handled these keys.
    EXPECT_EQ(owner->Log, (QStringList{"down 40", "down 65", "press a"}));
    EXPECT_EQ(owner->text(), "a");
    EXPECT_EQ(list->currentRow(), -1);
    // The owner passes keys on to the list itself.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    drop->SendKey(list, down);
    EXPECT_EQ(list->currentRow(), 0);

    // The click lands 10 pixels left of the window. The window hides, Hidden fires once, and the
    // owner gets a cancel naming the window with the click's global position.
    Click(drop, QPoint(-10, 5));
    EXPECT_FALSE(drop->IsDropped());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(owner->Log.last(), QString("cancel List %1,%2").arg(drop->mapToGlobal(QPoint(-10, 5)).x()).arg(drop->mapToGlobal(QPoint(-10, 5)).y()));
}
