/*
 * Converts date-times to and from whole-day serials and works out the weekday, leading-day and
 * week-number figures of the month grid. DayOf holds out-of-range values one day outside the valid
 * years, so callers can test its result with IsValidDay.
 */
#include "controls/calendar/CalendarDates.h"

#include <cmath>

namespace caldates {

int DayOf(TDateTime value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? 0 : (value > 0 ? kLastDay + 1 : kFirstDay - 1);
    const double whole = std::trunc(value);
    if (whole > kLastDay)
        return kLastDay + 1;
    if (whole < kFirstDay)
        return kFirstDay - 1;
    return int(whole);
}

TDateTime TimeOf(TDateTime value)
{
    if (!std::isfinite(value))
        return 0;
    // The fraction is taken as positive: -1.25 is day -1 with time 0.25, and Combine(-1, 0.25)
    // rebuilds -1.25.
    return std::fabs(value - std::trunc(value));
}

TDateTime Combine(int day, TDateTime time) { return day >= 0 ? day + time : day - time; }

int DayOfDate(int year, int month, int day)
{
    TDateTime r = 0;
    TryEncodeDate(year, month, day, r);
    return int(r);
}

void DecodeDay(int day, int& year, int& month, int& dayOfMonth)
{
    if (!IsValidDay(day)) {
        year = month = dayOfMonth = 0;
        return;
    }
    DecodeDate(day, year, month, dayOfMonth);
}

int MonthIndexOfDay(int day)
{
    int y, m, d;
    DecodeDay(day, y, m, d);
    return MonthIndex(y, m);
}

int ClampDayToMonth(int year, int month, int day)
{
    const int n = DaysInMonth(year, month);
    return day > n ? n : (day < 1 ? 1 : day);
}

// Adding 5 maps serial 0 to Saturday; the second "+ 7 % 7" keeps negative serials in 0..6, so day
// -1 gives 4, a Friday.
int Weekday(int day) { return ((day + 5) % 7 + 7) % 7; } // 1899-12-30 was a Saturday

int LeadingDays(int monthIndex, int firstDay)
{
    const int first = DayOfDate(YearOfIndex(monthIndex), MonthOfIndex(monthIndex), 1);
    const int lead = (Weekday(first) - firstDay + 7) % 7;
    // A lead of 0 becomes 7, so a whole week of the previous month always shows.
    return lead == 0 ? 7 : lead;
}

int WeekNumber(int weekStart, int firstDay)
{
    // The year of the week's last day; week 1 of that year starts on the week start on or
    // before its January 1, and this week starts on the same weekday.
    int y, m, d;
    // The week's last day is capped at kLastDay so the final week of 9999 still decodes.
    DecodeDay(weekStart + 6 > kLastDay ? kLastDay : weekStart + 6, y, m, d);
    if (y == 0)
        return 0;
    const int jan1 = DayOfDate(y, 1, 1);
    const int week1 = jan1 - (Weekday(jan1) - firstDay + 7) % 7;
    // With firstDay 0 and January 1 on a Thursday (3), week 1 starts 3 days earlier, on the Monday
    // before it, and a week starting 14 days after that is week 3.
    return (weekStart - week1) / 7 + 1;
}

} // namespace caldates
