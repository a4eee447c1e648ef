#pragma once
// The lookup tables an extended dataset owns for its LookupFields lines: one read-only
// TdaTable per (database, table, link) in use, with the link text it was opened for and the
// flags of the current calculation pass. Tables are freed last first.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TField;
class TdaTable;

struct TdaLookupTableEntry {
    std::unique_ptr<TdaTable> Table;
    QString Link;          // the LookupLinks line it serves
    bool Synced = false;   // sought in this pass
    bool Found = false;    // and found
    int FoundPos = -1;     // the view position of the record found
    // Keys sought before and the view position each one found (-1: none). The table is a
    // snapshot that nobody else moves through its order, so a key finds the same record
    // again; the memo is dropped when the table's view changes size or the table reopens.
    QHash<QString, int> Memo;
    QHash<qint64, int> IntMemo;   // single whole-number keys
    int MemoViewCount = -1;
};

// One LookupFields line taken apart, with its LookupLinks line.
struct TdaLookupLine {
    bool Valid = false;
    QString CalcField, DatabaseName, TableName, DisplayField, IndexName;
    QString IndexFields;    // "A;B" when the line names the index by its fields
    QString Link;           // the LookupLinks line of the same index
    QStringList LinkItems;  // its items
    int Entry = -1;         // the table serving it, once known
    // Fields found once while the dataset is open (null: look again).
    TField* Calc = nullptr;
    TField* Display = nullptr;
    std::vector<TField*> Masters;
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

    // The lines as last taken apart, and the lists they were taken from (they are taken
    // apart again only when the lists change).
    std::vector<TdaLookupLine> Lines;
    QStringList ParsedFields, ParsedLinks;
    // The lists as they were when last pruned of missing fields while the dataset is open.
    bool Pruned = false;
    QStringList PrunedFields, PrunedLinks, PrunedControlType;
    // Forgets what was found for the open dataset (fields, tables' records).
    void ForgetFound();

private:
    std::vector<TdaLookupTableEntry> FEntries;
};
