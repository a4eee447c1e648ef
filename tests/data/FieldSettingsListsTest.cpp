// The per-field settings lists: picture lines, ControlType entries, rich-text marks,
// pruning, and components without the lists.
#include "data/DaQBE.h"
#include "data/DaStoredProc.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "tests/data/DaFixture.h"

#include "platform/db/Query.h"

namespace {

// Empty subclass that gives these tests their own suite name while reusing DaTest's database and
// its Table and Query helpers.
class FieldSettingsTest : public DaTest {};

TEST_F(FieldSettingsTest, PictureMaskLinesReadAndWrite)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items"));
    struct Case {
        const char* lines;      // PictureMasks, lines separated by '|'
        const char* field;
        const char* mask;
        bool autoFill, useInGrid;
    };
    // Each case replaces the whole PictureMasks list, then reads back one field's mask and two
    // flags. A line's parts are tab-separated: field name, mask, auto-fill flag and use-in-grid
    // flag.
    const Case cases[] = {
        {"", "Name", "", true, true},                                   // absent line: both flags True
        {"Name\t&*?", "Name", "&*?", false, false},                     // short line: both flags False
        {"name\t###\tT\tF", "NAME", "###", true, false},                // names ignore case
        {"Qty\t#\tT\tT|Name\t?\tF\tT", "Name", "?", false, true},       // the field's own line
        {"Name\t?\tX\tt", "Name", "?", false, false},                   // anything but "T" is False
        {"Name\t?\tT|Name\t#\tF", "Name", "?", true, false},           // the first line wins
    };
    for (const Case& c : cases) {
        // '|' in the case text stands for a line break, so one case can hold several lines.
        q->PictureMasks().SetText(QString::fromUtf8(c.lines).replace(QLatin1Char('|'), QLatin1Char('\n')));
        QString mask;
        // Both flags start False, so a case expecting True shows the function wrote them.
        bool autoFill = false, useInGrid = false;
        GetFieldPictureMask(q.get(), QString::fromUtf8(c.field), true, mask, autoFill, useInGrid);
        EXPECT_EQ(mask, QString::fromUtf8(c.mask)) << c.lines;
        EXPECT_EQ(autoFill, c.autoFill) << c.lines;
        EXPECT_EQ(useInGrid, c.useInGrid) << c.lines;
    }
}

TEST_F(FieldSettingsTest, SetFieldPictureMaskRewritesAddsAndDeletes)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items"));
    TStringList& masks = q->PictureMasks();
    // Name has no line yet, so one is appended with the name, the mask and T/F for the two flags.
    SetFieldPictureMask(q.get(), QStringLiteral("Name"), QStringLiteral("&*?"), true, false, true, true, true);
    EXPECT_EQ(masks.Text(), QStringLiteral("Name\t&*?\tT\tF\n"));
    // Only the flags asked for change; the rest keeps the line's values.
    SetFieldPictureMask(q.get(), QStringLiteral("NAME"), QStringLiteral("ignored"), false, true, false, false, true);
    // The stored mask and first flag are kept, the name is now spelled as passed, and the second
    // flag has become T.
    EXPECT_EQ(masks.Text(), QStringLiteral("NAME\t&*?\tT\tT\n"));
    // Qty is a different field, so its line is appended after the existing one.
    SetFieldPictureMask(q.get(), QStringLiteral("Qty"), QStringLiteral("#"), false, false, true, true, true);
    EXPECT_EQ(masks.Count(), 2);
    EXPECT_EQ(masks[1], QStringLiteral("Qty\t#\tF\tF"));
    // An empty mask deletes the field's line; without a line it adds nothing.
    SetFieldPictureMask(q.get(), QStringLiteral("name"), QString(), true, true, true, false, false);
    EXPECT_EQ(masks.Text(), QStringLiteral("Qty\t#\tF\tF\n"));
    // Price has no line, so the empty mask neither adds nor removes one.
    SetFieldPictureMask(q.get(), QStringLiteral("Price"), QString(), true, true, true, true, true);
    EXPECT_EQ(masks.Count(), 1);
}

