// The lookup list's values: which row shows the held key, the key fields it resolves.
#include "tests/controls/lookup/LookupFixture.h"

#include "platform/Exception.h"

namespace {
// Asks the list, for each row index below rows, whether that row shows the held key, and returns
// the matching indexes in ascending order.
std::vector<int> HighlightedRows(TdaLookupListCore& list, int rows)
{
    std::vector<int> out;
    for (int r = 0; r < rows; ++r)
        if (list.IsSelectedValueRow(r))
            out.push_back(r);
    return out;
}
}

TEST_F(LookupTest, HighlightedRowHonoursSecondAndThirdKeys)
{
    LookupTable = DaTable(QStringLiteral("Shades"));
    LookupTable->Open();
    Combo = std::make_unique<TFakeLookupCombo>();
    TdaLookupListCore& list = Combo->Grid;
    // The selected-fields entry names Title, which the test then expects as the display field
    // whatever key fields are set.
    list.Selected().Add(QStringLiteral("Title\t20\tTitle"));
    Combo->Core.SetLookupTable(LookupTable.get());
    // Rows: (1,a,x) (1,b,x) (1,b,y) (2,b,x).
    struct Case { QString lookupField; QString key, second, third; std::vector<int> rows; };
    // A case with fewer key fields compares fewer values. CatId;Sub with 1 and b matches rows 1
    // and 2 whatever the shade, CatId alone with 1 matches rows 0 to 2, and key 3 matches nothing.
    const Case cases[] = {
        {QStringLiteral("CatId;Sub;Shade"), QStringLiteral("1"), QStringLiteral("b"), QStringLiteral("y"), {2}},
        {QStringLiteral("CatId;Sub;Shade"), QStringLiteral("1"), QStringLiteral("b"), QStringLiteral("x"), {1}},
        {QStringLiteral("CatId;Sub"), QStringLiteral("1"), QStringLiteral("b"), QString(), {1, 2}},
        {QStringLiteral("CatId"), QStringLiteral("1"), QString(), QString(), {0, 1, 2}},
        {QStringLiteral("CatId;Sub;Shade"), QStringLiteral("3"), QStringLiteral("b"), QStringLiteral("x"), {}},
    };
    for (const Case& c : cases) {
        Combo->Core.SetLookupField(c.lookupField);
        // KeyCount is one more than the number of semicolons, so CatId;Sub;Shade gives 3.
        EXPECT_EQ(list.KeyCount(), int(c.lookupField.count(QLatin1Char(';'))) + 1);
        EXPECT_EQ(list.DisplayField(), LookupTable->FieldByName(QStringLiteral("Title")));
        list.KeyValue = c.key;
        list.SecondKeyValue = c.second;
        list.ThirdKeyValue = c.third;
        // SelectedRow is cleared before the sweep, which is expected to leave it on the last
        // highlighted row, or at -1 when no row matches.
        list.SelectedRow = -1;
        EXPECT_EQ(HighlightedRows(list, 4), c.rows) << c.lookupField.toStdString() << " " << c.second.toStdString();
        EXPECT_EQ(list.SelectedRow, c.rows.empty() ? -1 : c.rows.back());
        // The active record is put back.
        EXPECT_EQ(Combo->Rows.ActiveRecord(), 0);
    }
}

TEST_F(LookupTest, MissingLookupFieldRaisesWhenSetNotWhileColumnsAreBuilt)
{
    TFakeLookupCombo& combo = RatingCombo();
    try {
        // The message quotes the whole field list, not just the missing name.
        combo.Core.SetLookupField(QStringLiteral("Nope;Ratext"));
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Nope;Ratext' not found"));
    }
    // Building columns resolves without raising: no key field, nothing shown.
    EXPECT_NO_THROW(combo.Grid.RebuildKeyFields(false));
    EXPECT_EQ(combo.Grid.KeyField(), nullptr);
    // Set while the table is closed, it is reported once the table opens (which goes on).
    Lookup->Close();
    // Set while the table is closed, nothing raises; opening the table reports one error through
    // the scripted services, and the table stays active.
    EXPECT_NO_THROW(combo.Core.SetLookupField(QStringLiteral("Missing")));
    Lookup->Open();
    EXPECT_TRUE(Lookup->Active());
    EXPECT_EQ(Scripted.S.Errors, QStringList{QStringLiteral("Field 'Missing' not found")});
}

TEST_F(LookupTest, ScrollingMovesTheSelectedRow)
{
    TFakeLookupCombo& combo = RatingCombo();
    combo.Rows.SetBufferCount(3);
    TdaLookupListCore& list = combo.Grid;
    // With 3 rows visible, scrolling by 1 moves the selected row from 2 to 1, and scrolling back
    // returns it to 2. One more step back would put it at 3, outside rows 0 to 2, so it becomes
    // -1.
    list.SelectedRow = 2;
    list.ScrollRows(1);
    EXPECT_EQ(list.SelectedRow, 1);
    list.ScrollRows(-1);
    EXPECT_EQ(list.SelectedRow, 2);
    list.ScrollRows(-1);
    EXPECT_EQ(list.SelectedRow, -1);   // left the visible rows
}

TEST_F(LookupTest, NavigationRefusedWithoutAKeyStartsAtTheFirstRow)
{
    TFakeLookupCombo& combo = RatingCombo();
    // The value is in no record, so the list holds no key. After the table is moved to the last
    // record, Down lands on the first record, General, rather than past the last.
    combo.Core.SetLookupValue(QStringLiteral("none of them"));
    combo.AltDown();
    Lookup->Last();
    combo.Down();   // nothing selected and nothing found: the first row is chosen instead
    EXPECT_EQ(combo.Text, QStringLiteral("General"));
    EXPECT_EQ(Lookup->RecNo(), 1);
    combo.Down();
    EXPECT_EQ(combo.Text, QStringLiteral("Mature"));
}
