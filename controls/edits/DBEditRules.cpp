/*
 * Window-free rules that turn the edit's state and text into one write action, and derive its
 * length limit from the field's size. The caller applies the results; nothing here reads or writes
 * a field.
 */
#include "controls/edits/DBEditRules.h"

#include "data/DateHelpers.h"

#include <cmath>

TEditWriteDecision DecideUpdateData(TEditFieldKind kind, bool modified, bool canWrite, const QString& text,
                                    int epochYear)
{
    TEditWriteDecision d;
    if (!modified)
        return d;
    // Memo text is written even when canWrite is false.
    if (kind == TEditFieldKind::Memo) {
        d.Action = TEditWrite::MemoText;
        return d;
    }
    if (!canWrite)
        return d;
    if (text.isEmpty()) {
        d.Action = TEditWrite::Clear;
        return d;
    }
    if (kind == TEditFieldKind::DateTime && IsDateText(text)) {
        TDateTime date = 0;
        if (!ScanLeadingDateEpoch(text, date, epochYear))
            return d;
        const TDateTime whole = TextToDateTimeOrZero(text);
        d.Action = TEditWrite::DateValue;
        // The epoch-read date keeps only the fractional time of the whole text's value. When the
        // text converts to 0, no time is added.
        d.Date = date + (whole - std::floor(whole));
        return d;
    }
    d.Action = TEditWrite::Text;
    return d;
}

int ResetMaxLength(int maxLength, bool bound, bool stringField, int fieldSize)
{
    // Maximum length 20 on a string field of size 20 returns 0, while a hand-set 30 stays.
    if (maxLength > 0 && bound && stringField && fieldSize == maxLength)
        return 0;
    return maxLength;
}

int MaxLengthForField(int maxLength, bool stringField, int fieldSize)
{
    return stringField && maxLength == 0 ? fieldSize : maxLength;
}
