// The data grid's custom cells: a field's ControlType line may draw its cells as a picture
// read from a blob ("Bitmap"), an image of the grid's image list ("ImageIndex") or a check
// box ("CheckBox"). Only over the library's datasets.
#include "controls/grid/CustomCells.h"
#include "controls/grid/CustomDBGrid.h"
#include "data/DataSetHelpers.h"
#include "data/DrawHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/LocateFieldValue.h"
#include "data/LookupFields.h"
#include "data/StringHelpers.h"
#include "platform/ImageList.h"
#include "platform/db/DataSet.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>
#include <cmath>

namespace {
class TActiveRecordScope {
public:
    // The saved index is read before the row is made active, so the destructor puts back the
    // record that was active when the scope began, on every return path; copying is deleted so
    // that restore happens exactly once.
    TActiveRecordScope(TdaGridDataLink* link, int row) : FLink(link), FSaved(link->ActiveRecord())
    {
        link->SetActiveRecord(row);
    }
    ~TActiveRecordScope() { FLink->SetActiveRecord(FSaved); }
    TActiveRecordScope(const TActiveRecordScope&) = delete;
    TActiveRecordScope& operator=(const TActiveRecordScope&) = delete;

private:
    TdaGridDataLink* FLink;
    int FSaved;
};

// The field holding a "Bitmap" cell's picture: the field itself; for a calculated field the
// display field of its lookup record; for a lookup field the result field of the lookup
// dataset's record that matches the key field's text. Null when there is none.
TField* PictureSource(TField* field)
{
    // For a calculated field only the record's display field from FindLookupRecordForField is
    // used; the key it fills in is ignored.
    if (field->Calculated()) {
        QString key;
        TField* lookup = nullptr;
        return FindLookupRecordForField(field, key, lookup) ? lookup : nullptr;
    }
    if (field->Lookup()) {
        TDataSet* lookupSet = field->LookupDataSet();
        TDataSet* ds = field->DataSet();
        // The key field is looked up by its KeyFields name in the field's own dataset; a field
        // without a dataset gives no key field and so no picture.
        TField* keyField = ds ? ds->FindField(field->KeyFields()) : nullptr;
        if (!lookupSet || !keyField || !lookupSet->Active())
            return nullptr;
        // The key field's text must match LookupKeyFields exactly; with no match there is no
        // picture and the cell shows only its background.
        if (!FindFieldValue(lookupSet, keyField->Text(), field->LookupKeyFields(), mtExactMatch, true))
            return nullptr;
        return lookupSet->FindField(field->LookupResultField());
    }
    return field;
}
}

void TdaCustomDBGrid::GetFieldControlType(TField* field, QString& kind, QString& params)
{
    // Both outputs are cleared first, so a null field or a field with no entry leaves them empty,
    // which DrawCustomCell treats as an ordinary text cell.
    kind.clear();
    params.clear();
    if (!field)
        return;
    // With ControlInfoInDataset the entry is searched on the dataset; otherwise it is searched on
    // the grid, whose ControlType lines then apply.
    QObject* host = FControlInfoInDataset ? static_cast<QObject*>(DataSet()) : static_cast<QObject*>(this);
    GetControlTypeEntry(host, field->FieldName(), kind, params);
}

