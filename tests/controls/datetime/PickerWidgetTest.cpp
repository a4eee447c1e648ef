// The date-time picker on a shown form over a live query (date, time and date-time fields),
// with scripted services (today 2026-01-02 03:04:05): the text it shows, keys and clicks on
// elements, the drop-down calendar and its closing, a dangling binding, writing on exit and
// refused input leaving the row alone.
#include <QLineEdit>

#include "controls/calendar/CalendarPopupMenu.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/datetime/PopupCalendar.h"
#include "platform/widgets/DropDownWindow.h"
#include "tests/controls/EditFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QTimer>

namespace {

class PickerWidgetTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Query->Close();
        Exec("ALTER TABLE Opts ADD COLUMN At TIME");
        Exec("UPDATE Opts SET At = '14:30:00'");
        Query->Open();
    }
    TdaDBDateTimePicker* Picker(const char* field)
    {
        auto* p = Bound<TdaDBDateTimePicker>(QString::fromLatin1(field));
        p->setObjectName(QString::fromLatin1(field));
        return p;
    }
    void Focus(QWidget* w) { widgettest::FocusTo(w, Qt::TabFocusReason); }
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        widgettest::KeyToFocus(key, mods, text);
        QApplication::processEvents();
    }
    // A click on element `k` of the picker's text.
    void ClickElement(TdaDBDateTimePicker* p, int k)
    {
        const TElementSpan s = p->Model().LocateElement(k);
        const QFontMetrics fm(p->font());
        const int x = p->TextLeft() + fm.horizontalAdvance(s.TextBefore) + 1;
        widgettest::Click(p, QPoint(x, p->height() / 2));
        QApplication::processEvents();
    }
    int Beeps() const { return int(Scripted.S.Log.count(QStringLiteral("beep"))); }
};

} // namespace

TEST_F(PickerWidgetTest, ShowsEachKindThroughItsFormat)
{
    auto* date = Picker("BullDate");
    auto* stamp = Picker("Stamp");
    auto* time = Picker("At");
    Show();
    EXPECT_EQ(date->Model().Text(), QStringLiteral("12/24/2025"));
    EXPECT_EQ(stamp->Model().Text(), QStringLiteral("12/24/2025 10:30:00 AM"));
    EXPECT_EQ(time->Model().Text(), QStringLiteral("2:30 PM"));   // the short time format
    EXPECT_TRUE(time->ButtonPanel()->isHidden());   // no calendar for a time
    EXPECT_FALSE(date->ButtonPanel()->isHidden());
    EXPECT_EQ(date->Epoch(), 1950);
}

