/*
 * Decides what a picker writes to its field. A date-only picker clears at day zero and otherwise
 * keeps the field's time. A time picker keeps the field's date and clears only at zero with empty
 * text. Others write a nonzero value or clear when blank.
 */
#include "controls/datetime/PickerUpdateData.h"

TPickerWrite DecidePickerUpdate(bool dateOnly, bool timeKind, TDateTime value, TDateTime fieldValue, bool blank,
                                bool textEmpty)
{
    TPickerWrite w;
    w.Blank = blank;
    if (dateOnly) {
        if (WholeDays(value) == 0) {
            w.Action = TPickerWrite::Clear;
            w.Blank = true;
            return w;
        }
        value = JoinDateTime(WholeDays(value), TimeFraction(fieldValue));
    } else if (timeKind) {
        const TDateTime v = JoinDateTime(WholeDays(fieldValue), TimeFraction(value));
        if (v == 0 && textEmpty) {
            w.Action = TPickerWrite::Clear;
        } else {
            w.Action = TPickerWrite::Write;
            w.Value = v;
        }
        return w;
    }
    if (value != 0) {
        w.Action = TPickerWrite::Write;
        w.Value = value;
    } else if (blank) {
        w.Action = TPickerWrite::Clear;
    }
    return w;
}
