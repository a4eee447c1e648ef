/*
 * Covers the table dataset over a People table with a two-column primary key (Site, Name), a
 * descending index on Age and a case-insensitive index on Name. SetUp opens it as T through the
 * name People.db. The tests choose the order by index name or by field names and list it with
 * Names. They then search by key, limit the view to ranges, make T the detail of a master table,
 * create, empty and delete tables, bind dates, and copy rows with TBatchMove in each of its modes.
 */
#include "DbFixture.h"
#include "platform/db/BatchMove.h"
#include "platform/db/DataSource.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

class TableTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The five rows are inserted out of key order, so each expected order below shows sorting,
        // not insertion order.
        Exec(QStringLiteral("CREATE TABLE People (Site VARCHAR(50) NOT NULL, Name VARCHAR(50) NOT NULL, Age INTEGER, "
                            "PRIMARY KEY (Site, Name))"));
        Exec(QStringLiteral("CREATE INDEX ByAge ON People (Age DESC)"));
        Exec(QStringLiteral("CREATE INDEX ByName ON People (Name COLLATE NOCASE)"));
        Exec(QStringLiteral("INSERT INTO People VALUES ('b', 'zed', 30), ('a', 'Bob', 20), ('a', 'amy', 40), "
                            "('c', 'Carl', 10), ('b', 'al', 50)"));
        T = Table(QStringLiteral("People.db"));   // the extension names the same table
        T->Open();
    }
    // Walks the whole view from First and collects Name, then returns to the saved record only if
    // BookmarkValid accepts its bookmark. Otherwise the cursor stays at the end of the walk.
    QStringList Names()
    {
        QStringList out;
        const TBookmark b = T->GetBookmark();
        for (T->First(); !T->Eof(); T->Next())
            out << T->FieldByName(QStringLiteral("Name"))->AsString();
        if (T->BookmarkValid(b))
            T->GotoBookmark(b);
        return out;
    }
    std::unique_ptr<TTable> T;
};

TEST_F(TableTest, IndexDefinitionsFromTheDatabase)
{
    const auto& defs = T->IndexDefs();
    // Three entries: the primary key and the two CREATE INDEX indexes.
    ASSERT_EQ(defs.size(), 3u);
    // The primary key's entry has an empty name, and its fields are joined with ';' in key order.
    EXPECT_EQ(defs[0].Name, QString());
    EXPECT_EQ(defs[0].Fields, QStringLiteral("Site;Name"));
    EXPECT_TRUE(defs[0].Options & ixPrimary);
    // The lookup is written "byage" for ByAge, so index names match without regard to case.
    const TIndexDef* age = T->FindIndex(QStringLiteral("byage"));
    ASSERT_NE(age, nullptr);
    EXPECT_TRUE(age->Options & ixDescending);
    EXPECT_TRUE(T->FindIndex(QStringLiteral("ByName"))->Options & ixCaseInsensitive);
    // "PrimaryKey" finds the nameless primary entry itself, not a copy.
    EXPECT_EQ(T->FindIndex(QStringLiteral("PrimaryKey")), &defs[0]);
}

TEST_F(TableTest, EqualKeysKeepRowidOrder)
{
    // The view of the primary key comes from the key's index; an order with equal keys
    // (and a record inserted meanwhile) lists them in rowid order.
    Exec(QStringLiteral("INSERT INTO People VALUES ('a', 'ann', 30), ('0', 'zoe', 30)"));
    T->Refresh();
    T->SetIndexFieldNames(QStringLiteral("Age"));
    // Ascending Age: Carl 10, Bob 20, then the three at 30 as zed, ann, zoe, which is their
    // insertion order, then amy 40 and al 50.
    EXPECT_EQ(Names(), (QStringList{"Carl", "Bob", "zed", "ann", "zoe", "amy", "al"}));
    T->SetIndexFieldNames(QStringLiteral("Site"));
    // By Site alone: '0' puts zoe first. Site 'a' lists Bob, amy, ann in rowid order, and site 'b'
    // lists zed before al for the same reason.
    EXPECT_EQ(Names(), (QStringList{"zoe", "Bob", "amy", "ann", "zed", "al", "Carl"}));
    T->SetIndexName(QString());
    // The primary key sorts Name with exact case too, so within site 'a' the upper-case Bob comes
    // before amy, and within 'b' al comes before zed.
    EXPECT_EQ(Names(), (QStringList{"zoe", "Bob", "amy", "ann", "al", "zed", "Carl"}));
    T->Append();
    T->FieldByName(QStringLiteral("Site"))->SetAsString(QStringLiteral("a"));
    T->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("aaron"));
    T->FieldByName(QStringLiteral("Age"))->SetAsInteger(30);
    T->Post();
    T->SetIndexFieldNames(QStringLiteral("Age"));
    // Aaron, appended last with Age 30, comes after the three older 30s because it has the newest
    // rowid.
    EXPECT_EQ(Names(), (QStringList{"Carl", "Bob", "zed", "ann", "zoe", "aaron", "amy", "al"}));
}

