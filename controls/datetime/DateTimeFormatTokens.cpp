/*
 * Cuts a date-time format into tokens, gives each token the text it shows for one value, and finds
 * the picker's elements among them. ScanFormatTokens decodes the value once and walks the format
 * left to right, matching letters without regard to case. LocateElement and CountElements then
 * work on that token list alone. The other functions classify tokens by their place in
 * TElementToken's order, fill in the default bounds, expand regional shorthand formats and read
 * two-digit years.
 */
#include "controls/datetime/DateTimeFormatTokens.h"

// A zero bound means none is set, and the widest dates take its place.
TDateTime EffectiveMaxDate(TDateTime MaxDate) { return MaxDate != 0 ? MaxDate : EncodeDate(9999, 12, 31); }
TDateTime EffectiveMinDate(TDateTime MinDate) { return MinDate != 0 ? MinDate : EncodeDate(1899, 12, 31); }

// These range tests depend on the order of TElementToken: Day through Year4 are the date tokens.
bool IsDateToken(TElementToken t) { return t >= TElementToken::Day && t <= TElementToken::Year4; }
// Hour and every enumerator after it except MSec, so the three AM/PM tokens count as time tokens
// too.
bool IsTimeToken(TElementToken t) { return t >= TElementToken::Hour && t != TElementToken::MSec; }
bool IsTwoDigitToken(TElementToken t)
{
    switch (t) {
    case TElementToken::Day: case TElementToken::Day2: case TElementToken::Month: case TElementToken::Month2:
    case TElementToken::Hour: case TElementToken::Hour2: case TElementToken::Minute: case TElementToken::Minute2:
    case TElementToken::Second: case TElementToken::Second2: case TElementToken::Year2:
        return true;
    default:
        return false;
    }
}
bool IsDayNumberToken(TElementToken t) { return t == TElementToken::Day || t == TElementToken::Day2; }
bool IsWeekdayToken(TElementToken t) { return t == TElementToken::DayShortName || t == TElementToken::DayLongName; }
bool IsMonthToken(TElementToken t) { return t >= TElementToken::Month && t <= TElementToken::MonthLongName; }
bool IsYearToken(TElementToken t) { return t == TElementToken::Year2 || t == TElementToken::Year4; }
bool IsHourToken(TElementToken t) { return t == TElementToken::Hour || t == TElementToken::Hour2; }
bool IsMinuteToken(TElementToken t) { return t == TElementToken::Minute || t == TElementToken::Minute2; }
bool IsSecondToken(TElementToken t) { return t == TElementToken::Second || t == TElementToken::Second2; }
// The AM/PM tokens are the last three enumerators.
bool IsAmPmToken(TElementToken t) { return t >= TElementToken::AmPmLetter; }

// A plain substring test over the lower-cased format, so "AM/PM", "a/p" and "AmPm" all count
// wherever they appear.
bool FormatIsTwelveHour(const QString& format)
{
    const QString lower = format.toLower();
    return lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"))
           || lower.contains(QLatin1String("ampm"));
}

namespace {
// At least two digits, zero-padded: 5 gives "05" and 123 stays "123".
QString Pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
}

