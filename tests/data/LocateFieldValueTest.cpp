// The record search: match kinds and case, numbers, memos and rich text, the index
// shortcut, and where the dataset stands afterwards.
#include "data/LocateFieldValue.h"
#include "tests/data/DaFixture.h"

namespace {

// Adds IdOf to the dataset fixture so that each test can tell which record a search left current.
class LocateTest : public DaTest {
protected:
    // Reads the current record's Id, which is how every test here sees where a search left the
    // dataset.
    static qint64 IdOf(TDataSet* ds) { return ds->FieldByName(QStringLiteral("Id"))->AsInteger(); }
};

// With the first-search flag true, the search begins at the first record whatever the current one
// is. For example, "AN" finds Id 2 although the dataset starts at 3. When nothing matches, the
// dataset must end on Id 3 again.
TEST_F(LocateTest, MatchKindsAndCaseOnAScan)
{
    struct Case {
        const char* field;
        const char* value;
        TdaLocateMatchType match;
        bool caseSensitive;
        // A nonzero id is the record expected to become current.
        int id;   // 0: not found
    };
    const Case cases[] = {
        {"Name", "abc", mtExactMatch, false, 4},        // "ABC" without case
        {"Name", "abc", mtExactMatch, true, 5},
        {"Name", "ab", mtExactMatch, false, 0},
        {"Name", "ab", mtPartialMatchStart, false, 4},
        {"Name", "ab", mtPartialMatchStart, true, 5},
        {"Name", "AN", mtPartialMatchAny, false, 2},
        {"Name", "AN", mtPartialMatchAny, true, 0},
        {"Name", "a~o", mtPartialMatchAny, false, 8},
        {"Sub", "", mtExactMatch, false, 8},             // an empty value matches an empty field
        {"Sub", "", mtPartialMatchStart, false, 1},      // the empty beginning matches anything
        {"Price", "1.50", mtExactMatch, false, 1},       // float fields compare numbers
        {"Price", "6", mtExactMatch, false, 7},
        {"Price", "abc", mtExactMatch, false, 0},
        {"Price", "2.2", mtPartialMatchStart, false, 2}, // beginnings compare texts
        {"Code", "-3", mtExactMatch, false, 2},          // a negative smallint by its signed text
        {"Qty", "5", mtPartialMatchStart, false, 5},
        {"Flag", "false", mtExactMatch, false, 2},
        {"Born", "2/29/2024", mtExactMatch, false, 4},   // dates as short dates
        {"Notes", "RED", mtPartialMatchAny, false, 1},   // memos
        {"Notes", "RED", mtPartialMatchAny, true, 3},
        {"Notes", "curved fruit", mtPartialMatchAny, false, 2},   // rich text in its plain text
        {"Notes", "\\b", mtPartialMatchAny, false, 0},
        {"Notes", "plain", mtExactMatch, false, 5},
    };
    // Opens a new query for each case, so no case depends on where the previous one left the
    // dataset.
    for (const Case& c : cases) {
        auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
        q->Open();
        // Id 3 is a start that is neither the first record nor any expected hit, so "back where it
        // started" is visible.
        ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 3));
        const bool found = LocateFieldValue(true, q.get(), QString::fromUtf8(c.field), QString::fromUtf8(c.value),
                                            c.match, c.caseSensitive);
        EXPECT_EQ(found, c.id != 0) << c.field << " " << c.value;
        // For a miss, the expected Id is the starting 3, not the first or last record.
        EXPECT_EQ(IdOf(q.get()), c.id ? c.id : 3) << c.field << " " << c.value;   // or back where it started
    }
    // None of the cases, including the non-numeric text on the float field, may record a message.
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

// A first search followed by repeated next searches must visit every match in dataset order, each
// exactly once.
TEST_F(LocateTest, NextSearchesOnFromTheCurrentRecord)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->Open();
    QList<qint64> hits;
    // Passing true starts at the first record and finds Id 1. Each false call continues after the
    // current record.
    if (LocateFieldValue(true, q.get(), QStringLiteral("Name"), QStringLiteral("A"), mtPartialMatchAny, false))
        hits << IdOf(q.get());
    while (LocateFieldValue(false, q.get(), QStringLiteral("Name"), QStringLiteral("A"), mtPartialMatchAny, false))
        hits << IdOf(q.get());
    // Id 3 is missing because its name equals "CHERRY" without case, which contains no "a".
    EXPECT_EQ(hits, QList<qint64>({1, 2, 4, 5, 6, 7, 8}));
    // The final failing next search leaves the last hit current instead of moving.
    EXPECT_EQ(IdOf(q.get()), 8);   // the last hit stays current
}

