#pragma once
// TTable: a dataset over one table by name. Names compare without case and without a ".db"
// extension; a name with ".db" that is not a table of the database is a file table (its own
// SQLite file in the database's folder, or in the folder named by DatabaseName).
//
// Rows show in the order of the active index: IndexFieldNames ("A;B"), else IndexName,
// else the primary key, else the order of insertion. Ranges and key searches work on that
// order: SetKey/EditKey + GotoKey/GotoNearest, FindKey/FindNearest, SetRangeStart/End,
// EditRangeStart/End, ApplyRange, SetRange and CancelRange.
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"

#include <memory>

class TDataSource;
class TMasterDataLink;

enum TIndexOption : unsigned { ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8, ixExpression = 16 };
using TIndexOptions = unsigned;

struct TIndexDef {
    QString Name;          // "" for the primary key
    QString Fields;        // "A;B"
    TIndexOptions Options = 0;
    QStringList FieldList() const { return Fields.split(QLatin1Char(';'), Qt::SkipEmptyParts); }
};

class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(QObject* owner = nullptr);
    ~TTable() override;

    QString TableName() const { return FTableName; }
    virtual void SetTableName(const QString& name);
    bool Exists();
    // The table as SQL reaches it (resolves and attaches file tables).
    TTableRef TableRef();

    // ---- indexes ----
    const std::vector<TIndexDef>& IndexDefs();
    void UpdateIndexDefs();
    // The definition named `name` ("PrimaryKey" or "" finds the primary key), or null.
    const TIndexDef* FindIndex(const QString& name);
    QString IndexName() const { return FIndexName; }
    void SetIndexName(const QString& name);
    QString IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    int IndexFieldCount() const { return int(Order().size()); }
    TField* IndexFields(int i) const;
    // The definition behind the active order: IndexName's (the primary key for an empty
    // name); null when IndexFieldNames sets the order or the table has no such index.
    const TIndexDef* ActiveIndexDef();
    // Whether the active order compares text without regard to case.
    bool ActiveIndexCaseInsensitive() const;

    // ---- keys and ranges ----
    void SetKey();
    void EditKey();
    bool GotoKey();
    void GotoNearest();
    bool FindKey(const QVariantList& values);
    // The view position of the first record whose leading index fields hold `values` (each
    // converted as its field takes it), without moving or telling anyone; -1 when there is
    // none or a value cannot be one of its field.
    int FindKeyPos(const QVariantList& values) const;
    void FindNearest(const QVariantList& values);
    void SetRangeStart();
    void SetRangeEnd();
    void EditRangeStart();
    void EditRangeEnd();
    void ApplyRange();
    void CancelRange();
    void SetRange(const QVariantList& startValues, const QVariantList& endValues);
    // A range of the rows whose leading index fields hold `values`, the last of them (a
    // text) as a beginning: {"ab"} keeps "ab", "abc" and "abĀ", and nothing else.
    void SetPrefixRange(const QVariantList& values);
    // Whether a range start / end key has been set since the last CancelRange.
    bool RangeStartAssigned() const { return FKeys[kiRangeStart].Assigned; }
    bool RangeEndAssigned() const { return FKeys[kiRangeEnd].Assigned; }
    // Forgets the range start and end keys without applying anything.
    void ClearRangeKeys();
    // For the key buffer in use: how many index fields count (0: all), and exclusiveness.
    int KeyFieldCount() const;
    void SetKeyFieldCount(int n);
    bool KeyExclusive() const;
    void SetKeyExclusive(bool on);

    // ---- master and detail ----
    // With a master source, the table shows only the rows whose leading index fields hold
    // the values of the master's current record in MasterFields ("A;B"); a new row takes
    // those values.
    TDataSource* MasterSource() const;
    void SetMasterSource(TDataSource* source);
    QString MasterFields() const { return FMasterFields; }
    void SetMasterFields(const QString& fields);

    // ---- table operations ----
    // Creates the table with these columns (declared types from the field types) and, when
    // given, this primary key.
    void CreateTable(const std::vector<TFieldDef>& defs, const QStringList& primaryKey = {});
    void EmptyTable();
    void DeleteTable();

protected:
    // The table's preparation and cursor-open steps (subclasses run the inherited step).
    virtual void PrepareTableCursor();
    virtual void OpenTableCursor() { TDataSet::OpenCursor(); }
    void PrepareCursor() override { PrepareTableCursor(); }
    void OpenCursor() override { OpenTableCursor(); }
    std::unique_ptr<TSqlStatement> CreateCursorHandle() override;
    // The rows, and the order of the primary key from its index (so the view needs no sort).
    void FetchNextRecords(TSqlStatement& cursor) override;
    void LoadFieldDefs(TSqlStatement& cursor) override;
    std::vector<TOrderKey> InitialOrder() override;
    void ReleaseCursor() override;
    void InstallFilterAfterOpen() override;
    void DoOnNewRecord() override;

public:
    // Called by the master link when the master's record changes.
    void MasterChanged();

private:
    enum TKeyIndex { kiLookup, kiRangeStart, kiRangeEnd, kiCount };
    struct TKeyBuffer {
        std::vector<QVariant> Values;
        int FieldCount = 0;
        bool Exclusive = false;
        bool Assigned = false;
    };
    void EnterKeyState(TKeyIndex which, bool clear);
    std::vector<QVariant> KeyValues(const TKeyBuffer& buffer, bool trailingNullsOpen) const;
    void AssignKeyValues(const QVariantList& values);
    void ApplyOrder();

    QString FTableName;
    QString FIndexName;
    QString FIndexFieldNames;
    std::vector<TIndexDef> FIndexDefs;
    bool FIndexDefsRead = false;
    QString FKeyOrderSql;   // the rowids in primary-key order, for the cursor being read
    TTableRef FRef;
    TKeyBuffer FKeys[kiCount];
    TKeyIndex FKeyIndex = kiLookup;
    std::unique_ptr<TMasterDataLink> FMasterLink;
    QString FMasterFields;
};
