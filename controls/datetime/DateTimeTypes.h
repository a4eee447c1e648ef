#pragma once
// The date-time picker's enumerations and the small value helpers its editing model and
// control share.
#include "platform/DateTime.h"

#include <cmath>

// The kind of an unbound picker.
enum TdaDTEditDataType { daDTEdtDateTime, daDTEdtDate, daDTEdtTime };
// Short or long regional formats when no format is given.
enum TDTDateFormat { dfShort, dfLong };
// Horizontal placement of the drop-down calendar against the picker.
enum TdaDTCalAlignment { dadtaLeft, dadtaRight, dadtaCenter };

// The type of the field a picker is bound to; None when no field is bound.
enum class TPickerField { None, Date, Time, DateTime };

// Whole days of a serial (towards zero) and its time of day (never negative).
inline double WholeDays(TDateTime v) { return std::trunc(v); }
inline double TimeFraction(TDateTime v) { return std::fabs(v - std::trunc(v)); }
// Whole days joined with a time of day: for days before 1899-12-30 the time counts down.
inline TDateTime JoinDateTime(double days, double time) { return days < 0 ? days - time : days + time; }

// The effective bounds: 9999-12-31 and 1899-12-31 stand for "no bound".
TDateTime EffectiveMaxDate(TDateTime MaxDate);
TDateTime EffectiveMinDate(TDateTime MinDate);
