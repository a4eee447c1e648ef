#include "data/DaQuery.h"
#include "data/FieldSettingsLists.h"
#include "data/QBEAnswer.h"

TdaQuery::TdaQuery(QObject* Owner) : TQuery(Owner) {}

TdaQuery::~TdaQuery()
{
    Close();
    FLookupTables.Clear();
}

void TdaQuery::InstallFilterAfterOpen()
{
    // The answer is copied once the rows can be read, before AfterOpen.
    if (!FAnswerTable.isEmpty())
        PrepareQBEAnswer(this, FAnswerTable);
    TQuery::InstallFilterAfterOpen();
}

void TdaQuery::ReleaseCursor()
{
    // Lookup tables are read afresh when the query opens again.
    FLookupTables.Clear();
    TQuery::ReleaseCursor();
}

void TdaQuery::ValidateBeforePost()
{
    TQuery::ValidateBeforePost();
    CheckPicturesBeforePost(this, FValidateWithMask);
}

void TdaQuery::ComputeCalcFields()
{
    ComputeLookupPart(this);
    TQuery::ComputeCalcFields();
}
