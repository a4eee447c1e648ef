#pragma once
// Checks of a typed text against a field type before it is searched for or stored. A text
// passes only when the whole of it converts and the value fits the type, so a later key
// search or assignment cannot fail on an ordinary keystroke.
#include "platform/db/DbTypes.h"

#include <QString>

// Integer types: digits in the type's range (smallint -32768..32767, word 0..65535, integer
// 32-bit, auto-increment 0..2^31-1); float, currency, BCD: a whole number text; date, time,
// date-time (or a date alone) as the readers take them. The empty text passes for numbers
// (it means "no value") but is no date or time; other types always pass.
bool IsValidTextForFieldType(int FieldType, const QString& Text);