TEST_F(TableTest, OrderFollowsTheActiveIndex)
{
    // Binary case order puts 'B' before 'a', which is why Bob leads site 'a'.
    EXPECT_EQ(Names(), (QStringList{"Bob", "amy", "al", "zed", "Carl"}));   // primary key, exact case
    T->SetIndexName(QStringLiteral("ByAge"));
    // ByAge is descending: al 50, amy 40, zed 30, Bob 20, Carl 10.
    EXPECT_EQ(Names(), (QStringList{"al", "amy", "zed", "Bob", "Carl"}));
    T->SetIndexName(QStringLiteral("ByName"));
    EXPECT_EQ(Names(), (QStringList{"al", "amy", "Bob", "Carl", "zed"}));
    T->SetIndexFieldNames(QStringLiteral("Age"));
    // Field names build an ascending order on Age, even though the ByAge index is descending.
    EXPECT_EQ(Names(), (QStringList{"Carl", "Bob", "zed", "amy", "al"}));
    EXPECT_EQ(T->IndexFieldCount(), 1);
    EXPECT_EQ(T->IndexFields(0)->FieldName(), QStringLiteral("Age"));
    EXPECT_THROW(T->SetIndexName(QStringLiteral("Nope")), EDatabaseError);
}

TEST_F(TableTest, InsertedRowsTakeTheirPlaceInTheIndexOrder)
{
    T->SetIndexName(QStringLiteral("ByName"));
    T->Append();
    T->FieldByName(QStringLiteral("Site"))->SetAsString(QStringLiteral("d"));
    T->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Beth"));
    T->Post();
    // RecNo counts from 1, and Beth follows al and amy in the case-insensitive order, so it lands
    // at 3.
    EXPECT_EQ(T->RecNo(), 3);
    EXPECT_EQ(Names(), (QStringList{"al", "amy", "Beth", "Bob", "Carl", "zed"}));
}

TEST_F(TableTest, KeySearches)
{
    EXPECT_TRUE(T->FindKey({QStringLiteral("b"), QStringLiteral("zed")}));
    EXPECT_EQ(T->FieldByName(QStringLiteral("Age"))->AsInteger(), 30);
    // A key that is not found returns false and leaves the cursor where it was.
    EXPECT_FALSE(T->FindKey({QStringLiteral("b"), QStringLiteral("nobody")}));
    EXPECT_EQ(T->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("zed"));   // not moved
    // With one value of the two-column key, the first record whose Site is 'c' is found.
    EXPECT_TRUE(T->FindKey({QStringLiteral("c")}));   // a partial key
    EXPECT_EQ(T->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Carl"));
    // No key equals ('b', 'b'). The nearest key at or after it is ('b', 'zed'), because 'al' sorts
    // before 'b'.
    T->FindNearest({QStringLiteral("b"), QStringLiteral("b")});
    EXPECT_EQ(T->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("zed"));
    T->FindNearest({QStringLiteral("zz")});
    // A key past every record leaves the cursor either at Eof or on the last record.
    EXPECT_TRUE(T->Eof() || T->RecNo() == T->RecordCount());

    // In the dsSetKey state, field assignments fill the search key, not the record. GotoKey runs
    // the search and returns the state to dsBrowse.
    T->SetKey();
    EXPECT_EQ(T->State(), dsSetKey);
    T->FieldByName(QStringLiteral("Site"))->SetAsString(QStringLiteral("a"));
    T->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("amy"));
    EXPECT_TRUE(T->GotoKey());
    EXPECT_EQ(T->State(), dsBrowse);
    EXPECT_EQ(T->FieldByName(QStringLiteral("Age"))->AsInteger(), 40);
    // Keys in a case-insensitive index.
    T->SetIndexName(QStringLiteral("ByName"));
    // The ByName index ignores case, so "BOB" finds Bob, aged 20.
    EXPECT_TRUE(T->FindKey({QStringLiteral("BOB")}));
    EXPECT_EQ(T->FieldByName(QStringLiteral("Age"))->AsInteger(), 20);
}

