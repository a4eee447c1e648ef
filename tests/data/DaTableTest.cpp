// TdaTable: TableName and Query, the Query cursor, index matching and switching, key
// searches and ranges.
#include "data/DataSetHelpers.h"
#include "data/QBEAnswer.h"
#include "tests/data/DaFixture.h"

#include "platform/db/DataSource.h"

namespace {

class DaTableTest : public DaTest {};

// Setting query text must clear the table name, index field names, master fields and master
// source, so a table is never in table mode and Query mode at once.
TEST_F(DaTableTest, TableNameAndQueryClearEachOther)
{
    TdaTable t;
    TDataSource master;
    t.SetTableName(QStringLiteral("Items"));
    t.SetIndexFieldNames(QStringLiteral("Name"));
    t.SetMasterFields(QStringLiteral("CatId"));
    t.SetMasterSource(&master);
    t.SetQueryText(QStringLiteral("SELECT Name FROM Items"));
    EXPECT_EQ(t.TableName(), QString());
    EXPECT_EQ(t.IndexFieldNames(), QString());
    EXPECT_EQ(t.MasterFields(), QString());
    EXPECT_EQ(t.MasterSource(), nullptr);
    EXPECT_TRUE(IsTableWithQuery(&t));
    // A non-empty name empties the Query, so the table leaves Query mode and IsTableWithQuery
    // turns false; the Query count drops from one line to zero.
    t.SetTableName(QStringLiteral("tagsite.db"));
    EXPECT_EQ(t.Query().Count(), 0);
    EXPECT_FALSE(IsTableWithQuery(&t));
    // An empty name leaves the Query alone.
    t.SetQueryText(QStringLiteral("SELECT 1"));
    t.SetTableName(QString());
    EXPECT_EQ(t.Query().Count(), 1);
}

// A Query-mode table opens as a read-only SQL cursor: CanModify is false, Edit throws
// EDatabaseError, and no index definitions are exposed. Closing keeps the table name empty and the
// query text in place, so a second Open yields the same three rows.
TEST_F(DaTableTest, QueryCursorIsAReadOnlySelect)
{
    auto t = Table(QString());
    t->SetQueryText(QStringLiteral("Select Distinct CatId\nfrom Items where CatId is not null order by CatId"));
    t->Open();
    EXPECT_EQ(t->QueryLanguage(), QStringLiteral("SQL"));
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->FieldByName(QStringLiteral("CatId"))->AsInteger(), 1);
    EXPECT_FALSE(t->CanModify());
    EXPECT_THROW(t->Edit(), EDatabaseError);
    EXPECT_TRUE(t->IndexDefs().empty());
    t->Close();
    EXPECT_EQ(t->TableName(), QString());
    t->Open();   // and again
    EXPECT_EQ(t->RecordCount(), 3);
}

// Every refused text must raise EDatabaseError whose message holds the expected fragment and must
// leave the table inactive. The Items snapshot taken first must still match at the end, so none of
// the statements ran even in part.
TEST_F(DaTableTest, RefusedQueriesLeaveTheTableClosedAndTheRowsAlone)
{
    const QStringList before = Rows(QStringLiteral("Items"));
    struct Case {
        const char* query;
        const char* message;   // part of the error text
    };
    // The cases are a parse error from SQLite, two query-by-example forms, two non-SELECT
    // statements (the UPDATE with RETURNING would still yield rows), a second statement after a
    // semicolon, and a named parameter.
    const Case cases[] = {
        {"Selct * from Items", "syntax error"},                                   // SQLite's own message
        {"QUERY\nItems | Name |\n      | Check |", "Query-by-example is not supported by this database."},
        {"query Items", "Query-by-example is not supported by this database."},
        {"DELETE FROM Items", "must be a SELECT"},
        {"UPDATE Items SET Name = 'x' RETURNING Id", "must be a SELECT"},
        {"SELECT * FROM Items; DELETE FROM Items", "Only one statement"},
        {"SELECT * FROM Items WHERE Id = :id", "cannot take parameters"},
    };
    for (const Case& c : cases) {
        auto t = Table(QString());
        t->SetQueryText(QString::fromUtf8(c.query));
        try {
            t->Open();
            // Reaching this line means Open accepted the text; the case fails, but the loop goes
            // on and still checks that the table is inactive.
            ADD_FAILURE() << "opened: " << c.query;
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << c.query << " -> " << e.what();
        }
        EXPECT_FALSE(t->Active()) << c.query;
    }
    EXPECT_EQ(Rows(QStringLiteral("Items")), before);
}

