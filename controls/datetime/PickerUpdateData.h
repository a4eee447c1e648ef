#pragma once
// What a date-time picker writes into its field when the record is updated. Window-free.
#include "controls/datetime/DateTimeTypes.h"

struct TPickerWrite {
    enum TAction { None, Clear, Write };
    TAction Action = None;
    TDateTime Value = 0;
    bool Blank = false;   // the picker's Blank flag afterwards
};

// `dateOnly`: a date field, or a date-time field shown without a time (the field's time of
// day is kept); `timeKind`: the field's day is kept. `fieldValue` is 0 for a null field.
// A date-only picker whose date was cleared clears the field (it never writes a time alone,
// which would read as 30 December 1899).
TPickerWrite DecidePickerUpdate(bool dateOnly, bool timeKind, TDateTime value, TDateTime fieldValue, bool blank,
                                bool textEmpty);
