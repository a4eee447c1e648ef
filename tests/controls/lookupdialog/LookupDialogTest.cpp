// The lookup and search dialogs over real datasets, driven once their window shows.
#include "controls/grid/DBGrid.h"
#include "controls/lookupdialog/IncrementalSearch.h"
#include "controls/lookupdialog/LookupDialog.h"
#include "controls/lookupdialog/LookupDlg.h"
#include "data/DaDataSource.h"
#include "tests/data/DaFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Types into `edit` itself, whatever has the focus while the window comes up.
inline void TypeInto(QWidget* edit, const QString& text)
{
    // Each character goes as a key code: space as Key_Space, a letter as its upper-case code plus
    // Shift for capitals, with the character itself as the event text.
    for (QChar c : text)
        widgettest::Key(edit, c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(c.toUpper().unicode()),
                        c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
}

// Dialogs here are modal, so each test acts on the window through OnShow before Execute returns.
class LookupDialogTest : public DaTest {
protected:
    // Runs `execute` with `script` acting on the window once it shows; a window the script
    // left open is cancelled.
    static void OnShow(TdaCustomLookupDialog& dialog, std::function<void(TdaLookupDlg*)> script)
    {
        // singleShot(0) defers the script until the dialog's own event loop runs, that is, once
        // the window is up rather than during initialisation.
        dialog.OnInitDialog = [script](TdaLookupDlg* form) {
            QTimer::singleShot(0, form, [form, script] {
                script(form);
                // Closing is refused while the key combo's list is open, so the list is hidden
                // before Cancel; otherwise Execute could not return.
                if (form->isVisible()) {
                    if (form->daKeyCombo1->DroppedDown())
                        form->daKeyCombo1->hidePopup();
                    form->CancelBtn->click();
                }
            });
        };
    }
};

TEST_F(LookupDialogTest, OKLeavesTheTableOnTheChosenRowWhenOnCloseDialogFires)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    items->Open();
    TdaLookupDialog dialog;
    dialog.SetLookupTable(items.get());
    // Selected lines are tab-separated and begin with the field name, one per column shown.
    dialog.SetSelected(TStringList(QStringList{QStringLiteral("Name\t20\tFruit")}));
    QString atClose;
    // Records the current row from inside the close callback, showing where the table stands while
    // the dialog closes.
    dialog.OnCloseDialog = [&](TdaLookupDlg*) { atClose = NameOf(items.get()); };
    OnShow(dialog, [](TdaLookupDlg* form) {
        // Return follows straight after the keys, before any timer tick, so OK must finish the
        // pending "che" search first.
        TypeInto(form->daIncrementalSearch1, QStringLiteral("che"));
        // Enter before the timer fired: the pending search is finished first.
        widgettest::Key(form->daIncrementalSearch1, Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(atClose, QStringLiteral("cherry"));
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("cherry"));

    // Cancelled this time, yet atClose reads Banana. The callback fires on Cancel too and sees the
    // row the "ban" search reached.
    OnShow(dialog, [](TdaLookupDlg* form) { TypeInto(form->daIncrementalSearch1, QStringLiteral("ban")); });
    EXPECT_FALSE(dialog.Execute());   // cancelled
    EXPECT_EQ(atClose, QStringLiteral("Banana"));
}

TEST_F(LookupDialogTest, EmptySelectedIsBuiltFromTheVisibleFields)
{
    auto items = Query(QStringLiteral("SELECT Id, Name, Qty FROM Items"));
    items->Open();
    // Qty is hidden, so only Id and Name should appear in the Selected built for the grid.
    items->FieldByName(QStringLiteral("Qty"))->SetVisible(false);
    items->FieldByName(QStringLiteral("Name"))->SetDisplayLabel(QStringLiteral("Fruit"));
    TdaLookupDialog dialog;
    dialog.SetLookupTable(items.get());
    QStringList lines;
    OnShow(dialog, [&](TdaLookupDlg* form) { lines = form->daDBGrid1->Selected().ToQStringList(); });
    dialog.Execute();
    // ASSERT stops the test before lines[1] is read if fewer lines came back.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Id\t")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Name\t")));
    // The Name line carries the display label "Fruit", not the field name, followed by one more
    // column.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tFruit\tF")));
}

TEST_F(LookupDialogTest, SearchesTheFirstColumnShownWhenTheFirstFieldIsHidden)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    items->Open();
    // Hiding Id makes Name the first column shown, and the search must follow it.
    items->FieldByName(QStringLiteral("Id"))->SetVisible(false);
    TdaLookupDialog dialog;
    dialog.SetLookupTable(items.get());
    QString searchField;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        searchField = form->daIncrementalSearch1->SearchField;
        TypeInto(form->daIncrementalSearch1, QStringLiteral("ban"));
        form->OKBtn->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(searchField, QStringLiteral("Name"));
    EXPECT_EQ(NameOf(items.get()), QStringLiteral("Banana"));
}

TEST_F(LookupDialogTest, DoubleClickClosesOnlyWhenTheGridCannotBeEdited)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    items->Open();
    TdaLookupDialog dialog;
    dialog.SetLookupTable(items.get());
    bool stayedOpen = false;
    // With dgEditing a double click edits and leaves the window open, so OnShow's Cancel closes it
    // and Execute returns false. Without the flag the same call closes with OK.
    dialog.GridOptions |= dgEditing;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        form->daDBGrid1DblClick();
        stayedOpen = form->isVisible();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(stayedOpen);

    dialog.GridOptions &= ~dgEditing;
    OnShow(dialog, [&](TdaLookupDlg* form) { form->daDBGrid1DblClick(); });
    EXPECT_TRUE(dialog.Execute());
}

