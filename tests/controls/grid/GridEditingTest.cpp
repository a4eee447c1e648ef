// Editing in the data grid over a real table, driven by keys: Tab across cells and records
// (appending at the end), Enter as Tab, the masked cell, Ctrl+Delete, and what happens when
// the database or a field refuses what was typed.
#include "tests/controls/grid/GridEditFixture.h"

#include "platform/db/DataSet.h"

#include <QClipboard>
#include <QLineEdit>
#include <QGuiApplication>

TEST_F(GridEditTest, TabAppendsAtTheEndAndUpCancelsTheUntouchedRecord)
{
    Q->Last();
    Grid->SelectColumn(3);
    ASSERT_EQ(Column(), 3);
    Press(Qt::Key_Tab);
    // Past the last column of the last record: a new record, at the first column.
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_EQ(Q->ViewCount(), 4);
    EXPECT_EQ(Column(), 0);

    // Tab through the untouched record: at its end it neither posts nor appends again.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Column(), 3);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_EQ(Q->ViewCount(), 4);
    EXPECT_EQ(Column(), 0);

    // Up drops it and goes back to the last record.
    Press(Qt::Key_Up);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->ViewCount(), 3);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "team");
    EXPECT_EQ(Stored(), Original);
    EXPECT_TRUE(Scripted.S.Errors.isEmpty()) << Scripted.S.Errors.join("; ").toStdString();
}

TEST_F(GridEditTest, ShiftTabInTheFirstColumnGoesToTheLastColumnOfThePriorRecord)
{
    Q->MoveBy(1);
    Grid->SelectColumn(0);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "author");
    EXPECT_EQ(Column(), 3);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Column(), 2);
}

TEST_F(GridEditTest, TypedRecordIsPostedWhenTabLeavesIt)
{
    Q->Last();
    Grid->SelectColumn(3);
    Press(Qt::Key_Tab);
    Type("editor");
    EXPECT_TRUE(EditorOpen());
    Press(Qt::Key_Tab);
    Type("Cy");
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    Type("4");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Stored(), Original + QStringList{"editor|Cy||4"});
    // And the next new record waits, untouched.
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_EQ(Column(), 0);
    EXPECT_TRUE(Scripted.S.Errors.isEmpty()) << Scripted.S.Errors.join("; ").toStdString();
}

TEST_F(GridEditTest, EnterMovesOnWithEnterToTabAndOtherwiseWritesBackOnly)
{
    // Without dgEnterToTab: the text goes into the field, the cell and record stay.
    Type("Anna");
    ASSERT_TRUE(EditorOpen());
    Press(Qt::Key_Return);
    EXPECT_EQ(Column(), 0);
    EXPECT_EQ(Q->State(), dsEdit);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "Anna");
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Stored(), Original);
    Scripted.S.DialogAnswers = {mrYes};   // "Discard changes to this record?"
    Press(Qt::Key_Escape);
    EXPECT_EQ(Q->State(), dsBrowse);

    // With it, Enter in the editor is Tab.
    Grid->SetKeyOptions(Grid->KeyOptions() | dgEnterToTab);
    Type("Anna");
    Press(Qt::Key_Return);
    EXPECT_EQ(Column(), 1);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "Anna");
    // Enter on the grid itself too.
    Press(Qt::Key_Return);
    EXPECT_EQ(Column(), 2);
}

TEST_F(GridEditTest, MaskedCellChecksEachKey)
{
    QList<bool> checks;
    Grid->OnCheckValue = [&](QObject* sender, bool passes) {
        EXPECT_EQ(sender, Grid->InplaceEdit());
        checks << passes;
    };
    Grid->SelectColumn(2);
    Press(Qt::Key_F2);
    ASSERT_TRUE(EditorOpen());
    EXPECT_TRUE(Editor()->HasMask());
    EXPECT_EQ(Editor()->Text(), "12-34");
    checks.clear();

    // At the end the picture refuses a fifth digit: a beep, nothing changes, no check.
    Editor()->SetSel(5, 0);
    Scripted.S.Log.clear();
    Type("5");
    EXPECT_EQ(Editor()->Text(), "12-34");
    EXPECT_TRUE(Scripted.S.Log.contains("beep"));
    EXPECT_TRUE(checks.isEmpty());

    // A letter: the field would take it, the picture does not.
    Type("x");
    EXPECT_EQ(Editor()->Text(), "12-34");

    // In the middle the same digit goes in and the check fails.
    Editor()->SetSel(2, 0);
    Type("5");
    EXPECT_EQ(Editor()->Text(), "125-34");
    EXPECT_EQ(checks, QList<bool>{false});
    EXPECT_EQ(Grid->EditText(), "125-34");

    // Leaving the cell: the Part's message, with a beep, and the column stays.
    Scripted.S.Log.clear();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Column(), 2);
    EXPECT_EQ(Scripted.S.Errors, QStringList{"Invalid input value.  Use escape key to abandon changes"});
    EXPECT_TRUE(Scripted.S.Log.contains("beep"));
    EXPECT_EQ(Editor()->SelLength(), Editor()->Text().size());

    // With the dataset's OnInvalidValue the handler is called instead.
    TField* seen = nullptr;
    Q->OnInvalidValue = [&](TDataSet*, TField* f) { seen = f; };
    Scripted.S.Errors.clear();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Column(), 2);
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
    EXPECT_EQ(seen, Q->FieldByName("Code"));

    // Esc abandons the text; then the column may change.
    Press(Qt::Key_Escape);
    EXPECT_EQ(Q->FieldByName("Code")->AsString(), "12-34");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Column(), 3);
    Q->Cancel();
    EXPECT_EQ(Stored(), Original);
}

