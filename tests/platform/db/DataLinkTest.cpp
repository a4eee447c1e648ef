/*
 * Tests how a data link attached through a data source follows a table's cursor with a fixed-size
 * window of rows, and which notifications it gets. Each test uses a table of 1000 numbered rows,
 * with the table set on the source and the recording link on the source before anything opens. The
 * tests cover scroll distances and window placement, reading other window rows for a moment, and
 * batching while controls are disabled. They also cover edit-state messages, field links, sources
 * or datasets going away, random-operation invariants and swapping the source's dataset.
 */
#include "DbFixture.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

namespace {
// Records what a control's link hears.
class TRecordingLink : public TDataLink {
public:
    QStringList Log;
    std::vector<int> Distances;
    int Changed = 0;
protected:
    void ActiveChanged() override { Log << (Active() ? "active" : "inactive"); }
    void DataSetChanged() override { ++Changed; Log << "changed"; }
    void DataSetScrolled(int distance) override { Distances.push_back(distance); Log << QStringLiteral("scrolled %1").arg(distance); }
    void EditingChanged() override { Log << (Editing() ? "editing" : "browsing"); }
    void RecordChanged(TField* f) override { Log << (f ? "record " + f->FieldName() : QStringLiteral("record")); }
    void LayoutChanged() override { Log << "layout"; }
    void UpdateData() override { Log << "update"; }
};
}

class DataLinkTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The source and link are wired before the table opens, so opening it is the first thing
        // the link hears.
        MakeNumbers(1000);
        T = Table(QStringLiteral("Nums"));
        Src.SetDataSet(T.get());
        Link.SetDataSource(&Src);
    }
    std::unique_ptr<TTable> T;
    TDataSource Src;
    TRecordingLink Link;
};

TEST_F(DataLinkTest, RecordWindowFollowsTheCursor)
{
    // Set before Open, so the window is sized when the link first turns active.
    Link.SetBufferCount(10);
    T->Open();
    EXPECT_TRUE(Link.Active());
    EXPECT_EQ(Link.FirstRecord(), 0);
    EXPECT_EQ(Link.RecordCount(), 10);
    EXPECT_EQ(Link.ActiveRecord(), 0);

    // Each row gives a relative move and the window top, the cursor's offset in the window and the
    // single scroll distance expected afterwards. For example, from cursor 9 with top 0, moving by
    // 1 puts the cursor on row 10, so the top becomes 1 and the distance is 1. Later, cursor 30
    // moving by -9 lands on 21, which is already the top, so the distance is 0.
    struct Step { int moveBy; int first; int active; int distance; };
    const Step steps[] = {
        {5, 0, 5, 0},      // within the window: distance 0
        {4, 0, 9, 0},      // last row of the window
        {1, 1, 9, 1},      // one past: scrolls one
        {20, 21, 9, 20},
        {-9, 21, 0, 0},    // top row
        {-1, 20, 0, -1},
        {-100, 0, 0, -20},
        {999, 990, 9, 990},
    };
    // The last step starts on row 0 and moves 999 to row 999, the last of 1000, so the top becomes
    // 990 and the cursor sits at offset 9.
    for (const auto& s : steps) {
        Link.Distances.clear();
        T->MoveBy(s.moveBy);
        EXPECT_EQ(Link.FirstRecord(), s.first) << s.moveBy;
        EXPECT_EQ(Link.ActiveRecord(), s.active) << s.moveBy;
        // Exactly one scrolled message per move, even when the window stays put and the distance
        // is 0.
        ASSERT_EQ(Link.Distances.size(), 1u) << s.moveBy;
        EXPECT_EQ(Link.Distances[0], s.distance) << s.moveBy;
    }
    EXPECT_FALSE(T->Eof());   // on the last row; only moving past it is the end
    T->Next();
    EXPECT_TRUE(T->Eof());
    EXPECT_EQ(Link.RecordCount(), 10);
    // Already on the last row after the step table, so Last moves nothing.
    T->Last();   // no move: nothing heard
    T->First();
    EXPECT_EQ(Link.FirstRecord(), 0);
}

