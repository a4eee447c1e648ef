// Cell controls, check boxes and memo cells on a shown TdaDBGrid over a live query, with
// scripted services: controls found by name (owner form, parent form, "Module.Name", never
// one on a record-view form), an edit and a lookup combo laid over their cells and writing
// on leaving them, the date-time picker from the control factory, Space and clicks on
// check boxes, the memo dialog from F2 and a double click, and the text each cell shows.
#include "controls/ControlFactory.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/grid/DBGrid.h"
#include "controls/grid/DaInplaceEdit.h"
#include "controls/lookup/DBLookupCombo.h"
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoDlg.h"
#include "controls/recordview/RecordViewDialog.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/Component.h"
#include "platform/Exception.h"
#include "platform/widgets/FontMeasurer.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// An edit that shows the stored "ab" as "Alpha-Beta", as the combo boxes map their values.
class TMappingEdit : public TdaDBEdit {
public:
    using TdaDBEdit::TdaDBEdit;
    // Only the stored value "ab" is mapped. Returning false leaves every other value as stored,
    // which is why record 2's Short shows "cd".
    bool MapDisplayText(const QString& Value, QString& Display) const override
    {
        if (Value != QLatin1String("ab"))
            return false;
        Display = QStringLiteral("Alpha-Beta");
        return true;
    }
};

// Registers a picker class for the test's length and removes it again.
struct TPickerScope {
    // Made counts the factory's calls, so a test can check that the grid makes only one picker
    // however often the column is entered.
    int Made = 0;
    TPickerScope()
    {
        // The factory builds a TdaDBEdit named TestPicker; the grid's OnCreateDateTimePicker hook
        // checks for that name.
        RegisterControlClass(QStringLiteral("TdaDBDateTimePicker"), [this](QWidget* parent) {
            ++Made;
            auto* picker = new TdaDBEdit(parent);
            picker->setObjectName(QStringLiteral("TestPicker"));
            return picker;
        });
    }
    // Registering nullptr removes the class again, so the following tests keep the in-place editor
    // for date columns.
    ~TPickerScope() { RegisterControlClass(QStringLiteral("TdaDBDateTimePicker"), nullptr); }
};

// Data-column indexes follow the Pages column order. Grid columns are one further on because of
// the indicator, hence the + 1 in the calls below.
enum { cId = 0, cName, cKind, cFlag, cNotes, cBorn, cShort };

class GridCellControlsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE Kinds (Code VARCHAR(5) PRIMARY KEY, Title VARCHAR(20))"));
        Exec(QStringLiteral("INSERT INTO Kinds VALUES ('A', 'Article'), ('B', 'Blog'), ('C', 'Catalogue')"));
        Exec(QStringLiteral("CREATE TABLE Pages (Id INTEGER PRIMARY KEY, Name VARCHAR(20), Kind VARCHAR(5), "
                            "Flag VARCHAR(5), Notes MEMO, Born TIMESTAMP, Short VARCHAR(4))"));
        // The three Flag values test how check boxes compare: an exact match, another case, and
        // neither value. Record 3 has NULL Notes and Born.
        Exec(QStringLiteral("INSERT INTO Pages VALUES (1, 'home', 'A', 'True', 'first' || char(13, 10) || 'note', "
                            "'2026-01-02 10:00:00', 'ab'), (2, 'news', 'B', 'false', 'second', "
                            "'2026-02-03 11:00:00', 'cd'), (3, 'shop', 'C', 'maybe', NULL, NULL, 'ef')"));
        // Q is live so edits can be posted. It is opened later in Open, after its ControlType
        // lines are added. Kinds is read-only and opened here because the lookup combo reads from
        // it.
        Q = DaQuery(QStringLiteral("SELECT * FROM Pages ORDER BY Id"), true);
        Kinds = DaQuery(QStringLiteral("SELECT * FROM Kinds ORDER BY Code"), false);
        Kinds->Open();
        Src.SetDataSet(Q.get());
        NameEdit = Form.Add(new TdaDBEdit);
        // The object names are what the ControlType lines refer to.
        NameEdit->setObjectName(QStringLiteral("NameEdit"));
        KindCombo = Form.Add(new TdaDBLookupCombo);
        KindCombo->setObjectName(QStringLiteral("KindCombo"));
        KindCombo->SetLookupTable(Kinds.get());
        KindCombo->SetLookupField(QStringLiteral("Code"));
        MapEdit = Form.Add(new TMappingEdit);
        MapEdit->setObjectName(QStringLiteral("MapEdit"));
        Grid = Form.Add(new TdaDBGrid);
        Grid->setMinimumSize(760, 140);
        Other = Form.Add(new QLineEdit);
    }
    // The grid is deleted and the data source detached before the queries are freed, so neither
    // one points to a destroyed query.
    void TearDown() override
    {
        Form.form.hide();
        delete Grid;
        Grid = nullptr;
        Src.SetDataSet(nullptr);
        Q.reset();
        Kinds.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<TdaQuery> DaQuery(const QString& sql, bool live)
    {
        auto q = std::make_unique<TdaQuery>();
        q->SetDatabaseName(QStringLiteral("testdb"));
        q->SetSessionName(QStringLiteral("TestSession"));
        q->SetSQLText(sql);
        q->SetRequestLive(live);
        return q;
    }
    // Opens the query with these ControlType lines under the shown, focused grid.
    void Open(std::initializer_list<const char*> lines, TdaEditControlOptions options = ecoSearchOwnerForm)
    {
        // Each line reads field;kind;control, plus any extra items such as check-box values. The
        // lines are added before Q opens.
        for (const char* l : lines)
            Q->ControlType().Add(QString::fromUtf8(l));
        Grid->SetEditControlOptions(options);
        Grid->SetDataSource(&Src);
        Form.Show();
        Q->Open();
        // Events are processed so the shown grid lays out before it takes the focus.
        QApplication::processEvents();
        widgettest::FocusTo(Grid);
    }
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        widgettest::KeyToFocus(key, mods, text);
        QApplication::processEvents();
    }
    // The form active and the grid focused again (after a modal window closed).
    void Refocus()
    {
        // After a modal dialog closes, the form must be made active again before keys reach the
        // grid.
        QApplication::setActiveWindow(&Form.form);
        widgettest::FocusTo(Grid);
    }
    void Column(int dataCol)
    {
        Grid->SelectColumn(dataCol);
        // The repaint makes the grid place its cell control over the newly selected cell before
        // the test checks it.
        Repaint();
    }
    void Repaint()
    {
        Grid->viewport()->repaint();
        QApplication::processEvents();
    }
    // Converts a data column into the grid column with IndicatorOffset, on the current row.
    QRect CellRect(int dataCol) const { return Grid->CellRect(dataCol + Grid->IndicatorOffset(), Grid->Row()); }
    void MouseOnCell(int dataCol, QEvent::Type type)
    {
        const QPointF at = CellRect(dataCol).center();
        QMouseEvent e(type, at, Grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid->viewport(), &e);
        // A press or double click is always followed by a release, so the grid never stays in a
        // dragging state.
        if (type != QEvent::MouseButtonRelease) {
            QMouseEvent up(QEvent::MouseButtonRelease, at, Grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(Grid->viewport(), &up);
        }
        QApplication::processEvents();
    }
    // Reads the field value from the dataset, not the text the grid draws.
    QString Text(int dataCol) const { return Q->Fields(dataCol)->AsString(); }
    // One column of the stored rows, in Id order.
    QStringList Stored(const QString& column)
    {
        QStringList values;
        // A separate query reads only what has been posted to the table.
        auto q = Query(QStringLiteral("SELECT %1 FROM Pages ORDER BY Id").arg(column));
        q->Open();
        for (; !q->Eof(); q->Next())
            values << q->Fields(0)->AsString();
        return values;
    }
    // Closes each memo dialog the grid opens, as Esc would, noting its caption.
    void CloseMemoDialogs()
    {
        // Each opened dialog is recorded by caption and view-only state. It is then closed with
        // mrCancel from a zero timer, which runs only after the dialog's modal loop has started.
        Grid->OnMemoOpen = [this](TdaDBGrid*, TdaMemoDialog* dialog) {
            Captions << dialog->Caption();
            ViewOnly.push_back(dialog->MemoAttributes() & mViewOnly);
            dialog->OnInitDialog = [](TdaMemoDlg* form) {
                QTimer::singleShot(0, form, [form] { form->done(mrCancel); });
            };
        };
        Grid->OnMemoClose = [this](TdaDBGrid*, bool cancel) { Cancels.push_back(cancel); };
    }

    // Errors reported through the scripted services are collected in Scripted.S.Errors.
    TScriptedScope Scripted;
    TFixedFontMeasurer Measure{7, 13};
    TFontMeasurerScope MeasureScope{Measure};
    widgettest::TForm Form;
    TdaDataSource Src;
    std::unique_ptr<TdaQuery> Q, Kinds;
    TdaDBEdit* NameEdit = nullptr;
    TdaDBLookupCombo* KindCombo = nullptr;
    TMappingEdit* MapEdit = nullptr;
    TdaDBGrid* Grid = nullptr;
    QLineEdit* Other = nullptr;
    QStringList Captions;
    std::vector<bool> ViewOnly, Cancels;
};

