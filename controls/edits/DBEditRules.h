#pragma once
// Window-free rules of the data-aware edit: what writing the edit's text into its field
// does, and how the edit's length limit follows the field's size.
#include "platform/DateTime.h"

#include <QString>

// The kind of field an edit writes: memo fields take the text as it is; date-time fields
// (date and time fields are date-time fields too) read a plain date with the edit's
// two-digit-year epoch.
enum class TEditFieldKind { Other, Memo, DateTime };

enum class TEditWrite {
    Nothing,     // not modified, or the field cannot be written now
    MemoText,    // AsString := text
    Clear,       // the empty text written as the field's text (clears it)
    DateValue,   // AsDateTime := Date
    Text,        // the text written as the field's text (the field converts it)
};

struct TEditWriteDecision {
    TEditWrite Action = TEditWrite::Nothing;
    TDateTime Date = 0;
};

// `canWrite`: the link is editing, or the field is calculated or a lookup. A date-time
// field's text that is a date and nothing more ("1/2/49") is read with `epochYear` (1950:
// 49 → 2049, 50 → 1950) plus the time of day the whole text gives; a text that is not a
// plain date goes to the field as text, which converts it or refuses.
TEditWriteDecision DecideUpdateData(TEditFieldKind kind, bool modified, bool canWrite, const QString& text,
                                    int epochYear);

// Before the edit moves to another field: a limit taken from the old field's size (a string
// field whose size equals it) is dropped; a limit set by hand stays.
int ResetMaxLength(int maxLength, bool bound, bool stringField, int fieldSize);
// When the field's data arrives: a string field gives an edit without a limit its size.
int MaxLengthForField(int maxLength, bool stringField, int fieldSize);
