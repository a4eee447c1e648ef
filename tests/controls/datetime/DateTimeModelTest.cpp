// The picker's editing model: element spans, typing, stepping, Home/End, names, clearing,
// Escape, bounds and what is written into the field.
#include "tests/controls/datetime/DateTimeModelFixture.h"
#include "controls/datetime/PickerUpdateData.h"
#include "platform/Exception.h"

#include <vector>

namespace {
// Tests the date-time picker's editing model through the fixture's key helpers, and then the
// decision of what is written into a field. Most tests reset the model with Unbound before each
// case, so every case starts unmodified with one element selected, and tables of cases run in
// loops under SCOPED_TRACE. The checks cover the text, the value, the selected element, whether a
// digit is still pending, and the beeps. TSpanCase pairs a format, value and kind with the text
// expected, each element's start and length, and how many elements the text shows.
struct TSpanCase {
    const char* Format;
    TDateTime Value;
    TdaDTEditDataType Kind;
    const char* Text;
    std::vector<std::pair<int, int>> Spans;   // start, length of elements 1..n
    // Shown can be smaller than the number of spans, because default mode drops the time from the
    // text at midnight.
    int Shown;
};
}

TEST_F(PickerModelTest, ElementSpansFollowTheFormatTokens)
{
    const TDateTime aug1 = YMD(2025, 8, 1);
    // In 'h:nn:ss ampm' hour 13 shows as 1 and hour 0 as 12, so the hour span is one or two
    // characters long and the later spans move with it: minutes start at 2 in '1:05:09 PM' and at
    // 3 in '12:00:00 AM'.
    const std::vector<TSpanCase> cases = {
        {"m/d/yyyy", aug1, daDTEdtDate, "8/1/2025", {{0, 1}, {2, 1}, {4, 4}}, 3},
        {"dd/mm/yy", aug1, daDTEdtDate, "01/08/25", {{0, 2}, {3, 2}, {6, 2}}, 3},
        {"yyyy-m-d", aug1, daDTEdtDate, "2025-8-1", {{0, 4}, {5, 1}, {7, 1}}, 3},
        {"h:nn:ss ampm", HMS(13, 5, 9), daDTEdtTime, "1:05:09 PM", {{0, 1}, {2, 2}, {5, 2}, {8, 2}}, 4},
        {"h:nn:ss ampm", HMS(0, 0, 0), daDTEdtTime, "12:00:00 AM", {{0, 2}, {3, 2}, {6, 2}, {9, 2}}, 4},
        {"hh:mm a/p", HMS(9, 30), daDTEdtTime, "09:30 a", {{0, 2}, {3, 2}, {6, 1}}, 3},
        {"ddd, mmmm d, yyyy", aug1, daDTEdtDate, "Fri, August 1, 2025", {{0, 3}, {5, 6}, {12, 1}, {15, 4}}, 4},
        // Default mode ("c"): at midnight the text stops after the date.
        {"", aug1, daDTEdtDateTime, "8/1/2025", {{0, 1}, {2, 1}, {4, 4}, {9, 2}, {12, 2}, {15, 2}, {18, 2}}, 3},
        {"", aug1 + HMS(13, 5, 9), daDTEdtDateTime, "8/1/2025 1:05:09 PM",
         {{0, 1}, {2, 1}, {4, 4}, {9, 1}, {11, 2}, {14, 2}, {17, 2}}, 7},
    };
    for (const TSpanCase& c : cases) {
        SCOPED_TRACE(c.Format);
        Unbound(c.Kind, QString::fromLatin1(c.Format), c.Value);
        EXPECT_EQ(M.Text(), QString::fromLatin1(c.Text));
        EXPECT_EQ(M.CountElements(), int(c.Spans.size()));
        EXPECT_EQ(M.ShownElementCount(), c.Shown);
        for (size_t k = 0; k < c.Spans.size(); ++k) {
            const TElementSpan s = M.LocateElement(int(k) + 1);
            ASSERT_TRUE(s.Found);
            EXPECT_EQ(s.Start, c.Spans[k].first) << "element " << k + 1;
            EXPECT_EQ(s.Length, c.Spans[k].second) << "element " << k + 1;
        }
        // The element one past the last one is not found.
        EXPECT_FALSE(M.LocateElement(int(c.Spans.size()) + 1).Found);
    }
}

