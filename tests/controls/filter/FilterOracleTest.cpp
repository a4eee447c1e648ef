// Every criterion applied both ways, by rewriting the query and by the local record test,
// keeps exactly the rows of a hand-written parameterised statement; no row changes.
#include "FilterFixture.h"

namespace {

// Each case holds a name for failure output, the criteria to apply, and a WHERE clause with its
// bind values that selects the expected rows.
struct OracleCase {
    const char* Name;
    QList<TdaFieldInfo> Criteria;
    const char* Where;      // hand-written condition on People
    QVariantList Binds;
};

class FilterOracle : public FilterTest, public ::testing::WithParamInterface<OracleCase> {};

// Each case is applied twice, first by rewriting the query and then by the local filter, and both
// must match the hand-written statement. The People rows are snapshotted before either run and
// compared at the end to show nothing was written.
TEST_P(FilterOracle, RewriteAndRecordTestKeepTheStatementsRows)
{
    const OracleCase& c = GetParam();
    const QStringList before = Rows(QStringLiteral("People"));
    const QList<qint64> expected = Oracle(QString::fromUtf8(c.Where), c.Binds);

    // The alias P checks that the rewrite also works on a FROM clause with an alias.
    Bind(QStringLiteral("SELECT * FROM People P ORDER BY Id"), fdByQueryModify);
    Dialog->SetCriteria(c.Criteria);
    // The services log is added to the failure message so a refused application shows why.
    ASSERT_TRUE(Dialog->ApplyCriteria()) << c.Name << " " << Scripted.S.Log.join(QLatin1Char('|')).toStdString();
    // The rewritten SQL is printed on failure.
    EXPECT_EQ(Ids(People.get()), expected) << c.Name << "\n" << People->SQLText().toStdString();
    EXPECT_TRUE(People->Active());

    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    Dialog->SetCriteria(c.Criteria);
    ASSERT_TRUE(Dialog->ApplyCriteria()) << c.Name;
    EXPECT_EQ(Ids(People.get()), expected) << c.Name << " (local)";

    // No message box may appear in either run.
    EXPECT_EQ(Rows(QStringLiteral("People")), before);
    EXPECT_TRUE(Scripted.S.Messages.isEmpty()) << Scripted.S.Messages.join(QLatin1Char('|')).toStdString();
}

using F = FilterTest;
// The parameter names are "case" plus an index because the descriptive names contain blanks. For
// example, a text range b to j ignoring case becomes >= "B" and < "K": the end is padded so every
// value starting with "j" stays in. Nonmatching Boston keeps row 3's NULL city. Unquoted injection
// text splits at its OR into x' and '1'='1, while quoted it stays one value.
INSTANTIATE_TEST_SUITE_P(
    Criteria, FilterOracle,
    ::testing::Values(
        OracleCase{"start ignoring case", {F::Value("Last Name", fdMatchStart, "smi")}, "\"Last Name\" LIKE ?",
                   {QStringLiteral("smi%")}},
        OracleCase{"start with case", {F::Value("Last Name", fdMatchStart, "Smi", true)},
                   "substr(\"Last Name\", 1, 3) = ?", {QStringLiteral("Smi")}},
        OracleCase{"accented start ignoring case", {F::Value("Last Name", fdMatchStart, "\u00e9c")},
                   "substr(\"Last Name\", 1, 2) IN (?, ?)", {QStringLiteral("\u00c9c"), QStringLiteral("\u00e9c")}},
        OracleCase{"percent anywhere", {F::Value("Notes", fdMatchAny, "%")}, "instr(Notes, ?) > 0", {QStringLiteral("%")}},
        OracleCase{"underscore anywhere", {F::Value("Notes", fdMatchAny, "_")}, "instr(Notes, ?) > 0",
                   {QStringLiteral("_")}},
        OracleCase{"backslash anywhere", {F::Value("Notes", fdMatchAny, "\\")}, "instr(Notes, ?) > 0",
                   {QStringLiteral("\\")}},
        OracleCase{"quote anywhere with case", {F::Value("Last Name", fdMatchAny, "'", true)},
                   "instr(\"Last Name\", ?) > 0", {QStringLiteral("'")}},
        OracleCase{"injection text in quotes is one value",
                   {F::Value("Last Name", fdMatchExact, "\"x' OR '1'='1\"", true)}, "\"Last Name\" = ?",
                   {QStringLiteral("x' OR '1'='1")}},
        OracleCase{"injection text split at its OR", {F::Value("Last Name", fdMatchExact, "x' OR '1'='1", true)},
                   "\"Last Name\" IN (?, ?)", {QStringLiteral("x'"), QStringLiteral("'1'='1")}},
        OracleCase{"both quote kinds", {F::Value("Last Name", fdMatchAny, "Brien \"Bob", true)},
                   "instr(\"Last Name\", ?) > 0", {QStringLiteral("Brien Bob")}},
        OracleCase{"null city", {F::Value("City", fdMatchExact, "null")}, "City IS NULL", {}},
        OracleCase{"not Boston keeps empty cities", {F::Value("City", fdMatchExact, "Boston", false, true)},
                   "City IS NULL OR upper(City) <> ?", {QStringLiteral("BOSTON")}},
        OracleCase{"integers 5 or 7", {F::Value("Qty", fdMatchExact, "5 or 7")}, "Qty IN (?, ?)",
                   {QVariant(qint64(5)), QVariant(qint64(7))}},
        OracleCase{"integer range", {F::Range("Qty", "10", "30")}, "Qty BETWEEN ? AND ?",
                   {QVariant(qint64(10)), QVariant(qint64(30))}},
        OracleCase{"float exact", {F::Value("Price", fdMatchExact, "3")}, "Price = ?", {QVariant(3.0)}},
        OracleCase{"date range with only an end", {F::Range("Born", "", "1/1/2025")}, "Born <= ?",
                   {QStringLiteral("2025-01-01")}},
        OracleCase{"date exact", {F::Value("Born", fdMatchExact, "1/2/2026")}, "Born = ?", {QStringLiteral("2026-01-02")}},
        OracleCase{"boolean", {F::Value("Flag", fdMatchExact, "True")}, "Flag = 1", {}},
        OracleCase{"text range ignoring case, end padded", {F::Range("City", "b", "j")},
                   "upper(City) >= ? AND upper(City) < ?", {QStringLiteral("B"), QStringLiteral("K")}},
        OracleCase{"memo and", {F::Value("Notes", fdMatchAny, "red and fruit")},
                   "upper(Notes) LIKE ? AND upper(Notes) LIKE ?", {QStringLiteral("%RED%"), QStringLiteral("%FRUIT%")}},
        OracleCase{"memo exact", {F::Value("Notes", fdMatchExact, "yellow")}, "upper(Notes) = ?", {QStringLiteral("YELLOW")}},
        OracleCase{"end match", {F::Value("Last Name", fdMatchEnd, "TH~")}, "upper(\"Last Name\") LIKE ?",
                   {QStringLiteral("%TH~")}},
        OracleCase{"two criteria", {F::Value("Last Name", fdMatchStart, "s"), F::Range("Qty", "10", "20")},
                   "upper(\"Last Name\") LIKE ? AND Qty BETWEEN ? AND ?",
                   {QStringLiteral("S%"), QVariant(qint64(10)), QVariant(qint64(20))}},
        OracleCase{"quote in a field name", {F::Value("Odd \"Col", fdMatchExact, "c")}, "\"Odd \"\"Col\" = ?",
                   {QStringLiteral("c")}}),
    [](const ::testing::TestParamInfo<OracleCase>& info) { return "case" + std::to_string(info.index); });

} // namespace
