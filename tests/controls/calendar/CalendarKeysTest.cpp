// Keys and the title's next and previous buttons.
#include "tests/controls/calendar/CalendarFixture.h"

namespace {
// Turns KeyDown's result into 1 when the model handled the key and 0 when it did not, so EXPECT_EQ
// prints a plain number when a check fails.
int Press(TMonthCalendarModel& m, int key, TShiftState shift = 0)
{
    return m.KeyDown(key, shift) ? 1 : 0;
}
}

TEST_F(CalendarTest, KeysMoveTheDateAndKeepTheTime)
{
    // Each case gives a start date, one key and the date expected afterwards, covering month
    // lengths, leap years and year ends; PRIOR from March 31, 2024 lands on February 29, because
    // the day is clamped to the shorter month.
    struct Case {
        TDateTime start;
        int key;
        const char* expected;
    } cases[] = {
        {D(2024, 3, 31), VK_PRIOR, "2024-02-29"},   // leap year
        {D(2023, 3, 31), VK_PRIOR, "2023-02-28"},
        {D(2025, 1, 31), VK_PRIOR, "2024-12-31"},   // January: December of the year before
        {D(2025, 12, 31), VK_NEXT, "2026-01-31"},
        {D(2025, 1, 31), VK_NEXT, "2025-02-28"},
        {D(2026, 3, 1), VK_LEFT, "2026-02-28"},
        {D(2025, 12, 31), VK_RIGHT, "2026-01-01"},
        {D(2026, 1, 5), VK_UP, "2025-12-29"},
        {D(2026, 1, 29), VK_DOWN, "2026-02-05"},
        {D(2026, 1, 17), VK_HOME, "2026-01-01"},
        {D(2026, 2, 17), VK_END, "2026-02-28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Day(c.start).toStdString());
        // A time of 07:30 is added to each start so that the check below proves the keys change
        // only the day.
        ASSERT_TRUE(Model->SelectCalendarDate(c.start + T(7, 30)));
        const int before = Changes;
        EXPECT_EQ(Press(*Model, c.key), 1);
        EXPECT_EQ(Str(Model->DateTime()), QString::fromLatin1(c.expected) + " 07:30:00");
        EXPECT_EQ(Day(Model->CurSel()), c.expected);
        // Each handled key raises OnChange exactly once.
        EXPECT_EQ(Changes, before + 1);
        // FirstShown gives "yyyy-mm", so comparing it with the first seven characters of the
        // expected date checks that the single shown month moved to the new date.
        EXPECT_EQ(FirstShown(), QString::fromLatin1(c.expected).left(7));   // the window follows
    }
    // Keys that are not the calendar's are left alone.
    EXPECT_EQ(Press(*Model, 'A'), 0);
    EXPECT_EQ(Press(*Model, VK_TAB), 0);
}

TEST_F(CalendarTest, KeysStopAtTheLimitsWithoutAnError)
{
    Model->SetMinDate(D(2026, 1, 1));
    Model->SetMaxDate(D(2026, 1, 31));
    Model->SetDate(D(2026, 1, 3));
    // Up from January 3 would reach December 27, but it stops at MinDate January 1; PRIOR then
    // stays there, and NEXT, which would reach February 1, stops at MaxDate January 31.
    Press(*Model, VK_UP);
    EXPECT_EQ(Day(Model->DateTime()), "2026-01-01");
    Press(*Model, VK_PRIOR);
    EXPECT_EQ(Day(Model->DateTime()), "2026-01-01");
    Press(*Model, VK_NEXT);
    EXPECT_EQ(Day(Model->DateTime()), "2026-01-31");
    EXPECT_EQ(Changes, 3);
}

TEST_F(CalendarTest, ShiftArrowsGrowAndShrinkARange)
{
    // With multi-select on, SetDate makes a one-day range on January 14 that serves as the anchor.
    Model->SetOptions(MonthOption(mdoMultiSelect));
    Model->SetDate(D(2026, 1, 14));
    ASSERT_EQ(Day(Model->RangeFirst()), "2026-01-14");
    struct Step {
        int key;
        const char *first, *last;
    } steps[] = {
        {VK_RIGHT, "2026-01-14", "2026-01-15"},   // grows to the next day
        {VK_LEFT, "2026-01-14", "2026-01-14"},    // and shrinks back
        {VK_LEFT, "2026-01-13", "2026-01-14"},    // grows the other way
        {VK_UP, "2026-01-06", "2026-01-14"},
        {VK_DOWN, "2026-01-13", "2026-01-14"},
        {VK_RIGHT, "2026-01-14", "2026-01-14"},
        {VK_DOWN, "2026-01-14", "2026-01-21"},
    };
    int changes = Changes;
    for (const Step& s : steps) {
        // Shift moves only the end of the range away from the anchor: after LEFT reaches the 13th,
        // UP takes that end a week back to the 6th, DOWN brings it to the 13th, RIGHT to the 14th,
        // and DOWN on to the 21st.
        EXPECT_EQ(Press(*Model, s.key, ssShift), 1);
        EXPECT_EQ(Day(Model->RangeFirst()), s.first);
        EXPECT_EQ(Day(Model->RangeLast()), s.last);
        EXPECT_EQ(Day(Model->SelectionStart()), s.first);
        EXPECT_EQ(Day(Model->SelectionEnd()), s.last);
        EXPECT_EQ(Changes, ++changes);
    }
    // The date value is the anchor throughout.
    EXPECT_EQ(Day(Model->DateTime()), "2026-01-14");
}

TEST_F(CalendarTest, PagingKeysDoNothingToARangeOfSeveralDays)
{
    Model->SetOptions(MonthOption(mdoMultiSelect));
    // A five-day range is set while the date value stays on the fixture's scripted today, January
    // 2.
    ASSERT_TRUE(Model->SetSelectionRange(D(2026, 1, 5), D(2026, 1, 9)));
    for (int key : {VK_PRIOR, VK_NEXT}) {
        // PRIOR and NEXT are reported as handled, yet they neither move the range nor raise
        // OnChange.
        EXPECT_EQ(Press(*Model, key), 1);   // swallowed
        EXPECT_EQ(Day(Model->RangeFirst()), "2026-01-05");
        EXPECT_EQ(Day(Model->RangeLast()), "2026-01-09");
        EXPECT_EQ(Day(Model->DateTime()), "2026-01-02");
    }
    EXPECT_EQ(Changes, 0);
    // An arrow without Shift moves from the range's first day to a single day.
    Press(*Model, VK_RIGHT);
    EXPECT_EQ(Day(Model->DateTime()), "2026-01-06");
    EXPECT_EQ(Day(Model->RangeFirst()), "2026-01-06");
    EXPECT_EQ(Day(Model->RangeLast()), "2026-01-06");
}

TEST_F(CalendarTest, TitleButtonsPageAndClampWithABeep)
{
    // In each case a limit of 0 leaves that side unlimited, and beeps is the number of beeps that
    // the button click alone should cause.
    struct Case {
        const char* what;
        int columns;
        TDateTime start, min, max;
        bool next;
        const char* expected;
        int beeps;
        const char* firstShown;
    } cases[] = {
        {"next month", 1, D(2026, 3, 15), 0, 0, true, "2026-04-15", 0, "2026-04"},
        {"day clamped", 1, D(2026, 3, 31), 0, 0, false, "2026-02-28", 0, "2026-02"},
        {"next at the last allowed month", 1, D(2026, 3, 15), 0, D(2026, 3, 20), true, "2026-03-20", 1, "2026-03"},
        {"previous at the first allowed month", 1, D(2026, 3, 15), D(2026, 3, 10), 0, false, "2026-03-10", 1,
         "2026-03"},
        {"three months page by three", 3, D(2026, 2, 10), 0, 0, true, "2026-06-10", 0, "2026-04"},
        {"and back", 3, D(2026, 2, 10), 0, 0, false, "2025-10-10", 0, "2025-10"},
        {"a date beyond MaxDate comes back to it", 1, D(2026, 1, 2), 0, D(2025, 6, 30), false, "2025-06-30", 1,
         "2025-06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp is run again for every case, which replaces Model and so drops the previous case's
        // size, limits and date; Changes is reset after it.
        SetUp();
        Changes = 0;
        ShowMonths(c.columns);
        // The date is selected before any limit is set, so a case can start outside its limits, as
        // the MaxDate of June 2025 does.
        ASSERT_TRUE(Model->SelectCalendarDate(c.start + T(9, 0)));
        Model->SetMaxDate(c.max);
        Model->SetMinDate(c.min);
        const int beeps = Beeps();
        // At the limit the click does not move past it: with MaxDate March 20, NEXT from March 15
        // only reaches March 20 and beeps once.
        if (c.next)
            Model->NextButtonClick();
        else
            Model->PrevButtonClick();
        EXPECT_EQ(Str(Model->DateTime()), QString::fromLatin1(c.expected) + " 09:00:00");
        // Beeps are compared as a difference because the log holds every beep since the scripted
        // scope began.
        EXPECT_EQ(Beeps() - beeps, c.beeps);
        EXPECT_EQ(FirstShown(), c.firstShown);
        EXPECT_EQ(Changes, 1);
    }
}
