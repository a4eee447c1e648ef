#pragma once
// Text forms of field values under the shared FormatSettings.
#include "platform/db/DbTypes.h"
#include "platform/DateTime.h"

// "True"/"False" of a stored 0/1.
QString AsBooleanText(const QVariant& v);
// Accepts True/False, T/F, Yes/No, Y/N, 1/0 without regard to case.
bool TextToBoolean(const QString& text, bool& result);
// Shortest text that reads back as the same number, with the decimal separator.
QString FloatToText(double v);
QString CurrencyToText(double v);
// Reads a number written with the decimal separator (thousand separators not allowed).
double TextToFloat(const QString& text, bool& ok);
// Reads a date, time or date-time: ISO storage forms, or the short date form (m/d/yyyy,
// two-digit years expanded) with an optional time "h:mm[:ss] [AM|PM]".
bool TextToDateTime(const QString& text, TFieldType type, TDateTime& result);
