// The HTML editor's spell check with the main window's checker.
#include "composer/MainForm.h"
#include "composer/dialogs/HtmlEditorForm.h"
#include "platform/ProgramHome.h"
#include "spell/SpellDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/ScriptedSpellDialog.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
// Returns "<missing>" on a failed open, so a byte comparison fails visibly.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT_TRUE leaves only this helper; the test carries on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Looks the action up by object name among the widget's children and gives nullptr when none
// matches, which the callers assert against.
QAction* Named(QWidget* w, const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }
}

TEST(HtmlEditorSpell, MainWindowHandsItsCheckerToTheEditor)
{
    TTempHome home;
    TScriptedScope scope;
    TForm4 editor;
    // Without a main window the editor has no checker, so the command is disabled.
    EXPECT_FALSE(editor.CheckSpelling1->isEnabled());   // nothing to check with yet
    TForm1 form;
    // Handing over the editor gives it TForm1's SpellDlg1, whose settings are checked below, the
    // dictionary path pointing into the temporary home.
    form.SetHtmlEditor(&editor);
    TSpellDlg* spell = form.SpellDlg1;
    ASSERT_TRUE(spell);
    EXPECT_EQ(spell->Name(), "SpellDlg1");
    EXPECT_EQ(editor.SpellChecker(), spell);
    EXPECT_EQ(spell->DialogStyle(), dtMSWord);
    EXPECT_EQ(spell->Dialog()->windowTitle(), "Spelling");
    EXPECT_EQ(spell->DictionaryFile(), home.File("brevin.dct"));
    EXPECT_EQ(spell->UserDictionary(), "CUSTOM.DCT");
    EXPECT_EQ(spell->AutoCorrectList(), "autofix.txt");
    EXPECT_EQ(spell->Suggestions(), 15);
    EXPECT_TRUE(spell->SupportHTML());
    EXPECT_EQ(spell->AccentIcons(), TAccentSet(acSpanish));
    EXPECT_TRUE(spell->AutoShift());
    EXPECT_TRUE(spell->AutoSuggest());
    EXPECT_TRUE(spell->ConfirmAdd());
    EXPECT_TRUE(spell->ShowCompletedDialog());

    // Every way to the spell check is on: Edit menu entry with F7, tool button, pop-up entry.
    EXPECT_TRUE(editor.CheckSpelling1->isEnabled());
    EXPECT_EQ(editor.CheckSpelling1->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(editor.CheckSpelling1->text(), "Check &Spelling");
    QAction* tool = Named(editor.ToolBar1, "SpellingButton");
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_EQ(tool->text(), "Spelling");
    QAction* popup = Named(editor.cpm, "CheckSpelling2");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_EQ(popup->text(), "Check Spelling");
}

// F7 on a page source: markup is never offered, the auto-correct list corrects silently,
// the user's correction is written, and Save changes nothing else.
TEST(HtmlEditorSpell, ChecksThePageSourceAndSaveKeepsEveryOtherByte)
{
    TTempHome home;
    TScriptedScope scope;
    ProgramHome::Ensure();
    // The auto-correct list is written before TForm1 is built, and "teh" is expected to be fixed
    // without ever being offered in the dialog.
    WriteAll(home.File("autofix.txt"), "teh=the\n");
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    const QByteArray before = "<html>\r\n<head><title>My page</title>\r\n<meta name=\"keywords\" content=\"qwzx\">\r\n"
                              "</head>\r\n<body bgcolor=\"#ffffff\">\r\n<div class=\"intro\"><p>Thsi is teh page</p></div>\r\n"
                              "</body>\r\n</html>\r\n";
    WriteAll(path, before);

    TForm1 form;
    TForm4 editor;
    form.SetHtmlEditor(&editor);
    // The scripted dialog answers each offered word from Script in order and records the word in
    // Shown.
    auto* dialog = TScriptedSpellDialog::Install(*form.SpellDlg1);
    ASSERT_TRUE(editor.OpenFile(path));

    // The three ways in, one after the other; each ends with the status.
    struct Way { const char* name; QAction* action; };
    const Way ways[] = {{"F7", editor.CheckSpelling1},
                        {"tool button", Named(editor.ToolBar1, "SpellingButton")},
                        {"pop-up menu", Named(editor.cpm, "CheckSpelling2")}};
    // The single answer replaces "Thsi" with "This"; markup and the keyword "qwzx" must not be
    // offered, so Shown ends with just that word.
    dialog->Script = {{saReplace, "This"}};
    editor.show();
    // The editor is made active and focused so the F7 key click reaches the shortcut.
    QApplication::setActiveWindow(&editor);
    editor.RichEdit1->setFocus();
    QTest::keyClick(editor.RichEdit1, Qt::Key_F7);
    // The dialog belongs to the editor window (which other commands show modal).
    EXPECT_EQ(dialog->parentWidget(), &editor);
    EXPECT_EQ(dialog->Shown, QStringList{"Thsi"});
    EXPECT_EQ(editor.StatusText(), "Spell Check Completed");
    EXPECT_TRUE(editor.IsModified());
    EXPECT_EQ(scope.S.Messages, QStringList{"Spell checking complete."});
    // The later runs find nothing left, and the completion message differs from the first run's.
    for (const Way& w : {ways[1], ways[2]}) {
        SCOPED_TRACE(w.name);
        scope.S.Messages.clear();
        editor.Save1->trigger();   // (status "Save was Successful")
        w.action->trigger();
        EXPECT_EQ(dialog->Shown, QStringList{"Thsi"});   // nothing new to offer
        EXPECT_EQ(editor.StatusText(), "Spell Check Completed");
        EXPECT_EQ(scope.S.Messages, QStringList{"No errors found. Spell checking complete..."});
    }
    editor.Save1->trigger();
    // Only the sentence may differ; every CR LF and every tag stays as it was.
    QByteArray expected = before;
    expected.replace("Thsi is teh page", "This is the page");
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_TRUE(scope.S.Errors.isEmpty());
}
