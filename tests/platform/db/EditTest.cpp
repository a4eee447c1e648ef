/*
 * Tests editing through a live query on table K, whose primary key is the pair (Site, File).
 * Ordered by that key, the rows are (a, f1), (a, f2) and (b, f1). After each change, Stored reads
 * the note back through a separate parameterized query, so the checks see what reached the
 * database, not the dataset's buffer. The tests cover posting, cancelling, implicit posting on a
 * move, inserts and appends, key and required-value errors, deletes, event order and key changes
 * on an integer primary key.
 */
#include "DbFixture.h"

class EditTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE K (Site VARCHAR(50) NOT NULL, File VARCHAR(255) NOT NULL, Note VARCHAR(10), "
                            "PRIMARY KEY (Site, File))"));
        Exec(QStringLiteral("INSERT INTO K VALUES ('a', 'f1', 'one'), ('a', 'f2', 'two'), ('b', 'f1', 'three')"));
        // Must be live, or editing this query would not be allowed.
        Q = Query(QStringLiteral("SELECT * FROM K ORDER BY Site, File"), true);
        Q->Open();
    }
    QString Stored(const QString& site, const QString& file)
    {
        auto q = Query(QStringLiteral("SELECT Note FROM K WHERE Site = :s AND File = :f"));
        q->ParamByName(QStringLiteral("s")).SetAsString(site);
        q->ParamByName(QStringLiteral("f")).SetAsString(file);
        q->Open();
        return q->IsEmpty() ? QStringLiteral("<none>") : q->Fields(0)->AsString();
    }
    TField* F(const char* name) { return Q->FieldByName(QString::fromLatin1(name)); }
    std::unique_ptr<TQuery> Q;
};

TEST_F(EditTest, EditPostCancel)
{
    // Moves to the second row, (a, f2).
    Q->Next();
    Q->Edit();
    EXPECT_EQ(Q->State(), dsEdit);
    F("Note")->SetAsString(QStringLiteral("zwei"));
    EXPECT_TRUE(Q->Modified());
    Q->Post();
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Stored("a", "f2"), QStringLiteral("zwei"));
    Q->Edit();
    F("Note")->SetAsString(QStringLiteral("gone"));
    Q->Cancel();
    EXPECT_EQ(F("Note")->AsString(), QStringLiteral("zwei"));
    EXPECT_EQ(Stored("a", "f2"), QStringLiteral("zwei"));
    // Moving posts a modified record (CheckBrowseMode).
    Q->Edit();
    F("Note")->SetAsString(QStringLiteral("moved"));
    // Moving while a record is modified posts it first.
    Q->Next();
    EXPECT_EQ(Stored("a", "f2"), QStringLiteral("moved"));
    // Outside edit or insert mode, setting a field value raises EDatabaseError.
    EXPECT_THROW(F("Note")->SetAsString(QStringLiteral("x")), EDatabaseError);   // not editing
}

TEST_F(EditTest, InsertAppendAndTheirPlaceInTheView)
{
    Q->Next();
    // Insert puts the new row before the current one, so it takes position 2 in the view.
    Q->Insert();
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_EQ(Q->RecNo(), 2);
    // The view counts the unposted row, while RecordCount counts only the three stored rows.
    EXPECT_EQ(Q->ViewCount(), 4);
    EXPECT_EQ(Q->RecordCount(), 3);
    EXPECT_TRUE(F("Site")->IsNull());
    Q->Cancel();
    EXPECT_EQ(Q->ViewCount(), 3);
    // Cancel drops the pending row, and the cursor is back on (a, f2).
    EXPECT_EQ(F("File")->AsString(), QStringLiteral("f2"));

    Q->Append();
    // Append places the new row past the last one, so Eof holds and it gets number 4.
    EXPECT_TRUE(Q->Eof());
    EXPECT_EQ(Q->RecNo(), 4);
    F("Site")->SetAsString(QStringLiteral("c"));
    F("File")->SetAsString(QStringLiteral("new file.html"));
    Q->Post();
    EXPECT_EQ(Q->RecordCount(), 4);
    EXPECT_EQ(Stored("c", "new file.html"), QString());
    const TBookmark b = Q->GetBookmark();
    Q->Refresh();
    // The bookmark of the freshly posted row is still found after the view is rebuilt.
    EXPECT_TRUE(Q->BookmarkValid(b));
}