bool TdaCustomDBGrid::DrawCustomCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    // The offsets turn grid coordinates into a data column and a buffered record, e.g. col 1, row
    // 1 with both offsets at 1 gives column 0, record 0; the title row and indicator column come
    // out negative and are drawn normally.
    const int c = col - FIndicatorOffset, r = row - FTitleOffset;
    TdaGridDataLink* link = FDataLink.get();
    // A row at or past RecordCount lies below the last record and has no buffered record to read,
    // so it is left to the normal drawing.
    if (c < 0 || r < 0 || !link->Active() || r >= link->RecordCount() || !IsExtendedDataSet(DataSet()))
        return false;
    TField* field = GetColumnField(c);
    if (!field)
        return false;
    QString kind, params;
    GetFieldControlType(field, kind, params);
    if (kind != QLatin1String("Bitmap") && kind != QLatin1String("ImageIndex") && kind != QLatin1String("CheckBox"))
        return false;
    // ImageIndex needs an image list and a numeric field; any other field type falls back to its
    // text.
    if (kind == QLatin1String("ImageIndex")
        && (!FImageList || !(field->DataType() == ftSmallint || field->DataType() == ftInteger || field->DataType() == ftWord
                             || field->DataType() == ftAutoInc || field->DataType() == ftFloat
                             || field->DataType() == ftCurrency || field->DataType() == ftBCD)))
        return false;

    const QStringList items = SplitSettingsLine(params);
    // A check box needs both its values: a shorter line leaves the cell to its text.
    if (kind == QLatin1String("CheckBox") && items.size() < 2)
        return false;
    QPainter& p = *FCanvasState.Painter;
    // From here on, the field reads come from row r's record, and each return below restores the
    // previous active record.
    TActiveRecordScope scope(link, r);

    if (kind == QLatin1String("Bitmap")) {
        TField* source = PictureSource(field);
        QImage picture;
        TDataSet* ds = DataSet();
        const bool insertingHere = ds->State() == dsInsert && r == link->ActiveRecord();
        if (source && !insertingHere)
            picture = LoadBlobBitmap(source->AsBytes());
        // With no blob, or a blob that yields no picture, only the brush fill is drawn, and true
        // is returned so no text is drawn over it.
        if (picture.isNull()) {
            // Nothing to show: the cell's background only.
            p.fillRect(rect, FCanvasState.Brush);
            return true;
        }
        const bool highlight = PrepareCustomCellBackground(rect, col, row, state, false);
        // The first item names the placement and the second names the composition mode used to
        // copy the picture.
        const TPicturePlacement place = PlacePicture(items.value(0), picture.size(), rect);
        if (place.Draw) {
            p.save();
            p.setCompositionMode(CopyModeByName(items.value(1)));
            if (place.Stretch)
                p.drawImage(place.Target, picture, place.Source);
            else
                p.drawImage(place.Target.topLeft(), picture, place.Source);
            p.restore();
        }
        // A highlighted picture cell gets a one-pixel frame in the highlight colour, and
        // FBordersDone is set before DrawCellBorders runs.
        if (highlight) {
            p.save();
            p.setPen(SysColor(TSysColor::clHighlight));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            p.restore();
            FBordersDone = true;
        }
        DrawCellBorders(rect, col, state, row);
        return true;
    }

    if (kind == QLatin1String("ImageIndex")) {
        PrepareCustomCellBackground(rect, col, row, state, false);
        if (!field->IsNull()) {
            // The value is rounded to the nearest index, e.g. 2.6 gives image 3; a negative or
            // too-large index leaves only the background.
            const long long index = std::llround(field->AsFloat());
            if (index >= 0 && index < FImageList->Count()) {
                const QSize size(FImageList->Width(), FImageList->Height());
                // The list image is first painted onto an opaque buffer filled with the cell's
                // brush, so its transparent parts take the cell colour.
                QImage image(size, QImage::Format_RGB32);
                image.fill(FCanvasState.Brush);
                {
                    QPainter ip(&image);
                    ip.drawPixmap(0, 0, FImageList->Get(int(index)));
                }
                const TPicturePlacement place = PlaceIndexedImage(items.value(0) == QLatin1String("Shrink To Fit"), size, rect);
                if (place.Draw) {
                    if (place.Stretch)
                        p.drawImage(place.Target, image, place.Source);
                    else
                        p.drawImage(place.Target.topLeft(), image, place.Source);
                }
            }
        }
        if (FFocusDrawn)
            DrawCellFocusFrame(p, rect);
        DrawCellBorders(rect, col, state, row);
        return true;
    }

    // "CheckBox": CheckedValue ";" UncheckedValue.
    const QString checkedValue = items.value(0), uncheckedValue = items.value(1);
    QString text;
    // A calculated field named "selected" (in any case) shows whether the row's record is in the
    // multi-selection, not its own text.
    if (field->Calculated() && field->FieldName().compare(QLatin1String("selected"), Qt::CaseInsensitive) == 0)
        text = IsRecordSelected() ? checkedValue : uncheckedValue;
    else
        text = GetCellText(c);
    PrepareCustomCellBackground(rect, col, row, state, true);
    // The box is checked only when the text equals the checked value, ignoring case; any other
    // text, the unchecked value included, draws it unchecked.
    DrawCheckBox(CheckBoxRect(rect), col, TextEqualsNoCase(text, checkedValue), row);
    DrawCellBorders(rect, col, state, row);
    return true;
}
