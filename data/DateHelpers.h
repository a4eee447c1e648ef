#pragma once
// Readers of dates, times and numbers typed as text, under the shared FormatSettings (short
// date format for the order, date and time separators, short month names, AM/PM strings).
// Positions are 1-based. Dates and times are day serials (platform/DateTime.h); IsLeapYear
// comes from there too.
#include "platform/DateTime.h"

#include <QString>

// Date order codes of DateOrderOfFormat.
enum : int { doMonthFirst = 0, doDayFirst = 1, doYearFirst = 2 };

// Caret part codes of DateTimePartAtCaret / TimePartAtCaret.
enum : int { dpDay = 0, dpMonth = 1, dpYear = 2, dpHour = 3, dpMinute = 4, dpSecond = 5, dpAmPm = 6 };

int CurrentYear();   // the year of the clock service
// Proleptic Gregorian day serial (1899-12-30 = 0); false unless 1..9999, 1..12, a real day.
bool EncodeDateValue(int Year, int Month, int Day, TDateTime& Date);
// Fraction of the day; false unless 0..23, 0..59, 0..59, 0..999.
bool EncodeTimeValue(int Hour, int Minute, int Second, int MSec, TDateTime& Time);
// The first of D, M, Y (any case) in Format: D gives 1, M 0, Y 2; 0 when none.
int DateOrderOfFormat(const QString& Format);

// After blanks: a run of digits (no further digit once the value exceeds 999), else the
// next three characters as a short month name giving its month number.
bool ScanNumberOrMonth(const QString& S, int& Pos, int& Number);
bool ScanDate(const QString& S, int& Pos, TDateTime& Date, int EpochYear);
bool ScanTime(const QString& S, int& Pos, TDateTime& Time);
bool ScanLeadingDate(const QString& S, TDateTime& Date);                       // epoch 1950
bool ScanLeadingDateEpoch(const QString& S, TDateTime& Date, int EpochYear);

bool IsDateText(const QString& S);
bool IsTimeText(const QString& S);
bool IsDateTimeText(const QString& S);
TDateTime TextToDateTimeOrZero(const QString& S);
TDateTime TextToDateOrZero(const QString& S);   // text after the date is ignored
TDateTime TextToTimeOrZero(const QString& S);

// Digits with an optional leading "-" (not alone); the empty text passes.
bool IsIntegerText(const QString& S);
// IsIntegerText and the value lies in Min..Max (no overflow for any length of digits).
bool IsIntegerTextInRange(const QString& S, qint64 Min, qint64 Max);
// The empty text passes; else the whole text (blanks around allowed) is a finite number
// written with the regional decimal separator.
bool IsFloatText(const QString& S);

int DateTimePartAtCaret(int CaretPos, const QString& Text, bool TimeOnly);
int TimePartAtCaret(int CaretPos, const QString& Text);
