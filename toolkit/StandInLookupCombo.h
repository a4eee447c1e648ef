#pragma once
// STAND-IN until the library's lookup combo (`TdaDBLookupCombo`) exists: a read-only combo
// box listing one field of a lookup dataset, with the lookup combo's events and value
// getter as the site publisher uses them. OnDropDown fires before the list opens (the
// publisher reopens its query there) and the list is read from the dataset afresh after
// it; OnCloseUp fires after the user chose an entry. Replace it with `TdaDBLookupCombo`
// (LookupTable, LookupField) once that control has landed.
#include <QComboBox>
#include <QPointer>
#include <functional>

#include "platform/db/DataSet.h"

class TStandInLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TStandInLookupCombo(QWidget* parent = nullptr);

    void SetLookupTable(TDataSet* table) { FTable = table; }
    TDataSet* LookupTable() const { return FTable; }
    void SetLookupField(const QString& field) { FField = field; }
    QString LookupField() const { return FField; }

    // The lookup field's value of the chosen entry; empty when nothing is chosen.
    QString GetLookupValue() const;
    // Reads the entries from the lookup table (its current rows, in its order).
    void RefreshItems();

    std::function<void()> OnDropDown;
    std::function<void()> OnCloseUp;

    void showPopup() override;

private:
    QPointer<TDataSet> FTable;
    QString FField;
};
