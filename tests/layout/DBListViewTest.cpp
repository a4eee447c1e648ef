// The data-aware list view over a real query: items, view styles, columns and sort markers,
// following the current record, label edits and the visible page.
#include "tests/layout/ListViewFixture.h"

#include "platform/Exception.h"

#include <QBuffer>
#include <QHeaderView>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

namespace {
// Press and release are sent straight to the widget with sendEvent, so the widget has handled both
// before the function returns.
void KeyClick(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The press reports the left button as held; the release reports no button held, as a real release
// does.
void MouseClick(QWidget* w, QPoint at)
{
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}
} // namespace

// Four sites, with one column name holding a space; the Image values 0 and 2 are image indexes for
// the image test.
class DBListViewTest : public ListViewTest {
protected:
    void SetUp() override
    {
        ListViewTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE Sites (\"Zazaza Site\" VARCHAR(50), Description VARCHAR(80), "
                            "Owner VARCHAR(30), Image INTEGER)"));
        Exec(QStringLiteral("INSERT INTO Sites VALUES ('alpha.example', 'First site', 'Ann', 0), "
                            "('beta.example', 'Second', 'Bob', 2), ('gamma.example', 'Third', 'Cy', 0), "
                            "('delta.example', 'Fourth', 'Di', 2)"));
    }
    // Appends a custom column bound to `field`, with the given header text and width.
    void AddColumn(const QString& field, const QString& caption, int width)
    {
        TDBListColumn* c = View->DBColumns().Add();
        c->SetDataField(field);
        c->SetCaption(caption);
        c->SetWidth(width);
    }
    // Three columns; the Image field gets none.
    void SiteColumns()
    {
        AddColumn(QStringLiteral("Zazaza Site"), QStringLiteral("Domain"), 150);
        AddColumn(QStringLiteral("Description"), QStringLiteral("Description"), 150);
        AddColumn(QStringLiteral("Owner"), QStringLiteral("Site Owner"), 75);
    }
    // qobject_cast gives null when the inner view is not a QTreeView, so it is used only after
    // report style has been set.
    QTreeView* Tree() { return qobject_cast<QTreeView*>(View->View()); }
};

TEST_F(DBListViewTest, AllFourViewStylesKeepTheSelection)
{
    MakeNumbers(50);
    View->SetMultiSelect(true);
    View->SetLoadAllRecords(true);
    View->SetDataField(QStringLiteral("Name"));
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    for (int item : {4, 17, 33})
        View->SetItemSelected(item, true);
    // Record numbers start at 1 and items at 0, so record 18 is item 17.
    Q->SetRecNo(18);
    // Report comes twice, so the selection is checked again after the icon styles have been shown.
    for (TViewStyle style : {vsSmallIcon, vsList, vsReport, vsIcon, vsReport}) {
        SCOPED_TRACE(int(style));
        View->SetViewStyle(style);
        QApplication::processEvents();
        EXPECT_EQ(View->ItemCount(), 50);
        EXPECT_EQ(View->SelectedRows().Count(), 3);
        EXPECT_EQ(View->SelCount(), 3);
        for (int item : {4, 17, 33})
            EXPECT_TRUE(View->ItemSelected(item)) << item;
        EXPECT_EQ(View->FocusedItem(), 17);   // focus stays on the current record
        EXPECT_EQ(Q->RecNo(), 18);
        // In report style the first column is the number field; in the other styles the item shows
        // the DataField Name, which holds "row18" for this record.
        EXPECT_EQ(View->ItemText(17), style == vsReport ? QStringLiteral("18") : QStringLiteral("row18"));
    }
}

