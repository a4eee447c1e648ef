// Where a query filter's condition goes in an SQL text, and which tables a query reads.
#include "controls/filter/FromClause.h"
#include "controls/filter/WhereSplicer.h"

#include <gtest/gtest.h>

namespace {

// PlaceholdersBefore is the number of '?' placeholders ahead of the inserted condition. In the
// last case "Qty > ?" counts as 1, the '?' inside the quoted literal does not count, and the one
// after LIMIT lies beyond the insertion point.
struct SpliceCase {
    const char* Name;
    const char* Sql;
    const char* Expected;
    int PlaceholdersBefore;
};

class SpliceTable : public ::testing::TestWithParam<SpliceCase> {};

// The condition "(C)" lands in one of two ways. If a WHERE exists, its old condition is wrapped in
// parentheses and the new one is joined with AND. Otherwise a new WHERE goes before ORDER BY,
// GROUP BY, LIMIT, a closing semicolon, or at the end of the text.
TEST_P(SpliceTable, InsertsAtTokenPositions)
{
    const SpliceCase& c = GetParam();
    const TWhereInsertion got = InsertWhereCondition(QString::fromUtf8(c.Sql), QStringLiteral("(C)"));
    EXPECT_EQ(got.Sql, QString::fromUtf8(c.Expected)) << c.Name;
    EXPECT_EQ(got.PlaceholdersBefore, c.PlaceholdersBefore) << c.Name;
}

// The table pins the insertion position against tricky input: keywords inside quoted literals and
// names, clauses that belong to a subquery, trailing comments, words that only begin like
// keywords, and a WHERE with no condition.
INSTANTIATE_TEST_SUITE_P(
    Sql, SpliceTable,
    ::testing::Values(
        SpliceCase{"no keyword", "SELECT * FROM Items", "SELECT * FROM Items WHERE (C)", 0},
        SpliceCase{"order by on its own line", "SELECT *\nFROM Items\nORDER BY Name",
                   "SELECT *\nFROM Items\nWHERE (C) ORDER BY Name", 0},
        SpliceCase{"order by on the select line", "SELECT * FROM Items ORDER BY Name",
                   "SELECT * FROM Items WHERE (C) ORDER BY Name", 0},
        SpliceCase{"existing where with OR, then group by",
                   "SELECT Name, count(*) FROM Items WHERE Qty > 5 OR Name = 'Smith' GROUP BY Name",
                   "SELECT Name, count(*) FROM Items WHERE (Qty > 5 OR Name = 'Smith') AND (C) GROUP BY Name", 0},
        SpliceCase{"letter case of literals kept", "select * from items where name = 'Smith'\norder by name",
                   "select * from items where (name = 'Smith') AND (C)\norder by name", 0},
        SpliceCase{"where on its own line", "SELECT *\nFROM Items\nWHERE\n  Qty > 5\nORDER BY Id",
                   "SELECT *\nFROM Items\nWHERE (Qty > 5) AND (C)\nORDER BY Id", 0},
        SpliceCase{"keywords inside literals and names", "SELECT * FROM Items WHERE Name = 'order by x' AND \"Group\" = 1",
                   "SELECT * FROM Items WHERE (Name = 'order by x' AND \"Group\" = 1) AND (C)", 0},
        SpliceCase{"a subquery's clauses are its own",
                   "SELECT * FROM Items WHERE Id IN (SELECT Id FROM Items GROUP BY Id) ORDER BY Id",
                   "SELECT * FROM Items WHERE (Id IN (SELECT Id FROM Items GROUP BY Id)) AND (C) ORDER BY Id", 0},
        SpliceCase{"closing semicolon and comment", "SELECT * FROM Items; -- all",
                   "SELECT * FROM Items WHERE (C); -- all", 0},
        SpliceCase{"comment after the existing condition", "SELECT * FROM Items WHERE Qty > 5 -- big\nORDER BY Id",
                   "SELECT * FROM Items WHERE (Qty > 5) AND (C) -- big\nORDER BY Id", 0},
        SpliceCase{"limit", "SELECT * FROM Items LIMIT 3", "SELECT * FROM Items WHERE (C) LIMIT 3", 0},
        SpliceCase{"words that only look like keywords", "SELECT order_no, groups FROM Items",
                   "SELECT order_no, groups FROM Items WHERE (C)", 0},
        SpliceCase{"an empty where", "SELECT * FROM Items WHERE ORDER BY Id",
                   "SELECT * FROM Items WHERE (C) ORDER BY Id", 0},
        SpliceCase{"placeholders before and after", "SELECT * FROM Items WHERE Qty > ? AND Name <> '?' LIMIT ?",
                   "SELECT * FROM Items WHERE (Qty > ? AND Name <> '?') AND (C) LIMIT ?", 1}));

// An empty condition leaves the SQL untouched, and empty SQL stays empty rather than gaining a
// bare WHERE clause.
TEST(WhereSplicer, NothingForAnEmptyCondition)
{
    EXPECT_EQ(InsertWhereCondition(QStringLiteral("SELECT * FROM Items"), QString()).Sql,
              QStringLiteral("SELECT * FROM Items"));
    EXPECT_EQ(InsertWhereCondition(QString(), QStringLiteral("(C)")).Sql, QString());
}

// Holds a query and the (table, alias) pairs expected in FROM order; a table with no alias reports
// its own name as the alias.
struct FromCase {
    const char* Sql;
    QList<QPair<QString, QString>> Tables;
};

// Quotes and brackets are stripped from names, and the "main." prefix is dropped. Only the
// comma-separated FROM list is read, so a joined table is not reported. A query with no FROM, or
// whose FROM is a subquery, yields no tables.
TEST(FromClause, TablesAndAliases)
{
    const FromCase cases[] = {
        {"SELECT * FROM Items", {{"Items", "Items"}}},
        {"SELECT * FROM Items I, \"Order Lines\" L WHERE I.Id = L.Id", {{"Items", "I"}, {"Order Lines", "L"}}},
        {"select * from Items as i join Cats c on 1", {{"Items", "i"}}},
        {"SELECT *\nFROM Items,\n  Cats c\nORDER BY 1", {{"Items", "Items"}, {"Cats", "c"}}},
        {"SELECT * FROM \"My Table\" WHERE x = 1", {{"My Table", "My Table"}}},
        {"SELECT * FROM [Odd \"Name\"] o", {{"Odd \"Name\"", "o"}}},
        {"SELECT * FROM main.Items ORDER BY 1", {{"Items", "Items"}}},
        {"SELECT 1", {}},
        {"SELECT * FROM (SELECT * FROM Items)", {}},
    };
    for (const FromCase& c : cases) {
        QList<QPair<QString, QString>> got;
        for (const TFromTable& t : ParseFromTables(QString::fromUtf8(c.Sql)))
            got << qMakePair(t.Table, t.Alias);
        EXPECT_EQ(got, c.Tables) << c.Sql;
    }
}

} // namespace
