/*
 * Walks the dataset's fields in order and stops at the first one that has a picture mask, is not
 * read-only and whose text fails IsTextValidForMask. Nothing happens for a null dataset or when
 * there is no picture-mask list.
 */
#include "data/MaskValidation.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/Intl.h"
#include "platform/db/DataSet.h"

void ValidateFieldsWithMask(TDataSet* DataSet, const TdaInvalidValueEvent& OnInvalidValue)
{
    if (!DataSet || !GetPictureMasksList(DataSet))
        return;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* field = DataSet->Fields(i);
        QString mask;
        bool autoFill = false, useInGrid = false;
        GetFieldPictureMask(DataSet, field->FieldName(), true, mask, autoFill, useInGrid);
        if (mask.isEmpty() || field->ReadOnly() || IsTextValidForMask(mask, field->AsString()))
            continue;
        field->FocusControl();
        if (OnInvalidValue)
            OnInvalidValue(DataSet, field);
        throw EDatabaseError(GlobalIntl()->UserMessages()->PictureValidateError + field->DisplayLabel());
    }
}