TEST_F(DBListViewTest, HeaderClicksAlternateTheMarkerAndClearTheOthers)
{
    View->SetViewStyle(vsReport);
    View->SetLoadAllRecords(true);
    SiteColumns();
    // The main window's handler: up becomes down, anything else up.
    View->OnColumnClick = [](QObject*, TDBListColumn* c) { c->SetSorted(c->Sorted() == lcsUp ? lcsDown : lcsUp); };
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    QHeaderView* header = Tree()->header();
    // Clicks 10 pixels into the section at half the header's height, clear of the section edges.
    auto click = [&](int section) {
        const QPoint p(header->sectionViewportPosition(section) + 10, header->height() / 2);
        MouseClick(header->viewport(), p);
    };
    auto marks = [&] {
        std::string s;
        for (int i = 0; i < View->DBColumns().Count(); ++i)
            s += "-vu"[View->DBColumns().Items(i)->Sorted()];
        return s;
    };
    EXPECT_EQ(marks(), "---");
    click(1);
    EXPECT_EQ(marks(), "-u-");
    click(1);
    EXPECT_EQ(marks(), "-v-");
    click(1);
    EXPECT_EQ(marks(), "-u-");
    // Marking column 0 clears the marker column 1 had.
    click(0);
    EXPECT_EQ(marks(), "u--");
    EXPECT_EQ(View->DBColumns().SortedColumn(), View->DBColumns().Items(0));
    View->DBColumns().Items(2)->SetSorted(lcsDown);
    EXPECT_EQ(marks(), "--v");
    View->DBColumns().Items(2)->SetSorted(lcsNone);
    // Once no column holds a marker, SortedColumn gives null.
    EXPECT_EQ(View->DBColumns().SortedColumn(), nullptr);
}

TEST_F(DBListViewTest, ColumnsFromFieldsAndTheirRules)
{
    View->SetViewStyle(vsReport);
    View->SetLoadAllRecords(true);
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    // Without columns: one automatic column per visible field, 50 wide, the field's label.
    TDBListColumns& cols = View->DBColumns();
    // One automatic column for each of the four fields of Sites.
    ASSERT_EQ(cols.Count(), 4);
    for (int i = 0; i < cols.Count(); ++i) {
        EXPECT_FALSE(cols.Items(i)->IsCustom());
        EXPECT_EQ(cols.Items(i)->StoredWidth(), 50);
        EXPECT_EQ(cols.Items(i)->Caption(), Q->Fields(i)->DisplayLabel());
    }
    // Item 1 is the second row and column 2 is Owner, so the text is "Bob".
    EXPECT_EQ(View->ItemText(1, 2), QStringLiteral("Bob"));
    // Column 0 stays left aligned; the others take the setting.
    cols.Items(0)->SetAlignment(taRightJustify);
    cols.Items(3)->SetAlignment(taRightJustify);
    EXPECT_EQ(cols.Items(0)->Alignment(), taLeftJustify);
    EXPECT_EQ(cols.Items(3)->Alignment(), taRightJustify);

    // A hidden field gets no automatic column when the columns are made again.
    Q->FieldByName(QStringLiteral("Owner"))->SetVisible(false);
    // Clearing the columns and refreshing rebuilds the automatic ones; with Owner hidden only
    // three remain, and Image moves up to index 2.
    cols.Clear();
    View->RefreshData();
    ASSERT_EQ(cols.Count(), 3);
    EXPECT_EQ(cols.Items(2)->DataField(), QStringLiteral("Image"));
    // An unknown column field leaves the column unbound, quietly.
    TDBListColumn* extra = cols.Add();
    EXPECT_NO_THROW(extra->SetDataField(QStringLiteral("NoSuchField")));
    EXPECT_EQ(extra->Field(), nullptr);
    // The unbound column is the last one and shows empty text.
    EXPECT_EQ(View->ItemText(0, cols.Count() - 1), QString());
    // The list view's own DataField is looked up strictly.
    EXPECT_THROW(View->SetDataField(QStringLiteral("NoSuchField")), EDatabaseError);
}

TEST_F(DBListViewTest, FocusFollowsTheRecordAndTheRecordFollowsTheFocus)
{
    View->SetLoadAllRecords(true);
    View->SetDataField(QStringLiteral("Zazaza Site"));
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    EXPECT_EQ(View->ItemCount(), 4);
    EXPECT_EQ(View->ItemText(2), QStringLiteral("gamma.example"));
    Q->Last();
    // Last is record 4, which is item 3.
    EXPECT_EQ(View->FocusedItem(), 3);
    EXPECT_TRUE(View->ItemSelected(3));   // single selection: the focused item is selected
    View->View()->setCurrentIndex(View->Model()->index(1, 0));
    // Making row 1 current moves the dataset to record 2.
    EXPECT_EQ(Q->RecNo(), 2);
    // An empty result gives no items.
    Q->Close();
    Q->SetSQLText(QStringLiteral("SELECT * FROM Sites WHERE 0"));
    Q->Open();
    EXPECT_EQ(View->ItemCount(), 0);
    // The empty list is expected to report 100 items per line.
    EXPECT_EQ(View->ItemsPerLine(), 100);
}

