/*
 * Tests of the date, time and number text helpers: serial day encoding, date scanning in three
 * field orders with a two-digit year window, time reading with AM/PM words, range checks by field
 * type, and finding which date or time part a caret is in. DateScope pins the format settings and
 * the clock for each case, so results do not depend on the machine's locale or today's date. A
 * case that reads dates builds a fresh DateScope, and the guard restores the settings when it
 * ends.
 */
#include "data/DateHelpers.h"
#include "data/FieldTypeText.h"
#include "tests/data/QtPrint.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace {

// Pinned settings with a chosen short date format, and a clock in 2025.
struct DateScope {
    // Guard and Clock are members, so they are built before this body runs, and the changes below
    // land inside their scope. The clock's year, 2025, fills in dates given with only two numbers.
    explicit DateScope(const QString& shortDate)
    {
        FormatSettings().ShortDateFormat = shortDate;
        Clock.S.Clock = EncodeDate(2025, 8, 1) + EncodeTime(10, 0, 0, 0);
    }
    TFormatSettingsGuard Guard;
    TScriptedScope Clock;
};

// Shorthand for the expected date values in the case tables.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

} // namespace

// Day 0 is 1899-12-30, so 2000-01-01 is 36526 and dates before day 0 are negative, down to
// 0001-01-01 at -693593. 1900 is not a leap year, and any month, day or year out of range returns
// false. Only years from 1900 on are cross-checked against EncodeDate.
TEST(EncodeDateValue, SerialAnchorsAndLimits)
{
    struct Case { int y, m, d; bool ok; double serial; };
    const Case cases[] = {
        {1899, 12, 30, true, 0},     {2000, 1, 1, true, 36526},  {1899, 12, 31, true, 1},
        {1, 1, 1, true, -693593},    {9999, 12, 31, true, 2958465},
        {2000, 2, 29, true, 36585},  {1900, 2, 29, false, 0},    {2003, 2, 31, false, 0},
        {0, 1, 1, false, 0},         {10000, 1, 1, false, 0},    {2003, 0, 1, false, 0},
        {2003, 13, 1, false, 0},     {2003, 1, 0, false, 0},     {2004, 2, 29, true, 38046},
    };
    for (const auto& c : cases) {
        TDateTime v = -1;
        EXPECT_EQ(EncodeDateValue(c.y, c.m, c.d, v), c.ok) << c.y << "-" << c.m << "-" << c.d;
        if (c.ok) {
            EXPECT_EQ(v, c.serial) << c.y << "-" << c.m << "-" << c.d;
            if (c.y >= 1900)
                EXPECT_EQ(v, EncodeDate(c.y, c.m, c.d));
        }
    }
}

// Times are fractions of a day: 12:00 gives 0.5. Any part out of range, including a negative hour,
// returns false.
TEST(EncodeTimeValue, Limits)
{
    TDateTime t = 0;
    EXPECT_TRUE(EncodeTimeValue(12, 0, 0, 0, t));
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_TRUE(EncodeTimeValue(23, 59, 59, 999, t));
    EXPECT_DOUBLE_EQ(t, 86399999.0 / 86400000.0);
    for (auto [h, n, s, ms] : {std::tuple{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}})
        EXPECT_FALSE(EncodeTimeValue(h, n, s, ms, t)) << h << ":" << n << ":" << s << "." << ms;
}

// The first d, m or y letter in the format decides the order, in any case: 0 means month first, 1
// day first and 2 year first. A format with none of these letters falls back to 0.
TEST(DateOrderOfFormat, FirstLetterDecides)
{
    struct Case { const char* format; int order; };
    for (const Case& c : {Case{"m/d/yyyy", 0}, {"dd.mm.yy", 1}, {"yyyy-mm-dd", 2}, {"D/M/Y", 1}, {"", 0},
                          {"'x' yyyy", 2}, {"--", 0}})
        EXPECT_EQ(DateOrderOfFormat(c.format), c.order) << c.format;
}

