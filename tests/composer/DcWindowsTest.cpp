// The Dublin Core windows by object name: the element editor's element table and lookups,
// the import/export window, and the lookup-table editor's tabs.
#include "composer/MainForm.h"
#include "composer/dublincore/DCTblEditor.h"
#include "composer/dublincore/DcImportExportForm.h"
#include "composer/dublincore/DcTableQueries.h"
#include "composer/dublincore/EditDCTagForm.h"
#include "controls/RadioGroup.h"
#include "controls/grid/DBGrid.h"
#include "controls/navigator/DBNavigator.h"
#include "layout/LxPanel.h"
#include "platform/Command.h"
#include "data/DaDataSource.h"
#include "tests/composer/DcTestSupport.h"
#include "tests/composer/SitesTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace dc_test;

namespace {

// The texts of a combo box's items, in list order.
QStringList Items(const QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// The disabled-state Base colour, which the form sets to the window colour or the button face to
// show whether a list applies to the element.
QColor Base(const QComboBox* c) { return c->palette().color(QPalette::Disabled, QPalette::Base); }

// Checks both Add and Edit modes: each element enables only its own lists and shows either the
// text memo or the drop-down content panel, never both.
TEST(EditDCTagForm, EachElementEnablesExactlyItsLists)
{
    Db db;
    const struct {
        const char* element;
        bool m, s, w, list; // modifier, scheme, web link; content from the drop-down list
    } cases[] = {
        {"Title", false, true, true, false},      {"Subject", false, true, true, false},
        {"Description", true, false, true, false}, {"Creator", true, true, true, false},
        {"Publisher", true, true, true, false},   {"Contributor", true, true, true, false},
        {"Date", true, true, false, false},       {"Type", false, false, false, true},
        {"Format", false, true, false, true},     {"Identifier", true, true, true, false},
        {"Relation", true, true, true, false},    {"Source", false, true, false, false},
        {"Rights", false, false, true, false},    {"Language", false, true, false, false},
        {"Coverage", true, true, false, false},
    };
    // The expected colours: window Base for a usable list and Button face for one the element does
    // not use.
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    for (int mode : {TEditDCTagForm::emAdd, TEditDCTagForm::emEdit}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.element) + " mode " + std::to_string(mode));
            TEditDCTagForm d;
            d.SetEditMode(mode);
            d.SetElement(QLatin1String(c.element));
            EXPECT_EQ(d.GroupBox1->title(), c.element);
            // emAdd is mode 0, the only mode whose title starts with "Adding".
            EXPECT_EQ(d.windowTitle(), QString(mode == 0 ? "Adding DC." : "Editing DC.") + c.element + " Element");
            EXPECT_EQ(d.ComboBoxM->isEnabled(), c.m);
            EXPECT_EQ(d.ComboBoxS->isEnabled(), c.s);
            EXPECT_EQ(d.ComboBoxW->isEnabled(), c.w);
            // Only the modifier and web link colours are checked; the scheme list's colour is not
            // asserted here.
            EXPECT_EQ(Base(d.ComboBoxM), c.m ? window : face);
            EXPECT_EQ(Base(d.ComboBoxW), c.w ? window : face);
            EXPECT_EQ(d.Memo1->isVisibleTo(&d), !c.list);
            EXPECT_EQ(d.AltContentPanel->isVisibleTo(&d), c.list);
            EXPECT_EQ(d.ComboBoxC->isEnabled(), c.list);
            EXPECT_EQ(d.Button1->isEnabled(), !c.list); // spell check
            EXPECT_TRUE(d.Memo1->isEnabled());
        }
    }
    // Viewing: nothing can be changed, the lists keep the window colour.
    TEditDCTagForm view;
    EXPECT_EQ(view.Mode(), TEditDCTagForm::emView);
    view.SetElement("Creator");
    EXPECT_EQ(view.windowTitle(), "Viewing DC.Creator Element");
    EXPECT_EQ(view.OkButton->text(), "&Ok");
    for (QComboBox* c : {view.ComboBoxM, view.ComboBoxS, view.ComboBoxW}) {
        EXPECT_FALSE(c->isEnabled());
        // In View mode every list is disabled but keeps the window colour, unlike a list that is
        // unused in Add or Edit mode.
        EXPECT_EQ(Base(c), window);
    }
    EXPECT_FALSE(view.Memo1->isEnabled());
    EXPECT_FALSE(view.Button1->isEnabled());
    EXPECT_TRUE(view.FormCloseQuery()); // nothing to check when viewing
}

