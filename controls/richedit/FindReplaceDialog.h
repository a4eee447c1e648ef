#pragma once
// The modeless find and replace dialog of the rich-text control: a find text, match case,
// whole word and, for replacing, a replacement with Replace and Replace All. Pressing a
// button sets the options the control's search reads (frReplace for Replace, frReplaceAll for
// Replace All, neither for Find Next) and fires OnFind or OnReplace; closing fires OnClose.
#include "controls/richedit/FindReplace.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdaFindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    // Replacing: the replace dialog (with the replacement and its two buttons).
    TdaFindReplaceDialog(bool Replacing, TFindOptions Options, QWidget* parent = nullptr);

    bool Replacing() const { return FReplacing; }
    TFindOptions Options() const;
    void SetOptions(TFindOptions Options);
    QString FindText() const;
    void SetFindText(const QString& Text);
    QString ReplaceText() const;
    void SetReplaceText(const QString& Text);

    std::function<void(TdaFindReplaceDialog* Sender)> OnFind;
    std::function<void(TdaFindReplaceDialog* Sender)> OnReplace;
    std::function<void(TdaFindReplaceDialog* Sender)> OnClose;

    QLineEdit* FindEdit = nullptr;          // objectName "FindEdit"
    QLineEdit* ReplaceEdit = nullptr;       // "ReplaceEdit" (replace dialog)
    QCheckBox* WholeWordCheck = nullptr;    // "WholeWordCheck"
    QCheckBox* MatchCaseCheck = nullptr;    // "MatchCaseCheck"
    QGroupBox* DirectionGroup = nullptr;    // "DirectionGroup" (hidden by frHideUpDown)
    QPushButton* FindNextButton = nullptr;  // "FindNextButton"
    QPushButton* ReplaceButton = nullptr;   // "ReplaceButton" (replace dialog)
    QPushButton* ReplaceAllButton = nullptr; // "ReplaceAllButton" (replace dialog)
    QPushButton* CancelButton = nullptr;    // "CancelButton"

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Press(TFindOptions Button);
    void UpdateButtons();

    bool FReplacing;
    TFindOptions FHidden = 0;   // frHideUpDown and the like
    TFindOptions FPressed = 0;  // frReplace / frReplaceAll of the last button
};
