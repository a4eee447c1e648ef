// The list view's selection list against a real query of 1,000 rows.
#include "tests/layout/ListViewFixture.h"

#include "platform/Exception.h"

// Each test starts from 1,000 rows in Nums, with every record loaded and several items selectable
// in report style.
class BookmarkSelectionTest : public ListViewTest {
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        MakeNumbers(1000);
        View->SetMultiSelect(true);
        View->SetLoadAllRecords(true);
        View->SetViewStyle(vsReport);
    }
};

TEST_F(BookmarkSelectionTest, OrderIsTheDatasetsNotTheClicks)
{
    // Descending order: the list must follow the dataset, not the bookmark texts or the clicks.
    OpenList(QStringLiteral("SELECT * FROM Nums ORDER BY N DESC"));
    ASSERT_EQ(View->ItemCount(), 1000);
    for (int item : {700, 3, 450, 999})
        View->SetItemSelected(item, true);
    // In descending order item i shows N = 1000 - i, so items 700, 3, 450 and 999 are N 300, 997,
    // 550 and 1; the list holds them in dataset order, not in click order.
    EXPECT_EQ(SelectedNs(), (std::vector<int>{997, 550, 300, 1}));
    // Items(2) is the third bookmark in dataset order, that of N = 300.
    EXPECT_TRUE(View->SelectedRows().Contains(View->SelectedRows().Items(2)));

    // Find answers the insertion point for records not in the list, also from the cache.
    Q->First();   // N = 1000, before every selected record
    int index = -1;
    // N = 1000 comes before 997 in the dataset, so the insertion point is 0; the repeated call
    // must give the same answer.
    EXPECT_FALSE(View->SelectedRows().Find(QString::fromLatin1(Q->GetBookmark()), index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(View->SelectedRows().Find(QString::fromLatin1(Q->GetBookmark()), index));
    EXPECT_EQ(index, 0);
    Q->Last();    // N = 1: selected, the last one
    EXPECT_TRUE(View->SelectedRows().Find(QString::fromLatin1(Q->GetBookmark()), index));
    // N = 1 is the fourth and last selected record, so it is found at index 3.
    EXPECT_EQ(index, 3);
    Q->MoveBy(-2);   // N = 3, between 300 and 1
    EXPECT_FALSE(View->SelectedRows().Find(QString::fromLatin1(Q->GetBookmark()), index));
    EXPECT_EQ(index, 3);

    // Deselecting an item takes its record out.
    View->SetItemSelected(3, false);
    // Item 3 is N = 997, the first record in the list.
    EXPECT_EQ(SelectedNs(), (std::vector<int>{550, 300, 1}));
}

TEST_F(BookmarkSelectionTest, SelectAllInvertAndClearComeBackToTheRecord)
{
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    // Every walk below must bring the dataset back to record 321.
    Q->SetRecNo(321);
    auto& sel = View->SelectedRows();

    sel.SelectAll();
    EXPECT_EQ(sel.Count(), 1000);
    EXPECT_EQ(View->SelCount(), 1000);
    EXPECT_EQ(Q->RecNo(), 321);
    EXPECT_FALSE(Q->ControlsDisabled());

    sel.InvertSelection();
    EXPECT_EQ(sel.Count(), 0);
    EXPECT_EQ(View->SelCount(), 0);

    for (int item : {10, 20, 30})
        View->SetItemSelected(item, true);
    sel.InvertSelection();
    // Three items were selected before the invert, so 1000 - 3 = 997 remain.
    EXPECT_EQ(sel.Count(), 997);
    EXPECT_EQ(View->SelCount(), 997);
    for (int item : {10, 20, 30})
        EXPECT_FALSE(View->ItemSelected(item));
    EXPECT_EQ(Q->RecNo(), 321);

    // "Clear All": nothing stays selected, neither in the list nor on screen.
    sel.ClearSelection();
    EXPECT_EQ(sel.Count(), 0);
    EXPECT_EQ(View->SelCount(), 0);
    EXPECT_EQ(Q->RecNo(), 321);
}

TEST_F(BookmarkSelectionTest, ClearSelectionLeavesNothingWhereInvertLeftTheRest)
{
    OpenList(QStringLiteral("SELECT * FROM Nums WHERE N <= 10"));
    View->SetItemSelected(2, true);
    View->SetItemSelected(5, true);
    ASSERT_EQ(View->SelectedRows().Count(), 2);
    View->SelectedRows().ClearSelection();
    EXPECT_EQ(View->SelectedRows().Count(), 0);
    for (int i = 0; i < View->ItemCount(); ++i)
        EXPECT_FALSE(View->ItemSelected(i)) << i;
}

TEST_F(BookmarkSelectionTest, AnErrorMidWalkStillReturnsToTheBookmark)
{
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    Q->SetRecNo(321);
    auto& sel = View->SelectedRows();
    struct Case { const char* name; std::function<void()> run; };
    const Case cases[] = {
        {"SelectAll", [&] { sel.SelectAll(); }},
        {"InvertSelection", [&] { sel.InvertSelection(); }},
    };
    // Each walk is broken once, on its first arrival at record 500; the counter lets any later
    // scroll through 500 pass, such as the return to record 321.
    for (const Case& c : cases) {
        int fired = 0;
        Q->AfterScroll = [&](TDataSet* ds) {
            if (ds->RecNo() == 500 && fired++ == 0)
                throw EDatabaseError(QStringLiteral("injected"));
        };
        EXPECT_THROW(c.run(), EDatabaseError) << c.name;
        Q->AfterScroll = nullptr;
        EXPECT_EQ(Q->RecNo(), 321) << c.name;
        EXPECT_FALSE(Q->ControlsDisabled()) << c.name;
        EXPECT_FALSE(sel.Bulk()) << c.name;
        // What the items show is what the list holds.
        EXPECT_EQ(View->SelCount(), sel.Count()) << c.name;
    }
    // A walk that failed changed nothing.
    EXPECT_EQ(sel.Count(), 0);
    // In ascending order item 7 is N = 8; after the broken invert only that record stays selected.
    View->SetItemSelected(7, true);
    int fired = 0;
    Q->AfterScroll = [&](TDataSet* ds) {
        if (ds->RecNo() == 500 && fired++ == 0)
            throw EDatabaseError(QStringLiteral("injected"));
    };
    EXPECT_THROW(sel.InvertSelection(), EDatabaseError);
    Q->AfterScroll = nullptr;
    EXPECT_EQ(SelectedNs(), std::vector<int>{8});
    EXPECT_TRUE(View->ItemSelected(7));
}

TEST_F(BookmarkSelectionTest, ReopeningTheQueryEmptiesTheSelection)
{
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    View->SetItemSelected(5, true);
    ASSERT_EQ(View->SelectedRows().Count(), 1);
    Q->Close();
    Q->SetSQLText(QStringLiteral("SELECT * FROM Nums ORDER BY N DESC"));
    Q->Open();
    View->RefreshData();
    EXPECT_EQ(View->SelectedRows().Count(), 0);
    EXPECT_EQ(View->SelCount(), 0);
    EXPECT_EQ(View->ItemCount(), 1000);
    // After the reopen, item 0 shows the first record of the descending order.
    EXPECT_EQ(View->ItemText(0), QStringLiteral("1000"));
}
