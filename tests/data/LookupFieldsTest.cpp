// Calculated lookup fields end to end on the fixture's Items, Cats and Shades.
#include "data/LookupFields.h"
#include "tests/data/DaFixture.h"

namespace {

// Fixture over DaTest that builds an Items query with three calculated lookup fields, plus a
// helper that reads any field back as text.
class LookupFieldsTest : public DaTest {
protected:
    // Items with CatTitle (two-field key on Cats), CatDescr (the same table and link: a
    // memo display field) and ShadeTitle (three-field key on Shades, the index named by its
    // fields).
    std::unique_ptr<TdaQuery> ItemsWithLookups()
    {
        // The lookup lines below fill these three calculated string fields, each 30 characters
        // wide, from the Cats and Shades tables.
        auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
        q->AddCalcField(QStringLiteral("CatTitle"), ftString, 30);
        q->AddCalcField(QStringLiteral("CatDescr"), ftString, 30);
        q->AddCalcField(QStringLiteral("ShadeTitle"), ftString, 30);
        // Each lookup line reads field;database;table;shown field;… The line at index i of
        // LookupFields goes with the line at index i of LookupLinks, which is why a later test
        // inserts into both lists at position 0.
        q->LookupFields().SetText(QStringLiteral("CatTitle;dadb;Cats;Title;\n"
                                                 "CatDescr;dadb;Cats;Descr;\n"
                                                 "ShadeTitle;dadb;Shades.db;Title;;CatId;Sub;Shade;N"));
        // Each link line lists master and lookup field names in pairs: two pairs for the Cats
        // lines and three for Shades. The second line differs from the first only in the letter
        // case of its master names.
        q->LookupLinks().SetText(QStringLiteral("CatId;CatId;Sub;Sub\n"
                                                "catid;CatId;sub;Sub\n"
                                                "CatId;CatId;Sub;Sub;Shade;Shade"));
        return q;
    }
    // Goes through AsString, so a lookup that found nothing and one whose key fields are null both
    // read as an empty QString in the tables below.
    static QString Text(TDataSet* ds, const char* field) { return ds->FieldByName(QString::fromUtf8(field))->AsString(); }
};

TEST_F(LookupFieldsTest, ShownClearedAndOneTablePerLink)
{
    auto q = ItemsWithLookups();
    q->Open();
    struct Row {
        int id;
        const char* cat;
        const char* descr;
        const char* shade;
    };
    // Expected texts per Id for CatTitle, CatDescr and ShadeTitle. Id 5 shows that the Cats lines
    // can succeed while the Shades line, on a different link, finds nothing.
    const Row rows[] = {
        {1, "Fruit A", "first", "pale A"},
        {2, "Tropical", "third", "pale T"},
        {3, "Fruit B", "second", "deep B"},
        {4, "", "", ""},            // CatId 3: no such category
        {5, "Fruit A", "first", ""}, // (1, a, y): no such shade
        {8, "", "", ""},            // nulls
    };
    for (const Row& r : rows) {
        // ASSERT rather than EXPECT: if Locate missed, the field reads would compare some other
        // record against this row's texts.
        ASSERT_TRUE(q->Locate(QStringLiteral("Id"), r.id));
        EXPECT_EQ(Text(q.get(), "CatTitle"), QString::fromUtf8(r.cat)) << r.id;
        EXPECT_EQ(Text(q.get(), "CatDescr"), QString::fromUtf8(r.descr)) << r.id;
        EXPECT_EQ(Text(q.get(), "ShadeTitle"), QString::fromUtf8(r.shade)) << r.id;
    }
    // The two Cats lines with equal links (ignoring case) share one table.
    EXPECT_EQ(q->LookupTables().Count(), 2);
    // The lookup tables are expected to be opened read-only.
    EXPECT_TRUE(q->LookupTables()[0].Table->ReadOnly());
    // Closing frees them; they come back on the next use.
    q->Close();
    // Zero after Close: the lookup tables live only while the query is open.
    EXPECT_EQ(q->LookupTables().Count(), 0);
    q->Open();
    // After reopening, the current record is Id 1 again, so CatTitle reads Fruit A once the tables
    // are opened anew.
    EXPECT_EQ(Text(q.get(), "CatTitle"), QStringLiteral("Fruit A"));
}

TEST_F(LookupFieldsTest, MissingMasterFieldHidesTheFieldAndMissingTableIsSkipped)
{
    auto q = ItemsWithLookups();
    q->AddCalcField(QStringLiteral("Bad"), ftString, 30);
    q->AddCalcField(QStringLiteral("Orphan"), ftString, 30);
    // Inserting at 0 into both lists keeps the pairing by index: Bad takes the CatId;CatId link,
    // and the three original lines move to indexes 1 to 3 together with their links.
    q->LookupFields().Insert(0, QStringLiteral("Bad;dadb;NoSuchTable;Title;"));
    q->LookupLinks().Insert(0, QStringLiteral("CatId;CatId"));
    q->Open();
    // A lookup table that cannot be found leaves the field blank, and no message is posted for it.
    EXPECT_EQ(Text(q.get(), "Bad"), QString());
    EXPECT_EQ(Text(q.get(), "CatTitle"), QStringLiteral("Fruit A"));   // the other lines go on
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());

