#pragma once
// The " Domain Properties " group shared by the add and modify site dialogs: domain name,
// creator, description, the date line and the domain type.
#include <QString>

class QDialog;
class QGroupBox;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TRadioGroup;

struct TSitePropertyControls {
    QGroupBox* Group = nullptr;
    QLineEdit* Edit1 = nullptr;        // "Domain Name"
    QLineEdit* Edit2 = nullptr;        // "Creator"
    QPlainTextEdit* Memo1 = nullptr;   // "Description"
    QLineEdit* Edit4 = nullptr;        // the date line (today, not stored)
    TRadioGroup* RadioGroup1 = nullptr; // " Domain Type": 0 "Standard", 1 "Dublin Core"
    QPushButton* Button1 = nullptr;    // the dialog's action ("Add" / "Update")
    QPushButton* Button2 = nullptr;    // "Cancel": closes the dialog
    QPushButton* Button3 = nullptr;    // "Help"
};

// Builds the group on `parent`; `dateLabel` is "Date Created" or "Date Updated".
// Lays the dialog out: the group above the buttons `action`, "Cancel" (rejects) and "Help"
// (opens `helpContext`). `dateLabel` is "Date Created" or "Date Updated".
TSitePropertyControls BuildSitePropertyControls(QDialog* dialog, const QString& dateLabel, const QString& action,
                                                int helpContext);
