/*
 * Opening or executing the procedure always throws EDatabaseError with NotSupportedText; ExecProc
 * first requires the dataset to be inactive.
 */
#include "platform/db/StoredProc.h"
#include "platform/db/Sqlite.h"

TStoredProc::TStoredProc(QObject* owner) : TDataSet(owner) {}
TStoredProc::~TStoredProc() { Close(); }

void TStoredProc::ExecProc()
{
    CheckInactive();
    throw EDatabaseError(NotSupportedText());
}

std::unique_ptr<TSqlStatement> TStoredProc::CreateCursorHandle()
{
    throw EDatabaseError(NotSupportedText());
}