// Only the final suffix decides, in any letter case: ".db" marks a Paradox table and ".dbf" a
// dBASE table, so "x.db.bak" is neither. GetTablePicture returns empty for every name.
TEST_F(DaTableTest, ParadoxAndDBaseNames)
{
    struct Case {
        const char* name;
        bool paradox, dbase;
    };
    const Case cases[] = {{"tagsite", false, false}, {"tagsite.db", true, false}, {"TAGSITE.DB", true, false},
                          {"a.dbf", false, true},    {"A.DBF", false, true},      {"x.db.bak", false, false}};
    for (const Case& c : cases) {
        TdaTable t;
        t.SetTableName(QString::fromUtf8(c.name));
        EXPECT_EQ(t.IsParadoxTable(), c.paradox) << c.name;
        EXPECT_EQ(t.IsDBaseTable(), c.dbase) << c.name;
        EXPECT_EQ(GetTablePicture(&t, QStringLiteral("Name")), QString());   // SQLite keeps none
    }
}

// Four indexes check the order the index search takes. A match on the whole field list comes
// before a prefix match, and a case-insensitive index comes before a case-sensitive one. Field
// names match in any case ("a;b"), and "?" is the answer when no index leads with the given
// fields.
TEST_F(DaTableTest, FindIndexForFieldsPassOrder)
{
    Exec("CREATE TABLE Pairs (A VARCHAR(5), B VARCHAR(5), C VARCHAR(5))");
    Exec("CREATE INDEX PairsAB ON Pairs (A, B)");                                  // case-sensitive, A;B
    Exec("CREATE INDEX PairsANoCase ON Pairs (A COLLATE NOCASE, C COLLATE NOCASE)"); // case-insensitive, A;C
    Exec("CREATE INDEX PairsB ON Pairs (B)");
    Exec("CREATE INDEX PairsBNoCase ON Pairs (B COLLATE NOCASE)");
    auto t = Table(QStringLiteral("Pairs"));
    struct Case {
        const char* fields;
        const char* index;
    };
    const Case cases[] = {
        {"B", "PairsBNoCase"},        // whole list: case-insensitive first
        {"a;b", "PairsAB"},           // whole list, case-sensitive
        {"A", "PairsANoCase"},        // prefix: case-insensitive before case-sensitive
        {"A;C", "PairsANoCase"},
        {"C", "?"},                   // nothing leads with C
        {"A;B;C", "?"},
    };
    // A fresh string per case ensures the expected name comes from this call and not from the
    // previous case.
    for (const Case& c : cases) {
        QString index;
        t->FindIndexForFieldsAnyCase(QString::fromUtf8(c.fields), index);
        EXPECT_EQ(index, QString::fromUtf8(c.index)) << c.fields;
    }
    QString index;
    // With true as the second argument, the prefix match on A picks the case-sensitive PairsAB
    // instead of PairsANoCase. With false, "B;C" still finds nothing, because no index has C after
    // B.
    t->FindIndexForFields(QStringLiteral("A"), true, index);
    EXPECT_EQ(index, QStringLiteral("PairsAB"));
    t->FindIndexForFields(QStringLiteral("B;C"), false, index);
    EXPECT_EQ(index, QStringLiteral("?"));
}

// SwitchToFieldIndex finds the field in any case ("qty" selects ByQty) and prefers the
// case-insensitive index for Name. It returns false for an unindexed field or an empty name.
// SwitchToFirstLineIndex takes the field from the first tab-separated line of a Selected list and
// returns false for an empty list.
TEST_F(DaTableTest, SwitchToFieldIndexOrdersByTheField)
{
    auto t = Table(QStringLiteral("Items"));
    t->Open();
    EXPECT_EQ(t->GetFirstIndexFieldName(), QStringLiteral("Id"));
    EXPECT_TRUE(t->SwitchToFieldIndex(QStringLiteral("qty")));
    EXPECT_EQ(t->IndexName(), QStringLiteral("ByQty"));
    EXPECT_EQ(t->GetFirstIndexFieldName(), QStringLiteral("Qty"));
    EXPECT_TRUE(t->FirstIndexFieldMapsToIndex());
    EXPECT_TRUE(t->SwitchToFieldIndex(QStringLiteral("Name")));
    EXPECT_EQ(t->IndexName(), QStringLiteral("ByName"));   // case-insensitive first
    // After the switch to ByName, First lands on "ABC", so the cursor really follows the new
    // order.
    t->First();
    EXPECT_EQ(NameOf(t.get()), QStringLiteral("ABC"));
    EXPECT_FALSE(t->SwitchToFieldIndex(QStringLiteral("Notes")));
    EXPECT_FALSE(t->SwitchToFieldIndex(QString()));
    TStringList lines;
    EXPECT_FALSE(t->SwitchToFirstLineIndex(lines));
    lines.Add(QStringLiteral("Price\t10\tPrice"));
    EXPECT_TRUE(t->SwitchToFirstLineIndex(lines));
    EXPECT_EQ(t->IndexName(), QStringLiteral("ByPrice"));
    // Switching indexes does not count as a search.
    EXPECT_EQ(t->SearchCounter(), 0);
    // An empty index name gives the primary key fields. A named index is matched in exact case, so
    // "bycode" gives empty.
    EXPECT_EQ(t->GetIndexFieldsOfName(QString()), QStringLiteral("Id"));
    EXPECT_EQ(t->GetIndexFieldsOfName(QStringLiteral("ByCode")), QStringLiteral("Code"));
    EXPECT_EQ(t->GetIndexFieldsOfName(QStringLiteral("bycode")), QString());
}

