#pragma once
// TWPSpellDlg: the "Spell Checker" look, 412 x 224: the status and the unknown word on top,
// "Replace With" and the suggestions on the left, a column of buttons on the right.
#include "spell/SpellDialog.h"

class TWPSpellDlg : public TAbsSpellDialog {
    Q_OBJECT
public:
    explicit TWPSpellDlg(QWidget* parent = nullptr);

    void SetBadWord(const QString& text) override;
    void UpdateTexts() override;
    void ShowAccents(TAccentSet accents) override;
    // A click on the list, or the focus entering it, takes the selected suggestion.
    void lstSuggestClick();
    void lstSuggestEnter();

    QLabel* lblNotFound = nullptr;
    QLabel* lblReplace = nullptr;
    QLabel* lblSuggestions = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
