// The spell-check component over real edit controls, with the shipped dictionary and a
// scripted dialog in place of the user.
#include "SpellTestSupport.h"

#include "platform/ProgramHome.h"
#include "spell/Dictionary.h"
#include "spell/EditAdapter.h"
#include "spell/SpellDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/ScriptedSpellDialog.h"
#include "tests/support/TempHome.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The three edit kinds that the cross-control tests repeat over. KindName labels each pass in
// SCOPED_TRACE output.
enum class TKind { Line, Plain, Rich };
const TKind kKinds[] = {TKind::Line, TKind::Plain, TKind::Rich};

const char* KindName(TKind k) { return k == TKind::Line ? "QLineEdit" : k == TKind::Plain ? "QPlainTextEdit" : "QTextEdit"; }

// Creates the edit as a child of parent with the text already set; the final null return is never
// reached for the three kinds.
QWidget* MakeEdit(TKind kind, const QString& text, QWidget* parent) {
    switch (kind) {
    case TKind::Line: { auto* e = new QLineEdit(text, parent); return e; }
    case TKind::Plain: { auto* e = new QPlainTextEdit(parent); e->setPlainText(text); return e; }
    case TKind::Rich: { auto* e = new QTextEdit(parent); e->setPlainText(text); return e; }
    }
    return nullptr;
}

// Reads plain text from any of the three kinds; any other widget gives an empty string.
QString TextOf(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
    return {};
}

// Replaces [at, at + length) by `text` as the user typing would.
void ReplaceRange(QWidget* w, int at, int length, const QString& text) {
    // For a QLineEdit, insert replaces the selected range; an empty range just inserts at at.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setSelection(at, length);
        e->insert(text);
        return;
    }
    QTextDocument* doc = nullptr;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) doc = e->document();
    if (auto* e = qobject_cast<QTextEdit*>(w)) doc = e->document();
    // For the document-based edits, a separate QTextCursor on the document does the edit instead
    // of the widget's own cursor.
    QTextCursor c(doc);
    c.setPosition(at);
    c.setPosition(at + length, QTextCursor::KeepAnchor);
    c.insertText(text);
}

void TypeInto(QWidget* w, int at, const QString& text) { ReplaceRange(w, at, 0, text); }

QString ReadFile(const QString& path) {
    QFile f(path);
    // A missing file reads as "<missing>", so a comparison fails rather than matching empty
    // content.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failing ASSERT in a void helper returns from this helper only, not from the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A program home with the shipped dictionary, a window, and its checker configured as the
// main window's, answered by a scripted dialog.
struct SpellCheck : ::testing::Test {
    TScriptedScope scope;
    TTempHome home;
    std::unique_ptr<QWidget> window;
    TSpellDlg* spell = nullptr;
    TScriptedSpellDialog* dialog = nullptr;

    void SetUp() override {
        ProgramHome::Ensure();
        // The list holds two well-formed pairs and three malformed lines: one with no '=', one
        // with an empty key and one with an empty value.
        WriteFile(home.File("autofix.txt"), "teh=the\nalot=a lot\nbad line\n=x\ny=\n");
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
        spell = new TSpellDlg(window.get());
        // The names are bare, so they resolve against the program home through the default
        // dictionary path.
        spell->SetDictionaryName("brevin.dct");
        spell->SetUserDictionary("CUSTOM.DCT");
        spell->SetAutoCorrectList("autofix.txt");
        spell->SetSuggestions(15);
        spell->SetSupportHTML(true);
        // Install hooks the scripted dialog into the checker. Each test sets dialog->Script, with
        // one step used for each time the dialog shows a word, and reads the offered words from
        // dialog->Shown.
        dialog = TScriptedSpellDialog::Install(*spell);
    }
    // Freeing the window frees every edit that Edit added, before the temporary home is removed.
    void TearDown() override { window.reset(); }

    // The edit goes into the window's layout so that CheckComponent finds it among the window's
    // children.
    QWidget* Edit(TKind kind, const QString& text) {
        QWidget* e = MakeEdit(kind, text, window.get());
        window->layout()->addWidget(e);
        return e;
    }
};
}

