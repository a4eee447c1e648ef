/*
 * Converts between calendar fields and day serials, formats serials with format letters, and reads
 * and writes the ISO storage forms. Encoding counts days from 0001-01-01 with the Gregorian leap
 * rule and shifts the count so that 1899-12-30 is zero. Decoding goes back through SplitSerial,
 * which rounds to the millisecond and turns any serial outside the years 1-9999 into zero fields.
 * FormatDateTime decodes the serial once and walks the format from left to right. It expands c,
 * ddddd, dddddd and t through the settings' own formats, at most two levels deep.
 */
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <cmath>

TFormatSettings& FormatSettings()
{
    // Created on the first call; every caller that relies on the default settings reads and
    // changes this one object.
    static TFormatSettings fs;
    return fs;
}

TFormatSettings DefaultFormatSettings() { return TFormatSettings(); }

// 1900 is not a leap year (divisible by 100 but not by 400); 2000 and 2024 are.
bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1-12 has no days, so TryEncodeDate rejects every day in it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    int dayOfYear = day;
    for (int m = 1; m < month; ++m)
        dayOfYear += DaysInMonth(year, m);
    const int y = year - 1;
    // Days up to and including this date, counted from 0001-01-01 as day 1. For 1899-12-30:
    // y=1898, 692770+474-18+4 = 693230, plus dayOfYear 364 gives 693594, so the serial is 0.
    const long days = long(y) * 365 + y / 4 - y / 100 + y / 400 + dayOfYear;
    result = double(days - 693594L); // 693594 = days from 0001-01-01 to 1899-12-30
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return r;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    // For example, 06:00:00.000 is 21600000 ms out of 86400000, which is 0.25.
    result = (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return r;
}