TEST_F(LookupDialogTest, QueryShowsNeitherChooserNorStatusLine)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
    items->Open();
    TdaLookupDialog dialog;
    dialog.SetLookupTable(items.get());
    // Both flags are asked for, yet a query hides the chooser and the status line. Grid width
    // lands between 172, the minimum the OK and Cancel buttons need, and MaxWidth 300.
    dialog.Options = opShowOKCancel | opShowSearchBy | opFixFirstColumn | opShowStatusBar;
    dialog.MaxWidth = 300;
    bool chooser = true, status = true;
    int gridWidth = 0;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        chooser = form->daKeyCombo1->isVisible();
        status = form->StatusHeader->isVisible();
        gridWidth = form->daDBGrid1->width();
    });
    dialog.Execute();
    EXPECT_FALSE(chooser);
    EXPECT_FALSE(status);
    EXPECT_LE(gridWidth, 300);
    EXPECT_GE(gridWidth, 172);
}

// Each bad setup returns false and adds one message, in the order listed below, and no dialog
// window remains afterwards.
TEST_F(LookupDialogTest, BadConfigurationsWarnAndShowNothing)
{
    auto items = Query(QStringLiteral("SELECT * FROM Items"));
    TdaLookupDialog lookup;
    EXPECT_FALSE(lookup.Execute());
    lookup.SetLookupTable(items.get());
    EXPECT_FALSE(lookup.Execute());   // not open

    auto a = Table(QStringLiteral("Items"));
    auto b = Table(QStringLiteral("ITEMS"));
    auto other = Table(QStringLiteral("Cats"));
    a->Open();
    b->Open();
    other->Open();
    TdaSearchDialog search;
    EXPECT_FALSE(search.Execute());
    search.SetShadowSearchTable(a.get());
    // The same object as search and shadow table is refused; a different physical table such as
    // Cats is refused too.
    search.SetSearchTable(a.get());
    EXPECT_FALSE(search.Execute());
    search.SetSearchTable(other.get());
    EXPECT_FALSE(search.Execute());
    // "ITEMS" names the same table as "Items" but is closed, so only the "not active" message
    // comes.
    b->Close();
    search.SetSearchTable(b.get());
    EXPECT_FALSE(search.Execute());
    EXPECT_EQ(Scripted.S.Messages,
              (QStringList{QStringLiteral("You must define a lookupTable."), QStringLiteral("Search Table is not active."),
                           QStringLiteral("You must define a searchTable."),
                           QStringLiteral("Your SearchTable and ShadowSearchTable must reference two distinct TdaTable "
                                          "objects, but each must reference the same physical table."),
                           QStringLiteral("Your SearchTable and ShadowSearchTable must reference two distinct TdaTable "
                                          "objects, and each must reference the same physical table."),
                           QStringLiteral("Search Table is not active.")}));
    // Checks that none of the refused calls left a lookup window among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TdaLookupDlg*>(w), nullptr);
}

