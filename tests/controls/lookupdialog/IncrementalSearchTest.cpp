// The incremental search edit over real datasets: one search per pause, the match text,
// texts a field cannot hold, and picture masks.
#include "controls/lookupdialog/IncrementalSearch.h"
#include "data/DaDataSource.h"
#include "tests/data/DaFixture.h"
#include "tests/support/WidgetEvents.h"

namespace {

// Each search the edit finishes adds its found flag to Searches. Tests count searches by the
// list's size and read each result from its entries.
class IncrementalSearchTest : public DaTest {
protected:
    // Opens the dataset before wiring it to the source and the edit. The loop in
    // TextAnIntegerFieldCannotHoldSearchesNothing unbinds by hand at the end of each round before
    // binding the next dataset.
    void Bind(TDataSet* ds)
    {
        ds->Open();
        Source.SetDataSet(ds);
        Edit.SetDataSource(&Source);
        Edit.OnAfterSearch = [this](TdaIncrementalSearch*, bool found) { Searches << found; };
    }
    // Unlinks in the reverse order Bind linked, edit from source first, then source from dataset,
    // before the base fixture tears down.
    void TearDown() override
    {
        Edit.SetDataSource(nullptr);
        Source.SetDataSet(nullptr);
        DaTest::TearDown();
    }
    // Both helpers send the events to Edit itself rather than to whatever widget has the focus.
    void Type(const QString& text) { widgettest::Type(&Edit, text); }
    void Key(int key) { widgettest::Key(&Edit, key); }

    TdaDataSource Source;
    TdaIncrementalSearch Edit;
    QList<bool> Searches;
};

// Typing only arms the timer. The search runs when TimerExpired is called, so three keys within
// one pause give a single search over the whole text "abd".
TEST_F(IncrementalSearchTest, ThreeQuickKeysStartOneSearchAfterTheInterval)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    Bind(items.get());
    Edit.SearchField = QStringLiteral("Name");
    Type(QStringLiteral("abd"));
    EXPECT_TRUE(Edit.SearchTimer().Enabled());
    EXPECT_EQ(Edit.SearchTimer().Interval(), 166);   // a dataset of our engine
    EXPECT_TRUE(Searches.isEmpty());
    // Calls the timer's slot directly instead of waiting 166 ms, so the test does not depend on
    // wall-clock time.
    Edit.TimerExpired();
    EXPECT_EQ(Searches, QList<bool>{true});
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("abd"));
    Edit.TimerExpired();   // nothing pending
    EXPECT_EQ(Searches.size(), 1);

    // The same text again, and keys that edit nothing, start none.
    Key(Qt::Key_Left);
    // Left only moves the cursor and Control alone types nothing, so neither edits the text and
    // the timer must stay off.
    Key(Qt::Key_Control);
    EXPECT_FALSE(Edit.SearchTimer().Enabled());
    // The text already searched for is set again and one more key follows; the check below expects
    // the timer still off.
    Edit.setText(QStringLiteral("abd"));
    Key(Qt::Key_D);
    EXPECT_FALSE(Edit.SearchTimer().Enabled());
}

// "BAN" finds "Banana", so matching ignores case. A failed search reports false and leaves the
// current record where the last hit put it.
TEST_F(IncrementalSearchTest, QueryLocatesWithoutCaseAndFindsNothingForOtherText)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    Bind(items.get());
    Edit.SearchField = QStringLiteral("Name");
    Type(QStringLiteral("BAN"));
    Edit.TimerExpired();
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("Banana"));
    // Empties the edit so "xyz" is a new text rather than "BANxyz".
    Edit.Clear();
    Type(QStringLiteral("xyz"));
    Edit.TimerExpired();
    EXPECT_EQ(Searches, (QList<bool>{true, false}));
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("Banana"));   // stays where it was
}