TEST_F(TableTest, Ranges)
{
    // The bounds give only Site, a part of the key. Both ends are inclusive, so every record of
    // sites 'a' and 'b' is kept.
    T->SetRange({QStringLiteral("a")}, {QStringLiteral("b")});
    EXPECT_EQ(Names(), (QStringList{"Bob", "amy", "al", "zed"}));
    T->SetRange({QStringLiteral("b")}, {QStringLiteral("b")});
    EXPECT_EQ(T->RecordCount(), 2);
    T->SetRangeStart();
    T->FieldByName(QStringLiteral("Site"))->SetAsString(QStringLiteral("a"));
    // The exclusive flag is set while the start is being edited, and it drops site 'a'. The end
    // 'c', set after it, stays inclusive, so Carl is kept.
    T->SetKeyExclusive(true);
    T->SetRangeEnd();
    T->FieldByName(QStringLiteral("Site"))->SetAsString(QStringLiteral("c"));
    T->ApplyRange();
    EXPECT_EQ(Names(), (QStringList{"al", "zed", "Carl"}));
    T->CancelRange();
    EXPECT_EQ(T->RecordCount(), 5);
    T->SetIndexFieldNames(QStringLiteral("Age"));
    // Under the Age order the bounds are ages: 25 to 45 keeps zed 30 and amy 40.
    T->SetRange({25}, {45});
    EXPECT_EQ(Names(), (QStringList{"zed", "amy"}));
    // An empty start sets no lower bound.
    T->SetRange({}, {15});
    EXPECT_EQ(Names(), QStringList{"Carl"});
}

TEST_F(TableTest, EmptyAndDeleteTable)
{
    // EmptyTable leaves an empty but still existing table. The table is closed before DeleteTable,
    // after which Open throws.
    T->EmptyTable();
    EXPECT_TRUE(T->IsEmpty());
    T->Close();
    T->DeleteTable();
    EXPECT_FALSE(T->Exists());
    EXPECT_THROW(T->Open(), EDatabaseError);
}

TEST_F(TableTest, FileTablesInAFolder)
{
    // A TTable made directly, with a folder as its database name, becomes a file named after the
    // table inside that folder.
    const QString folder = Home.Path() + QStringLiteral("cache");
    QDir().mkpath(folder);
    auto work = std::make_unique<TTable>();
    work->SetSessionName(QStringLiteral("TestSession"));
    work->SetDatabaseName(folder);
    work->SetTableName(QStringLiteral("tempsch.db"));
    EXPECT_FALSE(work->Exists());
    // Each definition gives name, type and size. The size of 100 must survive a Post and, with the
    // row, a Close and Open.
    work->CreateTable({{QStringLiteral("Tag"), ftString, 255}, {QStringLiteral("Value"), ftString, 255},
                       {QStringLiteral("SchemaName"), ftString, 100}});
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/tempsch.db")));
    work->Open();
    work->Append();
    work->FieldByName(QStringLiteral("Tag"))->SetAsString(QStringLiteral("t"));
    work->Post();
    EXPECT_EQ(work->FieldByName(QStringLiteral("SchemaName"))->Size(), 100);
    work->Close();
    work->Open();
    EXPECT_EQ(work->RecordCount(), 1);
}