TEST_F(DataLinkTest, ActiveRecordReadsAWindowRowForAMoment)
{
    Link.SetBufferCount(5);
    T->Open();
    // With 5 buffers, cursor 7 and the window ending at the cursor give a top of 3 and offset 4.
    T->MoveBy(7);   // window 3..7, cursor on row 7 (N = 8)
    TField* n = T->FieldByName(QStringLiteral("N"));
    QList<qint64> rows;
    const int saved = Link.ActiveRecord();
    // SetActiveRecord repoints field reads at another window row, so N reads that row's value.
    for (int i = 0; i < Link.RecordCount(); ++i) {
        Link.SetActiveRecord(i);
        rows << n->AsInteger();
    }
    // Restoring the saved offset is needed, or the field keeps reading an earlier row instead of
    // the cursor row.
    Link.SetActiveRecord(saved);
    EXPECT_EQ(rows, (QList<qint64>{4, 5, 6, 7, 8}));
    EXPECT_EQ(n->AsInteger(), 8);
}

TEST_F(DataLinkTest, WindowNearTheEndAndAfterChanges)
{
    Link.SetBufferCount(10);
    T->Open();
    // Cursor 500 with 10 buffers leaves the window at 491..500, with the cursor on the bottom row.
    T->MoveBy(500);   // first 491, cursor at offset 9
    EXPECT_EQ(Link.FirstRecord(), 491);
    T->Refresh();
    EXPECT_EQ(Link.FirstRecord(), 491);   // place kept
    EXPECT_EQ(Link.ActiveRecord(), 9);
    T->Last();
    // Rows 996..1000 are removed beneath the open table, leaving 995 rows.
    Exec(QStringLiteral("DELETE FROM Nums WHERE N > 995"));
    // After Refresh the cursor is on the new last row, index 994, so the window top is 994 - 9 =
    // 985.
    T->Refresh();
    EXPECT_EQ(T->RecNo(), 995);
    EXPECT_EQ(Link.FirstRecord(), 985);
    EXPECT_EQ(Link.RecordCount(), 10);
    Link.SetBufferCount(20);
    EXPECT_EQ(Link.RecordCount(), 10);   // the window only grows downwards
}

TEST_F(DataLinkTest, DisableControlsEndsInOneNotification)
{
    T->Open();
    Link.Log.clear();
    // The calls nest: the second DisableControls needs a matching second EnableControls before
    // anything is told.
    T->DisableControls();
    EXPECT_TRUE(T->ControlsDisabled());
    T->DisableControls();
    for (int i = 0; i < 50; ++i)
        T->Next();
    T->Locate(QStringLiteral("N"), 700);
    T->Refresh();
    T->EnableControls();
    // One EnableControls still leaves one level disabled, so nothing has reached the link yet.
    EXPECT_TRUE(Link.Log.isEmpty());
    T->EnableControls();
    EXPECT_FALSE(T->ControlsDisabled());
    // All the moves, the locate and the refresh collapse into a single data-set change, with no
    // scrolled messages.
    EXPECT_EQ(Link.Log, QStringList{"changed"});
    // Locate put the cursor on N = 700, index 699, and the rebuilt window starts there with the
    // cursor at offset 0.
    EXPECT_EQ(Link.ActiveRecord(), 0);
    EXPECT_EQ(Link.FirstRecord(), 699);

    // Fields hidden meanwhile: the layout change is told before the data change.
    Link.Log.clear();
    T->DisableControls();
    T->FieldByName(QStringLiteral("Name"))->SetVisible(false);
    T->EnableControls();
    EXPECT_EQ(Link.Log, (QStringList{"layout", "changed"}));
    Link.Log.clear();
    // Even a disable/enable pair with nothing done in between ends with one change message.
    T->DisableControls();
    T->EnableControls();
    EXPECT_EQ(Link.Log, QStringList{"changed"});
}

