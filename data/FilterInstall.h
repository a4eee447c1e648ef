#pragma once
// Installing filters on a dataset's cursor: the compiled filter text of a TdaTable and the
// record filter that runs OnFilter. Handles are the engine's (0: none).
#include "platform/db/DataSet.h"

#include <QString>

class TdaTable;

// Installs Text, compiled against the table's fields, as the table's filter in place of
// the one FilterHandle holds. A closed table that is not being prepared gets nothing (the
// preparation installs it) and True. An empty text drops the filter: True. A text that
// does not compile, or a block the engine refuses, drops the old filter: False. A constant
// that does not convert raises EConvertError, after the old filter is dropped: the table
// is never filtered by a text it no longer holds.
bool ApplyFilterText(const QString& Text, TdaTable* Table, int& FilterHandle, bool Preparing);
// Drops the engine filter FilterHandle names, if any, and sets it to 0.
void DropFilterHandle(TDataSet* DataSet, int& FilterHandle);
// Replaces the dataset's record filter with Callback (none when empty); the view is built
// again. False when the engine refuses it (FilterHandle 0).
bool InstallRecordFilter(const TDataSet::TRecordFilterCallback& Callback, TDataSet* DataSet, int& FilterHandle);
