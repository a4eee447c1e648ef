#include "data/DaStoredProc.h"
#include "data/FieldSettingsLists.h"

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
    CheckPicturesBeforePost(this, FValidateWithMask);
}

void TdaStoredProc::ComputeCalcFields()
{
    ComputeLookupPart(this);
    TStoredProc::ComputeCalcFields();
}
