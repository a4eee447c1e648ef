// The lookup combo and the lookup list as windows, offscreen: the drop-down's rows and bars,
// its placement against the combo, a too narrow combo, the list's last column, painting.
#include "controls/lookup/DBLookupCombo.h"
#include "controls/lookup/DBLookupList.h"
#include "controls/lookup/DropDownGeometry.h"
#include "platform/widgets/DropDownWindow.h"
#include "tests/controls/lookup/LookupFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QPainter>

namespace {
class LookupWidgetTest : public LookupTest {
protected:
    // Places a real combo on a 300 by 200 form, points it at the table and field, shows the form
    // and focuses the combo's edit, so key and mouse events reach it as a user's would.
    TdaDBLookupCombo* ShownCombo(TDataSet* table, const QString& field)
    {
        Form = std::make_unique<widgettest::TForm>();
        auto* combo = Form->Add(new TdaDBLookupCombo(&Form->form));
        combo->SetLookupTable(table);
        combo->SetLookupField(field);
        Form->form.resize(300, 200);
        Form->Show();
        widgettest::FocusTo(combo->EditWidget());
        return combo;
    }
    void TearDown() override
    {
        // The form and its widgets are released before the data sets that LookupTest::TearDown
        // releases.
        Form.reset();
        LookupTest::TearDown();
    }
    std::unique_ptr<widgettest::TForm> Form;
};
}

TEST_F(LookupWidgetTest, RowsShownAndTheVerticalBar)
{
    Lookup = DaQuery(QStringLiteral("SELECT * FROM Ratings"), false);   // five rows
    Lookup->Open();
    TdaDBLookupCombo* combo = ShownCombo(Lookup.get(), QStringLiteral("Ratext"));
    struct Case { int count; TdaDBLookupListOptions options; int rows; bool bar; };
    // The expected rows are the drop-down count capped at the five records, with at least one row.
    // The bar is expected whenever the count does not exceed the record count, so 5 out of 5 still
    // shows it.
    const Case cases[] = {
        {8, 0, 5, false},                        // fewer records: the list shrinks, no bar
        {8, loTitles | loRowLines, 5, false},
        {3, 0, 3, true},
        {0, 0, 1, true},                         // DropDownCount 0 shows one row
        {5, loTitles, 5, true},
    };
    for (const Case& c : cases) {
        combo->SetDropDownCount(c.count);
        combo->SetOptions(c.options);
        combo->DropDown();
        ASSERT_TRUE(combo->GridShown()) << c.count;
        EXPECT_EQ(combo->Core().DropRows, c.rows) << c.count;
        EXPECT_EQ(combo->Grid()->ShowVertScrollBar(), c.bar) << c.count;
        const int titles = (c.options & loTitles) ? 1 : 0;
        // The height comes from LookupGridHeight over the default row height, the row-lines flag,
        // one title row when loTitles is set, and the number of rows shown.
        EXPECT_EQ(combo->DropDownBounds().height(),
                  LookupGridHeight(combo->Grid()->DefaultRowHeight(), c.options & loRowLines, titles, c.rows))
            << c.count;
        // The row window holds exactly the rows shown.
        EXPECT_EQ(combo->Grid()->DataLink()->RecordCount(), c.rows) << c.count;
        // CloseUp(false) hides the window before the next case opens it again.
        combo->CloseUp(false);
        EXPECT_FALSE(combo->DropDownWindow()->isVisible());
    }
}

TEST_F(LookupWidgetTest, PlacedBelowAlignedAndNotWhenTooNarrow)
{
    Lookup = DaQuery(QStringLiteral("SELECT * FROM Ratings"), false);
    Lookup->Open();
    TdaDBLookupCombo* combo = ShownCombo(Lookup.get(), QStringLiteral("Ratext"));
    const QPoint origin = combo->mapToGlobal(QPoint(0, 0));
    combo->DropDown();
    QRect r = combo->DropDownBounds();
    // Left-aligned by default, the drop-down starts at the combo's left edge, overlaps the combo's
    // bottom edge by one pixel, and is no more than four pixels narrower than the combo.
    EXPECT_EQ(r.x(), origin.x());
    EXPECT_EQ(r.y(), origin.y() + combo->height() - 1);
    EXPECT_GE(r.width(), combo->width() - 4);
    EXPECT_EQ(combo->DropDownWindow()->geometry(), r);
    combo->CloseUp(false);

    combo->SetDropDownAlignment(taRightJustify);
    combo->SetDropDownWidth(100);
    combo->DropDown();
    r = combo->DropDownBounds();
    // Right-justified with a requested width of 100, the width is the larger of 100 and the
    // combo's width less 4, and the right edge ends one pixel past the combo's. A 150-wide combo
    // would give a width of 146 ending at origin plus 151.
    EXPECT_EQ(r.width(), std::max(100, combo->width() - 4));
    EXPECT_EQ(r.x() + r.width(), origin.x() + combo->width() + 1);
    combo->CloseUp(false);

    // At 20 pixels wide, DropDown opens neither the grid nor its window.
    combo->resize(20, combo->height());
    combo->DropDown();
    EXPECT_FALSE(combo->GridShown());
    EXPECT_FALSE(combo->DropDownWindow()->isVisible());
}