TEST_F(DBListViewTest, TextAndImageEventsAndCustomDraw)
{
    // Red, green and blue go in at indexes 0, 1 and 2.
    TImageList small(16, 16);
    for (QColor c : {Qt::red, Qt::green, Qt::blue}) {
        QPixmap p(16, 16);
        p.fill(c);
        small.Add(p);
    }
    View->SetLoadAllRecords(true);
    View->SetViewStyle(vsSmallIcon);
    View->SetSmallImages(&small);
    View->SetSmallImagesField(QStringLiteral("Image"));
    View->SetDataField(QStringLiteral("Zazaza Site"));
    // Each text gets its column number in front, so item 0 reads "0:alpha.example".
    View->OnGetDisplayText = [](QObject*, int col, QString& text) { text = QString::number(col) + ":" + text; };
    int asked = 0;
    // Row 1 stores Image 2; the handler turns it into 1, so the green picture is shown.
    View->OnSetImageIndex = [&](QObject*, int& index) { ++asked; if (index == 2) index = 1; };
    QStringList drawn;
    View->OnCustomDraw = [&](QObject*, QFont& f, QColor& color, QColor&) {
        drawn << Q->FieldByName(QStringLiteral("Owner"))->AsString();
        f.setBold(true);
        color = Qt::darkRed;
    };
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    EXPECT_EQ(View->ItemText(0), QStringLiteral("0:alpha.example"));
    const QPixmap pm = View->ItemImage(1, 0).value<QPixmap>();   // Image 2, changed to 1
    EXPECT_EQ(pm.toImage().pixelColor(3, 3), QColor(Qt::green));
    EXPECT_GT(asked, 0);
    View->show();
    // Painting runs the custom draw for each row with that row's record current, so the last row's
    // owner "Di" is seen; afterwards the current record is back at 1.
    View->grab();
    EXPECT_TRUE(drawn.contains(QStringLiteral("Di")));   // each row's own record while drawing
    EXPECT_EQ(Q->RecNo(), 1);
}

TEST_F(DBListViewTest, LabelEditWritesTheCaptionFieldAndFiltersCharacters)
{
    // Two records with an integer Qty, used as the caption field.
    Exec(QStringLiteral("CREATE TABLE Nums (N INTEGER PRIMARY KEY, Qty INTEGER)"));
    Exec(QStringLiteral("INSERT INTO Nums VALUES (1, 10), (2, 20)"));
    View->SetLoadAllRecords(true);
    View->SetDataField(QStringLiteral("Qty"));
    // A read-only query: the edit does not start.
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    // The query is not live yet, so no edit may start.
    EXPECT_FALSE(View->CanStartLabelEdit());
    Q->Close();
    Q->SetRequestLive(true);
    Q->Open();
    EXPECT_TRUE(View->CanStartLabelEdit());
    View->OnEditing = [](QObject*, bool& allow) { allow = false; };
    EXPECT_FALSE(View->CanStartLabelEdit());
    View->OnEditing = nullptr;

    // Characters the integer field does not take beep and are dropped; control characters pass.
    EXPECT_TRUE(View->AcceptLabelChar('7'));
    EXPECT_FALSE(View->AcceptLabelChar('x'));
    EXPECT_TRUE(View->AcceptLabelChar(QChar(8)));
    // Only 'x' was refused, so exactly one beep is logged.
    EXPECT_EQ(Scripted.S.Log.count(QStringLiteral("beep")), 1);

    Q->Cancel();
    View->OnEdited = [](QObject*, QString& s) { s = s.trimmed(); };
    // OnEdited trims " 42 " to "42"; the commit moves to item 1's record, record 2, and leaves the
    // edit open for the caller to post.
    View->CommitLabelEdit(1, QStringLiteral(" 42 "));
    EXPECT_EQ(Q->RecNo(), 2);
    EXPECT_EQ(Q->State(), dsEdit);
    Q->Post();
    EXPECT_EQ(View->ItemText(1), QStringLiteral("42"));
}

