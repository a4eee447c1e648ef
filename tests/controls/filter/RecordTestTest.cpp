// The per-record test of a local filter, over rows given as texts.
#include "controls/filter/RecordTest.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a single criterion on a field named "F", the field's value as text, and
// whether the record test should accept that row; the Name is only printed when an expectation
// fails.
struct RecordCase {
    const char* Name;
    TFieldType Type;
    int Size;
    TdaFilterMatchType Match;
    const char* Value;      // value, or "lo|hi" for a range
    bool CaseSensitive;
    bool NonMatching;
    const char* Field;      // nullptr: a null field
    bool Expected;
};

class RecordTable : public ::testing::TestWithParam<RecordCase> {};

// Builds one criterion and one field description from the row, asks the record test about a record
// with that single field, and compares the verdict.
TEST_P(RecordTable, Accepts)
{
    const RecordCase& c = GetParam();
    TdaFieldInfo crit;
    crit.FieldName = QStringLiteral("F");
    crit.MatchType = c.Match;
    crit.CaseSensitive = c.CaseSensitive;
    crit.NonMatching = c.NonMatching;
    // A range value "lo|hi" is split at the bar. QStringList::value gives an empty string for a
    // missing index, so "2.5|" yields a minimum of "2.5" and an empty maximum, and "|20" yields an
    // empty minimum and a maximum of "20".
    if (c.Match == fdMatchRange) {
        const QStringList bounds = QString::fromUtf8(c.Value).split(QLatin1Char('|'));
        crit.MinValue = bounds.value(0);
        crit.MaxValue = bounds.value(1);
    } else {
        crit.FilterValue = QString::fromUtf8(c.Value);
    }
    // Default field operators; the one field description pairs the row's type with its size, which
    // only the string cases set (20, or 5 for the padded ranges, where "bzzzz" is expected to fall
    // inside "a|b").
    TdaFieldOperators ops;
    const TdaRecordTest test({crit}, {TRecordTestField{c.Type, c.Size}}, ops, 'z');
    // A null field is marked by the Null flag and an empty text; "null word on an empty text"
    // instead passes an empty but non-null text and is still expected to match "NULL".
    TFilterFieldValue v;
    v.Null = c.Field == nullptr;
    v.Text = c.Field ? QString::fromUtf8(c.Field) : QString();
    // Accept pulls each field's value through the callback by index. There is only one field here,
    // so the callback ignores the index and always returns v.
    EXPECT_EQ(test.Accept([&](int) { return v; }), c.Expected) << c.Name;
}