// Scanning starts at position 1, and the epoch 1950 reads two-digit years 50 to 99 as 19xx and 00
// to 49 as 20xx. Month names match in any case, and spaces around the parts are skipped. The
// separator must be the format's "/", so "5-4-2003" fails.
TEST(ScanDate, ThreeOrdersMonthNamesEpochAndInvalid)
{
    struct Case { const char* format; const char* text; bool ok; TDateTime date; };
    const Case cases[] = {
        // day first
        {"d/m/yyyy", "5/4/03", true, D(2003, 4, 5)},
        {"d/m/yyyy", "5/4", true, D(2025, 4, 5)},          // the clock's year
        {"d/m/yyyy", "5/4/50", true, D(1950, 4, 5)},
        {"d/m/yyyy", "5/4/49", true, D(2049, 4, 5)},
        {"d/m/yyyy", "5/Apr/2003", true, D(2003, 4, 5)},
        {"d/m/yyyy", "5/aPR/2003", true, D(2003, 4, 5)},
        {"d/m/yyyy", "31/2/2003", false, 0},
        {"d/m/yyyy", "0/1/2003", false, 0},
        {"d/m/yyyy", "1/13/2003", false, 0},
        {"d/m/yyyy", " 5 / 4 / 2003 ", true, D(2003, 4, 5)},
        // month first (the pinned default)
        {"m/d/yyyy", "5/4/03", true, D(2003, 5, 4)},
        {"m/d/yyyy", "12/31/1999", true, D(1999, 12, 31)},
        {"m/d/yyyy", "5/4", true, D(2025, 5, 4)},
        {"m/d/yyyy", "Dec/25/99", true, D(1999, 12, 25)},
        {"m/d/yyyy", "2/29/2004", true, D(2004, 2, 29)},
        {"m/d/yyyy", "2/29/2003", false, 0},
        {"m/d/yyyy", "5-4-2003", false, 0},
        {"m/d/yyyy", "5/", false, 0},
        {"m/d/yyyy", "", false, 0},
        {"m/d/yyyy", "Foo/4/2003", false, 0},
        // year first
        {"yyyy/m/d", "2003/4/5", true, D(2003, 4, 5)},
        {"yyyy/m/d", "03/4/5", true, D(2003, 4, 5)},
        {"yyyy/m/d", "4/5", true, D(2025, 4, 5)},          // two numbers: month, day
        {"yyyy/m/d", "2003/Apr/5", true, D(2003, 4, 5)},
    };
    for (const auto& c : cases) {
        // A new scope per case restores the previous case's format and sets this case's.
        DateScope scope(c.format);
        int pos = 1;
        TDateTime date = -1;
        EXPECT_EQ(ScanDate(c.text, pos, date, 1950), c.ok) << c.format << " " << c.text;
        if (c.ok)
            EXPECT_EQ(date, c.date) << c.format << " " << c.text;
    }
}

TEST(ScanDate, EpochWindowAndLeadingReaders)
{
    DateScope scope("m/d/yyyy");
    struct Case { const char* text; int epoch; int year; };
    // With epoch 1930, 29 gives 2029 and 30 gives 1930. "0099" is still windowed to 1999, but the
    // three-digit "100" is taken as the year 100.
    for (const Case& c : {Case{"1/1/49", 1950, 2049}, {"1/1/50", 1950, 1950}, {"1/1/00", 1950, 2000},
                          {"1/1/99", 1950, 1999}, {"1/1/29", 1930, 2029}, {"1/1/30", 1930, 1930},
                          {"1/1/05", 2000, 2005}, {"1/1/0099", 1950, 1999}, {"1/1/100", 1950, 100}}) {
        TDateTime d = 0;
        ASSERT_TRUE(ScanLeadingDateEpoch(c.text, d, c.epoch)) << c.text;
        int y, m, dd;
        DecodeDate(d, y, m, dd);
        EXPECT_EQ(y, c.year) << c.text << " epoch " << c.epoch;
    }
    TDateTime d = 0;
    // The leading readers stop after the date and ignore the rest. IsDateText allows only trailing
    // spaces after the date.
    EXPECT_TRUE(ScanLeadingDate("5/4/2003 and more", d));
    EXPECT_EQ(d, D(2003, 5, 4));
    EXPECT_EQ(TextToDateOrZero("5/4/2003 junk"), D(2003, 5, 4));
    EXPECT_EQ(TextToDateOrZero("junk"), 0);
    EXPECT_TRUE(IsDateText("5/4/2003"));
    EXPECT_TRUE(IsDateText("5/4/2003 "));
    EXPECT_FALSE(IsDateText("5/4/2003 x"));
    EXPECT_FALSE(IsDateText("5/4/20031"));            // a fifth digit is left over
}

