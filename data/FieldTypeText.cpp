/*
 * Picks, by field type, the check a typed text must pass: integer types get a range check with the
 * type's bounds, float, currency and BCD a number check, and date and time types the date and time
 * readers.
 */
#include "data/FieldTypeText.h"

#include "data/DateHelpers.h"

#include <limits>

bool IsValidTextForFieldType(int FieldType, const QString& Text)
{
    switch (FieldType) {
    case ftSmallint: return IsIntegerTextInRange(Text, -32768, 32767);
    case ftInteger:
        return IsIntegerTextInRange(Text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case ftWord: return IsIntegerTextInRange(Text, 0, 65535);
    case ftAutoInc: return IsIntegerTextInRange(Text, 0, std::numeric_limits<qint32>::max());
    case ftFloat:
    case ftCurrency:
    case ftBCD: return IsFloatText(Text);
    case ftDate: return IsDateText(Text);
    case ftTime: return IsTimeText(Text);
    // A date-time field also accepts a bare date, so a key typed only as far as its date part
    // already passes.
    case ftDateTime: return IsDateTimeText(Text) || IsDateText(Text);
    default: return true;
    }
}