// Searches on the first field of the active index, here ByName, use the index. Further next
// searches stop where matches end in index order.
TEST_F(LocateTest, IndexShortcutOnTheFirstIndexField)
{
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    t->Open();
    // Starting at the last record shows that a first search still finds the earliest match in
    // index order.
    t->Last();
    // Beginning match: the index jumps, and Next stops at the first record that does not match.
    EXPECT_TRUE(LocateFieldValue(true, t.get(), QStringLiteral("Name"), QStringLiteral("ab"), mtPartialMatchStart, false));
    QStringList names{NameOf(t.get())};
    while (LocateFieldValue(false, t.get(), QStringLiteral("Name"), QStringLiteral("ab"), mtPartialMatchStart, false))
        names << NameOf(t.get());
    EXPECT_EQ(names, QStringList({"ABC", "abc", "abd", QString::fromUtf8("ab\u0100")}));
    EXPECT_EQ(NameOf(t.get()), QString::fromUtf8("ab\u0100"));

    // A text that sorts before the current record answers False without moving.
    EXPECT_FALSE(LocateFieldValue(false, t.get(), QStringLiteral("Name"), QStringLiteral("aa"), mtPartialMatchStart, false));
    EXPECT_EQ(NameOf(t.get()), QString::fromUtf8("ab\u0100"));

    // Exact match with the current record matching: Next scans the following records.
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 4));
    // Id 4 ("ABC") already matches "abc" without case. A next search skips the current record and
    // finds Id 5.
    EXPECT_TRUE(LocateFieldValue(false, t.get(), QStringLiteral("Name"), QStringLiteral("abc"), mtExactMatch, false));
    EXPECT_EQ(IdOf(t.get()), 5);
    EXPECT_TRUE(LocateFieldValue(true, t.get(), QStringLiteral("Name"), QStringLiteral("CHERRY"), mtExactMatch, false));
    EXPECT_EQ(IdOf(t.get()), 3);
    // A case-sensitive search on a case-insensitive index scans instead.
    EXPECT_TRUE(LocateFieldValue(true, t.get(), QStringLiteral("Name"), QStringLiteral("abc"), mtExactMatch, true));
    EXPECT_EQ(IdOf(t.get()), 5);
}

// An exact search on the first field of the ByQty number index must handle text that is not a
// number without errors.
TEST_F(LocateTest, ExactSearchOnANumberIndexWithText)
{
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    t->Open();
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 3));
    // Not a number: no match, no conversion error, no move.
    EXPECT_FALSE(LocateFieldValue(true, t.get(), QStringLiteral("Qty"), QStringLiteral("abc"), mtExactMatch, false));
    EXPECT_EQ(IdOf(t.get()), 3);
    EXPECT_TRUE(LocateFieldValue(true, t.get(), QStringLiteral("Qty"), QStringLiteral("70"), mtExactMatch, false));
    EXPECT_EQ(IdOf(t.get()), 7);
    // A number with no matching key also gives false, and the cursor stays on Id 7 from the
    // previous hit.
    EXPECT_FALSE(LocateFieldValue(true, t.get(), QStringLiteral("Qty"), QStringLiteral("71"), mtExactMatch, false));
    EXPECT_EQ(IdOf(t.get()), 7);   // FindKey stays where it was
}

// A calculated field, which no index can serve, must still be searchable, with next searches and
// restore on failure working as for stored fields.
TEST_F(LocateTest, CalculatedFieldNextFromTheLastRecord)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->AddCalcField(QStringLiteral("Upper"), ftString, 20);
    // Upper is filled for each record from Name, so the search compares against computed values.
    q->OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("Upper"))->SetAsString(ds->FieldByName(QStringLiteral("Name"))->AsString().toUpper());
    };
    q->Open();
    EXPECT_TRUE(LocateFieldValue(true, q.get(), QStringLiteral("Upper"), QStringLiteral("cherry"), mtExactMatch, false));
    EXPECT_EQ(IdOf(q.get()), 3);
    // The next search continues after Id 3 and reaches Id 8, the only later record whose
    // upper-cased name starts with "Z".
    EXPECT_TRUE(LocateFieldValue(false, q.get(), QStringLiteral("Upper"), QStringLiteral("Z"), mtPartialMatchStart, false));
    EXPECT_EQ(IdOf(q.get()), 8);
    // On the last record, which matches, Next finds no more.
    EXPECT_FALSE(LocateFieldValue(false, q.get(), QStringLiteral("Upper"), QStringLiteral("Z"), mtPartialMatchStart, false));
    EXPECT_EQ(IdOf(q.get()), 8);
    // Not found: back where the search started.
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 2));
    // A failed first search returns to Id 2, where it started, not to the last record scanned.
    EXPECT_FALSE(LocateFieldValue(true, q.get(), QStringLiteral("Upper"), QStringLiteral("nothing"), mtExactMatch, false));
    EXPECT_EQ(IdOf(q.get()), 2);
}

