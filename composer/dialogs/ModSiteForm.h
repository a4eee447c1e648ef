#pragma once
// "Modify Site Properties": the current domain row's creator, description and type, written
// back by "Update" with today as its date.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSet;
class TMainData;
class TRadioGroup;

class Tmodsite : public QDialog {
    Q_OBJECT
public:
    // `site` is the domain list's dataset on the row to change; `refresh` reloads the main
    // window's domain list after a successful update.
    Tmodsite(TMainData* data, TDataSet* site, std::function<void()> refresh, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;       // "Domain Name" (disabled)
    QLineEdit* Edit2 = nullptr;       // "Creator"
    QPlainTextEdit* Memo1 = nullptr;  // "Description"
    QLineEdit* Edit4 = nullptr;       // "Date Updated"
    TRadioGroup* RadioGroup1 = nullptr; // " Domain Type"
    QPushButton* Button1 = nullptr;   // "Update"
    QPushButton* Button2 = nullptr;   // "Cancel"
    QPushButton* Button3 = nullptr;   // "Help"

    void Button1Click();

private:
    TMainData* FData;
    std::function<void()> FRefresh;
};