TEST_F(IncrementalSearchTest, ShowMatchTextSelectsTheUntypedRestAndBackspaceStartsNoSearch)
{
    // No SearchField is set here, so the searched field comes from the table's ByName index, as
    // IndexedTableSeeksOnItsIndex shows for ByQty.
    auto items = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    Bind(items.get());
    Edit.ShowMatchText = true;
    Type(QStringLiteral("ch"));
    Edit.TimerExpired();
    // With ShowMatchText the edit takes the whole matched value. The untyped rest "erry" is
    // selected, and the cursor sits at 2, the length of the typed "ch".
    EXPECT_EQ(Edit.text(), QStringLiteral("cherry"));
    EXPECT_EQ(Edit.selectedText(), QStringLiteral("erry"));
    EXPECT_EQ(Edit.cursorPosition(), 2);
    Key(Qt::Key_Backspace);   // removes the selected rest
    // The second Backspace removes "h", leaving "c". Backspace edits the text yet starts no
    // search, so the count stays at 1 and the record stays on cherry.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Edit.text(), QStringLiteral("c"));
    EXPECT_FALSE(Edit.SearchTimer().Enabled());
    EXPECT_EQ(Searches.size(), 1);
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("cherry"));
}

TEST_F(IncrementalSearchTest, IndexedTableSeeksOnItsIndex)
{
    auto items = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
    Bind(items.get());
    // With no SearchField set, the field comes from the index in force.
    EXPECT_EQ(Edit.GetSearchFieldName(), QStringLiteral("Qty"));
    // The typed text "40" is matched against the integer field Qty.
    Type(QStringLiteral("40"));
    Edit.TimerExpired();
    EXPECT_EQ(Searches, QList<bool>{true});
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("ABC"));
}

TEST_F(IncrementalSearchTest, TextAnIntegerFieldCannotHoldSearchesNothing)
{
    // Runs the same checks over a query first, then an indexed table.
    for (bool table : {false, true}) {
        // Cleared each round because the fixture's list carries over between rounds.
        Searches.clear();
        std::unique_ptr<TDataSet> ds;
        if (table)
            ds = Table(QStringLiteral("Items"), QStringLiteral("ByQty"));
        else
            ds = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
        Bind(ds.get());
        Edit.SearchField = QStringLiteral("Qty");
        // Moving to a known last record makes "stays where it was" observable as "zeta~one".
        ds->Last();
        Edit.Clear();
        Type(QStringLiteral("abc"));
        // "abc" cannot be held by the integer field Qty. The search must report not found instead
        // of throwing, and nothing may reach the script error list.
        EXPECT_NO_THROW(Edit.TimerExpired());
        EXPECT_EQ(Searches, QList<bool>{false}) << table;
        EXPECT_EQ(NameOf(ds.get()), QStringLiteral("zeta~one")) << table;
        EXPECT_TRUE(Scripted.S.Errors.isEmpty());
        // Unbinds before ds is destroyed at the end of the round, so the next round binds a fresh
        // dataset.
        Edit.SetDataSource(nullptr);
        Source.SetDataSet(nullptr);
    }
}

TEST_F(IncrementalSearchTest, PictureMaskRefusesKeys)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    Bind(items.get());
    // With "###" the typed 'a' is refused and logged as a beep, so "1a2" leaves "12".
    Edit.PictureMask = QStringLiteral("###");
    Type(QStringLiteral("1a2"));
    EXPECT_EQ(Edit.text(), QStringLiteral("12"));
    EXPECT_TRUE(Scripted.S.Log.contains(QStringLiteral("beep")));

    // The search field's own mask with PictureMaskFromField.
    Edit.PictureMask.clear();
    Edit.Clear();
    items->PictureMasks().Add(QStringLiteral("Name\t???"));
    Edit.PictureMaskFromField = true;
    Edit.SearchField = QStringLiteral("Name");
    Type(QStringLiteral("a1b"));
    EXPECT_EQ(Edit.text(), QStringLiteral("ab"));
}

TEST_F(IncrementalSearchTest, WarningsWithoutDataSourceOrDataset)
{
    // An edit with no data source warns on a key and names itself by its objectName.
    TdaIncrementalSearch lonely;
    lonely.setObjectName(QStringLiteral("Finder"));
    widgettest::Type(&lonely, QStringLiteral("a"));
    EXPECT_EQ(Scripted.S.Messages.value(0), QStringLiteral("DataSource not defined - object Finder"));
    // A source with no dataset gives the second, different warning, and no search is armed.
    TdaDataSource empty;
    lonely.SetDataSource(&empty);
    widgettest::Type(&lonely, QStringLiteral("b"));
    EXPECT_EQ(Scripted.S.Messages.value(1), QStringLiteral("Dataset not defined for DataSource"));
    EXPECT_FALSE(lonely.SearchTimer().Enabled());
    // empty is declared after lonely and so is destroyed first; unlinking here keeps lonely from
    // pointing at it then.
    lonely.SetDataSource(nullptr);
}

} // namespace
