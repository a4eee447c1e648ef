// Bad input to the extended datasets gets a clear answer and leaves the stored rows alone.
#include "data/BlobBuffer.h"
#include "data/DataSetHelpers.h"
#include "data/IncrementalSeek.h"
#include "data/Intl.h"
#include "data/LocateFieldValue.h"
#include "tests/data/DaFixture.h"

namespace {

// Runs the checks against the shared DaTest database.
class BadInputTest : public DaTest {};

// Name is VARCHAR(20), so 21 characters must raise EDatabaseError naming the field, and the stored
// rows must stay as they were.
TEST_F(BadInputTest, ValueLongerThanItsField)
{
    const QStringList before = Rows(QStringLiteral("Items"));
    auto q = Query(QStringLiteral("SELECT * FROM Items"), true);
    q->Open();
    q->Edit();
    try {
        q->FieldByName(QStringLiteral("Name"))->SetAsString(QString(21, QLatin1Char('x')));
        ADD_FAILURE() << "taken";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("'Name'"))) << e.what();
    }
    q->Post();   // nothing changed
    EXPECT_EQ(Rows(QStringLiteral("Items")), before);
}

// Pushes a 1 MiB search text through every locate and find helper, on a query and on a table using
// the ByName index. Each call must find nothing, move no cursor, raise no message and change no
// row.
TEST_F(BadInputTest, SearchTextOfOneMegabyte)
{
    const QStringList before = Rows(QStringLiteral("Items"));
    const QString huge(1 << 20, QLatin1Char('a'));
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->Open();
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    t->Open();
    // Moving the table off its first record lets a cursor that wandered during a failed search
    // show up as a changed Id.
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 3));
    for (TDataSet* ds : std::initializer_list<TDataSet*>{q.get(), t.get()}) {
        const qint64 at = ds->FieldByName(QStringLiteral("Id"))->AsInteger();
        // Every match type is tried on a short text field, a memo field and an integer field.
        for (TdaLocateMatchType m : {mtExactMatch, mtPartialMatchStart, mtPartialMatchAny})
            for (const char* field : {"Name", "Notes", "Qty"}) {
                EXPECT_FALSE(LocateFieldValue(true, ds, QString::fromLatin1(field), huge, m, false)) << field << m;
                EXPECT_FALSE(LocateFieldValue(false, ds, QString::fromLatin1(field), huge, m, true)) << field << m;
            }
        EXPECT_FALSE(FindFieldValue(ds, huge, QStringLiteral("Name"), mtPartialMatchAny, false));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Id"))->AsInteger(), at);
    }
    // Incremental seek is tried both without and with narrow search, which must leave all 8
    // records visible.
    EXPECT_FALSE(IncrementalSeek(t.get(), huge, 0));
    t->SetNarrowSearch(true);
    EXPECT_FALSE(IncrementalSeek(t.get(), huge, 0));
    EXPECT_EQ(t->RecordCount(), 8);
    EXPECT_FALSE(FindKeyInTable(t.get(), QVariantList{huge}, 0));
    // The scripted services record every message, so an empty list means no error was reported for
    // the huge text.
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("Items")), before);
}

// The second argument picks a record by zero-based position and the third caps the byte count.
// FilterMemoSize limits a read to one byte less than its value: 6 gives "red f" from record 0's
// "red fruit". Record 3's NULL memo gives an empty array.
TEST_F(BadInputTest, BlobReadsStopBeforeTheMemoSize)
{
    const int saved = GlobalIntl()->FilterMemoSize;
    GlobalIntl()->FilterMemoSize = 6;
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->Open();
    TField* notes = q->FieldByName(QStringLiteral("Notes"));
    EXPECT_EQ(ReadBlobIntoBuffer(q.get(), 0, 100, notes), QByteArray("red f"));   // 6 - 1 bytes
    EXPECT_EQ(ReadBlobIntoBuffer(q.get(), 0, 3, notes), QByteArray("red"));
    EXPECT_EQ(ReadBlobIntoBuffer(q.get(), 3, 100, notes), QByteArray());        // null
    // The memo size is restored before the last read, which then returns record 2's whole 21-byte
    // text.
    GlobalIntl()->FilterMemoSize = saved;
    EXPECT_EQ(ReadBlobIntoBuffer(q.get(), 2, 1000, notes), QByteArray("small RED stone fruit"));
    // Reading other records' memos leaves the query on its first record.
    EXPECT_EQ(q->RecNo(), 1);
}

}  // namespace