TEST_F(PickerModelTest, DefaultModeAndKindsFollowFieldAndFormat)
{
    // The model reads the host's field type and format again at each check, so changing them shows
    // at once.
    Host.Field = TPickerField::DateTime;
    EXPECT_TRUE(M.DefaultFormatMode());
    EXPECT_TRUE(M.IsDateTimeKind());
    EXPECT_FALSE(M.IsTimeKind());
    Host.FieldFormat = QStringLiteral("hh:nn");
    EXPECT_TRUE(M.IsTimeKind());   // a date-time field shown without a date
    EXPECT_FALSE(M.IsDateOnly());
    Host.FieldFormat = QStringLiteral("mm/dd/yyyy");
    EXPECT_TRUE(M.IsDateOnly());
    EXPECT_FALSE(M.DefaultFormatMode());
    Host.FieldFormat = QStringLiteral("c");
    EXPECT_TRUE(M.DefaultFormatMode());
    Host.Field = TPickerField::Date;
    Host.FieldFormat.clear();
    EXPECT_TRUE(M.IsDateOnly());
    // A date field with no format uses the short edit format of the pinned settings, and dfLong
    // switches it to the long one.
    EXPECT_EQ(M.EditFormat(), QStringLiteral("m/d/yyyy"));
    M.SetDateFormat(dfLong);
    EXPECT_EQ(M.EditFormat(), QStringLiteral("dddd, mmmm d, yyyy"));
}

TEST_F(PickerModelTest, TwoDigitYearsTakeTheEpoch)
{
    struct TCase { const char* Keys; bool Enter; int Year; };
    // With epoch 1950 a two-digit year falls in 1950..2049: 49 gives 2049, 50 gives 1950 and 00
    // gives 2000. A lone 7 waits for a second digit until Return and then becomes 2007.
    const TCase cases[] = {{"49", false, 2049}, {"50", false, 1950}, {"7", true, 2007}, {"00", false, 2000}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        M.SetEpoch(1950);
        Unbound(daDTEdtDate, QStringLiteral("m/d/yy"), YMD(2025, 8, 1), 3);
        Type(QString::fromLatin1(c.Keys));
        if (c.Enter)
            Key(VK_RETURN);
        EXPECT_FALSE(M.TypingPending());
        EXPECT_EQ(Iso(M.Value()), Iso(YMD(c.Year, 8, 1)));
    }
    EXPECT_EQ(ExpandTwoDigitYear(49, 1950), 2049);
    EXPECT_EQ(ExpandTwoDigitYear(50, 1950), 1950);
    EXPECT_EQ(ExpandTwoDigitYear(0, 1950), 2000);
    // With epoch 2030, 30 maps to 2030 itself, the first year of the window.
    EXPECT_EQ(ExpandTwoDigitYear(30, 2030), 2030);
}

TEST_F(PickerModelTest, ImpossibleDayMovesTheMonthOnlyWhenTheDayComesFirst)
{
    Unbound(daDTEdtDate, QStringLiteral("d/m/yyyy"), YMD(2026, 2, 15), 1);
    // With the day first, 31 is kept and the month gives way, moving to January without a beep.
    Type(QStringLiteral("31"));
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 1, 31)));
    EXPECT_EQ(Beeps(), 0);

    // Month first: the 1 is refused and the 3 still waits for its second digit.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2026, 2, 15), 2);
    // The 3 waits, because it could start 30 or 31. The 1 would make 31 February, so it beeps and
    // the 3 stays pending, shown and held as day 3.
    Type(QStringLiteral("31"));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(M.TypingPending());
    EXPECT_EQ(M.Text(), QStringLiteral("2/3/2026"));
    EXPECT_EQ(M.Value(), YMD(2026, 2, 3));
    // A typed 30 February is refused the same way.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2026, 2, 15), 2);
    Type(QStringLiteral("30"));
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(M.Text(), QStringLiteral("2/3/2026"));
    // Left commits the pending digit and moves back to element 1, the month.
    Key(VK_LEFT);   // commits the 3
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 2, 3)));
    EXPECT_FALSE(M.TypingPending());
    EXPECT_EQ(M.ElementIndex(), 1);
}

