// The calendar control on screen (offscreen): clicks, drags, the title's buttons and menus,
// keys and bold days.
#include "controls/calendar/CalendarDates.h"
#include "controls/calendar/MonthCalendar.h"
#include "platform/Exception.h"
#include "platform/widgets/FontMeasurer.h"
#include "tests/controls/calendar/CalendarFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {

// Counts Show events of the widgets it filters; the test sets Count to 1 for the showing already
// seen, so a later Show means the menu opened a second time.
class ShowCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ++Count;
            // A menu that opens again is closed at once, so a failing test cannot hang.
            if (Count > 1)
                QTimer::singleShot(0, watched, [w = static_cast<QWidget*>(watched)] { w->close(); });
        }
        // Returning false lets the watched widget handle every event as usual.
        return false;
    }
};

class MonthCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Top-left alignment keeps the layout from stretching the calendar, so its size and cell
        // positions come from the calendar itself.
        Cal = Form.Add(new TdaMonthCalendar);
        Cal->setObjectName(QStringLiteral("MonthCalendar1"));
        Form.layout->setAlignment(Cal, Qt::AlignLeft | Qt::AlignTop);
        Form.Show();
        // The handler is attached after the form is shown, so nothing during setup is counted as a
        // change.
        Cal->OnChange = [this](QObject*) { ++Changes; };
    }
    // The centre of the cell showing `day`.
    QPoint DayPoint(TDateTime date) const
    {
        // Each visible month's 6×7 grid is scanned for a cell showing the date inside its own
        // month, so a leading or trailing day of a neighbouring month is never picked; if none
        // matches the test fails and (-1, -1) is returned.
        const TMonthCalendarModel& m = Cal->Model();
        for (int i = 0; i < m.VisibleCount(); ++i)
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 7; ++col) {
                    int day;
                    bool inMonth;
                    if (m.CellShown(i, row, col, day, inMonth) && day == int(date) && inMonth)
                        return m.Layout().Cell(i, row, col).center();
                }
        ADD_FAILURE() << "not shown: " << Day(date).toStdString();
        return QPoint(-1, -1);
    }
    QPoint TitlePart(bool year, int i = 0) const
    {
        const TMonthCalendarModel& m = Cal->Model();
        QRect monthRect, yearRect;
        // The layout measures the model's title texts for month i and splits the title into the
        // month part and the year part.
        m.Layout().TitleParts(i, m.TitleMonthText(i), m.TitleYearText(i), monthRect, yearRect);
        return (year ? yearRect : monthRect).center();
    }
    void Press(const QPoint& p, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // The left button causes the press; `buttons` is the set held down afterwards.
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(Cal->mapToGlobal(p)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(Cal, &e);
    }
    void Move(const QPoint& p, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // No button causes a move; with the default held left button the move reads as a drag, and
        // passing Qt::NoButton makes it a plain hover.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(Cal->mapToGlobal(p)), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(Cal, &e);
    }
    void Release(const QPoint& p)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(p), QPointF(Cal->mapToGlobal(p)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Cal, &e);
    }
    int Beeps() const { return int(Scripted.S.Log.count(QStringLiteral("beep"))); }
    // A press that Qt hands to an open menu when it lands outside it, at a calendar point.
    void PressOutsideMenu(TCalendarPopupMenu* menu, const QPoint& calendarPoint)
    {
        // The calendar point goes to global coordinates and then into the menu's own coordinates,
        // as a press outside an open menu arrives.
        const QPoint g = Cal->mapToGlobal(calendarPoint);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(menu->mapFromGlobal(g)), QPointF(g), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &e);
    }
    static int IndexOf(const TCalendarPopupMenu* menu, int value)
    {
        // The first item whose Value matches and that is not the EditYear kind is returned; -1
        // when none matches.
        const auto& items = menu->Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].Value == value && items[i].Kind != TCalendarMenuItem::EditYear)
                return int(i);
        return -1;
    }

    TScriptedScope Scripted;
    TFixedFontMeasurer Fixed;
    // Members are built in declaration order, so Fixed exists before the scope that takes it.
    TFontMeasurerScope MeasurerScope{Fixed};
    TFormatSettingsGuard Settings;
    widgettest::TForm Form;
    TdaMonthCalendar* Cal = nullptr;
    int Changes = 0;
};

} // namespace

