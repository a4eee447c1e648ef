/*
 * Converts between storage values and text under the shared FormatSettings: booleans, floats,
 * currency, dates and times. TextToDateTime is the entry point for dates; it tries ISO text first,
 * then splits local text into a date part, ordered by ShortDateFormat, and an optional time part
 * with 12-hour markers. The parsers return false instead of throwing, leaving the message to their
 * callers.
 */
#include "platform/db/FieldText.h"

#include <QRegularExpression>
#include <cmath>

QString AsBooleanText(const QVariant& v)
{
    // Any non-zero number reads as "True".
    return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

bool TextToBoolean(const QString& text, bool& result)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("yes") || t == QLatin1String("y")
        || t == QLatin1String("1")) {
        result = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("f") || t == QLatin1String("no") || t == QLatin1String("n")
        || t == QLatin1String("0")) {
        result = false;
        return true;
    }
    // Any other word returns false and leaves result unchanged.
    return false;
}

QString FloatToText(double v)
{
    QString s = QString::number(v, 'g', 15);
    if (FormatSettings().DecimalSeparator != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return s;
}

QString CurrencyToText(double v)
{
    const auto& fs = FormatSettings();
    // The magnitude is formatted and the sign is shown as parentheses: -5 with "$", 2 decimals and
    // format 0 gives "($5.00)". Format 1 puts the symbol after, 2 and 3 add a space, and any other
    // value puts it before.
    QString num = QString::number(std::fabs(v), 'f', fs.CurrencyDecimals);
    num.replace(QLatin1Char('.'), fs.DecimalSeparator);
    QString s;
    switch (fs.CurrencyFormat) {
    case 1: s = num + fs.CurrencyString; break;
    case 2: s = fs.CurrencyString + QLatin1Char(' ') + num; break;
    case 3: s = num + QLatin1Char(' ') + fs.CurrencyString; break;
    default: s = fs.CurrencyString + num; break;
    }
    return v < 0 ? QLatin1Char('(') + s + QLatin1Char(')') : s;
}

double TextToFloat(const QString& text, bool& ok)
{
    QString t = text.trimmed();
    // With a separator other than '.', text containing '.' is refused so "1.5" is not read as one
    // and a half under ','.
    if (FormatSettings().DecimalSeparator != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.'))) {
            ok = false;
            return 0;
        }
        t.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    }
    const double d = t.toDouble(&ok);
    // "inf" and "nan" parse but are refused here, and a failed parse always returns 0.
    if (ok && !std::isfinite(d))
        ok = false;
    return ok ? d : 0;
}

static int ExpandYear(int y, int digits)
{
    if (digits > 2)
        return y;
    // Years of one or two digits are windowed: 49 gives 2049, 50 gives 1950, "7" gives 2007; three
    // or more digits are kept as typed.
    return y < 50 ? 2000 + y : 1900 + y;
}

static bool ParseTimePart(const QString& text, TDateTime& result)
{
    const auto& fs = FormatSettings();
    // The pattern always uses ':', since the FormatSettings separator is replaced with ':' before
    // matching.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})%1(\\d{1,2})(?:%1(\\d{1,2})(?:\\.(\\d{1,3}))?)?\\s*([A-Za-z]+)?$")
                                           .arg(QRegularExpression::escape(QString(QLatin1Char(':')))));
    QString t = text.trimmed();
    if (fs.TimeSeparator != QLatin1Char(':'))
        t.replace(fs.TimeSeparator, QLatin1Char(':'));
    const auto m = re.match(t);
    if (!m.hasMatch())
        return false;
    int h = m.captured(1).toInt();
    const int n = m.captured(2).toInt();
    const int s = m.captured(3).toInt();
    // Fraction digits are padded on the right: ".5" gives 500 ms and ".05" gives 50 ms.
    const int ms = m.captured(4).isEmpty() ? 0 : m.captured(4).leftJustified(3, QLatin1Char('0')).toInt();
    const QString ampm = m.captured(5).toUpper();
    // With a marker the hour must be 1 to 12: "12 AM" gives 0, "12 PM" gives 12, "1 PM" gives 13;
    // a marker that is neither AM nor PM, nor the FormatSettings strings, fails.
    if (!ampm.isEmpty()) {
        const bool pm = ampm == fs.TimePMString.toUpper() || ampm == QLatin1String("PM") || ampm == QLatin1String("P");
        const bool am = ampm == fs.TimeAMString.toUpper() || ampm == QLatin1String("AM") || ampm == QLatin1String("A");
        if ((!pm && !am) || h < 1 || h > 12)
            return false;
        if (h == 12)
            h = 0;
        if (pm)
            h += 12;
    }
    return TryEncodeTime(h, n, s, ms, result);
}

static bool ParseDatePart(const QString& text, TDateTime& result)
{
    const auto& fs = FormatSettings();
    const QStringList parts = text.trimmed().split(fs.DateSeparator);
    if (parts.size() != 3)
        return false;
    // Order of day, month and year from the short date form.
    const QString f = fs.ShortDateFormat.toLower();
    // Parts are assigned in the order of their letters in ShortDateFormat, so "m/d/yyyy" reads
    // "1/2/2000" as 2 January 2000; a missing letter has position -1 and sorts first.
    const int pd = f.indexOf(QLatin1Char('d')), pm = f.indexOf(QLatin1Char('m')), py = f.indexOf(QLatin1Char('y'));
    QList<QPair<int, QChar>> order{{pd, QLatin1Char('d')}, {pm, QLatin1Char('m')}, {py, QLatin1Char('y')}};
    std::sort(order.begin(), order.end());
    int y = 0, m = 0, d = 0, ydigits = 4;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QString p = parts[i].trimmed();
        const int v = p.toInt(&ok);
        if (!ok || p.isEmpty())
            return false;
        switch (order[i].second.unicode()) {
        case 'd': d = v; break;
        case 'm': m = v; break;
        // The typed length drives the window, so "00" gives 2000 while "0100" stays year 100.
        default: y = v; ydigits = int(p.size()); break;
        }
    }
    return TryEncodeDate(ExpandYear(y, ydigits), m, d, result);
}

bool TextToDateTime(const QString& text, TFieldType type, TDateTime& result)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (TryIsoToDateTime(t, result))
        return true;
    if (type == ftTime)
        return ParseTimePart(t, result);
    // Date, then an optional time after the first blank.
    const int blank = t.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? t : t.left(blank);
    const QString timePart = blank < 0 ? QString() : t.mid(blank + 1);
    TDateTime d = 0;
    if (!ParseDatePart(datePart, d))
        return false;
    if (timePart.trimmed().isEmpty()) {
        result = d;
        return true;
    }
    // A date field refuses text that carries a time.
    if (type == ftDate)
        return false;
    TDateTime tm = 0;
    if (!ParseTimePart(timePart, tm))
        return false;
    // A negative date takes the time as a negative fraction: -1 with 6:00 AM (0.25) gives -1.25.
    result = d + (d < 0 ? -tm : tm);
    return true;
}
