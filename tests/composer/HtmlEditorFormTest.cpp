/*
 * Tests of the HTML editor form, driven through its actions and its text widget, with dialogs
 * answered by a TScriptedScope whose queues (DialogAnswers, SaveAnswers) are used up in order and
 * whose Messages and Errors record what was shown. Most tests write exact bytes to a temporary
 * file, open it, trigger Save1 and compare what is read back, so encoding, byte order mark and
 * line breaks must all come back unchanged. Other tests check the prompts that guard unsaved text,
 * failed saves, log text that has no file, and the clipboard commands.
 */
#include "composer/dialogs/HtmlEditorForm.h"
#include "tests/support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <string_view>

using namespace std::literals;

namespace {
// Returns "<missing>" when the file cannot be opened, so a comparison with the expected bytes
// fails visibly instead of matching an empty result.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT_TRUE here returns only from this helper, not from the calling test, which then
// goes on with a file that was not written.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds the array from the view's size, so NUL bytes inside a `sv` literal are kept; for "b\0c"sv
// the result has 3 bytes, while a plain char pointer would stop after "b".
QByteArray B(std::string_view s) { return QByteArray(s.data(), qsizetype(s.size())); }

// Replaces the first `word` in the editor as a user would: select it and type over it.
bool ReplaceWord(TForm4& form, const QString& word, const QString& with)
{
    // find gives a null cursor when the word is absent, otherwise a cursor selecting the first
    // match, which insertPlainText then replaces.
    QTextCursor c = form.RichEdit1->document()->find(word);
    if (c.isNull()) return false;
    form.RichEdit1->setTextCursor(c);
    form.RichEdit1->insertPlainText(with);
    return true;
}

void Type(TForm4& form, const QString& text)
{
    // Moves to the end first, so typed text is always appended after the existing lines.
    form.RichEdit1->moveCursor(QTextCursor::End);
    form.RichEdit1->insertPlainText(text);
}
}

TEST(HtmlEditor, StartsWithTheWarningTextAndNoFileToSave)
{
    TScriptedScope scope;
    TForm4 form;
    EXPECT_EQ(form.windowTitle(), "Brevin HTML Editor");
    EXPECT_EQ(form.Text(), TForm4::InitialText());
    EXPECT_FALSE(form.Save1->isEnabled());
    EXPECT_EQ(form.RichEdit1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(form.Cut1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_TRUE(form.Exit1->shortcut().isEmpty());
}

// One case each for CR LF breaks, single-byte text and a last line without a break; saving
// unedited must rewrite every byte as it was.
TEST(HtmlEditor, SaveKeepsTheFilesEncodingAndLineBreaks)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"crlf.htm", QByteArray("<html>\r\n<title>caf\xC3\xA9</title>\r\n</html>\r\n")},
        {"latin.htm", QByteArray("<html>\n<title>caf\xE9 \x93q\x94</title>\n</html>\n")},
        {"noend.htm", QByteArray("<p>a</p>\n<p>b</p>")},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        WriteAll(path, c.bytes);
        TForm4 form;
        ASSERT_TRUE(form.OpenFile(path));
        EXPECT_EQ(form.windowTitle(), path);
        EXPECT_TRUE(form.Save1->isEnabled());
        form.Save1->trigger();
        EXPECT_EQ(form.StatusText(), "Save was Successful");
        EXPECT_EQ(ReadAll(path), c.bytes) << c.name;
    }
}