TEST_F(DaTableTest, FindKeyInTableComparesCaseAsTheIndexDoes)
{
    // The cursor first goes to Id 4 ("ABC"), so the checks below can tell whether a search moved
    // it or kept the current record.
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByNameCase"));
    t->Open();
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 4));
    EXPECT_EQ(NameOf(t.get()), QStringLiteral("ABC"));
    // On a case-sensitive index "abc" is another key than "ABC".
    EXPECT_TRUE(FindKeyInTable(t.get(), QVariantList{QStringLiteral("abc")}, 0));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), 5);
    EXPECT_FALSE(FindKeyInTable(t.get(), QVariantList{QStringLiteral("ABc")}, 0));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), 5);

    // On the case-insensitive index the current record answers at once.
    t->SetIndexName(QStringLiteral("ByName"));
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 4));
    EXPECT_TRUE(FindKeyInTable(t.get(), QVariantList{QStringLiteral("abc")}, 0));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), 4);
    EXPECT_TRUE(FindKeyInTable(t.get(), QVariantList{QStringLiteral("CHERRY")}, 0));
    EXPECT_EQ(NameOf(t.get()), QStringLiteral("cherry"));
    // None of these searches reports a message.
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

// ByQty has one field, so two lookup values are refused with a single message naming the table and
// index. The later searches show that text keys are converted to the integer field type.
TEST_F(DaTableTest, FindKeyInTableRefusesTooManyValuesAndBadText)
{
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    t->Open();
    // Last puts the cursor on the highest quantity, 80, so the check after the "1a" search proves
    // the failed lookup did not move it.
    t->Last();
    EXPECT_FALSE(FindKeyInTable(t.get(), QVariantList{10, 20}, 1));
    EXPECT_EQ(Scripted.S.Messages,
              QStringList{QStringLiteral("Table Table1: FindKey has too many lookup values for index ByQty")});
    // A text no integer key can hold finds nothing and raises nothing.
    EXPECT_FALSE(FindKeyInTable(t.get(), QVariantList{QStringLiteral("1a")}, 0));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), 80);
    // The text "30" is converted to the integer 30 and finds cherry. A qint64 of 50 then finds Id
    // 5, and none of these lookups raises SearchCounter.
    EXPECT_TRUE(FindKeyInTable(t.get(), QVariantList{QStringLiteral("30")}, 0));
    EXPECT_EQ(NameOf(t.get()), QStringLiteral("cherry"));
    EXPECT_TRUE(FindKeyInTable(t.get(), QVariantList{qint64(50)}, 0));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), 5);
    EXPECT_EQ(t->SearchCounter(), 0);
    // A table without an active order answers False.
    auto q = Table(QString());
    q->SetQueryText(QStringLiteral("SELECT * FROM Items"));
    q->Open();
    EXPECT_FALSE(FindKeyInTable(q.get(), QVariantList{1}, 0));
}