// 12 PM stays 12 and 12 AM becomes 0. An hour above 12, or hour 0, with an AM/PM word is refused.
// A lone hour or a trailing separator fails, and every failure gives 0.
TEST(ScanTime, AmPmSecondsAndRegionalWords)
{
    DateScope scope("m/d/yyyy");
    struct Case { const char* text; bool ok; int h, n, s; };
    const Case cases[] = {
        {"12:30", true, 12, 30, 0},   {"12:30 PM", true, 12, 30, 0}, {"12:30 AM", true, 0, 30, 0},
        {"1:05 pm", true, 13, 5, 0},  {"11:59:59PM", true, 23, 59, 59}, {"13:00 PM", false, 0, 0, 0},
        {"0:10 AM", false, 0, 0, 0},  {"23:59:59", true, 23, 59, 59}, {"24:00", false, 0, 0, 0},
        {"9:60", false, 0, 0, 0},     {"9", false, 0, 0, 0},          {"9:", false, 0, 0, 0},
        {"9:15:", false, 0, 0, 0},    {" 9 : 15 ", true, 9, 15, 0},  {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTimeText(c.text), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(TextToTimeOrZero(c.text), EncodeTime(c.h, c.n, c.s, 0)) << c.text;
        else
            EXPECT_EQ(TextToTimeOrZero(c.text), 0) << c.text;
    }
    // The local AM and PM words from FormatSettings work beside the English ones. "12:00 VORM."
    // gives 0.0, which is also what midnight gives.
    FormatSettings().TimeAMString = "vorm.";
    FormatSettings().TimePMString = "nachm.";
    EXPECT_DOUBLE_EQ(TextToTimeOrZero("3:00 nachm."), EncodeTime(15, 0, 0, 0));
    EXPECT_DOUBLE_EQ(TextToTimeOrZero("3:00 PM"), EncodeTime(15, 0, 0, 0));   // English words always work
    EXPECT_DOUBLE_EQ(TextToTimeOrZero("12:00 VORM."), 0.0);
    // After the separator changes to '.', "7.45" is read and ":" is no longer accepted.
    FormatSettings().TimeSeparator = '.';
    EXPECT_DOUBLE_EQ(TextToTimeOrZero("7.45"), EncodeTime(7, 45, 0, 0));
    EXPECT_FALSE(IsTimeText("7:45"));
}

// A date-time text needs both a date and a time with nothing after them. A time alone gives 0.
TEST(DateTimeText, DateThenTime)
{
    DateScope scope("m/d/yyyy");
    EXPECT_TRUE(IsDateTimeText("5/4/2003 12:30:15 PM"));
    EXPECT_DOUBLE_EQ(TextToDateTimeOrZero("5/4/2003 12:30:15 PM"), D(2003, 5, 4) + EncodeTime(12, 30, 15, 0));
    EXPECT_FALSE(IsDateTimeText("5/4/2003"));
    EXPECT_FALSE(IsDateTimeText("5/4/2003 12:30 x"));
    EXPECT_EQ(TextToDateTimeOrZero("12:30"), 0);
}

// Integer text allows only a leading '-' and accepts empty text. Float text also allows a leading
// '+' or space, a bare decimal point and an exponent. Overflow, "nan" and "inf" are rejected.
TEST(NumberText, IntegerAndFloat)
{
    TFormatSettingsGuard guard;
    struct Case { const char* text; bool integer; bool floating; };
    const Case cases[] = {
        {"", true, true},        {"-", false, false},      {"-12", true, true},    {"12", true, true},
        {"1-2", false, false},   {"--1", false, false},    {"+5", false, true},    {" 5", false, true},
        {"1.5", false, true},    {".5", false, true},      {"5.", false, true},    {"1e3", false, true},
        {"1e", false, false},    {"1.5x", false, false},   {"1,5", false, false},  {"abc", false, false},
        {"1e999", false, false}, {"nan", false, false},    {"inf", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsIntegerText(c.text), c.integer) << c.text;
        EXPECT_EQ(IsFloatText(c.text), c.floating) << c.text;
    }
    // The whole text counts, however long.
    EXPECT_FALSE(IsFloatText(QString(70, '1') + "x"));
    EXPECT_TRUE(IsFloatText(QString(70, '1')));
    // The decimal separator comes from FormatSettings, so after the switch a comma is accepted and
    // a point is not.
    FormatSettings().DecimalSeparator = ',';
    EXPECT_TRUE(IsFloatText("1,5"));
    EXPECT_FALSE(IsFloatText("1.5"));
}

// Each integer type checks its own bounds, and leading zeros do not count against them. Empty text
// passes numeric types but not ftDate, and any text passes strings, memos and booleans. The 64-bit
// checks hit both limits exactly.
TEST(NumberText, FieldTypeRanges)
{
    DateScope scope("m/d/yyyy");
    struct Case { int type; const char* text; bool ok; };
    const Case cases[] = {
        {ftSmallint, "32767", true},         {ftSmallint, "32768", false},      {ftSmallint, "-32768", true},
        {ftSmallint, "-32769", false},       {ftSmallint, "99999999999", false},{ftSmallint, "", true},
        {ftSmallint, "000000000000000000000012", true},
        {ftWord, "65535", true},             {ftWord, "65536", false},          {ftWord, "-5", false},
        {ftInteger, "2147483647", true},     {ftInteger, "2147483648", false},  {ftInteger, "-2147483648", true},
        {ftInteger, "-2147483649", false},   {ftInteger, "99999999999999999999999", false},
        {ftAutoInc, "0", true},              {ftAutoInc, "-1", false},          {ftInteger, "1a", false},
        {ftFloat, "1.50", true},             {ftFloat, "1.5.0", false},         {ftCurrency, "", true},
        {ftBCD, "12x", false},               {ftDate, "5/4/2003", true},        {ftDate, "5/4/2003 1:00", false},
        {ftDate, "", false},                 {ftTime, "1:00 PM", true},         {ftTime, "25:00", false},
        {ftDateTime, "5/4/2003", true},      {ftDateTime, "5/4/2003 1:00", true}, {ftDateTime, "1:00", false},
        {ftString, "anything", true},        {ftMemo, "", true},                {ftBoolean, "x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidTextForFieldType(c.type, c.text), c.ok) << c.type << " " << c.text;
    EXPECT_TRUE(IsIntegerTextInRange("-9223372036854775808", INT64_MIN, INT64_MAX));
    EXPECT_FALSE(IsIntegerTextInRange("-9223372036854775809", INT64_MIN, INT64_MAX));
    EXPECT_FALSE(IsIntegerTextInRange("9223372036854775808", INT64_MIN, INT64_MAX));
}

// A caret belongs to the part whose characters touch it, taking the part on its left at a
// boundary. In "5/4/2003" with month first, caret 1 is still month and caret 2 is day. The parts
// string needs one code per caret, so it is one longer than the text.
TEST(DateTimePartAtCaret, CaretSweepForEachOrder)
{
    // One code per caret position 0..20: 0 day, 1 month, 2 year, 3 hour, 4 minute, 5 second, 6 AM/PM.
    struct Case { const char* format; const char* text; const char* parts; };
    const Case cases[] = {
        {"m/d/yyyy", "5/4/2003 12:30:15 PM", "110022222333444555666"},
        {"d/m/yyyy", "5/4/2003 12:30:15 PM", "001122222333444555666"},
        {"yyyy/m/d", "2003/5/4 12:30:15 PM", "222221100333444555666"},
    };
    for (const auto& c : cases) {
        DateScope scope(c.format);
        const QString text = c.text;
        const QString parts = c.parts;
        ASSERT_EQ(parts.size(), text.size() + 1);
        for (int caret = 0; caret <= text.size(); ++caret)
            EXPECT_EQ(DateTimePartAtCaret(caret, text, false), parts[caret].digitValue())
                << c.format << " caret " << caret;
    }
}

// Even when the date cannot be read, the part is still found by counting separators. With true as
// the third argument, DateTimePartAtCaret treats the text as time only, like TimePartAtCaret.
TEST(DateTimePartAtCaret, UnreadableDateAndTimeOnly)
{
    DateScope scope("d/m/yyyy");
    // 31/2 is no date: separators are counted all the way.
    const char* expected = "000112222222";   // caret 0..11 over "31/2/2003 1"
    const QString text = "31/2/2003 1";
    for (int caret = 0; caret <= text.size(); ++caret)
        EXPECT_EQ(DateTimePartAtCaret(caret, text, false), QChar(expected[caret]).digitValue()) << caret;

    const QString time = "12:30:15 PM";
    const char* timeParts = "333444555666";
    for (int caret = 0; caret <= time.size(); ++caret) {
        EXPECT_EQ(TimePartAtCaret(caret, time), QChar(timeParts[caret]).digitValue()) << caret;
        EXPECT_EQ(DateTimePartAtCaret(caret, time, true), QChar(timeParts[caret]).digitValue()) << caret;
    }
    // A negative caret or empty text falls back to the hour part.
    EXPECT_EQ(TimePartAtCaret(-3, time), dpHour);
    EXPECT_EQ(TimePartAtCaret(5, ""), dpHour);
}