TEST_F(PickerWidgetTest, NullFieldShowsNothingAndDropsDownAtToday)
{
    Query->Close();
    Exec("UPDATE Opts SET BullDate = NULL");
    Query->Open();
    auto* p = Picker("BullDate");
    Show();
    EXPECT_TRUE(p->Model().Text().isEmpty());
    Focus(p);
    EXPECT_TRUE(p->Model().Text().isEmpty());
    Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(p->IsDroppedDown());
    ASSERT_NE(p->Calendar(), nullptr);
    EXPECT_TRUE(p->DropDownWindow()->isVisible());
    EXPECT_EQ(p->Model().Text(), QStringLiteral("1/2/2026"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd"), p->Calendar()->Date()), QStringLiteral("2026-01-02"));
    EXPECT_TRUE(p->hasFocus() || p->DropDownWindow()->isVisible());
    // A key while down moves the calendar, and the picker follows.
    Press(Qt::Key_Right);
    EXPECT_EQ(p->Model().Text(), QStringLiteral("1/3/2026"));
    // A press outside both windows closes the calendar keeping the date.
    const QPoint outside = p->DropDownWindow()->mapFromGlobal(Other->mapToGlobal(QPoint(2, 2)));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(outside), QPointF(Other->mapToGlobal(QPoint(2, 2))),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p->DropDownWindow(), &press);
    QApplication::processEvents();
    EXPECT_FALSE(p->IsDroppedDown());
    EXPECT_EQ(p->Model().Text(), QStringLiteral("1/3/2026"));
    Focus(Other);
    Query->Post();
    EXPECT_EQ(Stored("BullDate"), QStringLiteral("2026-01-03"));
}

TEST_F(PickerWidgetTest, CalendarMenusDoNotCloseTheDropDown)
{
    auto* p = Picker("BullDate");
    Show();
    Focus(p);
    widgettest::Click(p->Button(), QPoint(3, 3));
    QApplication::processEvents();
    ASSERT_TRUE(p->IsDroppedDown());
    TdaPopupCalendar* cal = p->Calendar();
    // While a menu of the calendar is open, an outside press is the menu's: the drop-down
    // stays (Qt hands the press to the menu; the picker ignores a cancel meanwhile).
    bool stayed = false;
    QTimer::singleShot(0, cal, [&] {
        TCalendarPopupMenu* menu = cal->MonthMenu();
        ASSERT_TRUE(cal->IsPopupShowing());
        TCancelModeEvent cancel(p->DropDownWindow(), QPoint(0, 0));
        QApplication::sendEvent(p, &cancel);
        stayed = p->IsDroppedDown();
        for (size_t i = 0; i < menu->Items().size(); ++i)
            if (menu->Items()[i].Value == 3 && menu->Items()[i].Kind == TCalendarMenuItem::Month)
                menu->Choose(int(i));
    });
    const TMonthCalendarModel& m = cal->Model();
    QRect monthRect, yearRect;
    m.Layout().TitleParts(0, m.TitleMonthText(0), m.TitleYearText(0), monthRect, yearRect);
    widgettest::Click(cal, monthRect.center());
    QApplication::processEvents();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(p->IsDroppedDown());
    EXPECT_EQ(p->Model().Text(), QStringLiteral("3/24/2025"));   // the picker follows the calendar
    // A click on a day closes it, accepting.
    widgettest::Click(cal, m.Layout().Cell(0, 3, 2).center());
    QApplication::processEvents();
    EXPECT_FALSE(p->IsDroppedDown());
    // The button again drops down; Esc cancels back to the value at drop-down.
    const QString before = p->Model().Text();
    widgettest::Click(p->Button(), QPoint(3, 3));
    ASSERT_TRUE(p->IsDroppedDown());
    Press(Qt::Key_Right);
    EXPECT_NE(p->Model().Text(), before);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(p->IsDroppedDown());
    EXPECT_EQ(p->Model().Text(), before);
}

TEST_F(PickerWidgetTest, KeysChangeOneElementAndLeavingWrites)
{
    auto* p = Picker("Stamp");
    Show();
    Focus(p);
    EXPECT_TRUE(p->Model().WholeTextSelected());
    ClickElement(p, 2);
    EXPECT_EQ(p->Model().ElementIndex(), 2);
    Press(Qt::Key_Up);
    EXPECT_EQ(p->Model().Text(), QStringLiteral("12/25/2025 10:30:00 AM"));
    Press(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    Press(Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    EXPECT_EQ(p->Model().Text(), QStringLiteral("12/30/2025 10:30:00 AM"));
    EXPECT_EQ(p->Model().ElementIndex(), 3);
    ClickElement(p, 5);   // minutes
    Press(Qt::Key_Down);
    EXPECT_EQ(p->Model().Text(), QStringLiteral("12/30/2025 10:29:00 AM"));
    Focus(Other);
    Query->Post();
    EXPECT_EQ(Stored("Stamp"), QStringLiteral("2025-12-30 10:29:00"));
    // The time field keeps its own day and takes the new time.
    auto* time = Picker("At");
    Show();
    Focus(time);
    ClickElement(time, 1);
    Press(Qt::Key_Up);
    EXPECT_EQ(time->Model().Text(), QStringLiteral("3:30 PM"));
    Focus(Other);
    Query->Post();
    EXPECT_EQ(Stored("At"), QStringLiteral("15:30:00"));
}

TEST_F(PickerWidgetTest, RefusedInputLeavesTheRowAlone)
{
    auto* p = Picker("BullDate");
    p->SetMaxDate(EncodeDate(2026, 6, 30));
    Show();
    const QString row = Row();
    Focus(p);
    for (const QString& clip : {QStringLiteral("31/31/2026"), QStringLiteral("abc"), QString(10000, QLatin1Char('9')),
                                QStringLiteral("1/1/10000"), QStringLiteral("1/1/0000"), QStringLiteral("7/1/2026")}) {
        QApplication::clipboard()->setText(clip);
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(p->Model().Text(), QStringLiteral("12/24/2025")) << clip.left(12).toStdString();
    }
    ClickElement(p, 1);
    Press(Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));   // February
    ClickElement(p, 2);
    Press(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    Press(Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));   // 30 February: refused
    EXPECT_GE(Beeps(), 1);
    EXPECT_THROW(p->SetDate(EncodeDate(2027, 1, 1)), EDateTimeError);
    EXPECT_THROW(p->SetMinDate(EncodeDate(2027, 1, 1)), EDateTimeError);
    Press(Qt::Key_Escape);
    Focus(Other);
    Query->Post();
    EXPECT_EQ(Row(), row);
}

TEST_F(PickerWidgetTest, DanglingBindingShowsNothingAndIgnoresKeys)
{
    auto* p = Picker("NoSuchField");
    Show();
    Focus(p);
    EXPECT_TRUE(p->Model().Text().isEmpty());
    Press(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    Press(Qt::Key_Up);
    Press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(p->Model().Text().isEmpty());
    EXPECT_FALSE(p->IsDroppedDown());
}

TEST_F(PickerWidgetTest, UnboundPickerForTheFilterWindow)
{
    auto* p = ShownForm().Add(new TdaDBDateTimePicker);
    p->SetUnboundDataType(daDTEdtDate);
    Show();
    EXPECT_EQ(p->GetDate(), 0);
    EXPECT_TRUE(p->Model().Text().isEmpty());
    Focus(p);
    Press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));   // today, and on to the day
    EXPECT_EQ(p->Model().Text(), QStringLiteral("1/2/2026"));
    EXPECT_EQ(p->Model().ElementIndex(), 2);
    Press(Qt::Key_Up);
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd"), p->GetDate()), QStringLiteral("2026-01-03"));
    Press(Qt::Key_Escape);   // back to the value at entry: empty
    EXPECT_EQ(p->GetDate(), 0);
}
