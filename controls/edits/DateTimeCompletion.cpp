/*
 * Works out what space does in a date, time or date-time edit. From the text, selection and
 * current time, it picks the next part and appends today's value for it with the separator that
 * follows, returning the new text and caret for the caller to apply. It acts only at the end of
 * the text or over a whole selection, never with Ctrl, and asks for a beep when read-only.
 */
#include "controls/edits/DateTimeCompletion.h"

#include "data/DateHelpers.h"

namespace {

// With twoDigits, 7 gives "07"; without, it gives "7".
QString Number(int value, bool twoDigits) { return twoDigits ? QString("%1").arg(value, 2, 10, QLatin1Char('0')) : QString::number(value); }

// Position just after the n-th (1-based) occurrence of `sep`, or -1.
int AfterNth(const QString& text, QChar sep, int n)
{
    // For "1/2/", sep '/' and n 2, this returns 4; for "x/" with n 2 it returns -1.
    int from = 0;
    for (int i = 0; i < n; ++i) {
        const int at = int(text.indexOf(sep, from));
        if (at < 0)
            return -1;
        from = at + 1;
    }
    return from;
}

// Two separators with something after the second.
bool TwoWithSomethingAfter(const QString& text, QChar sep)
{
    // "1/2/3" gives true, but "1/2/" gives false because nothing follows the second separator.
    const int after = AfterNth(text, sep, 2);
    return after >= 0 && after < text.size();
}

} // namespace

TDateCompletion AutoFillDateTimePart(const TDateCompletionInput& in)
{
    TDateCompletion r;
    r.Text = in.Text;
    // When completion does not apply, the text is returned unchanged, Handled stays false, and the
    // caret sits at the selection's end.
    r.Caret = in.SelStart + in.SelLength;
    if (in.Ctrl)
        return r;
    const int length = int(in.Text.size());
    const bool wholeSelected = in.SelStart == 0 && in.SelLength == length;
    if (in.SelStart < length && !wholeSelected)
        return r;
    if (in.ReadOnly) {
        r.Beep = true;
        return r;
    }
    r.Handled = true;

    const TFormatSettings& fs = FormatSettings();
    const QChar ds = fs.DateSeparator;
    const QChar ts = fs.TimeSeparator;
    // A whole selection is replaced, and the text is rebuilt from its first part.
    QString text = wholeSelected ? QString() : in.Text;
    const int caret = int(text.size());
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDate(in.Now, year, month, day);
    DecodeTime(in.Now, hour, minute, second, msec);

    // Which part to add.
    int part;
    if (in.Kind == TDateTimeKind::Time) {
        part = TimePartAtCaret(caret, text);
    } else if (wholeSelected) {
        const int order = DateOrderOfFormat(fs.ShortDateFormat);
        // With the whole text selected, the first part follows ShortDateFormat's order: day-first
        // starts with the day, year-first with the year, and any other order with the month.
        part = order == doDayFirst ? dpDay : order == doYearFirst ? dpYear : dpMonth;
    } else if (!TwoWithSomethingAfter(text, ds) && !text.endsWith(ds)) {
        r.Text = text + ds;
        r.Caret = int(r.Text.size());
        return r;
    } else {
        part = DateTimePartAtCaret(caret, text, false);
    }
    // "1/2/2024" is complete, so space moves on to the time.
    const bool dateComplete = text.count(ds) >= 2 && !text.endsWith(ds);
    if ((dateComplete || in.Kind == TDateTimeKind::Time) && part < dpHour)
        part = dpHour;

    // Day and month are padded when the format has "dd" or "mm". The year is four digits with
    // "yyyy", otherwise two padded digits, so 2005 gives "05".
    if (part <= dpYear) {
        const QString lower = fs.ShortDateFormat.toLower();
        if (part == dpDay)
            text += Number(day, lower.contains(QLatin1String("dd")));
        else if (part == dpMonth)
            text += Number(month, lower.contains(QLatin1String("mm")));
        else if (fs.ShortDateFormat.contains(QLatin1String("yyyy"), Qt::CaseInsensitive))
            text += Number(year, false);
        else
            text += Number(year % 100, true);
        if (!text.endsWith(ds) && text.count(ds) < 2)
            text += ds;
    } else if (in.Kind != TDateTimeKind::Date) {
        const bool hasAm = !fs.TimeAMString.isEmpty();
        bool holdsAmPm;
        // An existing AM/PM marker is detected by the first character of either string. Without an
        // AM string, two time separators with something after mean the seconds are already typed.
        if (hasAm)
            holdsAmPm = text.contains(fs.TimeAMString[0], Qt::CaseInsensitive)
                        || (!fs.TimePMString.isEmpty() && text.contains(fs.TimePMString[0], Qt::CaseInsensitive));
        else
            holdsAmPm = TwoWithSomethingAfter(text, ts);
        if (!holdsAmPm) {
            // Once seconds exist, the next part is AM/PM.
            if (part == dpSecond && TwoWithSomethingAfter(text, ts))
                part = dpAmPm;
            // In a date-time edit, a space is added between date and time before the hour.
            if (part == dpHour && in.Kind == TDateTimeKind::DateTime && !text.endsWith(QLatin1Char(' '))) {
                text += QLatin1Char(' ');
            } else if (part == dpMinute && !text.endsWith(ts)) {
                text += ts;
            } else {
                switch (part) {
                case dpHour:
                    // On a 12-hour clock, hour 0 gives 12, 13 gives 1 and 12 stays 12.
                    text += Number(hasAm ? (hour % 12 == 0 ? 12 : hour % 12) : hour, false) + ts;
                    break;
                case dpMinute:
                    text += Number(minute, true) + ts;
                    break;
                case dpSecond:
                    text += Number(second, true);
                    break;
                default:
                    if (!text.endsWith(QLatin1Char(' ')))
                        text += QLatin1Char(' ');
                    // The AM string is used before noon and the PM string from hour 12 on.
                    text += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                    break;
                }
            }
        }
    }
    r.Text = text;
    r.Caret = int(text.size());
    return r;
}
