#pragma once
// STAND-IN until the library's record-view dialog (`TdaRecordViewDialog`, `qainfo`) exists:
// "Contact Information", one data-aware edit per field of a domain's contact row, "OK"
// posting the changes and "Cancel" dropping them. TFormw::ShowContactDialog shows it until
// `qainfo` takes its place.
#include <QDialog>

class TQuery;

class TStandInContactDialog : public QDialog {
    Q_OBJECT
public:
    // `row`: the live query holding the contact row.
    TStandInContactDialog(TQuery& row, QWidget* parent = nullptr);
    void accept() override;
    void reject() override;

    // Shows the dialog modally over `row`.
    static void Execute(TQuery& row, QWidget* parent);

private:
    TQuery& FRow;
};
