/*
 * Parses and checks date, time, integer and float texts by hand, taking separators, date order,
 * month names and AM/PM words from the format settings, and maps a caret position to the date or
 * time part it is in. Positions are 1-based: the scanners take Pos by reference and move it past
 * what they read. ScanDate and ScanTime work on a copy and write Pos back only on success, so they
 * can be chained on one Pos to read "date time". The Is...Text routines also require the scan to
 * reach the end of the text. Dates are day numbers and times are fractions of a day, summed for a
 * date-time.
 */
#include "data/DateHelpers.h"

#include "data/StringHelpers.h"

#include <cmath>
#include <limits>

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

void SkipBlanks(const QString& S, int& Pos)
{
    // Out-of-range positions are left as they are; otherwise Pos stops at the first non-blank
    // character or just past the end.
    while (Pos >= 1 && Pos <= S.size() && S[Pos - 1] == QLatin1Char(' '))
        ++Pos;
}

// A run of digits after blanks; a further digit is not taken once the value exceeds 999.
bool ScanDigits(const QString& S, int& Pos, int& Number)
{
    SkipBlanks(S, Pos);
    if (Pos < 1 || Pos > S.size() || !IsDigit(S[Pos - 1]))
        return false;
    int n = 0;
    // The limit is checked before each digit, so "12345" reads 123, then 1234 (123 is still at
    // most 999), and stops with Pos on the "5".
    while (Pos <= S.size() && IsDigit(S[Pos - 1]) && n <= 999) {
        n = n * 10 + S[Pos - 1].digitValue();
        ++Pos;
    }
    Number = n;
    return true;
}

// Skips blanks and takes Ch when it stands next; Pos is left after the blanks otherwise.
bool ScanChar(const QString& S, int& Pos, QChar Ch)
{
    SkipBlanks(S, Pos);
    if (Pos >= 1 && Pos <= S.size() && S[Pos - 1] == Ch) {
        ++Pos;
        return true;
    }
    return false;
}

// Takes Word (ignoring case) when the text at Pos begins with it.
bool ScanWord(const QString& S, int& Pos, const QString& Word)
{
    if (Word.isEmpty() || Pos < 1 || Pos > S.size())
        return false;
    // Near the end of S, mid gives a shorter view, so a word cut off by the end of the text fails
    // the compare.
    if (QStringView(S).mid(Pos - 1, Word.size()).compare(Word, Qt::CaseInsensitive) != 0)
        return false;
    Pos += int(Word.size());
    return true;
}

bool ScanDateAt(const QString& S, int& Pos, TDateTime& Date, int EpochYear)
{
    const TFormatSettings& fs = FormatSettings();
    const int order = DateOrderOfFormat(fs.ShortDateFormat);
    int n1 = 0, n2 = 0, n3 = 0;
    // A date needs at least two parts joined by the date separator; the third part is optional.
    if (!ScanNumberOrMonth(S, Pos, n1) || !ScanChar(S, Pos, fs.DateSeparator) || !ScanNumberOrMonth(S, Pos, n2))
        return false;
    int y = 0, m = 0, d = 0;
    // The separator is tried on a copy of Pos, so a two-part date leaves Pos right after its
    // second number.
    int afterTwo = Pos;
    if (ScanChar(S, afterTwo, fs.DateSeparator)) {
        Pos = afterTwo;
        if (!ScanNumberOrMonth(S, Pos, n3))
            return false;
        switch (order) {
        case doDayFirst: y = n3; m = n2; d = n1; break;
        case doYearFirst: y = n1; m = n2; d = n3; break;
        // The default order is month-first, read as m/d/y.
        default: y = n3; m = n1; d = n2; break;
        }
        // Years of two digits or fewer are windowed: with EpochYear 1950, 49 gives 1949, which is
        // below 1950, so it becomes 2049, while 50 stays 1950.
        if (y <= 99) {
            y += (EpochYear / 100) * 100;
            if (y < EpochYear)
                y += 100;
        }
    } else {
        // With two parts the year is the current one; a year-first format still reads these as
        // month then day.
        y = CurrentYear();
        if (order == doDayFirst) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    }
    SkipBlanks(S, Pos);
    return EncodeDateValue(y, m, d, Date);
}

