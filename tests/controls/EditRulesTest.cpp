#include "controls/edits/DBEditRules.h"
#include "controls/edits/DateTimeCompletion.h"
#include "data/DateHelpers.h"

#include <gtest/gtest.h>

namespace {

const TDateTime Morning = EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0);
const TDateTime Afternoon = EncodeDate(2026, 11, 23) + EncodeTime(15, 7, 9, 0);

// Presses space `times` times into an edit holding `text` (caret at the end) and answers the text.
QString Spaces(const QString& text, TDateTimeKind kind, int times, TDateTime now = Morning)
{
    TDateCompletionInput in{text, int(text.size()), 0, kind, false, false, now};
    for (int i = 0; i < times; ++i) {
        const TDateCompletion r = AutoFillDateTimePart(in);
        EXPECT_TRUE(r.Handled) << in.Text.toStdString();
        EXPECT_EQ(r.Caret, r.Text.size());
        in.Text = r.Text;
        in.SelStart = r.Caret;
    }
    return in.Text;
}

} // namespace

TEST(DateCompletion, EachSpaceAddsTheNextPart)
{
    TFormatSettingsGuard guard;
    FormatSettings().ShortDateFormat = "mm/dd/yyyy";
    const TDateTimeKind date = TDateTimeKind::Date, dateTime = TDateTimeKind::DateTime, time = TDateTimeKind::Time;
    struct Case { const char* start; TDateTimeKind kind; int spaces; const char* result; TDateTime now; };
    const Case cases[] = {
        // month first: month, separator, day, separator, year
        {"", date, 1, "01/", Morning},
        {"", date, 2, "01/02/", Morning},
        {"", date, 3, "01/02/2026", Morning},
        // a complete date field takes no more
        {"", date, 5, "01/02/2026", Morning},
        {"12/25/2025", date, 1, "12/25/2025", Morning},
        // a date-time field goes on: blank, hour without a leading zero, minute, second, AM/PM
        {"", dateTime, 4, "01/02/2026 ", Morning},
        {"", dateTime, 5, "01/02/2026 3:", Morning},
        {"", dateTime, 6, "01/02/2026 3:04:", Morning},
        {"", dateTime, 7, "01/02/2026 3:04:05", Morning},
        {"", dateTime, 8, "01/02/2026 3:04:05 AM", Morning},
        {"", dateTime, 10, "01/02/2026 3:04:05 AM", Morning},
        {"", dateTime, 8, "11/23/2026 3:07:09 PM", Afternoon},
        // typed parts are completed from where they stop
        {"7", date, 1, "7/", Morning},
        {"7/4", date, 1, "7/4/", Morning},
        {"7/4/2026 ", dateTime, 1, "7/4/2026 3:", Morning},
        {"7/4/2026 9:30", dateTime, 1, "7/4/2026 9:30:", Morning},
        // a time field starts at the hour
        {"", time, 1, "3:", Morning},
        {"", time, 4, "3:04:05 AM", Morning},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spaces(c.start, c.kind, c.spaces, c.now), c.result) << c.start << " x" << c.spaces;
}

