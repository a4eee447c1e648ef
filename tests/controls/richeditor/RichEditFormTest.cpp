// The editor window offscreen, found by component names, with scripted services: style keys
// and buttons, user buttons, the font combos, options, close logic, files and the copy back
// into the caller (read back through SQLite for a bound control).
#include "controls/PanelStatusBar.h"
#include "controls/combo/DBComboBox.h"
#include "controls/navigator/SpeedButton.h"
#include "controls/richedit/DBRichEdit.h"
#include "controls/richeditor/EditorButton.h"
#include "controls/richeditor/RichEditForm.h"
#include "controls/richeditor/RulerPanel.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "data/RtfDocument.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempHome.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace widgettest;

namespace {

// The event is sent straight to W, bypassing the window system. A press or release names the left
// button as the one that changed, while a move names none. Buttons is the set held at that moment,
// and the global position is mapped from At.
void Mouse(QWidget* W, QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons)
{
    const QPointF p(At), g(W->mapToGlobal(At));
    QMouseEvent e(Type, p, g, Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Buttons, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

// A file that cannot be opened reads as empty, so prefix checks against it simply fail instead of
// throwing.
QByteArray ReadAll(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns from the helper only; the test goes on after a failed open.
void WriteAll(const QString& Path, const QByteArray& Data)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Data);
}

// Runs Action on the editor window once it is open (modal), then lets the modal run go on.
void WhenOpen(std::function<void(TdaRichEditForm&)> Action)
{
    // A zero-time timer fires once the editor's modal loop is running. It acts on the first
    // visible editor window among the top-level widgets, and records a failure if none is open.
    QTimer::singleShot(0, [Action] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TdaRichEditForm*>(w); form && form->isVisible()) {
                Action(*form);
                return;
            }
        ADD_FAILURE() << "no editor window open";
    });
}

// Control stands for the caller's rich edit and sits in an unshown host. Its text is marked
// unmodified so later checks can tell whether a copy back set the modified flag.
class RichEditFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host = std::make_unique<QWidget>();
        Control = new TdaCustomRichEdit(Host.get());
        Control->setPlainText(QStringLiteral("Hello world"));
        Control->document()->setModified(false);
    }
    // The editor opens on C, or on Control when C is null. It is shown without a modal loop, and
    // pending events are processed so show-time setup has run before anything is checked.
    std::unique_ptr<TdaRichEditForm> Open(TdaCustomRichEdit* C = nullptr)
    {
        auto form = std::make_unique<TdaRichEditForm>(C ? C : Control);
        form->show();
        QCoreApplication::processEvents();
        return form;
    }
    // The anchor goes at From and the cursor at To, so the selection covers the characters From up
    // to To.
    static void Select(TdaCustomRichEdit* Edit, int From, int To)
    {
        QTextCursor c = Edit->textCursor();
        c.setPosition(From);
        c.setPosition(To, QTextCursor::KeepAnchor);
        Edit->setTextCursor(c);
    }

    TScriptedScope Scripted;
    TTempHome Home;
    std::unique_ptr<QWidget> Host;
    TdaCustomRichEdit* Control = nullptr;
};

// Menu entries are found by name through Item, and buttons, bars, bevels, combos, ruler and status
// bar through findChild.
TEST_F(RichEditFormTest, ComponentsCarryTheirNames)
{
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Edit Rich Text"));
    for (const char* name : {"File1", "Load1", "SaveAs1", "SaveExit1", "Print1", "PageSetup1", "Exit1", "FileSep1",
                             "FileSep2", "Edit1", "Undo1", "Redo1", "Cut1", "Copy1", "Paste1", "Clear1", "SelectAll1",
                             "Find1", "FindNext1", "Replace1", "View1", "Toolbar1", "FormatBar1", "StatusBar1",
                             "Ruler1", "Options1", "Insert1", "DateandTime1", "InsertObject1", "Format1", "Font1",
                             "BulletStyle1", "Paragraph1", "Tabs1", "Help1"})
        EXPECT_NE(form->Item(QLatin1String(name)), nullptr) << name;
    for (const char* name : {"NewButton", "LoadButton1", "SaveAsButton", "PrintButton", "FindButton", "CutButton",
                             "CopyButton", "UndoButton", "PasteButton", "RedoButton", "BoldButton", "UnderlineButton",
                             "ItalicButton", "LeftButton", "CenterButton", "RightButton", "BulletButton",
                             "SpeedButton1"})
        EXPECT_NE(form->findChild<TdaEditorButton*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : {"Toolbar", "FormatBar", "ToolBarBevel", "FormatBarBevel", "RulerBevel", "UserButtonBevel"})
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_NE(form->findChild<TdaDBComboBox*>(QStringLiteral("FontNameCombo")), nullptr);
    EXPECT_NE(form->findChild<TdaDBComboBox*>(QStringLiteral("FontSizeCombo")), nullptr);
    EXPECT_NE(form->findChild<TdaRulerPanel*>(QStringLiteral("Ruler")), nullptr);
    EXPECT_NE(form->findChild<TdaCustomRichEdit*>(QStringLiteral("RichEdit1")), nullptr);
    ASSERT_NE(form->findChild<TPanelStatusBar*>(QStringLiteral("StatusBar")), nullptr);
    EXPECT_EQ(form->StatusBar()->PanelCount(), 4);
    // The popup menu has 17 entries, and its last entry is checked below as the colour taken from
    // the editing control.
    EXPECT_EQ(form->PopupMenu1()->actions().size(), 17);
    EXPECT_EQ(form->FontSizeCombo()->Items().Count(), 16);
    EXPECT_EQ(form->RichEdit1()->toPlainText(), QStringLiteral("Hello world"));
    // Caps Lock and Num Lock cannot be read: their panels stay empty; Insert Object never shows.
    EXPECT_TRUE(form->StatusBar()->Panel(1).isEmpty());
    EXPECT_TRUE(form->StatusBar()->Panel(2).isEmpty());
    EXPECT_FALSE(form->Item(QStringLiteral("Insert1"))->isVisible());
    // The colour menu's last entry takes the editing control's text colour.
    EXPECT_EQ(ColorFromColorRef(form->PopupMenu1()->actions().back()->data().toUInt()),
              form->RichEdit1()->palette().color(QPalette::Text));
}