TEST_F(GridEditTest, MaskedCellFillsLiteralsAsTheUserTypes)
{
    QList<bool> checks;
    Grid->OnCheckValue = [&](QObject*, bool passes) { checks << passes; };
    Q->MoveBy(1);   // Code is empty
    Grid->SelectColumn(2);
    Type("1");
    Type("2");
    EXPECT_EQ(Editor()->Text(), "12-");
    EXPECT_EQ(Editor()->SelStart(), 3);
    Type("34");
    EXPECT_EQ(Editor()->Text(), "12-34");
    EXPECT_EQ(checks.last(), true);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Column(), 3);
    EXPECT_EQ(Q->FieldByName("Code")->AsString(), "12-34");
}

TEST_F(GridEditTest, CtrlDeleteAsksFirstAndIsAlwaysSwallowed)
{
    Q->MoveBy(1);
    // Confirmed deletes: Cancel keeps the record.
    Scripted.S.DialogAnswers = {mrCancel};
    int key = VK_DELETE;
    Grid->KeyDown(key, ssCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Scripted.S.Messages, QStringList{"Delete record?"});
    EXPECT_EQ(Stored(), Original);

    // OK deletes it.
    Scripted.S.DialogAnswers = {mrOk};
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Stored(), (QStringList{"author|Ann|12-34|1", "team|Web||3"}));

    // Without dgConfirmDelete nothing is asked.
    Scripted.S.Messages.clear();
    Grid->SetOptions(Grid->Options() & ~dgConfirmDelete);
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
    EXPECT_EQ(Stored().size(), 1);

    // Not allowed: nothing happens and the key is still taken.
    Grid->SetKeyOptions(Grid->KeyOptions() & ~dgAllowDelete);
    key = VK_DELETE;
    Grid->KeyDown(key, ssCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(Stored().size(), 1);

    // From the open editor the key goes to the grid as well.
    Grid->SetKeyOptions(Grid->KeyOptions() | dgAllowDelete);
    Type("x");
    ASSERT_TRUE(EditorOpen());
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(GridEditTest, RefusedPostKeepsTheNewRecordAndWhatWasTyped)
{
    // A duplicate key in an appended record: the database refuses the post when Tab leaves it.
    Q->Last();
    Grid->SelectColumn(3);
    Press(Qt::Key_Tab);
    Type("owner");
    Press(Qt::Key_Tab);
    Type("Dup");
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Column(), 3);
    Type("9");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Scripted.S.Errors, QStringList{"Key violation."});
    EXPECT_EQ(Q->State(), dsInsert);
    EXPECT_EQ(Column(), 3);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "owner");
    EXPECT_EQ(Q->FieldByName("Value")->AsString(), "Dup");
    EXPECT_EQ(Q->FieldByName("Qty")->AsString(), "9");
    EXPECT_EQ(Stored(), Original);

    // Mended, the same Tab posts it.
    Grid->SelectColumn(0);
    Type("owner2");
    Grid->SelectColumn(3);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Stored(), Original + QStringList{"owner2|Dup||9"});
}

TEST_F(GridEditTest, RefusedWriteBackKeepsTheCellAndItsText)
{
    Grid->SelectColumn(3);
    Type("1-2");
    Press(Qt::Key_Tab);
    ASSERT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_EQ(Column(), 3);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "1-2");
    EXPECT_TRUE(Grid->DataLink()->Modified());
    EXPECT_EQ(Stored(), Original);
    // Letters never reach a number field: a beep.
    Scripted.S.Log.clear();
    Type("a");
    EXPECT_EQ(Editor()->Text(), "1-2");
    EXPECT_TRUE(Scripted.S.Log.contains("beep"));
}