// Counts separators before the caret from Pos on, the way the picker does: each token found
// by GetTokenAt must be followed by a separator the caret has reached. Step is how far past
// a separator the next token starts (1 for dates; 2 for times, one character skipped).
int SeparatorsBeforeCaret(const QString& Text, QChar Separator, int Pos, int CaretPos, int Step, int Limit,
                          int* LastSeparator)
{
    int count = 0;
    const QString delimiter(Separator);
    while (count < Limit && Pos >= 1 && Pos <= Text.size()) {
        int next = Pos;
        QString token;
        GetTokenAt(Text, delimiter, next, token);
        if (next == -1)
            break;                                     // no separator follows
        // The separator stands right after the token; for "12/25" starting at 1, the token "12"
        // puts it at 3, and it is counted only once the caret reaches 3.
        const int separatorAt = Pos + int(token.size());
        if (CaretPos < separatorAt)
            break;
        ++count;
        if (LastSeparator)
            *LastSeparator = separatorAt;
        Pos = separatorAt + Step;
    }
    return count;
}

int TimePartFrom(int CaretPos, const QString& Text, int Pos)
{
    int second = 0;
    const int k = SeparatorsBeforeCaret(Text, FormatSettings().TimeSeparator, Pos, CaretPos, 2, 2, &second);
    if (k == 0)
        return dpHour;
    if (k == 1)
        return dpMinute;
    // Past the second separator, a caret more than two characters further on is in the AM/PM part:
    // in "10:30:45 PM" the second separator is at 6, so caret 9 gives dpAmPm.
    return CaretPos > second + 2 ? dpAmPm : dpSecond;
}

} // namespace

int CurrentYear()
{
    int y = 0, m = 0, d = 0;
    DecodeDate(Now(), y, m, d);
    return y;
}

bool EncodeDateValue(int Year, int Month, int Day, TDateTime& Date)
{
    // DaysInMonth makes 29 February valid only in leap years; years outside 1..9999 fail.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
        return false;
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int dayOfYear = before[Month - 1] + Day;
    if (Month > 2 && IsLeapYear(Year))
        ++dayOfYear;
    const int y = Year - 1;
    // Counts days from 1899-12-30: for 1900-01-01, y is 1899 and the count is 693135 + 474 - 18 +
    // 4 + 1 - 693594, which is 2.
    Date = double(y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear - 693594);
    return true;
}

bool EncodeTimeValue(int Hour, int Minute, int Second, int MSec, TDateTime& Time)
{
    if (Hour < 0 || Hour > 23 || Minute < 0 || Minute > 59 || Second < 0 || Second > 59 || MSec < 0 || MSec > 999)
        return false;
    // The time as a fraction of a day: noon is 43,200,000 ms divided by MSecsPerDay.
    Time = double(((Hour * 60 + Minute) * 60 + Second) * 1000 + MSec) / MSecsPerDay;
    return true;
}

int DateOrderOfFormat(const QString& Format)
{
    // The first of the letters D, M and Y in the format decides the order, so "yyyy-mm-dd" is
    // year-first; a format without any of them counts as month-first.
    for (QChar c : Format) {
        switch (c.toUpper().unicode()) {
        case 'D': return doDayFirst;
        case 'M': return doMonthFirst;
        case 'Y': return doYearFirst;
        default: break;
        }
    }
    return doMonthFirst;
}

bool ScanNumberOrMonth(const QString& S, int& Pos, int& Number)
{
    if (ScanDigits(S, Pos, Number))
        return true;
    // The month-name branch needs three characters at Pos and compares exactly three, so only
    // three-letter short names can match; Pos is already past the blanks skipped by ScanDigits.
    if (Pos < 1 || Pos + 2 > S.size())
        return false;
    const QStringView word = QStringView(S).mid(Pos - 1, 3);
    const auto& names = FormatSettings().ShortMonthNames;
    for (int m = 0; m < 12; ++m) {
        if (word.compare(names[m], Qt::CaseInsensitive) == 0) {
            Number = m + 1;
            Pos += 3;
            return true;
        }
    }
    return false;
}

