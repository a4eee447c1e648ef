#pragma once
// TMSSpellDlg: the "Spelling" look the program's windows use, 512 x 242: the unknown word,
// "Change To" and the suggestions on the left, the action buttons on the right and the
// further buttons along the bottom.
#include "spell/SpellDialog.h"

class QLineEdit;

class TMSSpellDlg : public TAbsSpellDialog {
    Q_OBJECT
public:
    explicit TMSSpellDlg(QWidget* parent = nullptr);

    void SetBadWord(const QString& text) override;
    void UpdateTexts() override;
    void ShowAccents(TAccentSet accents) override;

    QLineEdit* edtCurWord = nullptr;
    QLabel* lblReplace = nullptr;
    QLabel* lblSuggestions = nullptr;
    QPushButton* btnAutoCorrect = nullptr;
    QPushButton* btnOptions = nullptr;
    QPushButton* btnUndo = nullptr;
    QPushButton* btnHelp = nullptr;
};