TEST_F(GridEditTest, LongPasteIsCutAtTheFieldSize)
{
    Press(Qt::Key_F2);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->MaxLength(), 25);
    Editor()->SelectAll();
    QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('x')));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor()->Text(), QString(25, QLatin1Char('x')));
    EXPECT_EQ(Grid->EditText(), QString(25, QLatin1Char('x')));
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Stored(), Original);
}

TEST_F(GridEditTest, EscAbandonsTheCellThenAsksForTheRecord)
{
    Type("changed");
    Press(Qt::Key_Tab);   // written into the record
    Type("Zed");
    Press(Qt::Key_Escape);   // the cell's typing is dropped
    EXPECT_EQ(Q->FieldByName("Value")->AsString(), "Ann");
    EXPECT_EQ(Q->State(), dsEdit);
    Scripted.S.DialogAnswers = {mrNo};
    Press(Qt::Key_Escape);   // the record was changed: asked, No keeps it
    EXPECT_EQ(Scripted.S.Messages, QStringList{"Discard changes to this record?"});
    EXPECT_EQ(Q->State(), dsEdit);
    Scripted.S.DialogAnswers = {mrYes};
    Press(Qt::Key_Escape);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "author");
    EXPECT_EQ(Stored(), Original);
}

TEST_F(GridEditTest, ReadOnlyAndCalculatedColumnsAreNotEnteredByTab)
{
    // Columns from Selected: Value read-only, the first column frozen.
    Grid->SetUseTFields(false);
    Grid->Selected().Clear();
    for (const char* line : {"Tag\t10\tTag", "Value\t10\tValue\tT", "Code\t10\tCode", "Qty\t5\tQty"})
        Grid->Selected().Add(QString::fromLatin1(line));
    Grid->SetFixedCols(1);
    Grid->ApplySelected();
    ASSERT_EQ(Grid->DataColumnCount(), 4);
    EXPECT_EQ(Grid->TCustomGrid::FixedCols(), 2);   // the indicator and Tag
    EXPECT_FALSE(Grid->TabStops(2));                  // read-only
    Grid->SelectColumn(0);
    EXPECT_EQ(Column(), 1);            // never the frozen column
    QList<int> walk;
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_Tab);
        walk << Column();
    }
    EXPECT_EQ(walk, (QList<int>{2, 3, 2, 3}));
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "owner");
    // Typing into the read-only column changes nothing.
    Grid->SetFixedCols(0);
    Grid->SelectColumn(1);
    Type("zz");
    EXPECT_EQ(Q->State(), dsBrowse);
}

TEST_F(GridEditTest, AlwaysShownEditorHandsArrowsBackAtItsEnds)
{
    Grid->SetOptions(Grid->Options() | dgAlwaysShowEditor);
    Grid->clearFocus();
    widgettest::FocusTo(Grid);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "author");
    // Inside the text Right moves the caret; at its end it moves to the next column.
    Editor()->SetSel(2, 0);
    Press(Qt::Key_Right);
    EXPECT_EQ(Column(), 0);
    EXPECT_EQ(Editor()->SelStart(), 3);
    Editor()->SetSel(6, 0);
    Press(Qt::Key_Right);
    EXPECT_EQ(Column(), 1);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "Ann");
    // The whole text selected counts as both ends: Left goes back.
    Editor()->SelectAll();
    Press(Qt::Key_Left);
    EXPECT_EQ(Column(), 0);
    // Down always goes to the grid, and the editor follows the record.
    Press(Qt::Key_Down);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "owner");
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), "owner");
    EXPECT_EQ(Editor()->geometry(), Grid->CellRect(Grid->Col(), Grid->Row()));
}

TEST_F(GridEditTest, LeavingTheGridWritesBackOrDropsAnUntouchedRecord)
{
    auto* other = Form.Add(new QLineEdit);
    other->show();
    widgettest::FocusTo(Grid);
    // The typed text goes into the field when the focus leaves; the record stays in edit.
    Type("author2");
    widgettest::FocusTo(other);
    EXPECT_EQ(Q->FieldByName("Tag")->AsString(), "author2");
    EXPECT_EQ(Q->State(), dsEdit);
    Q->Cancel();

    // A new record nobody typed into is dropped (dgCancelOnExit).
    widgettest::FocusTo(Grid);
    Press(Qt::Key_Insert);
    EXPECT_EQ(Q->State(), dsInsert);
    widgettest::FocusTo(other);
    EXPECT_EQ(Q->State(), dsBrowse);
    EXPECT_EQ(Q->ViewCount(), 3);

    // Text the field refuses: the error is shown and the grid takes the focus back.
    widgettest::FocusTo(Grid);
    Grid->SelectColumn(3);
    Type("1-2");
    widgettest::FocusTo(other);
    QApplication::processEvents();
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_TRUE(Grid->hasFocus() || Grid->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Grid->EditText(), "1-2");
    EXPECT_EQ(Stored(), Original);
}
