#pragma once
// TW96SpellDlg: the "Spelling" bar look, 627 x 89 without a border: the word in question
// with its edit on the left, the suggestions in the middle, two columns of buttons on the
// right.
#include "spell/SpellDialog.h"

class QToolButton;

class TW96SpellDlg : public TAbsSpellDialog {
    Q_OBJECT
public:
    explicit TW96SpellDlg(QWidget* parent = nullptr);

    void UpdateTexts() override;
    void ShowAccents(TAccentSet accents) override;
    // The focus left the word edit for `next`: says whether the edit holds a word.
    void edtWordExit(QWidget* next);

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* lblSpellChk = nullptr;
    QToolButton* SpeedButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
