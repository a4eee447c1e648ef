/*
 * Exercises the query layer against the fixture database, first with two checks that need no
 * table: which SELECT texts count as reading one plain table, and which parameter names the
 * scanner finds. The rest run on a TagSite table created in each test's SetUp, whose key is a
 * quoted column name with a space in it. Parameters are set by name before Open or ExecSQL. The
 * tests pin down what a missing value does, what happens when the SQL text changes on an open
 * query, and how a live query writes an edited row back. They expect EDatabaseError where the
 * dataset is misused and EDBEngineError where the engine rejects the statement.
 */
#include "DbFixture.h"
#include "platform/db/SqlAnalysis.h"

// Ok is expected only for a plain column list from one table. An aggregate, DISTINCT, a second
// table, a join, GROUP BY, UNION, a literal column or a non-SELECT statement each make it false.
// The last case keeps Ok although its subquery groups, so only the outer level is judged. The
// table comes back as written, with its case kept and its quotes removed.
TEST(SqlAnalysis, SingleTableSelects)
{
    struct Case { const char* sql; bool single; const char* table; };
    const Case cases[] = {
        {"Select * from TagMain", true, "TagMain"},
        {"Select Description from tagmain", true, "tagmain"},
        {"Select * \nfrom TagSite\nOrder By tagSite.\"Zazaza Site\"", true, "TagSite"},
        {"select * from \"Tag Site\" t where t.a = :x", true, "Tag Site"},
        {"Select * from SRCONFIG where ZazazaSite = 'Default'", true, "SRCONFIG"},
        {"Select Distinct Schemaname from sctplate", false, ""},
        {"select count(*) from t", false, ""},
        {"select a, b from t, u", false, ""},
        {"select * from t join u on t.a = u.a", false, ""},
        {"select a from t group by a", false, ""},
        {"select a from t union select a from u", false, ""},
        {"select 'x' from t", false, ""},
        {"update t set a = 1", false, ""},
        {"select * from t where a in (select a from u group by a)", true, "t"},
    };
    for (const auto& c : cases) {
        const auto r = AnalyseSelect(QString::fromLatin1(c.sql));
        EXPECT_EQ(r.Ok, c.single) << c.sql;
        // Table is compared only for single-table cases, since the false cases expect no
        // particular name.
        if (c.single)
            EXPECT_EQ(r.Table, QString::fromLatin1(c.table)) << c.sql;
    }
}

TEST(SqlParams, NamesOutsideQuotesAndComments)
{
    // ':no' and ":no2" sit inside quotes and :c sits after a line comment, so none of them count.
    // :a is dropped as a repeat of :A, so repeated names match without regard to case and the
    // first spelling is kept.
    EXPECT_EQ(TParams::NamesInSQL(QStringLiteral("select * from t where a = :A and b = ':no' and \":no2\" = :b -- :c\n and d = :a")),
              (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(TParams::NamesInSQL(QStringLiteral("select a::text, '/*' from t /* :x */ where x = :p_1")),
              QStringList{QStringLiteral("p_1")});
}

class QueryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE TagSite (\"Zazaza Site\" VARCHAR(255) NOT NULL, Description VARCHAR(255), "
                            "Image SMALLINT, PRIMARY KEY (\"Zazaza Site\"))"));
    }
};

// Each value holds something that could break a SQL text built by hand: quotes, backslashes,
// non-ASCII letters, SQL-looking text, the full 255 characters of the column, and outer spaces.
// Each must come back unchanged.
TEST_F(QueryTest, ValuesRoundTripExactlyThroughParameters)
{
    const QString long255 = QString(255, QLatin1Char('x'));
    const QStringList values{
        QStringLiteral("my site.com"), QStringLiteral("O'Brien's \"quoted\" site"), QStringLiteral("C:\\Web Sites\\a b\\index.html"),
        QStringLiteral("/home/ü ser/Ñandú/ページ.html"), QStringLiteral("'; DROP TABLE TagSite; --"), long255,
        QStringLiteral("  leading and trailing  "),
    };
    auto ins = Query(QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Image) VALUES (:site, :img)"));
    for (const QString& v : values) {
        // The SQL names the parameter :site, so lookup by "SITE" shows that parameter names ignore
        // case.
        ins->ParamByName(QStringLiteral("SITE")).SetAsString(v);
        ins->ParamByName(QStringLiteral("img")).SetAsInteger(2);
        ins->ExecSQL();
        EXPECT_EQ(ins->RowsAffected(), 1);
    }
    auto q = Query(QStringLiteral("SELECT * FROM TagSite WHERE \"Zazaza Site\" = :s"));
    for (const QString& v : values) {
        q->ParamByName(QStringLiteral("s")).SetAsString(v);
        q->Open();
        // The values all differ, so finding exactly one row means the bound value matched the
        // stored one exactly.
        ASSERT_EQ(q->RecordCount(), 1) << v.toStdString();
        EXPECT_EQ(q->FieldByName(QStringLiteral("Zazaza Site"))->AsString(), v);
        q->Close();
    }
}