// Two objects whose table names differ only in case pass the check. The shadow starts on the
// search table's row, and OK leaves the search table on the row found.
TEST_F(LookupDialogTest, SearchDialogAcceptsNamesDifferingInCaseAndMovesTheSearchTable)
{
    auto search = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    auto shadow = Table(QStringLiteral("ITEMS"), QStringLiteral("ByName"));
    search->Open();
    shadow->Open();
    ASSERT_TRUE(search->Locate(QStringLiteral("Name"), QStringLiteral("Banana")));
    TdaSearchDialog dialog;
    dialog.SetSearchTable(search.get());
    dialog.SetShadowSearchTable(shadow.get());
    QString shadowAtStart;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        shadowAtStart = NameOf(shadow.get());
        TypeInto(form->daIncrementalSearch1, QStringLiteral("cher"));
        form->OKBtn->click();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(shadowAtStart, QStringLiteral("Banana"));   // the shadow started on the search table's record
    EXPECT_EQ(NameOf(search.get()), QStringLiteral("cherry"));
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

TEST_F(LookupDialogTest, ChooserListsIndexesAndClosingWaitsForItsList)
{
    // Adds a descending index so the chooser has a " - Desc" item to list and select.
    Exec("CREATE INDEX ByQtyDesc ON Items (Qty DESC)");
    auto items = Table(QStringLiteral("Items"), QStringLiteral("ByQtyDesc"));
    items->Open();
    TdaSearchDialog dialog;
    dialog.SetSearchTable(items.get());
    dialog.Options = opShowOKCancel | opShowSearchBy;
    QStringList listed;
    QString current, searchField;
    bool openAfterClose = false, formAfterEscape = false, listAfterEscape = true;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        for (int i = 0; i < form->daKeyCombo1->count(); ++i)
            listed << form->daKeyCombo1->itemText(i);
        current = form->daKeyCombo1->currentText();
        searchField = form->daIncrementalSearch1->SearchField;
        form->daKeyCombo1->setFocus();
        form->daKeyCombo1->showPopup();
        // done(mrOk) is refused while the list is open, so the form stays visible.
        form->done(mrOk);   // refused while the list is open
        openAfterClose = form->isVisible();
        widgettest::Key(form->daKeyCombo1->view(), Qt::Key_Escape);
        // Lets the popup's close, started by Escape, be processed before it is read.
        QCoreApplication::processEvents();
        listAfterEscape = form->daKeyCombo1->DroppedDown();
        formAfterEscape = form->isVisible();
    });
    // Execute returns false because the window is still open after the script and OnShow cancels
    // it.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(listed.contains(QStringLiteral("Qty - Desc")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Qty")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Name")));
    EXPECT_EQ(current, QStringLiteral("Qty - Desc"));
    EXPECT_EQ(searchField, QStringLiteral("Qty"));
    EXPECT_TRUE(openAfterClose);
    EXPECT_FALSE(listAfterEscape);
    EXPECT_TRUE(formAfterEscape);
}

TEST_F(LookupDialogTest, ChoosingAnIndexSwitchesTheTable)
{
    Exec("CREATE INDEX ByQtyDesc ON Items (Qty DESC)");
    auto items = Table(QStringLiteral("Items"), QStringLiteral("ByName"));
    items->Open();
    TdaSearchDialog dialog;
    dialog.SetSearchTable(items.get());
    int sortChanges = 0;
    dialog.OnSortChange = [&](QObject*) { ++sortChanges; };
    QString firstAfter;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        const int at = form->daKeyCombo1->findText(QStringLiteral("Qty - Desc"));
        ASSERT_GE(at, 0);
        // setCurrentIndex alone does not emit activated, so the test emits it to drive the
        // dialog's reaction to a user choice.
        form->daKeyCombo1->setCurrentIndex(at);
        emit form->daKeyCombo1->activated(at);
        items->First();
        firstAfter = NameOf(items.get());
        EXPECT_EQ(form->daKeyCombo1->currentText(), QStringLiteral("Qty - Desc"));
    });
    dialog.Execute();
    EXPECT_EQ(items->IndexName(), QStringLiteral("ByQtyDesc"));
    // After switching to ByQtyDesc, First reaches the largest Qty, and OnSortChange fired exactly
    // once.
    EXPECT_EQ(firstAfter, QStringLiteral("zeta~one"));   // the largest Qty first
    EXPECT_EQ(sortChanges, 1);
}

TEST_F(LookupDialogTest, StatusLineShowsTheTableAndTheRecordPosition)
{
    {
        // The connection lives only in this block, so it is destroyed before the table opens the
        // same file.
        TSqliteConnection file;
        file.Open(Home.File(QStringLiteral("people.db")));
        file.Exec(QStringLiteral("CREATE TABLE people (Id INTEGER PRIMARY KEY, Name VARCHAR(20))"));
        file.Exec(QStringLiteral("INSERT INTO people (Name) VALUES ('Ada'), ('Blaise'), ('Grace')"));
    }
    auto people = Table(QStringLiteral("people.db"));
    people->Open();
    TdaSearchDialog dialog;
    dialog.SetSearchTable(people.get());
    dialog.Options = opShowOKCancel | opShowSearchBy | opShowStatusBar;
    QStringList seen;
    OnShow(dialog, [&](TdaLookupDlg* form) {
        // Section 0 holds the table name and section 1 "Rec # n of m". Down in the edit moves the
        // grid one row, from 1 to 2.
        seen << form->StatusHeader->SectionText(0) << form->StatusHeader->SectionText(1);
        widgettest::Key(form->daIncrementalSearch1, Qt::Key_Down);   // goes to the grid
        seen << form->StatusHeader->SectionText(1);
        seen << QString::number(form->StatusHeader->isVisible());
    });
    dialog.Execute();
    EXPECT_EQ(seen, (QStringList{"people.db", "Rec # 1 of 3", "Rec # 2 of 3", "1"}));

    // Without a record position to read (a query), no status line.
    auto items = Query(QStringLiteral("SELECT * FROM Items"));
    items->Open();
    TdaLookupDialog lookup;
    lookup.SetLookupTable(items.get());
    lookup.Options = opShowOKCancel | opShowStatusBar;
    bool shown = true;
    OnShow(lookup, [&](TdaLookupDlg* form) { shown = form->StatusHeader->isVisible(); });
    lookup.Execute();
    // A query offers no record position, so the status line stays hidden even with
    // opShowStatusBar.
    EXPECT_FALSE(shown);
}

} // namespace
