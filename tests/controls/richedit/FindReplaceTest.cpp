// Find and replace: the search machine over plain text (wrap, origin, Replace All) and the
// control's find and replace dialogs driven as a user would.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/FindReplace.h"
#include "controls/richedit/FindReplaceDialog.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// One call of the search machine: the input text, selection, search state and options, and the
// find or replace request, followed by the expected text, selection and state, and whether the end
// of the search was reported.
struct TStep {
    const char* Name;
    const char* Text;
    int SelStart, SelLength;
    // A state pairs the position where the search began (Origin) with whether it has already
    // wrapped past the end back to the start (Wrapped).
    TFindState State;
    TFindOptions Options;
    const char* Find;
    bool Replacing;
    const char* Replacement;
    // expected
    const char* After;
    int NewStart, NewLength;
    TFindState NewState;
    bool NoMore;
};

}  // namespace

TEST(FindReplaceMachine, Steps)
{
    // The down option alone is a plain forward Find Next. All adds frReplace and frReplaceAll,
    // which makes one call replace every match in a single round.
    const TFindOptions down = frHideUpDown;
    const TFindOptions all = frHideUpDown | frReplace | frReplaceAll;
    // The wrap rows run as a chain from origin 4 in "ab ab ab": 6, then a wrap to 0, then 3. The
    // next match from 3 lies beyond the origin, so the machine reports no more matches and resets
    // the state with origin 3.
    const TStep steps[] = {
        // A match at the caret is found, also at position 0.
        {"match at 0 with the caret at 0", "ab cd", 0, 0, {0, false}, down, "ab", false, "", "ab cd", 0, 2, {0, false}, false},
        // A selected match is passed over: the next one is found.
        {"selected match skipped", "ab ab", 0, 2, {0, false}, down, "ab", false, "", "ab ab", 3, 2, {0, false}, false},
        // The find dialog's Find Next stops at the next match.
        {"find next stops", "ab ab ab", 0, 2, {0, false}, down, "ab", false, "", "ab ab ab", 3, 2, {0, false}, false},
        // From the middle: forward to the end first.
        {"from the middle forward", "ab ab ab", 4, 0, {4, false}, down, "ab", false, "", "ab ab ab", 6, 2, {4, false}, false},
        // ... then wraps to the start once.
        {"wraps to the start", "ab ab ab", 6, 2, {4, false}, down, "ab", false, "", "ab ab ab", 0, 2, {4, true}, false},
        {"after the wrap, before the origin", "ab ab ab", 0, 2, {4, true}, down, "ab", false, "", "ab ab ab", 3, 2, {4, true}, false},
        // ... and stops at the first match beyond the origin.
        {"stops beyond the origin", "ab ab ab", 3, 2, {4, true}, down, "ab", false, "", "ab ab ab", 3, 2, {3, false}, true},
        {"no match at all", "xyz", 1, 0, {1, false}, down, "ab", false, "", "xyz", 1, 0, {1, false}, true},
        {"empty text", "", 0, 0, {0, false}, down, "ab", false, "", "", 0, 0, {0, false}, true},
        {"empty find text", "ab", 0, 0, {0, false}, down, "", false, "", "ab", 0, 0, {0, false}, true},
        {"case ignored", "AB ab", 0, 0, {0, false}, down, "ab", false, "", "AB ab", 0, 2, {0, false}, false},
        {"match case", "AB ab", 0, 0, {0, false}, down | frMatchCase, "ab", false, "", "AB ab", 3, 2, {0, false}, false},
        {"whole word", "abc ab_ ab", 0, 0, {0, false}, down | frWholeWord, "ab", false, "", "abc ab_ ab", 8, 2, {0, false}, false},
        {"whole word at the start", "ab abc", 0, 0, {0, false}, down | frWholeWord, "ab", false, "", "ab abc", 0, 2, {0, false}, false},
        // Replace: the selected match is replaced and the next one selected.
        {"replace the selection", "ab ab", 0, 2, {0, false}, down | frReplace, "ab", true, "xy", "xy ab", 3, 2, {0, false}, false},
        // A selection that is not a match is not replaced: the match is only selected.
        {"replace needs a selected match", "ab ab", 1, 2, {1, false}, down | frReplace, "ab", true, "xy", "ab ab", 3, 2, {1, false}, false},
        {"replace the last one", "ab", 0, 2, {0, false}, down | frReplace, "ab", true, "xyz", "xyz", 3, 0, {3, false}, true},
        // Replace All with a longer replacement after a wrap keeps the origin in step.
        {"replace all, longer, from the middle", "ab ab ab", 4, 0, {4, false}, all, "ab", true, "xyz", "xyz xyz xyz", 7, 0, {7, false}, true},
        {"replace all, shorter, from the middle", "ab ab ab", 4, 0, {4, false}, all, "ab", true, "", "  ", 1, 0, {1, false}, true},
        // A replacement containing the find text ends after one round.
        {"replace all, replacement holds the text", "a a a", 0, 0, {0, false}, all, "a", true, "aa", "aa aa aa", 8, 0, {8, false}, true},
        {"replace all from the start", "ab-ab-ab", 0, 0, {0, false}, all, "ab", true, "c", "c-c-c", 5, 0, {5, false}, true},
        {"replace all, nothing to replace", "xyz", 0, 0, {0, false}, all, "ab", true, "c", "xyz", 0, 0, {0, false}, true},
    };
    // Each step is a single call with nothing carried between rows. The expected state and the
    // selection are compared field by field, so a failure names the row.
    for (const TStep& s : steps) {
        const TFindResult r = FindReplace(QString::fromUtf8(s.Text), s.SelStart, s.SelLength, s.State, s.Options,
                                          QString::fromUtf8(s.Find), s.Replacing, QString::fromUtf8(s.Replacement));
        EXPECT_EQ(r.Text, QString::fromUtf8(s.After)) << s.Name;
        EXPECT_EQ(r.SelStart, s.NewStart) << s.Name;
        EXPECT_EQ(r.SelLength, s.NewLength) << s.Name;
        EXPECT_EQ(r.State.Origin, s.NewState.Origin) << s.Name;
        EXPECT_EQ(r.State.Wrapped, s.NewState.Wrapped) << s.Name;
        EXPECT_EQ(r.NoMoreMatches, s.NoMore) << s.Name;
        // The edits, applied in order, give the text answered.
        QString applied = QString::fromUtf8(s.Text);
        for (const TFindEdit& e : r.Edits)
            applied.replace(e.Start, e.Length, e.Text);
        EXPECT_EQ(applied, r.Text) << s.Name;
    }
}