namespace {
// The serials a date can have: 0001-01-01 (-693593) to the end of 9999-12-31 (2958465).
bool SerialInRange(TDateTime dt) { return std::isfinite(dt) && dt >= -693593.0 && dt < 2958466.0; }

// Whole days and milliseconds of a serial, rounding to the nearest millisecond. A serial no
// date can have (not a number, infinite, beyond the years 1-9999) splits into nothing.
void SplitSerial(TDateTime dt, long long& days, long long& msecOfDay)
{
    if (!SerialInRange(dt)) {
        // This marker makes DecodeDate's t equal 0, so the date fields decode as zeros and the
        // time as 00:00:00.000.
        days = -693594LL;
        msecOfDay = 0;
        return;
    }
    // Rounding before splitting keeps 0.5 at exactly 43200000 ms, which is 12:00, instead of one
    // millisecond short.
    long long total = llround(dt * MSecsPerDay);
    // Negative serials count days backwards but the time part still runs forwards.
    days = total / 86400000LL;
    msecOfDay = total % 86400000LL;
    if (msecOfDay < 0) // before 1899-12-30 the time of day still counts forwards: -1.25 is 06:00
        msecOfDay = -msecOfDay;
}
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    long long days, ms;
    SplitSerial(dt, days, ms);
    long long t = days + 693594LL; // days since 0001-01-01 minus one
    // Only a serial before 0001-01-01 reaches this case, and SplitSerial's marker is one of them.
    if (t <= 0) {
        year = month = day = 0;
        return;
    }
    // t now counts whole days from 0001-01-01, which is day 0.
    --t;
    long long y = 1;
    // Day counts of 400, 100 and 4 Gregorian years. Serial 0 traced: t=693593 takes 4 cycles
    // (y=1601, rest 109205), 2 centuries (y=1801, rest 36157), 24 four-year blocks (y=1897, rest
    // 1093) and 2 years (y=1899, dd=363). The month loop then stops in December with day 30.
    const long long d400 = 146097, d100 = 36524, d4 = 1461;
    while (t >= d400) { t -= d400; y += 400; }
    long long i = t / d100, dd = t % d100;
    // The last day of a 400-year cycle divides to 4 centuries; this puts it back as day 36524 of
    // the fourth century.
    if (i == 4) { --i; dd += d100; }
    y += i * 100;
    i = dd / d4; dd = dd % d4;
    y += i * 4;
    i = dd / 365; dd = dd % 365;
    // The leap day ending a four-year block divides to 4 years; this keeps it as day 365 of the
    // fourth year.
    if (i == 4) { --i; dd += 365; }
    y += i;
    year = int(y);
    int m = 1;
    while (true) {
        int dim = DaysInMonth(year, m);
        if (dd < dim) break;
        dd -= dim;
        ++m;
    }
    month = m;
    day = int(dd) + 1;
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    long long days, ms;
    SplitSerial(dt, days, ms);
    // Milliseconds of the day split into fields: 45296789 ms is 12:34:56.789.
    hour = int(ms / 3600000);
    min = int(ms / 60000 % 60);
    sec = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

int DayOfWeek(TDateTime dt)
{
    if (!SerialInRange(dt))
        return 0;
    long long days = (long long)std::floor(dt);
    // 1899-12-30 was a Saturday (7).
    long long r = ((days + 6) % 7 + 7) % 7; // 0 = Sunday
    return int(r) + 1;
}

TDateTime Now() { return Services().Now(); }
// trunc keeps the day and drops the time of day; Time keeps only the fraction.
TDateTime Date() { return std::trunc(Now()); }
TDateTime Time() { TDateTime n = Now(); return n - std::trunc(n); }

namespace {
// Names of a day (1-7) or month (1-12); none for a serial that is no date.
QString DayName(const std::array<QString, 7>& names, int day) { return day >= 1 && day <= 7 ? names[size_t(day - 1)] : QString(); }
QString MonthName(const std::array<QString, 12>& names, int month)
{
    return month >= 1 && month <= 12 ? names[size_t(month - 1)] : QString();
}

// Pads with zeros but never cuts: Pad(5, 2) is "05" and Pad(2024, 2) stays "2024".
QString Pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

void AppendFormat(QString& out, const QString& fmt, TDateTime dt, const TFormatSettings& fs, int depth)
{
    int year, month, day, hour, min, sec, msec;
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
    const int n = int(fmt.size());
    // Makes m or mm read as minutes when it follows h. Only y, d and m clear it, so the colon in
    // "h:mm" leaves it set.
    bool lastWasHour = false;
    // Does an am/pm marker appear anywhere? Then hours are 12-hour.
    const QString lower = fmt.toLower();
    const bool twelve = lower.contains(QLatin1String("am/pm")) || lower.contains(QLatin1String("a/p"))
                        || lower.contains(QLatin1String("ampm"));
    // Length of the run of letter c starting at i, ignoring case; c must be lower case. "YYyy"
    // counts 4.
    auto count = [&](int i, QChar c) {
        int k = i;
        while (k < n && fmt[k].toLower() == c)
            ++k;
        return k - i;
    };
    int i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = fmt.indexOf(c, i + 1);
            // A quote with no closing quote copies the rest of the format, and i = n+1 ends the
            // loop.
            if (j < 0) j = n;
            out += fmt.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (lc == QLatin1Char('a')) {
            if (lower.mid(i, 5) == QLatin1String("am/pm")) {
                // The marker's own letters are copied, so "am/pm" gives "am" or "pm" and "AM/PM"
                // gives "AM" or "PM". ampm uses the settings' strings, and a lone a is copied as
                // written.
                out += hour < 12 ? fmt.mid(i, 2) : fmt.mid(i + 3, 2);
                i += 5;
            } else if (lower.mid(i, 3) == QLatin1String("a/p")) {
                out += hour < 12 ? fmt.mid(i, 1) : fmt.mid(i + 2, 1);
                i += 3;
            } else if (lower.mid(i, 4) == QLatin1String("ampm")) {
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        // The separators come from the settings, not from the format.
        if (c == QLatin1Char('/')) { out += fs.DateSeparator; ++i; continue; }
        if (c == QLatin1Char(':')) { out += fs.TimeSeparator; ++i; continue; }
        if (lc == QLatin1Char('c')) {
            // The depth limit stops a settings format that contains c, ddddd, dddddd or t from
            // calling itself forever; at depth 2 these letters write nothing.
            if (depth < 2) {
                AppendFormat(out, fs.ShortDateFormat, dt, fs, depth + 1);
                // At midnight only the date is written; milliseconds alone add no time.
                if (hour || min || sec) {
                    out += QLatin1Char(' ');
                    AppendFormat(out, fs.LongTimeFormat, dt, fs, depth + 1);
                }
            }
            ++i;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            int k = count(i, QLatin1Char('y'));
            // yy gives the last two digits (2024 writes "24"); three or more y give four digits.
            out += k <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
            i += k;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            int k = count(i, QLatin1Char('d'));
            switch (k) {
            case 1: out += QString::number(day); break;
            case 2: out += Pad(day, 2); break;
            // Three d give the short day name and four the long one. Five give the short date
            // format and six or more the long date format.
            case 3: out += DayName(fs.ShortDayNames, DayOfWeek(dt)); break;
            case 4: out += DayName(fs.LongDayNames, DayOfWeek(dt)); break;
            case 5: if (depth < 2) AppendFormat(out, fs.ShortDateFormat, dt, fs, depth + 1); break;
            default: if (depth < 2) AppendFormat(out, fs.LongDateFormat, dt, fs, depth + 1); break;
            }
            i += k;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('m')) {
            int k = count(i, QLatin1Char('m'));
            // After h, m and mm are minutes: "h:mm" at 13:05 gives "13:05". mmm still means a
            // month name.
            if (lastWasHour && k <= 2) {
                out += k == 1 ? QString::number(min) : Pad(min, 2);
            } else {
                switch (k) {
                case 1: out += QString::number(month); break;
                case 2: out += Pad(month, 2); break;
                case 3: out += MonthName(fs.ShortMonthNames, month); break;
                default: out += MonthName(fs.LongMonthNames, month); break;
                }
            }
            i += k;
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('h')) {
            int k = count(i, QLatin1Char('h'));
            int h = hour;
            if (twelve) {
                // In 12-hour form, 00:30 writes 12 and 13:05 writes 1.
                h = hour % 12;
                if (h == 0) h = 12;
            }
            out += k == 1 ? QString::number(h) : Pad(h, 2);
            i += k;
            lastWasHour = true;
            continue;
        }
        if (lc == QLatin1Char('n')) {
            int k = count(i, QLatin1Char('n'));
            out += k == 1 ? QString::number(min) : Pad(min, 2);
            i += k;
            continue;
        }
        if (lc == QLatin1Char('s')) {
            int k = count(i, QLatin1Char('s'));
            out += k == 1 ? QString::number(sec) : Pad(sec, 2);
            i += k;
            continue;
        }
        if (lc == QLatin1Char('z')) {
            int k = count(i, QLatin1Char('z'));
            // z and zz write the plain number and zzz or more pad to three digits: 7 ms writes "7"
            // or "007".
            out += k >= 3 ? Pad(msec, 3) : QString::number(msec);
            i += k;
            continue;
        }
        if (lc == QLatin1Char('t')) {
            int k = count(i, QLatin1Char('t'));
            if (depth < 2)
                AppendFormat(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
            i += k;
            continue;
        }
        // Any other character is copied as written.
        out += c;
        ++i;
    }
}
}

QString FormatDateTime(const QString& format, TDateTime dt, const TFormatSettings& fs)
{
    QString out;
    // An empty format means "c", the short date plus the long time.
    AppendFormat(out, format.isEmpty() ? QStringLiteral("c") : format, dt, fs, 0);
    return out;
}

// These use the shared settings through FormatDateTime's default argument.
QString DateToStr(TDateTime dt) { return FormatDateTime(QStringLiteral("ddddd"), dt); }
QString TimeToStr(TDateTime dt) { return FormatDateTime(QStringLiteral("tt"), dt); }
QString DateTimeToStr(TDateTime dt) { return FormatDateTime(QStringLiteral("c"), dt); }

QString DateToIso(TDateTime dt)
{
    int y, m, d;
    // A serial that is no date gives zero fields, which write as "0000-00-00".
    DecodeDate(dt, y, m, d);
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString TimeToIso(TDateTime dt)
{
    int h, n, s, ms;
    // Milliseconds are not written.
    DecodeTime(dt, h, n, s, ms);
    return QStringLiteral("%1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

QString DateTimeToIso(TDateTime dt) { return DateToIso(dt) + QLatin1Char(' ') + TimeToIso(dt); }

bool TryIsoToDateTime(const QString& text, TDateTime& result)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    TDateTime date = 0, time = 0;
    QString timePart;
    // The date is recognised only by dashes at positions 4 and 7; otherwise all the text is read
    // as a time on date 0.
    if (t.size() >= 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
        bool ok1, ok2, ok3;
        int y = t.mid(0, 4).toInt(&ok1), m = t.mid(5, 2).toInt(&ok2), d = t.mid(8, 2).toInt(&ok3);
        if (!ok1 || !ok2 || !ok3 || !TryEncodeDate(y, m, d, date))
            return false;
        // The time may follow the date after spaces or a 'T'.
        timePart = t.mid(10).trimmed();
        if (timePart.startsWith(QLatin1Char('T')))
            timePart = timePart.mid(1);
    } else {
        timePart = t;
    }
    if (!timePart.isEmpty()) {
        // Hours and minutes are required and the seconds are optional and may have a fraction:
        // "10:30:15.5" is 15 s and 500 ms.
        const QStringList parts = timePart.split(QLatin1Char(':'));
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        bool ok1, ok2, ok3 = true;
        int h = parts[0].toInt(&ok1), n = parts[1].toInt(&ok2);
        double s = parts.size() == 3 ? parts[2].toDouble(&ok3) : 0;
        // Seconds are a number from 0 to below 60: "nan", "inf" and "1e30" are no seconds.
        if (!ok1 || !ok2 || !ok3 || !std::isfinite(s) || s < 0 || s >= 60)
            return false;
        int whole = int(s);
        if (!TryEncodeTime(h, n, whole, int(std::lround((s - whole) * 1000)) % 1000, time))
            return false;
    }
    // Before 1899-12-30 the time is subtracted so that it still runs forward, as SplitSerial reads
    // it: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
    result = date < 0 ? date - time : date + time;
    return true;
}