// FindFieldValue accepts the current record when it already matches, searches from the first
// record otherwise, and reports an unknown field name as a message.
TEST_F(LocateTest, FindFieldValueAnswersTheCurrentRecordFirst)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 5));
    // Id 5 holds "abc", which equals "ABC" without case, so the dataset does not move.
    EXPECT_TRUE(FindFieldValue(q.get(), QStringLiteral("ABC"), QStringLiteral("Name"), mtExactMatch, false));
    EXPECT_EQ(IdOf(q.get()), 5);   // "abc" already equals without case
    // With case, Id 5 no longer matches, and the search from the first record lands on Id 4.
    EXPECT_TRUE(FindFieldValue(q.get(), QStringLiteral("ABC"), QStringLiteral("Name"), mtExactMatch, true));
    EXPECT_EQ(IdOf(q.get()), 4);   // searched from the first record
    EXPECT_FALSE(FindFieldValue(q.get(), QStringLiteral("x"), QStringLiteral("Nope"), mtExactMatch, false));
    // An unknown field gives false and exactly one message naming the field.
    EXPECT_EQ(Scripted.S.Messages, QStringList{QStringLiteral("Field Nope not found.")});
}

// Checks the helpers on their own: text matching, conversion of stored values to text, float-field
// detection and questions about the active index.
TEST_F(LocateTest, HelpersOfTheSearch)
{
    // The first argument is the field's text and the second is the searched value. An empty value
    // equals only an empty field text under exact match.
    EXPECT_TRUE(MatchFieldText(QString(), QString(), mtExactMatch, false));
    EXPECT_FALSE(MatchFieldText(QStringLiteral("a"), QString(), mtExactMatch, false));
    EXPECT_TRUE(MatchFieldText(QStringLiteral("abc"), QStringLiteral("ABC"), mtExactMatch, false));
    EXPECT_FALSE(MatchFieldText(QStringLiteral("abc"), QStringLiteral("ABC"), mtExactMatch, true));
    EXPECT_TRUE(MatchFieldText(QStringLiteral("xabc"), QStringLiteral("AB"), mtPartialMatchAny, false));
    // "AB" occurs in "xabc" but not at its start, so only the match-anywhere form accepts it.
    EXPECT_FALSE(MatchFieldText(QStringLiteral("xabc"), QStringLiteral("AB"), mtPartialMatchStart, false));
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->Open();
    struct Case {
        const char* field;
        QVariant storage;
        const char* text;
    };
    // Each stored form must convert to the text a search compares against: a negative integer to
    // "-3", the boolean 1 to "True", an ISO date to the short date "2/29/2024", and an empty
    // variant to "".
    const Case cases[] = {
        {"Code", QVariant(qint64(-3)), "-3"},       {"Flag", QVariant(qint64(1)), "True"},
        {"Price", QVariant(2.25), "2.25"},          {"Born", QVariant(QStringLiteral("2024-02-29")), "2/29/2024"},
        {"Name", QVariant(QStringLiteral("x")), "x"}, {"Name", QVariant(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldBufferToText(q->FieldByName(QString::fromUtf8(c.field)), c.storage), QString::fromUtf8(c.text))
            << c.field;
    EXPECT_TRUE(IsFloatField(q->FieldByName(QStringLiteral("Price"))));
    EXPECT_FALSE(IsFloatField(q->FieldByName(QStringLiteral("Qty"))));
    // The query has no active index, so it answers false.
    EXPECT_FALSE(IsActiveIndexCaseSensitive(q.get()));
    auto t = Table(QStringLiteral("Items"), QStringLiteral("ByNameCase"));
    t->Open();
    EXPECT_TRUE(IsActiveIndexCaseSensitive(t.get()));
    // Switching the index on an open table changes the answer at once.
    t->SetIndexName(QStringLiteral("ByName"));
    EXPECT_FALSE(IsActiveIndexCaseSensitive(t.get()));
    // ByName's first field, Name, exists in the table, so this is true.
    EXPECT_TRUE(ActiveIndexFirstFieldExists(t.get()));
}

}  // namespace
