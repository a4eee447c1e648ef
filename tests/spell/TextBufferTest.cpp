// The word scanner and the buffers over plain text and edit controls, without a dictionary.
#include "spell/EditBuffer.h"
#include "spell/TextBuffer.h"
#include "spell/WordForm.h"
#include "tests/support/ScriptedServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Parallel lists, one entry per word found: the word and whether AllDigits held for it.
struct TScanned {
    QStringList words;
    QList<bool> digits;
};

// The text is taken by value, so the buffer scans a local copy through its pointer.
TScanned Scan(QString text, bool html) {
    TPCharBuffer buffer(&text);
    buffer.SupportHTML = html;
    TScanned out;
    // An empty word ends the scan, so an empty word can never be reported as found.
    for (QString w = buffer.NextWord(); !w.isEmpty(); w = buffer.NextWord()) {
        out.words << w;
        out.digits << buffer.AllDigits();
        // WordStart is one-based and WordEnd is one past the last character. For "don't" at the
        // start of the text, 1 and 6 give mid(0, 5).
        EXPECT_EQ(text.mid(buffer.WordStart() - 1, buffer.WordEnd() - buffer.WordStart()), w);
    }
    return out;
}
}

TEST(WordScanner, WordsOfTable) {
    // The run lengths 49, 50 and 80 straddle the 50-character limit: 49 is kept and 50 or more is
    // skipped.
    const QString run49(49, QLatin1Char('x')), run50(50, QLatin1Char('y')), run80(80, QLatin1Char('z'));
    struct Case {
        QString text;
        bool html;
        QStringList words;
    };
    const Case cases[] = {
        {"<b>Helo</b>", true, {"Helo"}},
        {"<b>Helo</b>", false, {"b", "Helo", "b"}},
        {"don't 12345 A4", false, {"don't", "12345", "A4"}},
        {run49 + " end", false, {run49, "end"}},
        // A run of 50 or more word characters is passed over; the scan goes on.
        {"see " + run50 + " next " + run80 + "!last", false, {"see", "next", "last"}},
        {"see " + run50 + " next", true, {"see", "next"}},
        // "<" opens a tag only before a name, "/", "!" or "?".
        {"a < b and <i>x</i> 3<4 done", true, {"a", "b", "and", "x", "3", "4", "done"}},
        {"<!-- note -->after <?xml v?>ok </p>fin", true, {"after", "ok", "fin"}},
        {"<p class=\"intro\" id=x>text<br/>more", true, {"text", "more"}},
        {"an <unclosed tag and words", true, {"an"}},
        // Character references are markup too.
        {"caf&eacute; &amp; t&#233;a&#xE9; AT&T", true, {"caf", "t", "a", "AT", "T"}},
        {"caf&eacute;", false, {"caf", "eacute"}},
        // Quotes around a word are not part of it.
        {"'quoted' dogs' '' don't", false, {"quoted", "dogs", "don't"}},
        {"caf\u00e9 na\u00efve se\u00f1or \u2019tis", false, {"caf\u00e9", "na\u00efve", "se\u00f1or", "tis"}},
        {"  ,;  ", false, {}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        const TScanned s = Scan(c.text, c.html);
        EXPECT_EQ(s.words, c.words) << qPrintable(c.text.left(60)) << " html=" << c.html;
    }
    // Only "12345" is all digits; "A4" and "007x" contain a letter.
    const TScanned digits = Scan("don't 12345 A4 007x", false);
    EXPECT_EQ(digits.digits, (QList<bool>{false, true, false, false}));
}

TEST(WordScanner, ReplacingContinuesRightAfterTheReplacement) {
    struct Case { const char* text; const char* by; const char* result; };
    for (const Case& c : {Case{"teh cat", "the", "the cat"}, Case{"teh cat", "there", "there cat"},
                          Case{"teh cat", "t", "t cat"}, Case{"teh cat", "", " cat"}}) {
        QString text = QString::fromUtf8(c.text);
        TPCharBuffer buffer(&text);
        ASSERT_EQ(buffer.NextWord(), "teh");
        ASSERT_TRUE(buffer.ReplaceWord(QString::fromUtf8(c.by)));
        EXPECT_EQ(text, c.result);
        // The buffer writes through the pointer, so both the caller's string and Text() show the
        // result.
        EXPECT_EQ(buffer.Text(), c.result);
        EXPECT_EQ(buffer.NextWord(), "cat") << c.by;
        EXPECT_EQ(buffer.NextWord(), "");
    }
}

// The text changes under the scan (the user edits while the dialog waits): the scan goes on
// at the word it had reached, and text typed at or after it is read.
TEST(WordScanner, ChangedTextKeepsTheScanAtTheRightWord) {
    struct Case {
        const char* edit;   // what the user does
        QString before;     // the text once "beta" has been returned
        QString after;
        QStringList rest;   // the words read from there on
        bool wordIntact;
    };
    const QString base = "alpha beta gamma delta";
    const Case cases[] = {
        {"typed before", base, "zz alpha beta gamma delta", {"gamma", "delta"}, true},
        {"deleted before", base, "beta gamma delta", {"gamma", "delta"}, true},
        {"typed after", base, "alpha beta gamma new delta", {"gamma", "new", "delta"}, true},
        {"changed the word", base, "alpha bets gamma delta", {"bets", "gamma", "delta"}, false},
        {"appended to the word", base, "alpha betas gamma delta", {"betas", "gamma", "delta"}, false},
        {"cleared", base, "", {}, false},
    };
    for (const Case& c : cases) {
        QString text = c.before;
        TPCharBuffer buffer(&text);
        ASSERT_EQ(buffer.NextWord(), "alpha");
        ASSERT_EQ(buffer.NextWord(), "beta");
        // The order matters: replace the text, mark it modified, reload it, then step back so
        // WordIntact can compare the stored word with what now stands there.
        text = c.after;
        buffer.SetModified(true);
        buffer.LoadText();
        buffer.BackToWordStart();
        // "zz " typed before the word shifts it by 3 characters, but the word is still found, so
        // it counts as intact.
        EXPECT_EQ(buffer.WordIntact(), c.wordIntact) << c.edit;
        QStringList rest;
        for (QString w = buffer.NextWord(); !w.isEmpty(); w = buffer.NextWord()) rest << w;
        EXPECT_EQ(rest, c.rest) << c.edit;
    }
}

// A replacement after the text changed is written only where the word still is.
TEST(WordScanner, ReplaceFollowsOrRefusesAfterAChange) {
    QString text = "one teh two";
    TPCharBuffer buffer(&text);
    buffer.NextWord();
    ASSERT_EQ(buffer.NextWord(), "teh");
    // The text shifts by "xx " and LoadText reloads it without SetModified. The replacement still
    // finds "teh" 3 characters further on.
    text = "xx one teh two";
    buffer.LoadText();
    ASSERT_TRUE(buffer.ReplaceWord("the"));
    EXPECT_EQ(text, "xx one the two");
    EXPECT_EQ(buffer.NextWord(), "two");

    text = "one teh two";
    TPCharBuffer again(&text);
    again.NextWord();
    again.NextWord();
    text = "one tex two";
    again.LoadText();
    // The word is now "tex", so the replacement is refused and the text is left untouched.
    EXPECT_FALSE(again.ReplaceWord("the"));
    EXPECT_EQ(text, "one tex two");
}

// A text that grows far past its first length (plus any margin) while it is scanned.
TEST(WordScanner, TextGrowingDuringTheScanStaysInBounds) {
    QString text = "start here";
    TPCharBuffer buffer(&text);
    buffer.SupportHTML = true;
    ASSERT_EQ(buffer.NextWord(), "start");
    QString grown;
    // Each of the 4000 words is wrapped in a bold tag, and with HTML on the tags are skipped.
    for (int i = 0; i < 4000; ++i) grown += QStringLiteral("<b>word%1</b> ").arg(i);
    text += QLatin1Char(' ') + grown + QStringLiteral("finish");
    buffer.LoadText();
    int words = 0;
    QString last;
    for (QString w = buffer.NextWord(); !w.isEmpty(); w = buffer.NextWord()) {
        ++words;
        last = w;
        if (words == 10) {
            // and once more, by a replacement that grows the text again
            ASSERT_TRUE(buffer.ReplaceWord(QString(45, QLatin1Char('r'))));
        }
    }
    EXPECT_GT(text.size(), 4096 * 10);
    // The count is "here", the 4000 numbered words and "finish", which makes 4002; "start" was
    // read before the loop.
    EXPECT_EQ(words, 4002);
    EXPECT_EQ(last, "finish");
}

TEST(EditBuffer, ReadsSelectsAndReplacesInEachKindOfEdit) {
    QLineEdit line;
    QPlainTextEdit plain;
    QTextEdit rich;
    line.setText("teh cat");
    plain.setPlainText("teh cat");
    rich.setPlainText("teh cat");
    for (QWidget* w : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&plain), static_cast<QWidget*>(&rich)}) {
        SCOPED_TRACE(w->metaObject()->className());
        // For chooses the adapter by the kind of edit control, and the same calls work for all
        // three.
        TCEBuffer buffer(TEditAdapter::For(w));
        EXPECT_FALSE(buffer.GetModified());
        ASSERT_EQ(buffer.NextWord(), "teh");
        buffer.SelectWord();
        EXPECT_EQ(buffer.Adapter().SelStart(), 0);
        EXPECT_EQ(buffer.Adapter().SelLength(), 3);
        ASSERT_TRUE(buffer.ReplaceWord("the"));
        // The buffer's own replacement does not count as a modification; only outside edits do.
        EXPECT_FALSE(buffer.GetModified());   // our own edit is known
        EXPECT_EQ(buffer.Adapter().Text(), "the cat");
        EXPECT_EQ(buffer.NextWord(), "cat");
        // The user's edit is seen.
        buffer.Adapter().Select(7, 0);
        buffer.Adapter().ReplaceSelection(" sat");
        EXPECT_TRUE(buffer.GetModified());
        buffer.LoadText();
        EXPECT_EQ(buffer.NextWord(), "sat");
        // SetModified reaches the control's own modified flag through the adapter.
        buffer.SetModified(true);
        EXPECT_TRUE(buffer.Adapter().IsModified());
    }
    // The replacement is one step of the control's undo.
    QPlainTextEdit undo;
    undo.setPlainText("teh cat");
    {
        TCEBuffer buffer(TEditAdapter::For(&undo));
        buffer.NextWord();
        buffer.ReplaceWord("the");
    }
    undo.undo();
    EXPECT_EQ(undo.toPlainText(), "teh cat");
    EXPECT_EQ(TEditAdapter::For(nullptr), nullptr);
}