    q->Close();
    // Appended to both lists, so Orphan's line and the NoSuchField link share an index;
    // NoSuchField is not a field of Items.
    q->LookupFields().Add(QStringLiteral("Orphan;dadb;Cats;Title;"));
    q->LookupLinks().Add(QStringLiteral("NoSuchField;CatId"));
    q->Open();
    EXPECT_EQ(Text(q.get(), "CatTitle"), QStringLiteral("Fruit A"));
    // A master field missing from the dataset hides the calculated field instead of raising, and
    // the other fields stay visible.
    EXPECT_FALSE(q->FieldByName(QStringLiteral("Orphan"))->Visible());
    EXPECT_TRUE(q->FieldByName(QStringLiteral("CatTitle"))->Visible());
}

TEST_F(LookupFieldsTest, LinkLinesOutsideOneToSixPairsFindNothing)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    q->AddCalcField(QStringLiteral("CatTitle"), ftString, 30);
    q->LookupFields().SetText(QStringLiteral("CatTitle;dadb;Cats;Title;"));
    // Three items cannot be split into master/lookup pairs, so the CatTitle line finds nothing.
    q->LookupLinks().SetText(QStringLiteral("CatId;CatId;Sub"));   // an odd item count
    q->Open();
    EXPECT_EQ(Text(q.get(), "CatTitle"), QString());
    q->Close();
    // Fourteen items make seven pairs, one more than a link line may hold, which again yields a
    // blank.
    q->LookupLinks().SetText(QStringLiteral("CatId;CatId;Sub;Sub;Id;a;Id;b;Id;c;Id;d;Id;e"));   // seven pairs
    q->Open();
    EXPECT_EQ(Text(q.get(), "CatTitle"), QString());
}

TEST_F(LookupFieldsTest, LookupRecordAndResultField)
{
    auto q = ItemsWithLookups();
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 3));
    QString key;
    TField* shown = nullptr;
    // For a lookup-bound field the call returns true. It fills key with "1" for Id 3's record and
    // points shown at the lookup table's Title field.
    EXPECT_TRUE(FindLookupRecordForField(q->FieldByName(QStringLiteral("CatTitle")), key, shown));
    EXPECT_EQ(key, QStringLiteral("1"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FieldName(), QStringLiteral("Title"));
    TField* name = q->FieldByName(QStringLiteral("Name"));
    // A field with no lookup line returns false, and shown comes back as the field passed in, so
    // the caller still has a field to show.
    EXPECT_FALSE(FindLookupRecordForField(name, key, shown));
    EXPECT_EQ(shown, name);

    // Values for another record come from the getter.
    int nested = 0;
    // The getter answers for another record. CatId, in any letter case, gives 2, and every other
    // master field, here Sub, gives "b", which together form Tropical's key. Each call also starts
    // a nested search and counts it when that search answers nullptr.
    TdaFieldValueGetter getter = [&](const QString& field) -> QVariant {
        // A search started while one runs answers nothing.
        if (FindLookupResultField(q.get(), q->FieldByName(QStringLiteral("CatTitle")), nullptr) == nullptr)
            ++nested;
        return field.compare(QStringLiteral("CatId"), Qt::CaseInsensitive) == 0 ? QVariant(2) : QVariant(QStringLiteral("b"));
    };
    TField* result = FindLookupResultField(q.get(), q->FieldByName(QStringLiteral("CatTitle")), getter);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->AsString(), QStringLiteral("Tropical"));
    // Two calls, one per link pair of the CatTitle line (CatId and Sub), and both nested searches
    // answered nothing.
    EXPECT_EQ(nested, 2);
    // A field with no lookup line has no result field.
    EXPECT_EQ(FindLookupResultField(q.get(), name, nullptr), nullptr);
}

TEST_F(LookupFieldsTest, SyncLookupTablePositionsAGivenTable)
{
    auto q = ItemsWithLookups();
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 2));
    auto shades = Table(QStringLiteral("Shades"));
    shades->Open();
    QString master;
    // Field names match ignoring case. master receives CatId, the first master field of the
    // ShadeTitle link, and the Shades table is moved to the row for Id 2.
    EXPECT_TRUE(SyncLookupTable(q.get(), shades.get(), QStringLiteral("shadetitle"), master));
    EXPECT_EQ(master, QStringLiteral("CatId"));
    EXPECT_EQ(Text(shades.get(), "Title"), QStringLiteral("pale T"));
    auto cats = Table(QStringLiteral("Cats"));
    cats->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 4));
    // Id 4's CatId has no Cats row, so syncing fails; Name has no lookup line at all.
    EXPECT_FALSE(SyncLookupTable(q.get(), cats.get(), QStringLiteral("CatTitle"), master));
    EXPECT_FALSE(SyncLookupTable(q.get(), cats.get(), QStringLiteral("Name"), master));
}

TEST_F(LookupFieldsTest, PlatformLookupFieldsThroughTheirLookupDataSet)
{
    auto cats = Table(QStringLiteral("Cats"));
    cats->Open();
    auto q = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    auto field = TField::Create(ftString, 30);
    // AddField takes over the created field and returns a raw pointer to it for configuration.
    TField* f = q->AddField(std::move(field), QStringLiteral("CatLookup"), fkLookup);
    f->SetLookupDataSet(cats.get());
    f->SetKeyFields(QStringLiteral("CatId;Sub"));
    f->SetLookupKeyFields(QStringLiteral("CatId;Sub"));
    f->SetLookupResultField(QStringLiteral("Title"));
    q->Open();
    ASSERT_TRUE(q->Locate(QStringLiteral("Id"), 3));
    // With a null getter the key values come from the current record. Id 3 resolves to Fruit B
    // through the field's own LookupDataSet, not through lookup lines.
    TField* result = FindLookupResultField(q.get(), f, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->AsString(), QStringLiteral("Fruit B"));
}

}  // namespace
