// The data grid's record window over a real ten-row query: rows follow the dataset,
// scrolling repaints and reports, the vertical bar's meaning, the write-back of the
// editor's text and what Esc does.
#include "tests/controls/grid/GridFixture.h"

#include "controls/grid/GridScrollMapping.h"
#include "platform/Exception.h"

TEST_F(GridTest, BindingShowsTheVisibleRecords)
{
    Open();
    EXPECT_TRUE(Grid->DataLink()->Active());
    EXPECT_EQ(Grid->VisibleRowCount(), 4);
    EXPECT_EQ(Grid->DataLink()->BufferCount(), 4);
    EXPECT_EQ(Grid->RowCount(), 5);                // the title and four records
    EXPECT_EQ(Grid->DataColumnCount(), 5);
    EXPECT_EQ(Grid->ColCount(), 6);
    EXPECT_EQ(Grid->ColWidths(0), 11);             // the indicator
    EXPECT_EQ(Grid->ColWidths(2), 20 * 7 + 4);     // Name: 20 characters
    EXPECT_EQ(Grid->RowHeights(0), 17);
    EXPECT_EQ(Grid->DefaultRowHeight(), 16);
    EXPECT_EQ(Grid->Row(), 1);
    Q->MoveBy(2);
    EXPECT_EQ(Grid->Row(), 3);
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(GridTest, ScrollingFarRepaintsLaterAndReportsTheRowChangeWithTheNextScroll)
{
    Open();
    int topRowChanges = 0, rowChanges = 0;
    Grid->OnTopRowChanged = [&](TdaCustomDBGrid*) { ++topRowChanges; };
    Grid->OnRowChanged = [&](TdaCustomDBGrid*) { ++rowChanges; };
    Q->Next();   // within the window: painted at once, the row change reported
    EXPECT_EQ(rowChanges, 1);
    EXPECT_EQ(topRowChanges, 0);
    QApplication::processEvents();

    // One row down past the window: the rows move by one, painted at once.
    Q->MoveBy(3);
    EXPECT_EQ(Grid->DataLink()->FirstRecord(), 1);
    EXPECT_EQ(topRowChanges, 1);
    EXPECT_EQ(rowChanges, 2);
    QApplication::processEvents();

    // Five rows further than the window's four: no painting now, no reports.
    Grid->Paints = 0;
    Q->MoveBy(5);
    EXPECT_EQ(Grid->DataLink()->FirstRecord(), 6);
    EXPECT_EQ(Grid->Paints, 0);
    EXPECT_EQ(topRowChanges, 1);
    EXPECT_EQ(rowChanges, 2);
    Grid->CellsDrawn = 0;
    QApplication::processEvents();
    EXPECT_EQ(Grid->Paints, 1);
    EXPECT_EQ(Grid->CellsDrawn, 5 * 6);   // the whole grid: title and four rows of six cells

    // The next scroll reports the row it arrived at.
    Q->Prior();
    EXPECT_EQ(rowChanges, 3);
    EXPECT_EQ(topRowChanges, 1);
}

TEST_F(GridTest, VerticalBarFollowsTheRecordNumber)
{
    Open();
    QScrollBar* bar = Grid->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->value(), 0);
    Q->MoveBy(4);   // record 5
    EXPECT_EQ(bar->value(), 88);
    Q->Last();
    EXPECT_EQ(bar->value(), 200);
    Q->First();
    EXPECT_EQ(bar->value(), 0);

    // Letting the thumb go at the middle: RecNo = 10 × 100 / 200 + 1.
    Grid->VertThumbReleased(100);
    EXPECT_EQ(Q->RecNo(), 6);
    Grid->VertThumbReleased(200);
    EXPECT_EQ(Q->RecNo(), 10);
    Grid->VertThumbReleased(0);
    EXPECT_EQ(Q->RecNo(), 1);
    // Line and page actions move the records, not the bar.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_EQ(bar->value(), 22);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Q->RecNo(), 6);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Q->RecNo(), 10);
    EXPECT_EQ(bar->value(), 200);
    // The thumb let go through the bar itself.
    bar->setSliderDown(true);
    bar->setSliderPosition(50);
    bar->setSliderDown(false);
    EXPECT_EQ(Q->RecNo(), 3);   // 10 × 50 / 200 + 1
    EXPECT_EQ(bar->value(), GridScrollPosition({true, false, false, 3, 10}));
}

