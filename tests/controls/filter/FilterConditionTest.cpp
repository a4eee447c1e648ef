// The condition a query filter adds: golden SQL fragments with their bound values. No
// typed value ever reaches the SQL text.
#include "controls/filter/FilterCondition.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace {

// The field's name doubles as its table column name and label. The alias defaults to "T", which is
// why every golden fragment reads T."name". The size defaults to 20.
TdaDBFieldInfo FieldOf(const char* name, TFieldType type, int size = 20, const char* alias = "T")
{
    TdaDBFieldInfo f;
    f.FieldName = f.TableFieldName = QString::fromUtf8(name);
    f.TableAlias = QString::fromUtf8(alias);
    f.DataType = type;
    f.Size = size;
    f.DisplayLabel = f.FieldName;
    return f;
}

// A single-value criterion; by default it ignores case and keeps matching rows.
TdaFieldInfo Crit(TdaFilterMatchType match, const char* value, bool caseSensitive = false, bool nonMatching = false)
{
    TdaFieldInfo c;
    c.MatchType = match;
    c.FilterValue = QString::fromUtf8(value);
    c.CaseSensitive = caseSensitive;
    c.NonMatching = nonMatching;
    return c;
}

// A range criterion; an empty bound leaves that side of the range open.
TdaFieldInfo Range(const char* lo, const char* hi, bool caseSensitive = false)
{
    TdaFieldInfo c;
    c.MatchType = fdMatchRange;
    c.MinValue = QString::fromUtf8(lo);
    c.MaxValue = QString::fromUtf8(hi);
    c.CaseSensitive = caseSensitive;
    return c;
}

// Sql is the exact expected fragment. Values are the bound parameters in the order of the '?'
// marks.
struct BuilderCase {
    const char* Name;
    TdaDBFieldInfo Field;
    TdaFieldInfo Criterion;
    const char* Sql;
    QVariantList Values;
};

class BuilderTable : public ::testing::TestWithParam<BuilderCase> {};

// Every case is checked three ways: the exact text, the bound values, and one value for each '?'.
TEST_P(BuilderTable, GoldenFragmentAndValues)
{
    const BuilderCase& c = GetParam();
    TScriptedScope scripted;
    TFilterBuildSettings settings;
    const TFilterCondition got = BuildCriterionCondition(c.Criterion, c.Field, settings);
    EXPECT_EQ(got.Sql, QString::fromUtf8(c.Sql)) << c.Name;
    EXPECT_EQ(got.Values, c.Values) << c.Name;
    // None of the golden fragments has a '?' other than a parameter mark, so this count must match
    // the number of values.
    EXPECT_EQ(got.Sql.count(QLatin1Char('?')), got.Values.size()) << c.Name;
    // Values of two characters or fewer are skipped, because one such as "x" could turn up inside
    // a quoted name or alias by chance.
    for (const QVariant& v : got.Values)   // the typed text is never part of the SQL
        if (v.typeId() == QMetaType::QString && v.toString().size() > 2)
            EXPECT_FALSE(got.Sql.contains(v.toString())) << c.Name;
}