TEST_F(MonthCalendarTest, ClickingADaySelectsItAndKeepsTheTime)
{
    EXPECT_EQ(Cal->size(), QSize(161, 155));   // the minimum size from the font
    QStringList downs;
    // The handler receives the button and the day split into month, day and year.
    Cal->OnMouseDown = [&](QObject* sender, TMouseButton b, TShiftState, int, int, int month, int day, int year) {
        EXPECT_EQ(sender, Cal);
        downs << QStringLiteral("%1 %2-%3-%4").arg(b).arg(year).arg(month).arg(day);
    };
    widgettest::Click(Cal, DayPoint(D(2026, 1, 20)));
    EXPECT_EQ(Str(Cal->Date()), "2026-01-20 03:04:05");
    EXPECT_EQ(Changes, 1);
    // The left button is reported as 0, and month and day are not zero-padded.
    EXPECT_EQ(downs, QStringList({"0 2026-1-20"}));
    EXPECT_TRUE(Cal->hasFocus());
    // A day of the next month shown in the trailing days: selected, and its month comes.
    widgettest::Click(Cal, Cal->Model().Layout().Cell(0, 5, 6).center());
    EXPECT_EQ(Str(Cal->Date()), "2026-02-07 03:04:05");
    EXPECT_EQ(Cal->Model().FirstVisibleMonth(), caldates::MonthIndex(2026, 2));
}

TEST_F(MonthCalendarTest, ClickingADayAfterMaxDateSelectsMaxDate)
{
    Cal->SetMaxDate(D(2026, 1, 15));
    widgettest::Click(Cal, DayPoint(D(2026, 1, 20)));
    // A click past MaxDate selects MaxDate, and one before MinDate selects MinDate, each keeping
    // the time.
    EXPECT_EQ(Str(Cal->Date()), "2026-01-15 03:04:05");
    Cal->SetMinDate(D(2026, 1, 10));
    widgettest::Click(Cal, DayPoint(D(2026, 1, 3)));
    EXPECT_EQ(Str(Cal->Date()), "2026-01-10 03:04:05");
}

TEST_F(MonthCalendarTest, MovingOverDaysBeyondTheLimitsChangesNothing)
{
    Cal->SetMaxDate(D(2026, 1, 15));
    int moves = 0;
    Cal->OnMouseMove = [&](QObject*, TShiftState, int, int, int, int, int) { ++moves; };
    Press(DayPoint(D(2026, 1, 10)));
    EXPECT_EQ(Day(Cal->Date()), "2026-01-10");
    // A drag onto a day past MaxDate neither moves the date nor reaches OnMouseMove.
    Move(DayPoint(D(2026, 1, 20)));
    EXPECT_EQ(Day(Cal->Date()), "2026-01-10");
    EXPECT_EQ(moves, 0);
    Move(DayPoint(D(2026, 1, 12)));   // within the limits the drag follows
    EXPECT_EQ(Day(Cal->Date()), "2026-01-12");
    EXPECT_EQ(moves, 1);
    Release(DayPoint(D(2026, 1, 12)));
    Move(DayPoint(D(2026, 1, 14)), Qt::NoButton);   // after the release: only reported
    EXPECT_EQ(Day(Cal->Date()), "2026-01-12");
    EXPECT_EQ(moves, 2);
}

