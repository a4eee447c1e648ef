#pragma once
// Measures of the rich-text control. Paragraph and tab positions are kept in twips (1440 per
// inch); the user sees them in inches or centimetres, with 2.537 centimetres to the inch
// throughout the control, its ruler and its printing (stored centimetre values depend on
// that factor, so it is kept). Twips become document pixels at the document's resolution.
#include <QString>

enum TdaMeasurementUnits { muInches, muCentimeters };

constexpr double kCmPerInch = 2.537;
constexpr int kTwipsPerInch = 1440;

// The value's shortest decimal text followed by " cm" or "''" (two apostrophes).
QString FormatMeasure(TdaMeasurementUnits Units, double Value);
// The value snapped to 1/Steps of the unit (Steps 0: 20 for centimetres, 8 for inches): moved
// away from zero by 1/(1.5 Steps), then cut down to a multiple of 1/Steps in thousandths.
QString FormatMeasureRounded(TdaMeasurementUnits Units, int Steps, double Value);
// A measure typed by the user ("1''", "2.5 cm") in twips, truncated. Trailing blanks,
// apostrophes and the letters c and m are cut; a text without a number raises EConvertError.
int MeasureToTwips(TdaMeasurementUnits Units, const QString& Text);
// Twips in the unit, rounded to two decimals.
double TwipsToMeasure(TdaMeasurementUnits Units, int Twips);

// Twips <-> document pixels at `Dpi` pixels per inch.
double TwipsToDocPixels(double Twips, double Dpi);
int DocPixelsToTwips(double Pixels, double Dpi);
// A typed measure the control can take: a number (trailing blanks, apostrophes, c and m cut)
// within -22..22 inches (-31680..31680 twips). An empty text is not one.
bool IsValidMeasureText(TdaMeasurementUnits Units, const QString& Text);