bool ScanDate(const QString& S, int& Pos, TDateTime& Date, int EpochYear)
{
    // The scan works on a copy, so on failure Pos is left where it was.
    int p = Pos;
    TDateTime d = 0;
    if (!ScanDateAt(S, p, d, EpochYear))
        return false;
    Pos = p;
    Date = d;
    return true;
}

bool ScanTime(const QString& S, int& Pos, TDateTime& Time)
{
    const TFormatSettings& fs = FormatSettings();
    int p = Pos;
    int h = 0, n = 0, s = 0;
    // Hour and minute are required; seconds are optional.
    if (!ScanDigits(S, p, h) || !ScanChar(S, p, fs.TimeSeparator) || !ScanDigits(S, p, n))
        return false;
    int afterMinutes = p;
    if (ScanChar(S, afterMinutes, fs.TimeSeparator)) {
        p = afterMinutes;
        if (!ScanDigits(S, p, s))
            return false;
    }
    SkipBlanks(S, p);
    int offset = -1;
    // The localized AM/PM strings are tried before the English ones; with a suffix the hour must
    // be 1 to 12, so 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
    if (ScanWord(S, p, fs.TimeAMString) || ScanWord(S, p, QStringLiteral("AM")))
        offset = 0;
    else if (ScanWord(S, p, fs.TimePMString) || ScanWord(S, p, QStringLiteral("PM")))
        offset = 12;
    if (offset >= 0) {
        if (h < 1 || h > 12)
            return false;
        if (h == 12)
            h = 0;
        h += offset;
    }
    SkipBlanks(S, p);
    TDateTime t = 0;
    if (!EncodeTimeValue(h, n, s, 0, t))
        return false;
    Pos = p;
    Time = t;
    return true;
}

bool ScanLeadingDate(const QString& S, TDateTime& Date)
{
    return ScanLeadingDateEpoch(S, Date, 1950);
}

bool ScanLeadingDateEpoch(const QString& S, TDateTime& Date, int EpochYear)
{
    int pos = 1;
    return ScanDate(S, pos, Date, EpochYear);
}

bool IsDateText(const QString& S)
{
    int pos = 1;
    TDateTime d = 0;
    // ScanDateAt skips trailing blanks, so "1/2/2020 " passes, but any other trailing text fails.
    return ScanDate(S, pos, d, 1950) && pos > S.size();
}

bool IsTimeText(const QString& S)
{
    int pos = 1;
    TDateTime t = 0;
    return ScanTime(S, pos, t) && pos > S.size();
}

namespace {

bool ReadDateTime(const QString& S, TDateTime& Value)
{
    int pos = 1;
    TDateTime d = 0, t = 0;
    // A time part is required, so a text with only a date fails.
    if (!ScanDate(S, pos, d, 1950) || !ScanTime(S, pos, t) || pos <= S.size())
        return false;
    Value = d + t;
    return true;
}

} // namespace

bool IsDateTimeText(const QString& S)
{
    TDateTime v = 0;
    return ReadDateTime(S, v);
}

TDateTime TextToDateTimeOrZero(const QString& S)
{
    TDateTime v = 0;
    return ReadDateTime(S, v) ? v : 0;
}

TDateTime TextToDateOrZero(const QString& S)
{
    TDateTime d = 0;
    // Only a leading date is needed; any text after it is ignored.
    return ScanLeadingDate(S, d) ? d : 0;
}

TDateTime TextToTimeOrZero(const QString& S)
{
    int pos = 1;
    TDateTime t = 0;
    return ScanTime(S, pos, t) && pos > S.size() ? t : 0;
}

bool IsIntegerText(const QString& S)
{
    // An empty text passes; a '-' counts only as the first of two or more characters, and '+' is
    // refused.
    for (qsizetype i = 0; i < S.size(); ++i) {
        if (IsDigit(S[i]))
            continue;
        if (i == 0 && S[i] == QLatin1Char('-') && S.size() > 1)
            continue;
        return false;
    }
    return true;
}

