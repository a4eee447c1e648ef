// The three spelling dialogs offscreen, driven by object name.
#include "platform/ProgramHome.h"
#include "spell/Dictionary.h"
#include "spell/EnterEdit.h"
#include "spell/MSSpellDlg.h"
#include "spell/NewListBox.h"
#include "spell/SpellDlg.h"
#include "spell/W96SpellDlg.h"
#include "spell/WPSpellDlg.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Builds one of the three dialog looks and hands ownership to the caller. An enum value that the
// switch does not name gives nullptr, so callers pass only the values in kLooks.
std::unique_ptr<TAbsSpellDialog> MakeLook(TDialogTypes look) {
    switch (look) {
    case dtWordPerfect: return std::make_unique<TWPSpellDlg>();
    case dtMSWord: return std::make_unique<TMSSpellDlg>();
    case dtWordPro96: return std::make_unique<TW96SpellDlg>();
    }
    return nullptr;
}

// These are the looks each table-driven test loops over. The caption test indexes its sizes and
// titles arrays by the enum value itself, so those arrays must list their entries in this order
// and this enum order.
const TDialogTypes kLooks[] = {dtWordPerfect, dtMSWord, dtWordPro96};

// Sends one synthetic left-button event synchronously to the widget. The global position comes
// from the local one. A release reports no buttons held, while a press or double-click reports the
// left button held.
void Mouse(QWidget* target, QEvent::Type type, QPoint at) {
    QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Replays the press, release, double-click, release sequence of a real double-click, so the widget
// sees a complete click before the double-click event.
void DoubleClick(QWidget* target, QPoint at) {
    Mouse(target, QEvent::MouseButtonPress, at);
    Mouse(target, QEvent::MouseButtonRelease, at);
    Mouse(target, QEvent::MouseButtonDblClick, at);
    Mouse(target, QEvent::MouseButtonRelease, at);
    // Lets queued reactions to the clicks run before the caller inspects the dialog.
    QCoreApplication::processEvents();
}

// A program home with the shipped dictionary, and the dictionary object open on it.
struct Dialogs : ::testing::Test {
    // Its S.Messages list is read in the full check to see which messages the run showed.
    TScriptedScope scope;
    // A temporary program home; File("brevin.dct") answers the path of the dictionary inside it.
    TTempHome home;
    std::unique_ptr<TDictionary> dictionary;
    void SetUp() override {
        // Prepares the program home before the dictionary file under it is opened.
        ProgramHome::Ensure();
        dictionary = std::make_unique<TDictionary>();
        // An assertion failing in SetUp stops the test, so no test body runs without an open
        // dictionary.
        ASSERT_TRUE(dictionary->OpenDictionary(home.File("brevin.dct")));
    }
};
}