namespace {
// A query that cannot number its records.
class TUnnumberedQuery : public TdaQuery {
protected:
    bool HasSequenceNumbers() const override { return false; }
};
}

TEST_F(GridTest, UnnumberedDatasetShowsTopMiddleOrBottom)
{
    auto q = std::make_unique<TUnnumberedQuery>();
    q->SetDatabaseName(QStringLiteral("testdb"));
    q->SetSessionName(QStringLiteral("TestSession"));
    q->SetSQLText(QStringLiteral("SELECT * FROM Items ORDER BY N"));
    Src.SetDataSet(q.get());
    Grid->SetDataSource(&Src);
    Grid->show();
    q->Open();
    QScrollBar* bar = Grid->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 0);
    q->MoveBy(6);
    EXPECT_EQ(bar->value(), 2);
    Grid->VertThumbReleased(2);   // the middle: nothing
    EXPECT_EQ(q->RecNo(), 7);
    Grid->VertThumbReleased(1);   // the quarter mark: one page up
    EXPECT_EQ(q->RecNo(), 3);
    Grid->VertThumbReleased(4);
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(bar->value(), 4);
    Src.SetDataSet(nullptr);
}

TEST_F(GridTest, WriteBackOfTheEditorsText)
{
    Open();
    int fieldChanges = 0;
    Grid->OnFieldChanged = [&](TdaCustomDBGrid*, TField*) { ++fieldChanges; };
    Grid->SetCol(3);   // Born, a date-time column
    TField* born = Q->FieldByName(QStringLiteral("Born"));
    ASSERT_EQ(Grid->SelectedField(), born);

    // Unchanged text: written, but no change reported.
    Q->Edit();
    Grid->SetEditText(born->Text());
    Grid->DataLink()->MarkModified();
    Grid->UpdateData();
    EXPECT_EQ(fieldChanges, 0);
    EXPECT_FALSE(Grid->DataLink()->Modified());

    // A two-digit year goes through the library's reader: 49 is 2049, no time part.
    Grid->SetEditText(QStringLiteral("1/2/49"));
    Grid->DataLink()->MarkModified();
    Grid->UpdateData();
    EXPECT_EQ(fieldChanges, 1);
    EXPECT_EQ(born->AsDateTime(), EncodeDate(2049, 1, 2));
    Grid->SetEditText(QStringLiteral("1/2/50"));
    Grid->DataLink()->MarkModified();
    Grid->UpdateData();
    EXPECT_EQ(born->AsDateTime(), EncodeDate(1950, 1, 2));
    EXPECT_EQ(fieldChanges, 2);

    // Through the dataset's post (the link's record update): reported once as well.
    Grid->SetEditText(QStringLiteral("3/4/49"));
    Grid->DataLink()->MarkModified();
    Q->Post();
    EXPECT_EQ(fieldChanges, 3);
    EXPECT_TRUE(Stored()[0].startsWith(QStringLiteral("1|row1|3/4/2049"))) << Stored()[0].toStdString();

    // A text the field refuses: its error passes on, the cell stays modified.
    Grid->SetCol(1);
    Q->Edit();
    Grid->SetEditText(QStringLiteral("x1"));
    Grid->DataLink()->MarkModified();
    EXPECT_THROW(Grid->UpdateData(), EConvertError);
    EXPECT_TRUE(Grid->DataLink()->Modified());
    EXPECT_FALSE(Grid->DataLink()->InUpdateData());
    Q->Cancel();
}

