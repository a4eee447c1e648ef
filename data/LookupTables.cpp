/*
 * Keeps the lookup tables in a vector: Add appends an entry and returns a reference that a later
 * Add may invalidate. Clear frees the entries newest first, then ForgetFound drops each line's
 * table index and cached fields and clears Pruned.
 */
#include "data/LookupTables.h"
#include "data/DaTable.h"

TdaLookupTables::TdaLookupTables() = default;

TdaLookupTables::~TdaLookupTables() { Clear(); }

TdaLookupTableEntry& TdaLookupTables::Add(std::unique_ptr<TdaTable> table, const QString& link)
{
    TdaLookupTableEntry e;
    e.Table = std::move(table);
    e.Link = link;
    FEntries.push_back(std::move(e));
    return FEntries.back();
}

void TdaLookupTables::Clear()
{
    while (!FEntries.empty())
        FEntries.pop_back();
    ForgetFound();
}

void TdaLookupTables::ForgetFound()
{
    for (TdaLookupLine& line : Lines) {
        line.Entry = -1;
        line.Calc = line.Display = nullptr;
        line.Masters.clear();
    }
    for (TdaLookupTableEntry& e : FEntries) {
        e.Memo.clear();
        e.IntMemo.clear();
        e.MemoViewCount = -1;
    }
    Pruned = false;
}