TEST_F(MonthCalendarTest, NextButtonAtTheLastAllowedMonthBeepsAndSelectsMaxDate)
{
    Cal->SetMaxDate(D(2026, 1, 20));
    // With MaxDate in the shown month, Next cannot page, so it beeps, selects MaxDate and fires
    // one change.
    widgettest::Click(Cal, Cal->Model().Layout().NextButton().center());
    EXPECT_EQ(Str(Cal->Date()), "2026-01-20 03:04:05");
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Changes, 1);
    widgettest::Click(Cal, Cal->Model().Layout().PrevButton().center());
    // Prev pages back a month and keeps the day, 20, without a beep.
    EXPECT_EQ(Str(Cal->Date()), "2025-12-20 03:04:05");
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(MonthCalendarTest, ASecondClickOnTheTitleClosesTheYearMenuWithoutReopeningIt)
{
    ShowCounter shows;
    bool open = false;
    size_t items = 0;
    // Queued before the click, the lambda runs while the year menu is open, checks its state, then
    // presses outside it on the year text, which must close it without a second Show.
    QTimer::singleShot(0, Cal, [&] {
        TCalendarPopupMenu* menu = Cal->YearMenu();
        ASSERT_NE(menu, nullptr);
        open = menu->isVisible() && Cal->IsPopupShowing();
        items = menu->Items().size();
        EXPECT_EQ(menu->ColumnCount(), 2);
        // Under the year text (the offscreen window may shift by its frame meanwhile).
        const QPoint at = Cal->mapToGlobal(Cal->Model().YearMenuPoint(Cal->HitTest(TitlePart(true))));
        // A drift of a few pixels is tolerated for the offscreen window's frame.
        EXPECT_LE((menu->pos() - at).manhattanLength(), 4);
        shows.Count = 1;
        menu->installEventFilter(&shows);
        PressOutsideMenu(menu, TitlePart(true));
    });
    widgettest::Click(Cal, TitlePart(true));
    EXPECT_TRUE(open);
    // The year menu has 20 items laid out in two columns.
    EXPECT_EQ(items, 20u);
    EXPECT_EQ(shows.Count, 1);
    EXPECT_FALSE(Cal->YearMenu()->isVisible());
    EXPECT_FALSE(Cal->IsPopupShowing());
    EXPECT_FALSE(Cal->YearMenuShown);
    // Closing the menu this way leaves the date as it was.
    EXPECT_EQ(Str(Cal->Date()), "2026-01-02 03:04:05");

    // The next click opens it again.
    QTimer::singleShot(0, Cal, [&] { Cal->YearMenu()->close(); });
    widgettest::Click(Cal, TitlePart(true));
    EXPECT_EQ(shows.Count, 2);
    EXPECT_TRUE(Cal->YearMenuShown);   // closed without a choice
}

TEST_F(MonthCalendarTest, ChoosingAYearAndAMonthFromTheTitleMenus)
{
    QTimer::singleShot(0, Cal, [&] {
        TCalendarPopupMenu* menu = Cal->YearMenu();
        ASSERT_NE(menu, nullptr);
        // Choosing 1995 changes only the year, keeping month, day and time, and fires one change.
        menu->Choose(IndexOf(menu, 1995));
    });
    widgettest::Click(Cal, TitlePart(true));
    EXPECT_EQ(Str(Cal->Date()), "1995-01-02 03:04:05");
    EXPECT_FALSE(Cal->YearMenuShown);
    EXPECT_EQ(Changes, 1);

    bool checked = false;
    QTimer::singleShot(0, Cal, [&] {
        TCalendarPopupMenu* menu = Cal->MonthMenu();
        // The first item, January, is checked as the title's month while the menu is open;
        // choosing 3 moves to March.
        checked = menu->Items()[0].Checked && Cal->IsPopupShowing();
        menu->Choose(IndexOf(menu, 3));
    });
    widgettest::Click(Cal, TitlePart(false));
    EXPECT_TRUE(checked);
    EXPECT_EQ(Str(Cal->Date()), "1995-03-02 03:04:05");
    EXPECT_EQ(Changes, 2);
}

TEST_F(MonthCalendarTest, MenuKeysChooseAndEscapeCloses)
{
    QTimer::singleShot(0, Cal, [&] {
        TCalendarPopupMenu* menu = Cal->MonthMenu();
        EXPECT_EQ(menu->HighlightedIndex(), 0);   // the title's month
        // Down moves the highlight from January to February and Return chooses it.
        widgettest::Key(menu, Qt::Key_Down);
        widgettest::Key(menu, Qt::Key_Return);
    });
    widgettest::Click(Cal, TitlePart(false));
    EXPECT_EQ(Day(Cal->Date()), "2026-02-02");
    // Escape closes the month menu without changing the date.
    QTimer::singleShot(0, Cal, [&] { widgettest::Key(Cal->MonthMenu(), Qt::Key_Escape); });
    widgettest::Click(Cal, TitlePart(false));
    EXPECT_EQ(Day(Cal->Date()), "2026-02-02");
    EXPECT_TRUE(Cal->MonthMenuShown);
}

