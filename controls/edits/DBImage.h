#pragma once
// TDBImage: the picture of a graphic field, shown (read-only) in a label. Any format Qt reads,
// after an optional 8-byte header; a blob that is no picture shows nothing.
#include "data/DataSetInterfaces.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QLabel>
#include <memory>

class TField;

class TDBImage : public QLabel, public IDataControl {
    Q_OBJECT
public:
    explicit TDBImage(QWidget* parent = nullptr);
    ~TDBImage() override;

    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    TField* Field() const;
    // Whether a picture is shown.
    bool HasPicture() const { return FHasPicture; }

private:
    void DataChange();

    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FHasPicture = false;
};