TEST(DateCompletion, SettingsAndWhenItDoesNothing)
{
    TFormatSettingsGuard guard;
    // The pinned format m/d/yyyy writes no leading zeros.
    EXPECT_EQ(Spaces("", TDateTimeKind::Date, 3), "1/2/2026");
    // Day first with a two-digit year, '.' as separator.
    FormatSettings().ShortDateFormat = "dd.mm.yy";
    FormatSettings().DateSeparator = '.';
    EXPECT_EQ(Spaces("", TDateTimeKind::Date, 3, Afternoon), "23.11.26");
    // Without an AM string: a 24-hour clock and nothing after the seconds.
    FormatSettings().TimeAMString.clear();
    FormatSettings().TimePMString.clear();
    EXPECT_EQ(Spaces("", TDateTimeKind::DateTime, 9, Afternoon), "23.11.26 15:07:09");

    TDateCompletionInput in{"1/2/2026", 8, 0, TDateTimeKind::DateTime, false, false, Morning};
    in.Ctrl = true;   // Ctrl+Space: the edit types a blank itself
    EXPECT_FALSE(AutoFillDateTimePart(in).Handled);
    in.Ctrl = false;
    in.SelStart = 3;   // caret inside the text
    EXPECT_FALSE(AutoFillDateTimePart(in).Handled);
    in.SelStart = 0;   // the whole text selected starts afresh
    in.SelLength = 8;
    EXPECT_EQ(AutoFillDateTimePart(in).Text, "02.");
    in.ReadOnly = true;   // a read-only edit beeps
    const TDateCompletion r = AutoFillDateTimePart(in);
    EXPECT_FALSE(r.Handled);
    EXPECT_TRUE(r.Beep);
}

TEST(DBEditRules, WritingTheText)
{
    struct Case { TEditFieldKind kind; bool modified, canWrite; const char* text; TEditWrite action; int year; };
    const TEditFieldKind dt = TEditFieldKind::DateTime, other = TEditFieldKind::Other, memo = TEditFieldKind::Memo;
    const Case cases[] = {
        // a plain date in a date-time field is read with the epoch 1950
        {dt, true, true, "1/2/49", TEditWrite::DateValue, 2049},
        {dt, true, true, "1/2/50", TEditWrite::DateValue, 1950},
        {dt, true, true, "12/31/1999", TEditWrite::DateValue, 1999},
        // anything else goes to the field as text: it converts or refuses
        {dt, true, true, "2/30/2026", TEditWrite::Text, 0},
        {dt, true, true, "1/2/49 3:00 PM", TEditWrite::Text, 0},
        {other, true, true, "1/2/49", TEditWrite::Text, 0},
        // empty clears; memo fields always take the text
        {dt, true, true, "", TEditWrite::Clear, 0},
        {other, true, true, "", TEditWrite::Clear, 0},
        {memo, true, false, "notes", TEditWrite::MemoText, 0},
        // nothing when not modified or when the field cannot be written
        {other, false, true, "x", TEditWrite::Nothing, 0},
        {memo, false, true, "x", TEditWrite::Nothing, 0},
        {dt, true, false, "1/2/49", TEditWrite::Nothing, 0},
    };
    for (const Case& c : cases) {
        const TEditWriteDecision d = DecideUpdateData(c.kind, c.modified, c.canWrite, c.text, 1950);
        EXPECT_EQ(d.Action, c.action) << c.text;
        if (c.action == TEditWrite::DateValue) {
            int y = 0, m = 0, day = 0;
            DecodeDate(d.Date, y, m, day);
            EXPECT_EQ(y, c.year) << c.text;
            EXPECT_EQ(d.Date, std::floor(d.Date)) << c.text;   // no time of day
        }
    }
}

TEST(DBEditRules, MaxLengthFollowsTheField)
{
    // Bound to a string field of 30: the limit comes from the field.
    int max = MaxLengthForField(0, true, 30);
    EXPECT_EQ(max, 30);
    // DataField moves to a field of 10: the old field's limit is dropped first, then the new one's comes.
    max = ResetMaxLength(max, true, true, 30);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(MaxLengthForField(max, true, 10), 10);
    // A limit of 20 set by hand stays through both steps.
    EXPECT_EQ(ResetMaxLength(20, true, true, 30), 20);
    EXPECT_EQ(MaxLengthForField(20, true, 10), 20);
    // Not a string field, or not bound: nothing changes.
    EXPECT_EQ(ResetMaxLength(8, true, false, 8), 8);
    EXPECT_EQ(ResetMaxLength(30, false, true, 30), 30);
    EXPECT_EQ(MaxLengthForField(0, false, 8), 0);
}