TEST_F(PickerModelTest, DigitsCompleteOrWaitForTheSecond)
{
    Unbound(daDTEdtDate, QStringLiteral("dd/mm/yyyy"), YMD(2026, 2, 15), 1);
    // A lone 4 is taken at once, since no day from 40 up exists: it shows as 04 and the selection
    // moves on to the month.
    Type(QStringLiteral("4"));
    EXPECT_EQ(M.Text(), QStringLiteral("04/02/2026"));
    EXPECT_EQ(M.ElementIndex(), 2);
    EXPECT_EQ(Selected(), QStringLiteral("02"));
    EXPECT_FALSE(M.CaretShown());

    Unbound(daDTEdtDate, QStringLiteral("dd/mm/yyyy"), YMD(2026, 2, 15), 1);
    // A 2 could begin 20 to 29, so it waits unpadded with the caret after it and nothing selected.
    Type(QStringLiteral("2"));
    EXPECT_TRUE(M.TypingPending());
    EXPECT_TRUE(M.CaretShown());
    EXPECT_EQ(M.SelLength(), 0);
    EXPECT_EQ(M.SelStart(), 1);
    EXPECT_EQ(M.Text(), QStringLiteral("2/02/2026"));
    Type(QStringLiteral("8"));
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 2, 28)));
    EXPECT_EQ(M.ElementIndex(), 2);
    // The separator key moves on while a digit waits.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2026, 2, 15), 1);
    Type(QStringLiteral("1"));
    // VK_OEM_2 is the / key on US layouts, the same character as the format's separator.
    Key(VK_OEM_2);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 1, 15)));
    EXPECT_EQ(M.ElementIndex(), 2);
}

TEST_F(PickerModelTest, FourDigitYears)
{
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 3);
    // Four digits complete the year without any commit key.
    Type(QStringLiteral("1999"));
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(1999, 8, 1)));
    EXPECT_FALSE(M.TypingPending());
    // Two digits, then the commit: the epoch expands them.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 3);
    // Two digits are still pending in a four-digit year; Return expands them and pads the text.
    Type(QStringLiteral("31"));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/31"));
    Key(VK_RETURN);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2031, 8, 1)));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2031"));
    // Three digits name the year 198, before any date the picker takes: the value the entry
    // started from stays (not the 2019 the typing passed through).
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 3);
    Type(QStringLiteral("198"));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/198"));
    Key(VK_RETURN);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025"));
    // Year 0 keeps the held year.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 3);
    Type(QStringLiteral("0000"));
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
}

namespace {
// One key pressed on one element of an unbound picker, and the value expected after it.
struct TStepCase {
    const char* Format;
    TdaDTEditDataType Kind;
    TDateTime Value;
    int Element;
    int Key;
    TDateTime Expected;
};
}

