// The title's year and month menus: their items, the year input, and where a choice leads.
#include "platform/widgets/SystemMetrics.h"
#include "tests/controls/calendar/CalendarFixture.h"

namespace {
// "1990 1991* |2000 2001!": a bar before an item starting a column, "*" checked, "!" disabled.
QString Describe(const std::vector<TCalendarMenuItem>& items)
{
    // Gives each item one word: a bar when it starts a new column, the caption, which is bracketed
    // for the edit item, then "*" when checked and "!" when disabled.
    QStringList out;
    for (const TCalendarMenuItem& i : items) {
        QString s = i.BarBreak ? QStringLiteral("|") : QString();
        if (i.Kind == TCalendarMenuItem::EditYear)
            s += QLatin1Char('[') + i.Caption + QLatin1Char(']');
        else
            s += i.Caption;
        if (i.Checked)
            s += QLatin1Char('*');
        if (!i.Enabled)
            s += QLatin1Char('!');
        out << s;
    }
    return out.join(QLatin1Char(' '));
}

// Both ends are included, so Years(2000, 2009) gives ten years.
QString Years(int from, int to)
{
    QStringList out;
    for (int y = from; y <= to; ++y)
        out << QString::number(y);
    return out.join(QLatin1Char(' '));
}

// Only Kind and Value are set, which is what the click handlers below need; the other fields keep
// their defaults.
TCalendarMenuItem Item(TCalendarMenuItem::TKind kind, int value = 0)
{
    TCalendarMenuItem i;
    i.Kind = kind;
    i.Value = value;
    return i;
}
}