TEST_F(DBListViewTest, APageHoldsWhatFitsAndKeysMoveTheDataAtItsEdges)
{
    MakeNumbers(1000);
    View->SetViewStyle(vsReport);
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    QApplication::processEvents();
    // Rows that fit the viewport; the page is expected to hold two items more than that.
    const int perPage = View->View()->viewport()->height() / View->View()->sizeHintForRow(0);
    EXPECT_EQ(View->ItemCount(), perPage + 2);
    EXPECT_FALSE(View->ShortData());
    EXPECT_EQ(View->ItemText(0), QStringLiteral("1"));

    // Down on the last row of the page moves the dataset by one record.
    Q->MoveBy(View->ItemCount() - 1);
    const int recNo = Q->RecNo();
    KeyClick(View->View(), Qt::Key_Down);
    EXPECT_EQ(Q->RecNo(), recNo + 1);
    EXPECT_EQ(View->ItemText(View->FocusedItem()), QString::number(recNo + 1));
    KeyClick(View->View(), Qt::Key_PageDown);
    // Page Down moves the dataset by one page, that is ItemCount records.
    EXPECT_EQ(Q->RecNo(), recNo + 1 + View->ItemCount());
    KeyClick(View->View(), Qt::Key_End);
    EXPECT_EQ(Q->RecNo(), 1000);
    EXPECT_EQ(View->ItemText(View->FocusedItem()), QStringLiteral("1000"));
    KeyClick(View->View(), Qt::Key_Home);
    EXPECT_EQ(Q->RecNo(), 1);
    // The wheel moves one record.
    QWheelEvent wheel(QPointF(5, 5), View->View()->viewport()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View->View()->viewport(), &wheel);
    EXPECT_EQ(Q->RecNo(), 2);

    // The bar beside the page stands for the dataset: record numbers 1 to 1000.
    QScrollBar* bar = View->DataScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The bar's range is record numbers, not pixels or items.
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_EQ(bar->value(), 2);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Q->RecNo(), 1000);
    EXPECT_EQ(bar->value(), 1000);
    // A page step back from 1000 moves ItemCount records.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Q->RecNo(), 1000 - View->ItemCount());
    // From record 1000 the focus is on a lower row of the page, so the first single step only
    // reaches the top row, ActiveRecord 0; the second step scrolls the data.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);   // first to the page's top row
    const int top = Q->RecNo();
    EXPECT_EQ(View->DataLink().ActiveRecord(), 0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);   // then one record back
    EXPECT_EQ(Q->RecNo(), top - 1);
    bar->setSliderPosition(500);
    // Setting the position and then sending sliderReleased acts as the end of a drag, which jumps
    // to record 500.
    emit bar->sliderReleased();
    EXPECT_EQ(Q->RecNo(), 500);
    EXPECT_EQ(View->ItemText(View->FocusedItem()), QStringLiteral("500"));

    // Three records in a tall view: every record is loaded, room for two more.
    Q->Close();
    Q->SetSQLText(QStringLiteral("SELECT * FROM Nums WHERE N <= 3"));
    Q->Open();
    EXPECT_TRUE(View->ShortData());
    EXPECT_EQ(View->ItemCount(), 3);
    // With three records the link keeps five buffers, the page's room.
    EXPECT_EQ(View->DataLink().BufferCount(), 5);
    EXPECT_FALSE(View->DataScrollBar()->isVisible());
}

TEST_F(DBListViewTest, LabelEditThroughTheEditBox)
{
    Exec(QStringLiteral("CREATE TABLE Nums (N INTEGER PRIMARY KEY, Qty INTEGER)"));
    Exec(QStringLiteral("INSERT INTO Nums VALUES (1, 10), (2, 20)"));
    View->SetLoadAllRecords(true);
    View->SetViewStyle(vsList);
    View->SetDataField(QStringLiteral("Qty"));
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Nums"), true);
    Q->Last();
    const QModelIndex item = View->Model()->index(1, 0);
    View->View()->edit(item);
    // The edit box is a child of the view only while an edit is open.
    auto* box = View->View()->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("20"));
    box->clear();
    for (int key : {Qt::Key_3, Qt::Key_X, Qt::Key_1}) {
        // Each event carries the lower-case character of its key, so Key_X sends "x", the
        // character the integer field refuses.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key).toLower()));
        QApplication::sendEvent(box, &press);
    }
    EXPECT_EQ(box->text(), QStringLiteral("31"));   // the letter was dropped with a beep
    EXPECT_EQ(Scripted.S.Log.count(QStringLiteral("beep")), 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
    QApplication::processEvents();
    EXPECT_EQ(Q->State(), dsEdit);
    Q->Post();
    EXPECT_EQ(View->ItemText(1), QStringLiteral("31"));

    // A read-only list view starts no edit box at all.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(View->View()->findChild<QLineEdit*>(), nullptr);
    View->SetReadOnly(true);
    View->View()->edit(View->Model()->index(0, 0));
    EXPECT_EQ(View->View()->findChild<QLineEdit*>(), nullptr);
}