// KeyValueText writes integers, booleans as "True", doubles, strings and single characters as
// text. Byte arrays and an invalid QVariant give empty.
TEST_F(DaTableTest, KeyValuesAsText)
{
    EXPECT_EQ(KeyValueText(QVariant(42)), QStringLiteral("42"));
    EXPECT_EQ(KeyValueText(QVariant(qint64(-7))), QStringLiteral("-7"));
    EXPECT_EQ(KeyValueText(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(KeyValueText(QVariant(1.5)), QStringLiteral("1.5"));
    EXPECT_EQ(KeyValueText(QVariant(QStringLiteral("abc"))), QStringLiteral("abc"));
    EXPECT_EQ(KeyValueText(QVariant(QChar(u'x'))), QStringLiteral("x"));
    EXPECT_EQ(KeyValueText(QVariant(QByteArray("b"))), QString());
    EXPECT_EQ(KeyValueText(QVariant()), QString());
}

TEST_F(DaTableTest, RangesFromKeysAndFromAnotherTable)
{
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    t->Open();
    // A single key sets only the range start, so Qty >= 50 keeps four rows, and the cursor sits on
    // the first row of the range.
    t->SetRangeFromKey(QVariantList{QStringLiteral("50")}, 0);
    EXPECT_EQ(t->RecordCount(), 4);   // 50, 60, 70, 80: no end
    EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), 50);

    auto source = Table(QStringLiteral("Items"));
    source->Open();
    ASSERT_TRUE(source->Locate(QStringLiteral("Id"), 7));   // Qty 70
    // The key comes from the source's current record, Qty 70. With only a start, the range keeps
    // 70 and 80, two rows.
    t->SetRangeFromTable(source.get());
    EXPECT_EQ(t->RecordCount(), 2);
    t->SetRangeFromTable(t.get());   // itself: nothing
    EXPECT_EQ(t->RecordCount(), 2);
    // ResetRange brings back all eight rows. ClearCurrentRangeKeys then drops the start key
    // without leaving browse state.
    t->ResetRange();
    EXPECT_EQ(t->RecordCount(), 8);
    t->ClearCurrentRangeKeys();
    EXPECT_FALSE(t->RangeStartAssigned());
    EXPECT_EQ(t->State(), dsBrowse);
}

// GetAliasPath returns the folder of the alias's database file, with no trailing slash, or empty
// for an unknown alias. AnswerTablePath expands ":alias:rest" to folder + "/" + rest, accepts a
// leading slash on rest, and gives the bare folder for an empty rest. An empty or unknown alias
// gives empty, and a plain path is returned unchanged.
TEST_F(DaTableTest, AnswerTablePaths)
{
    TDatabase::SetAliasPath(QStringLiteral("work"), Home.File(QStringLiteral("sub/work.db")));
    const QString folder = Home.Path() + QStringLiteral("sub");
    EXPECT_EQ(GetAliasPath(QStringLiteral("work")), folder);
    EXPECT_EQ(GetAliasPath(QStringLiteral("nosuchalias")), QString());
    EXPECT_EQ(AnswerTablePath(QStringLiteral(":work:answer")), folder + QStringLiteral("/answer"));
    EXPECT_EQ(AnswerTablePath(QStringLiteral(":work:/answer")), folder + QStringLiteral("/answer"));
    EXPECT_EQ(AnswerTablePath(QStringLiteral(":work:")), folder);
    EXPECT_EQ(AnswerTablePath(QStringLiteral("::answer")), QString());
    EXPECT_EQ(AnswerTablePath(QStringLiteral(":nosuchalias:answer")), QString());
    EXPECT_EQ(AnswerTablePath(QStringLiteral("/tmp/x/answer.db")), QStringLiteral("/tmp/x/answer.db"));
    // Clearing the alias keeps it from leaking into later tests.
    TDatabase::SetAliasPath(QStringLiteral("work"), QString());
}

// PrepareQBEAnswer copies the open query's rows into an answer table at the path. Qty >= 60
// selects 60, 70 and 80, and the second call must replace the first copy, so the count is 3, not
// 6.
TEST_F(DaTableTest, PrepareQBEAnswerCopiesTheRows)
{
    auto q = Query(QStringLiteral("SELECT Id, Name FROM Items WHERE Qty >= 60"));
    q->Open();
    const QString path = Home.Path() + QStringLiteral("answer");
    ASSERT_TRUE(PrepareQBEAnswer(q.get(), path));
    ASSERT_TRUE(PrepareQBEAnswer(q.get(), path));   // replaces the earlier copy
    TTable answer;
    answer.SetSessionName(QStringLiteral("DaSession"));
    answer.SetDatabaseName(Home.Path());
    // The path was given with no extension, yet the copy is opened as answer.db in Home.
    answer.SetTableName(QStringLiteral("answer.db"));
    answer.Open();
    EXPECT_EQ(answer.RecordCount(), 3);
    // An empty path fails with no message. Only the unknown alias and the folder that cannot be
    // created add messages, in that order.
    EXPECT_FALSE(PrepareQBEAnswer(q.get(), QString()));
    EXPECT_FALSE(PrepareQBEAnswer(q.get(), QStringLiteral(":nosuchalias:answer")));
    EXPECT_FALSE(PrepareQBEAnswer(q.get(), QStringLiteral("/nonexistent/folder/answer")));
    EXPECT_EQ(Scripted.S.Messages,
              QStringList({QStringLiteral("Invalid Alias in QBE"),
                           QStringLiteral("Unable to create answer table /nonexistent/folder/answer")}));
}

}  // namespace
