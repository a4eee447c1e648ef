#include "data/DaStoredProc.h"
#include "data/FieldSettingsLists.h"
#include "data/LookupFields.h"
#include "data/MaskValidation.h"

TdaStoredProc::TdaStoredProc(QObject* Owner) : TStoredProc(Owner) {}

TdaStoredProc::~TdaStoredProc()
{
    Close();
    FLookupTables.Clear();
}

void TdaStoredProc::ReleaseCursor()
{
    FLookupTables.Clear();
    TStoredProc::ReleaseCursor();
}

void TdaStoredProc::ValidateBeforePost()
{
    TStoredProc::ValidateBeforePost();
    if (FValidateWithMask)
        ValidateFieldsWithMask(this, OnInvalidValue);
}

void TdaStoredProc::ComputeCalcFields()
{
    PruneMissingFieldEntries(this, FLookupFields, FLookupLinks, FControlType, FLookupTables);
    ComputeLookupFields(this, FLookupFields, FLookupLinks, FLookupTables);
    TStoredProc::ComputeCalcFields();
}