TEST_F(LookupWidgetTest, ListColumnsStretchToTheClientWidth)
{
    LookupTable = DaTable(QStringLiteral("Words"));   // Word and Meaning
    LookupTable->Open();
    TdaDBLookupList list;
    list.SetLookupTable(LookupTable.get());
    list.SetLookupField(QStringLiteral("Word"));
    list.resize(400, 150);
    list.show();
    // Events are processed so the shown list lays out its columns before their widths are read.
    QCoreApplication::processEvents();
    const int client = list.GridClientRect().width();
    ASSERT_EQ(list.ColCount(), 2);
    EXPECT_EQ(list.ColWidths(0) + list.ColWidths(1), client);   // the others leave room: the last fills it
    // One column always fills the client width.
    LookupTable->FieldByName(QStringLiteral("Meaning"))->SetVisible(false);
    // The columns are rebuilt for the hidden field once events are processed.
    QCoreApplication::processEvents();
    ASSERT_EQ(list.ColCount(), 1);
    EXPECT_EQ(list.ColWidths(0), client);
    // The held key's row is the highlighted one.
    list.SetListDataSource(nullptr);
    list.Values().KeyValue = QStringLiteral("b");
    list.viewport()->repaint();
    EXPECT_EQ(list.Values().SelectedRow, 2);
}

TEST_F(LookupWidgetTest, DropDownListPaintsItsValueAndAsACellImage)
{
    Lookup = DaQuery(QStringLiteral("SELECT * FROM Ratings"), false);
    Lookup->Open();
    TdaDBLookupCombo* combo = ShownCombo(Lookup.get(), QStringLiteral("Ratext"));
    combo->SetStyle(csDropDownList);
    combo->SetLookupValue(QStringLiteral("Mature"));
    const QImage shot = combo->grab().toImage();
    const QColor base = combo->palette().color(QPalette::Base);
    // Counts the pixels along the middle row of the left half that differ from the base colour, to
    // show that the value's text was painted.
    int marked = 0;
    for (int x = 4; x < shot.width() / 2; ++x)
        if (shot.pixelColor(x, shot.height() / 2) != base)
            ++marked;
    EXPECT_GT(marked, 5);   // the value is drawn (highlighted: the combo has the focus)

    QImage cell(120, 20, QImage::Format_ARGB32);
    cell.fill(Qt::white);
    {
        QPainter p(&cell);
        // PaintCopy draws the combo into an outside painter; dark pixels along row 10 of the left
        // 60 columns show that the text landed in the image.
        combo->PaintCopy(p, cell.rect());
    }
    int ink = 0;
    for (int x = 0; x < 60; ++x)
        if (qGray(cell.pixel(x, 10)) < 128)
            ++ink;
    EXPECT_GT(ink, 2);
}