TEST_F(DBListViewTest, WindowOptions)
{
    View->SetViewStyle(vsReport);
    View->SetLoadAllRecords(true);
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    QHeaderView* header = Tree()->header();
    // Header sections cannot be moved by default.
    EXPECT_FALSE(header->sectionsMovable());
    View->SetFullDrag(true);   // full drag alone lets header items be dragged
    EXPECT_TRUE(header->sectionsMovable());
    View->SetShowColumnHeaders(false);
    EXPECT_TRUE(header->isHidden());
    View->SetMultiSelect(true);
    EXPECT_EQ(View->View()->selectionMode(), QAbstractItemView::ExtendedSelection);
    View->SetMultiSelect(false);
    EXPECT_EQ(View->View()->selectionMode(), QAbstractItemView::SingleSelection);
    // Icon options: a height of 0 or less is ignored.
    View->IconOptions().SetImageHeight(0);
    // The refused 0 leaves the height at its earlier value of 50.
    EXPECT_EQ(View->IconOptions().ImageHeight(), 50);
    View->IconOptions().SetImageHeight(40);
    EXPECT_EQ(View->IconOptions().ImageHeight(), 40);

    // Dragging a header item moves the column in the collection.
    View->SetShowColumnHeaders(true);
    const QString first = View->DBColumns().Items(0)->DataField();
    // Moving the header section reorders the collection; the header is then laid out again in
    // collection order, so visual and logical indexes match.
    header->moveSection(0, 2);
    EXPECT_EQ(View->DBColumns().Items(2)->DataField(), first);
    EXPECT_EQ(header->visualIndex(2), 2);   // the sections stay in collection order
    EXPECT_EQ(View->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), first);
}

TEST_F(DBListViewTest, BlobPicturesAreScaledToTheIconSize)
{
    Exec(QStringLiteral("CREATE TABLE Pics (N INTEGER PRIMARY KEY, Name VARCHAR(20), Pic BLOB)"));
    // An 8 x 4 red picture stored as PNG; it must come out scaled to 30 x 20, sampled here at its
    // centre.
    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    TSqlStatement ins(Db->Connection().Handle(), QStringLiteral("INSERT INTO Pics VALUES (1, 'red', ?), (2, 'none', NULL)"));
    ins.Bind(1, png);
    ins.Step();
    View->SetLoadAllRecords(true);
    View->SetDataField(QStringLiteral("Name"));
    View->SetLargeImagesField(QStringLiteral("Pic"));
    View->IconOptions().SetImageWidth(30);
    View->IconOptions().SetImageHeight(20);
    OpenList(QStringLiteral("SELECT * FROM Pics"));
    const QImage shown = View->ItemImage(0, 0).value<QPixmap>().toImage();
    ASSERT_EQ(shown.size(), QSize(30, 20));
    EXPECT_EQ(shown.pixelColor(15, 10), QColor(Qt::red));
    // A null picture gives an empty picture of the same size.
    const QImage empty = View->ItemImage(1, 0).value<QPixmap>().toImage();
    EXPECT_EQ(empty.size(), QSize(30, 20));
    // An alpha of 0 means the pixel is fully transparent.
    EXPECT_EQ(qAlpha(empty.pixel(5, 5)), 0);
}

TEST_F(DBListViewTest, DragOverAnItemNamesItsRecord)
{
    View->SetLoadAllRecords(true);
    View->SetViewStyle(vsList);
    View->SetDataField(QStringLiteral("Zazaza Site"));
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    Q->First();
    // The centre of item 2's rectangle lies on the third site.
    const QRect r = View->View()->visualRect(View->Model()->index(2, 0));
    View->DragOverAt(r.center());
    EXPECT_EQ(View->DropTarget(), 2);
    // The bookmark text turns back into bytes through Latin-1 and must reach the row that was
    // dragged over.
    Q->GotoBookmark(View->DropTargetBookmark().toLatin1());
    EXPECT_EQ(Q->FieldByName(QStringLiteral("Zazaza Site"))->AsString(), QStringLiteral("gamma.example"));
    // Near the viewport's bottom right corner no item lies under the point, so there is no target
    // and no bookmark.
    View->DragOverAt(QPoint(View->View()->viewport()->width() - 2, View->View()->viewport()->height() - 2));
    EXPECT_EQ(View->DropTarget(), -1);
    EXPECT_TRUE(View->DropTargetBookmark().isEmpty());
}