// After typing, the appended comment must follow the file's own line break and encoding: the typed
// character takes two bytes in the first case and one in the second, behind the same mark.
TEST(HtmlEditor, SaveKeepsTheByteOrderMark)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray bytes; QByteArray afterTyping; };
    const Case cases[] = {
        {"bom.htm", QByteArray("\xEF\xBB\xBF<html>\r\n<title>caf\xC3\xA9</title>\r\n</html>\r\n"),
         QByteArray("\xEF\xBB\xBF<html>\r\n<title>caf\xC3\xA9</title>\r\n</html>\r\n<!-- \xC3\xA9 -->\r\n")},
        {"bomlatin.htm", QByteArray("\xEF\xBB\xBF<p>caf\xE9</p>\n"), QByteArray("\xEF\xBB\xBF<p>caf\xE9</p>\n<!-- \xE9 -->\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        WriteAll(path, c.bytes);
        TForm4 form;
        ASSERT_TRUE(form.OpenFile(path));
        EXPECT_FALSE(form.Text().startsWith(QChar(0xFEFF)));   // the mark is not part of the text
        form.Save1->trigger();
        EXPECT_EQ(ReadAll(path), c.bytes);
        Type(form, QString::fromUtf8("<!-- \xC3\xA9 -->\n"));
        form.Save1->trigger();
        EXPECT_EQ(ReadAll(path), c.afterTyping);
    }
}

TEST(HtmlEditor, FailedSaveLeavesTheFileAndSaysSo)
{
    // Root can write into a read-only folder, so the failure this test needs could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TScriptedScope scope;
    QTemporaryDir dir;
    const QString sub = dir.filePath("ro");
    QDir().mkpath(sub);
    const QString path = sub + "/page.htm";
    WriteAll(path, "old\n");
    TForm4 form;
    ASSERT_TRUE(form.OpenFile(path));
    Type(form, "new");
    // Only the folder loses write permission while the file itself stays writable, yet the save is
    // expected to fail and leave the old bytes. The permission is restored straight after Save so
    // the temporary folder can be removed.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    form.Save1->trigger();
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(form.StatusText(), "Save was unSuccessful");
    EXPECT_EQ(ReadAll(path), QByteArray("old\n"));
    // Exactly one message is shown, and the text stays modified, so the edit is not lost after the
    // failure.
    EXPECT_EQ(scope.S.Messages.size(), 1);
    EXPECT_TRUE(form.IsModified());
}

TEST(HtmlEditor, FailedSaveOverAFolderIsReported)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    WriteAll(path, "old\n");
    TForm4 form;
    ASSERT_TRUE(form.OpenFile(path));
    Type(form, "new");
    // The file is replaced by a folder of the same name after it was opened, so only the save
    // itself meets the folder.
    QFile::remove(path);
    QDir().mkpath(path); // the page's name is now a folder: the write cannot replace it
    form.Save1->trigger();
    EXPECT_EQ(form.StatusText(), "Save was unSuccessful");
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(HtmlEditor, LogsCannotBeSavedOverAFileButSaveAsWorks)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    TForm4 form;
    // A log is shown without a file name, so plain Save stays disabled.
    ASSERT_TRUE(form.ShowLog("Log Report", "Updating...\nDone"));
    EXPECT_EQ(form.windowTitle(), "Log Report");
    EXPECT_FALSE(form.Save1->isEnabled());

    form.SaveAs1->trigger(); // cancelled: nothing written
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // The queued path is what the next save dialog returns; the saved log gains a final line break
    // ("Done" becomes "Done\n").
    const QString target = dir.filePath("log.txt");
    scope.S.SaveAnswers.push_back(target);
    form.SaveAs1->trigger();
    EXPECT_EQ(ReadAll(target), QByteArray("Updating...\nDone\n"));
    EXPECT_EQ(form.StatusText(), "Save was Successful");
}

TEST(HtmlEditor, ChangedTextIsNeverDroppedWithoutAsking)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    const QString a = dir.filePath("a.htm"), b = dir.filePath("b.htm");
    WriteAll(a, "A\n");
    WriteAll(b, "B\n");
    TForm4 form;
    ASSERT_TRUE(form.OpenFile(a));
    Type(form, "changed");

    // Each prompt takes the next queued answer. Cancel keeps the changed text and the current
    // file, and OpenFile returns false.
    scope.S.DialogAnswers.push_back(mrCancel);
    EXPECT_FALSE(form.OpenFile(b)); // kept
    EXPECT_EQ(form.FileName(), a);
    EXPECT_TRUE(form.Text().contains("changed"));

    // Yes saves a.htm first, with "changed" appended after "A\n" and a line break added, then
    // opens b.htm.
    scope.S.DialogAnswers.push_back(mrYes); // saved, then replaced
    EXPECT_TRUE(form.OpenFile(b));
    EXPECT_EQ(ReadAll(a), QByteArray("A\nchanged\n"));
    EXPECT_EQ(form.Text(), "B\n");

    Type(form, "x");
    // No throws the edit away: ShowLog goes ahead and b.htm keeps its bytes.
    scope.S.DialogAnswers.push_back(mrNo); // discarded
    EXPECT_TRUE(form.ShowLog("Log Report", "log"));
    EXPECT_EQ(ReadAll(b), QByteArray("B\n"));

    // The form is shown so that isVisible tells whether Exit closed it; Cancel keeps it open and
    // No lets it close.
    form.show();
    Type(form, "more");
    scope.S.DialogAnswers.push_back(mrCancel);
    form.Exit1->trigger();
    EXPECT_TRUE(form.isVisible());
    scope.S.DialogAnswers.push_back(mrNo);
    form.Exit1->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST(HtmlEditor, ClipboardCommandsReportInTheStatus)
{
    TScriptedScope scope;
    TForm4 form;
    form.SetText("one two");
    form.RichEdit1->selectAll();
    form.Copy1->trigger();
    EXPECT_EQ(form.StatusText(), "Selected lines Copied to Clipboard");
    EXPECT_EQ(QApplication::clipboard()->text(), "one two");
    form.Cut1->trigger();
    EXPECT_EQ(form.StatusText(), "Selected lines Cut to Clipboard");
    EXPECT_EQ(form.Text(), "");
    form.Paste1->trigger();
    EXPECT_EQ(form.StatusText(), "Selected lines pasted from Clipboard");
    EXPECT_EQ(form.Text(), "one two");
}

