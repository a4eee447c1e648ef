#pragma once
// A spelling dialog for tests and benchmarks: it answers each unknown word from a script
// instead of a user, and records what the spell check showed it. Header only, so test
// binaries of any folder (and bench programs) can include it.
//
//   TSpellDlg spell(&window);
//   auto* dialog = TScriptedSpellDialog::Install(spell);
//   dialog->Script = {{saReplace, "This"}, {saSkipAll}};
//   spell.CheckEdit(edit);
//   EXPECT_EQ(dialog->Shown, QStringList({"Thsi", "qwzx"}));
//
// The check waits in an event loop; the answer comes from a zero-time timer, so it is
// given exactly as a user's click would be. A step may first act on the checked control
// (Before), e.g. type into it while the dialog waits.
#include "spell/Dictionary.h"
#include "spell/SpellDialog.h"
#include "spell/SpellDlg.h"

#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

struct TSpellStep {
    TSpellStep(int action = saSkip, const QString& changeTo = QString()) : Action(action), ChangeTo(changeTo) {}
    TSpellStep(int action, const char* changeTo) : Action(action), ChangeTo(QString::fromUtf8(changeTo)) {}

    int Action = saSkip;              // the button pressed (TSpellAction)
    QString ChangeTo;                 // put into the word edit first (null: leave it)
    std::function<void()> Before;     // runs first, as the user's own doing
    bool Hide = false;                // close the dialog (its close button) instead
};

class TScriptedSpellDialog : public TAbsSpellDialog {
public:
    explicit TScriptedSpellDialog(QWidget* parent = nullptr) : TAbsSpellDialog(parent) {
        setObjectName(QStringLiteral("ScriptedSpellDialog"));
        resize(240, 80);
    }

    // Makes a scripted dialog the dialog of `spell` and answers it.
    static TScriptedSpellDialog* Install(TSpellDlg& spell) {
        auto* dialog = new TScriptedSpellDialog();
        spell.UseDialog(dialog);
        return dialog;
    }

    std::deque<TSpellStep> Script;
    int DefaultAction = saClose;      // once the script has run out
    bool FillSuggestions = true;      // Suggest asks the dictionary, as the real dialogs do

    QStringList Shown;                // unknown words shown, in order
    QStringList Statuses;             // status texts set
    QStringList Suggestions;          // the last suggestions
    QString BadWord;
    QString WordText;

    void SetStatusText(const QString& text) override { Statuses << text; }
    void SetBadWord(const QString& text) override { BadWord = text; }
    void SetWordText(const QString& text) override { WordText = text; }
    QString GetWordText() const override { return WordText; }
    void FocusWord() override {
        // The check waits from here on (after an Add it only refocuses: no new answer).
        if (ActionCode() != saNone || FPending) return;
        FPending = true;
        Shown << BadWord;
        QTimer::singleShot(0, this, [this] { Answer(); });
    }
    void UpdateTexts() override {}
    void EnableSkip() override {}
    void DisableSkip() override {}
    void ShowAccents(TAccentSet) override {}
    void ClearSuggestions() override { Suggestions.clear(); }
    void Suggest() override {
        Suggestions.clear();
        TDictionary* d = TDictionary::Current();
        if (!FillSuggestions || !d) return;
        Suggestions = d->Suggest(WordText, SuggestionCount());
        if (!Suggestions.isEmpty()) WordText = Suggestions.front();
    }
    void RemoveGlyphs() override {}

private:
    void Answer() {
        FPending = false;
        TSpellStep step;
        step.Action = DefaultAction;
        if (!Script.empty()) {
            step = Script.front();
            Script.pop_front();
        }
        if (step.Before) step.Before();
        if (!step.ChangeTo.isNull()) WordText = step.ChangeTo;
        if (step.Hide) hide();
        else SetActionCode(step.Action);
    }

    bool FPending = false;
};