TEST(EditBuffer, SelectionColoursAreRestored) {
    QPlainTextEdit plain;
    const QColor inactive = plain.palette().color(QPalette::Inactive, QPalette::Highlight);
    {
        // While the adapter lives, the inactive highlight equals the active one, so the selection
        // shows even without focus.
        auto adapter = TEditAdapter::For(&plain);
        adapter->ShowSelectionWithoutFocus();
        EXPECT_EQ(plain.palette().color(QPalette::Inactive, QPalette::Highlight),
                  plain.palette().color(QPalette::Active, QPalette::Highlight));
    }
    // Destroying the adapter restores the colour and clears WA_SetPalette, so the widget no longer
    // holds a palette of its own.
    EXPECT_EQ(plain.palette().color(QPalette::Inactive, QPalette::Highlight), inactive);
    EXPECT_FALSE(plain.testAttribute(Qt::WA_SetPalette));
}

TEST(WordCount, CountsWordsAndDistinctWordsInTheWindow) {
    // Tags are skipped, leaving seven words. Compared without case, "The", "the" and "THE" are one
    // word, which gives five distinct words.
    QString text = "The cat and the <b>dog</b>. THE end";
    TPCharBuffer buffer(&text);
    buffer.SupportHTML = true;
    int total = -1, unique = -1;
    buffer.CountWords(total, unique);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(unique, 5);
    TWordForm* form = TWordForm::Instance();
    // Instance always answers the same window.
    EXPECT_EQ(form, TWordForm::Instance());   // one window for the process
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Word Count");
    EXPECT_EQ(form->lblWords->text(), "7");
    EXPECT_EQ(form->lblUniqueWords->text(), "5");
    form->btnOk->click();
    EXPECT_FALSE(form->isVisible());
}

TEST(WordCount, ClosingTheWindowWhileCountingGivesNothing) {
    QString text;
    // 20000 words cycling through 50 distinct forms, long enough that the count is still running
    // when the timer fires.
    for (int i = 0; i < 20000; ++i) text += QStringLiteral("word%1 ").arg(i % 50);
    TPCharBuffer buffer(&text);
    // The zero-delay timer can fire only while CountWords processes events; closing the window
    // then makes both counts zero.
    QTimer::singleShot(0, [] { TWordForm::Instance()->close(); });
    int total = -1, unique = -1;
    buffer.CountWords(total, unique);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(unique, 0);
}
