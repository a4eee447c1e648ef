/*
 * Carries out the datasets' calculation and before-post steps. Lookup lines are pruned before the
 * lookup fields are computed, and the mask check runs only when switched on.
 */
#include "data/FieldSettings.h"
#include "data/LookupFields.h"
#include "data/MaskValidation.h"

void TdaFieldSettings::ComputeLookupPart(TDataSet* Self)
{
    PruneMissingFieldEntries(Self, FLookupFields, FLookupLinks, FControlType, FLookupTables);
    ComputeLookupFields(Self, FLookupFields, FLookupLinks, FLookupTables);
}

void TdaFieldSettings::CheckPicturesBeforePost(TDataSet* Self, bool ValidateWithMask)
{
    if (ValidateWithMask)
        ValidateFieldsWithMask(Self, OnInvalidValue);
}