TEST_F(TableTest, BatchMoveCopyAndAppend)
{
    auto src = Query(QStringLiteral("SELECT Site, Name, Age FROM People WHERE Site <> 'c'"));
    // batCopy creates this table from the source's columns, keeping Name at the 50 characters of
    // People.
    auto dst = Table(QStringLiteral("DCExport.db"));   // not in the database: a file beside it
    TBatchMove bm;
    bm.SetSource(src.get());
    bm.SetDestination(dst.get());
    bm.SetMode(batCopy);
    bm.Execute();
    // Four source rows have a Site other than 'c'.
    EXPECT_EQ(bm.MovedCount(), 4);
    EXPECT_TRUE(QFile::exists(Home.File(QStringLiteral("DCExport.db"))));
    dst->Open();
    EXPECT_EQ(dst->RecordCount(), 4);
    EXPECT_EQ(dst->FieldByName(QStringLiteral("Name"))->Size(), 50);
    dst->Close();

    // Append into a keyed table: rows already there are key violations.
    Exec(QStringLiteral("CREATE TABLE Copy (Site VARCHAR(50), Name VARCHAR(50), Age INTEGER, PRIMARY KEY (Site, Name))"));
    Exec(QStringLiteral("INSERT INTO Copy VALUES ('a', 'Bob', 99)"));
    auto copy = Table(QStringLiteral("Copy"));
    bm.SetSource(T.get());
    bm.SetDestination(copy.get());
    bm.SetMode(batAppend);
    // Copy already holds ('a', 'Bob'), so the append stops with EKeyViolation. The count
    // afterwards expects none of the other rows to remain.
    EXPECT_THROW(bm.Execute(), EKeyViolation);
    auto count = Query(QStringLiteral("SELECT count(*) FROM Copy"));
    count->Open();
    EXPECT_EQ(count->Fields(0)->AsInteger(), 1);   // all undone
    count->Close();
    // With aborting off, the four other rows go in, the clash is counted, and the row already in
    // Copy keeps its Age of 99.
    bm.SetAbortOnKeyViol(false);
    bm.Execute();
    EXPECT_EQ(bm.MovedCount(), 4);
    EXPECT_EQ(bm.KeyViolCount(), 1);
    count->Open();
    EXPECT_EQ(count->Fields(0)->AsInteger(), 5);
    copy->Open();
    EXPECT_TRUE(copy->FindKey({QStringLiteral("a"), QStringLiteral("Bob")}));
    EXPECT_EQ(copy->FieldByName(QStringLiteral("Age"))->AsInteger(), 99);   // the first row stays
}

TEST_F(TableTest, DetailFollowsTheMaster)
{
    Exec(QStringLiteral("CREATE TABLE Sites (Site VARCHAR(50) PRIMARY KEY)"));
    Exec(QStringLiteral("INSERT INTO Sites VALUES ('a'), ('b'), ('x')"));
    auto master = Table(QStringLiteral("Sites"));
    TDataSource src;
    src.SetDataSet(master.get());
    master->Open();
    // T is closed before it gets its master source and master fields, and then opened again.
    T->Close();
    T->SetMasterSource(&src);
    T->SetMasterFields(QStringLiteral("Site"));
    T->Open();
    // While the master is on 'a', the detail shows only Site 'a' records. Each master move
    // refilters it.
    EXPECT_EQ(Names(), (QStringList{"Bob", "amy"}));
    master->Next();
    EXPECT_EQ(Names(), (QStringList{"al", "zed"}));
    master->Next();
    EXPECT_TRUE(T->IsEmpty());
    T->Append();   // a new detail row takes the master's key
    EXPECT_EQ(T->FieldByName(QStringLiteral("Site"))->AsString(), QStringLiteral("x"));
    T->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("xena"));
    T->Post();
    EXPECT_EQ(Names(), QStringList{"xena"});
    master->First();
    // Back on master 'a', the detail again shows 2 records. Once the master closes, the detail
    // shows none.
    EXPECT_EQ(T->RecordCount(), 2);
    master->Close();
    EXPECT_TRUE(T->IsEmpty());
}

