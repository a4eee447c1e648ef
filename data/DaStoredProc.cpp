/*
 * Adds the library's record filter, picture check and lookup-field steps to the engine's
 * TStoredProc. ReleaseCursor drops the OnFilter filter and the lookup tables before the engine
 * releases the cursor, and InstallFilterAfterOpen installs the filter again after the engine's own
 * step. Every fetch or data event ends by restoring the filter cursor. ValidateBeforePost runs the
 * engine's check first and the picture check second, and ComputeCalcFields fills lookup fields
 * before the engine's calculation.
 */
#include "data/DaStoredProc.h"
#include "data/FieldSettingsLists.h"
#include "data/FilterInstall.h"

TdaStoredProc::TdaStoredProc(QObject* Owner) : TStoredProc(Owner), TdaRecordFilter(this, false) {}

TdaStoredProc::~TdaStoredProc()
{
    Close();
    FLookupTables.Clear();
}

void TdaStoredProc::ReleaseCursor()
{
    // The record filter goes with the cursor; the after-open step installs it again.
    DropOnFilter();
    FLookupTables.Clear();
    TStoredProc::ReleaseCursor();
}

void TdaStoredProc::ValidateBeforePost()
{
    TStoredProc::ValidateBeforePost();
    // FValidateWithMask is passed on, and the helper receives it together with the dataset.
    CheckPicturesBeforePost(this, FValidateWithMask);
}

void TdaStoredProc::ComputeCalcFields()
{
    ComputeLookupPart(this);
    TStoredProc::ComputeCalcFields();
}

// ---- record filter ------------------------------------------------------------------------

void TdaStoredProc::SetOnFilter(TdaStoredProcFilterEvent Handler)
{
    FOnFilter = std::move(Handler);
    OnFilterChanged(QStringLiteral("Local filtering is not supported on a Live-Query which contains a Where clause in the SQL string. To perform a local filter on this query, you will need to set its RequestLive property to False."));
}

void TdaStoredProc::FetchNextRecords(TSqlStatement& cursor)
{
    TStoredProc::FetchNextRecords(cursor);
    RestoreFilterCursor();
}

void TdaStoredProc::HandleDataEvent(TDataEvent event, qintptr info)
{
    TStoredProc::HandleDataEvent(event, info);
    RestoreFilterCursor();
}

bool TdaStoredProc::HasSequenceNumbers() const
{
    // Sequence numbers are reported only while no OnFilter handler is set.
    return TStoredProc::HasSequenceNumbers() && !FOnFilter;
}

void TdaStoredProc::InstallFilterAfterOpen()
{
    TStoredProc::InstallFilterAfterOpen();
    InstallOnFilterAfterOpen();
}
