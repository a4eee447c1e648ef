#pragma once
// Day and month arithmetic of the month calendar. Days are whole day serials (0 =
// 1899-12-30), months a running index year * 12 + month - 1, weekdays 0 = Monday to
// 6 = Sunday. Only the years 1 to 9999 hold dates.
#include "platform/DateTime.h"

namespace caldates {

constexpr int kFirstDay = -693593;   // 0001-01-01
constexpr int kLastDay = 2958465;    // 9999-12-31
constexpr int kFirstMonth = 12;      // January of the year 1
constexpr int kLastMonth = 9999 * 12 + 11;

// The day of a date-time (its whole part, towards zero); far-away values are held just
// outside the years 1-9999 and a value that is no number is day 0.
int DayOf(TDateTime value);
// The time of day of a date-time (0 <= t < 1; before 1899-12-30 the fraction counts forwards).
TDateTime TimeOf(TDateTime value);
// A day and a time of day as one date-time.
TDateTime Combine(int day, TDateTime time);

inline bool IsValidDay(long long day) { return day >= kFirstDay && day <= kLastDay; }
inline int MonthIndex(int year, int month) { return year * 12 + month - 1; }
inline int YearOfIndex(int monthIndex) { return monthIndex / 12; }
inline int MonthOfIndex(int monthIndex) { return monthIndex % 12 + 1; }
inline bool IsValidMonth(int monthIndex) { return monthIndex >= kFirstMonth && monthIndex <= kLastMonth; }

// The serial of a valid date; the caller checks the parts.
int DayOfDate(int year, int month, int day);
// Year, month and day of a valid day serial (zeros for any other).
void DecodeDay(int day, int& year, int& month, int& dayOfMonth);
int MonthIndexOfDay(int day);
// The day of the month limited to the month's length.
int ClampDayToMonth(int year, int month, int day);

// 0 = Monday ... 6 = Sunday.
int Weekday(int day);
// How many days of the month before are shown ahead of the first of `monthIndex` in a
// six-week grid starting on `firstDay` (1..7: a month starting on the first day of the week
// is led by a whole week).
int LeadingDays(int monthIndex, int firstDay);
// Week number of the week starting on `weekStart`: week 1 holds January 1.
int WeekNumber(int weekStart, int firstDay);

} // namespace caldates
