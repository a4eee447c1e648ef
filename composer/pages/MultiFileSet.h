#pragma once
// The working set of pages 3 to 5 while several files are selected: one row in the cache
// folder ("multiset.db") with the fields of a file's rows (Description, "Key Word 1" ..
// "Key Word 10" and the TagSettings fields). The pages are bound to it instead of the last
// single file's rows, so what is typed then goes into no file's records; the Update writes
// it into every selected file.
#include <QString>

class TDataSet;
class TdaTable;
class TMainData;

class TMultiFileSet {
public:
    explicit TMultiFileSet(TMainData& data);

    // The working row's dataset (open once Fill has run).
    TdaTable* Table() const { return FTable; }

    // Makes the one working row from what the pages showed: the current records of
    // `keywords` and `settings` (their edit buffers included) and `description`; null
    // datasets give empty values. The row is posted to the cache, not to any file.
    void Fill(TDataSet* keywords, TDataSet* settings, const QString& description);
    void Close();

private:
    void Prepare();

    TMainData& FData;
    TdaTable* FTable;
    bool FPrepared = false;
};