TEST_F(EditTest, KeyViolationOnPostKeepsTheStoredRowAndTheEdit)
{
    // (a, f1) already exists, so this insert breaks the primary key.
    Q->Append();
    F("Site")->SetAsString(QStringLiteral("a"));
    F("File")->SetAsString(QStringLiteral("f1"));
    F("Note")->SetAsString(QStringLiteral("dup"));
    try {
        Q->Post();
        FAIL();
    } catch (const EDBEngineError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Key violation."));
    }
    // A failed Post leaves the dataset in insert mode with the typed values, and the stored row is
    // untouched.
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_EQ(Stored("a", "f1"), QStringLiteral("one"));
    Q->Cancel();
    EXPECT_EQ(Q->RecordCount(), 3);
}

TEST_F(EditTest, RequiredFieldsAndTooLongValues)
{
    Q->Append();
    F("Site")->SetAsString(QStringLiteral("x"));
    // File is declared NOT NULL and was never set.
    EXPECT_THROW(Q->Post(), EDatabaseError);   // File must have a value
    // Eleven characters are too many for VARCHAR(10).
    EXPECT_THROW(F("Note")->SetAsString(QStringLiteral("12345678901")), EDatabaseError);
    Q->Cancel();
}

TEST_F(EditTest, Delete)
{
    Q->Next();
    // Deletes (a, f2); the cursor moves on to the following row, (b, f1).
    Q->Delete();
    EXPECT_EQ(Stored("a", "f2"), QStringLiteral("<none>"));
    EXPECT_EQ(Q->RecordCount(), 2);
    EXPECT_EQ(F("Site")->AsString(), QStringLiteral("b"));
    // Deleting the last row moves the cursor back to the previous row, (a, f1).
    Q->Delete();
    EXPECT_EQ(F("File")->AsString(), QStringLiteral("f1"));
    EXPECT_EQ(F("Site")->AsString(), QStringLiteral("a"));
}

TEST_F(EditTest, EventsInOrder)
{
    QStringList log;
    Q->BeforeEdit = [&](TDataSet*) { log << "BeforeEdit"; };
    Q->AfterEdit = [&](TDataSet*) { log << "AfterEdit"; };
    Q->BeforePost = [&](TDataSet*) { log << "BeforePost"; };
    Q->AfterPost = [&](TDataSet*) { log << "AfterPost"; };
    Q->OnNewRecord = [&](TDataSet* ds) {
        log << "OnNewRecord";
        ds->FieldByName(QStringLiteral("Site"))->SetAsString(QStringLiteral("default"));
    };
    Q->Edit();
    F("Note")->SetAsString(QStringLiteral("e"));
    Q->Post();
    Q->Append();
    EXPECT_EQ(F("Site")->AsString(), QStringLiteral("default"));
    EXPECT_FALSE(Q->Modified());
    Q->Cancel();
    // Cancel and Append have no logging hooks here, so the log shows only the edit, post and
    // new-record hooks, in order.
    EXPECT_EQ(log, (QStringList{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "OnNewRecord"}));
}

TEST_F(EditTest, ChangingAnIntegerKeyKeepsTheRow)
{
    // MakeNumbers adds the Nums table to this fixture's database; three rows are enough here.
    MakeNumbers(3);
    auto t = Table(QStringLiteral("Nums"));
    t->Open();
    t->Edit();
    // Row N = 1 gets the key 42, larger than 2 and 3.
    t->FieldByName(QStringLiteral("N"))->SetAsInteger(42);
    t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("moved"));
    t->Post();
    EXPECT_EQ(t->FieldByName(QStringLiteral("N"))->AsInteger(), 42);
    // Once posted, the row is placed by its new key, after 2 and 3.
    EXPECT_EQ(t->RecNo(), 3);   // placed by the primary key
    const TBookmark b = t->GetBookmark();
    t->Refresh();
    t->First();
    // The bookmark follows the row across Refresh, even though its key has changed.
    t->GotoBookmark(b);
    EXPECT_EQ(t->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("moved"));
}
