// The calendar's value: the Date and Time writers, the limits and their errors, clamping,
// ranges, and values no calendar can show.
#include "platform/Exception.h"
#include "tests/controls/calendar/CalendarFixture.h"

#include <cmath>
#include <limits>

// The expected strings show a fresh model holding 2026-01-02 03:04:05, with CurSel on the same day
// and the month grid starting at January 2026.
TEST_F(CalendarTest, StartsAtNowShowingToday)
{
    EXPECT_EQ(Str(Model->DateTime()), "2026-01-02 03:04:05");
    EXPECT_EQ(Day(Model->CurSel()), "2026-01-02");
    EXPECT_EQ(FirstShown(), "2026-01");
}

TEST_F(CalendarTest, DateAndTimeWritersKeepTheOtherPart)
{
    // Each case selects a start value, applies one writer and checks the whole date-time: the Date
    // writer keeps the start's time and the Time writer keeps the start's day, e.g. start
    // 2026-01-02 03:04:05 with SetDate(2025-06-15 18:00) gives 2025-06-15 03:04:05.
    struct Case {
        const char* what;
        TDateTime start;
        bool time;   // the Time writer, else the Date writer
        TDateTime value;
        const char* expected;
    } cases[] = {
        {"new day keeps the time", D(2026, 1, 2) + T(3, 4, 5), false, D(2025, 6, 15) + T(18, 0), "2025-06-15 03:04:05"},
        {"same day, other time: nothing", D(2025, 6, 15) + T(3, 4, 5), false, D(2025, 6, 15) + T(23, 59),
         "2025-06-15 03:04:05"},
        {"new time keeps the day", D(2025, 6, 15) + T(3, 4, 5), true, D(1999, 1, 1) + T(18, 30), "2025-06-15 18:30:00"},
        {"same time: nothing", D(2025, 6, 15) + T(18, 30), true, D(2000, 2, 2) + T(18, 30), "2025-06-15 18:30:00"},
        {"midnight is a time", D(2025, 6, 15) + T(18, 30), true, 0.0, "2025-06-15 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SelectCalendarDate sets both parts of the start, so each case begins from its own value
        // rather than the previous case's result.
        ASSERT_TRUE(Model->SelectCalendarDate(c.start));
        // The change count is taken after the select, so only events from the writer itself would
        // show up in the last check.
        const int before = Changes;
        if (c.time)
            Model->SetTime(c.value);
        else
            Model->SetDate(c.value);
        EXPECT_EQ(Str(Model->DateTime()), c.expected);
        // CurSel follows the day of DateTime, which is the first ten characters of the expected
        // "yyyy-MM-dd hh:mm:ss" string.
        EXPECT_EQ(Day(Model->CurSel()), QString::fromLatin1(c.expected).left(10));
        EXPECT_EQ(Changes, before);   // writers do not fire OnChange
    }
}

TEST_F(CalendarTest, DateOutsideTheLimitsRaisesAndKeepsTheOldDate)
{
    Model->SetMaxDate(D(2026, 3, 31));
    Model->SetMinDate(D(2020, 1, 1));
    // Moving to a day inside both limits gives every case the same known start, 2025-05-05 with
    // the fixture's time 03:04:05.
    Model->SetDate(D(2025, 5, 5));
    struct Case {
        TDateTime value;
        const char* message;
    } cases[] = {
        {D(2026, 4, 1), "Date exceeds maximum of 3/31/2026"},
        {D(2019, 12, 31) + T(12, 0), "Date is less than minimum of 1/1/2020"},
    };
    for (const Case& c : cases) {
        try {
            Model->SetDate(c.value);
            // Reached only when SetDate returns without throwing; the case's message tells which
            // value got through.
            ADD_FAILURE() << c.message;
        } catch (const EDateTimeError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // After the exception neither DateTime nor CurSel has moved.
        EXPECT_EQ(Str(Model->DateTime()), "2025-05-05 03:04:05");
        EXPECT_EQ(Day(Model->CurSel()), "2025-05-05");
    }
    // The limits themselves are allowed.
    Model->SetDate(D(2026, 3, 31));
    EXPECT_EQ(Day(Model->DateTime()), "2026-03-31");
}

TEST_F(CalendarTest, SelectCalendarDateClampsIntoTheLimits)
{
    struct Case {
        TDateTime min, max, value;
        const char* expected;
    } cases[] = {
        {0, 0, -1.25, "1899-12-31 00:00:00"},   // 1899-12-29 06:00, before 1899-12-30 without MinDate
        {0, 0, D(1850, 7, 4), "1899-12-31 00:00:00"},
        {0, 0, D(1899, 12, 30) + T(6, 0), "1899-12-30 06:00:00"},   // day 0 is a day
        {D(1800, 1, 1), 0, D(1850, 7, 4), "1850-07-04 00:00:00"},   // an earlier MinDate allows it
        {D(2020, 1, 1), 0, D(2019, 5, 5) + T(9, 0), "2020-01-01 00:00:00"},
        {0, D(2020, 1, 1), D(2021, 5, 5) + T(9, 0), "2020-01-01 00:00:00"},
        {D(2020, 1, 1), D(2021, 1, 1), D(2020, 6, 6) + T(9, 0), "2020-06-06 09:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.value).toStdString());
        // Both limits are cleared and the maximum is set before the minimum, so a stale limit from
        // an earlier case cannot make the new one contradict it and throw.
        Model->SetMinDate(0);
        Model->SetMaxDate(0);
        Model->SetMaxDate(c.max);
        Model->SetMinDate(c.min);
        // SelectCalendarDate reports success whether the value was clamped or kept as given.
        EXPECT_TRUE(Model->SelectCalendarDate(c.value));
        EXPECT_EQ(Str(Model->DateTime()), c.expected);
    }
}

TEST_F(CalendarTest, LimitsThatContradictEachOtherAreRefused)
{
    Model->SetMaxDate(D(2020, 1, 1));
    try {
        // A minimum above the existing maximum is refused with the maximum's message, and MinDate
        // stays 0, meaning no lower limit.
        Model->SetMinDate(D(2021, 1, 1));
        ADD_FAILURE();
    } catch (const EDateTimeError& e) {
        EXPECT_EQ(e.Message(), "Date exceeds maximum of 1/1/2020");
    }
    EXPECT_EQ(Model->MinDate(), 0);
    // The maximum is cleared first so the new minimum of 2021 is not refused as well.
    Model->SetMaxDate(0);
    Model->SetMinDate(D(2021, 1, 1));
    try {
        Model->SetMaxDate(D(2020, 1, 1));
        ADD_FAILURE();
    } catch (const EDateTimeError& e) {
        EXPECT_EQ(e.Message(), "Date is less than minimum of 1/1/2021");
    }
    EXPECT_EQ(Model->MaxDate(), 0);
    // Neither writer moves the date into the range.
    EXPECT_EQ(Day(Model->DateTime()), "2026-01-02");
}

TEST_F(CalendarTest, RemovingTheLastLimitClearsItInTheWindow)
{
    Model->SetMaxDate(D(2026, 2, 1));
    // SetCurrentSelection refuses a day past MaxDate; after SetMaxDate(0) the same day is
    // accepted, so 0 removes the limit.
    EXPECT_FALSE(Model->SetCurrentSelection(D(2026, 3, 1)));
    Model->SetMaxDate(0);
    EXPECT_TRUE(Model->SetCurrentSelection(D(2026, 3, 1)));

    // The two dates bound a window from 2025-01-01 to 2026-02-01, so one day after it and one
    // before it are out of range; ApplyDateRange(0, 0) then lifts both bounds.
    Model->ApplyDateRange(D(2026, 2, 1), D(2025, 1, 1));
    EXPECT_TRUE(Model->IsOutOfRange(int(D(2026, 3, 1))));
    EXPECT_TRUE(Model->IsOutOfRange(int(D(2024, 3, 1))));
    Model->ApplyDateRange(0, 0);
    EXPECT_FALSE(Model->IsOutOfRange(int(D(2026, 3, 1))));
    EXPECT_FALSE(Model->IsOutOfRange(int(D(2024, 3, 1))));
}

TEST_F(CalendarTest, SelectionEndsOutsideTheLimitsRaiseAndTakeTheLimit)
{
    // Selection ends only make sense with multi-select; the maximum is set before the minimum as
    // in the other limit tests.
    Model->SetOptions(MonthOption(mdoMultiSelect));
    Model->SetMaxDate(D(2026, 1, 20));
    Model->SetMinDate(D(2026, 1, 1));
    Model->SetSelectionEnd(D(2026, 1, 10));
    Model->SetSelectionStart(D(2026, 1, 5) + T(10, 0));
    EXPECT_EQ(Model->SelectionStart(), D(2026, 1, 5));   // cut to the day
    EXPECT_EQ(Day(Model->RangeFirst()), "2026-01-05");
    EXPECT_EQ(Day(Model->RangeLast()), "2026-01-10");
    // An end past MaxDate throws but still stores MaxDate; a start before MinDate likewise stores
    // MinDate.
    EXPECT_THROW(Model->SetSelectionEnd(D(2026, 1, 25)), EDateTimeError);
    EXPECT_EQ(Model->SelectionEnd(), D(2026, 1, 20));
    EXPECT_THROW(Model->SetSelectionStart(D(2025, 12, 25)), EDateTimeError);
    EXPECT_EQ(Model->SelectionStart(), D(2026, 1, 1));
    Model->SetSelectionEnd(D(2026, 1, 8));
    EXPECT_EQ(Day(Model->RangeFirst()), "2026-01-01");
    EXPECT_EQ(Day(Model->RangeLast()), "2026-01-08");
}

TEST_F(CalendarTest, RangesNeedMultiSelectAndStayWithinMaxSelectCount)
{
    // Without mdoMultiSelect a range is refused.
    EXPECT_FALSE(Model->SetSelectionRange(D(2026, 1, 1), D(2026, 1, 3)));
    Model->SetOptions(MonthOption(mdoMultiSelect));
    Model->SetMaxSelectCount(7);
    // Reversed ends are put in order: 3 to 9 inclusive is seven days, exactly the count.
    EXPECT_TRUE(Model->SetSelectionRange(D(2026, 1, 9), D(2026, 1, 3)));
    EXPECT_EQ(Model->SelectionStart(), D(2026, 1, 3));
    EXPECT_EQ(Model->SelectionEnd(), D(2026, 1, 9));
    // Eight days are refused and change nothing.
    EXPECT_FALSE(Model->SetSelectionRange(D(2026, 1, 1), D(2026, 1, 8)));
    EXPECT_EQ(Model->SelectionStart(), D(2026, 1, 3));
    EXPECT_EQ(Day(Model->RangeLast()), "2026-01-09");
    // A count below one still allows a single day.
    Model->SetMaxSelectCount(0);
    EXPECT_TRUE(Model->SetSelectionRange(D(2026, 1, 4), D(2026, 1, 4)));
    EXPECT_FALSE(Model->SetSelectionRange(D(2026, 1, 4), D(2026, 1, 5)));
    int key = VK_RIGHT;
    // Shift+Right would make the range two days, over the count, so KeyDown returns true yet the
    // range keeps its single day.
    EXPECT_TRUE(Model->KeyDown(key, ssShift));
    EXPECT_EQ(Day(Model->RangeLast()), "2026-01-04");
}

TEST_F(CalendarTest, DatesNoCalendarCanShowChangeNothing)
{
    const TDateTime before = Model->DateTime();
    const double values[] = {1e9, 2958466.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    // Each value is ignored by SetDate and refused by SelectCalendarDate, leaving the fixture's
    // start value in place.
    for (double v : values) {
        Model->SetDate(v);
        EXPECT_FALSE(Model->SelectCalendarDate(v));
        EXPECT_EQ(Model->DateTime(), before);
    }
    Model->SetTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Model->DateTime(), before);
    // Far before 1899 without MinDate: clamped like any early date.
    Model->SetDate(-1e12);
    EXPECT_EQ(Day(Model->DateTime()), "1899-12-31");
    // The last day there is, and no step beyond it.
    Model->SetDate(D(9999, 12, 15));
    int key = VK_NEXT;
    // PageDown from the last month changes nothing; each Down then moves a week, 15 to 22 to 29.
    Model->KeyDown(key, 0);
    EXPECT_EQ(Day(Model->DateTime()), "9999-12-15");
    key = VK_DOWN;
    Model->KeyDown(key, 0);
    key = VK_DOWN;
    Model->KeyDown(key, 0);
    Model->KeyDown(key, 0);
    EXPECT_EQ(Day(Model->DateTime()), "9999-12-29");
    const int beeps = Beeps();
    // Paging past the last month beeps once and leaves the day as it was.
    Model->NextButtonClick();
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(Day(Model->DateTime()), "9999-12-29");
}
