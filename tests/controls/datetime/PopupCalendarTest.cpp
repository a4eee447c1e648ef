// The picker's drop-down calendar: its size and place as pure functions of rectangles, the
// calendar options taken at each drop-down only, and which releases over the calendar close
// it (days, neighbouring days, the month background, the today line) and which do not (the
// title, its buttons, the weekday names, the week numbers).
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/datetime/PopupCalendar.h"
#include "controls/datetime/PopupPlacement.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {
struct TPlaceCase {
    const char* Name;
    QRect Picker;
    QRect WorkArea;
    TdaDTCalAlignment Align;
    QPoint TopLeft;
};
}

// Each case has a 163x157 calendar and a 16-pixel button; the size is always kept and only the
// top-left moves.
TEST(PopupPlacement, BelowAboveAndAligned)
{
    const QSize size(163, 157);
    const QRect screen(0, 0, 1024, 740);
    const int button = 16;
    // For a picker at (100,100,120,21), y is 120, the picker's bottom row, and x is 101. Aligned
    // right, x is 100+120-16-163 = 41, so the calendar ends at the button. At y 700 it goes above,
    // to 700-157 = 543. In a work area 200 high it fits neither below nor above (100-157 < 0), so
    // it stays below. Near the right edge all three alignments give x 857.
    const TPlaceCase cases[] = {
        {"left, below, overlapping the bottom edge", QRect(100, 100, 120, 21), screen, dadtaLeft, {101, 120}},
        {"at the bottom of the work area: above", QRect(100, 700, 120, 21), screen, dadtaLeft, {101, 543}},
        {"no room above either: below", QRect(100, 100, 120, 21), QRect(0, 0, 1024, 200), dadtaLeft, {101, 120}},
        {"left at the right edge: shifted", QRect(900, 100, 120, 21), screen, dadtaLeft, {857, 120}},
        {"right: ends at the button", QRect(100, 100, 120, 21), screen, dadtaRight, {41, 120}},
        {"right at the right edge", QRect(900, 100, 120, 21), screen, dadtaRight, {857, 120}},
        {"centre", QRect(100, 100, 120, 21), screen, dadtaCenter, {71, 120}},
        {"centre at the right edge", QRect(900, 100, 120, 21), screen, dadtaCenter, {857, 120}},
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QRect r = PopupCalendarRect(c.Picker, size, c.WorkArea, 1024, c.Align, button);
        EXPECT_EQ(r.topLeft(), c.TopLeft);
        EXPECT_EQ(r.size(), size);
    }
}

TEST(PopupPlacement, SizeNeverBelowTheMinimum)
{
    const QSize min(161, 155);
    // Each side is the larger of the minimum and the request: (200,100) gives (200,155) and
    // (150,300) gives (161,300).
    EXPECT_EQ(PopupCalendarSize(min, 0, 0), min);
    EXPECT_EQ(PopupCalendarSize(min, 200, 100), QSize(200, 155));
    EXPECT_EQ(PopupCalendarSize(min, 150, 300), QSize(161, 300));
}

namespace {

class PopupCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A scripted clock fixes today at 2026-01-02 03:04:05, so drop-downs that start at today
        // are predictable.
        Scripted.S.Clock = EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0);
        P = Form.Add(new TdaDBDateTimePicker);
        // An unbound date picker, so there is no data set behind it.
        P->SetUnboundDataType(daDTEdtDate);
        Form.Show();
        // The set date is 2026-01-14, after today.
        P->SetDate(EncodeDate(2026, 1, 14));
        widgettest::FocusTo(P);
    }
    void Drop()
    {
        P->DropDown();
        QApplication::processEvents();
        ASSERT_TRUE(P->IsDroppedDown());
    }
    // A point of the calendar whose hit is `hit` (searching the calendar's area).
    QPoint Find(TCalendarHit hit)
    {
        TdaPopupCalendar* cal = P->Calendar();
        for (int y = 0; y < cal->height(); ++y)
            for (int x = 0; x < cal->width(); ++x)
                if (cal->HitTest(QPoint(x, y)).Hit == hit)
                    return QPoint(x, y);
        ADD_FAILURE() << "no point with hit " << std::hex << unsigned(hit);
        return QPoint(-1, -1);
    }
    void Release(const QPoint& p)
    {
        TdaPopupCalendar* cal = P->Calendar();
        // A release with no buttons still held, sent straight to the calendar.
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(p), QPointF(cal->mapToGlobal(p)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(cal, &e);
        QApplication::processEvents();
    }

    TScriptedScope Scripted;
    TFormatSettingsGuard Settings;
    widgettest::TForm Form;
    TdaDBDateTimePicker* P = nullptr;
};

} // namespace