TEST_F(DataLinkTest, StateAndEditingNotifications)
{
    T->Open();
    Link.Log.clear();
    // The counters show the source's own callbacks alongside the link hooks.
    int stateChanges = 0, dataChanges = 0;
    Src.OnStateChange = [&](TDataSource*) { ++stateChanges; };
    Src.OnDataChange = [&](TDataSource*, TField*) { ++dataChanges; };
    // The link puts the dataset into edit mode; this relies on the source's auto-edit, which is
    // switched off later.
    EXPECT_TRUE(Link.Edit());
    EXPECT_EQ(T->State(), dsEdit);
    T->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    T->Post();
    // Entering edit gives editing, then a record message without a field, then one naming the
    // field that was set. Post then asks the link to write its data (update) before going back to
    // browsing and a full change.
    EXPECT_EQ(Link.Log, (QStringList{"editing", "record", "record Name", "update", "browsing", "changed"}));
    // One state change going into edit and one coming out.
    EXPECT_EQ(stateChanges, 2);
    EXPECT_GE(dataChanges, 2);
    Src.SetAutoEdit(false);
    // With auto-edit off, the link can no longer start editing and reports false.
    EXPECT_FALSE(Link.Edit());
    Link.Log.clear();
    T->Close();
    EXPECT_EQ(Link.Log, QStringList{"inactive"});
    EXPECT_EQ(Src.State(), dsInactive);
}

TEST_F(DataLinkTest, FieldDataLink)
{
    TFieldDataLink fl;
    QString shown;
    int editingChanges = 0;
    // The display text is taken from the field the link is bound to, or left empty when there is
    // none.
    fl.OnDataChange = [&](TFieldDataLink* l) { shown = l->Field() ? l->Field()->DisplayText() : QString(); };
    fl.OnEditingChange = [&](TFieldDataLink*) { ++editingChanges; };
    QString pending;
    // Stands in for a control writing its typed text back when the link is asked for its data.
    fl.OnUpdateData = [&](TFieldDataLink* l) { l->Field()->SetAsString(pending); };
    fl.SetFieldName(QStringLiteral("Name"));
    fl.SetDataSource(&Src);
    // The field is resolved only once the dataset is open; setting the name and the source alone
    // leaves it null.
    EXPECT_EQ(fl.Field(), nullptr);
    T->Open();
    ASSERT_NE(fl.Field(), nullptr);
    EXPECT_EQ(shown, QStringLiteral("row1"));
    T->Next();
    EXPECT_EQ(shown, QStringLiteral("row2"));
    EXPECT_TRUE(fl.Edit());
    EXPECT_TRUE(fl.Editing());
    pending = QStringLiteral("typed");
    // Marks the link as holding unsaved input, so Post calls OnUpdateData before saving.
    fl.SetModified();
    T->Post();   // the link writes its pending text first
    EXPECT_EQ(T->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("typed"));
    EXPECT_FALSE(fl.Editing());
    // One change on entering edit and one on leaving it after Post.
    EXPECT_EQ(editingChanges, 2);
    T->Close();
    // Closing the dataset unbinds the field.
    EXPECT_EQ(fl.Field(), nullptr);
}

TEST_F(DataLinkTest, SourceOrDataSetGoingAway)
{
    T->Open();
    {
        TDataSource temp;
        TRecordingLink l2;
        temp.SetDataSet(T.get());
        l2.SetDataSource(&temp);
        EXPECT_TRUE(l2.Active());
        l2.SetDataSource(nullptr);
        EXPECT_FALSE(l2.Active());
        // Reattached before the scope ends, so the link is still on the source when both are
        // destroyed (the link first, being declared later).
        l2.SetDataSource(&temp);
    }   // link and source freed in either order without harm
    // Destroying the dataset while the fixture's source and link still point at it must detach
    // both.
    T.reset();
    EXPECT_FALSE(Link.Active());
    EXPECT_EQ(Src.DataSet(), nullptr);
}