TEST_F(RichEditFormTest, HintsAndCaptionsComeFromTheSettings)
{
    auto form = Open();
    TdaEditorButton* bold = form->Button(QStringLiteral("BoldButton"));
    EXPECT_EQ(bold->Hint(), QStringLiteral("Bold"));
    EXPECT_EQ(bold->statusTip(), QStringLiteral("Makes the selection bold (toggle)"));
    // Sending the status-tip event to the button shows that the form routes button tips into panel
    // 0 of its status bar.
    QStatusTipEvent tip(bold->statusTip());
    QApplication::sendEvent(bold, &tip);
    EXPECT_EQ(form->StatusBar()->Panel(0), QStringLiteral("Makes the selection bold (toggle)"));
    EXPECT_EQ(form->Button(QStringLiteral("RedoButton"))->Hint(), QStringLiteral("Redo"));
    EXPECT_EQ(form->Item(QStringLiteral("Redo1"))->statusTip(), QStringLiteral("Reverses the last undo action"));
    EXPECT_EQ(form->Item(QStringLiteral("Cut1"))->statusTip(),
              QStringLiteral("Cuts the selection and puts it on the Clipboard"));
    EXPECT_EQ(form->Item(QStringLiteral("Ruler1"))->text(), QStringLiteral("&Ruler"));
    EXPECT_EQ(form->Item(QStringLiteral("Redo1"))->text(), QStringLiteral("&Redo"));
    EXPECT_EQ(form->Item(QStringLiteral("SelectAll1"))->text(), QStringLiteral("Select A&ll"));

    // Without reoShowHints a newly opened editor gives its buttons no hints, and it ignores status
    // tips, so panel 0 stays empty whatever tip text arrives.
    Control->SetEditorOptions(kDefaultEditorOptions & ~reoShowHints);
    auto quiet = Open();
    TdaEditorButton* quietBold = quiet->Button(QStringLiteral("BoldButton"));
    EXPECT_TRUE(quietBold->Hint().isEmpty());
    QStatusTipEvent none(QStringLiteral("anything"));
    QApplication::sendEvent(quietBold, &none);
    EXPECT_TRUE(quiet->StatusBar()->Panel(0).isEmpty());
}

