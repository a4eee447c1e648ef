#pragma once
// TdaPopupCalendar: the month calendar dropped down by a date-time picker. It lives in the
// picker's drop-down window, never takes the focus (the picker keeps it), follows the
// picker as its date changes, and closes the drop-down, accepting, when the mouse is
// released over a day (also a neighbouring month's), the month background or the today
// line; the title, its buttons, the weekday names and the week numbers leave it open.
#include "controls/calendar/MonthCalendar.h"

#include <QPointer>

class TdaDBCustomDateTimePicker;

class TdaPopupCalendar : public TdaMonthCalendar {
    Q_OBJECT
public:
    TdaPopupCalendar(TdaDBCustomDateTimePicker* Picker, QWidget* Parent);
    TdaDBCustomDateTimePicker* Picker() const { return FPicker; }

    void FocusIfVisible() override {}
    // The calendar's OnChange, then the picker takes the calendar's date.
    void Change() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<TdaDBCustomDateTimePicker> FPicker;
};