// Random moves, edits, inserts, deletes and refreshes: the window always holds the cursor,
// reported distances always equal the change of the window's top, and the window never
// starts past the data.
TEST_F(DataLinkTest, WindowInvariantsUnderRandomOperations)
{
    Link.SetBufferCount(7);
    T->Open();
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed, so every run repeats the same 400
    // operations; the upper bits are reduced modulo n.
    auto rnd = [&seed](int n) { seed = seed * 1103515245u + 12345u; return int((seed >> 16) % unsigned(n)); };
    for (int step = 0; step < 400; ++step) {
        const int before = Link.FirstRecord();
        Link.Distances.clear();
        const int changedBefore = Link.Changed;
        bool resized = false;
        switch (rnd(8)) {
        case 0: T->MoveBy(rnd(40) - 20); break;
        case 1: T->First(); break;
        case 2: T->Last(); break;
        case 3: T->Locate(QStringLiteral("N"), rnd(1000) + 1); break;
        case 4: if (!T->IsEmpty()) T->Delete(); break;
        case 5: T->Refresh(); break;
        case 6:
            T->Append();
            // Keys 2000 + step are all distinct and above the 1..1000 range, so an append never
            // breaks the primary key.
            T->FieldByName(QStringLiteral("N"))->SetAsInteger(2000 + step);
            T->Post();
            break;
        // Changing the buffer count can move the window without any notification, which is why a
        // resize exempts the step from the no-move check below.
        default: Link.SetBufferCount(3 + rnd(10)); resized = true; break;
        }
        const int c = T->CursorPos();
        const int first = Link.FirstRecord();
        // A negative cursor position means there is no current row, for example after every row
        // has been deleted; only then is the window check skipped.
        if (c >= 0) {
            ASSERT_GE(c, first) << step;
            ASSERT_LT(c, first + Link.BufferCount()) << step;
            ASSERT_EQ(Link.ActiveRecord(), c - first) << step;
        }
        ASSERT_LE(Link.RecordCount(), Link.BufferCount());
        // The window is filled as far as the rows left below its top allow: with 7 buffers, top
        // 995 and 1000 rows, it must hold at least 5.
        ASSERT_GE(Link.RecordCount(), std::min(Link.BufferCount(), T->ViewCount() - first)) << step;
        ASSERT_TRUE(first == 0 || first < T->ViewCount()) << step;
        for (int d : Link.Distances)
            ASSERT_EQ(d, first - before) << step;
        // A step that reported neither a scroll nor a data-set change and did not resize must
        // leave the top where it was.
        if (Link.Distances.empty() && Link.Changed == changedBefore && !resized)
            ASSERT_EQ(first, before) << step;
    }
}

TEST_F(DataLinkTest, AFieldLinkTakesTheFieldsOfANewOpenDataSet)
{
    // A source switched from one open dataset to another: the link lets go of the old one
    // (inactive) and takes the new one's field, so a write goes to the new dataset.
    T->Open();
    // A live query over the same table, holding just the row N = 5.
    auto other = Query(QStringLiteral("SELECT N, Name FROM Nums WHERE N = 5"), true);
    other->Open();
    TFieldDataLink field;
    field.SetDataSource(&Src);
    field.SetFieldName(QStringLiteral("Name"));
    EXPECT_EQ(field.Field(), T->FieldByName(QStringLiteral("Name")));
    Link.Log.clear();
    Src.SetDataSet(other.get());
    // The plain link is told about the swap as going inactive and then active again.
    EXPECT_EQ(Link.Log, (QStringList{"inactive", "active"}));
    EXPECT_EQ(field.Field(), other->FieldByName(QStringLiteral("Name")));
    ASSERT_TRUE(field.Edit());
    EXPECT_EQ(other->State(), dsEdit);
    // The write goes to the new dataset; the old table stays browsing.
    EXPECT_EQ(T->State(), dsBrowse);
}