// Case-insensitive text upper-cases the column and the value and uses LIKE with a backslash
// escape, so "50%_a" anywhere becomes "%50\%\_A%". Case-sensitive text uses GLOB with *, [ and ?
// bracketed: "Sm*[?" becomes "Sm[*][[][?]*". NonMatching wraps the test in NOT COALESCE(...,0), so
// a NULL comparison counts as not matching and the row is kept. A case-sensitive upper text bound
// is padded with 'z' to the field size ("b" at size 5 gives "bzzzz"). Dates bind as yyyy-MM-dd.
// Double quotes are dropped from values. Identifiers double any embedded double quote.
INSTANTIATE_TEST_SUITE_P(
    Criteria, BuilderTable,
    ::testing::Values(
        BuilderCase{"blank in name, start, ignoring case", FieldOf("A B", ftString), Crit(fdMatchStart, "smi"),
                    "(upper(T.\"A B\") LIKE ? ESCAPE '\\')", {QStringLiteral("SMI%")}},
        BuilderCase{"null word", FieldOf("F", ftString), Crit(fdMatchStart, "NULL"), "(T.\"F\" IS NULL)", {}},
        BuilderCase{"integers 5 or 7", FieldOf("F", ftInteger), Crit(fdMatchExact, "5 or 7"),
                    "(T.\"F\" = ? OR T.\"F\" = ?)", {QVariant(qint64(5)), QVariant(qint64(7))}},
        BuilderCase{"integer start match compares the value", FieldOf("F", ftSmallint), Crit(fdMatchStart, "5"),
                    "(T.\"F\" = ?)", {QVariant(qint64(5))}},
        BuilderCase{"floats and", FieldOf("P", ftFloat), Crit(fdMatchExact, "1.5 and 2"),
                    "(T.\"P\" = ? AND T.\"P\" = ?)", {QVariant(1.5), QVariant(2.0)}},
        BuilderCase{"date range with only an end", FieldOf("D", ftDate), Range("", "1/2/2026"), "(T.\"D\" <= ?)",
                    {QStringLiteral("2026-01-02")}},
        BuilderCase{"date exact", FieldOf("D", ftDate), Crit(fdMatchExact, "12/31/2025"), "(T.\"D\" = ?)",
                    {QStringLiteral("2025-12-31")}},
        BuilderCase{"date-time range", FieldOf("W", ftDateTime), Range("1/2/2026", "1/3/2026 10:30:00"),
                    "(T.\"W\" >= ? AND T.\"W\" <= ?)",
                    {QStringLiteral("2026-01-02 00:00:00"), QStringLiteral("2026-01-03 10:30:00")}},
        BuilderCase{"both quote kinds exact, case-sensitive", FieldOf("F", ftString),
                    Crit(fdMatchExact, "O'Brien \"Bob\"", true), "(T.\"F\" = ?)",
                    {QStringLiteral("O'Brien Bob")}},
        BuilderCase{"injection text is a value", FieldOf("F", ftString), Crit(fdMatchExact, "x' OR '1'='1", true),
                    "(T.\"F\" = ? OR T.\"F\" = ?)", {QStringLiteral("x'"), QStringLiteral("'1'='1")}},
        BuilderCase{"percent and underscore escaped", FieldOf("F", ftString), Crit(fdMatchAny, "50%_a"),
                    "(upper(T.\"F\") LIKE ? ESCAPE '\\')", {QStringLiteral("%50\\%\\_A%")}},
        BuilderCase{"backslash escaped", FieldOf("F", ftString), Crit(fdMatchStart, "a\\b"),
                    "(upper(T.\"F\") LIKE ? ESCAPE '\\')", {QStringLiteral("A\\\\B%")}},
        BuilderCase{"case-sensitive start uses GLOB", FieldOf("F", ftString), Crit(fdMatchStart, "Sm*[?", true),
                    "(T.\"F\" GLOB ?)", {QStringLiteral("Sm[*][[][?]*")}},
        BuilderCase{"case-sensitive anywhere", FieldOf("F", ftMemo), Crit(fdMatchAny, "Red", true), "(T.\"F\" GLOB ?)",
                    {QStringLiteral("*Red*")}},
        BuilderCase{"non-matching keeps empty fields", FieldOf("City", ftString),
                    Crit(fdMatchExact, "Boston", false, true), "NOT COALESCE((upper(T.\"City\") = ?), 0)",
                    {QStringLiteral("BOSTON")}},
        BuilderCase{"boolean is a parameter", FieldOf("Flag", ftBoolean), Crit(fdMatchExact, "True"),
                    "(T.\"Flag\" = ?)", {QVariant(qint64(1))}},
        BuilderCase{"boolean nonsense stays a value", FieldOf("Flag", ftBoolean), Crit(fdMatchExact, "1=1"),
                    "(T.\"Flag\" = ?)", {QStringLiteral("1=1")}},
        BuilderCase{"text range padded, case-sensitive", FieldOf("N", ftString, 5), Range("a", "b", true),
                    "(T.\"N\" >= ? AND T.\"N\" <= ?)", {QStringLiteral("a"), QStringLiteral("bzzzz")}},
        BuilderCase{"text range ignoring case", FieldOf("N", ftString, 4), Range("a", "", false),
                    "(upper(T.\"N\") >= ?)", {QStringLiteral("A")}},
        BuilderCase{"integer range bounds", FieldOf("Q", ftInteger), Range("10", "20"),
                    "(T.\"Q\" >= ? AND T.\"Q\" <= ?)", {QVariant(qint64(10)), QVariant(qint64(20))}},
        BuilderCase{"empty range gives nothing", FieldOf("Q", ftInteger), Range("", ""), "", {}},
        BuilderCase{"memo range gives nothing", FieldOf("M", ftMemo), Range("a", "b"), "", {}},
        BuilderCase{"blank and quote in the field name", FieldOf("a \"b", ftString), Crit(fdMatchExact, "x", true),
                    "(T.\"a \"\"b\" = ?)", {QStringLiteral("x")}},
        BuilderCase{"alias that needs quotes", FieldOf("F", ftString, 20, "my \"tab"), Crit(fdMatchExact, "x", true),
                    "(\"my \"\"tab\".\"F\" = ?)", {QStringLiteral("x")}},
        BuilderCase{"no alias", FieldOf("F", ftString, 20, ""), Crit(fdMatchExact, "x", true), "(\"F\" = ?)",
                    {QStringLiteral("x")}}),
    [](const ::testing::TestParamInfo<BuilderCase>& info) { return "case" + std::to_string(info.index); });

// A 10000-character value stays one parameter; it is neither split nor written into the SQL.
TEST(FilterCondition, LongValueIsOneParameter)
{
    const QString value(10000, QLatin1Char('x'));
    TdaFieldInfo c = Crit(fdMatchExact, "", true);
    c.FilterValue = value;
    const TFilterCondition got = BuildCriterionCondition(c, FieldOf("F", ftString), TFilterBuildSettings{});
    EXPECT_EQ(got.Sql, QStringLiteral("(T.\"F\" = ?)"));
    EXPECT_EQ(got.Values, QVariantList{value});
}