TEST_F(CalendarTest, YearMenuItems)
{
    // As the cases show, the options in braces are years per column, the number of columns, the
    // first year and whether the edit item is shown; the year passed as titleYear is the one that
    // gets the check mark.
    struct Case {
        const char* what;
        TdaPopupYearOptions options;
        TDateTime date, min, max;
        int titleYear;
        QString expected;
    } cases[] = {
        {"defaults: twenty years in two columns of ten", {}, D(2026, 1, 2), 0, 0, 1995,
         "1990 1991 1992 1993 1994 1995* 1996 1997 1998 1999 |" + Years(2000, 2009)},
        {"the edit item and a separator, then the years in a column of their own", {10, 2, 1990, true}, D(2026, 1, 2),
         0, 0, 2026, "[Edit Year] - |" + Years(1990, 1999) + " |" + Years(2000, 2009)},
        {"one year per column", {1, 3, 1990, true}, D(2026, 1, 2), 0, 0, 1991, "[Edit Year] - 1990 |1991* |1992"},
        {"years past MaxDate for the current day", {3, 2, 2024, false}, D(2026, 8, 1), 0, D(2026, 6, 30), 2026,
         "2024 2025 2026*! |2027! 2028! 2029!"},
        {"years before MinDate for the current day", {3, 1, 2024, false}, D(2026, 8, 1), D(2025, 9, 1), 0, 2024,
         "2024*! 2025! 2026"},
        {"the current day clamped into February", {3, 1, 2023, false}, D(2024, 2, 29), 0, D(2025, 2, 28), 0,
         "2023 2024 2025"},
        {"no columns", {0, 2, 1990, false}, D(2026, 1, 2), 0, 0, 2026, ""},
        {"negative columns", {10, -1, 1990, false}, D(2026, 1, 2), 0, 0, 2026, ""},
        {"years end at 9999", {5, 1, 9998, false}, D(2026, 1, 2), 0, 0, 2026, "9998 9999"},
        {"years start at 1", {4, 1, -2, false}, D(2026, 1, 2), 0, 0, 2026, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both limits are cleared before the date is selected, so the date can lie outside the
        // case's limits; they are set only afterwards.
        Model->SetMinDate(0);
        Model->SetMaxDate(0);
        ASSERT_TRUE(Model->SelectCalendarDate(c.date));
        Model->SetMaxDate(c.max);
        Model->SetMinDate(c.min);
        Model->PopupYearOptions() = c.options;
        // A year is disabled when the current month and day moved into it fall outside the limits:
        // with August 1, 2026 and MaxDate June 30, 2026, even 2026 is disabled, while February 29,
        // 2024 becomes February 28, 2025, which MaxDate still allows.
        EXPECT_EQ(Describe(Model->YearMenuItems(c.titleYear)), c.expected);
    }
    // Settings that multiply to far too many years list no more than there are.
    Model->SetMinDate(0);
    Model->SetMaxDate(0);
    // A million columns of a million years would be far too many, so the list ends at 9999 and
    // holds the 8010 years from 1990.
    Model->PopupYearOptions() = {1000000, 1000000, 1990, false};
    EXPECT_EQ(Model->YearMenuItems(2026).size(), size_t(9999 - 1990 + 1));
}

TEST_F(CalendarTest, YearInputCaptionAndPromptFollowTheLimits)
{
    struct Case {
        TDateTime min, max;
        const char *caption, *prompt;
    } cases[] = {
        {0, 0, "Enter Valid Year", " "},
        // January 2 of 2020 comes before March 1, 2020: the lowest year is 2021.
        {D(2020, 3, 1), 0, "Enter Valid Year (>=2021)", "Enter New Year:"},
        // January 2 of 2030 comes after January 1, 2030: the highest year is 2029.
        {0, D(2030, 1, 1), "Enter Valid Year (<=2029)", "Enter New Year:"},
        {D(2020, 1, 1), D(2030, 12, 31), "Enter Valid Year (2020-2030)", ""},
    };
    // Clearing both limits first keeps the new limits from clashing with the previous case's.
    for (const Case& c : cases) {
        Model->SetMinDate(0);
        Model->SetMaxDate(0);
        Model->SetMaxDate(c.max);
        Model->SetMinDate(c.min);
        QString caption, prompt;
        Model->YearInputTexts(caption, prompt);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(prompt, c.prompt);
    }
}

TEST_F(CalendarTest, YearInputAsksUntilAValidYear)
{
    // "abc", "-5" and "99999" are each rejected and asked again, and " 2031 " is accepted with its
    // blanks trimmed; each question offers the title's year, 2026, as its default.
    Scripted.S.InputAnswers = {"abc", "-5", "99999", " 2031 "};
    Model->YearMenuItemClick(Item(TCalendarMenuItem::EditYear), 2026, 1);
    EXPECT_EQ(Scripted.S.InputDefaults, QStringList({"2026", "2026", "2026", "2026"}));
    // Only the year changes: the month, day and time of the current value are kept.
    EXPECT_EQ(Str(Model->DateTime()), "2031-01-02 03:04:05");
    EXPECT_EQ(FirstShown(), "2031-01");
    EXPECT_EQ(Changes, 1);
}

TEST_F(CalendarTest, YearInputWithLimitsOffersTheNearestAllowedYear)
{
    Model->SetMaxDate(D(2030, 12, 31));
    Model->SetMinDate(D(2020, 1, 1));
    Scripted.S.InputAnswers = {"2035", "2019", "2025"};
    // The title's year 2040 lies beyond MaxDate, so 2030 is offered as the default; 2035 and 2019
    // fall outside the limits and are asked again before 2025 is taken.
    Model->YearMenuItemClick(Item(TCalendarMenuItem::EditYear), 2040, 1);
    EXPECT_EQ(Scripted.S.InputCaptions.value(0), "Enter Valid Year (2020-2030)");
    EXPECT_EQ(Scripted.S.InputDefaults, QStringList({"2030", "2030", "2030"}));
    EXPECT_EQ(Day(Model->DateTime()), "2025-01-02");
}

TEST_F(CalendarTest, CancellingTheYearInputChangesNothing)
{
    Model->SetMaxDate(D(2020, 12, 31));   // the current date lies beyond it
    // The answer is a single Esc character, which cancels the question; after it is asked once,
    // the date stays where it was, even though it lies beyond MaxDate.
    Scripted.S.InputAnswers = {"\x1b"};
    Model->YearMenuItemClick(Item(TCalendarMenuItem::EditYear), 2026, 1);
    EXPECT_EQ(Scripted.S.InputCaptions.size(), 1);
    EXPECT_EQ(Scripted.S.InputDefaults.value(0), "2020");
    EXPECT_EQ(Str(Model->DateTime()), "2026-01-02 03:04:05");
    EXPECT_EQ(Changes, 0);
}

TEST_F(CalendarTest, LimitsThatLeaveNoYearDisableTheYearInput)
{
    // January 2 in 2020 lies before March 1, 2020 (lowest year 2021), and not after June 30,
    // 2020 (highest year 2020): no year satisfies both.
    Model->SetMaxDate(D(2020, 6, 30));
    Model->SetMinDate(D(2020, 3, 1));
    Model->PopupYearOptions() = {2, 1, 2020, true};
    EXPECT_FALSE(Model->AnyYearAllowed());
    // With no allowed year, the edit item and every year are disabled, and clicking the edit item
    // asks nothing at all.
    EXPECT_EQ(Describe(Model->YearMenuItems(2026)), "[Edit Year]! - |2020! 2021!");
    Scripted.S.InputAnswers = {"2020", "2021"};
    Model->YearMenuItemClick(Item(TCalendarMenuItem::EditYear), 2026, 1);
    EXPECT_TRUE(Scripted.S.InputCaptions.isEmpty());   // nothing asked, no endless question
    EXPECT_EQ(Str(Model->DateTime()), "2026-01-02 03:04:05");
}

TEST_F(CalendarTest, YearItemsMoveTheDateAndTheShownMonths)
{
    ShowMonths(3);
    ASSERT_TRUE(Model->SelectCalendarDate(D(2026, 2, 28) + T(8, 0)));   // Jan-Mar shown
    // Choosing 2024 on March's title keeps February 28 and moves the shown months so that January
    // 2024 comes first.
    Model->YearMenuItemClick(Item(TCalendarMenuItem::Year, 2024), 2026, 3);
    EXPECT_EQ(Str(Model->DateTime()), "2024-02-28 08:00:00");
    EXPECT_EQ(FirstShown(), "2024-01");
    // Choosing the year the title already shows leaves Changes at 1.
    Model->YearMenuItemClick(Item(TCalendarMenuItem::Year, 2024), 2024, 3);   // the title's own year
    EXPECT_EQ(Changes, 1);
}

TEST_F(CalendarTest, MonthMenuItems)
{
    Model->SetDate(D(2026, 1, 20));
    Model->SetMaxDate(D(2026, 6, 15));
    // Each month is judged with the current day, the 20th: June 20 falls after MaxDate June 15, so
    // June and the months after it are disabled, while March carries the check mark for the
    // title's month.
    EXPECT_EQ(Describe(Model->MonthMenuItems(2026, 3)),
              "January February March* April May June! July! August! September! October! November! December!");
    EXPECT_EQ(Describe(Model->MonthMenuItems(2025, 12)),
              "January February March April May June July August September October November December*");
}

TEST_F(CalendarTest, MonthChoicesMoveTheChosenMonthToTheClickedTitle)
{
    struct Case {
        const char* what;
        int columns;
        TDateTime start;
        int titleYear, titleMonth, chosen;
        const char *expected, *firstShown;
        // The chosen day is clamped to the target month, so March 31 moved to June becomes June
        // 30.
        int changes;
    } cases[] = {
        {"a later month", 1, D(2026, 3, 31), 2026, 3, 6, "2026-06-30", "2026-06", 1},
        {"an earlier month", 1, D(2026, 3, 15), 2026, 3, 1, "2026-01-15", "2026-01", 1},
        // Oct-Dec 2025 shown; December chosen on November's title: December moves to the
        // middle, January 2026 is shown last.
        {"later, into the next year", 3, D(2025, 10, 10), 2025, 11, 12, "2025-12-10", "2025-11", 1},
        // Jan-Mar 2026 shown; January chosen on February's title: December 2025 comes first.
        {"earlier, into the year before", 3, D(2026, 2, 10), 2026, 2, 1, "2026-01-10", "2025-12", 1},
        {"the title's own month", 1, D(2026, 3, 15), 2026, 3, 3, "2026-03-15", "2026-03", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again so that each case starts from a fresh model.
        SetUp();
        Changes = 0;
        ShowMonths(c.columns);
        ASSERT_TRUE(Model->SelectCalendarDate(c.start + T(8, 0)));
        Model->MonthMenuItemClick(Item(TCalendarMenuItem::Month, c.chosen), c.titleYear, c.titleMonth);
        EXPECT_EQ(Str(Model->DateTime()), QString::fromLatin1(c.expected) + " 08:00:00");
        EXPECT_EQ(Day(Model->CurSel()), c.expected);
        EXPECT_EQ(FirstShown(), c.firstShown);
        // Choosing the title's own month changes nothing and raises no OnChange.
        EXPECT_EQ(Changes, c.changes);
    }
}

TEST_F(CalendarTest, MenuPointsLieUnderTheTitleTexts)
{
    // The point lies on the year text of January 2026, so this hit serves both menus.
    TCalendarHitInfo hit = Model->HitTest(QPoint(100, 10));
    ASSERT_EQ(hit.Hit, chTitleYear);
    // "January 2026" centred in 161 pixels: month at 38..86, year at 94..121, text 4..16.
    EXPECT_EQ(Model->YearMenuPoint(hit), QPoint(94, 18));
    EXPECT_EQ(Model->MonthMenuPoint(hit), QPoint(87, 18));
    // With the edit item the years' columns stay under the year: left by the label's width
    // and 45 pixels at 96 pixels per inch.
    TSystemMetricsScope metrics(TSystemMetrics::Classic(96));
    Model->PopupYearOptions().ShowEditYear = true;
    // "Edit Year" is nine characters of seven pixels each, and with 45 more pixels at 96 pixels
    // per inch the menu moves left so its year columns stay under the title's year.
    EXPECT_EQ(Model->YearMenuPoint(hit), QPoint(94 - 9 * 7 - 45, 18));
}