TEST_F(PickerModelTest, UpAndDownWrapEachElement)
{
    const auto D = daDTEdtDate;
    const auto T = daDTEdtTime;
    // Each element wraps within its own range and never carries into the next: day 31 Up gives 1
    // of the same month, and December Up gives January of the same year. A day that does not fit
    // is clamped, so 3/31 month Down gives 2/28, and 2024-02-29 year Up gives 2025-02-28. VK_ADD
    // and VK_SUBTRACT step like Up and Down, and the AM/PM element moves the time by 12 hours.
    const TStepCase cases[] = {
        {"m/d/yyyy", D, YMD(2026, 1, 31), 2, VK_UP, YMD(2026, 1, 1)},
        {"m/d/yyyy", D, YMD(2026, 1, 1), 2, VK_DOWN, YMD(2026, 1, 31)},
        {"m/d/yyyy", D, YMD(2026, 2, 28), 2, VK_UP, YMD(2026, 2, 1)},
        {"m/d/yyyy", D, YMD(2026, 12, 15), 1, VK_UP, YMD(2026, 1, 15)},
        {"m/d/yyyy", D, YMD(2026, 1, 31), 1, VK_DOWN, YMD(2026, 12, 31)},
        {"m/d/yyyy", D, YMD(2026, 3, 31), 1, VK_DOWN, YMD(2026, 2, 28)},
        {"m/d/yyyy", D, YMD(2024, 2, 29), 3, VK_UP, YMD(2025, 2, 28)},
        {"m/d/yyyy", D, YMD(2025, 8, 1), 3, VK_DOWN, YMD(2024, 8, 1)},
        {"m/d/yyyy", D, YMD(2025, 8, 1), 3, VK_ADD, YMD(2026, 8, 1)},
        {"h:nn:ss ampm", T, HMS(23, 0), 1, VK_UP, HMS(0, 0)},
        {"h:nn:ss ampm", T, HMS(0, 0), 1, VK_DOWN, HMS(23, 0)},
        {"h:nn:ss ampm", T, HMS(10, 59), 2, VK_UP, HMS(10, 0)},
        {"h:nn:ss ampm", T, HMS(10, 0), 2, VK_DOWN, HMS(10, 59)},
        {"h:nn:ss ampm", T, HMS(10, 0, 59), 3, VK_UP, HMS(10, 0, 0)},
        {"h:nn:ss ampm", T, HMS(10, 0, 0), 3, VK_SUBTRACT, HMS(10, 0, 59)},
        {"h:nn:ss ampm", T, HMS(9, 0), 4, VK_UP, HMS(21, 0)},
        {"h:nn:ss ampm", T, HMS(21, 0), 4, VK_DOWN, HMS(9, 0)},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Format << " " << Iso(c.Value).toStdString() << " element " << c.Element);
        Unbound(c.Kind, QString::fromLatin1(c.Format), c.Value, c.Element);
        Key(c.Key);
        EXPECT_EQ(Iso(M.Value()), Iso(c.Expected));
        EXPECT_EQ(M.ElementIndex(), c.Element);
        // Every step sets Modified, which Unbound had cleared.
        EXPECT_TRUE(M.Modified());
    }
}

TEST_F(PickerModelTest, StepsStopAtTheBounds)
{
    // The bounds are 12/10/2025 to 1/20/2026. A step that lands outside them gives the bound it
    // crossed: month Up from 1/15/2026 would reach 2/15 and stops at 1/20, and year Down would
    // reach 1/15/2025 and gives 12/10/2025.
    M.SetMaxDate(YMD(2026, 1, 20));
    M.SetMinDate(YMD(2025, 12, 10));
    const auto D = daDTEdtDate;
    const TStepCase cases[] = {
        {"m/d/yyyy", D, YMD(2026, 1, 20), 2, VK_UP, YMD(2026, 1, 20)},
        {"m/d/yyyy", D, YMD(2025, 12, 10), 2, VK_DOWN, YMD(2025, 12, 10)},
        // December wraps to January of the same year, below the minimum: the minimum.
        {"m/d/yyyy", D, YMD(2025, 12, 15), 1, VK_UP, YMD(2025, 12, 10)},
        {"m/d/yyyy", D, YMD(2026, 1, 15), 1, VK_UP, YMD(2026, 1, 20)},
        {"m/d/yyyy", D, YMD(2026, 1, 15), 3, VK_DOWN, YMD(2025, 12, 10)},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Iso(c.Value).toStdString() << " element " << c.Element);
        Unbound(c.Kind, QString::fromLatin1(c.Format), c.Value, c.Element);
        Key(c.Key);
        EXPECT_EQ(Iso(M.Value()), Iso(c.Expected));
    }
}