// Each generated test is named "case" plus its index, because gtest only accepts letters, digits
// and underscores in parameter names, and the descriptive names contain spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordTable,
    ::testing::Values(
        RecordCase{"or: second alternative", ftString, 20, fdMatchStart, "smith or jones", false, false, "Jones Ltd", true},
        RecordCase{"or: neither", ftString, 20, fdMatchStart, "smith or jones", false, false, "Brown", false},
        RecordCase{"and: both anywhere", ftMemo, 0, fdMatchAny, "red and fruit", false, false, "small RED stone fruit", true},
        RecordCase{"and: one missing", ftMemo, 0, fdMatchAny, "red and fruit", false, false, "red stone", false},
        RecordCase{"exact integer", ftInteger, 0, fdMatchExact, "10", false, false, "10", true},
        RecordCase{"exact integer is no prefix", ftInteger, 0, fdMatchExact, "7", false, false, "70", false},
        RecordCase{"exact float as number", ftFloat, 0, fdMatchExact, "3.0", false, false, "3", true},
        RecordCase{"exact date", ftDate, 0, fdMatchExact, "1/2/2026", false, false, "01/02/2026", true},
        RecordCase{"exact date against ISO", ftDate, 0, fdMatchExact, "1/2/2026", false, false, "2026-01-02", true},
        RecordCase{"exact date differs", ftDate, 0, fdMatchExact, "1/2/2026", false, false, "1/3/2026", false},
        RecordCase{"exact date-time", ftDateTime, 0, fdMatchExact, "1/2/2026 10:00:00", false, false,
                   "1/2/2026 10:00:00 AM", true},
        RecordCase{"empty field against a number", ftInteger, 0, fdMatchExact, "5", false, false, nullptr, false},
        RecordCase{"empty field, non-matching", ftInteger, 0, fdMatchExact, "5", false, true, nullptr, true},
        RecordCase{"null word on an empty field", ftString, 20, fdMatchExact, "null", false, false, nullptr, true},
        RecordCase{"null word on an empty text", ftString, 20, fdMatchStart, "NULL", false, false, "", true},
        RecordCase{"null word on a value", ftString, 20, fdMatchExact, "null", false, false, "x", false},
        RecordCase{"non-matching null word", ftString, 20, fdMatchExact, "null", false, true, "x", true},
        RecordCase{"non-matching exact Boston", ftString, 20, fdMatchExact, "Boston", false, true, "boston", false},
        RecordCase{"non-matching exact, another city", ftString, 20, fdMatchExact, "Boston", false, true, "Denver", true},
        RecordCase{"case-sensitive start refuses", ftString, 20, fdMatchStart, "Sm", true, false, "smith", false},
        RecordCase{"case-sensitive start", ftString, 20, fdMatchStart, "Sm", true, false, "Smith", true},
        RecordCase{"end match", ftString, 20, fdMatchEnd, "son", false, false, "JACKSON", true},
        RecordCase{"letters beyond ASCII ignoring case", ftString, 20, fdMatchStart, "éc", false, false, "Éclair", true},
        RecordCase{"padded range inside", ftString, 5, fdMatchRange, "a|b", false, false, "Apple", true},
        RecordCase{"padded range end", ftString, 5, fdMatchRange, "a|b", false, false, "bzzzz", true},
        RecordCase{"padded range beyond", ftString, 5, fdMatchRange, "a|b", false, false, "c", false},
        RecordCase{"case-sensitive range by codes", ftString, 5, fdMatchRange, "a|b", true, false, "Apple", false},
        RecordCase{"integer range", ftInteger, 0, fdMatchRange, "10|20", false, false, "15", true},
        RecordCase{"integer range above", ftInteger, 0, fdMatchRange, "10|20", false, false, "25", false},
        RecordCase{"integer range bounds inclusive", ftInteger, 0, fdMatchRange, "10|20", false, false, "20", true},
        RecordCase{"range only a start", ftFloat, 0, fdMatchRange, "2.5|", false, false, "100", true},
        RecordCase{"empty field is in no range", ftInteger, 0, fdMatchRange, "|20", false, false, nullptr, false},
        RecordCase{"date range only an end", ftDate, 0, fdMatchRange, "|1/2/2026", false, false, "12/31/2025", true},
        RecordCase{"date range only an end, after", ftDate, 0, fdMatchRange, "|1/2/2026", false, false, "1/3/2026", false},
        RecordCase{"range on another type passes", ftBoolean, 0, fdMatchRange, "1|1", false, false, "0", true},
        RecordCase{"memo exact", ftMemo, 0, fdMatchExact, "plain", false, false, "plain", true},
        RecordCase{"memo exact is not contains", ftMemo, 0, fdMatchExact, "plain", false, false, "plain text", false},
        RecordCase{"boolean exact", ftBoolean, 0, fdMatchExact, "true", false, false, "1", true}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return "case" + std::to_string(info.index); });

// With two criteria, a record passes only if every one of them holds. The name must start with "a"
// and the quantity must be at least 10, with no upper bound.
TEST(RecordTest, EveryCriterionMustPass)
{
    TdaFieldInfo name;
    name.MatchType = fdMatchStart;
    name.FilterValue = QStringLiteral("a");
    TdaFieldInfo qty;
    qty.MatchType = fdMatchRange;
    qty.MinValue = QStringLiteral("10");
    // Field descriptions are given in criterion order: index 0 is a string of size 10 and index 1
    // is an integer.
    const TdaRecordTest test({name, qty}, {{ftString, 10}, {ftInteger, 0}}, TdaFieldOperators{}, 'z');
    // Builds a non-null record whose field 0 reads n and whose other field reads q. ("apple",
    // "10") meets both criteria, "9" falls below the minimum, and "pear" fails the start match.
    auto row = [](const char* n, const char* q) {
        return [=](int i) { return TFilterFieldValue{false, QString::fromUtf8(i == 0 ? n : q)}; };
    };
    EXPECT_TRUE(test.Accept(row("apple", "10")));
    EXPECT_FALSE(test.Accept(row("apple", "9")));
    EXPECT_FALSE(test.Accept(row("pear", "10")));
}

} // namespace
