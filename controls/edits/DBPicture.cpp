/*
 * Keeps a masked edit's picture settings either in its own fields or, while the owner reports a
 * picture dataset, in that dataset's PictureMasks list. Every getter and setter checks Bound, so
 * rebinding the owner switches where values are read and written without copying anything.
 * ReloadFromDataSet copies the bound values into the own fields, which PictureMask and
 * AllowInvalidExit answer from once unbound.
 */
#include "controls/edits/DBPicture.h"

#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/StringList.h"

namespace {

// Whether the dataset's PictureMasks list has a line for the field (ignoring case).
bool HasPictureLine(TDataSet* dataSet, const QString& fieldName)
{
    TStringList* lines = GetPictureMasksList(dataSet);
    if (!lines)
        return false;
    // A line's field name is its text up to the first tab, so "Price\t..." matches "price".
    for (int i = 0; i < lines->Count(); ++i)
        if ((*lines)[i].section(QLatin1Char('\t'), 0, 0).compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Bound needs both an owner and a non-null dataset from it.
bool TdaDBPicture::Bound() const { return FOwner && FOwner->PictureDataSet(); }

void TdaDBPicture::Assign(const TdaDBPicture& source)
{
    SetPictureMask(source.PictureMask());
    SetAutoFill(source.AutoFill());
}

QString TdaDBPicture::PictureMask() const
{
    if (!Bound())
        return FPictureMask;
    QString mask;
    bool autoFill = true, useInGrid = true;
    // Only the mask is returned; the two flags are outputs the call requires.
    GetFieldPictureMask(FOwner->PictureDataSet(), FOwner->PictureFieldName(), true, mask, autoFill, useInGrid);
    return mask;
}

void TdaDBPicture::SetPictureMask(const QString& mask)
{
    if (Bound()) {
        QString tableMask;
        GetTablePictureMask(FOwner->PictureDataSet(), FOwner->PictureFieldName(), tableMask);
        // A table picture cannot be overridden, so the warning leaves every setting unchanged.
        if (!tableMask.isEmpty()) {
            Services().MessageDlg(QStringLiteral("Picture mask already defined in Paradox table. "), TMsgDlgType::mtWarning,
                                  mbOK);
            return;
        }
    }
    // The mask is stored in the own field even when bound.
    FPictureMask = mask;
    if (Bound())
        SetFieldPictureMask(FOwner->PictureDataSet(), FOwner->PictureFieldName(), mask, FAutoFill, false, true, false,
                            false);
}

bool TdaDBPicture::AutoFill() const
{
    // Without a line for the field, the own AutoFill is answered even when bound.
    if (Bound() && HasPictureLine(FOwner->PictureDataSet(), FOwner->PictureFieldName())) {
        QString mask;
        bool autoFill = true, useInGrid = true;
        GetFieldPictureMask(FOwner->PictureDataSet(), FOwner->PictureFieldName(), true, mask, autoFill, useInGrid);
        return autoFill;
    }
    return FAutoFill;
}

void TdaDBPicture::SetAutoFill(bool on)
{
    FAutoFill = on;
    if (Bound())
        SetFieldPictureMask(FOwner->PictureDataSet(), FOwner->PictureFieldName(), QString(), on, false, false, true,
                            false);
}

// Bound edits never allow an invalid exit, and the setter is ignored while bound.
bool TdaDBPicture::AllowInvalidExit() const { return Bound() ? false : FAllowInvalidExit; }

void TdaDBPicture::SetAllowInvalidExit(bool on)
{
    if (!Bound())
        FAllowInvalidExit = on;
}

void TdaDBPicture::ReloadFromDataSet()
{
    if (!Bound())
        return;
    QString mask;
    bool autoFill = true, useInGrid = true;
    GetFieldPictureMask(FOwner->PictureDataSet(), FOwner->PictureFieldName(), true, mask, autoFill, useInGrid);
    FPictureMask = mask;
    FAutoFill = autoFill;
    FAllowInvalidExit = false;
}
