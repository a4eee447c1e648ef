// Reading records without moving, prefix ranges, Locate through the order, MapsToIndex.
#include "tests/platform/db/DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/DataLink.h"

namespace {

class ViewReadTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Id is the rowid. The two indexes on Word differ only in collation.
        Exec(QStringLiteral("CREATE TABLE Words (Id INTEGER PRIMARY KEY, Word VARCHAR(10), N INTEGER)"));
        Exec(QStringLiteral("CREATE INDEX WordsNoCase ON Words (Word COLLATE NOCASE)"));
        Exec(QStringLiteral("CREATE INDEX WordsCase ON Words (Word)"));
        // The rows include a non-ASCII letter after "ab", a NULL word and an empty word, to test
        // the edges of prefixes and comparisons.
        Exec(QString::fromUtf8("INSERT INTO Words VALUES (1, 'ab', 3), (2, 'Abc', 1), (3, 'abd', 2), (4, 'ab\u0100', 5), "
                               "(5, 'b', 4), (6, 'aa', 6), (7, NULL, 7), (8, '', 8)"));
    }
    // Walks from First and leaves the cursor at Eof; it does not restore its place.
    QStringList Words(TDataSet& ds)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("Word"))->AsString();
        return out;
    }
};

// Counts the scroll notifications a data source passes on.
class TCountingLink : public TDataLink {
public:
    int Scrolls = 0;
    int Changes = 0;
protected:
    // Each scroll notification adds one to Scrolls, so the test can check that reads by row number
    // cause none.
    void DataSetScrolled(int) override { ++Scrolls; }
    void DataSetChanged() override { ++Changes; }
};

TEST_F(ViewReadTest, FieldDataAtReadsWithoutMoving)
{
    auto t = Table(QStringLiteral("Words"));
    t->AddCalcField(QStringLiteral("Twice"), ftInteger);
    // Twice is computed as 2 * N for each record.
    t->OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("Twice"))->SetAsInteger(2 * ds->FieldByName(QStringLiteral("N"))->AsInteger());
    };
    t->Open();
    TDataSource source;
    source.SetDataSet(t.get());
    TCountingLink link;
    link.SetDataSource(&source);
    TField* word = t->FieldByName(QStringLiteral("Word"));
    TField* twice = t->FieldByName(QStringLiteral("Twice"));
    t->MoveBy(2);
    // Rows count from 0 in view order. Row 5 is Id 6 with N 6, so its calculated value is 12.
    EXPECT_EQ(t->FieldDataAt(word, 0).toString(), QStringLiteral("ab"));
    EXPECT_EQ(t->FieldDataAt(word, 4).toString(), QStringLiteral("b"));
    EXPECT_FALSE(t->FieldDataAt(word, 6).isValid());   // null
    EXPECT_EQ(t->FieldDataAt(twice, 5).toLongLong(), 12);
    EXPECT_EQ(t->CursorPos(), 2);
    // After the reads, the cursor is still on row 2 (Id 3, N 2), and Twice again shows that
    // record's 4.
    EXPECT_EQ(twice->AsInteger(), 4);   // the current record's value again
    EXPECT_EQ(link.Scrolls, 1);         // only the MoveBy
    // The view has 8 rows, 0 to 7, so 8 and -1 both throw.
    EXPECT_THROW(t->FieldDataAt(word, 8), EDatabaseError);
    EXPECT_THROW(t->FieldDataAt(word, -1), EDatabaseError);
    // The record being edited reads its edit buffer.
    t->Edit();
    word->SetAsString(QStringLiteral("zz"));
    EXPECT_EQ(t->FieldDataAt(word, 2).toString(), QStringLiteral("zz"));
    t->Cancel();

    int visited = 0;
    // ScanView starts at row 1 and calls the test on each row until it returns true. 'b' is on row
    // 4, so rows 1 to 4 are visited and 4 is returned.
    const int found = t->ScanView(1, word, [&](const QVariant& v) {
        ++visited;
        return v.toString() == QStringLiteral("b");
    });
    EXPECT_EQ(found, 4);
    EXPECT_EQ(visited, 4);
    // If no row matches, the result is -1. A calculated field cannot be scanned and throws.
    // Neither call moves the cursor.
    EXPECT_EQ(t->ScanView(0, word, [](const QVariant&) { return false; }), -1);
    EXPECT_THROW(t->ScanView(0, twice, [](const QVariant&) { return true; }), EDatabaseError);
    EXPECT_EQ(t->CursorPos(), 2);
    link.SetDataSource(nullptr);
}