TEST_F(Dialogs, EachLookShowsTheCaptionsOfItsLanguageTable) {
    struct Caption { TDialogTypes look; const char* name; const char* text; };
    const Caption table[] = {
        {dtWordPerfect, "lblFound", "Found"}, {dtWordPerfect, "lblNotFound", "Not Found"},
        {dtWordPerfect, "lblReplace", "Replace &With"}, {dtWordPerfect, "lblSuggestions", "Sugg&estions"},
        {dtWordPerfect, "btnReplace", "&Replace"}, {dtWordPerfect, "btnAdd", "&Add"},
        {dtWordPerfect, "btnSkip", "Skip &Once"}, {dtWordPerfect, "btnSkipAll", "Skip &Always"},
        {dtWordPerfect, "btnSuggest", "&Suggest"}, {dtWordPerfect, "btnClose", "Close"},
        {dtMSWord, "lblFound", "In Dictionary:"}, {dtMSWord, "lblReplace", "Change &To:"},
        {dtMSWord, "lblSuggestions", "Suggestio&ns:"}, {dtMSWord, "btnReplace", "&Change"},
        {dtMSWord, "btnReplaceAll", "C&hange All"}, {dtMSWord, "btnAdd", "&Add"}, {dtMSWord, "btnSkip", "&Ignore"},
        {dtMSWord, "btnSkipAll", "I&gnore All"}, {dtMSWord, "btnSuggest", "&Suggest"}, {dtMSWord, "btnClose", "Cancel"},
        {dtMSWord, "btnAutoCorrect", "AutoCorrect"}, {dtMSWord, "btnOptions", "&Options"},
        {dtMSWord, "btnUndo", "&Undo Last"}, {dtMSWord, "btnHelp", "Help"},
        {dtWordPro96, "lblSpellChk", "Spell Check"}, {dtWordPro96, "lblFound", "Word Found:"},
        {dtWordPro96, "btnReplace", "&Replace"}, {dtWordPro96, "btnReplaceAll", "Replace All"},
        {dtWordPro96, "btnAdd", "&Add"}, {dtWordPro96, "btnSkip", "Skip &Once"},
        {dtWordPro96, "btnSkipAll", "Skip &Always"}, {dtWordPro96, "btnClose", "&Done"},
    };
    // Indexed by the look's enum value, as are the titles, so the WordPerfect, MSWord and
    // WordPro96 entries come in that order.
    const QSize sizes[] = {{412, 224}, {512, 242}, {627, 89}};
    const char* titles[] = {"Spell Checker", "Spelling", "Spelling"};
    for (TDialogTypes look : kLooks) {
        auto dlg = MakeLook(look);
        dlg->show();
        EXPECT_EQ(dlg->size(), sizes[look]);
        EXPECT_EQ(dlg->windowTitle(), titles[look]);
        for (const Caption& c : table) {
            if (c.look != look) continue;
            // Controls are found by object name, so renaming a widget breaks this lookup even if
            // its caption is unchanged.
            auto* w = dlg->findChild<QWidget*>(c.name);
            ASSERT_TRUE(w) << c.name;
            // Each named control is either a label or a button, and the cast decides which text()
            // to read.
            const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                          : qobject_cast<QAbstractButton*>(w)->text();
            EXPECT_EQ(text, c.text) << look << " " << c.name;
        }
        // Every control stays inside the window.
        for (QWidget* w : dlg->findChildren<QWidget*>()) {
            // Only visible direct children are checked, because a nested widget's geometry is
            // relative to its own parent and would not compare with the dialog's rect.
            if (w->isVisible() && w->parentWidget() == dlg.get()) {
                EXPECT_TRUE(dlg->rect().contains(w->geometry())) << look << " " << qPrintable(w->objectName());
            }
        }
        // Every look carries seven accent buttons even though ShowAccents was never called here.
        EXPECT_EQ(dlg->AccentButtons.size(), 7);
    }
    // Only the WordPro96 look is checked for a frameless window, and it is checked without being
    // shown.
    EXPECT_TRUE(MakeLook(dtWordPro96)->windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(Dialogs, ButtonsSetTheirActionCodes) {
    struct Press { const char* name; int code; };
    for (TDialogTypes look : kLooks) {
        auto dlg = MakeLook(look);
        dlg->show();
        for (const Press& p : {Press{"btnReplace", 20}, Press{"btnAdd", 21}, Press{"btnSkip", 22}, Press{"btnSkipAll", 23},
                               Press{"btnReplaceAll", 24}, Press{"btnClose", 2}}) {
            auto* b = dlg->findChild<QPushButton*>(p.name);
            if (look == dtWordPerfect && p.code == 24) {
                EXPECT_FALSE(b);
                continue;
            }
            ASSERT_TRUE(b) << p.name;
            // Resetting to 0 before each click ensures the observed code comes from this button
            // and not from the one clicked before.
            dlg->SetActionCode(0);
            b->click();
            EXPECT_EQ(dlg->ActionCode(), p.code) << look << " " << p.name;
        }
    }
}

TEST_F(Dialogs, DoubleClickOnTheListReplaces) {
    for (TDialogTypes look : kLooks) {
        auto dlg = MakeLook(look);
        // ShowAccents(0) hides the accent panel, so the list keeps its full height. That leaves
        // empty rows below the two items, where the first double-click lands.
        dlg->ShowAccents(0);
        dlg->show();
        dlg->lstSuggest->addItems({"first", "second"});
        dlg->SetWordText("typed");
        // On an empty part of the list: Replace, with the word edit as it was.
        QWidget* view = dlg->lstSuggest->viewport();
        // The point is 3 pixels above the viewport's bottom, below both items, so no item is hit.
        DoubleClick(view, QPoint(5, view->height() - 3));
        EXPECT_EQ(dlg->ActionCode(), saReplace) << look;
        EXPECT_EQ(dlg->GetWordText(), "typed");
        // On an item: that item, then Replace.
        dlg->SetActionCode(0);
        // visualItemRect is in viewport coordinates, which is why the double-click is sent to the
        // viewport and not to the list itself.
        const QRect second = dlg->lstSuggest->visualItemRect(dlg->lstSuggest->item(1));
        DoubleClick(view, second.center());
        EXPECT_EQ(dlg->ActionCode(), saReplace);
        EXPECT_EQ(dlg->GetWordText(), "second");
    }
}

TEST_F(Dialogs, ClickingASuggestionPutsItIntoTheWordEdit) {
    auto dlg = MakeLook(dtWordPerfect);
    dlg->show();
    dlg->lstSuggest->addItems({"first", "second"});
    const QRect first = dlg->lstSuggest->visualItemRect(dlg->lstSuggest->item(0));
    // A single click, with press and release only, copies the item into the word edit but sets no
    // action code.
    Mouse(dlg->lstSuggest->viewport(), QEvent::MouseButtonPress, first.center());
    Mouse(dlg->lstSuggest->viewport(), QEvent::MouseButtonRelease, first.center());
    EXPECT_EQ(dlg->GetWordText(), "first");
    EXPECT_EQ(dlg->ActionCode(), saNone);
}

TEST_F(Dialogs, AccentButtonInsertsItsLetterAtTheCaret) {
    for (TDialogTypes look : kLooks) {
        auto dlg = MakeLook(look);
        // acSpanish shows the panel with the Spanish letters; the two ñ buttons are reached by
        // their object names btnN and btnN2.
        dlg->ShowAccents(acSpanish);
        dlg->show();
        dlg->SetWordText("Espaa");
        // The caret at 4 sits between "Espa" and the final "a", so inserting ñ gives "España".
        dlg->edtWord->setCursorPosition(4);
        dlg->findChild<QToolButton*>("btnN")->click();
        EXPECT_EQ(dlg->GetWordText(), QString::fromUtf8("Espa\u00f1a")) << look;
        // With the first character selected, the button replaces the selection: "España" becomes
        // "Ñspaña".
        dlg->edtWord->setSelection(0, 1);
        dlg->findChild<QToolButton*>("btnN2")->click();
        EXPECT_EQ(dlg->GetWordText(), QString::fromUtf8("\u00d1spa\u00f1a"));
        const QStringList captions = {"\u00e1", "\u00e9", "\u00ed", "\u00f3", "\u00fa", "\u00f1", "\u00d1"};
        // The captions follow the order of AccentButtons, and each button is 20 by 19 pixels.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(dlg->AccentButtons[i]->text(), captions[i]);
            EXPECT_EQ(dlg->AccentButtons[i]->size(), QSize(20, 19));
        }
    }
}

TEST_F(Dialogs, TypingAWordListsItsCompletions) {
    auto dlg = MakeLook(dtMSWord);
    // Caps the completion list at 15 entries; the count check below depends on this cap.
    dlg->SetSuggestionCount(15);
    dlg->show();
    // Sets the text, then sends only a key release, because the completion list is refreshed on
    // the release. The key code then decides whether any refresh happens.
    auto type = [&](const QString& text, int key) {
        dlg->edtWord->setText(text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text.right(1));
        QApplication::sendEvent(dlg->edtWord, &release);
    };
    type("spel", Qt::Key_L);
    const int count = dlg->lstSuggest->count();
    EXPECT_GT(count, 1);
    // At least two completions and never more than the cap of 15.
    EXPECT_LE(count, 15);
    QStringList items;
    for (int i = 0; i < count; ++i) items << dlg->lstSuggest->item(i)->text();
    EXPECT_TRUE(items.contains("spell")) << qPrintable(items.join(' '));
    for (const QString& w : items) EXPECT_TRUE(w.startsWith("spel")) << qPrintable(w);
    // Keys that type no word character leave the list alone; an empty edit clears it.
    type("x", Qt::Key_F1);
    EXPECT_EQ(dlg->lstSuggest->count(), count);
    // An empty edit empties the list whatever key was released.
    type("", Qt::Key_A);
    EXPECT_EQ(dlg->lstSuggest->count(), 0);
}

TEST_F(Dialogs, SuggestFillsTheListAndTheWordEdit) {
    auto dlg = MakeLook(dtWordPerfect);
    dlg->SetSuggestionCount(5);
    dlg->show();
    // "recieve" is not in the dictionary, so Suggest fills the list, capped at 5, and copies the
    // first suggestion into the edit.
    dlg->SetWordText("recieve");
    dlg->btnSuggest->click();
    ASSERT_GT(dlg->lstSuggest->count(), 0);
    EXPECT_LE(dlg->lstSuggest->count(), 5);
    EXPECT_EQ(dlg->GetWordText(), dlg->lstSuggest->item(0)->text());
}

TEST_F(Dialogs, WithoutAccentsTheListTakesThePanelsRoom) {
    for (TDialogTypes look : kLooks) {
        auto dlg = MakeLook(look);
        dlg->show();
        dlg->ShowAccents(acSpanish);
        // The second call must not move anything, so the geometries taken next are compared after
        // a repeated call.
        dlg->ShowAccents(acSpanish);   // twice: the same place
        const QRect panel = dlg->pnlIcons->geometry();
        const QRect with = dlg->lstSuggest->geometry();
        EXPECT_TRUE(dlg->pnlIcons->isVisible());
        EXPECT_FALSE(with.intersects(panel)) << look;
        dlg->ShowAccents(0);
        const QRect without = dlg->lstSuggest->geometry();
        EXPECT_FALSE(dlg->pnlIcons->isVisible());
        // The list without the panel must cover the panel's area minus its top pixel row.
        EXPECT_TRUE(without.contains(QRect(panel.left(), panel.top() + 1, panel.width(), panel.height() - 1))) << look;
        if (look == dtWordPro96) {
            // In the WordPro96 bar the list keeps its top and grows down to the panel's bottom
            // edge.
            EXPECT_EQ(without.top(), with.top());   // the bar's list grows down over the panel
            EXPECT_EQ(without.bottom(), panel.bottom());
        } else {
            // In the other looks the list keeps its bottom and grows up by the panel's height.
            EXPECT_EQ(without.bottom(), with.bottom()) << look;
            EXPECT_EQ(without.height(), with.height() + panel.height()) << look;
            auto* label = dlg->findChild<QLabel*>("lblSuggestions");
            // The Suggestions label follows the list's new top, staying 2 pixels below it.
            EXPECT_EQ(label->y() - without.y(), 2);
        }
    }
    // The windows' list heights.
    auto wp = MakeLook(dtWordPerfect);
    wp->ShowAccents(0);
    EXPECT_EQ(wp->lstSuggest->height(), 161);
    auto ms = MakeLook(dtMSWord);
    ms->ShowAccents(0);
    EXPECT_EQ(ms->lstSuggest->height(), 137);
    auto w96 = MakeLook(dtWordPro96);
    w96->ShowAccents(acSpanish);
    EXPECT_EQ(w96->lstSuggest->height(), 48);
}

TEST_F(Dialogs, WithoutGlyphsNoButtonHasAPicture) {
    for (TDialogTypes look : kLooks) {
        for (bool glyphs : {true, false}) {
            QWidget owner;
            // The owner widget is the parent of the spell component; CloseDialog runs before both
            // go out of scope at the end of the iteration.
            TSpellDlg spell(&owner);
            spell.SetShowGlyphs(glyphs);
            spell.SetDialogStyle(look);
            spell.ShowDialog();
            int withIcon = 0, buttons = 0;
            for (QAbstractButton* b : spell.Dialog()->findChildren<QAbstractButton*>()) {
                ++buttons;
                // Counts the buttons whose icon is set, across all buttons in the dialog, tool
                // buttons included.
                withIcon += !b->icon().isNull();
            }
            EXPECT_GT(buttons, 6);
            if (glyphs) {
                // With glyphs on, at least six buttons carry a picture; with glyphs off, none
                // does.
                EXPECT_GE(withIcon, 6) << look;
            } else {
                EXPECT_EQ(withIcon, 0) << look;
            }
            // The dialog's font is bold at 8 points whether or not glyphs are shown.
            EXPECT_TRUE(spell.Dialog()->font().bold());
            EXPECT_EQ(spell.Dialog()->font().pointSize(), 8);
            spell.CloseDialog();
        }
    }
}

TEST_F(Dialogs, HiddenDialogOrEscapeMeansClose) {
    auto dlg = MakeLook(dtMSWord);
    dlg->show();
    int hidden = 0;
    // Counts emissions of Hidden so the test can check that hiding by Escape signals exactly once.
    QObject::connect(dlg.get(), &TAbsSpellDialog::Hidden, [&] { ++hidden; });
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &esc);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(hidden, 1);
}

