/*
 * Shows a graphic field's picture in a framed label through a read-only field link. The link's
 * data-change callback decodes the field's bytes with LoadBlobBitmap and sets or clears the
 * pixmap, keeping FHasPicture in step.
 */
#include "controls/edits/DBImage.h"

#include "controls/grid/CustomCells.h"
#include "platform/db/Field.h"

#include <QPixmap>

TDBImage::TDBImage(QWidget* parent) : QLabel(parent), FDataLink(std::make_unique<TFieldDataLink>())
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FDataLink->SetControl(this);
    FDataLink->SetReadOnly(true);
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
}

TDBImage::~TDBImage()
{
    // The callback is cleared first so detaching the data source cannot reach DataChange.
    FDataLink->OnDataChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TDBImage::DataSource() const { return FDataLink->DataSource(); }

void TDBImage::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

QString TDBImage::DataField() const { return FDataLink->FieldName(); }

void TDBImage::SetDataField(const QString& Value) { FDataLink->SetFieldName(Value); }

TField* TDBImage::Field() const { return FDataLink->Field(); }

void TDBImage::DataChange()
{
    const TField* field = Field();
    // A missing field, a null value or undecodable bytes all give a null image, which clears the
    // label.
    const QImage picture = field && !field->IsNull() ? LoadBlobBitmap(field->AsBytes()) : QImage();
    FHasPicture = !picture.isNull();
    if (FHasPicture)
        setPixmap(QPixmap::fromImage(picture));
    else
        clear();
}
