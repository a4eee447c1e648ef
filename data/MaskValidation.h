#pragma once
// The picture check of a record before it is posted.
#include "data/DataSetInterfaces.h"

class TDataSet;

// Checks every field, in order, against its picture (PictureMasks, or a picture its table
// defines). The first field that is not read-only and whose text the picture does not rate
// complete gets the focus, OnInvalidValue runs for it, and the post stops with
// EDatabaseError: GlobalIntl's PictureValidateError followed by the field's display name.
// Empty values pass.
void ValidateFieldsWithMask(TDataSet* DataSet, const TdaInvalidValueEvent& OnInvalidValue);