TEST_F(Dialogs, WordInQuestionTellsWhetherTheEditHoldsAWord) {
    auto owned = MakeLook(dtWordPro96);
    // MakeLook makes a TW96SpellDlg for this look, and the downcast gives access to edtWordExit
    // and lblFound.
    auto* dlg = static_cast<TW96SpellDlg*>(owned.get());
    dlg->show();
    dlg->SetWordText("spelling");
    // Focus leaving the edit for the list makes the dialog look the word up and set the status
    // label from the result.
    dlg->edtWordExit(dlg->lstSuggest);
    EXPECT_EQ(dlg->lblFound->text(), "Word Found:");
    dlg->SetWordText("qwzx");
    dlg->edtWordExit(dlg->lstSuggest);
    EXPECT_EQ(dlg->lblFound->text(), "Word in Question:");
    dlg->lblFound->setText("kept");
    // Leaving the edit for a button does not re-check the word, so the label keeps the text set
    // just before.
    dlg->edtWordExit(dlg->btnSkip);   // to a button: nothing
    EXPECT_EQ(dlg->lblFound->text(), "kept");
}

// The real dialog in a whole check: the user presses Change on the first suggestion.
TEST_F(Dialogs, CheckWithTheRealDialog) {
    // The fixture's dictionary object is destroyed before the check, and TSpellDlg is given the
    // dictionary file by the name set below.
    dictionary.reset();
    QWidget window;
    auto* edit = new QPlainTextEdit(&window);
    edit->setPlainText("I recieve mail");
    window.show();
    TSpellDlg spell(&window);
    spell.SetDictionaryName("brevin.dct");
    spell.SetDialogStyle(dtMSWord);
    spell.SetAccentIcons(acSpanish);
    spell.SetAutoShift(true);
    QString shown, status;
    QTimer user;
    // Polls every 5 ms, acting as the user, until the dialog shows "recieve" with suggestions.
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dlg = static_cast<TMSSpellDlg*>(spell.Dialog());
        if (!dlg->isVisible() || dlg->edtCurWord->text() != "recieve" || dlg->lstSuggest->count() == 0) return;
        shown = dlg->edtCurWord->text();
        status = dlg->lblFound->text();
        // Stops the timer first so the user acts only once, even though later timeouts would meet
        // the same state.
        user.stop();
        const QList<QListWidgetItem*> found = dlg->lstSuggest->findItems("receive", Qt::MatchExactly);
        if (found.isEmpty()) {
            // If "receive" is missing, pressing Close lets CheckEdit return instead of waiting
            // forever, and the expectations below then fail.
            dlg->btnClose->click();
            return;
        }
        DoubleClick(dlg->lstSuggest->viewport(), dlg->lstSuggest->visualItemRect(found.front()).center());
    });
    user.start();
    // CheckEdit returns only when the check ends, so the timer's callback runs while this call is
    // still waiting.
    EXPECT_EQ(spell.CheckEdit(edit), srReplaced);
    EXPECT_EQ(shown, "recieve");
    EXPECT_EQ(status, "Not found:");
    EXPECT_EQ(edit->toPlainText(), "I receive mail");
    // The completion notice is the only message shown during the run.
    EXPECT_EQ(scope.S.Messages, QStringList{"Spell checking complete."});
    EXPECT_FALSE(spell.Dialog()->isVisible());
}
