#pragma once
// TDBMemo: a multi-line edit bound to a memo or string field. It shows the field's text
// (AsString), puts the dataset into editing with the first change and writes the whole
// text back (AsString) when the record is written; Esc gives back the field's value.
// Returns and word wrap are on.
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/CustomEdit.h"

#include <QStringList>
#include <memory>

class TField;

class TDBMemo : public TCustomEdit, public IDataControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);
    ~TDBMemo() override;

    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;
    // The text as lines.
    QStringList Lines() const;
    void SetLines(const QStringList& lines);

protected:
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void WMPaste() override;
    void WMCut() override;
    void CMExit() override;
    void Change() override;

private:
    void DataChange();
    void EditingChange();
    void UpdateData();
    void MarkEdited();

    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FLoading = false;
};