TEST_F(GridTest, EscapeDropsTheCellThenAsksForTheRecord)
{
    Open();
    TdaGridDataLink* link = Grid->DataLink();
    const QStringList before = Stored();

    // A typed cell: its text is dropped, the record stays in edit.
    Q->Edit();
    Q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("changed"));
    link->MarkModified();
    link->Reset();
    EXPECT_FALSE(link->Modified());
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());

    // The changed record: "No" keeps the edit.
    Scripted.S.DialogAnswers = {mrNo};
    link->Reset();
    EXPECT_EQ(Scripted.S.Messages, QStringList{QStringLiteral("Discard changes to this record?")});
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(Q->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("changed"));
    // "Yes" cancels it.
    Scripted.S.DialogAnswers = {mrYes};
    link->Reset();
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("row1"));

    // An edit nobody changed is cancelled without a question.
    Scripted.S.Messages.clear();
    Q->Edit();
    link->Reset();
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
    EXPECT_EQ(Stored(), before);
}

TEST_F(GridTest, FieldMapLimitOnARealDataset)
{
    Open();
    TdaGridDataLink* link = Grid->DataLink();
    link->ClearMapping();
    for (int i = 0; i < 16380; ++i)
        ASSERT_TRUE(link->AddMapping(QStringLiteral("name")));   // names ignore case
    EXPECT_EQ(link->MapSize(), 16380);
    EXPECT_EQ(link->GetMappedField(16379), Q->FieldByName(QStringLiteral("Name")));
    EXPECT_EQ(link->GetMappedField(16380), nullptr);
    EXPECT_THROW(link->AddMapping(QStringLiteral("Missing")), EInvalidGridOperation);
    EXPECT_THROW(link->AddMapping(QStringLiteral("Name")), EInvalidGridOperation);
    EXPECT_EQ(link->FieldCount(), 16380);
    link->ClearMapping();
    EXPECT_FALSE(link->AddMapping(QStringLiteral("Missing")));
    EXPECT_EQ(link->FieldCount(), 0);
}

TEST_F(GridTest, FooterIsRecomputedWhenItMayHaveChanged)
{
    int footers = 0;
    Grid->OnUpdateFooter = [&](TdaCustomDBGrid*) { ++footers; };
    Open();
    // Binding marks the footer dirty: the first data change recomputes it, the next not.
    Q->Refresh();
    EXPECT_EQ(footers, 1);
    Q->Refresh();
    EXPECT_EQ(footers, 1);
    // An edit may change what the footer sums: recomputed after the post.
    Q->Edit();
    Q->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("renamed"));
    Q->Post();
    EXPECT_EQ(footers, 2);
    Q->Refresh();
    EXPECT_EQ(footers, 2);
}

TEST_F(GridTest, FailuresInWindowEventsAreShownNotThrown)
{
    Open();
    const QStringList before = Stored();
    // A scroll that has to post a record the table refuses.
    Q->Edit();
    Q->FieldByName(QStringLiteral("N"))->SetAsInteger(2);
    Grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Scripted.S.Errors, QStringList{QStringLiteral("Key violation.")});
    EXPECT_EQ(Q->State(), dsEdit);
    Q->Cancel();
    EXPECT_EQ(Stored(), before);

    // A drawing event that fails: shown once after the paint, whatever the number of paints.
    Scripted.S.Errors.clear();
    Grid->OnDrawDataCell = [](TdaCustomDBGrid*, const QRect&, TField*, TGridDrawState) {
        throw EConvertError(QStringLiteral("cannot draw"));
    };
    Grid->viewport()->repaint();
    Grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(Scripted.S.Errors, QStringList{QStringLiteral("cannot draw")});
    Grid->OnDrawDataCell = nullptr;
}

TEST_F(GridTest, DatasetOrSourceGoingAway)
{
    Open();
    Q.reset();   // the dataset goes while the grid shows it
    EXPECT_FALSE(Grid->DataLink()->Active());
    EXPECT_EQ(Grid->DataColumnCount(), 0);
    EXPECT_EQ(Grid->RowCount(), 2);
    Shot();   // an unbound grid paints
    {
        TdaDataSource other;
        Q = DaQuery(QStringLiteral("SELECT * FROM Items"));
        other.SetDataSet(Q.get());
        Grid->SetDataSource(&other);
        Q->Open();
        EXPECT_EQ(Grid->DataColumnCount(), 5);
    }
    EXPECT_EQ(Grid->TdaCustomDBGrid::DataSource(), nullptr);
    EXPECT_FALSE(Grid->DataLink()->Active());
    Shot();
}