TEST_F(RichEditFormTest, CtrlBTogglesBoldAndTheButtonFollows)
{
    auto form = Open();
    TdaCustomRichEdit* edit = form->RichEdit1();
    TdaEditorButton* bold = form->Button(QStringLiteral("BoldButton"));
    Select(edit, 0, 5);
    edit->SetSelBold(true);
    // UpdateControls brings the button's down state into line with the bold set directly on the
    // selection, before the key presses are tested.
    form->UpdateControls();
    ASSERT_TRUE(bold->Down());
    // Ctrl+B toggles according to the selection's current state: bold text loses bold, and
    // pressing again restores it. The button's down state follows each change.
    Key(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(edit->currentCharFormat().fontWeight(), QFont::Normal) << "bold text loses bold";
    EXPECT_FALSE(bold->Down());
    Key(edit, Qt::Key_B, Qt::ControlModifier);
    EXPECT_GT(edit->currentCharFormat().fontWeight(), QFont::Normal) << "plain text gains bold";
    EXPECT_TRUE(bold->Down());
    // Underline and italic the same way; the text itself is untouched.
    Key(edit, Qt::Key_U, Qt::ControlModifier);
    Key(edit, Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(edit->currentCharFormat().fontUnderline());
    EXPECT_TRUE(edit->currentCharFormat().fontItalic());
    EXPECT_TRUE(form->Button(QStringLiteral("UnderlineButton"))->Down());
    EXPECT_TRUE(form->Button(QStringLiteral("ItalicButton"))->Down());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Hello world"));
}

// For each style button, one click turns the style on for the selection and leaves the button
// down, and a second click turns it off and releases it. The bullet is read from the paragraph
// format rather than the character format.
TEST_F(RichEditFormTest, StyleButtonsUseTheirStateAtThePress)
{
    auto form = Open();
    TdaCustomRichEdit* edit = form->RichEdit1();
    Select(edit, 0, 5);
    struct Case {
        const char* button;
        std::function<bool()> on;
    };
    const Case cases[] = {
        {"BoldButton", [&] { return edit->currentCharFormat().fontWeight() > QFont::Normal; }},
        {"ItalicButton", [&] { return edit->currentCharFormat().fontItalic(); }},
        {"UnderlineButton", [&] { return edit->currentCharFormat().fontUnderline(); }},
        {"BulletButton", [&] {
             TdaParaFormat f;
             edit->GetParaFormat(f);
             return f.Bullet;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TdaEditorButton* b = form->Button(QLatin1String(c.button));
        Click(b, QPoint(5, 5));
        EXPECT_TRUE(c.on());
        EXPECT_TRUE(b->Down());
        Click(b, QPoint(5, 5));
        EXPECT_FALSE(c.on());
        EXPECT_FALSE(b->Down());
    }
    // A bullet hangs by 720 twips.
    Click(form->Button(QStringLiteral("BulletButton")), QPoint(5, 5));
    int offset = 0, right = 0, start = 0;
    edit->GetIndents(offset, right, start);
    EXPECT_EQ(offset, 720);
    // Alignment buttons form one group.
    Click(form->Button(QStringLiteral("CenterButton")), QPoint(5, 5));
    TdaParaFormat f;
    edit->GetParaFormat(f);
    EXPECT_EQ(f.Alignment, TRtfAlignment::Center);
    EXPECT_TRUE(form->Button(QStringLiteral("CenterButton"))->Down());
    EXPECT_FALSE(form->Button(QStringLiteral("LeftButton"))->Down());
}

// The control's user speed buttons are moved onto the editor's toolbar. The first sits 32 pixels
// right of Undo at Undo's height and top, and the second follows it with no gap. A button hidden
// in its own parent is shown and made flat while on the toolbar. Exit hands both back to their
// parent, hidden.
TEST_F(RichEditFormTest, UserButtonsSitRightOfUndoAndGoBack)
{
    QWidget other;
    auto* b1 = new TdaSpeedButton(&other);
    auto* b2 = new TdaSpeedButton(&other);
    b1->setGeometry(5, 5, 23, 22);
    b2->setGeometry(40, 5, 30, 22);
    b1->hide();
    Control->SetUserSpeedButton1(b1);
    Control->SetUserSpeedButton2(b2);
    auto form = Open();
    TdaEditorButton* undo = form->Button(QStringLiteral("UndoButton"));
    EXPECT_EQ(b1->parentWidget(), form->Toolbar());
    EXPECT_EQ(b1->x(), undo->x() + undo->width() + 32);
    EXPECT_EQ(b2->x(), b1->x() + b1->width());
    EXPECT_EQ(b1->y(), undo->y());
    EXPECT_EQ(b2->height(), undo->height());
    EXPECT_FALSE(b1->isHidden());
    EXPECT_TRUE(b1->Flat());
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("UserButtonBevel"))->isHidden());
    form->Exit1Click();
    EXPECT_EQ(b1->parentWidget(), &other);
    EXPECT_EQ(b2->parentWidget(), &other);
    EXPECT_TRUE(b1->isHidden());
    EXPECT_TRUE(b2->isHidden());

    // Only a second button: it takes the first one's place.
    Control->SetUserSpeedButton1(nullptr);
    auto again = Open();
    TdaEditorButton* undo2 = again->Button(QStringLiteral("UndoButton"));
    EXPECT_EQ(b2->x(), undo2->x() + undo2->width() + 32);
}

TEST_F(RichEditFormTest, FontCombosApplyNamesAndWholeSizes)
{
    auto form = Open();
    TdaCustomRichEdit* edit = form->RichEdit1();
    Select(edit, 0, 5);
    // A font name that is not installed is applied and shown in red.
    form->FontNameCombo()->SetText(QStringLiteral("No Such Font Xyz"));
    form->FontNameComboCloseUp();
    EXPECT_EQ(edit->currentCharFormat().fontFamilies().toStringList().value(0), QStringLiteral("No Such Font Xyz"));
    EXPECT_EQ(form->FontNameCombo()->Text(), QStringLiteral("No Such Font Xyz"));
    EXPECT_EQ(form->FontNameCombo()->palette().color(QPalette::Text), QColor(Qt::red));
    // An installed one shows in the window text colour.
    if (form->FontNameCombo()->Items().Count() > 0) {
        const QString installed = form->FontNameCombo()->Items()[0];
        form->FontNameCombo()->SetText(installed);
        form->FontNameComboCloseUp();
        EXPECT_NE(form->FontNameCombo()->palette().color(QPalette::Text), QColor(Qt::red));
    }

    struct Case {
        const char* typed;
        double size;   // the selection's size afterwards
        bool beep;
    };
    // Text, zero, negative and oversized sizes each beep and leave the previous 14 in place. 1638
    // and 9 are applied as given.
    const Case cases[] = {{"14", 14, false}, {"abc", 14, true}, {"0", 14, true}, {"99999", 14, true},
                          {"-3", 14, true},  {"1638", 1638, false}, {"9", 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Select(edit, 0, 5);
        // The log is cleared in each case so only a beep from this case is counted.
        Scripted.S.Log.clear();
        form->FontSizeCombo()->SetText(QString::fromLatin1(c.typed));
        form->FontSizeComboCloseUp();
        // The selection is made again so currentCharFormat reports the format of the selected text
        // rather than the cursor's.
        Select(edit, 0, 5);
        EXPECT_DOUBLE_EQ(edit->currentCharFormat().fontPointSize(), c.size);
        EXPECT_EQ(Scripted.S.Log.contains(QStringLiteral("beep")), c.beep);
    }
}

TEST_F(RichEditFormTest, OptionsShapeTheWindow)
{
    struct Case {
        const char* name;
        TdaRichEditOptions options;
        bool readOnly;
        bool toolbar, formatBar, view, format, fileSep2;
    };
    // This sets every option bit the test knows of, and the window must then look as it does with
    // the defaults.
    const TdaRichEditOptions all = 0x1FFF;
    const Case cases[] = {
        {"defaults", kDefaultEditorOptions, false, true, true, true, true, true},
        {"read-only", kDefaultEditorOptions, true, false, false, false, false, true},
        {"no print, no page setup", kDefaultEditorOptions & ~(reoShowPrint | reoShowPageSetup), false, true, true,
         true, true, false},
        {"all", all, false, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control->SetEditorOptions(c.options);
        Control->SetReadOnly(c.readOnly);
        auto form = Open();
        EXPECT_EQ(!form->Toolbar()->isHidden(), c.toolbar);
        EXPECT_EQ(!form->FormatBar()->isHidden(), c.formatBar);
        EXPECT_EQ(form->Item(QStringLiteral("View1"))->isVisible(), c.view);
        EXPECT_EQ(form->Item(QStringLiteral("Format1"))->isVisible(), c.format);
        EXPECT_EQ(form->Item(QStringLiteral("FileSep2"))->isVisible(), c.fileSep2);
        if (c.readOnly) {
            // In a read-only window Esc closes the editor rather than undoing anything.
            Key(form->RichEdit1(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
            EXPECT_FALSE(form->isVisible()) << "Esc closes a read-only window";
        }
    }
}

// With both bars hidden, the ruler moves to y = 2 and the editing area sits directly under it.
// Hiding the ruler puts the editing area at y = 0. Hiding the status bar as well lets it fill its
// parent's full height.
TEST_F(RichEditFormTest, HidingBarsPutsTheEditingAreaUnderTheRuler)
{
    auto form = Open();
    form->resize(700, 500);
    QCoreApplication::processEvents();
    form->FormatBar1Click();
    form->Toolbar1Click();
    EXPECT_TRUE(form->FormatBar()->isHidden());
    EXPECT_TRUE(form->Toolbar()->isHidden());
    EXPECT_FALSE(form->Item(QStringLiteral("Toolbar1"))->isChecked());
    EXPECT_EQ(form->RichEdit1()->y(), form->Ruler()->y() + form->Ruler()->height());
    EXPECT_EQ(form->Ruler()->y(), 2);
    form->Ruler1Click();
    EXPECT_EQ(form->RichEdit1()->y(), 0);
    form->StatusBar1Click();
    EXPECT_EQ(form->RichEdit1()->height(), form->RichEdit1()->parentWidget()->height());
}

// Each row picks a close method through a member pointer and queues one reply for the exit
// warning. It then checks whether the warning was shown, whether the window stayed open, and which
// modal result was left. Save and Exit never asks. Exit asks only when the text is modified, and
// Cancel on the warning keeps the window open with no result.
TEST_F(RichEditFormTest, CloseLogic)
{
    struct Case {
        const char* name;
        bool modify;
        void (TdaRichEditForm::*close)();
        int answer;       // to the exit warning
        bool asked;
        bool stillOpen;
        int result;
    };
    const Case cases[] = {
        {"save and exit", true, &TdaRichEditForm::SaveExit1Click, mrNone, false, false, mrOk},
        {"exit unmodified", false, &TdaRichEditForm::Exit1Click, mrNone, false, false, mrCancel},
        {"exit modified, yes", true, &TdaRichEditForm::Exit1Click, mrYes, true, false, mrOk},
        {"exit modified, no", true, &TdaRichEditForm::Exit1Click, mrNo, true, false, mrCancel},
        {"exit modified, cancel keeps it open", true, &TdaRichEditForm::Exit1Click, mrCancel, true, true, mrNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Open();
        if (c.modify)
            form->RichEdit1()->insertPlainText(QStringLiteral("more "));
        // Messages are cleared so only this case's warning is looked for, and the single queued
        // answer is the reply to that warning.
        Scripted.S.Messages.clear();
        Scripted.S.DialogAnswers = {c.answer};
        (form.get()->*c.close)();
        EXPECT_EQ(Scripted.S.Messages.contains(QStringLiteral("Changes have been made!  Do you wish to save your changes?")),
                  c.asked);
        EXPECT_EQ(form->isVisible(), c.stillOpen);
        EXPECT_EQ(form->ModalResult(), c.result);
    }
}

// ExecuteRichEditor runs the editor modally on its own copy of Control. Text, print margins and
// page size reach Control only when the run ends with OK.
TEST_F(RichEditFormTest, ExecuteEditorCopiesBackOnlyOnOk)
{
    Control->PrintMargins() = TdaPrintMargins{1.0, 1.0, 1.0, 1.0};
    Control->SetPageSizeInches(8.5, 11.0);
    // Cancel: text, margins and paper stay.
    WhenOpen([](TdaRichEditForm& f) {
        f.RichEdit1()->insertPlainText(QStringLiteral("lost "));
        f.RichEdit1()->PrintMargins().Left = 2.0;
        f.RichEdit1()->SetPageSizeInches(8.27, 11.69);
        f.CloseWith(mrCancel);
    });
    // This reply is queued in case the cancelled run asks about saving the changed text; mrNo
    // declines.
    Scripted.S.DialogAnswers = {mrNo};
    EXPECT_FALSE(ExecuteRichEditor(Control));
    EXPECT_EQ(Control->toPlainText(), QStringLiteral("Hello world"));
    EXPECT_EQ(Control->PrintMargins().Left, 1.0);
    EXPECT_EQ(Control->PageWidthInches(), 8.5);
    EXPECT_FALSE(Control->document()->isModified());
    // A depth of 0 means every wait cursor pushed during the run was popped again.
    EXPECT_EQ(Scripted.S.WaitCursorDepth, 0);

    // OK without changes: margins and paper come back, the text is not marked modified.
    WhenOpen([](TdaRichEditForm& f) {
        f.RichEdit1()->PrintMargins().Left = 2.0;
        f.RichEdit1()->SetPageSizeInches(8.27, 11.69);
        f.SaveExit1Click();
    });
    EXPECT_TRUE(ExecuteRichEditor(Control));
    EXPECT_EQ(Control->PrintMargins().Left, 2.0);
    EXPECT_EQ(Control->PageWidthInches(), 8.27);
    EXPECT_EQ(Control->PageHeightInches(), 11.69);
    EXPECT_FALSE(Control->document()->isModified());

    // OK with changes: the formatted text comes back.
    WhenOpen([](TdaRichEditForm& f) {
        f.RichEdit1()->moveCursor(QTextCursor::Start);
        f.RichEdit1()->insertPlainText(QStringLiteral("Big "));
        f.RichEdit1()->selectAll();
        f.RichEdit1()->SetSelBold(true);
        f.SaveExit1Click();
    });
    EXPECT_TRUE(ExecuteRichEditor(Control));
    EXPECT_EQ(Control->toPlainText(), QStringLiteral("Big Hello world"));
    EXPECT_TRUE(Control->document()->isModified());
    Control->selectAll();
    EXPECT_GT(Control->currentCharFormat().fontWeight(), QFont::Normal);
}

// Without reoCloseOnEscape, Esc undoes the typed "!" and the window stays open. With the default
// options, Esc closes the window.
TEST_F(RichEditFormTest, EscapeUndoesOrCloses)
{
    Control->SetEditorOptions(kDefaultEditorOptions & ~reoCloseOnEscape);
    auto form = Open();
    form->RichEdit1()->moveCursor(QTextCursor::End);
    Key(form->RichEdit1(), Qt::Key_Exclam, Qt::NoModifier, QStringLiteral("!"));
    Key(form->RichEdit1(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->RichEdit1()->toPlainText(), QStringLiteral("Hello world"));
    Control->SetEditorOptions(kDefaultEditorOptions);
    auto closing = Open();
    Key(closing->RichEdit1(), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(closing->isVisible());
}

TEST_F(RichEditFormTest, SaveAsNeedsYesToOverwriteAndTextFilesGetPlainText)
{
    const QString rtfPath = Home.File(QStringLiteral("doc.rtf"));
    const QString txtPath = Home.File(QStringLiteral("doc.txt"));
    WriteAll(rtfPath, "old");
    Control->SetEditorOptions(kDefaultEditorOptions | reoShowSaveAs | reoShowLoad);
    auto form = Open();
    form->RichEdit1()->selectAll();
    form->RichEdit1()->SetSelBold(true);
    struct Case {
        const char* name;
        QString path;
        int answer;
        QByteArray startsWith;
    };
    // Only the existing .rtf file raises the overwrite question, and it is written only on Yes. A
    // new .txt file raises no question and gets plain text, so the bold set above does not appear
    // in it.
    const Case cases[] = {
        {"No keeps the file", rtfPath, mrNo, "old"},
        {"Cancel keeps the file", rtfPath, mrCancel, "old"},
        {"Yes writes rich text", rtfPath, mrYes, "{\\rtf"},
        {"a new .txt gets plain text, nothing asked", txtPath, mrNone, "Hello world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted.S.SaveAnswers = {c.path};
        Scripted.S.DialogAnswers = {c.answer};
        Scripted.S.Messages.clear();
        form->SaveAs1Click();
        EXPECT_TRUE(ReadAll(c.path).startsWith(c.startsWith)) << ReadAll(c.path).left(40).toStdString();
        // The overwrite question should appear exactly in the rows that queued an answer to it.
        EXPECT_EQ(Scripted.S.Messages.contains(QStringLiteral("OK to overwrite %1").arg(c.path)),
                  c.answer != mrNone);
    }
    // The plain text is written as is, with no trailing line break added.
    EXPECT_EQ(ReadAll(txtPath), QByteArray("Hello world"));

    // A folder that cannot be written: an error, the file there untouched.
    const QString lockedDir = Home.File(QStringLiteral("locked"));
    QDir().mkpath(lockedDir);
    const QString lockedFile = lockedDir + QStringLiteral("/kept.rtf");
    WriteAll(lockedFile, "kept");
    // The folder is left readable and searchable but not writable. Its permissions are restored
    // right after the save so the temporary home can still be cleaned up.
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::ExeOwner);
    Scripted.S.SaveAnswers = {lockedFile};
    Scripted.S.DialogAnswers = {mrYes};
    Scripted.S.Errors.clear();
    form->SaveAs1Click();
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // This is skipped for root, which can write into the folder anyway.
    if (::geteuid() != 0) {   // root writes anywhere
        EXPECT_EQ(Scripted.S.Errors.size(), 1);
        EXPECT_EQ(ReadAll(lockedFile), QByteArray("kept"));
    }

    // A disk that fills up while writing: an error, the old file as it was.
    TSmallDisk disk(64 * 1024);
    const QString fullFile = disk.Path() + QStringLiteral("/full.txt");
    WriteAll(fullFile, "old text");
    form->RichEdit1()->setPlainText(QString(200 * 1024, QLatin1Char('x')));
    disk.LeaveFree(8 * 1024);
    Scripted.S.SaveAnswers = {fullFile};
    Scripted.S.DialogAnswers = {mrYes};
    Scripted.S.Errors.clear();
    form->SaveAs1Click();
    disk.Release();
    EXPECT_EQ(Scripted.S.Errors.size(), 1);
    EXPECT_EQ(ReadAll(fullFile), QByteArray("old text"));
}

TEST_F(RichEditFormTest, LoadTakesRichTextPlainTextOrReportsAnError)
{
    Control->SetEditorOptions(kDefaultEditorOptions | reoShowLoad);
    auto form = Open();
    struct Case {
        const char* name;
        QByteArray data;
        QString text;   // the editing control's text afterwards
        bool error;
    };
    // The cases run in order on one window, so the refused binary file leaves the plain text
    // loaded by the previous case.
    const Case cases[] = {
        {"rich text", "{\\rtf1 {\\b bold} text\\par}", QStringLiteral("bold text"), false},
        {"plain text", "just words\nsecond line", QStringLiteral("just words\nsecond line"), false},
        {"binary data is refused", QByteArray("\x89PNG\0\0\0", 7), QStringLiteral("just words\nsecond line"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Home.File(QStringLiteral("load.bin"));
        WriteAll(path, c.data);
        Scripted.S.OpenAnswers = {{path}};
        Scripted.S.Errors.clear();
        form->Load1Click();
        EXPECT_EQ(form->RichEdit1()->toPlainText(), c.text);
        EXPECT_EQ(Scripted.S.Errors.size(), c.error ? 1 : 0);
    }
    // A truncated rich text still loads its words, one way or the other.
    const QString path = Home.File(QStringLiteral("cut.rtf"));
    WriteAll(path, "{\\rtf1 {\\b kept words");
    Scripted.S.OpenAnswers = {{path}};
    form->Load1Click();
    EXPECT_TRUE(form->RichEdit1()->toPlainText().contains(QStringLiteral("kept words")));
    EXPECT_TRUE(form->RichEdit1()->document()->isModified());
}

TEST_F(RichEditFormTest, PrintAsksThePrintDialogAndPrintsOnlyOnOk)
{
    auto form = Open();
    Scripted.S.PrintFileName = Home.File(QStringLiteral("printed.pdf"));
    // An empty print answer cancels the print dialog, and then no output file may appear.
    Scripted.S.PrintAnswers = {std::nullopt};
    form->Print1Click();
    EXPECT_TRUE(Scripted.S.Log.contains(QStringLiteral("print dialog")));
    EXPECT_FALSE(QFileInfo::exists(Scripted.S.PrintFileName)) << "Cancel prints nothing";
    // A filled answer accepts the dialog, and the document is printed to PrintFileName without an
    // error.
    Scripted.S.PrintAnswers = {TScriptedServices::TPrintAnswer{2, true}};
    form->Print1Click();
    EXPECT_TRUE(Scripted.S.Errors.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Scripted.S.PrintFileName));
}

TEST_F(RichEditFormTest, NewAsksBeforeClearing)
{
    auto form = Open();
    // Cancelling the "Clear entire text?" question keeps the text. OK clears it and marks the
    // document modified.
    Scripted.S.DialogAnswers = {mrCancel};
    form->NewButtonClick();
    EXPECT_EQ(form->RichEdit1()->toPlainText(), QStringLiteral("Hello world"));
    EXPECT_TRUE(Scripted.S.Messages.contains(QStringLiteral("Clear entire text?")));
    Scripted.S.DialogAnswers = {mrOk};
    form->NewButtonClick();
    EXPECT_TRUE(form->RichEdit1()->toPlainText().isEmpty());
    EXPECT_TRUE(form->RichEdit1()->document()->isModified());
}

TEST_F(RichEditFormTest, ColourMenuColoursTheSelection)
{
    auto form = Open();
    Select(form->RichEdit1(), 0, 5);
    // The colour entry is found by its object name, and the selection is made again before the
    // check so the colour is read from the selected text.
    QAction* red = form->PopupMenu1()->findChild<QAction*>(QStringLiteral("Red"));
    ASSERT_NE(red, nullptr);
    red->trigger();
    Select(form->RichEdit1(), 0, 5);
    EXPECT_EQ(form->RichEdit1()->currentCharFormat().foreground().color(), QColor(255, 0, 0));
}

// About 10 MiB of text is copied into the editor. The character counts must match exactly, so
// nothing is cut off.
TEST_F(RichEditFormTest, ALargeDocumentOpensWhole)
{
    QString big;
    const QString line = QStringLiteral("A line of text that repeats to make a large document.\n");
    while (big.size() < 10 * 1024 * 1024)
        big += line;
    Control->setPlainText(big);
    auto form = Open();
    EXPECT_EQ(form->RichEdit1()->document()->characterCount(), Control->document()->characterCount());
    form->Exit1Click();
    EXPECT_FALSE(form->isVisible());
}

// The icon takes its size from the named bitmap, and the bitmap's bottom-left colour is made
// transparent. Dragging is clamped between MinValue and MaxValue, and OnEndDrag fires only after a
// drag that moved the icon.
TEST_F(RichEditFormTest, TrackIconDragsWithinItsRangeAndReportsOnlyMoves)
{
    QWidget parent;
    parent.resize(400, 30);
    auto* icon = new TdaTrackIcon(&parent);
    icon->SetBitmapName(QStringLiteral("daRulerUp"));
    ASSERT_FALSE(icon->Bitmap().isNull());
    EXPECT_EQ(icon->size(), icon->Bitmap().size());
    EXPECT_EQ(icon->Bitmap().toImage().pixelColor(0, icon->height() - 1).alpha(), 0) << "corner colour is transparent";
    icon->move(50, 10);
    icon->SetMinValue(10);
    icon->SetMaxValue(200);
    int ended = 0;
    icon->OnEndDrag = [&](TdaTrackIcon*) { ++ended; };
    parent.show();
    // A plain click neither moves the icon nor fires OnEndDrag.
    Click(icon, QPoint(4, 4));
    EXPECT_EQ(ended, 0) << "a click without moving";
    EXPECT_EQ(icon->x(), 50);
    Mouse(icon, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton);
    // Moving 500 pixels to the right would put the icon far past 200, so it stops at MaxValue.
    Mouse(icon, QEvent::MouseMove, QPoint(4 + 500, 4), Qt::LeftButton);
    // The release point is parent position (204, 14), mapped into the icon. That is 4 pixels
    // inside the icon once it sits at x = 200.
    Mouse(icon, QEvent::MouseButtonRelease, icon->mapFromParent(QPoint(200 + 4, 14)), Qt::NoButton);
    EXPECT_EQ(icon->x(), 200) << "stops at MaxValue";
    EXPECT_EQ(ended, 1);
}

// ---- a control bound to a table --------------------------------------------------------------

class RichEditFormFieldTest : public ::testing::Test {
protected:
    // An alias is pointed at an SQLite file in the temporary home, and a session and database are
    // opened on it. A live query reads Notes, with its Body column given the RichEdit control
    // type. Row 1 holds stored rich text and the title Home.
    void SetUp() override
    {
        TDatabase::SetAliasPath(QStringLiteral("editordb"), Home.File(QStringLiteral("editor.db")));
        Session = std::make_unique<TSession>();
        Session->SetSessionName(QStringLiteral("EditorSession"));
        Db = std::make_unique<TDatabase>();
        Db->SetAliasName(QStringLiteral("editordb"));
        Db->SetDatabaseName(QStringLiteral("editordb"));
        Db->SetSessionName(QStringLiteral("EditorSession"));
        Db->SetLoginPrompt(false);
        Db->Open();
        Db->Connection().Exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Body BLOB, Title VARCHAR(40))"));
        Db->Connection().Exec(QStringLiteral("INSERT INTO Notes VALUES (1, '{\\rtf1 stored\\par}', 'Home')"));
        Query = std::make_unique<TdaQuery>();
        Query->SetDatabaseName(QStringLiteral("editordb"));
        Query->SetSessionName(QStringLiteral("EditorSession"));
        Query->SetSQLText(QStringLiteral("Select * from Notes order by Id"));
        Query->SetRequestLive(true);
        Query->ControlType().Add(QStringLiteral("Body;RichEdit"));
        Query->Open();
        Source = std::make_unique<TdaDataSource>();
        Source->SetDataSet(Query.get());
        Host = std::make_unique<QWidget>();
    }
    // Widgets go first, then the data source, query, database and session, each before what it
    // depends on. The alias is cleared so it does not carry into other tests.
    void TearDown() override
    {
        Host.reset();
        Source.reset();
        Query.reset();
        Db.reset();
        Session.reset();
        TDatabase::SetAliasPath(QStringLiteral("editordb"), QString());
    }
    // The column is read straight from SQLite, bypassing the query, so it shows what was actually
    // stored for row 1.
    QByteArray Stored(const char* Column)
    {
        TSqlStatement st(Db->Connection().Handle(),
                         QStringLiteral("SELECT %1 FROM Notes WHERE Id = 1").arg(QLatin1String(Column)));
        return st.Step() ? st.Column(0).toByteArray() : QByteArray();
    }
    // The bound edit is parented to Host, so Host deletes any edit the test leaves behind.
    TdaDBRichEdit* Bound(const char* Field)
    {
        auto* edit = new TdaDBRichEdit(Host.get());
        edit->SetDataSource(Source.get());
        edit->SetDataField(QString::fromLatin1(Field));
        return edit;
    }

    TScriptedScope Scripted;
    TTempHome Home;
    std::unique_ptr<TSession> Session;
    std::unique_ptr<TDatabase> Db;
    std::unique_ptr<TdaQuery> Query;
    std::unique_ptr<TdaDataSource> Source;
    std::unique_ptr<QWidget> Host;
};

// The Body field, marked as rich text, gets RTF back whose plain text is "New stored". Title is
// not rich text, so it gets the plain text "New Home" rather than nothing.
TEST_F(RichEditFormFieldTest, OkWritesTheFieldRichOrPlain)
{
    struct Case {
        const char* field;
        bool rich;
        const char* plain;
    };
    // A field that is not rich text takes the plain text rather than nothing.
    const Case cases[] = {{"Body", true, "New stored"}, {"Title", false, "New Home"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TdaDBRichEdit* edit = Bound(c.field);
        WhenOpen([](TdaRichEditForm& f) {
            f.RichEdit1()->moveCursor(QTextCursor::Start);
            f.RichEdit1()->insertPlainText(QStringLiteral("New "));
            f.SaveExit1Click();
        });
        ASSERT_TRUE(edit->ExecuteEditor());
        // Post writes the record that the editor put into edit state, so the stored column
        // reflects the change.
        Query->Post();
        const QByteArray stored = Stored(c.field);
        if (c.rich) {
            ASSERT_TRUE(stored.startsWith("{\\rtf")) << stored.toStdString();
            EXPECT_EQ(ReadRtf(stored).PlainText(), QString::fromLatin1(c.plain));
        } else {
            EXPECT_EQ(QString::fromUtf8(stored), QString::fromLatin1(c.plain));
        }
        // The bound edit is deleted so the next case starts with only its own control on the data
        // source.
        delete edit;
    }
}

TEST_F(RichEditFormFieldTest, CancelLeavesTheStoredBytes)
{
    TdaDBRichEdit* edit = Bound("Body");
    const QByteArray before = Stored("Body");
    WhenOpen([](TdaRichEditForm& f) {
        f.RichEdit1()->insertPlainText(QStringLiteral("dropped "));
        f.CloseWith(mrCancel);
    });
    Scripted.S.DialogAnswers = {mrNo};
    EXPECT_FALSE(edit->ExecuteEditor());
    // Cancel must neither leave the query in edit state nor touch the bytes stored in the table.
    EXPECT_NE(Query->State(), dsEdit);
    EXPECT_EQ(Stored("Body"), before);
}

TEST_F(RichEditFormFieldTest, F2OpensTheEditor)
{
    TdaDBRichEdit* edit = Bound("Body");
    bool opened = false;
    WhenOpen([&](TdaRichEditForm& f) {
        opened = true;
        EXPECT_EQ(f.RichEdit1()->toPlainText(), QStringLiteral("stored"));
        f.Exit1Click();
    });
    Host->show();
    // F2 on the bound control opens the editor on the field's text, "stored", and Exit closes it
    // without changes.
    Key(edit, Qt::Key_F2);
    EXPECT_TRUE(opened);
}

}  // namespace