// Search rules: ecoSearchOwnerForm looks on the grid's owner form, otherwise the parent form is
// used. A name with a "." searches the form that owns the dataset. Widgets that are not edit
// controls, unknown names and the empty name give nullptr.
TEST(GridCellControlNames, OwnerFormParentFormAndModule)
{
    QWidget ownerForm, parentForm, moduleForm;
    auto* onOwner = new TdaDBEdit(&ownerForm);
    onOwner->setObjectName(QStringLiteral("OnOwner"));
    auto* onParent = new TdaDBEdit(&parentForm);
    onParent->setObjectName(QStringLiteral("OnParent"));
    auto* caption = new QLabel(&parentForm);
    caption->setObjectName(QStringLiteral("Caption1"));
    auto* onModule = new TdaDBEdit(&moduleForm);
    onModule->setObjectName(QStringLiteral("OnModule"));
    TdaQuery moduleQuery(&moduleForm);
    TdaDataSource source;
    source.SetDataSet(&moduleQuery);
    // Made on the owner form, placed on another.
    auto* grid = new TdaDBGrid(&parentForm);
    // Owner and parent differ here, so the two search modes must find different controls.
    SetFixedOwner(grid, &ownerForm);
    grid->SetDataSource(&source);

    struct Case {
        TdaEditControlOptions options;
        const char* name;
        QWidget* found;
    } cases[] = {
        {ecoSearchOwnerForm, "OnOwner", onOwner},
        {ecoSearchOwnerForm, "OnParent", nullptr},
        {0, "OnOwner", nullptr},
        {0, "OnParent", onParent},
        {0, "Caption1", nullptr},            // no edit control
        {0, "Missing", nullptr},
        {0, "", nullptr},
        {ecoSearchOwnerForm, "Module.OnModule", onModule},
        {0, "Data.OnModule", onModule},      // the part after the first "." in the dataset's owner
        {0, "Module.OnParent", nullptr},
    };
    for (const Case& c : cases) {
        grid->SetEditControlOptions(c.options);
        EXPECT_EQ(grid->FindCellControl(QString::fromUtf8(c.name)), c.found) << c.name << " " << c.options;
    }
    // Detaching first matters because source is destroyed before parentForm and its grid.
    grid->SetDataSource(nullptr);
}

TEST_F(GridCellControlsTest, ControlOnARecordViewFormIsNeverUsed)
{
    TdaRecordViewDialog viewDialog;
    auto view = std::make_unique<TdaRecordViewForm>(&viewDialog, &Form.form);
    auto* viewEdit = new TdaDBEdit(view.get());
    viewEdit->setObjectName(QStringLiteral("ViewEdit"));
    Open({"Name;CustomEdit;ViewEdit", "Short;CustomEdit;NoSuchEdit"});
    const int row = Grid->Row();
    // The name search itself finds the control, but GetCellControl refuses it because it sits on a
    // record-view form. A name that matches nothing gives nullptr as well.
    EXPECT_EQ(Grid->FindCellControl(QStringLiteral("ViewEdit")), viewEdit);
    EXPECT_EQ(Grid->GetCellControl(cName + 1, row), nullptr);
    EXPECT_EQ(Grid->GetCellControl(cShort + 1, row), nullptr);
    // The refused control stays on the view form and is not moved onto the grid.
    EXPECT_EQ(viewEdit->parentWidget(), view.get());
    // Both columns keep the in-place editor.
    for (int col : {cName, cShort}) {
        Column(col);
        Press(Qt::Key_F2);
        ASSERT_NE(Grid->InplaceEdit(), nullptr);
        EXPECT_TRUE(Grid->InplaceEdit()->isVisible()) << col;
        Press(Qt::Key_Escape);
    }
}