TEST(EditDCTagForm, ListsOfferTheLookupValuesAndTypedText)
{
    Db db;
    db.Run("INSERT INTO DCModifiers VALUES ('Creator', 'Personal', ''), ('Creator', 'Corporate', ''), ('Date', 'Created', '')");
    db.Run("INSERT INTO DCSchemes VALUES ('Creator', 'LCNAF', '')");
    db.Run("DELETE FROM DCFormatVals");
    db.Run("INSERT INTO DCFormatVals VALUES (NULL)"); // one empty row offers nothing
    {
        TEditDCTagForm d;
        d.SetEditMode(TEditDCTagForm::emAdd);
        d.SetElement("Creator");
        // Each list starts with an empty item. Creator has no web links, so its web link list
        // holds only that item.
        EXPECT_EQ(Items(d.ComboBoxM), (QStringList{"", "Corporate", "Personal"})); // in the query's order
        EXPECT_EQ(Items(d.ComboBoxS), (QStringList{"", "LCNAF"}));
        EXPECT_EQ(Items(d.ComboBoxW), QStringList{""});
        EXPECT_EQ(d.ComboBoxM->currentIndex(), 0);
        // The modifiers query is closed again once the list has been filled.
        EXPECT_FALSE(d.QModifiers->Active());
        d.ComboBoxM->setEditText("Typed");
        EXPECT_EQ(d.GetModifier(), "Typed");
        // Setting the content programmatically does not mark the memo as modified.
        d.SetContent("Jane Doe");
        EXPECT_EQ(d.GetContent(), "Jane Doe");
        EXPECT_FALSE(d.Memo1->document()->isModified());
    }
    {
        TEditDCTagForm d;
        d.SetEditMode(TEditDCTagForm::emEdit);
        // Type takes its content from an editable list of the seeded type values. Text typed
        // there, such as "Poster", becomes the content while the memo stays empty.
        d.SetElement("Type");
        EXPECT_EQ(Items(d.ComboBoxC), (QStringList{"", "Collection", "Dataset", "Event", "Image", "InteractiveResource",
                                                   "MovingImage", "PhysicalObject", "Service", "Software", "Sound",
                                                   "StillImage", "Text"}));
        EXPECT_TRUE(d.ComboBoxC->isEditable());
        d.SetContent("Poster");
        EXPECT_EQ(d.GetContent(), "Poster");
        EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
        EXPECT_FALSE(d.Button1->isEnabled());
    }
    {
        TEditDCTagForm d;
        d.SetEditMode(TEditDCTagForm::emAdd);
        d.SetElement("Format");
        // The only format row is NULL, so after the empty first item the list offers nothing.
        EXPECT_EQ(Items(d.ComboBoxC), QStringList{""});
        EXPECT_FALSE(d.Button1->isEnabled());
    }
    // Without the lookup tables the editor still takes typed values.
    db.Run("DROP TABLE DCSchemes");
    TEditDCTagForm d;
    d.SetEditMode(TEditDCTagForm::emAdd);
    d.SetElement("Date");
    EXPECT_EQ(Items(d.ComboBoxM), (QStringList{"", "Created"}));
    EXPECT_EQ(d.ComboBoxS->count(), 0);
    d.ComboBoxS->setEditText("W3CDTF");
    EXPECT_EQ(d.GetScheme(), "W3CDTF");
    // Help and the empty spell check.
    d.HelpButton->click();
    EXPECT_EQ(db.scope.S.HelpContexts, QList<int>{19});
    // The memo is empty, so the spell check only reports that there is nothing to check.
    d.Button1->click();
    EXPECT_EQ(db.scope.S.Messages, QStringList{"Nothing to Spell Check"});
}

