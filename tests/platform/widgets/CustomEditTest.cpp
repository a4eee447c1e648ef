/*
 * Tests TCustomEdit through a subclass that logs its enter, exit, paste, cut and change hooks and
 * can make the exit hook throw or refuse. Each test builds a TForm, sets focus with FocusTo, and
 * drives keys, the clipboard and focus moves through the inner widget from EditWidget(). It then
 * checks text, selection, Modified, focus and the hook log. Errors that were shown are read from
 * TScriptedScope's S.Errors.
 */
#include "platform/Exception.h"
#include "platform/widgets/CustomEdit.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Records each hook in Log in the order it ran, so tests compare whole call sequences; Change also
// records the text at that moment.
class TTestEdit : public TCustomEdit {
public:
    using TCustomEdit::TCustomEdit;
    QStringList Log;
    // CMExit reads this on every exit: ExitOk lets the focus go, ExitThrows raises an
    // EConvertError, and ExitRefused calls RefuseExit with no exception.
    enum { ExitOk, ExitThrows, ExitRefused } ExitMode = ExitOk;

protected:
    void CMEnter() override { Log << "enter"; }
    void CMExit() override
    {
        Log << "exit";
        if (ExitMode == ExitThrows)
            throw EConvertError("'2/30/2026' is not a valid date");
        if (ExitMode == ExitRefused)
            RefuseExit();
    }
    void WMPaste() override
    {
        Log << "paste";
        TCustomEdit::WMPaste();
    }
    void WMCut() override
    {
        Log << "cut";
        TCustomEdit::WMCut();
    }
    void Change() override { Log << "change " + Text(); }
};

void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace

TEST(ValidatingExit, AnExitThatThrowsKeepsTheFocusTextAndModified)
{
    TScriptedScope s;
    TForm f;
    auto* edit = f.Add(new TTestEdit);
    auto* other = f.Add(new QLineEdit);
    f.Show();
    FocusTo(edit);
    edit->SetText("2/30/2026");
    edit->SetModified(true);
    edit->SetSelStart(3);
    edit->ExitMode = TTestEdit::ExitThrows;
    // Clears the enter from the first FocusTo, so the log holds only what the failed exit
    // produces.
    edit->Log.clear();

    // The throwing exit keeps the focus here. S.Errors gets the exception text once, Modified
    // stays set, and the caret placed at 3 becomes a selection of the whole nine-character text.
    FocusTo(other);
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_EQ(edit->Log, QStringList{"exit"});   // the return is no new enter
    EXPECT_EQ(s.S.Errors, QStringList{"'2/30/2026' is not a valid date"});
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 9);

    // Once the text is right the exit goes through, and the next arrival is an enter.
    edit->ExitMode = TTestEdit::ExitOk;
    // With ExitOk the same move succeeds, and coming back afterwards logs a real enter; the error
    // count stays at one because nothing threw.
    FocusTo(other);
    EXPECT_TRUE(other->hasFocus());
    FocusTo(edit);
    EXPECT_EQ(edit->Log, (QStringList{"exit", "exit", "enter"}));
    EXPECT_EQ(s.S.Errors.size(), 1);
}

TEST(ValidatingExit, ARefusalWithoutAnExceptionShowsNothing)
{
    TScriptedScope s;
    TForm f;
    auto* edit = f.Add(new TTestEdit);
    auto* other = f.Add(new QLineEdit);
    f.Show();
    FocusTo(edit);
    // The log is not cleared, so the expected list starts with the enter from the first FocusTo.
    edit->ExitMode = TTestEdit::ExitRefused;
    FocusTo(other);
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_TRUE(s.S.Errors.isEmpty());
    EXPECT_EQ(edit->Log, (QStringList{"enter", "exit"}));
}

TEST(ValidatingExit, WindowAndPopupFocusChangesAreNoExit)
{
    TScriptedScope s;
    TForm f;
    auto* edit = f.Add(new TTestEdit);
    f.Show();
    FocusTo(edit);
    // Both focus events are sent straight to the inner widget with the window-activation and popup
    // reasons; neither may reach CMExit or CMEnter.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit->EditWidget(), &out);
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(edit->EditWidget(), &in);
    }
    EXPECT_EQ(edit->Log, QStringList{"enter"});
}

