/*
 * Classifies field types for the filter and turns typed criterion text into values: date text is
 * read in the regional form or as ISO, formatted for a query in the chosen day, month and year
 * order, and converted to a typed bind value, with an optional handler able to replace a date's
 * text.
 */
#include "controls/filter/FilterValues.h"

#include "data/DateHelpers.h"
#include "platform/DateTime.h"

bool IsFilterIntegerType(TFieldType Type)
{
    return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftAutoInc;
}

bool IsFilterFloatType(TFieldType Type) { return Type == ftFloat || Type == ftCurrency || Type == ftBCD; }

bool IsFilterDateType(TFieldType Type) { return Type == ftDate || Type == ftTime || Type == ftDateTime; }

bool IsFilterValueType(TFieldType Type)
{
    return IsFilterIntegerType(Type) || IsFilterFloatType(Type) || IsFilterDateType(Type) || Type == ftBoolean;
}

// Trims the text and tries the regional form first, falling back to ISO; an ftDateTime field also
// accepts a date-only text. Empty text, unreadable text or a non-date type returns false and
// leaves Value untouched.
bool ReadFilterDateValue(TFieldType Type, const QString& Text, double& Value)
{
    const QString s = Text.trimmed();
    if (s.isEmpty())
        return false;
    TDateTime iso = 0;
    switch (Type) {
    case ftDate:
        if (!IsDateText(s))
            return TryIsoToDateTime(s, iso) ? (Value = iso, true) : false;
        Value = TextToDateOrZero(s);
        return true;
    case ftTime:
        if (!IsTimeText(s))
            return TryIsoToDateTime(s, iso) ? (Value = iso, true) : false;
        Value = TextToTimeOrZero(s);
        return true;
    case ftDateTime:
        // Date-time is tried before date, so a text with a time part keeps it.
        if (IsDateTimeText(s)) {
            Value = TextToDateTimeOrZero(s);
            return true;
        }
        if (IsDateText(s)) {
            Value = TextToDateOrZero(s);
            return true;
        }
        return TryIsoToDateTime(s, iso) ? (Value = iso, true) : false;
    default: return false;
    }
}

QString QueryDateText(TFieldType Type, const QString& Text, TdaQueryFormatDateMode Mode)
{
    double value = 0;
    if (!ReadFilterDateValue(Type, Text, value))
        return QString();
    // Numbers are not zero-padded and milliseconds are dropped: month 3 and day 5 in
    // qfdMonthDayYear give "3/5/" followed by the year, and 9 hours 5 minutes give "9:5:0".
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, n, s, ms);
    QString date;
    switch (Mode) {
    case qfdMonthDayYear: date = QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y); break;
    case qfdDayMonthYear: date = QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y); break;
    case qfdYearMonthDay: date = QStringLiteral("%1/%2/%3").arg(y).arg(m).arg(d); break;
    }
    const QString time = QStringLiteral("%1:%2:%3").arg(h).arg(n).arg(s);
    if (Type == ftDate)
        return date;
    if (Type == ftTime)
        return time;
    return date + QLatin1Char(' ') + time;
}

QVariant BindValueForType(TFieldType Type, const QString& Text)
{
    const QString s = Text.trimmed();
    if (IsFilterIntegerType(Type)) {
        bool ok = false;
        // Parsing uses the trimmed text, but a failed parse binds the original untrimmed text
        // unchanged.
        const qint64 v = s.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(Text);
    }
    if (IsFilterFloatType(Type)) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        return ok ? QVariant(v) : QVariant(Text);
    }
    if (Type == ftBoolean) {
        static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("t"),
                                        QStringLiteral("y"), QStringLiteral("1")};
        static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("f"),
                                       QStringLiteral("n"), QStringLiteral("0")};
        // Yes and no words match regardless of case and bind as integer 1 or 0; any other text
        // binds as given.
        if (yes.contains(s, Qt::CaseInsensitive))
            return QVariant(qint64(1));
        if (no.contains(s, Qt::CaseInsensitive))
            return QVariant(qint64(0));
        return QVariant(Text);
    }
    return QVariant(Text);
}

bool BindDateValue(TFieldType Type, const QString& FieldName, const QString& Text, TdaQueryFormatDateMode Mode,
                   const TdaOnEncodeDateTimeEvent& OnEncodeDateTime, QVariant& Bound)
{
    double value = 0;
    if (!ReadFilterDateValue(Type, Text, value))
        return false;
    // The value's ISO text is the default binding; a handler, when set, receives the value and the
    // query-order text, and only a changed text replaces the ISO binding. Unreadable text returns
    // false with Bound untouched.
    const QString iso = Type == ftDate ? DateToIso(value) : Type == ftTime ? TimeToIso(value) : DateTimeToIso(value);
    Bound = iso;
    if (OnEncodeDateTime) {
        const QString made = QueryDateText(Type, Text, Mode);
        QString text = made;
        OnEncodeDateTime(value, Type, FieldName, text);
        if (text != made)
            Bound = text;
    }
    return true;
}
