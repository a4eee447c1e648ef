/*
 * Tests moving through a table of ten numbered rows: the two ends, record numbers, MoveBy's return
 * value and an empty dataset. It also tests Locate and Lookup options, and bookmarks that survive
 * a refresh and compare by position in the current order. The remaining tests cover bookmarks on
 * queries without rowids, filters, calculated fields and lookup fields. N() reads the current
 * row's key as an int, which is how most checks see where the cursor is.
 */
#include "DbFixture.h"

class NavigationTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        MakeNumbers(10);
        T = Table(QStringLiteral("Nums"));
        T->Open();
    }
    int N() const { return int(T->FieldByName(QStringLiteral("N"))->AsInteger()); }
    std::unique_ptr<TTable> T;
};

TEST_F(NavigationTest, MovingAndTheEnds)
{
    // Right after opening, the cursor is on the first row and Bof is already true.
    EXPECT_TRUE(T->Bof());
    EXPECT_FALSE(T->Eof());
    EXPECT_EQ(T->RecNo(), 1);
    EXPECT_EQ(T->RecordCount(), 10);
    // Prior on the first row does not move, and Bof stays true.
    T->Prior();
    EXPECT_TRUE(T->Bof());
    EXPECT_EQ(N(), 1);
    T->Next();
    EXPECT_FALSE(T->Bof());
    EXPECT_EQ(N(), 2);
    // MoveBy returns the number of rows actually moved: from row 7, a move of 100 only reaches row
    // 10, so it returns 3 and sets Eof.
    EXPECT_EQ(T->MoveBy(5), 5);
    EXPECT_EQ(N(), 7);
    EXPECT_EQ(T->MoveBy(100), 3);
    EXPECT_TRUE(T->Eof());
    EXPECT_EQ(N(), 10);
    T->First();
    EXPECT_TRUE(T->Bof());
    T->Last();
    EXPECT_TRUE(T->Eof());
    // From row 10, a move of -100 stops at row 1 and returns -9.
    EXPECT_EQ(T->MoveBy(-100), -9);
    EXPECT_TRUE(T->Bof());
    T->SetRecNo(4);
    EXPECT_EQ(N(), 4);
    int seen = 0;
    // Eof turns true only after moving past the last row, so the loop sees all ten rows.
    for (T->First(); !T->Eof(); T->Next())
        ++seen;
    EXPECT_EQ(seen, 10);
}

TEST_F(NavigationTest, EmptyDataSet)
{
    Exec(QStringLiteral("DELETE FROM Nums"));
    T->Refresh();
    EXPECT_TRUE(T->IsEmpty());
    EXPECT_TRUE(T->Bof());
    EXPECT_TRUE(T->Eof());
    // On an empty dataset both ends hold and the record number is 0.
    EXPECT_EQ(T->RecNo(), 0);
    T->Next();
    // Moving finds no row, so fields read as null.
    EXPECT_TRUE(T->FieldByName(QStringLiteral("N"))->IsNull());
    // Deleting with no current row raises EDatabaseError.
    EXPECT_THROW(T->Delete(), EDatabaseError);
    EXPECT_TRUE(T->GetBookmark().isEmpty());
}

TEST_F(NavigationTest, LocateWithOptions)
{
    Exec(QStringLiteral("UPDATE Nums SET Name = 'Apple pie' WHERE N = 6"));
    T->Refresh();
    struct Case { const char* fields; QVariant values; TLocateOptions opts; int found; };
    const Case cases[] = {
        {"Name", QStringLiteral("row3"), 0, 3},
        {"Name", QStringLiteral("ROW3"), 0, 0},
        {"Name", QStringLiteral("ROW3"), loCaseInsensitive, 3},
        {"Name", QStringLiteral("apple"), loCaseInsensitive | loPartialKey, 6},
        {"Name", QStringLiteral("apple"), loPartialKey, 0},
        {"N", 8, 0, 8},
        {"N", QStringLiteral("9"), 0, 9},
        {"N", QStringLiteral("nine"), 0, 0},
        {"N;Name", QVariantList{4, QStringLiteral("row4")}, 0, 4},
        {"N;Name", QVariantList{4, QStringLiteral("row5")}, 0, 0},
    };
    for (const auto& c : cases) {
        T->SetRecNo(2);
        const bool ok = T->Locate(QString::fromLatin1(c.fields), c.values, c.opts);
        EXPECT_EQ(ok, c.found != 0) << c.fields << " " << c.values.toString().toStdString();
        EXPECT_EQ(N(), c.found ? c.found : 2) << c.fields;
    }
    // Lookup reads a value from the matching row without moving the cursor.
    EXPECT_EQ(T->Lookup(QStringLiteral("N"), 5, QStringLiteral("Name")).toString(), QStringLiteral("row5"));
    EXPECT_EQ(N(), 2);
}