TEST_F(DBListViewTest, TheDatasetMayGoFirst)
{
    View->SetLoadAllRecords(true);
    View->SetViewStyle(vsReport);
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Sites"));
    ASSERT_EQ(View->ItemCount(), 4);
    // The query is destroyed while the view still refers to it; painting, reading items and
    // walking the selection must then act as if there were no data.
    Q.reset();
    View->grab();
    EXPECT_EQ(View->ItemCount(), 0);
    EXPECT_EQ(View->ItemText(0), QString());
    View->SelectedRows().SelectAll();   // nothing to walk: no effect, no error
    EXPECT_EQ(View->SelectedRows().Count(), 0);
}

TEST_F(DBListViewTest, ShiftDownPastThePageGrowsTheSelection)
{
    MakeNumbers(200);
    View->SetViewStyle(vsReport);
    View->SetMultiSelect(true);
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Nums"));
    QApplication::processEvents();
    // Index of the page's last row; in ascending order it shows N = last + 1.
    const int last = View->ItemCount() - 1;
    Q->MoveBy(last);   // the page's last row
    View->SetItemSelected(last, true);
    ASSERT_EQ(SelectedNs(), std::vector<int>{last + 1});
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
        QApplication::sendEvent(View->View(), &press);
    }
    // Three shifted Down presses from the last row move three records past the page's end.
    EXPECT_EQ(Q->RecNo(), last + 4);
    EXPECT_EQ(SelectedNs(), (std::vector<int>{last + 1, last + 2, last + 3, last + 4}));
    // Records that left the page stay selected and show so when they come back.
    EXPECT_EQ(View->SelCount(), 4);
    // A plain key press past the page starts over with the new record.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(View->View(), &down);
    EXPECT_EQ(SelectedNs(), std::vector<int>{last + 5});
}

TEST_F(DBListViewTest, FailingHandlersOfUserActionsAreShownNotThrownAtTheEventLoop)
{
    View->SetViewStyle(vsReport);
    View->SetLoadAllRecords(true);
    SiteColumns();
    // Every handler throws; the list view must catch each one and report it through
    // Scripted.S.Errors, in the order the actions happen.
    const auto fail = [](const char* what) { throw Exception(QString::fromLatin1(what)); };
    View->OnColumnClick = [&](QObject*, TDBListColumn*) { fail("column click"); };
    View->OnColumnWidthChanged = [&](QObject*, TDBListColumn*) { fail("column width"); };
    View->OnDblClick = [&](QObject*) { fail("double click"); };
    View->OnEditing = [&](QObject*, bool&) { fail("editing"); };
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Sites"), true);

    QHeaderView* header = Tree()->header();
    MouseClick(header->viewport(), QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    // Resizing a section fires the width handler.
    header->resizeSection(1, 90);
    const QModelIndex item = View->Model()->index(1, 0);
    // The signal is sent directly, which stands for a double click on row 1.
    emit View->View()->doubleClicked(item);
    View->View()->edit(item);   // a handler that fails refuses the edit

    EXPECT_EQ(Scripted.S.Errors, (QStringList{"column click", "column width", "double click", "editing"}));
    // The failed editing handler left no edit box, and the dataset never went into edit.
    EXPECT_EQ(View->View()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(Q->State(), dsBrowse);
}

TEST_F(DBListViewTest, AStoredValueItsFieldCannotReadShowsAsStoredInsteadOfFailingThePaint)
{
    // A database written by another program may hold text a date column cannot read.
    Exec(QStringLiteral("CREATE TABLE Dated (Name VARCHAR(20), Added DATE)"));
    // The second row's text does not fit the date format of the column.
    Exec(QStringLiteral("INSERT INTO Dated VALUES ('good', '2026-01-02'), ('bad', '31.12.99 noon')"));
    View->SetViewStyle(vsReport);
    View->SetLoadAllRecords(true);
    AddColumn(QStringLiteral("Name"), QStringLiteral("Name"), 80);
    AddColumn(QStringLiteral("Added"), QStringLiteral("Added"), 80);
    View->show();
    OpenList(QStringLiteral("SELECT * FROM Dated"));
    // The readable date shows as month, day and year without leading zeros.
    EXPECT_EQ(View->ItemText(0, 1), QStringLiteral("1/2/2026"));
    EXPECT_EQ(View->ItemText(1, 1), QStringLiteral("31.12.99 noon"));
    EXPECT_FALSE(View->grab().isNull());   // painting every cell reads every value
    EXPECT_EQ(Q->RecNo(), 1);              // reading the items leaves the current record
}