// A domain chooser: a lookup combo over a live query of sites whose field name holds a
// space, reopened by its OnDropDown handler so that sites added meanwhile are listed, and
// reading the choice in OnCloseUp. A disabled chooser opens nothing.
TEST_F(LookupWidgetTest, DomainChooserReopenedOnDropDownListsNewSites)
{
    // The column name holds a space, so it is quoted in SQL but passed to the combo as it stands.
    Exec(QStringLiteral("CREATE TABLE Sites (\"Zazaza Site\" VARCHAR(50), Owner VARCHAR(20))"));
    Exec(QStringLiteral("INSERT INTO Sites VALUES ('b.example', 'Bo'), ('d.example', 'Di')"));
    Lookup = DaQuery(QStringLiteral("Select * From Sites"), true);
    Lookup->Open();
    TdaDBLookupCombo* combo = ShownCombo(Lookup.get(), QStringLiteral("Zazaza Site"));
    combo->SetLookupValue(QStringLiteral("d.example"));
    QStringList events;
    // The handler runs before the window is visible and reopens the query, so rows inserted since
    // the last open are in the list it then shows.
    combo->SetOnDropDown([&](QObject* sender) {
        EXPECT_EQ(sender, combo);
        EXPECT_FALSE(combo->DropDownWindow()->isVisible());
        events << QStringLiteral("drop down");
        Lookup->Close();
        Lookup->Open();
    });
    // Records the value as it stands when the list closes.
    combo->SetOnCloseUp([&](QObject*, TDataSet* table, TDataSet*, bool) {
        EXPECT_EQ(table, Lookup.get());
        events << QStringLiteral("close up ") + combo->GetLookupValue();
    });
    const auto altDown = [&] { widgettest::Key(combo->EditWidget(), Qt::Key_Down, Qt::AltModifier); };
    // While the drop-down is up it is the active popup and takes the keys; otherwise they go to
    // the edit.
    const auto toList = [&](int key, const QString& text = QString()) {
        widgettest::Key(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : combo->EditWidget(),
                        key, Qt::NoModifier, text);
    };

    // Disabled, neither a click on its button nor one on its text (a drop-down list's text
    // drops down when clicked) opens it.
    combo->SetStyle(csDropDownList);
    // While disabled, neither the button nor the text opens the list, and no handler runs.
    combo->setEnabled(false);
    widgettest::Click(combo->Button(), combo->Button()->rect().center());
    widgettest::Click(combo->EditWidget(), combo->EditWidget()->rect().center());
    EXPECT_FALSE(combo->GridShown());
    EXPECT_TRUE(events.isEmpty());
    // The style and the focus are restored for the rest of the test.
    combo->setEnabled(true);
    combo->SetStyle(csDropDown);
    widgettest::FocusTo(combo->EditWidget());

    // Inserted after the query was opened, this site is listed only because OnDropDown reopens the
    // query.
    Exec(QStringLiteral("INSERT INTO Sites VALUES ('a.example', 'Al')"));
    altDown();
    ASSERT_TRUE(combo->GridShown());
    EXPECT_EQ(combo->Grid()->DataLink()->RecordCount(), 3);   // the site added is listed
    TDataLink* rows = combo->Grid()->DataLink();
    // Walks the row window to read each shown site, then restores the active record so the grid's
    // position is unchanged; the expected order is insertion order.
    const int active = rows->ActiveRecord();
    QStringList shown;
    for (int row = 0; row < rows->RecordCount(); ++row) {
        rows->SetActiveRecord(row);
        shown << Lookup->FieldByName(QStringLiteral("Zazaza Site"))->AsString();
    }
    rows->SetActiveRecord(active);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("b.example"), QStringLiteral("d.example"), QStringLiteral("a.example")}));
    EXPECT_EQ(combo->Text(), QStringLiteral("d.example"));

    // From d.example, Down moves to the next row, a.example. Return with its carriage-return text
    // takes that row and closes the list, and the events show one drop-down followed by one
    // close-up with the new value.
    toList(Qt::Key_Down);
    EXPECT_EQ(combo->Text(), QStringLiteral("a.example"));
    toList(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(combo->GridShown());
    EXPECT_EQ(events, (QStringList{QStringLiteral("drop down"), QStringLiteral("close up a.example")}));
    EXPECT_EQ(combo->GetLookupValue(), QStringLiteral("a.example"));
}

// A press on the button opens the list; dragging into it with the button held moves the
// selection there, and the release takes the row under it.
TEST_F(LookupWidgetTest, DragFromTheButtonIntoTheOpenList)
{
    Lookup = DaQuery(QStringLiteral("SELECT * FROM Ratings"), false);
    Lookup->Open();
    TdaDBLookupCombo* combo = ShownCombo(Lookup.get(), QStringLiteral("Ratext"));
    combo->SetLookupValue(QStringLiteral("General"));
    QWidget* button = combo->Button();
    const QPoint onButton = button->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(onButton), QPointF(button->mapToGlobal(onButton)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The press goes straight to the button widget, and the press alone opens the list.
    QApplication::sendEvent(button, &press);
    ASSERT_TRUE(combo->GridShown());
    TdaPopupGrid* grid = combo->Grid();
    QWidget* rows = grid->viewport();
    const QPoint third = grid->CellRect(0, 2).center();   // "Restricted"
    // A move in which no button changes but the left button is held is a drag; it moves the lookup
    // record while the list stays open.
    QMouseEvent move(QEvent::MouseMove, QPointF(third), QPointF(rows->mapToGlobal(third)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(rows, &move);
    EXPECT_TRUE(combo->GridShown());
    EXPECT_EQ(Lookup->FieldByName(QStringLiteral("Ratext"))->AsString(), QStringLiteral("Restricted"));
    // The release over that row closes the list with Restricted as the value.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(third), QPointF(rows->mapToGlobal(third)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rows, &release);
    EXPECT_FALSE(combo->GridShown());
    EXPECT_EQ(combo->GetLookupValue(), QStringLiteral("Restricted"));
}
