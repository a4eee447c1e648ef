// What lies where: the hit test, the size of the calendar from its font, how many months a
// size holds, and the bold-day masks of the months shown.
#include "platform/Exception.h"
#include "tests/controls/calendar/CalendarFixture.h"

#include <set>

namespace {
const char* HitName(TCalendarHit h)
{
    switch (h) {
    case chNowhere: return "nowhere";
    case chTitleBk: return "title";
    case chTitleMonth: return "title month";
    case chTitleYear: return "title year";
    case chTitleBtnNext: return "next";
    case chTitleBtnPrev: return "previous";
    case chCalendarBk: return "background";
    case chCalendarDate: return "date";
    case chCalendarDateNext: return "date next";
    case chCalendarDatePrev: return "date previous";
    case chCalendarDay: return "weekday";
    case chCalendarWeekNum: return "week number";
    case chTodayLink: return "today";
    default: return "?";
    }
}
}

// January 2026, Sunday first, one month of 161 x 155: title 0..20 with the buttons at 2..18
// and 142..158, "January" at 38..86 and "2026" at 94..121 (rows 4..16), weekday names 21..37
// from x 7, six weeks of 16 pixels from y 38 in cells 21 wide, the today line at y 139..151.
TEST_F(CalendarTest, HitTest)
{
    struct Case {
        QPoint p;
        const char* hit;
        const char* date;   // y-m-d as reported (zeros where none)
        bool closes;        // a release here ends a drop-down
    } cases[] = {
        {{10, 10}, "previous", "2026-1-0", false},
        {{150, 10}, "next", "2026-1-0", false},
        {{40, 10}, "title month", "2026-1-0", false},
        {{100, 10}, "title year", "2026-1-0", false},
        {{121, 16}, "title year", "2026-1-0", false},
        {{122, 10}, "title", "2026-1-0", false},
        {{30, 10}, "title", "2026-1-0", false},
        {{90, 3}, "title", "2026-1-0", false},
        {{20, 30}, "weekday", "2026-1-0", false},
        {{10, 40}, "date previous", "2025-12-28", true},   // January 1 is a Thursday
        {{96, 40}, "date", "2026-1-1", true},
        {{138, 123}, "date next", "2026-2-7", true},
        {{3, 60}, "background", "0-0-0", true},
        {{20, 145}, "today", "2026-1-2", true},
        {{150, 145}, "background", "0-0-0", true},
        {{-1, 5}, "nowhere", "0-0-0", false},
        {{161, 5}, "nowhere", "0-0-0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.p.x()).arg(c.p.y()).toStdString());
        const TCalendarHitInfo h = Model->HitTest(c.p);
        EXPECT_STREQ(HitName(h.Hit), c.hit);
        EXPECT_EQ(QStringLiteral("%1-%2-%3").arg(h.Year).arg(h.Month).arg(h.Day), c.date);
        EXPECT_EQ(h.ClosesDropDown(), c.closes);
    }
}

TEST_F(CalendarTest, HitTestWithWeekNumbersAndSeveralMonths)
{
    Model->SetOptions(MonthOption(mdoWeekNumbers));
    // Week numbers add a column of 21: months are 182 wide. Two of them side by side.
    Model->SetClientSize(QSize(2 * 182 + kGap, 155));
    ASSERT_EQ(Model->VisibleCount(), 2);
    struct Case {
        QPoint p;
        const char* hit;
        const char* date;
    } cases[] = {
        {{10, 40}, "week number", "2025-12-28"},    // the week of December 28 is week 1
        {{10, 60}, "week number", "2026-1-4"},
        {{30, 40}, "date previous", "2025-12-28"},
        {{10, 10}, "previous", "2026-1-0"},
        {{170, 10}, "title", "2026-1-0"},           // no next button on the first month
        {{182 + kGap + 170, 10}, "next", "2026-2-0"},
        {{182 + kGap + 30, 40}, "background", "0-0-0"},   // February's leading days are not shown
        {{182 + kGap + 30 + 21 * 6, 38 + 16 * 5 + 3}, "date next", "2026-3-7"},
        {{182 + kGap + 100, 30}, "weekday", "2026-2-0"},
        {{182 + 2, 60}, "background", "0-0-0"},     // the gap between the months
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.p.x()).arg(c.p.y()).toStdString());
        const TCalendarHitInfo h = Model->HitTest(c.p);
        EXPECT_STREQ(HitName(h.Hit), c.hit);
        EXPECT_EQ(QStringLiteral("%1-%2-%3").arg(h.Year).arg(h.Month).arg(h.Day), c.date);
    }
}

