// Installing the compiled filter text and the record filter on a dataset's cursor.
#include "data/FilterInstall.h"
#include "data/DaTable.h"
#include "data/FilterCompiler.h"
#include "platform/db/FilterExpression.h"

bool ApplyFilterText(const QString& Text, TdaTable* Table, int& FilterHandle, bool Preparing)
{
    if (!Table)
        return false;
    if (!Table->Active() && !Preparing) {
        FilterHandle = 0;
        return true;
    }
    if (Text.trimmed().isEmpty()) {
        DropFilterHandle(Table, FilterHandle);
        return true;
    }
    QByteArray block;
    try {
        block = CompileFilterText(Text, Table);
    } catch (...) {
        // The old filter goes first: the table must not stay filtered by a text it no
        // longer holds.
        DropFilterHandle(Table, FilterHandle);
        throw;
    }
    if (block.isEmpty()) {
        DropFilterHandle(Table, FilterHandle);
        return false;
    }
    // The old filter is replaced in the same step, so the view is built once.
    QString error;
    FilterHandle = AddFilterExpression(Table, block, FilterHandle, &error);
    return FilterHandle != 0;
}

void DropFilterHandle(TDataSet* DataSet, int& FilterHandle)
{
    if (FilterHandle && DataSet)
        DataSet->DropRecordFilter(FilterHandle);
    FilterHandle = 0;
}

bool InstallRecordFilter(const TDataSet::TRecordFilterCallback& Callback, TDataSet* DataSet, int& FilterHandle)
{
    if (!DataSet)
        return false;
    if (!Callback) {
        DropFilterHandle(DataSet, FilterHandle);
        return true;
    }
    FilterHandle = DataSet->ReplaceRecordFilter(FilterHandle, Callback);
    return FilterHandle != 0;
}
