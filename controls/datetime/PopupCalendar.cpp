/*
 * Pushes each date the user picks into the owning picker and closes the picker's drop-down after a
 * left-button release on a part that closes it. The picker is held through a QPointer, so both
 * paths check that it still exists before using it.
 */
#include "controls/datetime/PopupCalendar.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "platform/Command.h"

#include <QMouseEvent>

TdaPopupCalendar::TdaPopupCalendar(TdaDBCustomDateTimePicker* Picker, QWidget* Parent)
    : TdaMonthCalendar(Parent), FPicker(Picker)
{
    setObjectName(QStringLiteral("PopupCalendar"));
    setFocusPolicy(Qt::NoFocus);
}

void TdaPopupCalendar::Change()
{
    TdaMonthCalendar::Change();
    TdaDBCustomDateTimePicker* picker = FPicker;
    // A missing or non-editable picker leaves the picker's date as it was; the calendar itself has
    // already changed.
    if (!picker || !picker->CanEdit())
        return;
    picker->StartEdit();
    picker->Model().SetModified(true);
    picker->SetDate(Date());
}

void TdaPopupCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    TdaMonthCalendar::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !FPicker)
        return;
    const TCalendarHitInfo hit = HitTest(event->position().toPoint());
    if (hit.ClosesDropDown()) {
        QPointer<TdaDBCustomDateTimePicker> picker = FPicker;
        // The close goes through RunCommand with its own QPointer copy, so it is skipped if the
        // picker no longer exists when the command runs.
        RunCommand([picker] {
            if (picker)
                picker->CloseUp(true);
        });
    }
}