TEST_F(FieldSettingsTest, ControlTypeEntryLastExactLineWins)
{
    auto t = Table(QStringLiteral("Items"));
    // Lines are semicolon-separated: field, control kind, then parameters. Of the two exact "Flag"
    // lines, the later one gives the result.
    t->ControlType().SetText(QStringLiteral("Flag;CheckBox;1;0\n"
                                            "flag;Combo;Other\n"
                                            "Notes;RichEdit\n"
                                            "Flag;CheckBox;Yes;No;extra;more\n"
                                            "Qty"));
    struct Case {
        const char* field;
        const char* kind;
        const char* params;
    };
    // "FLAG" matches no line exactly, and the "Qty" line has no kind, so both give empty outputs.
    const Case cases[] = {
        {"Flag", "CheckBox", "Yes;No;extra;more"},
        {"flag", "Combo", "Other"},
        {"FLAG", "", ""},
        {"Notes", "RichEdit", ""},
        {"Qty", "", ""},
        {"Missing", "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start as "x", so each case shows the function clears them when nothing
        // matches.
        QString kind = QStringLiteral("x"), params = QStringLiteral("x");
        GetControlTypeEntry(t.get(), QString::fromUtf8(c.field), kind, params);
        EXPECT_EQ(kind, QString::fromUtf8(c.kind)) << c.field;
        EXPECT_EQ(params, QString::fromUtf8(c.params)) << c.field;
    }
    // Parameters stop at 255 characters.
    t->ControlType().SetText(QStringLiteral("Name;Combo;") + QString(300, QLatin1Char('p')));
    QString kind, params;
    GetControlTypeEntry(t.get(), QStringLiteral("Name"), kind, params);
    EXPECT_EQ(params.size(), 255);
    // Kind names compare without regard to case: lookupcombo and COMBO count as kinds with a
    // control, while CheckBox does not.
    EXPECT_TRUE(IsControlKindWithControl(QStringLiteral("lookupcombo")));
    EXPECT_TRUE(IsControlKindWithControl(QStringLiteral("COMBO")));
    EXPECT_FALSE(IsControlKindWithControl(QStringLiteral("CheckBox")));
}

TEST_F(FieldSettingsTest, RichTextFieldByControlTypeOrData)
{
    auto t = Table(QStringLiteral("Items"));
    t->Open();
    TField* notes = t->FieldByName(QStringLiteral("Notes"));
    TField* name = t->FieldByName(QStringLiteral("Name"));
    // Id 2's Notes value holds rich text. Passing true lets the field's data decide, while false
    // looks only at ControlType.
    ASSERT_TRUE(t->Locate(QStringLiteral("Id"), 2));   // Banana holds rich text
    EXPECT_FALSE(IsRichTextField(notes, false));
    EXPECT_TRUE(IsRichTextField(notes, true));
    t->First();   // apple: plain text
    EXPECT_FALSE(IsRichTextField(notes, true));
    // The mark is a case-sensitive prefix of a ControlType line.
    t->ControlType().SetText(QStringLiteral("Notes;richedit"));
    EXPECT_FALSE(IsRichTextField(notes, false));
    t->ControlType().SetText(QStringLiteral("Notes;RichEditor;x"));
    EXPECT_TRUE(IsRichTextField(notes, false));
    // Only blob fields hold rich text.
    t->ControlType().SetText(QStringLiteral("Name;RichEdit"));
    EXPECT_FALSE(IsRichTextField(name, true));
}

TEST_F(FieldSettingsTest, DropEntriesOfMissingFieldsKeepsListsAligned)
{
    auto q = Query(QStringLiteral("SELECT Id, Name, CatId, Sub FROM Items"));
    // CatTitle is a calculated field, so it exists once the query opens, while Gone and Other
    // never do.
    q->AddCalcField(QStringLiteral("CatTitle"), ftString, 30);
    q->LookupFields().SetText(QStringLiteral("Gone;dadb;Cats;Title;\n"
                                             "CatTitle;dadb;Cats;Title;\n"
                                             "Other;dadb;Cats;Title;"));
    q->LookupLinks().SetText(QStringLiteral("L0;X\nCatId;CatId;Sub;Sub\nL2;X"));
    // ControlType lines are checked on their own. Price is not in the select list and goes.
    // Lowercase cattitle stays, so this match ignores case.
    q->ControlType().SetText(QStringLiteral("Name;Combo;c\nPrice;CheckBox;1;0\ncattitle;Combo;x"));
    // A closed dataset has no fields to compare with: nothing is dropped.
    DropEntriesOfMissingFields(q.get(), &q->LookupFields(), &q->LookupLinks(), &q->ControlType());
    EXPECT_EQ(q->LookupFields().Count(), 3);
    q->Open();
    // Once open, the dataset has fields, so each line naming a field it lacks is removed.
    DropEntriesOfMissingFields(q.get(), &q->LookupFields(), &q->LookupLinks(), &q->ControlType());
    EXPECT_EQ(q->LookupFields().Text(), QStringLiteral("CatTitle;dadb;Cats;Title;\n"));
    EXPECT_EQ(q->LookupLinks().Text(), QStringLiteral("CatId;CatId;Sub;Sub\n"));
    EXPECT_EQ(q->ControlType().Text(), QStringLiteral("Name;Combo;c\ncattitle;Combo;x\n"));
}

TEST_F(FieldSettingsTest, LookupLineAccessors)
{
    auto q = Query(QStringLiteral("SELECT * FROM Items"));
    // The first line has too few parts. The third has an empty fifth part with more after it, yet
    // its display field is still read as Title.
    q->LookupFields().SetText(QStringLiteral("Short;db\nCatTitle;dadb;Cats;Title;\nShadeTitle;dadb;Shades.db;Title;;CatId;N"));
    // The CatId links line sits at position 1, beside the CatTitle lookup line, which is how
    // GetLookupLinkForField finds it.
    q->LookupLinks().SetText(QStringLiteral("a;b\nCatId;CatId;Sub;Sub\nCatId;CatId"));
    q->AddCalcField(QStringLiteral("CatTitle"), ftString, 30);
    q->Open();
    QString link, name, db, table, display;
    GetLookupLinkForField(q.get(), QStringLiteral("CatTitle"), link);
    EXPECT_EQ(link, QStringLiteral("CatId;CatId;Sub;Sub"));
    GetLookupLinkForField(q.get(), QStringLiteral("cattitle"), link);
    EXPECT_EQ(link, QString());   // exact names
    GetLookupDisplayFieldName(q.get(), QStringLiteral("ShadeTitle"), name);
    EXPECT_EQ(name, QStringLiteral("Title"));
    // The four outputs come from CatTitle's line: database, table, the paired links line and the
    // display field.
    GetLookupTableInfo(q->FieldByName(QStringLiteral("CatTitle")), db, table, link, display);
    EXPECT_EQ(QStringList({db, table, link, display}),
              QStringList({"dadb", "Cats", "CatId;CatId;Sub;Sub", "Title"}));
    // A field without a line: the dataset's own database, the rest empty.
    GetLookupTableInfo(q->FieldByName(QStringLiteral("Name")), db, table, link, display);
    // Name has no lookup line, so the database falls back to the dataset's own "dadb".
    EXPECT_EQ(QStringList({db, table, link, display}), QStringList({"dadb", "", "", ""}));
}

TEST_F(FieldSettingsTest, ComponentsWithoutTheSettingsReadEmpty)
{
    TQuery plainQuery;
    TTable plainTable;
    QObject plainObject;
    // A plain TQuery, a plain TTable and a bare QObject all lack the lists. Each getter must give
    // null, False or empty, while GetControlInfoInDataSet gives True.
    for (QObject* o : {static_cast<QObject*>(&plainQuery), static_cast<QObject*>(&plainTable), &plainObject}) {
        EXPECT_EQ(GetControlTypeList(o), nullptr);
        EXPECT_EQ(GetPictureMasksList(o), nullptr);
        EXPECT_EQ(GetLookupFieldsList(o), nullptr);
        EXPECT_FALSE(GetValidateWithMask(o));
        EXPECT_TRUE(GetControlInfoInDataSet(o));
        EXPECT_FALSE(bool(GetOnInvalidValueEvent(o)));
        QString kind, params;
        GetControlTypeEntry(o, QStringLiteral("Name"), kind, params);
        EXPECT_TRUE(kind.isEmpty());
        EXPECT_FALSE(IsExtendedDataSet(o));
    }
    // Writes to a component without the list are skipped.
    SetFieldPictureMask(&plainQuery, QStringLiteral("Name"), QStringLiteral("#"), true, true, true, true, true);

    TdaTable table;
    TdaQuery query;
    TdaQBE qbe;
    TdaStoredProc proc;
    // Each of the four library dataset classes counts as extended and has a LookupLinks list.
    for (TDataSet* ds : std::initializer_list<TDataSet*>{&table, &query, &qbe, &proc}) {
        EXPECT_TRUE(IsExtendedDataSet(ds)) << ds->metaObject()->className();
        EXPECT_NE(GetLookupLinksList(ds), nullptr);
    }
    EXPECT_TRUE(GetValidateWithMask(&table));
    EXPECT_TRUE(GetValidateWithMask(&query));
    EXPECT_FALSE(GetValidateWithMask(&qbe));   // runs no picture check of its own
    query.SetValidateWithMask(false);
    EXPECT_FALSE(GetValidateWithMask(&query));
    int fired = 0;
    // The counter shows the getter returns the handler set on the query, since calling it bumps
    // the count to one.
    query.OnInvalidValue = [&](TDataSet*, TField*) { ++fired; };
    GetOnInvalidValueEvent(&query)(nullptr, nullptr);
    EXPECT_EQ(fired, 1);
    // A null component gives False.
    EXPECT_FALSE(IsExtendedDataSet(nullptr));
}

}  // namespace