TEST_F(TableTest, BatchMoveUpdateAndDeleteModes)
{
    Exec(QStringLiteral("CREATE TABLE Ages (Site VARCHAR(50), Name VARCHAR(50), Age INTEGER, PRIMARY KEY (Site, Name))"));
    Exec(QStringLiteral("INSERT INTO Ages VALUES ('a', 'Bob', 1), ('q', 'only', 2)"));
    auto ages = Table(QStringLiteral("Ages"));
    TBatchMove bm;
    bm.SetSource(T.get());
    bm.SetDestination(ages.get());
    auto rows = [&] {
        auto q = Query(QStringLiteral("SELECT Site || '/' || Name || '=' || Age FROM Ages ORDER BY Site, Name"));
        q->Open();
        QStringList out;
        for (; !q->Eof(); q->Next())
            out << q->Fields(0)->AsString();
        return out;
    };
    // Only ('a', 'Bob') exists in both tables, so one row moves and its Age becomes T's 20.
    bm.SetMode(batUpdate);   // only rows already there change
    bm.Execute();
    EXPECT_EQ(bm.MovedCount(), 1);
    EXPECT_EQ(rows(), (QStringList{"a/Bob=20", "q/only=2"}));
    // batAppendUpdate moves all five source rows. Four are new, and beside 'q/only' that makes
    // six.
    bm.SetMode(batAppendUpdate);
    bm.Execute();
    EXPECT_EQ(bm.MovedCount(), 5);
    EXPECT_EQ(rows().size(), 6);
    // batDelete removes each destination row whose key appears in the source, which leaves only
    // 'q/only'.
    bm.SetMode(batDelete);
    bm.Execute();
    EXPECT_EQ(rows(), QStringList{"q/only=2"});
    EXPECT_EQ(T->RecordCount(), 5);   // the source is untouched
}

TEST_F(TableTest, ParametersBindDatesInStorageForm)
{
    Exec(QStringLiteral("CREATE TABLE Days (D DATE, T TIME, DT TIMESTAMP)"));
    auto ins = Query(QStringLiteral("INSERT INTO Days VALUES (:d, :t, :dt)"));
    const TDateTime when = EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7, 0);
    // SetAsDate, SetAsTime and SetAsDateTime take the same value and bind only the date part, only
    // the time part, or both.
    ins->ParamByName(QStringLiteral("d")).SetAsDate(when);
    ins->ParamByName(QStringLiteral("t")).SetAsTime(when);
    ins->ParamByName(QStringLiteral("dt")).SetAsDateTime(when);
    ins->ExecSQL();
    // The row is found by a date parameter, so a bound date and a stored date compare equal.
    // AsString gives the display text, and DT comes back exactly.
    auto q = Query(QStringLiteral("SELECT * FROM Days WHERE D = :d"));
    q->ParamByName(QStringLiteral("d")).SetAsDate(EncodeDate(2026, 3, 4));
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("D"))->AsString(), QStringLiteral("3/4/2026"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("T"))->AsString(), QStringLiteral("5:06:07 AM"));
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("DT"))->AsDateTime(), when);
}

TEST_F(TableTest, FieldDefinitionsWithoutOpening)
{
    T->Close();
    // UpdateFieldDefs reads the column definitions while the table stays closed. Size comes from
    // VARCHAR(50), Required from NOT NULL, and the type from INTEGER.
    T->UpdateFieldDefs();
    ASSERT_EQ(T->FieldDefs().size(), 3u);
    EXPECT_EQ(T->FieldDefs()[0].Name, QStringLiteral("Site"));
    EXPECT_EQ(T->FieldDefs()[0].Size, 50);
    EXPECT_TRUE(T->FieldDefs()[0].Required);
    EXPECT_EQ(T->FieldDefs()[2].DataType, ftInteger);
    EXPECT_FALSE(T->Active());
}

TEST_F(TableTest, QtDateValuesBindInStorageForm)
{
    Exec(QStringLiteral("CREATE TABLE Stamps (D DATE, T TIME, DT TIMESTAMP)"));
    auto ins = Query(QStringLiteral("INSERT INTO Stamps VALUES (:d, :t, :dt)"));
    // SetValue with Qt date and time types must bind the same storage form. Value() reads the DATE
    // and TIME columns back as ISO text, while AsString on DT gives the display form with a
    // 12-hour clock.
    ins->ParamByName(QStringLiteral("d")).SetValue(QDate(2026, 1, 2));
    ins->ParamByName(QStringLiteral("t")).SetValue(QTime(3, 4, 5));
    ins->ParamByName(QStringLiteral("dt")).SetValue(QDateTime(QDate(2026, 1, 2), QTime(13, 4, 5)));
    ins->ExecSQL();
    auto q = Query(QStringLiteral("SELECT * FROM Stamps"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("D"))->Value().toString(), QStringLiteral("2026-01-02"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("T"))->Value().toString(), QStringLiteral("03:04:05"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DT"))->AsString(), QStringLiteral("1/2/2026 1:04:05 PM"));
}
