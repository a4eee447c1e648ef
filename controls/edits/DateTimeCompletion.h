#pragma once
// Completion of date and time parts with the space key, as the masked edit does it on date,
// time and date-time fields: each space adds the next part of the current date or time
// (month, day, year in the order of the short date format, then for date-time texts a
// blank, the hour, minute, second and AM/PM), with the separators between them. Window-free:
// the edit passes its text, selection and the clock's time and takes the result.
// Reads the shared FormatSettings (short date format, separators, AM/PM strings).
#include "platform/DateTime.h"

#include <QString>

enum class TDateTimeKind { Date, Time, DateTime };

struct TDateCompletionInput {
    QString Text;
    int SelStart = 0;
    int SelLength = 0;
    TDateTimeKind Kind = TDateTimeKind::Date;
    bool Ctrl = false;       // Ctrl+Space types a blank
    bool ReadOnly = false;   // the edit's ReadOnly property
    TDateTime Now = 0;
};

struct TDateCompletion {
    bool Handled = false;    // the space was used (consumed); else the edit types it
    bool Beep = false;       // refused: the edit is read-only
    QString Text;
    int Caret = 0;
};

// Completes only with the caret at the end of the text or the whole text selected (the
// empty text counts as wholly selected). With the whole text selected the completion starts
// afresh from the first part of the short date format.
TDateCompletion AutoFillDateTimePart(const TDateCompletionInput& in);
