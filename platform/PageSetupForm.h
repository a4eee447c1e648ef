#pragma once
// The page-setup dialog behind Services().PageSetup: paper, orientation and the four margins.
// The margins are typed in inches or millimetres (TPageSetupData keeps thousandths of an inch
// or hundredths of a millimetre); OK refuses a margin that is no number or is negative by
// giving its edit the focus.
#include "platform/Services.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TPageSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupForm(const TPageSetupData& data, QWidget* parent = nullptr);

    // The choices as data (valid after OK; before, the margins typed so far that are valid).
    TPageSetupData Data() const;
    // Reads a margin as typed ("1", "0.75", "25.4"); -1 when it is no number or negative.
    static double ReadMargin(const QString& text);
    // The margin's text in the dialog (inches with up to three decimals, millimetres with two).
    static QString MarginText(int value, bool metric);

    QComboBox* PaperCombo = nullptr;          // objectName "PaperCombo"
    QRadioButton* PortraitButton = nullptr;   // "PortraitButton"
    QRadioButton* LandscapeButton = nullptr;  // "LandscapeButton"
    QLineEdit* LeftEdit = nullptr;            // "LeftEdit"
    QLineEdit* RightEdit = nullptr;           // "RightEdit"
    QLineEdit* TopEdit = nullptr;             // "TopEdit"
    QLineEdit* BottomEdit = nullptr;          // "BottomEdit"

public slots:
    void accept() override;

private:
    TPageSetupData FData;
};
