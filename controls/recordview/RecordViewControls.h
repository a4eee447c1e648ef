#pragma once
// The record-view dialog's own field controls: TdaLabel (the label of a check box, framed
// with a dotted rectangle while its check box has the focus), TdaDBCheckBox, TdaDBMemo (F2
// opens the memo dialog) and TdaRichTextView, the read-only plain text that stands in for a
// rich-text control until one is registered.
#include "controls/edits/DBCheckBox.h"
#include "controls/edits/DBMemo.h"
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <memory>

class TdaLabel : public QLabel {
    Q_OBJECT
public:
    explicit TdaLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    // The control whose focus the label shows.
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> FFocusControl;
};

class TdaDBCheckBox : public TDBCheckBox {
    Q_OBJECT
public:
    explicit TdaDBCheckBox(QWidget* parent = nullptr) : TDBCheckBox(QString(), parent) {}
    TdaLabel* Label() const { return FLabel; }
    void SetLabel(TdaLabel* Label) { FLabel = Label; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPointer<TdaLabel> FLabel;
};

class TdaDBMemo : public TDBMemo {
    Q_OBJECT
public:
    explicit TdaDBMemo(QWidget* parent = nullptr) : TDBMemo(parent) {}
    // F2: the memo dialog over the same field (when one is registered).
    void ShowMemoDialog();

protected:
    void KeyDown(int& Key, TShiftState Shift) override;
};

// The plain text of a rich-text field, read-only: nothing is ever written from it.
class TdaRichTextView : public QPlainTextEdit, public IDataControl {
    Q_OBJECT
public:
    explicit TdaRichTextView(QWidget* parent = nullptr);
    ~TdaRichTextView() override;
    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;

private:
    void DataChange();
    std::unique_ptr<TFieldDataLink> FDataLink;
};
