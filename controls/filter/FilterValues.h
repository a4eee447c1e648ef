#pragma once
// How the filter dialog reads a field type and a typed value: the type classes its rules
// name, the texts of dates and times in the three query date orders, and the value a
// criterion binds for a field of a given type.
#include "controls/filter/FilterTypes.h"

#include <QString>
#include <QVariant>

bool IsFilterIntegerType(TFieldType Type);   // smallint, integer, word, auto-increment
bool IsFilterFloatType(TFieldType Type);     // float, currency, BCD
bool IsFilterDateType(TFieldType Type);      // date, time, date-time
// Types compared as they are, never upper-cased: numbers, Booleans, dates and times.
bool IsFilterValueType(TFieldType Type);
// Text types a LIKE or GLOB pattern works on (strings, memos and anything not above).
inline bool IsFilterTextType(TFieldType Type) { return !IsFilterValueType(Type); }

// The date and time texts of a query: numbers without leading zeros, the year in full.
// Date types only; '' when Text is no value of the type.
QString QueryDateText(TFieldType Type, const QString& Text, TdaQueryFormatDateMode Mode);
// The day serial Text names for a date type; False when it names none.
bool ReadFilterDateValue(TFieldType Type, const QString& Text, double& Value);

// The value a criterion binds for Text on a field of Type: integers and floats as numbers,
// Booleans as 0/1 (True/False/Yes/No/T/F/Y/N/1/0 without case), other text as it is.
// A text that is no value of the type binds as text (it then matches nothing). Dates and
// times go through BindDateValue.
QVariant BindValueForType(TFieldType Type, const QString& Text);
// A date, time or date-time value bound in the engine's stored form (ISO), unless
// OnEncodeDateTime gives a text of its own for the query text, which is then bound as given.
// Invalid: False.
bool BindDateValue(TFieldType Type, const QString& FieldName, const QString& Text, TdaQueryFormatDateMode Mode,
                   const TdaOnEncodeDateTimeEvent& OnEncodeDateTime, QVariant& Bound);