TEST_F(PopupCalendarTest, ReleasesCloseByHitClass)
{
    // Week numbers are switched on so that a week-number cell exists for Find. This runs before
    // any drop-down, so it applies to every case.
    P->CalendarAttributes()->SetOptions(MonthOption(mdoDayState) | MonthOption(mdoWeekNumbers));
    struct TCase { const char* Name; TCalendarHit Hit; bool Closes; };
    const TCase cases[] = {
        {"day", chCalendarDate, true},
        {"day of the month before", chCalendarDatePrev, true},
        {"day of the month after", chCalendarDateNext, true},
        {"today line", chTodayLink, true},
        {"month background", chCalendarBk, true},
        {"title", chTitleBk, false},
        {"next button", chTitleBtnNext, false},
        {"previous button", chTitleBtnPrev, false},
        {"weekday names", chCalendarDay, false},
        {"week numbers", chCalendarWeekNum, false},
    };
    // Each case drops down afresh. A case that left the calendar open is closed, so the next Drop
    // starts from a closed picker.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Drop();
        Release(Find(c.Hit));
        EXPECT_EQ(!P->IsDroppedDown(), c.Closes);
        if (P->IsDroppedDown())
            P->CloseUp(false);
    }
}

TEST_F(PopupCalendarTest, OptionsTakeEffectAtTheNextDropDown)
{
    Drop();
    TdaPopupCalendar* cal = P->Calendar();
    EXPECT_EQ(cal->FirstDayOfWeek(), dadowLocaleDefault);
    EXPECT_FALSE(HasMonthOption(cal->Options(), mdoWeekNumbers));
    // Attributes changed while the calendar is down do not reach the open calendar.
    P->CalendarAttributes()->SetFirstDayOfWeek(dadowMonday);
    P->CalendarAttributes()->SetOptions(MonthOption(mdoDayState) | MonthOption(mdoWeekNumbers));
    QApplication::processEvents();
    EXPECT_EQ(cal->FirstDayOfWeek(), dadowLocaleDefault);
    EXPECT_FALSE(HasMonthOption(cal->Options(), mdoWeekNumbers));
    P->CloseUp(true);
    // Only after closing and dropping down again do Monday and week numbers appear.
    Drop();
    EXPECT_EQ(P->Calendar()->FirstDayOfWeek(), dadowMonday);
    EXPECT_TRUE(HasMonthOption(P->Calendar()->Options(), mdoWeekNumbers));
    // The calendar carries the picker's bounds (none: the widest the picker takes).
    EXPECT_EQ(P->Calendar()->MaxDate(), EncodeDate(9999, 12, 31));
    P->CloseUp(true);
    // The new max date reaches the calendar at the next drop-down.
    P->SetMaxDate(EncodeDate(2026, 1, 20));
    Drop();
    EXPECT_EQ(P->Calendar()->MaxDate(), EncodeDate(2026, 1, 20));
}

TEST_F(PopupCalendarTest, DropDownStartsAtTodayMovedIntoTheBounds)
{
    // The minimum, 2026-03-01, is after today, 2026-01-02.
    P->SetMinDate(EncodeDate(2026, 3, 1));
    P->Model().SetValue(0);
    // A zero value marked blank gives the empty text checked next.
    P->Model().SetBlank(true);
    P->Model().RefreshText();
    ASSERT_TRUE(P->Model().Text().isEmpty());
    Drop();
    // The drop-down starts at today moved up into the bounds, so both the text and the calendar
    // show 3/1/2026.
    EXPECT_EQ(P->Model().Text(), QStringLiteral("3/1/2026"));
    EXPECT_EQ(P->Calendar()->Date(), EncodeDate(2026, 3, 1));
}