TEST_F(ViewReadTest, PrefixRangeKeepsExactlyTheKeysBeginningWithTheText)
{
    auto t = Table(QStringLiteral("Words"));
    t->SetIndexName(QStringLiteral("WordsNoCase"));
    t->Open();
    // The prefix range keeps every key that begins with the text, including the one that continues
    // with a non-ASCII letter. "aa" and "b" are left out, and case is ignored here.
    t->SetPrefixRange({QStringLiteral("AB")});
    EXPECT_EQ(Words(*t), QStringList({"ab", "Abc", "abd", QString::fromUtf8("ab\u0100")}));
    t->SetPrefixRange({QStringLiteral("abc")});
    EXPECT_EQ(Words(*t), QStringList({"Abc"}));
    // The case-sensitive index keeps "ab" but not "Abc".
    t->SetIndexName(QStringLiteral("WordsCase"));   // a new order drops the range
    t->SetPrefixRange({QStringLiteral("ab")});
    EXPECT_EQ(Words(*t), QStringList({"ab", "abd", QString::fromUtf8("ab\u0100")}));
    t->CancelRange();
    EXPECT_EQ(t->RecordCount(), 8);
}

TEST_F(ViewReadTest, LocateThroughTheOrderFindsWhatTheScanFinds)
{
    auto sorted = Table(QStringLiteral("Words"));
    sorted->SetIndexName(QStringLiteral("WordsNoCase"));
    sorted->Open();
    // Word does not lead the N order, so this Locate has to scan, while the sorted one can search
    // its order. Both must agree on whether a record is found.
    auto plain = Table(QStringLiteral("Words"));
    plain->SetIndexFieldNames(QStringLiteral("N"));   // Word not leading: a scan
    plain->Open();
    struct Case {
        const char* value;
        TLocateOptions options;
    };
    const Case cases[] = {
        {"ab", 0}, {"AB", 0}, {"AB", loCaseInsensitive}, {"ab", loPartialKey},
        {"AB", loPartialKey | loCaseInsensitive}, {"abd", loCaseInsensitive}, {"c", loPartialKey | loCaseInsensitive},
        {"", 0}, {"ab\u0100", loCaseInsensitive},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromUtf8(c.value);
        const bool a = sorted->Locate(QStringLiteral("Word"), value, c.options);
        const bool b = plain->Locate(QStringLiteral("Word"), value, c.options);
        EXPECT_EQ(a, b) << c.value << " " << c.options;
        if (a && b) {
            // Equal keys may stand in another order; the record found must match the same way.
            const QString wa = sorted->FieldByName(QStringLiteral("Word"))->AsString();
            const QString wb = plain->FieldByName(QStringLiteral("Word"))->AsString();
            EXPECT_EQ(wa.compare(wb, (c.options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0
                          || (c.options & loPartialKey),
                      true)
                << c.value;
        }
    }
    // Numbers through a number order.
    plain->SetIndexFieldNames(QStringLiteral("N"));
    // N 5 belongs to Id 4. A missing number, or text that is no number, returns false without
    // throwing.
    EXPECT_TRUE(plain->Locate(QStringLiteral("N"), 5));
    EXPECT_EQ(plain->FieldByName(QStringLiteral("Id"))->AsInteger(), 4);
    EXPECT_FALSE(plain->Locate(QStringLiteral("N"), 9));
    EXPECT_FALSE(plain->Locate(QStringLiteral("N"), QStringLiteral("x")));
}

TEST_F(ViewReadTest, MapsToIndex)
{
    auto t = Table(QStringLiteral("Words"));
    t->SetIndexName(QStringLiteral("WordsNoCase"));
    t->Open();
    TField* word = t->FieldByName(QStringLiteral("Word"));
    TField* n = t->FieldByName(QStringLiteral("N"));
    // The flag says whether case may be ignored. The list must match the active index's leading
    // fields: Word alone matches WordsNoCase when case is ignored, but Word with N does not match.
    EXPECT_TRUE(t->MapsToIndex({word}, true));
    EXPECT_FALSE(t->MapsToIndex({word}, false));
    EXPECT_FALSE(t->MapsToIndex({word, n}, true));
    EXPECT_FALSE(t->MapsToIndex({}, true));
    // An order by field names has no index definition and counts as case-sensitive.
    t->SetIndexFieldNames(QStringLiteral("N;Word"));
    EXPECT_TRUE(t->MapsToIndex({n}, true));   // no text field among them: case does not count
    // N leads, so N alone matches either way. N with Word matches only where case matters.
    EXPECT_TRUE(t->MapsToIndex({n, word}, false));
    EXPECT_FALSE(t->ActiveIndexCaseInsensitive());
    EXPECT_EQ(t->ActiveIndexDef(), nullptr);
    t->SetIndexName(QStringLiteral("WordsNoCase"));
    ASSERT_NE(t->ActiveIndexDef(), nullptr);
    EXPECT_EQ(t->ActiveIndexDef()->Name, QStringLiteral("WordsNoCase"));
    EXPECT_TRUE(t->ActiveIndexCaseInsensitive());
}

}  // namespace