TEST_F(PickerModelTest, HomeAndEndGoToTheBounds)
{
    // With only a maximum of 6/15/2030, End goes as far as the maximum allows. On the year, 8/1
    // reaches 2029 because 8/1/2030 lies past it, while 6/10 reaches 2030. On the day End reaches
    // the month's last day, or the maximum. On the month it reaches December, or 5 from 1/20/2030,
    // because 6/20 lies past 6/15. Home on month or day gives 1.
    M.SetMaxDate(YMD(2030, 6, 15));
    const auto D = daDTEdtDate;
    const TStepCase cases[] = {
        {"m/d/yyyy", D, YMD(2025, 8, 1), 3, VK_END, YMD(2029, 8, 1)},
        {"m/d/yyyy", D, YMD(2025, 6, 10), 3, VK_END, YMD(2030, 6, 10)},
        {"m/d/yyyy", D, YMD(2025, 8, 1), 2, VK_END, YMD(2025, 8, 31)},
        {"m/d/yyyy", D, YMD(2030, 6, 1), 2, VK_END, YMD(2030, 6, 15)},
        {"m/d/yyyy", D, YMD(2025, 8, 17), 1, VK_END, YMD(2025, 12, 17)},
        {"m/d/yyyy", D, YMD(2030, 1, 20), 1, VK_END, YMD(2030, 5, 20)},
        {"m/d/yyyy", D, YMD(2025, 8, 17), 1, VK_HOME, YMD(2025, 1, 17)},
        {"m/d/yyyy", D, YMD(2025, 8, 17), 2, VK_HOME, YMD(2025, 8, 1)},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << Iso(c.Value).toStdString() << " element " << c.Element);
        Unbound(c.Kind, QString::fromLatin1(c.Format), c.Value, c.Element);
        Key(c.Key);
        EXPECT_EQ(Iso(M.Value()), Iso(c.Expected));
    }
    // The maximum is now 0 and the minimum is 8/10/2025, so Home on the day of 8/20 stops at 8/10.
    M.SetMaxDate(0);
    M.SetMinDate(YMD(2025, 8, 10));
    Unbound(D, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 20), 2);
    Key(VK_HOME);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 10)));
    Unbound(D, QStringLiteral("m/d/yyyy"), YMD(2027, 3, 5), 3);
    Key(VK_HOME);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 3, 5)));   // March 5 comes before August 10
    Unbound(daDTEdtTime, QStringLiteral("h:nn:ss ampm"), HMS(13, 30, 10), 1);
    Key(VK_END);
    EXPECT_EQ(Iso(M.Value()), Iso(HMS(23, 30, 10)));
    Key(VK_HOME);
    EXPECT_EQ(Iso(M.Value()), Iso(HMS(0, 30, 10)));
}

TEST_F(PickerModelTest, WeekdayNamesFollowTheFirstDayOfTheWeek)
{
    struct TCase { TdaCalDayOfWeek First; int Key; TDateTime From, To; };
    const TDateTime wed = YMD(2026, 1, 7);
    // With Monday first, the week of Wednesday 1/7/2026 runs from the 5th to the 11th; with Sunday
    // first it runs from the 4th to the 10th. A letter picks the next weekday in that week that
    // starts with it, wrapping within the week: F from Wednesday gives Friday, M gives Monday, and
    // X keeps the date.
    const TCase cases[] = {
        {dadowMonday, VK_HOME, wed, YMD(2026, 1, 5)},
        {dadowMonday, VK_END, wed, YMD(2026, 1, 11)},
        {dadowMonday, VK_UP, YMD(2026, 1, 11), YMD(2026, 1, 5)},     // Sunday wraps to Monday
        {dadowMonday, VK_DOWN, YMD(2026, 1, 5), YMD(2026, 1, 11)},
        {dadowSunday, VK_HOME, wed, YMD(2026, 1, 4)},
        {dadowSunday, VK_END, wed, YMD(2026, 1, 10)},
        {dadowLocaleDefault, VK_HOME, wed, YMD(2026, 1, 4)},           // the pinned settings start on Sunday
        {dadowMonday, 'F', wed, YMD(2026, 1, 9)},
        {dadowMonday, 'M', wed, YMD(2026, 1, 5)},
        {dadowMonday, 'T', YMD(2026, 1, 6), YMD(2026, 1, 8)},          // Tuesday, then Thursday
        {dadowMonday, 'X', wed, wed},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.First) << " key " << c.Key << " from " << Iso(c.From).toStdString());
        M.SetFirstDayOfWeek(c.First);
        Unbound(daDTEdtDate, QStringLiteral("dddd m/d/yyyy"), c.From, 1);
        Key(c.Key);
        EXPECT_EQ(Iso(M.Value()), Iso(c.To));
    }
}

