#include "controls/edits/DBEdit.h"
#include "controls/edits/HostGrid.h"
#include "tests/controls/EditFixture.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace widgettest;

namespace {

// A grid that records the keys an edit hands back to it.
class TFakeGrid : public QWidget, public IHostGrid {
public:
    TFakeGrid() { setFocusPolicy(Qt::StrongFocus); }
    QWidget* GridWidget() override { return this; }
    bool AlwaysShowEditor() const override { return Always; }
    bool GridTabs() const override { return Tabs; }
    QColor GridFontColor() const override { return Qt::darkBlue; }
    bool GridFocused() const override { return hasFocus(); }
    bool TakeFocus() override
    {
        setFocus(Qt::OtherFocusReason);
        return hasFocus();
    }
    void ReceiveKey(int& Key, TShiftState Shift) override { Received << QString("%1/%2").arg(Key).arg(Shift); }
    void FireOnKeyDown(int& Key, TShiftState Shift) override
    {
        Fired << Key;
        if (Key == ChangeF2To)
            Key = VK_DOWN;
    }
    bool Always = false, Tabs = true;
    int ChangeF2To = -1;
    QStringList Received;
    QList<int> Fired;
};

} // namespace

TEST_F(EditTest, NavigationKeysGoBackToTheHostGrid)
{
    auto& form = ShownForm();
    auto* grid = form.Add(new TFakeGrid);
    auto* edit = new TdaDBEdit(grid);
    (new QVBoxLayout(grid))->addWidget(edit);
    edit->SetDataSource(Source.get());
    edit->SetDataField("Gen");
    Show();

    struct Case { int key; Qt::KeyboardModifiers mods; QString received; };
    const Case toGrid[] = {
        {Qt::Key_Up, Qt::NoModifier, "38/0"},      {Qt::Key_Down, Qt::NoModifier, "40/0"},
        {Qt::Key_PageUp, Qt::NoModifier, "33/0"},  {Qt::Key_PageDown, Qt::NoModifier, "34/0"},
        {Qt::Key_Delete, Qt::ControlModifier, "46/4"}, {Qt::Key_Insert, Qt::NoModifier, "45/0"},
        {Qt::Key_Escape, Qt::NoModifier, "27/0"},   // not modified: the grid's
        {Qt::Key_Tab, Qt::NoModifier, "9/0"},       {Qt::Key_Return, Qt::NoModifier, "13/0"},
    };
    for (const Case& c : toGrid) {
        FocusTo(edit);
        grid->Received.clear();
        Key(edit->EditWidget(), c.key, c.mods);
        EXPECT_EQ(grid->Received, QStringList{c.received}) << c.key;
        EXPECT_TRUE(grid->hasFocus()) << c.key;
    }

    // Keys the edit keeps: Alt+Down, Shift+Insert (paste), and End/Right unless
    // dgAlwaysShowEditor with the caret at the end. Unused keys fire the grid's OnKeyDown.
    FocusTo(edit);
    grid->Received.clear();
    grid->Fired.clear();
    edit->SetSelStart(2);
    Key(edit->EditWidget(), Qt::Key_Down, Qt::AltModifier);
    Key(edit->EditWidget(), Qt::Key_End);
    EXPECT_TRUE(grid->Received.isEmpty());
    EXPECT_EQ(grid->Fired, (QList<int>{VK_DOWN, VK_END}));
    EXPECT_TRUE(edit->IsFocused());
    grid->Always = true;
    edit->SetSelStart(2);
    Key(edit->EditWidget(), Qt::Key_Right);      // in the middle: the edit moves its caret
    EXPECT_TRUE(grid->Received.isEmpty());
    EXPECT_EQ(edit->SelStart(), 3);
    edit->SetSelStart(int(edit->Text().size()));
    Key(edit->EditWidget(), Qt::Key_Right);      // at the end: the grid's
    EXPECT_EQ(grid->Received, QStringList{"39/0"});
    FocusTo(edit);
    edit->SetSelStart(0);
    Key(edit->EditWidget(), Qt::Key_Home);       // at the start: the grid's
    EXPECT_EQ(grid->Received.last(), "36/0");

    // F2 fires the grid's OnKeyDown and ends there, the selection removed; a key the
    // handler changed goes on (and, unused, fires OnKeyDown once more).
    FocusTo(edit);
    grid->Received.clear();
    grid->Fired.clear();
    Key(edit->EditWidget(), Qt::Key_F2);
    EXPECT_TRUE(grid->Received.isEmpty());
    EXPECT_EQ(edit->SelLength(), 0);
    EXPECT_EQ(grid->Fired, QList<int>{VK_F2});
    grid->ChangeF2To = VK_F2;
    Key(edit->EditWidget(), Qt::Key_F2);
    EXPECT_EQ(grid->Fired, (QList<int>{VK_F2, VK_F2, VK_DOWN}));
    EXPECT_TRUE(grid->Received.isEmpty());

    // Esc with a change pending restores the value instead, and the grid takes the focus.
    FocusTo(edit);
    grid->Received.clear();
    Type(edit->EditWidget(), "x");
    Key(edit->EditWidget(), Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "Brevin");
    EXPECT_TRUE(grid->Received.isEmpty());
    EXPECT_TRUE(grid->hasFocus());
    // Inside a grid without a border the text sits 2 pixels in.
    edit->SetBorder(false);
    EXPECT_EQ(edit->EditRectInset(), 2);
}

TEST_F(EditTest, ScrollingAWrappedEditInAGridFocusesIt)
{
    auto& form = ShownForm();
    auto* grid = form.Add(new TFakeGrid);
    auto* edit = new TdaDBEdit(grid);
    (new QVBoxLayout(grid))->addWidget(edit);
    edit->SetWordWrap(true);
    edit->SetShowVertScrollBar(true);
    Show();
    FocusTo(Other);
    auto* memo = qobject_cast<QPlainTextEdit*>(edit->EditWidget());
    ASSERT_TRUE(memo);
    memo->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(edit->IsFocused());
}

TEST_F(EditTest, TextInsetByBorderAndPlace)
{
    auto* edit = ShownForm().Add(new TdaDBEdit);
    EXPECT_EQ(edit->EditRectInset(), 0);
    edit->SetBorder(false);
    EXPECT_EQ(edit->EditRectInset(), 1);
}