// Button3 imports, Button4 and Button5 browse, and Button6 exports.
TEST(DcImportExport, BrowsingChoosesAFolderAndTheMessagesSayWhatIsMissing)
{
    Db db;
    auto& s = db.scope.S;
    Tmain w;
    EXPECT_EQ(w.windowTitle(), "Dublin Core Import / Export Utility");
    EXPECT_EQ(w.PageControl1->tabText(0), "Import");
    EXPECT_EQ(w.PageControl1->tabText(1), "Export");
    for (QCheckBox* c : {w.CheckBox1, w.CheckBox2, w.CheckBox3})
        EXPECT_TRUE(c->isChecked());
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_TRUE(w.ImportPath->text().isEmpty());

    // With no folder chosen yet, both import and export stop with a message naming the expected
    // file.
    w.Button3->click();
    w.Button6->click();
    EXPECT_EQ(s.Messages, (QStringList{"Import Source File, \"DCExport.db\", location has not been selected.",
                                       "Export Destination File, \"DCExport.db\", location has not been selected."}));
    QTemporaryDir dir;
    // Only the folder of the chosen file is kept; the file name is always replaced with
    // DCExport.db, for both the open and the save answer.
    s.OpenAnswers.push_back({dir.path() + "/anything.txt"});
    w.Button4->click();
    EXPECT_EQ(w.ImportPath->text(), dir.path() + "/DCExport.db");
    s.SaveAnswers.push_back(dir.path() + "/sub.db");
    w.Button5->click();
    EXPECT_EQ(w.ExportPath->text(), dir.path() + "/DCExport.db");

    s.Messages.clear();
    // The folder is set but has no DCExport.db yet, so the import stops before opening anything.
    w.Button3->click();
    EXPECT_EQ(s.Messages, QStringList{"Import Source File, \"DCExport.db\", does not exist in selected directory."});

    db.Run("INSERT INTO DCModifiers VALUES ('Date', 'Created', '')");
    w.PageControl1->setCurrentWidget(w.TabSheet1);
    w.Button6->click();
    // The export writes the Date/Created modifier into the chosen folder and reports the full
    // path.
    EXPECT_EQ(w.ExportResult->text(), "Dublin Core Files Exported to \n" + dir.path() + "/DCExport.db");
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    // Leaving the tab and coming back clears the previous export result.
    w.PageControl1->setCurrentWidget(w.TabSheet1);
    EXPECT_TRUE(w.ExportResult->text().isEmpty());

    s.Messages.clear();
    for (QCheckBox* c : {w.CheckBox1, w.CheckBox2, w.CheckBox3})
        c->setChecked(false);
    w.Button3->click();
    EXPECT_EQ(s.Messages, QStringList{"No Import selection has been made."});
    w.CheckBox1->setChecked(true);
    s.Messages.clear();
    w.Button3->click();
    // With only Modifiers checked, the file just exported holds the Date/Created modifier that is
    // already in the database, so 0 records are imported.
    EXPECT_EQ(s.Messages, QStringList{"\nModifiers - 0 records imported."});

    // Cancel clears the choice.
    s.OpenAnswers.push_back({});
    // An empty open answer stands for Cancel and clears both the shown path and the stored file.
    w.Button4->click();
    EXPECT_TRUE(w.ImportPath->text().isEmpty());
    EXPECT_TRUE(w.ImportFile().isEmpty());
    EXPECT_TRUE(s.Errors.isEmpty()) << s.Errors.join("; ").toStdString();

    // Help explains both pages.
    sites_test::OnNextModal<TDcExchangeHelp>([](TDcExchangeHelp* h) {
        EXPECT_EQ(h->windowTitle(), "Dublin Core Import / Export Utility Help");
        h->accept();
    });
    w.Button2->click();
    EXPECT_TRUE(TDcExchangeHelp::Text().contains("Replace All"));
}

// Each menu trigger opens a new modal utility window. Button1 closes it, and the window is deleted
// afterwards, which the null QPointers show.
TEST(DcImportExport, ToolsMenuOpensANewWindowEachTime)
{
    TTempHome home;
    TScriptedScope scope;
    TForm1 form;
    QList<QPointer<Tmain>> opened;
    for (int i = 0; i < 2; ++i) {
        sites_test::OnNextModal<Tmain>([&](Tmain* w) {
            opened << w;
            w->Button1->click();
        });
        ASSERT_TRUE(form.DublinCoreImportExportUtility1->isEnabled());
        form.DublinCoreImportExportUtility1->trigger();
    }
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].isNull() && opened[1].isNull()); // freed after use
    EXPECT_EQ(form.DublinCoreImportExportUtility1->text(), "&Dublin Core Import/Export Utility");
}