TEST_F(NavigationTest, BookmarksSurviveRefreshAndCompareByOrder)
{
    T->SetRecNo(7);
    const TBookmark b7 = T->GetBookmark();
    T->SetRecNo(3);
    const TBookmark b3 = T->GetBookmark();
    Exec(QStringLiteral("INSERT INTO Nums VALUES (0, 'zero')"));
    Exec(QStringLiteral("DELETE FROM Nums WHERE N = 5"));
    // Row 0 is added before the current row 3 and row 5 is removed, but Refresh keeps the cursor
    // on row 3.
    T->Refresh();
    EXPECT_EQ(N(), 3);   // the current record is kept
    EXPECT_TRUE(T->BookmarkValid(b7));
    T->GotoBookmark(b7);
    EXPECT_EQ(N(), 7);
    // The row that was number 7 stays 7: one row was added before it and one removed.
    EXPECT_EQ(T->RecNo(), 7);   // 0 added before it, 5 removed
    EXPECT_EQ(T->CompareBookmarks(b3, b7), -1);
    EXPECT_EQ(T->CompareBookmarks(b7, b3), 1);
    EXPECT_EQ(T->CompareBookmarks(b3, b3), 0);
    // An empty bookmark sorts before any real one.
    EXPECT_EQ(T->CompareBookmarks(TBookmark(), b3), -1);
    // By position in the current order, not by rowid.
    T->SetIndexFieldNames(QStringLiteral("Name"));
    T->GotoBookmark(b3);
    EXPECT_EQ(N(), 3);
    Exec(QStringLiteral("DELETE FROM Nums WHERE N = 7"));
    T->Refresh();
    // A bookmark to a deleted row is invalid, and going to it raises EDatabaseError.
    EXPECT_FALSE(T->BookmarkValid(b7));
    EXPECT_THROW(T->GotoBookmark(b7), EDatabaseError);
    EXPECT_FALSE(T->BookmarkValid(QByteArrayLiteral("garbage")));
}

TEST_F(NavigationTest, CompareBookmarksFollowsTheIndexOrder)
{
    // Sorted as text, "row10" comes before "row2", so bookmark 10 compares as smaller.
    T->SetIndexFieldNames(QStringLiteral("Name"));   // row1, row10, row2, ...
    T->Locate(QStringLiteral("N"), 10);
    const TBookmark b10 = T->GetBookmark();
    T->Locate(QStringLiteral("N"), 2);
    const TBookmark b2 = T->GetBookmark();
    EXPECT_EQ(T->CompareBookmarks(b10, b2), -1);
}

