// Record selection in the data grid over a real ten-row query, four rows on screen: Ctrl- and
// Shift-clicks, the range from the anchor, the veto, SelectAll / UnselectAll, the row flags,
// and the order in which records were selected.
#include "tests/controls/grid/GridFixture.h"

#include "platform/widgets/SystemColors.h"

#include <QMouseEvent>

namespace {
class GridSelectionTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        Grid->SetOptions(Grid->Options() | dgMultiSelect);
        Grid->SetMultiSelectOptions(msoShiftSelect);
    }
    void OpenShown(const QString& sql = QStringLiteral("SELECT * FROM Items ORDER BY N"))
    {
        Open(sql);
        Grid->activateWindow();
        QApplication::setActiveWindow(Grid.get());
        QApplication::processEvents();
    }
    // A left click on visible row `row` (0 = the first record on screen).
    void ClickRow(int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint p = Grid->CellRect(2, Grid->TitleOffset() + row).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, Grid->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, mods);
        QApplication::sendEvent(Grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, Grid->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, mods);
        QApplication::sendEvent(Grid->viewport(), &release);
    }
    // The N of each selected record, in the order they were selected.
    QList<int> SelectedNs()
    {
        QList<int> ns;
        for (const TBookmark& b : Grid->SelectedInOrder())
            ns << b.mid(1).toInt();   // rowid bookmarks: "R<N>"
        return ns;
    }
    QList<int> Sorted(QList<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    int N() { return Q->FieldByName("N")->AsInteger(); }
};
}

TEST_F(GridSelectionTest, CtrlClicksFlipRecordsInTheOrderTheyWereSelected)
{
    OpenShown();
    ClickRow(2, Qt::ControlModifier);   // N 3
    ClickRow(0, Qt::ControlModifier);   // N 1
    ClickRow(3, Qt::ControlModifier);   // N 4
    EXPECT_EQ(SelectedNs(), (QList<int>{3, 1, 4}));
    Grid->RefreshSelectedRows();
    EXPECT_EQ(Grid->RowFlags(), (QStringList{"T", "F", "T", "T"}));
    ClickRow(0, Qt::ControlModifier);   // off again
    EXPECT_EQ(SelectedNs(), (QList<int>{3, 4}));
    // The selection is drawn highlighted.
    const QImage shot = Shot();
    const QRect flag = Grid->CellRect(4, 3);
    EXPECT_EQ(shot.pixelColor(flag.right() - 3, flag.center().y()), SysColor(TSysColor::clHighlight));
    EXPECT_NE(shot.pixelColor(Grid->CellRect(4, 2).right() - 3, flag.center().y() - flag.height()),
              SysColor(TSysColor::clHighlight));
}

TEST_F(GridSelectionTest, VetoLeavesSelectionAndRowFlagsUnchanged)
{
    OpenShown();
    ClickRow(1, Qt::ControlModifier);
    Grid->RefreshSelectedRows();
    const QStringList flags = Grid->RowFlags();
    QList<bool> asked;
    Grid->OnMultiSelectRecord = [&](TdaDBGrid*, bool selecting, bool& accept) {
        asked << selecting;
        accept = false;
    };
    ClickRow(2, Qt::ControlModifier);   // adding vetoed
    ClickRow(1, Qt::ControlModifier);   // removing vetoed
    EXPECT_EQ(asked, (QList<bool>{true, false}));
    EXPECT_EQ(SelectedNs(), QList<int>{2});
    Grid->RefreshSelectedRows();
    EXPECT_EQ(Grid->RowFlags(), flags);
}

TEST_F(GridSelectionTest, ShiftClickSelectsTheSpanOnceAndKeepsTheClickedRecordOnItsRow)
{
    OpenShown();
    Q->MoveBy(8);   // N 9: an earlier selection outside the span
    Grid->SelectRecord();
    Q->First();
    Q->MoveBy(4);   // N 5 on the last screen row; rows show 2..5
    ASSERT_EQ(Grid->DataLink()->ActiveRecord(), 3);
    ClickRow(1, Qt::ControlModifier);   // N 3: selected, the anchor
    ASSERT_TRUE(Grid->RangeAnchorSet());

    // Below the anchor: 3..5.
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(N(), 5);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 3);
    EXPECT_EQ(Sorted(SelectedNs()), (QList<int>{3, 4, 5, 9}));

    // Above the anchor (now N 5): 2..5, each once, 9 kept.
    ClickRow(0, Qt::ShiftModifier);
    EXPECT_EQ(N(), 2);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 0);
    EXPECT_EQ(Sorted(SelectedNs()), (QList<int>{2, 3, 4, 5, 9}));
    EXPECT_EQ(SelectedNs().first(), 9);
}