TEST_F(SpellCheck, AutoCorrectionIsSilentAndKeepsTheWordsCase) {
    for (TKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        scope.S.Messages.clear();
        QWidget* e = Edit(kind, "Teh cat saw teh dog, alot of TEH");
        // Auto-corrections alone do not count as replacements, and no dialog opens for them.
        EXPECT_EQ(spell->CheckEdit(e), srNothingReplaced);
        // The case follows the found word: Teh becomes The, teh becomes the and TEH becomes THE,
        // while alot becomes the two words a lot.
        EXPECT_EQ(TextOf(e), "The cat saw the dog, a lot of THE");
        EXPECT_TRUE(dialog->Shown.isEmpty());
        // This ellipsis form is the message expected when the dialog never opened. After a
        // replacement the expected message is "Spell checking complete." instead.
        EXPECT_EQ(scope.S.Messages, QStringList{"No errors found. Spell checking complete..."});
        EXPECT_TRUE(scope.S.Errors.isEmpty());
    }
    // Only well-formed lines of the list count.
    EXPECT_EQ(spell->ReplaceAllWords().size(), 2);
}

TEST_F(SpellCheck, IgnoreAllHoldsForLaterChecksOfTheComponent) {
    QWidget* e = Edit(TKind::Plain, "qwzx and Qwzx");
    // {saSkipAll} answers the first unknown word.
    dialog->Script = {{saSkipAll}};
    EXPECT_EQ(spell->CheckEdit(e), srNothingReplaced);
    // Only the first spelling is shown, because the capitalised Qwzx is skipped too: skip-all
    // ignores case.
    EXPECT_EQ(dialog->Shown, QStringList{"qwzx"});
    QWidget* other = Edit(TKind::Line, "QWZX again");
    EXPECT_EQ(spell->CheckEdit(other), srNothingReplaced);
    // The second edit's QWZX is not shown, so the skip-all list outlives a single CheckEdit call.
    EXPECT_EQ(dialog->Shown, QStringList{"qwzx"});
    EXPECT_TRUE(spell->SkipAllWords().contains("qwzx"));
}

TEST_F(SpellCheck, ChangeAllReplacesLaterOccurrencesSilently) {
    for (TKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        dialog->Shown.clear();
        scope.S.Messages.clear();
        QWidget* e = Edit(kind, "wrodd one, wrodd two. Wrodd three");
        // One replace-all answer covers all three occurrences, and the capitalised one becomes
        // Word.
        dialog->Script = {{saReplaceAll, "word"}};
        EXPECT_EQ(spell->CheckEdit(e), srReplaced);
        EXPECT_EQ(TextOf(e), "word one, word two. Word three");
        EXPECT_EQ(dialog->Shown, QStringList{"wrodd"});
        // The pair is remembered in ReplaceAllWords under the misspelt form.
        EXPECT_EQ(spell->ReplaceAllWords().value("wrodd"), "word");
        EXPECT_EQ(scope.S.Messages, QStringList{"Spell checking complete."});
    }
}

TEST_F(SpellCheck, ReplaceTakesTheFirstSuggestionOrTheTypedText) {
    QWidget* e = Edit(TKind::Rich, "I recieve qwzx mail");
    QStringList offered;
    // A step with no text takes the dialog's first suggestion. Before runs while recieve is shown
    // and captures the offered list.
    TSpellStep first{saReplace};
    first.Before = [&] { offered = dialog->Suggestions; };
    dialog->Script = {first, {saReplace, "QWZX"}};
    EXPECT_EQ(spell->CheckEdit(e), srReplaced);
    ASSERT_TRUE(offered.contains("receive")) << qPrintable(offered.join(' '));
    // No more suggestions are offered than SetSuggestions(15) allows.
    EXPECT_LE(offered.size(), 15);
    EXPECT_EQ(TextOf(e), "I " + offered.front() + " QWZX mail");
    EXPECT_EQ(dialog->Shown, (QStringList{"recieve", "qwzx"}));
}

