#include "data/DaQuery.h"
#include "data/FieldSettingsLists.h"
#include "data/FilterInstall.h"
#include "data/QBEAnswer.h"

TdaQuery::TdaQuery(QObject* Owner) : TQuery(Owner), TdaRecordFilter(this) {}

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
    InstallOnFilterAfterOpen();
}

void TdaQuery::ReleaseCursor()
{
    // The record filter goes with the cursor; the after-open step installs it again.
    DropOnFilter();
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

// ---- record filter ------------------------------------------------------------------------

void TdaQuery::SetOnFilter(TdaQueryFilterEvent Handler)
{
    FOnFilter = std::move(Handler);
    OnFilterChanged(QStringLiteral("Local filtering is not supported on a Live-Query which contains a Where clause in the SQL string. To perform a local filter on this query, you will need to set its RequestLive property to False."));
}

void TdaQuery::FetchNextRecords(TSqlStatement& cursor)
{
    TQuery::FetchNextRecords(cursor);
    RestoreFilterCursor();
}

void TdaQuery::HandleDataEvent(TDataEvent event, qintptr info)
{
    TQuery::HandleDataEvent(event, info);
    RestoreFilterCursor();
}

bool TdaQuery::HasSequenceNumbers() const
{
    return TQuery::HasSequenceNumbers() && !FOnFilter;
}