TEST_F(PickerModelTest, LettersPickMonthNamesAndMarkers)
{
    Unbound(daDTEdtDate, QStringLiteral("mmm d, yyyy"), YMD(2026, 1, 15), 1);
    // J moves to the next month after the current one whose name starts with J, always within
    // 2026.
    Key('J');
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 6, 15)));   // Jun after Jan
    Key('J');
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 7, 15)));
    Key('J');
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 1, 15)));   // back to January of the same year
    Key('D');
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2026, 12, 15)));
    // On element 3, the AM/PM marker, P and A move the hour by 12 into the named half of the day.
    Unbound(daDTEdtTime, QStringLiteral("h:nn ampm"), HMS(9, 15), 3);
    Key('P');
    EXPECT_EQ(Iso(M.Value()), Iso(HMS(21, 15)));
    Key('A');
    EXPECT_EQ(Iso(M.Value()), Iso(HMS(9, 15)));
}

TEST_F(PickerModelTest, ClearingByKeys)
{
    // Whole text selected in an unbound date picker: Backspace clears.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 2);
    M.SelectAll();
    Key(VK_BACK);
    // The cleared picker has value 0, is blank, and is back on element 1.
    EXPECT_EQ(M.Value(), 0);
    EXPECT_TRUE(M.Text().isEmpty());
    EXPECT_TRUE(M.Blank());
    EXPECT_EQ(M.ElementIndex(), 1);
    // Without everything selected Backspace moves to the previous element.
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 3);
    Key(VK_BACK);
    EXPECT_EQ(M.ElementIndex(), 2);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    // A required field refuses.
    Host.Field = TPickerField::Date;
    Host.Required = true;
    Host.Null = false;
    // The field's value is loaded as bound and unmodified. Neither Backspace nor Delete can clear
    // it, and the text stays.
    M.DataChange(false, YMD(2025, 8, 1), false, false);
    M.SelectAll();
    Key(VK_BACK);
    Key(VK_DELETE);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025"));
    // Default mode: Delete on a time element removes only the time.
    Host.Field = TPickerField::None;
    Host.Required = false;
    // Element 5 is the minutes. Delete drops the whole time, leaving midnight with the selection
    // on the year, element 3.
    Unbound(daDTEdtDateTime, QString(), YMD(2025, 8, 1) + HMS(13, 5, 9), 5);
    Key(VK_DELETE);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025"));
    EXPECT_EQ(M.ElementIndex(), 3);
    // Right from the last date element brings the time back with the time of day.
    Key(VK_RIGHT);
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025 3:04:05 AM"));
    EXPECT_EQ(M.ElementIndex(), 4);
}

TEST_F(PickerModelTest, EscapeClosesTheCalendarThenResets)
{
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 2);
    // The second Escape returns to 8/1, the value held at Enter, and clears Modified.
    M.Enter(false);
    M.SetElementIndex(2);
    M.SelectElement();
    Key(VK_UP);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 2)));
    // Alt+Down calls the host's DropDown, which saves 8/2. Escape with the calendar open closes it
    // without accepting, so CloseUp puts 8/2 back over the 8/20 picked in the calendar.
    Key(VK_DOWN, ssAlt);
    ASSERT_TRUE(Host.Dropped);
    M.SetDate(YMD(2025, 8, 20));   // picked in the calendar
    Key(VK_ESCAPE);
    EXPECT_FALSE(Host.Dropped);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 2)));
    Key(VK_ESCAPE);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    EXPECT_FALSE(M.Modified());
    EXPECT_TRUE(M.WholeTextSelected());
}

