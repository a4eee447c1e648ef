/*
 * Holds the picker's calendar settings; the control is unused and self-assigned colours aren't
 * copied.
 */
#include "controls/datetime/CalendarOptions.h"

TdaCalendarOptions::TdaCalendarOptions(QWidget* control) : FColors(nullptr)
{
    Q_UNUSED(control);
}

void TdaCalendarOptions::SetColors(const TdaDateTimeColors* Value)
{
    if (Value != &FColors)
        FColors.Assign(Value);
}