TEST_F(GridCellControlsTest, CustomEditLaidOverTheCellWritesOnLeavingIt)
{
    Open({"Name;CustomEdit;NameEdit"});
    // The cell is known to use its control before the column is even selected.
    EXPECT_TRUE(Grid->UsesCellControl(cName + 1, Grid->Row()));
    Column(cName);
    ASSERT_TRUE(NameEdit->isVisible());
    EXPECT_EQ(NameEdit->parentWidget(), Grid->viewport());
    // The edit is moved into the grid's viewport and given exactly the cell's rectangle.
    EXPECT_EQ(NameEdit->geometry(), CellRect(cName));
    EXPECT_EQ(NameEdit->DataField(), QStringLiteral("Name"));
    // A typed key goes to the edit, which takes the focus.
    Press(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_TRUE(NameEdit->isAncestorOf(QApplication::focusWidget()) || NameEdit->hasFocus());
    EXPECT_TRUE(NameEdit->Text().contains(QLatin1Char('z'))) << NameEdit->Text().toStdString();
    const QString typed = NameEdit->Text();
    // Tab leaves the cell: the edit's text is in the field and the edit hides.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Grid->Col(), cKind + 1);
    EXPECT_EQ(Text(cName), typed);
    EXPECT_FALSE(NameEdit->isVisible());
    Q->Post();
    EXPECT_EQ(Stored(QStringLiteral("Name")), (QStringList{typed, "news", "shop"}));
    // Shown again on coming back; the focus leaving the grid hides it.
    Column(cName);
    ASSERT_TRUE(NameEdit->isVisible());
    Press(Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    // Moving the focus out of the grid hides the edit even though the cell was not left by Tab.
    widgettest::FocusTo(Other);
    EXPECT_FALSE(NameEdit->isVisible());
}

TEST_F(GridCellControlsTest, LookupComboOpensWithAltDownAndItsPickIsWritten)
{
    Open({"Kind;LookupCombo;KindCombo"});
    Column(cKind);
    ASSERT_TRUE(KindCombo->isVisible());
    EXPECT_EQ(KindCombo->geometry(), CellRect(cKind));
    EXPECT_EQ(KindCombo->Text(), QStringLiteral("A"));
    // Alt+Down opens the combo's list. Down moves to B and Return picks it and closes the list.
    // The value reaches the field only when Tab leaves the cell.
    Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(KindCombo->GridShown());
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_FALSE(KindCombo->GridShown());
    Press(Qt::Key_Tab);
    EXPECT_EQ(Grid->Col(), cFlag + 1);
    EXPECT_EQ(Text(cKind), QStringLiteral("B"));
    Q->Post();
    EXPECT_EQ(Stored(QStringLiteral("Kind")), (QStringList{"B", "B", "C"}));
}

TEST_F(GridCellControlsTest, DateTimeColumnKeepsTheEditorUntilAPickerIsRegistered)
{
    // With no picker class registered the date column uses the in-place editor, and Picker stays
    // null.
    Open({});
    EXPECT_FALSE(Grid->UsesCellControl(cBorn + 1, Grid->Row()));
    Column(cBorn);
    Press(Qt::Key_F2);
    EXPECT_EQ(Grid->Picker(), nullptr);
    ASSERT_NE(Grid->InplaceEdit(), nullptr);
    EXPECT_TRUE(Grid->InplaceEdit()->isVisible());
    Press(Qt::Key_Escape);

    TPickerScope pickers;
    int created = 0;
    Grid->OnCreateDateTimePicker = [&](TdaDBGrid*, QWidget* picker) {
        ++created;
        EXPECT_EQ(picker->objectName(), QStringLiteral("TestPicker"));
    };
    EXPECT_TRUE(Grid->UsesCellControl(cBorn + 1, Grid->Row()));
    // Leaving for the Flag column and coming back shows the same picker again. It is created once,
    // as created and Made confirm below.
    for (int pass = 0; pass < 2; ++pass) {
        Column(cFlag);
        Column(cBorn);
        ASSERT_NE(Grid->Picker(), nullptr);
        EXPECT_TRUE(Grid->Picker()->isVisible()) << pass;
        EXPECT_EQ(Grid->Picker()->geometry(), CellRect(cBorn));
        EXPECT_EQ(dynamic_cast<IDataControl*>(Grid->Picker())->DataField(), QStringLiteral("Born"));
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(pickers.Made, 1);
    // Switched off: the in-place editor again.
    Grid->SetEditControlOptions(ecoSearchOwnerForm | ecoDisableDateTimePicker);
    EXPECT_FALSE(Grid->UsesCellControl(cBorn + 1, Grid->Row()));
    EXPECT_EQ(Grid->GetCellControl(cBorn + 1, Grid->Row()), nullptr);
}

TEST_F(GridCellControlsTest, SpaceTogglesCheckBoxesComparingAsDrawn)
{
    Open({"Flag;CheckBox;True;False"});
    // Stored True, false (another case) and maybe (neither value).
    const QStringList after{"False", "True", "True"};
    for (int i = 0; i < 3; ++i) {
        // MoveBy is relative, so this moves to record i + 1 whichever record is current.
        Q->MoveBy(i + 1 - Q->RecNo());
        Column(cFlag);
        Press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(Text(cFlag), after[i]) << i;
        EXPECT_FALSE(Grid->InplaceEdit() && Grid->InplaceEdit()->isVisible());
        Q->Post();
    }
    EXPECT_EQ(Stored(QStringLiteral("Flag")), after);
}

TEST_F(GridCellControlsTest, ClickKindThatTogglesFollowsTheOption)
{
    struct Case {
        TdaEditControlOptions options;
        QEvent::Type click;
        const char* flag;
    } cases[] = {
        {ecoCheckboxSingleClick, QEvent::MouseButtonPress, "False"},
        {0, QEvent::MouseButtonPress, "True"},
        {0, QEvent::MouseButtonDblClick, "False"},
    };
    Open({"Flag;CheckBox;True;False"});
    Column(cFlag);
    for (const Case& c : cases) {
        Grid->SetEditControlOptions(c.options);
        MouseOnCell(cFlag, c.click);
        EXPECT_EQ(Text(cFlag), QString::fromUtf8(c.flag)) << c.options << " " << c.click;
        Q->Cancel();
    }
}

TEST_F(GridCellControlsTest, CheckBoxLineOfTwoItemsIsIgnored)
{
    Open({"Flag;CheckBox"});
    Column(cFlag);
    // A line with only two items defines no check-box values. Neither Space nor ToggleCheckBox
    // changes the field, and nothing is stored.
    EXPECT_FALSE(Grid->GetCheckBoxValues(cFlag + 1, Grid->Row()));
    Press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    Grid->ToggleCheckBox(cFlag + 1, Grid->Row());
    EXPECT_EQ(Text(cFlag), QStringLiteral("True"));
    EXPECT_EQ(Stored(QStringLiteral("Flag")), (QStringList{"True", "false", "maybe"}));
}

TEST_F(GridCellControlsTest, F2AndDoubleClickOpenTheMemoDialogTitledWithTheLabel)
{
    Open({});
    Q->FieldByName(QStringLiteral("Notes"))->SetDisplayLabel(QStringLiteral("Page~notes"));
    CloseMemoDialogs();
    Column(cNotes);
    EXPECT_TRUE(Grid->IsMemoCell(cNotes + 1, Grid->Row()));
    EXPECT_FALSE(Grid->IsMemoCell(cName + 1, Grid->Row()));
    Press(Qt::Key_F2);
    MouseOnCell(cNotes, QEvent::MouseButtonDblClick);
    // The caption is the display label with "~" replaced by a space. F2 and the double click each
    // open one dialog, and each ends cancelled.
    EXPECT_EQ(Captions, (QStringList{"Page notes", "Page notes"}));
    EXPECT_EQ(Cancels, (std::vector<bool>{true, true}));
    EXPECT_EQ(ViewOnly, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Grid->InplaceEdit() && Grid->InplaceEdit()->isVisible());
    // A read-only grid opens it view-only; mDisableDialog opens nothing.
    Refocus();
    Grid->SetReadOnly(true);
    Press(Qt::Key_F2);
    Grid->SetMemoAttributes(Grid->MemoAttributes() | mDisableDialog);
    Press(Qt::Key_F2);
    // The read-only grid adds one view-only entry. mDisableDialog opens no dialog, so no fourth
    // entry appears.
    EXPECT_EQ(ViewOnly, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Grid->findChildren<TdaMemoDialog*>().isEmpty());
}

TEST_F(GridCellControlsTest, CellIsRestoredWhenTheMemoDialogRaises)
{
    Open({});
    Column(cNotes);
    // The exception raised while opening is reported through the scripted services. The grid
    // leaves no dialog or editor behind and keeps the focus.
    Grid->OnMemoOpen = [](TdaDBGrid*, TdaMemoDialog*) { throw Exception(QStringLiteral("no memo today")); };
    Press(Qt::Key_F2);
    EXPECT_EQ(Scripted.S.Errors, QStringList{"no memo today"});
    EXPECT_TRUE(Grid->findChildren<TdaMemoDialog*>().isEmpty());
    EXPECT_FALSE(Grid->InplaceEdit() && Grid->InplaceEdit()->isVisible());
    EXPECT_TRUE(Grid->hasFocus());
    // The grid goes on working: the next F2 opens the dialog.
    Refocus();
    CloseMemoDialogs();
    Press(Qt::Key_F2);
    EXPECT_EQ(Captions, QStringList{"Notes"});
    // Nothing was written: Notes still holds the stored texts, and the NULL reads as empty.
    EXPECT_EQ(Stored(QStringLiteral("Notes")), (QStringList{"first\r\nnote", "second", ""}));
}

TEST_F(GridCellControlsTest, TextEachCellShows)
{
    Exec(QStringLiteral("UPDATE Pages SET Notes = X'66006f' WHERE Id = 2"));
    Exec(QStringLiteral("UPDATE Pages SET Notes = '{\\rtf1\\ansi Hello {\\b bold} world\\par}' WHERE Id = 3"));
    // The Combo line ties Short to MapEdit, whose mapping decides the text that Short shows.
    Open({"Short;Combo;MapEdit"});
    struct Case {
        int row;              // record number
        int col;
        TdaMemoAttributes memo;
        const char* text;
    } cases[] = {
        {1, cNotes, 0, "(Memo)"},
        {1, cNotes, mGridShow, "first\r\nnote"},
        {2, cNotes, mGridShow, "(Memo)"},          // no text: a NUL byte
        {3, cNotes, 0, "(Memo)"},
        {1, cShort, 0, "Alpha-Beta"},              // mapped by the cell's control
        {2, cShort, 0, "cd"},
        {1, cName, 0, "home"},
    };
    for (const Case& c : cases) {
        // Without mGridShow every memo shows "(Memo)". With it, readable text is shown as it is
        // stored.
        Grid->SetMemoAttributes(c.memo);
        Q->MoveBy(c.row - Q->RecNo());
        EXPECT_EQ(Grid->GetCellText(c.col), QString::fromUtf8(c.text)) << c.row << " " << c.col;
    }
}

TEST_F(GridCellControlsTest, RichTextCellShowsItsPlainText)
{
    Exec(QStringLiteral("UPDATE Pages SET Notes = '{\\rtf1\\ansi Hello {\\b bold} world\\par}' WHERE Id = 1"));
    // NoRichEdit names no control, yet the RichEdit line still makes Notes a memo cell, and the
    // RTF on record 1 is shown as its plain text.
    Open({"Notes;RichEdit;NoRichEdit"});
    EXPECT_TRUE(Grid->IsMemoCell(cNotes + 1, Grid->Row()));
    EXPECT_EQ(Grid->GetCellText(cNotes).trimmed(), QStringLiteral("Hello bold world"));
    Q->Next();
    // Text that is not RTF is shown unchanged.
    EXPECT_EQ(Grid->GetCellText(cNotes), QStringLiteral("second"));
}

TEST_F(GridCellControlsTest, EmptyDataSetShowsNoMemoMarker)
{
    Exec(QStringLiteral("DELETE FROM Pages"));
    Open({});
    // With no records the memo cell shows an empty string, not the "(Memo)" marker.
    EXPECT_EQ(Grid->GetCellText(cNotes), QString());
}

} // namespace