TEST(CustomEdit, SwitchingLinesKeepsTextSelectionModifiedAndFocus)
{
    TForm f;
    auto* edit = f.Add(new TTestEdit);
    f.Add(new QLineEdit);
    f.Show();
    FocusTo(edit);
    edit->SetText("one two");
    edit->SetSel(4, 3);
    edit->SetModified(true);
    edit->SetMaxLength(30);
    edit->Log.clear();

    // Several lines swap the inner widget for a QPlainTextEdit, and processEvents lets queued work
    // finish. Text, the 4,3 selection, Modified, MaxLength and focus carry over, and no hook
    // fires.
    edit->SetMultiLine(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(edit->EditWidget()));
    EXPECT_EQ(edit->Text(), "one two");
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(edit->SelLength(), 3);
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(edit->MaxLength(), 30);
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_TRUE(edit->Log.isEmpty());   // no exit, no enter, no change

    edit->SetModified(false);
    edit->SetMultiLine(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(edit->EditWidget()));
    EXPECT_EQ(edit->SelText(), "two");
    EXPECT_FALSE(edit->Modified());
    EXPECT_TRUE(edit->IsFocused());
}

TEST(CustomEdit, ClipboardKeysAndTheLimit)
{
    TScriptedScope s;
    TForm f;
    auto* edit = f.Add(new TTestEdit);
    f.Show();
    FocusTo(edit);
    edit->SetMaxLength(50);

    // A 1 MB paste stops at the limit; a single line takes the clipboard's first line.
    SetClipboard(QString(1 << 20, 'x'));
    // Ctrl+V on a 1,048,576-character clipboard leaves exactly 50 characters.
    Key(edit->EditWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), QString(50, 'x'));
    Key(edit->EditWidget(), Qt::Key_Y, Qt::NoModifier, "y");   // full: typing is refused
    EXPECT_EQ(edit->Text().size(), 50);

    edit->SetText(QString());
    SetClipboard("first\r\nsecond");
    // In single-line mode Shift+Insert keeps only "first", the text before the CRLF.
    Key(edit->EditWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "first");

    edit->SetSel(0, 2);
    // Ctrl+X moves the selected "fi" to the clipboard; Shift+Delete then cuts the leading r,
    // leaving "st".
    Key(edit->EditWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "rst");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "fi");
    edit->SetSel(0, 1);
    Key(edit->EditWidget(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(edit->Text(), "st");
    // Ctrl+V and Shift+Insert each went through WMPaste, and Ctrl+X and Shift+Delete through
    // WMCut.
    EXPECT_EQ(edit->Log.filter(QRegularExpression("^(paste|cut)$")), (QStringList{"paste", "paste", "cut", "cut"}));

    // A read-only window takes nothing from the clipboard.
    edit->SetWindowReadOnly(true);
    Key(edit->EditWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "st");
}

TEST(CustomEdit, SeveralLinesKeepTheLimitAndReturnsOnlyWhenWanted)
{
    TForm f;
    auto* edit = f.Add(new TTestEdit);
    f.Show();
    edit->SetMultiLine(true);
    FocusTo(edit);
    edit->SetMaxLength(5);
    Type(edit, "abc");
    Key(edit->EditWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(edit->Text(), "abc");
    edit->SetWantReturns(true);
    Key(edit->EditWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    Type(edit, "defg");
    // The line break counts as one character: abc, the break and d make 5, so e, f, g and the
    // later paste of "more" are refused.
    EXPECT_EQ(edit->Text(), "abc\nd");
    SetClipboard("more");
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "abc\nd");
}

TEST(CustomEdit, TextSetByTheProgramChangesOnceAndIsNotModified)
{
    TTestEdit edit;
    edit.SetMaxLength(3);
    edit.SetText("longer than the limit");   // the limit is for typing, not for the program
    edit.SetText("longer than the limit");
    // The second identical call fires no Change, and the one change carries the full text past the
    // limit of 3.
    EXPECT_EQ(edit.Log, QStringList{"change longer than the limit"});
    EXPECT_FALSE(edit.Modified());
    EXPECT_EQ(edit.Text(), "longer than the limit");
    // The same text again keeps the selection and Modified.
    edit.SetModified(true);
    edit.SetSel(0, 6);
    edit.SetText("longer than the limit");
    EXPECT_TRUE(edit.Modified());
    EXPECT_EQ(edit.SelText(), "longer");
}
