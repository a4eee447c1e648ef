#pragma once
// "Add a new site": the domain's name, creator, description and type. Adding makes the
// domain's backup and pointer folders in the program home and its three rows (TagSite,
// DefaultTagSettings, DefaultKeySettings).
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TMainData;
class TRadioGroup;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(TMainData* data, const QString& programDir, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;       // "Domain Name"
    QLineEdit* Edit2 = nullptr;       // "Creator"
    QPlainTextEdit* Memo1 = nullptr;  // "Description"
    QLineEdit* Edit4 = nullptr;       // "Date Created" (shown, not stored)
    TRadioGroup* RadioGroup1 = nullptr; // " Domain Type": 0 "Standard", 1 "Dublin Core"
    QPushButton* Button1 = nullptr;   // "Add"
    QPushButton* Button2 = nullptr;   // "Cancel"
    QPushButton* Button3 = nullptr;   // "Help"

    // Leaving "Domain Name": a quote in it is refused at once; answers false then.
    bool Edit1Exit();
    // The "Add" steps (also Enter in "Date Created"); the dialog closes with OK when the name
    // was accepted. A refused name shows why and keeps the dialog open.
    void Button1Click();
    // The add itself; false when the name was refused (nothing created then).
    bool AddSite();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMainData* FData;
    QString FProgramDir;
};
