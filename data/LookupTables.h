#pragma once
// The lookup tables an extended dataset owns for its LookupFields lines: one read-only
// TdaTable per (database, table, link) in use, with the link text it was opened for and the
// flags of the current calculation pass. Tables are freed last first.
#include <QString>
#include <memory>
#include <vector>

class TdaTable;

struct TdaLookupTableEntry {
    std::unique_ptr<TdaTable> Table;
    QString Link;          // the LookupLinks line it serves
    bool Synced = false;   // sought in this pass
    bool Found = false;    // and found
};

class TdaLookupTables {
public:
    TdaLookupTables();
    ~TdaLookupTables();
    TdaLookupTables(const TdaLookupTables&) = delete;
    TdaLookupTables& operator=(const TdaLookupTables&) = delete;

    int Count() const { return int(FEntries.size()); }
    TdaLookupTableEntry& operator[](int i) { return FEntries[size_t(i)]; }
    TdaLookupTableEntry& Add(std::unique_ptr<TdaTable> table, const QString& link);
    // Frees every table, the last first.
    void Clear();

private:
    std::vector<TdaLookupTableEntry> FEntries;
};