TEST_F(PickerModelTest, BoundsRefuseValuesAndKeepTheOldOne)
{
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 2);
    // A date above the maximum throws with the maximum in short format, and both value and text
    // stay unchanged.
    M.SetMaxDate(YMD(2025, 12, 31));
    try {
        M.SetDate(YMD(2026, 1, 5));
        FAIL() << "no error";
    } catch (const EDateTimeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Date exceeds maximum of 12/31/2025"));
    }
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025"));
    M.SetMinDate(YMD(2025, 6, 1));
    EXPECT_THROW(M.SetValue(YMD(2025, 5, 31)), EDateTimeError);
    EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025"));
    // A minimum above the maximum names the maximum as such.
    try {
        M.SetMinDate(YMD(2026, 3, 1));
        FAIL() << "no error";
    } catch (const EDateTimeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Date exceeds maximum of 12/31/2025"));
    }
    EXPECT_EQ(Iso(M.MinDate()), Iso(YMD(2025, 6, 1)));
    try {
        // A maximum below the minimum is refused with a message naming the minimum, and the old
        // maximum stays.
        M.SetMaxDate(YMD(2025, 1, 1));
        FAIL() << "no error";
    } catch (const EDateTimeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Date is less than minimum of 6/1/2025"));
    }
    EXPECT_EQ(Iso(M.MaxDate()), Iso(YMD(2025, 12, 31)));
}

TEST_F(PickerModelTest, OutOfRangeNeverEntersThroughPasteOrAnEntryStart)
{
    // Bound to a null field: the paste is checked all the same.
    Host.Field = TPickerField::Date;
    Host.Null = true;
    M.SetMaxDate(YMD(2025, 12, 31));
    // A null field shows empty text. The paste above the maximum keeps it empty and leaves
    // Modified clear, while the in-range paste sets value, text and Modified.
    M.DataChange(true, 0, true, true);
    M.Paste(QStringLiteral("3/4/2027"));
    EXPECT_EQ(M.Value(), 0);
    EXPECT_TRUE(M.Text().isEmpty());
    EXPECT_FALSE(M.Modified());
    M.Paste(QStringLiteral("3/4/2025"));
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 3, 4)));
    EXPECT_EQ(M.Text(), QStringLiteral("3/4/2025"));
    EXPECT_TRUE(M.Modified());
    // An entry starts at today moved into the bounds (today is 2026-01-02).
    Host.Field = TPickerField::None;
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), 0, 1);
    M.SetBlank(true);
    M.RefreshText();
    ASSERT_TRUE(M.Text().isEmpty());
    // Up on an empty picker starts from today, clamped to the maximum 12/31/2025 still set from
    // above.
    Key(VK_UP);
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 12, 31)));
    EXPECT_EQ(Iso(M.ClampedToday()), Iso(YMD(2025, 12, 31)));
}

TEST_F(PickerModelTest, BadPastesLeaveValueAndText)
{
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 2);
    // An impossible month and day, letters, a 10000-digit string, years 0 and 10000, and an empty
    // clipboard must all leave value, text and Modified as they were.
    const QString bad[] = {QStringLiteral("31/31/2026"), QStringLiteral("abc"), QString(10000, QLatin1Char('7')),
                           QStringLiteral("1/1/0000"), QStringLiteral("1/1/10000"), QString()};
    for (const QString& clip : bad) {
        SCOPED_TRACE(clip.left(20).toStdString());
        M.Paste(clip);
        EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
        EXPECT_EQ(M.Text(), QStringLiteral("8/1/2025"));
        EXPECT_FALSE(M.Modified());
    }
}

TEST_F(PickerModelTest, CutClearsAndClickPicksTheElement)
{
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 3);
    // At 7 pixels per character, x = 19 falls in character 2 of '8/1/2025', the day. A far-right
    // click picks the last element, and x = 0 picks the first.
    const auto width = [](const QString& s) { return int(s.size()) * 7; };
    M.MouseDown(3 * 7 - 2, width);   // inside the day
    EXPECT_EQ(M.ElementIndex(), 2);
    M.MouseDown(1000, width);
    EXPECT_EQ(M.ElementIndex(), 3);
    M.MouseDown(0, width);
    EXPECT_EQ(M.ElementIndex(), 1);
    // Cut on element 1 returns only that element's text, yet it clears the whole value and sets
    // Blank and Modified.
    EXPECT_EQ(M.Cut(), QStringLiteral("8"));
    EXPECT_EQ(M.Value(), 0);
    EXPECT_TRUE(M.Blank());
    EXPECT_TRUE(M.Modified());
}