TEST(OrdinalBookmarks, QueriesWithoutRowIdLoseThemOnRefresh)
{
    TTempHome home;
    // Sets up its own database, session and alias instead of the fixture, so a query on it can do
    // without rowids.
    TDatabase::SetAliasPath(QStringLiteral("o"), home.File(QStringLiteral("o.db")));
    TSession s;
    s.SetSessionName(QStringLiteral("OS"));
    TDatabase db;
    db.SetAliasName(QStringLiteral("o"));
    db.SetDatabaseName(QStringLiteral("o"));
    db.SetSessionName(QStringLiteral("OS"));
    db.Open();
    db.Connection().Exec(QStringLiteral("CREATE TABLE a (x VARCHAR(5)); INSERT INTO a VALUES ('p'), ('q'), ('q')"));
    TQuery q;
    q.SetSessionName(QStringLiteral("OS"));
    q.SetDatabaseName(QStringLiteral("o"));
    // DISTINCT folds the two 'q' rows into one, giving two rows with no rowid behind them.
    q.SetSQLText(QStringLiteral("SELECT DISTINCT x FROM a ORDER BY x"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.Last();
    const TBookmark b = q.GetBookmark();
    q.First();
    EXPECT_TRUE(q.BookmarkValid(b));
    EXPECT_EQ(q.CompareBookmarks(q.GetBookmark(), b), -1);
    q.Refresh();
    // Without rowids, a bookmark depends on the current read and is lost when the query refreshes.
    EXPECT_FALSE(q.BookmarkValid(b));
    TDatabase::SetAliasPath(QStringLiteral("o"), QString());
}

TEST_F(NavigationTest, FilterRecord)
{
    T->SetOnFilterRecord([](TDataSet* ds, bool& accept) {
        // The callback runs while the dataset is in filter state.
        EXPECT_EQ(ds->State(), dsFilter);
        accept = ds->FieldByName(QStringLiteral("N"))->AsInteger() % 3 == 0;
    });
    T->SetFiltered(true);
    // The filter keeps only multiples of 3: rows 3, 6 and 9.
    EXPECT_EQ(T->RecordCount(), 3);
    T->First();
    EXPECT_EQ(N(), 3);
    T->Next();
    EXPECT_EQ(N(), 6);
    // A row hidden by the filter cannot be located.
    EXPECT_FALSE(T->Locate(QStringLiteral("N"), 4));
    // A record edited out of the filter leaves the view after Post.
    T->Edit();
    // Changes row 6 to 100, which is not a multiple of 3, so after Post only 3 and 9 remain.
    T->FieldByName(QStringLiteral("N"))->SetAsInteger(100);
    T->Post();
    EXPECT_EQ(T->RecordCount(), 2);
    T->SetFiltered(false);
    EXPECT_EQ(T->RecordCount(), 10);
}

TEST_F(NavigationTest, CalculatedFieldsFollowTheActiveRecord)
{
    T->Close();
    // The calculated field is added while the table is closed; it is then listed after N and Name,
    // giving three fields.
    TField* calc = T->AddCalcField(QStringLiteral("Twice"), ftInteger);
    int calls = 0;
    T->OnCalcFields = [&](TDataSet* ds) {
        ++calls;
        ds->FieldByName(QStringLiteral("Twice"))->SetAsInteger(ds->FieldByName(QStringLiteral("N"))->AsInteger() * 2);
    };
    T->Open();
    EXPECT_EQ(T->FieldCount(), 3);
    EXPECT_EQ(calc->AsInteger(), 2);
    T->Next();
    EXPECT_EQ(calc->AsInteger(), 4);
    // Calculated fields cannot be set outside OnCalcFields.
    EXPECT_THROW(calc->SetAsInteger(1), EDatabaseError);
    T->Edit();
    T->FieldByName(QStringLiteral("N"))->SetAsInteger(50);
    // Changing N in the edit buffer recalculates right away: 50 * 2 = 100.
    EXPECT_EQ(calc->AsInteger(), 100);
    T->Cancel();
    // Cancel brings back row 2, so the value is 4 again.
    EXPECT_EQ(calc->AsInteger(), 4);
    T->Close();
    // The field is kept as the same object after reopening, not created anew.
    T->Open();   // the calculated field outlives Close
    EXPECT_EQ(T->FindField(QStringLiteral("Twice")), calc);
    EXPECT_GT(calls, 0);
}

TEST_F(NavigationTest, LookupFieldsShowTheMatchingRecord)
{
    Exec(QStringLiteral("CREATE TABLE Words (Num INTEGER, Word VARCHAR(10))"));
    Exec(QStringLiteral("INSERT INTO Words VALUES (1, 'one'), (2, 'two')"));
    auto words = Table(QStringLiteral("Words"));
    words->Open();
    T->Close();
    // The lookup field is added as fkLookup while the table is closed, then bound: N in this table
    // is matched to Num in Words, and Word is shown.
    TField* word = T->AddField(TField::Create(ftString, 10), QStringLiteral("Word"), fkLookup);
    word->SetLookupDataSet(words.get());
    word->SetKeyFields(QStringLiteral("N"));
    word->SetLookupKeyFields(QStringLiteral("Num"));
    word->SetLookupResultField(QStringLiteral("Word"));
    T->Open();
    EXPECT_EQ(word->AsString(), QStringLiteral("one"));
    T->Next();
    EXPECT_EQ(word->AsString(), QStringLiteral("two"));
    T->Next();
    // Row 3 has no matching Num in Words, so the field is null.
    EXPECT_TRUE(word->IsNull());
    // Looking up values does not move the Words cursor.
    EXPECT_EQ(words->RecNo(), 1);   // the lookup table does not move
}

TEST_F(NavigationTest, InstalledFiltersCombineWithOnFilterRecord)
{
    // AddRecordFilter returns an id for switching the filter on or off and dropping it later; the
    // filter applies at once, without Filtered.
    const int even = T->AddRecordFilter([](TDataSet* ds) {
        EXPECT_EQ(ds->State(), dsFilter);
        return ds->FieldByName(QStringLiteral("N"))->AsInteger() % 2 == 0;
    });
    EXPECT_EQ(T->RecordCount(), 5);
    EXPECT_TRUE(T->AnyFilterActive());
    T->SetOnFilterRecord([](TDataSet* ds, bool& accept) { accept = ds->FieldByName(QStringLiteral("N"))->AsInteger() > 4; });
    // OnFilterRecord takes effect only when Filtered is true, so only the even-number filter
    // counts here.
    EXPECT_EQ(T->RecordCount(), 5);   // OnFilterRecord waits for Filtered
    T->SetFiltered(true);
    // Both filters must accept a row: even and above 4 leaves 6, 8 and 10.
    EXPECT_EQ(T->RecordCount(), 3);   // 6, 8, 10
    T->SetRecordFilterActive(even, false);
    // With the even-number filter off, only "above 4" is left: rows 5 to 10.
    EXPECT_EQ(T->RecordCount(), 6);
    T->SetRecordFilterActive(even, true);
    T->DropRecordFilter(even);
    T->SetFiltered(false);
    // With the installed filter dropped and Filtered off, no filter remains.
    EXPECT_FALSE(T->AnyFilterActive());
    EXPECT_EQ(T->RecordCount(), 10);
}
