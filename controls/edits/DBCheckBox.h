#pragma once
// TDBCheckBox: a check box bound to a field. A Boolean field is checked when true; any other
// field when its text is one of ValueChecked's ";"-separated values (ignoring case), and
// unchecked when it is one of ValueUnchecked's. A null field (or another text) shows the box
// partially checked. Clicking puts the dataset into editing (the box does not change when it
// cannot) and the value goes into the field when the record is written: AsBoolean for a
// Boolean field, else the first of ValueChecked / ValueUnchecked.
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/ValidatingExit.h"

#include <QCheckBox>
#include <memory>

class TField;

class TDBCheckBox : public QCheckBox, public IDataControl {
    Q_OBJECT
public:
    explicit TDBCheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    ~TDBCheckBox() override;

    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    QString ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const QString& Value);
    QString ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const QString& Value);

    // The state the field's value gives (checked, unchecked, partially for null or other).
    Qt::CheckState FieldState() const;

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void DataChange();
    void UpdateData();

    std::unique_ptr<TFieldDataLink> FDataLink;
    TValidatingExit FExit;
    QString FValueChecked = QStringLiteral("True");
    QString FValueUnchecked = QStringLiteral("False");
    bool FUpdating = false;
};