// Until a parameter has been given a value, Open throws and the query stays closed. Asking for a
// name absent from the SQL throws as well.
TEST_F(QueryTest, MissingParameterValueIsAnError)
{
    auto q = Query(QStringLiteral("SELECT * FROM TagSite WHERE \"Zazaza Site\" = :s"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    EXPECT_FALSE(q->Active());
    EXPECT_THROW(q->ParamByName(QStringLiteral("other")), EDatabaseError);
    q->ParamByName(QStringLiteral("s")).Clear();   // an explicit null is a value
    // The parameter is bound to null, and a comparison with null is never true, so the open query
    // is empty.
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
}

TEST_F(QueryTest, DoubleQuotedWordsNeverBecomeStrings)
{
    Exec(QStringLiteral("INSERT INTO TagSite VALUES ('a', 'desc', 0)"));
    // The quoted name is no column of TagSite. The test expects the engine to reject it rather
    // than store the quoted text as a string, and the row to keep its old Description.
    auto q = Query(QStringLiteral("UPDATE TagSite SET Description = \"Nonexistent Column\""));
    EXPECT_THROW(q->ExecSQL(), EDBEngineError);
    auto check = Query(QStringLiteral("SELECT Description FROM TagSite"));
    check->Open();
    EXPECT_EQ(check->Fields(0)->AsString(), QStringLiteral("desc"));
}

TEST_F(QueryTest, KeyViolationLeavesTheFirstRow)
{
    auto ins = Query(QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\", Description) VALUES (:s, :d)"));
    ins->ParamByName(QStringLiteral("s")).SetAsString(QStringLiteral("a.com"));
    ins->ParamByName(QStringLiteral("d")).SetAsString(QStringLiteral("first"));
    ins->ExecSQL();
    ins->ParamByName(QStringLiteral("d")).SetAsString(QStringLiteral("second"));
    // The second ExecSQL repeats the same key "a.com". The error must carry this exact message and
    // class name, and the first row's "first" must survive.
    try {
        ins->ExecSQL();
        FAIL() << "no error";
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Key violation."));
        EXPECT_EQ(e.ClassName(), QStringLiteral("EDBEngineError"));
    }
    auto q = Query(QStringLiteral("SELECT Description FROM TagSite"));
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->Fields(0)->AsString(), QStringLiteral("first"));
}

TEST_F(QueryTest, LiveOnlyForSingleTableSelects)
{
    Exec(QStringLiteral("INSERT INTO TagSite VALUES ('a', 'x', 0), ('b', 'x', 2)"));
    struct Case { const char* sql; bool live; bool modify; };
    // Query's second argument asks for a live result. CanModify is expected only when that is set
    // and the SELECT reads plain columns of one table. DISTINCT and count(*) stay read-only even
    // when live, and Edit on any read-only result throws.
    const Case cases[] = {
        {"Select * from TagSite", true, true},
        {"Select * from TagSite", false, false},
        {"Select Description from TagSite", true, true},
        {"Select Distinct Description from TagSite", true, false},
        {"Select count(*) from TagSite", true, false},
    };
    for (const auto& c : cases) {
        auto q = Query(QString::fromLatin1(c.sql), c.live);
        q->Open();
        EXPECT_EQ(q->CanModify(), c.modify) << c.sql;
        if (!c.modify)
            EXPECT_THROW(q->Edit(), EDatabaseError) << c.sql;
    }
}

TEST_F(QueryTest, LiveEditWritesBackOnlyChangedColumns)
{
    Exec(QStringLiteral("INSERT INTO TagSite VALUES ('a', 'one', 0), ('b', 'two', 2)"));
    // The SQL text is replaced before Open, so only the second text is ever run.
    auto descg = Query(QStringLiteral("Select Description from tagmain"), true);
    descg->SetSQLText(QStringLiteral("Select Description from TagSite where Image = :i"));
    descg->ParamByName(QStringLiteral("i")).SetAsInteger(2);
    descg->Open();
    ASSERT_EQ(descg->RecordCount(), 1);
    // Someone else changes the image of the row meanwhile; our post must not undo it.
    Exec(QStringLiteral("UPDATE TagSite SET Image = 5 WHERE \"Zazaza Site\" = 'b'"));
    // Image is 5 by now, so the row no longer matches Image = 2, yet Edit and Post still reach it.
    descg->Edit();
    descg->FieldByName(QStringLiteral("Description"))->SetAsString(QStringLiteral("changed"));
    descg->Post();
    auto check = Query(QStringLiteral("SELECT Description, Image FROM TagSite WHERE \"Zazaza Site\" = 'b'"));
    check->Open();
    EXPECT_EQ(check->Fields(0)->AsString(), QStringLiteral("changed"));
    // Image keeps the other writer's 5, which shows the post wrote only the changed Description.
    EXPECT_EQ(check->Fields(1)->AsInteger(), 5);
}

