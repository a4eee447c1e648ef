#pragma once
// The elements of a date-time format: the format is cut into tokens (a letter and the run of
// the same letter that follows it, "a/p", "am/pm" and "ampm" whole, every other character a
// literal), each token gets the text it shows for a value, and the date and time tokens are
// the elements the picker selects and edits one at a time. Window-free.
#include "controls/datetime/DateTimeTypes.h"

#include <QString>
#include <vector>

enum class TElementToken {
    Literal,
    Day, Day2, DayShortName, DayLongName,
    Month, Month2, MonthShortName, MonthLongName,
    Year2, Year4,
    Hour, Hour2, Minute, Minute2, Second, Second2, MSec,
    AmPmLetter,   // "a/p"
    AmPmPair,     // "am/pm"
    AmPmRegional  // "ampm"
};

bool IsDateToken(TElementToken t);
bool IsTimeToken(TElementToken t);
// Numeric tokens typed as one or two digits ("yy" included).
bool IsTwoDigitToken(TElementToken t);
bool IsDayNumberToken(TElementToken t);
bool IsWeekdayToken(TElementToken t);
bool IsMonthToken(TElementToken t);   // numbers and names
bool IsYearToken(TElementToken t);
bool IsHourToken(TElementToken t);
bool IsMinuteToken(TElementToken t);
bool IsSecondToken(TElementToken t);
bool IsAmPmToken(TElementToken t);

struct TFormatToken {
    TElementToken Kind = TElementToken::Literal;
    int FormatPos = 0;    // where the token starts in the format
    int FormatLength = 0;
    QString Text;         // what it shows for the value
    bool Element = false; // an element of the picker's kind
};

// Whether the format shows hours on the 12-hour clock (it holds an AM/PM marker).
bool FormatIsTwelveHour(const QString& format);

// The tokens of `format` with their text for `value`. Date tokens are elements when
// `dateElements`, time tokens when `timeElements`.
std::vector<TFormatToken> ScanFormatTokens(const QString& format, TDateTime value, bool dateElements,
                                           bool timeElements, const TFormatSettings& fs = FormatSettings());

// One element located in the text a format gives for a value.
struct TElementSpan {
    bool Found = false;
    int Start = 0;         // characters before the element (0-based caret position)
    int Length = 0;
    TElementToken Token = TElementToken::Literal;
    QString TokenText;     // the token as written in the format ("am/pm", "mmm")
    QString TextBefore;    // the text up to the element (and its own text after it: TextUpTo)
    QString TextUpTo;
};
// Element k (1-based) of the tokens; Found false when there are fewer elements.
TElementSpan LocateElement(const std::vector<TFormatToken>& tokens, const QString& format, int k);
int CountElements(const std::vector<TFormatToken>& tokens);

// The edit format of a display format: "c", "dddddd", "ddddd", "tt" and "t" replaced (in
// this order, case-sensitively) by the regional formats they stand for.
QString ExpandEditFormat(const QString& displayFormat, const TFormatSettings& fs = FormatSettings());

// Two-digit years: yy + (Epoch div 100) * 100, plus 100 when yy < Epoch mod 100.
int ExpandTwoDigitYear(int yy, int Epoch);