TEST_F(PickerModelTest, DanglingBindingShowsNothingAndIgnoresKeys)
{
    // With a dangling binding even LoadValue shows nothing, and a digit, Up, Delete and End change
    // neither text nor value.
    Host.IsDangling = true;
    M.SetUnboundDataType(daDTEdtDate);
    M.LoadValue(YMD(2025, 8, 1));
    EXPECT_TRUE(M.Text().isEmpty());
    for (int k : {int('5'), VK_UP, VK_DELETE, VK_END})
        Key(k);
    EXPECT_TRUE(M.Text().isEmpty());
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
}

TEST_F(PickerModelTest, GridTakesNavigationKeys)
{
    TFakeGrid grid;
    Host.Grid = &grid;
    Unbound(daDTEdtDate, QStringLiteral("m/d/yyyy"), YMD(2025, 8, 1), 1);
    // With the whole text selected, navigation keys, Tab and Return go to the grid's ReceiveKey,
    // which uses them up, so the value does not move.
    M.SelectAll();
    Key(VK_DOWN);   // everything selected: the grid moves
    Key(VK_NEXT);
    Key(VK_TAB);
    Key(VK_RETURN);
    EXPECT_EQ(grid.Received, (std::vector<int>{VK_DOWN, VK_NEXT, VK_TAB, VK_RETURN}));
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 1)));
    M.SetElementIndex(2);
    M.SelectElement();
    Key(VK_UP);   // one element selected: the picker steps
    EXPECT_EQ(Iso(M.Value()), Iso(YMD(2025, 8, 2)));
    // Up reached the picker this time, so the grid received nothing more.
    EXPECT_EQ(grid.Received.size(), 4u);
}

namespace {
// The inputs of DecidePickerUpdate, with the action and the written value expected for them.
struct TWriteCase {
    const char* Name;
    bool DateOnly, TimeKind;
    TDateTime Value, Field;
    bool Blank, TextEmpty;
    TPickerWrite::TAction Action;
    TDateTime Written;
};
}

TEST(PickerUpdateData, WhatIsWrittenForEachKind)
{
    const TDateTime day = EncodeDate(2025, 8, 1), other = EncodeDate(2024, 2, 3);
    const TDateTime t1 = EncodeTime(13, 5, 0, 0), t2 = EncodeTime(8, 0, 0, 0);
    // A date-only write keeps the field's time of day (day + t1), and a time write keeps the
    // field's date (other + t2). A date-only picker with empty text clears. A time with value 0
    // that is not blank still writes midnight. A date-time with empty text that is not blank
    // writes nothing.
    const TWriteCase cases[] = {
        {"date field", true, false, day, 0, false, false, TPickerWrite::Write, day},
        {"date-only keeps the field's time", true, false, day, other + t1, false, false, TPickerWrite::Write, day + t1},
        {"date-only cleared", true, false, t1, other + t1, false, true, TPickerWrite::Clear, 0},
        {"time keeps the field's day", false, true, t2, other + t1, false, false, TPickerWrite::Write, other + t2},
        {"time cleared", false, true, 0, 0, true, true, TPickerWrite::Clear, 0},
        {"midnight typed", false, true, 0, 0, false, false, TPickerWrite::Write, 0},
        {"date-time", false, false, day + t1, other, false, false, TPickerWrite::Write, day + t1},
        {"date-time cleared", false, false, 0, other, true, true, TPickerWrite::Clear, 0},
        {"date-time empty, not blank", false, false, 0, 0, false, true, TPickerWrite::None, 0},
    };
    for (const TWriteCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPickerWrite w = DecidePickerUpdate(c.DateOnly, c.TimeKind, c.Value, c.Field, c.Blank, c.TextEmpty);
        EXPECT_EQ(w.Action, c.Action);
        // The written value is checked only when the action is Write.
        if (c.Action == TPickerWrite::Write)
            EXPECT_DOUBLE_EQ(w.Value, c.Written);
    }
}