TEST(FindReplaceMachine, FindNextRunsOnceRoundTheText)
{
    // Stepping from the middle visits every match once and then reports the end.
    const QString text = QStringLiteral("x ab ab ab ab");
    // In "x ab ab ab ab" the matches sit at 2, 5, 8 and 11. Starting at 5 with origin 5, the order
    // is 5, 8, 11, a wrap to 2, and then the end. The cap of ten iterations stops the loop if the
    // end were never reported.
    TFindState state{5, false};
    int start = 5, length = 0;
    QList<int> visited;
    for (int i = 0; i < 10; ++i) {
        const TFindResult r = FindReplace(text, start, length, state, frHideUpDown, QStringLiteral("ab"), false, {});
        state = r.State;
        start = r.SelStart;
        length = r.SelLength;
        if (r.NoMoreMatches)
            break;
        visited << r.SelStart;
    }
    EXPECT_EQ(visited, QList<int>({5, 8, 11, 2}));
}

TEST(FindReplaceMachine, InitialFindText)
{
    // The selection becomes the initial find text unless it is empty or holds a line or paragraph
    // break (\n, \r or U+2029). In that case the last search text is used.
    struct Case { const char* Selection; const char* Last; const char* Expected; };
    const Case cases[] = {{"word", "old", "word"},
                          {"", "old", "old"},
                          {"two\nlines", "old", "old"},
                          {"two\rlines", "old", "old"},
                          {"para\u2029graph", "old", "old"},
                          {"", "", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(InitialFindText(QString::fromUtf8(c.Selection), QString::fromUtf8(c.Last)), QString::fromUtf8(c.Expected))
            << c.Selection;
}

TEST(FindReplaceMachine, HugeFindTextAndHugeText)
{
    // A find text longer than the whole text can never match and must leave the text alone.
    const QString huge(1024 * 1024, QLatin1Char('a'));
    TFindResult r = FindReplace(QStringLiteral("aaa"), 0, 0, {}, frHideUpDown, huge, false, {});
    EXPECT_TRUE(r.NoMoreMatches);
    EXPECT_EQ(r.Text, "aaa");
    // A 1 MB text with its only match at the very end.
    QString text(1024 * 1024, QLatin1Char('x'));
    text += QStringLiteral("needle");
    r = FindReplace(text, 0, 0, {}, frHideUpDown, QStringLiteral("needle"), false, {});
    EXPECT_EQ(r.SelStart, 1024 * 1024);
    // Replacing each of the 2^20 x's with "yy" doubles them and leaves "needle" (6 characters),
    // giving one edit per match.
    r = FindReplace(text, 0, 0, {}, frHideUpDown | frReplaceAll | frReplace, QStringLiteral("x"), true, QStringLiteral("yy"));
    EXPECT_EQ(r.Text.size(), 2 * 1024 * 1024 + 6);
    EXPECT_EQ(r.Edits.size(), 1024 * 1024);
}

// ---- the control's dialogs ----------------------------------------------------------------------

class RichFindTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    widgettest::TForm Form;
    // The control is created as a member initializer, before SetUp shows the form, so every test
    // starts with a visible, empty edit.
    TdaCustomRichEdit* Edit = Form.Add(new TdaCustomRichEdit);
    void SetUp() override { Form.Show(); }
    // The anchor goes at start and the caret at start + length, so a positive length selects
    // forward.
    void Select(int start, int length)
    {
        QTextCursor c = Edit->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        Edit->setTextCursor(c);
    }
    int SelStart() const { return Edit->textCursor().selectionStart(); }
    int SelLength() const { return Edit->textCursor().selectionEnd() - Edit->textCursor().selectionStart(); }
};

TEST_F(RichFindTest, FindDialogTypedIntoAndRun)
{
    Edit->setPlainText(QStringLiteral("one two\nthree two two"));
    Select(0, 0);
    Edit->ExecuteFindDialog();
    TdaFindReplaceDialog* d = Edit->FindDialog();
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    // The find dialog must carry neither replace flag, so a Find Next stops at one match instead
    // of looping.
    EXPECT_EQ(d->Options() & (frReplace | frReplaceAll), 0u) << "the find dialog never loops";
    EXPECT_FALSE(d->DirectionGroup->isVisible());
    d->FindEdit->clear();
    // The find text is entered by key events, one uppercase key code per character with its own
    // character as the text, so it goes through the line edit as typing would.
    for (QChar c : QStringLiteral("two"))
        widgettest::Key(d->FindEdit, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(d->FindEdit->text(), "two");
    QList<int> found;
    for (int i = 0; i < 3; ++i) {
        d->FindNextButton->click();
        found << SelStart();
        EXPECT_EQ(SelLength(), 3);
    }
    // In "one two\nthree two two" the word "two" starts at 4, 14 and 18. After the third match the
    // next click is reported through the scripted message service instead.
    EXPECT_EQ(found, QList<int>({4, 14, 18}));
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
    d->FindNextButton->click();
    EXPECT_EQ(Scripted.S.Messages, QStringList({"No more matches found"}));
    EXPECT_EQ(Edit->LastSearchText(), "two");
    // F3 afterwards starts a new round from where the search ended.
    Select(0, 0);
    Edit->FindNext();
    EXPECT_EQ(SelStart(), 4);
}

TEST_F(RichFindTest, DialogOpensWithTheSelectionUnlessItHoldsALineBreak)
{
    Edit->setPlainText(QStringLiteral("alpha beta\ngamma"));
    Select(6, 4);
    Edit->ExecuteFindDialog();
    EXPECT_EQ(Edit->FindDialog()->FindText(), "beta");
    // Opening the dialog sets the search origin to the selection start.
    EXPECT_EQ(Edit->FindState(), (TFindState{6, false}));
    Edit->FindDialog()->FindNextButton->click();   // stores "beta" as the last search
    // This selection spans the line break, so the replace dialog falls back to the last search
    // text "beta".
    Select(6, 8);                                  // "beta\ngam"
    Edit->ExecuteReplaceDialog();
    EXPECT_EQ(Edit->ReplaceDialog()->FindText(), "beta");
}

TEST_F(RichFindTest, MatchCaseAndWholeWordFromTheDialog)
{
    // "Cat" at 0 fails Match Case, and "catalog" at 8 fails Whole Word, so only 4 and 16 match.
    Edit->setPlainText(QStringLiteral("Cat cat catalog cat"));
    Select(0, 0);
    Edit->ExecuteFindDialog();
    TdaFindReplaceDialog* d = Edit->FindDialog();
    d->SetFindText(QStringLiteral("cat"));
    d->MatchCaseCheck->setChecked(true);
    d->WholeWordCheck->setChecked(true);
    d->FindNextButton->click();
    EXPECT_EQ(SelStart(), 4);
    d->FindNextButton->click();
    EXPECT_EQ(SelStart(), 16);
}

TEST_F(RichFindTest, ReplaceAllIsOneUndoStep)
{
    Edit->setPlainText(QStringLiteral("red green red blue red"));
    Select(10, 0);
    Edit->ExecuteReplaceDialog();
    TdaFindReplaceDialog* d = Edit->ReplaceDialog();
    d->SetFindText(QStringLiteral("red"));
    d->SetReplaceText(QStringLiteral("orange"));
    // Three matches are replaced in one click, and a single undo must restore them all.
    d->ReplaceAllButton->click();
    EXPECT_EQ(Edit->toPlainText(), "orange green orange blue orange");
    EXPECT_EQ(Scripted.S.Messages, QStringList({"No more matches found"}));
    Edit->undo();
    EXPECT_EQ(Edit->toPlainText(), "red green red blue red");
}

TEST_F(RichFindTest, ReplaceOneAtATime)
{
    Edit->setPlainText(QStringLiteral("a-a-a"));
    Select(0, 0);
    Edit->ExecuteReplaceDialog();
    TdaFindReplaceDialog* d = Edit->ReplaceDialog();
    d->SetFindText(QStringLiteral("a"));
    d->SetReplaceText(QStringLiteral("bb"));
    // The empty selection is not a match, so this click only selects "a" at 0 and changes nothing.
    d->ReplaceButton->click();   // selects the first match
    EXPECT_EQ(Edit->toPlainText(), "a-a-a");
    EXPECT_EQ(SelStart(), 0);
    d->ReplaceButton->click();   // replaces it, selects the next
    EXPECT_EQ(Edit->toPlainText(), "bb-a-a");
    // After "bb" replaces the first "a", the next "a" moves from 2 to 3.
    EXPECT_EQ(SelStart(), 3);
    EXPECT_EQ(SelLength(), 1);
}

TEST_F(RichFindTest, ReadOnlyTextIsSearchedNeverChanged)
{
    Edit->setPlainText(QStringLiteral("x y x"));
    Edit->SetReadOnly(true);
    Select(0, 0);
    Edit->ExecuteReplaceDialog();
    TdaFindReplaceDialog* d = Edit->ReplaceDialog();
    d->SetFindText(QStringLiteral("x"));
    d->SetReplaceText(QStringLiteral("z"));
    // A read-only control is still searched, but Replace All must leave its text unchanged.
    d->ReplaceAllButton->click();
    EXPECT_EQ(Edit->toPlainText(), "x y x");
}

TEST_F(RichFindTest, ReplaceKeepsTheCharacterFormat)
{
    Edit->setHtml(QStringLiteral("<p>plain <b>bold</b> plain</p>"));
    Select(0, 0);
    Edit->ExecuteReplaceDialog();
    TdaFindReplaceDialog* d = Edit->ReplaceDialog();
    d->SetFindText(QStringLiteral("bold"));
    d->SetReplaceText(QStringLiteral("heavy"));
    d->ReplaceAllButton->click();
    EXPECT_EQ(Edit->toPlainText(), "plain heavy plain");
    QTextCursor c(Edit->document());
    // Position 8 is inside "heavy" (6 to 11), so the replacement must have taken the bold format
    // of the text it replaced.
    c.setPosition(8);
    EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(RichFindTest, ClosingTheDialogKeepsTheLastSearchForF3)
{
    Edit->setPlainText(QStringLiteral("k1 k2 k1"));
    Select(0, 0);
    Edit->ExecuteFindDialog();
    Edit->FindDialog()->SetFindText(QStringLiteral("k1"));
    Edit->FindDialog()->FindNextButton->click();
    // Esc only hides the dialog, and the control keeps "k1" as its last search, so F3 goes on to
    // the second "k1" at 6.
    widgettest::Key(Edit->FindDialog(), Qt::Key_Escape);
    EXPECT_FALSE(Edit->FindDialog()->isVisible());
    Edit->FindNext();
    EXPECT_EQ(SelStart(), 6);
}

TEST_F(RichFindTest, FontDialogOffersTheSelectionsFontAndAppliesTheChoice)
{
    Edit->setHtml(QStringLiteral("<p><span style='font-family:Serif; font-size:14pt; color:#800000'>red</span> plain</p>"));
    Select(0, 3);
    // An empty answer plays the part of Cancel. The scripted service records the font and colour
    // it was offered, whatever the answer.
    Scripted.S.FontAnswers.push_back(std::nullopt);
    Edit->ExecuteFontDialog();
    ASSERT_EQ(Scripted.S.FontsOffered.size(), 1);
    EXPECT_EQ(Scripted.S.FontsOffered[0].pointSize(), 14);
    EXPECT_EQ(Scripted.S.ColorsOffered[0], QColor(128, 0, 0));
    EXPECT_EQ(Edit->textCursor().charFormat().fontPointSize(), 14) << "Cancel changes nothing";

    QFont chosen(QStringLiteral("Sans Serif"), 20);
    chosen.setBold(true);
    chosen.setUnderline(true);
    Scripted.S.FontAnswers.push_back(TScriptedServices::TFontAnswer{chosen, QColor(0, 0, 255)});
    Edit->ExecuteFontDialog();
    const QTextCharFormat f = Edit->textCursor().charFormat();
    EXPECT_EQ(f.fontPointSize(), 20);
    EXPECT_GE(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_FALSE(f.fontItalic());
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    // The rest of the text keeps its font.
    QTextCursor rest(Edit->document());
    rest.setPosition(6);
    EXPECT_NE(rest.charFormat().fontPointSize(), 20);
    // A read-only text offers no font choice.
    Edit->SetReadOnly(true);
    // An answer is queued, but the offered count staying at 2 shows that a read-only control does
    // not open the dialog at all.
    Scripted.S.FontAnswers.push_back(TScriptedServices::TFontAnswer{QFont(QStringLiteral("Serif"), 8), QColor(0, 0, 0)});
    Edit->ExecuteFontDialog();
    EXPECT_EQ(Scripted.S.FontsOffered.size(), 2);
    EXPECT_EQ(Edit->textCursor().charFormat().fontPointSize(), 20);
}
