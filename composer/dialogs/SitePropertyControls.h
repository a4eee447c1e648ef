#pragma once
// The " Domain Properties " group shared by the add and modify site dialogs: domain name,
// creator, description, the date line and the domain type.
#include <QString>

class QGroupBox;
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
};

// Builds the group on `parent`; `dateLabel` is "Date Created" or "Date Updated".
TSitePropertyControls BuildSitePropertyControls(QWidget* parent, const QString& dateLabel);