TEST_F(CalendarTest, SizeFollowsTheFontAndTheOptions)
{
    struct Case {
        TdaMonthOptions options;
        int border;
        QSize min;
    } cases[] = {
        {MonthOption(mdoDayState), 0, {161, 155}},
        {MonthOption(mdoWeekNumbers), 0, {182, 155}},
        {MonthOption(mdoNoToday), 0, {161, 136}},
        {MonthOption(mdoDayState), 1, {163, 157}},
    };
    for (const Case& c : cases) {
        Model->SetOptions(c.options);
        Model->SetBorderWidth(c.border);
        EXPECT_EQ(Model->MinReqSize(), c.min);
    }
    // A wider font makes a wider calendar.
    TFixedFontMeasurer wide(9, 15);
    TFontMeasurerScope scope(wide);
    Model->SetBorderWidth(0);
    Model->SetOptions(MonthOption(mdoDayState));
    EXPECT_GT(Model->MinReqSize().width(), 161);
    EXPECT_GT(Model->MinReqSize().height(), 155);
}

TEST_F(CalendarTest, MonthsShownBySize)
{
    struct Case {
        QSize size;
        int count;
    } cases[] = {
        {{161, 155}, 1},
        {{100, 100}, 1},   // smaller than one month: still one
        {{3 * 161 + 2 * 7 - 1, 155}, 2},
        {{3 * 161 + 2 * 7, 155}, 3},
        {{2 * 161 + 7, 2 * 136 + 7 + 19}, 4},
        {{4000, 3000}, 12},   // never more than twelve
    };
    for (const Case& c : cases) {
        Model->SetClientSize(c.size);
        EXPECT_EQ(Model->VisibleCount(), c.count) << c.size.width() << "x" << c.size.height();
    }
}

TEST_F(CalendarTest, DayStateMasksHoldTheAcceptedDays)
{
    std::vector<QString> asked;
    Model->OnCalcBoldDay = [&](QObject*, TDateTime date, int month, int day, int year, bool& accept) {
        EXPECT_EQ(date, EncodeDate(year, month, day));
        if (day == 1)
            asked.push_back(QStringLiteral("%1-%2").arg(year).arg(month));
        accept = DayOfWeek(date) == 1;   // Sundays
    };
    const TMonthCalendarModel::TDayStates* states = Model->GetDayState(2025, 11, 14);
    ASSERT_NE(states, nullptr);
    ASSERT_EQ(asked.size(), 14u);
    EXPECT_EQ(asked.front(), "2025-11");
    EXPECT_EQ(asked[2], "2026-1");
    EXPECT_EQ(asked.back(), "2026-12");
    for (int q = 0; q < 14; ++q) {
        const int year = 2025 + (10 + q) / 12, month = (10 + q) % 12 + 1;
        std::uint32_t expected = 0;
        for (int day = 1; day <= DaysInMonth(year, month); ++day)
            if (DayOfWeek(EncodeDate(year, month, day)) == 1)
                expected |= 1u << (day - 1);
        EXPECT_EQ((*states)[size_t(q)], expected) << year << "-" << month;
    }
    EXPECT_EQ(Model->GetDayState(2025, 11, 15), nullptr);
    asked.clear();
    EXPECT_EQ(Model->GetDayState(2025, 11, 0)->at(0), 0u);
    EXPECT_TRUE(asked.empty());
}

TEST_F(CalendarTest, BoldDaysCoverThePartlyShownMonths)
{
    std::set<QString> asked;
    Model->OnCalcBoldDay = [&](QObject*, TDateTime date, int month, int, int year, bool& accept) {
        asked.insert(QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')));
        accept = DayOfWeek(date) == 1;
    };
    Model->RefreshDayStates();
    EXPECT_EQ(asked, std::set<QString>({"2025-12", "2026-01", "2026-02"}));
    // Every shown cell: Sundays bold, other days not, leading and trailing days included.
    int bold = 0;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 7; ++col) {
            int day;
            bool inMonth;
            ASSERT_TRUE(Model->CellShown(0, row, col, day, inMonth));
            EXPECT_EQ(Model->IsBold(day), col == 0) << Day(day).toStdString();
            bold += Model->IsBold(day) ? 1 : 0;
        }
    EXPECT_EQ(bold, 6);

    // Twelve months shown: the fourteen months around them are asked for.
    asked.clear();
    Model->SetClientSize(QSize(4000, 3000));
    EXPECT_EQ(asked.size(), 14u);
    // Without day states nothing is asked and nothing is bold.
    asked.clear();
    Model->SetOptions(0);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(Model->IsBold(int(D(2026, 1, 4))));
}

TEST_F(CalendarTest, AFailingBoldDayEventIsReportedAndLeavesPlainDays)
{
    Model->OnCalcBoldDay = [](QObject*, TDateTime, int, int, int, bool& accept) {
        accept = true;
        throw EConvertError(QStringLiteral("no rule"));
    };
    Model->RefreshDayStates();
    EXPECT_EQ(Scripted.S.Errors, QStringList({"no rule"}));
    EXPECT_FALSE(Model->IsBold(int(D(2026, 1, 4))));
}