// The handler sees the typed date rewritten in the mode's order, with leading zeros dropped
// ("9:05:07" becomes "9:5:7"). Leaving the text alone changes nothing bound.
TEST(FilterCondition, DateTextsOfTheThreeOrdersReachOnEncodeDateTime)
{
    struct Case {
        TdaQueryFormatDateMode Mode;
        TFieldType Type;
        const char* Typed;
        const char* Text;
    };
    const Case cases[] = {
        {qfdMonthDayYear, ftDate, "1/2/2026", "1/2/2026"},
        {qfdDayMonthYear, ftDate, "1/2/2026", "2/1/2026"},
        {qfdYearMonthDay, ftDate, "12/31/2025", "2025/12/31"},
        {qfdMonthDayYear, ftTime, "9:05:07", "9:5:7"},
        {qfdYearMonthDay, ftDateTime, "1/2/2026 13:04:05", "2026/1/2 13:4:5"},
    };
    for (const Case& c : cases) {
        TFilterBuildSettings settings;
        settings.DateMode = c.Mode;
        QString seen;
        // The double argument is not examined here; only the field type, the field name and the
        // text are checked.
        settings.OnEncodeDateTime = [&](double, TFieldType type, const QString& name, QString& text) {
            EXPECT_EQ(type, c.Type);
            EXPECT_EQ(name, QStringLiteral("D"));
            seen = text;
        };
        const TFilterCondition got = BuildCriterionCondition(Crit(fdMatchExact, c.Typed), FieldOf("D", c.Type), settings);
        EXPECT_EQ(seen, QString::fromUtf8(c.Text)) << c.Typed;
        // The text left as it was: the value binds in the stored form.
        ASSERT_EQ(got.Values.size(), 1);
        // A date or date-time binds in the stored form, which has dashes. A time is exempt.
        EXPECT_TRUE(got.Values[0].toString().contains(QLatin1Char('-')) || c.Type == ftTime) << c.Typed;
    }
    // A text of the handler's own is bound as given.
    TFilterBuildSettings settings;
    // A handler that rewrites the text wins: "2/1/2026" binds as the handler's "2026-01-02".
    settings.OnEncodeDateTime = [](double, TFieldType, const QString&, QString& text) { text = QStringLiteral("2026-01-02"); };
    const TFilterCondition got = BuildCriterionCondition(Crit(fdMatchExact, "2/1/2026"), FieldOf("D", ftDate), settings);
    EXPECT_EQ(got.Values, QVariantList{QStringLiteral("2026-01-02")});
}

// BuildFilterCondition looks up each criterion's field through find. When FieldName is empty it
// first maps DisplayLabel to a name through the label callback. The single conditions are joined
// with AND, and Values follow the order of the SQL, not the order of the input list.
TEST(FilterCondition, CriteriaJoinedAndMissingFieldRefused)
{
    TdaDBFieldInfo a = FieldOf("A", ftString), q = FieldOf("Q", ftInteger);
    // Matches "a" in any case and "Q" only exactly; any other name gives nullptr, which makes the
    // build refuse the criterion.
    auto find = [&](const QString& name) -> const TdaDBFieldInfo* {
        if (name.compare(QStringLiteral("a"), Qt::CaseInsensitive) == 0)
            return &a;
        return name == QStringLiteral("Q") ? &q : nullptr;
    };
    TdaFieldInfo first = Crit(fdMatchStart, "x");
    first.FieldName = QStringLiteral("a");
    TdaFieldInfo second = Range("1", "");
    second.DisplayLabel = QStringLiteral("Quantity");   // no field name: found by its label
    TdaFieldInfo sensitive = Crit(fdMatchStart, "y");
    sensitive.FieldName = QStringLiteral("A");
    sensitive.CaseSensitive = true;
    const TFilterCondition got = BuildFilterCondition(
        {first, sensitive, second}, find, [](const QString& label) { return label == QStringLiteral("Quantity") ? QStringLiteral("Q") : QString(); },
        TFilterBuildSettings{});
    // The number comparison is tested first, the pattern that upper-cases every row last.
    EXPECT_EQ(got.Sql, QStringLiteral("(T.\"Q\" >= ?) AND (T.\"A\" GLOB ?) AND (upper(T.\"A\") LIKE ? ESCAPE '\\')"));
    EXPECT_EQ(got.Values, (QVariantList{QVariant(qint64(1)), QStringLiteral("y*"), QStringLiteral("X%")}));

    // One unknown field makes the whole build throw, even with a valid criterion before it. The
    // error message names the missing field.
    TdaFieldInfo missing = Crit(fdMatchStart, "x");
    missing.FieldName = QStringLiteral("Gone");
    try {
        BuildFilterCondition({first, missing}, find, {}, TFilterBuildSettings{});
        // Reached only if no exception was thrown.
        FAIL() << "no error";
    } catch (const EFilterDialogError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TdaFilterDialog: Field not found (Gone)"));
    }
}

} // namespace
