/*
 * Checks the date and time helpers: day serials counted from 30 December 1899, the letters of
 * FormatDateTime, the ISO text forms, and how input outside any real date or time is refused or
 * shown empty.
 */
#include "platform/DateTime.h"
#include "platform/Exception.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(DateTime, SerialAnchorsAndRoundTrip)
{
    // Serials count whole days from 1899-12-30, so 2000-01-01 is 36526 and 1900-03-01 is 61, which
    // leaves no 29 February in 1900.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(1900, 3, 1), 61);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    for (int y : {1, 1600, 1899, 1900, 1999, 2000, 2024, 2100, 9999})
        for (int m = 1; m <= 12; ++m)
            for (int d : {1, 28, DaysInMonth(y, m)}) {
                int yy, mm, dd;
                DecodeDate(EncodeDate(y, m, d), yy, mm, dd);
                // Packing year, month and day into one number lets a single assertion compare the
                // whole date; 2024-02-29 becomes 20240229.
                ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d);
            }
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 12)), 7); // a Saturday
}

TEST(DateTime, FormatLetters)
{
    TDateTime dt = EncodeDate(2026, 3, 7) + EncodeTime(14, 5, 9, 42);
    struct Case { const char* fmt; const char* out; };
    // "mm" right after "h" means minutes, as in "h:mm:ss", but elsewhere it means the month, as in
    // "mm/dd/yy".
    const Case cases[] = {
        {"m/d/yyyy", "3/7/2026"},
        {"mm/dd/yy", "03/07/26"},
        {"ddddd", "3/7/2026"},
        {"dddd, mmmm d, yyyy", "Saturday, March 7, 2026"},
        {"ddd mmm", "Sat Mar"},
        {"h:mm:ss", "14:05:09"},
        {"hh:nn", "14:05"},
        {"h:mm:ss AMPM", "2:05:09 PM"},
        {"h:mm am/pm", "2:05 pm"},
        {"h a/p", "2 p"},
        {"tt", "2:05:09 PM"},
        {"zzz", "042"},
        {"'at' h\"h\"", "at 14h"},
        {"c", "3/7/2026 2:05:09 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.fmt), dt), QString::fromLatin1(c.out)) << c.fmt;
    // "c" on a serial with no time part prints the date alone, and in twelve-hour form hour 0
    // prints as 12.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 7)), "3/7/2026");
    EXPECT_EQ(FormatDateTime("h:mm AMPM", EncodeTime(0, 7, 0, 0)), "12:07 AM");
}

TEST(DateTime, IsoStorageForms)
{
    TDateTime dt = EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 0);
    EXPECT_EQ(DateTimeToIso(dt), "1999-12-31 23:59:58");
    TDateTime back = 0;
    ASSERT_TRUE(TryIsoToDateTime("1999-12-31 23:59:58", back));
    EXPECT_EQ(DateTimeToIso(back), "1999-12-31 23:59:58");
    ASSERT_TRUE(TryIsoToDateTime("08:30:00", back));
    EXPECT_EQ(TimeToIso(back), "08:30:00");
    for (const char* bad : {"", "1999-13-01", "1999-02-30", "25:00", "x"})
        EXPECT_FALSE(TryIsoToDateTime(QString::fromLatin1(bad), back)) << bad;
}

// Text typed into a date field and serials no date can have are refused or shown empty,
// never cast beyond what an int holds.
TEST(DateTime, OutOfRangeTextAndSerials)
{
    TDateTime back = 0;
    for (const char* bad : {"12:00:nan", "12:00:inf", "12:00:-inf", "12:00:1e30", "12:00:-1", "12:00:60",
                            "2026-01-01 10:00:1e308", "12:00:0x10"})
        EXPECT_FALSE(TryIsoToDateTime(QString::fromLatin1(bad), back)) << bad;
    ASSERT_TRUE(TryIsoToDateTime("12:00:59.9994", back));
    // 59.9994 seconds is not carried over into a 60th second; the text keeps 59.
    EXPECT_EQ(TimeToIso(back), "12:00:59");

    const double noDates[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -1e300, 3e6, -700000};
    for (double dt : noDates) {
        int y = -1, m = -1, d = -1;
        DecodeDate(dt, y, m, d);
        // For each serial that no date can have, all three parts come back as 0, so the packed
        // value is 0.
        EXPECT_EQ(y * 10000 + m * 100 + d, 0) << dt;
        // Names of a month or day that does not exist are left out.
        EXPECT_EQ(FormatDateTime("mmm mmmm", dt), " ") << dt;
    }
    EXPECT_EQ(DayOfWeek(std::nan("")), 0);
    EXPECT_EQ(DateToIso(EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999)), "9999-12-31");
}
