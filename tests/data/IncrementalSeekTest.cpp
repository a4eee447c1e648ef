// Type-ahead search on a table's index, with and without a narrowed view.
#include "data/IncrementalSeek.h"
#include "data/Intl.h"
#include "tests/data/DaFixture.h"

namespace {

// Empty subclass that gives the seek tests their own suite name on the DaTest fixture.
class IncrementalSeekTest : public DaTest {};

TEST_F(IncrementalSeekTest, SeeksByTheActiveIndex)
{
    struct Case {
        const char* index;
        const char* text;
        bool matches;
        int id;   // the record reached
    };
    // Each case opens a table on the named index, seeks the text and checks the result and the Id
    // reached. An id of 0 means the cursor must stay on the first record.
    const Case cases[] = {
        {"ByName", "b", true, 2},          // case-insensitive partial key
        {"ByName", "AB", true, 4},
        {"ByName", "abd", true, 7},
        {"ByName", "ch", true, 3},
        {"ByName", "x", false, 0},         // not found: stays on the first record (ABC, id 4)
        {"ByQty", "40", true, 4},
        {"ByQty", "45", false, 0},
        {"ByQty", "1a", false, 0},         // no integer: False without moving
        {"ByPrice", "1.50", true, 1},      // float keys compare as numbers
        {"ByPrice", "4.5", true, 5},
        {"ByPrice", "abc", false, 0},
        {"ByCode", "-3", true, 2},
        {"ByCode", "99999", false, 0},     // beyond a smallint
    };
    for (const Case& c : cases) {
        // A fresh table per case keeps an earlier seek from moving the starting record.
        auto t = Table(QStringLiteral("Items"), QString::fromUtf8(c.index));
        t->Open();
        // The first record's Id is read before seeking, for the cases that expect no movement.
        const qint64 first = t->FieldByName(QStringLiteral("Id"))->AsInteger();
        EXPECT_EQ(IncrementalSeek(t.get(), QString::fromUtf8(c.text), 0), c.matches) << c.index << " " << c.text;
        EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), c.id ? c.id : first) << c.index << " " << c.text;
    }
    // No case may raise a message, including those that fail to match or convert.
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

TEST_F(IncrementalSeekTest, EmptyTextGoesToTheFirstRecord)
{
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    t->Open();
    // Starting at the last record shows that empty text moves the cursor back to the first.
    t->Last();
    EXPECT_TRUE(IncrementalSeek(t.get(), QString(), 0));
    EXPECT_EQ(NameOf(t.get()), QStringLiteral("ABC"));
}

TEST_F(IncrementalSeekTest, WithoutLocateTheNearestKeyIsTaken)
{
    // With the locate method off, a failed seek still moves to the nearest key: "45" lands on Qty
    // 50 but returns False. The setting is global, so it is restored at the end.
    GlobalIntl()->UseLocateMethodForSearch = false;
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    t->Open();
    EXPECT_FALSE(IncrementalSeek(t.get(), QStringLiteral("45"), 0));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Qty"))->AsInteger(), 50);   // the nearest key
    EXPECT_TRUE(IncrementalSeek(t.get(), QStringLiteral("20"), 0));
    GlobalIntl()->UseLocateMethodForSearch = true;
}

TEST_F(IncrementalSeekTest, NarrowSearchShowsExactlyTheKeysBeginningWithTheText)
{
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    t->SetNarrowSearch(true);
    t->Open();
    // Walks the visible records from First to Eof, so the list shows exactly what the narrowed
    // view holds.
    auto names = [&] {
        QStringList out;
        for (t->First(); !t->Eof(); t->Next())
            out << NameOf(t.get());
        return out;
    };
    EXPECT_TRUE(IncrementalSeek(t.get(), QStringLiteral("ab"), 0));
    // "abĀ" is kept: padding with an upper character would have left it out.
    EXPECT_EQ(names(), QStringList({"ABC", "abc", "abd", QString::fromUtf8("ab\u0100")}));
    EXPECT_TRUE(IncrementalSeek(t.get(), QStringLiteral("abc"), 0));
    EXPECT_EQ(names(), QStringList({"ABC", "abc"}));
    // No key begins with "abx", so the view is left empty.
    EXPECT_FALSE(IncrementalSeek(t.get(), QStringLiteral("abx"), 0));
    EXPECT_EQ(t->RecordCount(), 0);
    EXPECT_TRUE(IncrementalSeek(t.get(), QString(), 0));   // the whole table again
    EXPECT_EQ(t->RecordCount(), 8);
    EXPECT_EQ(t->NarrowSearchUpperChar(), 255);
    // The wait cursor was shown at most one level deep during narrowing and is back to zero
    // afterwards.
    EXPECT_EQ(Scripted.S.MaxWaitCursorDepth, 1);
    EXPECT_EQ(Scripted.S.WaitCursorDepth, 0);

    // A number key narrows to the keys from the text on.
    auto q = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    q->SetNarrowSearch(true);
    q->Open();
    // On a number key, "60" keeps the keys from 60 upward, three records here.
    EXPECT_TRUE(IncrementalSeek(q.get(), QStringLiteral("60"), 0));
    EXPECT_EQ(q->RecordCount(), 3);
}

TEST_F(IncrementalSeekTest, OnlyIndexedLibraryTablesSeek)
{
    TTable plain;
    plain.SetSessionName(QStringLiteral("DaSession"));
    plain.SetDatabaseName(QStringLiteral("dadb"));
    plain.SetTableName(QStringLiteral("Items"));
    plain.Open();
    // A plain TTable is refused with the first message. The library table opened from query text
    // has no index and gives the second. The query gives False with no message.
    EXPECT_FALSE(IncrementalSeek(&plain, QStringLiteral("a"), 0));
    auto q = Table(QString());
    q->SetQueryText(QStringLiteral("SELECT * FROM Items"));
    q->Open();
    EXPECT_FALSE(IncrementalSeek(q.get(), QStringLiteral("a"), 0));
    auto query = Query(QStringLiteral("SELECT * FROM Items"));
    query->Open();
    EXPECT_FALSE(IncrementalSeek(query.get(), QStringLiteral("a"), 0));   // no table: silently False
    EXPECT_EQ(Scripted.S.Messages,
              QStringList({QStringLiteral("Incremental Search - TTable component not supported. Use TdaTable instead."),
                           QStringLiteral("Table Table1: Table index not found")}));
}

TEST_F(IncrementalSeekTest, LaterIndexFieldsKeepTheEarlierValues)
{
    // A two-field index, so the seek can target the second key field.
    Exec("CREATE INDEX ByCatName ON Items (CatId COLLATE NOCASE, Name COLLATE NOCASE)");
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByCatName"));
    t->Open();
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 3));   // CatId 1
    // The cursor sits on Id 3 with CatId 1. Seeking "AB" on field 1 keeps CatId 1 and reaches the
    // name "abc" there, Id 5.
    EXPECT_TRUE(IncrementalSeek(t.get(), QStringLiteral("AB"), 1));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), 5);   // CatId 1, "abc"
    EXPECT_TRUE(t->SeekNearestKey(QStringLiteral("abd"), 1));
    EXPECT_EQ(t->FieldByName(QStringLiteral("Id"))->AsInteger(), 7);
}

}  // namespace
