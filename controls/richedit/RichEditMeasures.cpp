/*
 * Formats and parses measures in inches or centimetres, and converts them to and from twips and
 * document pixels.
 */
#include "controls/richedit/RichEditMeasures.h"

#include "platform/Exception.h"

#include <QLocale>
#include <cmath>

namespace {

double RoundTo2(double v) { return std::round(v * 100.0) / 100.0; }

QString UnitSuffix(TdaMeasurementUnits Units)
{
    return Units == muCentimeters ? QStringLiteral(" cm") : QStringLiteral("''");
}

}  // namespace

QString FormatMeasure(TdaMeasurementUnits Units, double Value)
{
    if (Value == 0.0)
        Value = 0.0;   // no "-0"
    return QString::number(Value, 'g', QLocale::FloatingPointShortest) + UnitSuffix(Units);
}

QString FormatMeasureRounded(TdaMeasurementUnits Units, int Steps, double Value)
{
    const int n = Steps > 0 ? Steps : (Units == muCentimeters ? 20 : 8);
    // Example in inches with eight steps: 1.2 moves to 1.2833, which is 1283 thousandths; less
    // 1283 % 125 = 33 gives 1250, shown as 1.25''. A non-finite or huge value is shown unrounded.
    const double moved = Value + (Value < 0 ? -1.0 : 1.0) / (1.5 * n);
    if (!std::isfinite(moved) || std::fabs(moved) > 1e12)
        return FormatMeasure(Units, Value);
    qint64 thousandths = qint64(std::trunc(moved * 1000.0));
    const qint64 step = std::max(1, 1000 / n);
    thousandths -= thousandths % step;
    return FormatMeasure(Units, double(thousandths) / 1000.0);
}

int MeasureToTwips(TdaMeasurementUnits Units, const QString& Text)
{
    QString s = Text;
    // Trailing spaces, apostrophes, and c or m in either case are stripped in any mix, so "2.5 cm"
    // and "1''" parse as plain numbers.
    while (!s.isEmpty()) {
        const QChar c = s.back();
        if (c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('c') || c == QLatin1Char('m')
            || c == QLatin1Char('C') || c == QLatin1Char('M'))
            s.chop(1);
        else
            break;
    }
    bool ok = false;
    QLocale c = QLocale::c();
    // The C locale with group separators rejected makes a dot the only decimal mark, so "1,5"
    // fails.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const double value = c.toDouble(s.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    double twips = value * kTwipsPerInch;
    if (Units == muCentimeters)
        twips /= kCmPerInch;
    // A result beyond int range throws too; otherwise it is truncated toward zero.
    if (std::fabs(twips) > 2147483647.0)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(Text));
    return int(std::trunc(twips));
}

double TwipsToMeasure(TdaMeasurementUnits Units, int Twips)
{
    const double inches = double(Twips) / kTwipsPerInch;
    return Units == muCentimeters ? RoundTo2(inches * kCmPerInch) : RoundTo2(inches);
}

double TwipsToDocPixels(double Twips, double Dpi) { return Twips * Dpi / kTwipsPerInch; }

int DocPixelsToTwips(double Pixels, double Dpi)
{
    if (Dpi <= 0)
        return 0;
    return int(std::lround(Pixels * kTwipsPerInch / Dpi));
}

bool IsValidMeasureText(TdaMeasurementUnits Units, const QString& Text)
{
    if (Text.trimmed().isEmpty())
        return false;
    try {
        const int twips = MeasureToTwips(Units, Text);
        // Blank text, unparsable text and measures beyond 31680 twips either way are all invalid.
        return twips >= -31680 && twips <= 31680;
    } catch (const EConvertError&) {
        return false;
    }
}