TEST(HtmlEditor, EveryTestPageSavedUneditedIsByteIdentical)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    // One form is reused for every file below the test data folder, each copied to a fresh
    // temporary name.
    QDirIterator it(QStringLiteral(BREVIN_TEST_DATA), QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    TForm4 form;
    while (it.hasNext()) {
        const QString source = it.next();
        SCOPED_TRACE(source.toStdString());
        const QByteArray bytes = ReadAll(source);
        const QString path = dir.filePath(QStringLiteral("page%1.htm").arg(pages++));
        WriteAll(path, bytes);
        ASSERT_TRUE(form.OpenFile(path)) << scope.S.Errors.join(u'\n').toStdString();
        form.Save1->trigger();
        EXPECT_EQ(form.StatusText(), "Save was Successful");
        EXPECT_TRUE(ReadAll(path) == bytes);
    }
    // Requiring more than 50 pages keeps an empty or misplaced data folder from passing with no
    // checks at all.
    EXPECT_GT(pages, 50);
}

TEST(HtmlEditor, EditingOneWordChangesOnlyThatWordsBytes)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray after; // "Widgets" replaced by "Gadgets \u20ac"
    };
    // Only the replaced word's bytes may change. The new character is written in each file's
    // encoding, and in the plain ASCII cases with no declared charset it becomes the character
    // reference "&#8364;".
    const Case cases[] = {
        {"utf-8, LF, no-break spaces", "<p>a\xc2\xa0" "b</p>\n<p>Widgets\xc2\xa0" "caf\xc3\xa9</p>\n",
         "<p>a\xc2\xa0" "b</p>\n<p>Gadgets \xe2\x82\xac\xc2\xa0" "caf\xc3\xa9</p>\n"},
        {"utf-8 with a mark, CR LF", "\xEF\xBB\xBF<p>\xc2\xa0</p>\r\n<p>Widgets\xc2\xa0</p>\r\n",
         "\xEF\xBB\xBF<p>\xc2\xa0</p>\r\n<p>Gadgets \xe2\x82\xac\xc2\xa0</p>\r\n"},
        {"windows-1252, lone CR", "<p>\x93q\x94\xa0</p>\r<p>Widgets \xe9\xa0\x85</p>\r",
         "<p>\x93q\x94\xa0</p>\r<p>Gadgets \x80 \xe9\xa0\x85</p>\r"},
        // plain ASCII without a declared charset stays ASCII
        {"mixed breaks and NUL", B("a\r\nb\0c\rWidgets\0\nd"sv), B("a\r\nb\0c\rGadgets &#8364;\0\nd"sv)},
        {"no break at the end", "<p>Widgets</p>", "<p>Gadgets &#8364;</p>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("p.htm"));
        WriteAll(path, c.bytes);
        TForm4 form;
        ASSERT_TRUE(form.OpenFile(path));
        ASSERT_TRUE(ReplaceWord(form, QStringLiteral("Widgets"), QStringLiteral("Gadgets \u20ac")));
        form.Save1->trigger();
        EXPECT_EQ(ReadAll(path), c.after);
    }
}

TEST(HtmlEditor, AFileItCannotHoldExactlyIsNotOpened)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sep.htm"));
    const QByteArray bytes = "<p>one\xe2\x80\xa9two</p>\n"; // a paragraph separator inside a line
    WriteAll(path, bytes);
    TForm4 form;
    // Qt's text document treats that separator as a block break, so the line could not be saved
    // back exactly. Opening is refused with one error naming the path, and no file name is kept,
    // so Save stays off.
    EXPECT_FALSE(form.OpenFile(path));
    ASSERT_EQ(scope.S.Errors.size(), 1);
    EXPECT_TRUE(scope.S.Errors[0].contains(path));
    EXPECT_TRUE(form.FileName().isEmpty());
    EXPECT_FALSE(form.Save1->isEnabled());
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST(HtmlEditor, ShiftEnterStartsANewLine)
{
    TScriptedScope scope;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.htm"));
    WriteAll(path, "ab\r\n");
    TForm4 form;
    ASSERT_TRUE(form.OpenFile(path));
    QTextCursor c(form.RichEdit1->document());
    c.setPosition(1);
    form.RichEdit1->setTextCursor(c);
    // Shift+Return in a QPlainTextEdit would insert a line separator inside the block, but the
    // saved file must show an ordinary break in the file's own CR LF style.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::sendEvent(form.RichEdit1, &press);
    form.Save1->trigger();
    EXPECT_EQ(ReadAll(path), QByteArray("a\r\nb\r\n"));
}