// Mended: a change of letter case alone is the user's correction too.
TEST_F(SpellCheck, CaseOnlyChangeReplacesTheWord) {
    for (TKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        QWidget* e = Edit(kind, "my iphoneq is here");
        // iPhoneQ differs from iphoneq only in letter case.
        dialog->Script = {{saReplace, "iPhoneQ"}};
        EXPECT_EQ(spell->CheckEdit(e), srReplaced);
        EXPECT_EQ(TextOf(e), "my iPhoneQ is here");
    }
    // Unchanged text still counts as the user's choice of Replace.
    QWidget* e = Edit(TKind::Line, "qwzx");
    // Replacing with identical text is still reported as srReplaced.
    dialog->Script = {{saReplace, "qwzx"}};
    EXPECT_EQ(spell->CheckEdit(e), srReplaced);
    EXPECT_EQ(TextOf(e), "qwzx");
}

TEST_F(SpellCheck, CloseEndsTheCheckWithoutAMessage) {
    // Both ways of closing are tried: the Close answer, and, with Hide set, the dialog simply
    // hidden.
    for (bool byTitleBar : {false, true}) {
        scope.S.Messages.clear();
        QWidget* e = Edit(TKind::Plain, "qwzx then teh vbnq");
        TSpellStep step{saClose};
        step.Hide = byTitleBar;
        dialog->Script = {step};
        // Closing yields srCancelled and suppresses the completion message.
        EXPECT_EQ(spell->CheckEdit(e), srCancelled);
        EXPECT_TRUE(scope.S.Messages.isEmpty());
        EXPECT_EQ(TextOf(e), "qwzx then teh vbnq");   // nothing after the close is touched
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(SpellCheck, MissingDictionaryEndsTheCheck) {
    // A name for which the program home has no file.
    spell->SetDictionaryName("none.dct");
    QWidget* e = Edit(TKind::Line, "qwzx");
    EXPECT_EQ(spell->CheckEdit(e), srCancelled);
    // The error names the full path, built from the program home and the name.
    EXPECT_EQ(scope.S.Errors, QStringList{"Error opening dictionary " + home.File("none.dct")});
    EXPECT_TRUE(dialog->Shown.isEmpty());
    EXPECT_TRUE(scope.S.Messages.isEmpty());
    // A failed open leaves no dictionary loaded.
    EXPECT_FALSE(TDictionary::Exists());
}

TEST_F(SpellCheck, MissingAutoCorrectListIsReportedAndTheCheckGoesOn) {
    spell->SetAutoCorrectList("nofix.txt");
    QWidget* e = Edit(TKind::Line, "teh qwzx");
    // Without the auto-correct list teh is just an unknown word, so the script needs two skips.
    dialog->Script = {{saSkip}, {saSkip}};
    EXPECT_EQ(spell->CheckEdit(e), srNothingReplaced);
    // The missing list is reported by its bare name, and the check still runs.
    EXPECT_EQ(scope.S.Errors, QStringList{"nofix.txt file not found."});
    EXPECT_EQ(dialog->Shown, (QStringList{"teh", "qwzx"}));
}

TEST_F(SpellCheck, ShortWordsNumbersAndMarkupAreNeverReported) {
    // A run of 60 q letters, used to show that very long tokens are not offered.
    const QString id(60, QLatin1Char('q'));
    // Only wrodd is expected in the dialog. The single letters, the numbers, the tag names and
    // attributes inside angle brackets, the &nbsp; entity, the long run and the lone < are all
    // passed over.
    QWidget* e = Edit(TKind::Plain, "b 12345 z 9 2024 <qwzx class=vbnq>x</qwzx> " + id + " a < b &nbsp; wrodd");
    dialog->Script = {{saSkip}};
    EXPECT_EQ(spell->CheckEdit(e), srNothingReplaced);
    EXPECT_EQ(dialog->Shown, QStringList{"wrodd"});
    EXPECT_TRUE(scope.S.Errors.isEmpty());
}

// The user edits the control while the dialog waits: the check reads the new text and goes
// on at the right word.
TEST_F(SpellCheck, TextTypedWhileTheDialogWaitsIsChecked) {
    for (TKind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        dialog->Shown.clear();
        QWidget* e = Edit(kind, "alpha qwzx gamma wrodd");
        // Each step edits the control from Before, while the dialog is showing a word, and then
        // skips that word.
        TSpellStep typeBefore{saSkip};
        typeBefore.Before = [e] { TypeInto(e, 0, "zzq "); };              // before the word: not read again
        TSpellStep typeAfter{saSkip};
        typeAfter.Before = [e] { TypeInto(e, TextOf(e).size(), " vbnq"); };   // after it: read
        TSpellStep retype{saSkip};
        retype.Before = [e] {   // the user corrects the shown word to another misspelling
            const int at = int(TextOf(e).indexOf("vbnq"));
            ReplaceRange(e, at, 4, "vbnx");
        };
        // Shown in order: qwzx (zzq is put in front), wrodd (vbnq is appended), vbnq (retyped to
        // vbnx, which is then shown itself), and finally vbnx, which is replaced by fixed.
        dialog->Script = {typeBefore, typeAfter, retype, {saReplace, "fixed"}};
        EXPECT_EQ(spell->CheckEdit(e), srReplaced);
        EXPECT_EQ(dialog->Shown, (QStringList{"qwzx", "wrodd", "vbnq", "vbnx"}));
        EXPECT_EQ(TextOf(e), "zzq alpha qwzx gamma wrodd fixed");
    }
}

// Mended: the text may grow without bound during a check.
TEST_F(SpellCheck, TextGrowingFarDuringTheCheckIsReadToTheEnd) {
    QWidget* e = Edit(TKind::Plain, "qwzx start");
    TSpellStep grow{saSkip};
    // While qwzx is shown, this appends 3000 copies of a 19-character chunk of markup and known
    // words, 57,000 characters in all, and then wrodd.
    grow.Before = [e] {
        QString more;
        for (int i = 0; i < 3000; ++i) more += QStringLiteral(" the <b>cat</b> sat");
        TypeInto(e, TextOf(e).size(), more + " wrodd");
    };
    dialog->Script = {grow, {saReplace, "word"}};
    EXPECT_EQ(spell->CheckEdit(e), srReplaced);
    // Only wrodd, at the far end, follows qwzx, so the whole grown text was scanned.
    EXPECT_EQ(dialog->Shown, (QStringList{"qwzx", "wrodd"}));
    EXPECT_TRUE(TextOf(e).endsWith("sat word"));
    EXPECT_GT(TextOf(e).size(), 50000);
}

TEST_F(SpellCheck, AddAsksFirstAndSavesTheUserList) {
    QWidget* e = Edit(TKind::Line, "qwzx vbnq");
    dialog->Script = {{saAdd}, {saAdd}};
    // DialogAnswers answer the confirmation questions in order: yes for qwzx and no for vbnq.
    scope.S.DialogAnswers = {mrYes, mrNo};
    EXPECT_EQ(spell->CheckEdit(e), srNothingReplaced);
    // mid(0, 2) is used because the completion message follows the two questions.
    EXPECT_EQ(scope.S.Messages.mid(0, 2),
              (QStringList{"Add \"qwzx\" to dictionary?", "Add \"vbnq\" to dictionary?"}));
    // Only the confirmed word is written, one word per line.
    EXPECT_EQ(ReadFile(home.File("CUSTOM.DCT")), "qwzx\n");
    // Known from now on.
    dialog->Shown.clear();
    dialog->Script = {{saSkip}};
    // In a later check qwzx is known and vbnq still is not.
    EXPECT_EQ(spell->CheckEdit(Edit(TKind::Plain, "qwzx vbnq")), srNothingReplaced);
    EXPECT_EQ(dialog->Shown, QStringList{"vbnq"});
    // Without confirmation the word goes straight in.
    spell->SetConfirmAdd(false);
    scope.S.Messages.clear();
    dialog->Script = {{saAdd}};
    spell->CheckEdit(Edit(TKind::Plain, "vbnq"));
    // With confirmation off no question is asked, and a run whose only word was added ends with
    // the no-errors message.
    EXPECT_EQ(scope.S.Messages, QStringList{"No errors found. Spell checking complete..."});
    // The new word is appended after the existing one.
    EXPECT_EQ(ReadFile(home.File("CUSTOM.DCT")), "qwzx\nvbnq\n");
}

TEST_F(SpellCheck, OtherWidgetsAreNotChecked) {
    QPushButton button("qwzx");
    // A widget that is not an edit is refused with an error but still returns srNothingReplaced;
    // null gives the same result and opens no dialog.
    EXPECT_EQ(spell->CheckEdit(&button), srNothingReplaced);
    EXPECT_EQ(scope.S.Errors, QStringList{"Error : Unknown control."});
    EXPECT_EQ(spell->CheckEdit(nullptr), srNothingReplaced);
    EXPECT_TRUE(dialog->Shown.isEmpty());
}

// Mended: F7 pressed again while the dialog waits is refused.
TEST_F(SpellCheck, SecondCheckWhileOneRunsIsRefused) {
    QWidget* e = Edit(TKind::Plain, "qwzx");
    QWidget* other = Edit(TKind::Line, "vbnq");
    int inner = -1;
    TSpellStep again{saSkip};
    // Before calls CheckEdit again from inside the running check.
    again.Before = [&] { inner = spell->CheckEdit(other); };
    dialog->Script = {again};
    EXPECT_EQ(spell->CheckEdit(e), srNothingReplaced);
    // The nested call returns srCancelled at once, beeps and shows nothing, while the outer check
    // carries on to its end.
    EXPECT_EQ(inner, srCancelled);
    EXPECT_TRUE(scope.S.Log.contains("beep"));
    EXPECT_EQ(dialog->Shown, QStringList{"qwzx"});
    EXPECT_FALSE(spell->IsRunning());
}

// Mended: the selection restored after the check lies within the new text.
TEST_F(SpellCheck, SelectionIsRestoredWithinTheNewText) {
    auto* line = static_cast<QLineEdit*>(Edit(TKind::Line, "and qwzxvbnq"));
    // Selects qwzxvbnq, positions 4 to 12, which the step replaces with q.
    line->setSelection(4, 8);
    dialog->Script = {{saReplace, "q"}};
    spell->CheckEdit(line);
    EXPECT_EQ(line->text(), "and q");
    // The selection keeps its start and is cut to the new text's end: start 4, length 1.
    EXPECT_EQ(line->selectionStart(), 4);
    EXPECT_EQ(line->selectionLength(), 1);

    auto* plain = static_cast<QPlainTextEdit*>(Edit(TKind::Plain, "one two qwzx"));
    QTextCursor c = plain->textCursor();
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    // Selects two, positions 4 to 7; after the skip the same text must be selected again.
    plain->setTextCursor(c);
    dialog->Script = {{saSkip}};
    spell->CheckEdit(plain);
    EXPECT_EQ(plain->textCursor().selectedText(), "two");
}

// Mended: a check that cannot finish never says it found no errors.
TEST_F(SpellCheck, DamagedDictionaryEndsTheCheckWithTheError) {
    TDictFolder dir;
    // Edge 1 "q" points at a child group past the end of the file.
    const QString path = dir.Write("broken.dct", RawDictionary({MakeEdge('q', true, false, 40)}));
    spell->SetDictionaryName(path);
    QWidget* e = Edit(TKind::Plain, "qwzx here");
    // A damaged dictionary gives srCancelled and an error, never the no-errors message.
    EXPECT_EQ(spell->CheckEdit(e), srCancelled);
    EXPECT_FALSE(scope.S.Errors.isEmpty());
    EXPECT_FALSE(scope.S.Messages.contains("No errors found. Spell checking complete..."));
    EXPECT_FALSE(TDictionary::Exists());
}

TEST_F(SpellCheck, DictionaryPathIsTakenAsGiven) {
    TDictFolder dir;
    QDir().mkpath(dir.Folder() + "Mixed/Case");
    // A mixed-case folder holding a copy of the shipped dictionary.
    QFile::copy(home.File("brevin.dct"), dir.Folder() + "Mixed/Case/brevin.dct");
    const QString folder = dir.Folder() + "Mixed/Case";
    // The folder is used and reported back in exactly the letter case given.
    spell->SetDictionaryPath(folder);
    dialog->Script = {{saSkip}};
    EXPECT_EQ(spell->CheckEdit(Edit(TKind::Line, "cat qwzx")), srNothingReplaced);
    EXPECT_EQ(spell->DictionaryPath(), folder);
    EXPECT_EQ(dialog->Shown, QStringList{"qwzx"});
    EXPECT_TRUE(scope.S.Errors.isEmpty());   // autofix.txt: the program home
    // "APPLICATIONPATH" in any letter case is the program home.
    spell->SetDictionaryPath("ApplicationPath");
    // DictionaryFile joins the resolved path with the name set in SetUp.
    EXPECT_EQ(spell->DictionaryFile(), home.File("brevin.dct"));
}

TEST_F(SpellCheck, ConstructorDefaults) {
    // A component with no owner and none of the fixture's settings.
    TSpellDlg fresh;
    EXPECT_EQ(fresh.DialogStyle(), dtWordPerfect);
    EXPECT_EQ(fresh.DictionaryPath(), "APPLICATIONPATH");
    EXPECT_EQ(fresh.DictionaryName(), "");
    EXPECT_EQ(fresh.UserDictionary(), "CUSTOM.DIC");
    EXPECT_EQ(fresh.Suggestions(), 10);
    EXPECT_TRUE(fresh.Faster());
    EXPECT_TRUE(fresh.AutoSuggest());
    EXPECT_TRUE(fresh.ConfirmAdd());
    EXPECT_FALSE(fresh.AutoShift());
    EXPECT_FALSE(fresh.SupportHTML());
    EXPECT_TRUE(fresh.Font().bold());
    EXPECT_EQ(fresh.Font().pointSize(), 8);
    EXPECT_EQ(fresh.AccentIcons(), 0u);
    ASSERT_NE(fresh.Dialog(), nullptr);
    EXPECT_EQ(fresh.Dialog()->windowTitle(), "Spell Checker");
    // No dictionary name: the language's (and no such file here).
    EXPECT_FALSE(fresh.OpenDictionary());
    EXPECT_EQ(fresh.DictionaryName(), "ENGLISH.DCT");
    // Zero is raised to 1, with a message.
    fresh.SetSuggestions(0);
    EXPECT_EQ(fresh.Suggestions(), 1);
    EXPECT_EQ(scope.S.Messages.last(), "Invalid number of suggestions.");
}

TEST_F(SpellCheck, PagesHoldingTheControlAreBroughtToTheFront) {
    auto* tabs = new QTabWidget(window.get());
    window->layout()->addWidget(tabs);
    tabs->addTab(new QWidget, "one");
    auto* page = new QWidget;
    tabs->addTab(page, "two");
    // The edit sits on the second tab while the first tab is current.
    auto* edit = new QLineEdit("qwzx", page);
    window->show();
    ASSERT_EQ(tabs->currentIndex(), 0);
    int shownPage = -1;
    TSpellStep look{saSkip};
    // Reads the current tab while the dialog waits on qwzx.
    look.Before = [&] { shownPage = tabs->currentIndex(); };
    dialog->Script = {look};
    spell->CheckEdit(edit);
    EXPECT_EQ(shownPage, 1);
}

TEST_F(SpellCheck, ForceModalDisablesOtherWindowsUntilTheCheckEnds) {
    spell->SetForceModal(true);
    window->show();
    QWidget other;
    other.show();
    QWidget* e = Edit(TKind::Line, "qwzx vbnq");
    bool enabledWhileWaiting = true;
    bool dialogEnabled = false;
    TSpellStep look{saSkip};
    look.Before = [&] {
        // True if either window stays enabled while the dialog waits.
        enabledWhileWaiting = other.isEnabled() || window->isEnabled();
        dialogEnabled = dialog->isEnabled();
    };
    dialog->Script = {look, {saClose}};
    EXPECT_EQ(spell->CheckEdit(e), srCancelled);
    EXPECT_FALSE(enabledWhileWaiting);
    EXPECT_TRUE(dialogEnabled);
    // Both windows are enabled again once the check ends.
    EXPECT_TRUE(other.isEnabled());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(SpellCheck, CheckComponentChecksEveryEditOfTheOwner) {
    QWidget* a = Edit(TKind::Line, "qwzx");
    QWidget* b = Edit(TKind::Plain, "teh vbnq");
    Edit(TKind::Rich, "wrodd");
    // Edits are taken in layout order: qwzx is replaced by one, teh is auto-corrected, vbnq is
    // skipped, and the check closes on wrodd.
    dialog->Script = {{saReplace, "one"}, {saSkip}, {saClose}};
    // Closing on the last edit makes the whole result srCancelled, even though a word was replaced
    // earlier.
    EXPECT_EQ(spell->CheckComponent(window.get(), true), srCancelled);
    EXPECT_EQ(TextOf(a), "one");
    EXPECT_EQ(TextOf(b), "the vbnq");
    EXPECT_EQ(dialog->Shown, (QStringList{"qwzx", "vbnq", "wrodd"}));
    EXPECT_TRUE(scope.S.Messages.isEmpty());

    dialog->Shown.clear();
    dialog->Script = {{saSkip}};
    // An owner outside the fixture window; its edit stays unchanged, and the run ends with the
    // no-errors message.
    QWidget owner;
    auto* only = new QLineEdit("a qwzy", &owner);
    EXPECT_EQ(spell->CheckComponent(&owner, true), srNothingReplaced);
    EXPECT_EQ(TextOf(only), "a qwzy");
    EXPECT_EQ(scope.S.Messages, QStringList{"No errors found. Spell checking complete..."});
}

// Typed-word checking: an auto-correction keeps the caret where it was in the text after it.
TEST_F(SpellCheck, TypedWordIsCorrectedInPlace) {
    // Overrides DoTypedWord to record each unknown typed word as word@start instead of acting on
    // it.
    struct Recorder : TSpellDlg {
        QStringList words;
        void DoTypedWord(QWidget*, const QString& word, int start) override { words << QStringLiteral("%1@%2").arg(word).arg(start); }
    } typed;
    typed.SetAutoCorrectList("autofix.txt");
    typed.SetDictionaryName("brevin.dct");
    // Each case gives the text, the selection before, the key just typed, and the expected text
    // and selection after.
    struct Case { const char* text; int selStart, selLength; int key; const char* result; int newStart, newLength; };
    // In the first case the caret at 12 follows "alot ", and a lot is one character longer, so the
    // caret moves from 12 to 13. In the third case the selection at 8 lies after alot and moves to
    // 9, keeping length 4. Teh to The keeps its length, so that selection stays put. With 'x'
    // nothing changes.
    for (const Case& c : {Case{"I want alot ", 12, 0, 32, "I want a lot ", 13, 0},
                          Case{"so Teh\nmore", 7, 4, 13, "so The\nmore", 7, 4},
                          Case{"so alot more", 8, 4, 32, "so a lot more", 9, 4},
                          Case{"fine words ", 11, 0, 32, "fine words ", 11, 0},
                          Case{"alot", 4, 0, 'x', "alot", 4, 0}}) {
        QLineEdit line;
        QPlainTextEdit plain;
        // A QLineEdit holds a single line, so the newline becomes a space there, in the expected
        // text as well.
        line.setText(QString::fromUtf8(c.text).replace('\n', ' '));
        plain.setPlainText(QString::fromUtf8(c.text));
        for (QWidget* w : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&plain)}) {
            auto adapter = TEditAdapter::For(w);
            adapter->Select(c.selStart, c.selLength);
            typed.CheckTypedWord(w, true, c.key);
            const QString expect = QString::fromUtf8(c.result);
            EXPECT_EQ(TextOf(w), w == &line ? QString(expect).replace('\n', ' ') : expect) << c.text;
            EXPECT_EQ(adapter->SelStart(), c.newStart) << c.text;
            EXPECT_EQ(adapter->SelLength(), c.newLength) << c.text;
        }
    }
    // Unknown typed words go to the hook, with their start.
    QLineEdit line("good qwzx ");
    line.setCursorPosition(10);
    // qwzx starts at 5 and ends at 9, just before the caret at 10.
    typed.CheckTypedWord(&line, false, 32);
    line.setText("good cat ");
    line.setCursorPosition(9);
    // cat is known, so the hook is not called.
    typed.CheckTypedWord(&line, false, 32);
    EXPECT_EQ(typed.words, QStringList{"qwzx@5"});
    int start = -1;
    line.setText("'quoted',  ");
    line.setCursorPosition(11);
    // The quotes, comma and spaces are not part of the word, which starts at 1, after the opening
    // quote.
    EXPECT_EQ(typed.GetWordBeforeCaret(&line, start), "quoted");
    EXPECT_EQ(start, 1);
}

TEST_F(SpellCheck, CountEditWordsCountsTheControlsWords) {
    // Markup is not counted: four words, with two appearing twice, give three distinct words.
    QWidget* e = Edit(TKind::Plain, "<p>One two two</p> three");
    int total = 0, unique = 0;
    spell->CountEditWords(e, total, unique);
    EXPECT_EQ(total, 4);
    EXPECT_EQ(unique, 3);
    QPushButton button;
    // A widget that is not an edit gives zero for both counts.
    spell->CountEditWords(&button, total, unique);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(unique, 0);
}

// Added words that cannot be saved are reported and kept for the run, never read over.
TEST_F(SpellCheck, AddedWordsThatCannotBeSavedAreKept) {
    QFile::remove(home.File("CUSTOM.DCT"));
    // A folder where the user list should be makes saving it fail.
    ASSERT_TRUE(QDir().mkpath(home.File("CUSTOM.DCT")));   // a folder where the list should be
    spell->SetConfirmAdd(false);
    dialog->Script = {{saAdd}};
    spell->CheckEdit(Edit(TKind::Line, "qwzx"));
    EXPECT_EQ(scope.S.Errors.size(), 1);
    dialog->Shown.clear();
    dialog->Script = {{saSkip}};
    spell->CheckEdit(Edit(TKind::Line, "qwzx vbnq"));
    // qwzx stays known in the next check, although its save failed.
    EXPECT_EQ(dialog->Shown, QStringList{"vbnq"});
    // At least two errors, since the second check may report the unwritable list again.
    EXPECT_GE(scope.S.Errors.size(), 2);
}

// A program home seeded by an older program keeps an older build of the dictionary: the
// checker brings it up to the shipped one when it opens it.
TEST_F(SpellCheck, AnOlderShippedDictionaryIsRenewedWhenOpened) {
    QByteArray old = DctBuilder::Build({"ming", "qwzx"});
    // Byte 0 is overwritten with 1.
    old[0] = char(1);   // made by the first builder
    WriteFile(home.File("brevin.dct"), old);
    QFile::remove(home.File("brevin-names.dct"));
    // Opening the dictionary through IsWord renews it. Ming is known only in capitalised form,
    // qwzx from the old file is gone, and the names file is created again.
    EXPECT_TRUE(spell->IsWord("Ming"));
    EXPECT_FALSE(spell->IsWord("qwzx"));
    EXPECT_FALSE(spell->IsWord("ming"));
    EXPECT_TRUE(QFileInfo::exists(home.File("brevin-names.dct")));
}