TEST_F(GridSelectionTest, RangeAcrossMoreRecordsThanTheScreenKeepsTheClickedRow)
{
    OpenShown();
    ClickRow(0, Qt::ControlModifier);   // N 1, the anchor
    Q->MoveBy(7);                       // N 8 on the last screen row
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(N(), 8);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), 3);
    EXPECT_EQ(Sorted(SelectedNs()), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
}

TEST_F(GridSelectionTest, NoRowCountsAsSelectedWhileEditing)
{
    OpenShown();
    ClickRow(0, Qt::ControlModifier);
    ClickRow(1, Qt::ControlModifier);
    Grid->RefreshSelectedRows();
    EXPECT_EQ(Grid->RowFlags(), (QStringList{"T", "T", "F", "F"}));
    Q->Edit();
    Grid->RefreshSelectedRows();
    EXPECT_EQ(Grid->RowFlags(), (QStringList{"F", "F", "F", "F"}));
    EXPECT_FALSE(Grid->IsRecordSelected());
    Q->Cancel();
    Grid->RefreshSelectedRows();
    EXPECT_EQ(Grid->RowFlags(), (QStringList{"T", "T", "F", "F"}));
    EXPECT_TRUE(Grid->IsRecordSelected());
}

TEST_F(GridSelectionTest, SelectAllAndUnselectAll)
{
    OpenShown();
    Q->MoveBy(5);
    Grid->SelectAll();
    EXPECT_EQ(Grid->SelectedCount(), 10);
    EXPECT_EQ(SelectedNs(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(N(), 6);   // back on the record it was on
    Grid->RefreshSelectedRows();
    EXPECT_EQ(Grid->RowFlags(), (QStringList{"T", "T", "T", "T"}));
    Grid->UnselectAll();
    EXPECT_EQ(Grid->SelectedCount(), 0);
    EXPECT_TRUE(Grid->SelectedInOrder().empty());
    EXPECT_EQ(Grid->RowFlags(), (QStringList{"F", "F", "F", "F"}));
    // Selecting again after clearing starts a new order.
    ClickRow(1, Qt::ControlModifier);
    EXPECT_EQ(Grid->SelectedCount(), 1);
}

TEST_F(GridSelectionTest, SelectAllOnAnEmptyDatasetSelectsNothing)
{
    OpenShown(QStringLiteral("SELECT * FROM Items WHERE N > 100"));
    Grid->SelectAll();
    EXPECT_EQ(Grid->SelectedCount(), 0);
    Grid->RefreshSelectedRows();
    for (const QString& f : Grid->RowFlags())
        EXPECT_EQ(f, "F");
}

TEST_F(GridSelectionTest, AutoUnselectKeepsOnlyTheClickedRecordUnlessCtrlIsHeld)
{
    Grid->SetMultiSelectOptions(msoAutoUnselect);
    OpenShown();
    ClickRow(0);
    ClickRow(2);
    EXPECT_EQ(SelectedNs(), QList<int>{3});
    ClickRow(1, Qt::ControlModifier);
    EXPECT_EQ(SelectedNs(), (QList<int>{3, 2}));
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(SelectedNs(), QList<int>{2});
    // Without msoShiftSelect no anchor is kept: Shift flips one record only.
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedNs(), (QList<int>{2, 4}));
}

TEST_F(GridSelectionTest, SelectedCheckBoxColumnTogglesTheRecord)
{
    auto q = DaQuery(QStringLiteral("SELECT N, Name FROM Items ORDER BY N"));
    q->AddCalcField(QStringLiteral("selected"), ftString, 5);
    q->ControlType().Add(QStringLiteral("selected;CheckBox;T;F"));
    Q = std::move(q);
    Src.SetDataSet(Q.get());
    Grid->SetDataSource(&Src);
    Grid->show();
    Q->Open();
    Grid->activateWindow();
    QApplication::setActiveWindow(Grid.get());
    QApplication::processEvents();
    ASSERT_EQ(Grid->DataColumnCount(), 3);
    EXPECT_TRUE(Grid->TabStops(3));   // calculated, yet a tab stop
    Q->MoveBy(1);
    Grid->SelectColumn(2);
    int key = VK_SPACE;
    Grid->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(SelectedNs(), QList<int>{2});
    // A double click on its cell toggles too (single clicks only with ecoCheckboxSingleClick).
    const QPoint p = Grid->CellRect(3, 2).center();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, Grid->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(Grid->viewport(), &dbl);
    EXPECT_TRUE(SelectedNs().isEmpty());
}