TEST_F(MonthCalendarTest, KeysReachTheCalendar)
{
    widgettest::FocusTo(Cal);
    widgettest::Key(Cal, Qt::Key_PageUp);
    EXPECT_EQ(Day(Cal->Date()), "2025-12-02");
    widgettest::Key(Cal, Qt::Key_Right);
    EXPECT_EQ(Day(Cal->Date()), "2025-12-03");
    // PageUp moves back a month and Right a day, each firing one change.
    EXPECT_EQ(Changes, 2);
    // The paging and arrow keys are kept from shortcuts and the dialog; with Ctrl they are not.
    QKeyEvent kept(QEvent::ShortcutOverride, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(Cal, &kept);
    EXPECT_TRUE(kept.isAccepted());
    QKeyEvent passed(QEvent::ShortcutOverride, Qt::Key_Down, Qt::ControlModifier);
    // The event starts ignored, so an accepted state afterwards could only come from the calendar.
    passed.ignore();
    QApplication::sendEvent(Cal, &passed);
    EXPECT_FALSE(passed.isAccepted());
}

TEST_F(MonthCalendarTest, DraggingSelectsARangeAndReportsItAtRelease)
{
    Cal->SetOptions(MonthOption(mdoMultiSelect));
    Cal->SetMaxSelectCount(3);
    Press(DayPoint(D(2026, 1, 5)));
    EXPECT_EQ(Changes, 0);
    // Dragging to the 9th stops the end at the 7th, because three days is the most allowed; no
    // change is reported until the release.
    Move(DayPoint(D(2026, 1, 9)));
    EXPECT_EQ(Day(Cal->SelectionStart()), "2026-01-05");
    EXPECT_EQ(Day(Cal->SelectionEnd()), "2026-01-07");   // at most three days
    Release(DayPoint(D(2026, 1, 9)));
    EXPECT_EQ(Changes, 1);
    // After the release Date is the range's start.
    EXPECT_EQ(Day(Cal->Date()), "2026-01-05");
}

TEST_F(MonthCalendarTest, SundaysAreBoldInEveryShownMonth)
{
    // Three minimum widths plus two 7-pixel gaps give room for exactly three months.
    Cal->setFixedSize(3 * 161 + 2 * 7, 155);
    ASSERT_EQ(Cal->Model().VisibleCount(), 3);
    // The callback accepts a day only when DayOfWeek gives 1, and the loop expects those days in
    // column 0.
    Cal->SetOnCalcBoldDay([](QObject*, TDateTime date, int, int, int, bool& accept) { accept = DayOfWeek(date) == 1; });
    int sundays = 0;
    for (int i = 0; i < 3; ++i)
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 7; ++col) {
                int day;
                bool inMonth;
                if (!Cal->Model().CellShown(i, row, col, day, inMonth))
                    continue;
                EXPECT_EQ(Cal->Model().IsBold(day), col == 0) << Day(day).toStdString();
                sundays += col == 0 ? 1 : 0;
            }
    // Three six-week grids show at least 13 Sundays once the neighbouring months' days are
    // counted.
    EXPECT_GE(sundays, 13);   // including the leading and trailing weeks
    // After paging the new months are asked for as well.
    widgettest::Click(Cal, Cal->Model().Layout().NextButton().center());
    EXPECT_TRUE(Cal->Model().IsBold(int(D(2026, 6, 7))));
    EXPECT_FALSE(Cal->Model().IsBold(int(D(2026, 6, 8))));
}

TEST_F(MonthCalendarTest, ColoursCopyThePublishedOnesAndRepaint)
{
    TdaDateTimeColors options;   // as the picker's calendar options hold them
    options.SetBackColor(Qt::black);
    options.SetTitleBackColor(QColor(0x20, 0x60, 0x20));
    options.SetTrailingTextColor(Qt::red);
    const QColor back = Cal->CalColors()->BackColor();
    Cal->SetCalColors(&options);
    EXPECT_EQ(Cal->CalColors()->TitleBackColor(), QColor(0x20, 0x60, 0x20));
    EXPECT_EQ(Cal->CalColors()->TrailingTextColor(), QColor(Qt::red));
    // Only the published colours are copied, so BackColor keeps its old value; a null source
    // throws EConvertError.
    EXPECT_EQ(Cal->CalColors()->BackColor(), back);   // not published, not copied
    EXPECT_THROW(Cal->SetCalColors(nullptr), EConvertError);
    // The title is painted in the new colour.
    QImage image(Cal->size(), QImage::Format_ARGB32);
    QPainter p(&image);
    Cal->PaintTo(p);
    p.end();
    // A pixel three to the right of the Prev button in row 1 lies on the title background.
    const QPoint titleBackground(Cal->Model().Layout().PrevButton().right() + 3, 1);
    EXPECT_EQ(QColor(image.pixel(titleBackground)), QColor(0x20, 0x60, 0x20));
}