TEST_F(QueryTest, OpenNeedsRowsExecNeedsNone)
{
    // DELETE returns no rows, so Open refuses it while ExecSQL runs it, and the empty table
    // reports 0 rows affected.
    auto q = Query(QStringLiteral("DELETE FROM TagSite"));
    EXPECT_THROW(q->Open(), EDatabaseError);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 0);
    auto bad = Query(QStringLiteral("SELEC * FROM TagSite"));
    EXPECT_THROW(bad->Open(), EDBEngineError);
    // One ExecSQL runs both statements, with :a and :b bound across them. The count of 2
    // afterwards shows that both ran.
    auto two = Query(QStringLiteral("INSERT INTO TagSite (\"Zazaza Site\") VALUES (:a); INSERT INTO TagSite (\"Zazaza Site\") VALUES (:b)"));
    two->ParamByName(QStringLiteral("a")).SetAsString(QStringLiteral("x"));
    two->ParamByName(QStringLiteral("b")).SetAsString(QStringLiteral("y"));
    two->ExecSQL();
    auto count = Query(QStringLiteral("SELECT count(*) AS n FROM TagSite"));
    count->Open();
    EXPECT_EQ(count->FieldByName(QStringLiteral("n"))->AsInteger(), 2);
    EXPECT_EQ(count->FieldByName(QStringLiteral("n"))->DataType(), ftInteger);   // typed from its value
}

TEST_F(QueryTest, RefreshAfterTheSqlChangedShapeIsRefused)
{
    Exec(QStringLiteral("INSERT INTO TagSite VALUES ('a', 'x', 0)"));
    auto q = Query(QStringLiteral("SELECT * FROM TagSite"));
    q->Open();
    // The query is still open on SELECT *, and the new text has other columns, so Refresh throws
    // and the old rows stay readable.
    q->SetSQLText(QStringLiteral("SELECT Description FROM TagSite"));
    EXPECT_THROW(q->Refresh(), EDatabaseError);
    EXPECT_EQ(q->FieldByName(QStringLiteral("Zazaza Site"))->AsString(), QStringLiteral("a"));   // still the old rows
    q->Close();
    // A Close and Open runs the new text, with its single column.
    q->Open();
    EXPECT_EQ(q->FieldCount(), 1);
}

TEST_F(QueryTest, ColumnNumbersInOrderByKeepTheirMeaningOnLiveQueries)
{
    // Rows inserted against the order of the first column: ORDER BY 1 must sort by it,
    // not by the rowid the engine reads alongside.
    Exec(QStringLiteral("INSERT INTO TagSite VALUES ('c', 'x', 0), ('a', 'y', 1), ('b', 'z', 2)"));
    for (const bool live : {true, false}) {
        // Both the live and the plain form must sort by the first column, which is Zazaza Site.
        auto q = Query(QStringLiteral("SELECT * FROM TagSite ORDER BY 1"), live);
        q->Open();
        ASSERT_EQ(q->RecordCount(), 3);
        QStringList sites;
        for (q->First(); !q->Eof(); q->Next())
            sites << q->Fields(0)->AsString();
        EXPECT_EQ(sites, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})) << live;
        // The live form still shows three fields, so whatever it reads beside the columns is not
        // exposed as a field.
        EXPECT_EQ(q->FieldCount(), 3);
    }
    // Descending by Description puts 'z' first, which is site 'b'. The edit made through this
    // ordered live query must land on that row.
    auto live = Query(QStringLiteral("SELECT Description FROM TagSite ORDER BY 1 DESC"), true);
    live->Open();
    ASSERT_TRUE(live->CanModify());
    EXPECT_EQ(live->Fields(0)->AsString(), QStringLiteral("z"));
    live->Edit();
    live->Fields(0)->SetAsString(QStringLiteral("zz"));
    live->Post();
    auto check = Query(QStringLiteral("SELECT Description FROM TagSite WHERE \"Zazaza Site\" = 'b'"));
    check->Open();
    EXPECT_EQ(check->Fields(0)->AsString(), QStringLiteral("zz"));
}