std::vector<TFormatToken> ScanFormatTokens(const QString& fmt, TDateTime value, bool dateElements, bool timeElements,
                                           const TFormatSettings& fs)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    // The 12-hour test covers the whole format, so an hour token before the marker is also shown
    // on the 12-hour clock.
    const bool twelve = FormatIsTwelveHour(fmt);
    const QString lower = fmt.toLower();
    const int n = int(fmt.size());
    std::vector<TFormatToken> out;
    out.reserve(size_t(n));
    // Length of the run of the letter at i, ignoring case: "dD" is one run of 2.
    auto runOf = [&](int i) {
        int k = i;
        const QChar c = lower[i];
        while (k < n && lower[k] == c)
            ++k;
        return k - i;
    };
    auto add = [&](TElementToken kind, int pos, int len, const QString& text) {
        TFormatToken t;
        t.Kind = kind;
        t.FormatPos = pos;
        t.FormatLength = len;
        t.Text = text;
        // Only tokens of an enabled kind become elements; literals and milliseconds never do.
        t.Element = kind != TElementToken::Literal && kind != TElementToken::MSec
                    && ((IsDateToken(kind) && dateElements) || (IsTimeToken(kind) && timeElements));
        out.push_back(std::move(t));
    };
    const int dow = DayOfWeek(value);
    auto dayName = [&](const std::array<QString, 7>& names) { return dow >= 1 && dow <= 7 ? names[size_t(dow - 1)] : QString(); };
    auto monthName = [&](const std::array<QString, 12>& names) {
        return month >= 1 && month <= 12 ? names[size_t(month - 1)] : QString();
    };
    int i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        const QChar lc = lower[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text is one literal without its quotes; an unmatched quote takes the rest of
            // the format.
            int j = fmt.indexOf(c, i + 1);
            if (j < 0)
                j = n;
            add(TElementToken::Literal, i, j + 1 - i, fmt.mid(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (lc == QLatin1Char('a')) {
            if (lower.mid(i, 5) == QLatin1String("am/pm")) {
                // The marker shows its own half as written in the format, case kept: "AM/PM" shows
                // "PM" from hour 12 on.
                add(TElementToken::AmPmPair, i, 5, hour < 12 ? fmt.mid(i, 2) : fmt.mid(i + 3, 2));
                i += 5;
            } else if (lower.mid(i, 3) == QLatin1String("a/p")) {
                add(TElementToken::AmPmLetter, i, 3, hour < 12 ? fmt.mid(i, 1) : fmt.mid(i + 2, 1));
                i += 3;
            } else if (lower.mid(i, 4) == QLatin1String("ampm")) {
                add(TElementToken::AmPmRegional, i, 4, hour < 12 ? fs.TimeAMString : fs.TimePMString);
                i += 4;
            } else {
                // An "a" that starts no marker is shown as itself.
                add(TElementToken::Literal, i, 1, QString(c));
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('/')) {
            // '/' and ':' show the regional separators, not themselves.
            add(TElementToken::Literal, i, 1, QString(fs.DateSeparator));
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            add(TElementToken::Literal, i, 1, QString(fs.TimeSeparator));
            ++i;
            continue;
        }
        // A token letter takes its whole run; any other character is a one-character literal.
        const int k = (lc == QLatin1Char('d') || lc == QLatin1Char('m') || lc == QLatin1Char('y') || lc == QLatin1Char('h')
                       || lc == QLatin1Char('n') || lc == QLatin1Char('s') || lc == QLatin1Char('z'))
                          ? runOf(i)
                          : 1;
        if (lc == QLatin1Char('d')) {
            // Run length picks the form: 1 and 2 give digits, 3 the short name, 4 or more the long
            // name.
            if (k == 1)
                add(TElementToken::Day, i, k, QString::number(day));
            else if (k == 2)
                add(TElementToken::Day2, i, k, Pad2(day));
            else if (k == 3)
                add(TElementToken::DayShortName, i, k, dayName(fs.ShortDayNames));
            else
                add(TElementToken::DayLongName, i, k, dayName(fs.LongDayNames));
        } else if (lc == QLatin1Char('m')) {
            // "m" and "mm" two places after an hour letter are minutes ("h:mm").
            const bool minutes = k <= 2 && i >= 2 && lower[i - 2] == QLatin1Char('h');
            // Runs of three or more are always months, even right after an hour.
            if (minutes)
                add(k == 1 ? TElementToken::Minute : TElementToken::Minute2, i, k,
                    k == 1 ? QString::number(minute) : Pad2(minute));
            else if (k == 1)
                add(TElementToken::Month, i, k, QString::number(month));
            else if (k == 2)
                add(TElementToken::Month2, i, k, Pad2(month));
            else if (k == 3)
                add(TElementToken::MonthShortName, i, k, monthName(fs.ShortMonthNames));
            else
                add(TElementToken::MonthLongName, i, k, monthName(fs.LongMonthNames));
        } else if (lc == QLatin1Char('y')) {
            // One or two y's show the year modulo 100, padded: 2024 gives "24" and 2005 gives
            // "05"; three or more show four digits.
            if (k <= 2)
                add(TElementToken::Year2, i, k, Pad2(year % 100));
            else
                add(TElementToken::Year4, i, k, QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
        } else if (lc == QLatin1Char('h')) {
            int h = hour;
            if (twelve) {
                // On the 12-hour clock hour 0 shows 12 and hour 13 shows 1.
                h = hour % 12;
                if (h == 0)
                    h = 12;
            }
            add(k == 1 ? TElementToken::Hour : TElementToken::Hour2, i, k, k == 1 ? QString::number(h) : Pad2(h));
        } else if (lc == QLatin1Char('n')) {
            add(k == 1 ? TElementToken::Minute : TElementToken::Minute2, i, k,
                k == 1 ? QString::number(minute) : Pad2(minute));
        } else if (lc == QLatin1Char('s')) {
            add(k == 1 ? TElementToken::Second : TElementToken::Second2, i, k,
                k == 1 ? QString::number(second) : Pad2(second));
        } else if (lc == QLatin1Char('z')) {
            // Three or more z's pad milliseconds to three digits, so 7 shows "007".
            add(TElementToken::MSec, i, k, k >= 3 ? QStringLiteral("%1").arg(msec, 3, 10, QLatin1Char('0')) : QString::number(msec));
        } else {
            add(TElementToken::Literal, i, 1, QString(c));
        }
        i += k;
    }
    return out;
}

// Joins the texts of the tokens before element k to find where it starts. Example: token texts
// "05", ".", "03" with both numbers as elements: k = 2 gives Start 3, Length 2, TextBefore "05.".
TElementSpan LocateElement(const std::vector<TFormatToken>& tokens, const QString& format, int k)
{
    TElementSpan span;
    QString text;
    int count = 0;
    for (const TFormatToken& t : tokens) {
        if (t.Element && ++count == k) {
            span.Found = true;
            span.Start = int(text.size());
            span.Length = int(t.Text.size());
            span.Token = t.Kind;
            span.TokenText = format.mid(t.FormatPos, t.FormatLength);
            span.TextBefore = text;
            span.TextUpTo = text + t.Text;
            return span;
        }
        text += t.Text;
    }
    return span;
}

int CountElements(const std::vector<TFormatToken>& tokens)
{
    int n = 0;
    for (const TFormatToken& t : tokens)
        n += t.Element ? 1 : 0;
    return n;
}

QString ExpandEditFormat(const QString& displayFormat, const TFormatSettings& fs)
{
    QString f = displayFormat;
    // Plain case-sensitive substring swaps in this order: "dddddd" before "ddddd" and "tt" before
    // "t" keep the longer codes whole, and each later swap also runs over text inserted by earlier
    // ones.
    f.replace(QStringLiteral("c"), fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat);
    f.replace(QStringLiteral("dddddd"), fs.LongDateFormat);
    f.replace(QStringLiteral("ddddd"), fs.ShortDateFormat);
    f.replace(QStringLiteral("tt"), fs.LongTimeFormat);
    f.replace(QStringLiteral("t"), fs.ShortTimeFormat);
    return f;
}

int ExpandTwoDigitYear(int yy, int Epoch)
{
    // Epoch 1950: 30 gives 1930, plus 100 since 30 < 50, so 2030; 75 gives 1975.
    int year = yy + (Epoch / 100) * 100;
    if (yy < Epoch % 100)
        year += 100;
    return year;
}