TEST(DCTblEditor, TabsCaptionsAndElementChoice)
{
    Db db;
    TDCTblEditor w;
    EXPECT_EQ(TDCTblEditor::RadioElements().size(), 15);
    EXPECT_EQ(w.RadioGroup1->title(), " Dublin Core Elements ");
    EXPECT_EQ(w.RadioGroup1->Button(1)->text(), "Creator");
    EXPECT_EQ(w.windowTitle(), "Editing Modifiers for DC.Title");
    // The editor starts on the first radio element, Title, with the Modifiers tab current.
    EXPECT_EQ(w.Queries()->CurrentElement(), "Title");
    // Title has no modifiers: the tab says so; schemes and web links show their grids.
    EXPECT_FALSE(w.InnerPanels[0]->isVisibleTo(w.OuterPanels[0]));
    EXPECT_TRUE(w.InnerPanels[1]->isVisibleTo(w.OuterPanels[1]));
    EXPECT_TRUE(w.InnerPanels[2]->isVisibleTo(w.OuterPanels[2]));
    EXPECT_EQ(w.OuterPanels[3]->Caption(), "Element does not support Content Lookups");

    w.RadioGroup1->Button(7)->click(); // Type
    EXPECT_EQ(w.windowTitle(), "Editing Modifiers for DC.Type");
    // The content tab's data source is pointed at the chosen element's own content query each time
    // the element changes.
    EXPECT_EQ(w.DataSources[3]->DataSet(), w.QDCTypeVals());
    EXPECT_TRUE(w.InnerPanels[3]->isVisibleTo(w.OuterPanels[3]));
    w.PageControl1->setCurrentIndex(3);
    // The window title follows both the current tab and the element.
    EXPECT_EQ(w.windowTitle(), "Editing Content Lookup for DC.Type");
    w.RadioGroup1->Button(8)->click(); // Format
    EXPECT_EQ(w.DataSources[3]->DataSet(), w.QDCFormatVals());

    // Enter in the schemes grid: next column, then the next record's first column.
    db.Run("INSERT INTO DCSchemes VALUES ('Date', 'A', 'a'), ('Date', 'B', 'b')");
    w.RadioGroup1->Button(6)->click(); // Date
    w.PageControl1->setCurrentIndex(1);
    // The window must be shown and active for the grid to take focus, which the key handling below
    // relies on.
    w.show();
    QApplication::setActiveWindow(&w);
    TdaDBGrid* grid = w.Grids[1];
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid->hasFocus());
    ASSERT_EQ(grid->DataColumnCount(), 2); // "Scheme", "Scheme Description"
    // Grid column numbers include the indicator, so the first data column is at IndicatorOffset
    // and the second at one more.
    const int first = grid->IndicatorOffset();
    EXPECT_EQ(grid->Col(), first);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    // DBGrid1KeyDown returns true when it handles Enter. Ctrl+Enter is left unhandled (false).
    EXPECT_TRUE(w.DBGrid1KeyDown(grid, &enter));
    EXPECT_EQ(grid->Col(), first + 1);
    EXPECT_TRUE(w.DBGrid1KeyDown(grid, &enter));
    EXPECT_EQ(grid->Col(), first);
    EXPECT_EQ(w.QSchemes()->RecNo(), 2);
    EXPECT_TRUE(w.DBGrid1KeyDown(grid, &back));
    EXPECT_EQ(grid->Col(), first + 1);
    EXPECT_EQ(w.QSchemes()->RecNo(), 1);
    EXPECT_FALSE(w.DBGrid1KeyDown(grid, &ctrl));

    w.Button2->click();
    // Help opens context 20, and Button1 closes the editor as accepted.
    EXPECT_EQ(db.scope.S.HelpContexts, QList<int>{20});
    w.Button1->click();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_TRUE(db.scope.S.Errors.isEmpty()) << db.scope.S.Errors.join("; ").toStdString();
}

TEST(DCTblEditor, NavigatorsDeleteAfterTheQuerysOwnQuestionOnly)
{
    Db db;
    db.Run("INSERT INTO DCSchemes VALUES ('Date', 'A', 'a'), ('Date', 'B', 'b')");
    TDCTblEditor w;
    w.RadioGroup1->Button(6)->click(); // Date
    w.PageControl1->setCurrentIndex(1);
    w.show();
    QApplication::processEvents();
    TdaDBNavigator* nav = w.Navigators[1];
    ASSERT_EQ(nav->objectName(), "DBNavigator2");
    EXPECT_EQ(nav->DataSource(), w.DataSources[1]);
    // 10 of the navigator's buttons are visible.
    EXPECT_EQ(nav->Buttons()->GetVisibleCount(), 10);
    auto* del = w.findChild<TdaNavButton*>("DBNavigator2Delete");
    ASSERT_NE(del, nullptr);
    ASSERT_TRUE(del->isEnabled());
    db.scope.S.DialogAnswers = {mrNo};
    // The click runs through RunCommand, as a button command does in the running program.
    RunCommand([&] { del->Click(); });
    EXPECT_EQ(db.scope.S.Messages, QStringList{"Delete the Current Date Scheme?"});
    EXPECT_EQ(Rows("SELECT * FROM DCSchemes").size(), 2);
    db.scope.S.DialogAnswers = {mrYes};
    RunCommand([&] { del->Click(); });
    EXPECT_EQ(Rows("SELECT * FROM DCSchemes").size(), 1);
    // Two clicks gave two messages, one question each: the navigator adds no confirmation of its
    // own to the query's.
    EXPECT_EQ(db.scope.S.Messages.size(), 2);

    // The content navigator follows its data source from one query to the other.
    w.RadioGroup1->Button(7)->click(); // Type
    // The content navigator reaches whichever query its data source currently holds, Type's or
    // Format's.
    EXPECT_EQ(w.Navigators[3]->GetDataSet(false), w.QDCTypeVals());
    w.RadioGroup1->Button(8)->click(); // Format
    EXPECT_EQ(w.Navigators[3]->GetDataSet(false), w.QDCFormatVals());
    auto* insert = w.findChild<TdaNavButton*>("DBNavigator4Insert");
    ASSERT_NE(insert, nullptr);
    // The Insert button stays enabled after the data source switched to the format values.
    EXPECT_TRUE(insert->isEnabled());
}

}