bool IsIntegerTextInRange(const QString& S, qint64 Min, qint64 Max)
{
    if (!IsIntegerText(S))
        return false;
    if (S.isEmpty())
        return true;
    const bool negative = S[0] == QLatin1Char('-');
    qsizetype i = negative ? 1 : 0;
    // Leading zeros are skipped but the last digit is kept, so "000" still reads as 0 and cannot
    // trip the 19-digit limit.
    while (i < S.size() - 1 && S[i] == QLatin1Char('0'))
        ++i;
    if (S.size() - i > 19)
        return false;                                   // more digits than any 64-bit value
    quint64 magnitude = 0;
    for (; i < S.size(); ++i)
        magnitude = magnitude * 10 + quint64(S[i].digitValue());
    if (negative) {
        // A negative value may reach 2^63, which is mapped to the minimum of qint64 because its
        // negation does not fit.
        if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
            return false;
        const qint64 value = magnitude == quint64(std::numeric_limits<qint64>::max()) + 1
                                 ? std::numeric_limits<qint64>::min()
                                 : -qint64(magnitude);
        return value >= Min && value <= Max;
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return false;
    return qint64(magnitude) >= Min && qint64(magnitude) <= Max;
}

bool IsFloatText(const QString& S)
{
    if (S.isEmpty())
        return true;
    const QChar sep = FormatSettings().DecimalSeparator;
    QString t = S;
    static const TCharSet blanks(u" ");
    TrimLeadingChars(t, blanks);
    TrimTrailingChars(t, blanks);
    QString normal;
    qsizetype i = 0;
    // Returns a null QChar past the end, so the digit and sign tests stop there without bounds
    // checks.
    auto at = [&](qsizetype k) { return k < t.size() ? t[k] : QChar(); };
    if (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-'))
        normal += t[i++];
    int digits = 0;
    while (IsDigit(at(i))) {
        normal += t[i++];
        ++digits;
    }
    if (at(i) == sep) {
        normal += QLatin1Char('.');
        ++i;
        while (IsDigit(at(i))) {
            normal += t[i++];
            ++digits;
        }
    }
    // Digits on both sides count together, so ".5" and "5." pass but a lone separator fails.
    if (digits == 0)
        return false;
    if (at(i) == QLatin1Char('e') || at(i) == QLatin1Char('E')) {
        normal += QLatin1Char('e');
        ++i;
        if (at(i) == QLatin1Char('+') || at(i) == QLatin1Char('-'))
            normal += t[i++];
        int expDigits = 0;
        while (IsDigit(at(i))) {
            normal += t[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    bool ok = false;
    const double v = normal.toDouble(&ok);
    // ok and isfinite together reject an exponent too large for a double, such as "1e999".
    return ok && std::isfinite(v);
}

int DateTimePartAtCaret(int CaretPos, const QString& Text, bool TimeOnly)
{
    if (TimeOnly)
        return TimePartFrom(CaretPos, Text, 1);
    int after = 1;
    TDateTime d = 0;
    // The caret is in the time part when it is at or past the scanned date's end, or on the blank
    // that ScanDateAt skipped just before that end; time parts are then counted from there.
    if (ScanDate(Text, after, d, 1950) &&
        (CaretPos >= after ||
         (CaretPos + 1 == after && CaretPos >= 1 && CaretPos <= Text.size() && Text[CaretPos - 1] == QLatin1Char(' '))))
        return TimePartFrom(CaretPos, Text, after);

    const int order = DateOrderOfFormat(FormatSettings().ShortDateFormat);
    const int k = SeparatorsBeforeCaret(Text, FormatSettings().DateSeparator, 1, CaretPos, 1, 3, nullptr);
    switch (k) {
    // The separator count picks the part by date order; in a day-first "25/12/2020", a caret in
    // "12" has one separator before it and gives dpMonth.
    case 0: return order == doMonthFirst ? dpMonth : order == doDayFirst ? dpDay : dpYear;
    case 1: return order == doMonthFirst ? dpDay : dpMonth;
    case 2: return order == doYearFirst ? dpDay : dpYear;
    default: return dpDay;
    }
}

int TimePartAtCaret(int CaretPos, const QString& Text)
{
    // A caret at or before the start is always in the hour.
    if (CaretPos <= 0)
        return dpHour;
    return TimePartFrom(CaretPos, Text, 1);
}
