#pragma once
// TDataSet: a cursor over an in-memory snapshot of a result (rows with their rowid).
//
// Opening runs the dataset's SELECT once and keeps every row. The records are shown in a
// "view": the current order (natural, or by the fields of an index), cut to the active
// range and passed through the record filter. Positions (RecNo, the data links' record
// windows, CompareBookmarks) are positions in that view. Bookmarks name the rowid where
// there is one, so they stay valid across Refresh; otherwise a snapshot ordinal that a
// Refresh makes invalid.
//
// Editing works on an edit buffer; Post writes it back by rowid (tables, and single-table
// queries asked to be live) and re-reads the row. The row being inserted lives in the view
// until Post or Cancel. Data sources and links hear of every change through DataEvent;
// DisableControls holds the notifications back and EnableControls ends in one
// deDataSetChange.
//
// Override points, in the order Open calls them: PrepareCursor, OpenCursor (which runs
// CreateCursorHandle, LoadFieldDefs, FetchNextRecords and InitialOrder), then, once the
// dataset browses, InstallFilterAfterOpen (the after-open step: fires AfterOpen). Close
// calls ReleaseCursor. Post calls ValidateBeforePost (the before-post step: fires
// BeforePost), checks required fields, then WriteInsert / WriteUpdate. Tables name their
// steps PrepareTableCursor / OpenTableCursor, queries OpenQueryCursor.
#include "platform/Component.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Field.h"
#include "platform/Exception.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataSource;
class TDatabase;
class TSqlStatement;
struct TTableRef;

// One column of the result as the engine describes it.
struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
    QString Origin;   // the table's column behind it (empty for expressions)
};

// One row of the snapshot.
struct TDbRecord {
    qint64 RowId = 0;        // 0 while an inserted row is not yet posted
    bool Deleted = false;
    std::vector<QVariant> Values;   // per result column, storage form
};

// One field of the current ordering.
struct TOrderKey {
    int Column = 0;          // result column (0-based)
    bool Descending = false;
    bool CaseInsensitive = false;
};

class TDataSet : public TComponent {
    Q_OBJECT
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // ---- connection ---------------------------------------------------------------------
    QString DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    QString SessionName() const { return FSessionName; }
    void SetSessionName(const QString& name);
    // A database given directly (tests, tools); otherwise found by session and name.
    void SetDatabase(TDatabase* db);
    TDatabase* Database();

    // ---- lifecycle ----------------------------------------------------------------------
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    void Open();
    void Close();
    TDataSetState State() const { return FState; }

    // ---- fields -------------------------------------------------------------------------
    const std::vector<TFieldDef>& FieldDefs() const { return FFieldDefs; }
    // Reads the column definitions without opening (nothing to do while open).
    void UpdateFieldDefs();
    int FieldCount() const { return int(FFields.size()); }
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const;   // EDatabaseError "Field 'X' not found"
    QStringList FieldNames() const;
    // Values of "A;B": one value, or a list for several names.
    QVariant FieldValues(const QString& names) const;
    void SetFieldValues(const QString& name, const QVariant& value);
    // Persistent fields, added while closed. Calculated and lookup fields join the fields
    // the result brings; persistent data fields replace them (only those are shown).
    TField* AddField(std::unique_ptr<TField> field, const QString& name, TFieldKind kind = fkData);
    TField* AddCalcField(const QString& name, TFieldType type, int size = 0);
    bool DefaultFields() const { return FDefaultFields; }

    // ---- navigation ---------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);    // returns the distance moved
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty() const { return FView.empty(); }
    int RecNo() const;           // 1-based position in the view; 0 when empty
    void SetRecNo(int recNo);
    int RecordCount() const;     // rows in the view, the unposted insert row not counted
    bool IsSequenced() const { return HasSequenceNumbers(); }

    // ---- editing ------------------------------------------------------------------------
    bool CanModify() const;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on);
    bool Modified() const { return FModified; }
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void Refresh();
    void CheckBrowseMode();
    // Asks the data links to write their pending input into the fields.
    void UpdateRecord();

    // ---- search -------------------------------------------------------------------------
    // Moves to the first record whose fields ("A;B") hold the values (one value, or a list
    // for several fields). True when found; the position is unchanged otherwise.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    // The values of `resultFields` in the first matching record, without moving.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);
    // Whether `fields` are the leading fields of the current order; with string fields among
    // them the order must compare text with or without case as `caseInsensitive` says.
    bool MapsToIndex(const std::vector<TField*>& fields, bool caseInsensitive) const;

    // ---- reading records without moving ---------------------------------------------------
    // The storage value of `field` in the record at view position `viewPos` (0-based), as the
    // field would read it there; the current record and the links' windows stay as they are.
    // Calculated and lookup fields are computed for that record. EDatabaseError when the
    // position lies outside the view.
    QVariant FieldDataAt(const TField* field, int viewPos) const;
    // The first view position from `fromPos` on (towards the end) whose storage value of the
    // data field `field` passes `test`; -1 when none does. Nothing moves.
    int ScanView(int fromPos, const TField* field, const std::function<bool(const QVariant&)>& test) const;

    // ---- bookmarks ----------------------------------------------------------------------
    TBookmark GetBookmark() const;
    // The bookmark of the active record (the row a data link has made the one fields read);
    // the current record's when no link has moved it.
    TBookmark ActiveBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);     // EDatabaseError when not valid
    bool BookmarkValid(const TBookmark& bookmark) const;
    // -1, 0 or 1 by position in the current order; empty bookmarks sort first.
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark.clear(); }

    // ---- controls -----------------------------------------------------------------------
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    // Makes the active record (the row fields read) the current record again.
    void UpdateCursorPos() { FActivePos = FCur; }
    // Tells every link the data changed (after outside changes to the records).
    void Resync() { DataEvent(deDataSetChange, 0); }

    // ---- filters ------------------------------------------------------------------------
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool on);
    std::function<void(TDataSet*, bool& accept)> OnFilterRecord;
    void SetOnFilterRecord(std::function<void(TDataSet*, bool& accept)> handler);
    // Filters installed on the cursor (record callbacks, e.g. compiled filter texts): a
    // record shows when every active one accepts it, whatever Filtered says. The callback
    // reads fields as usual (the dataset is in dsFilter on the record).
    using TRecordFilterCallback = std::function<bool(TDataSet*)>;
    int AddRecordFilter(TRecordFilterCallback filter, bool active = true);   // answers a handle
    void SetRecordFilterActive(int handle, bool active);
    void DropRecordFilter(int handle);
    // Drops `oldHandle` (0: none) and installs `filter` in its place, building the view once.
    int ReplaceRecordFilter(int oldHandle, TRecordFilterCallback filter);
    // Runs the records through the filters again (after a filter's condition changed),
    // keeping the current record where it stays, and tells the links.
    void RefilterView();
    // Whether a filter is looking at a record now (inside a filter callback). Moving,
    // reading other records and asking for a new view are allowed there: fields keep
    // reading the record under test, the position comes back afterwards, the links hear
    // nothing, and a new view is built once the running pass ends.
    bool InFilterPass() const { return FFilterDepth > 0; }
    // Whether any filter (OnFilterRecord while Filtered, or an active installed one) applies.
    bool AnyFilterActive() const;

    // ---- events -------------------------------------------------------------------------
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;

    // ---- for data sources, links and fields ----------------------------------------------
    // 0-based position of the current record in the view; -1 when empty.
    int CursorPos() const { return FCur; }
    // Rows in the view, the insert row included.
    int ViewCount() const { return int(FView.size()); }
    // The row field getters read: normally the current one; data links set it for a moment.
    int ActivePos() const { return FActivePos; }
    void SetActivePos(int pos);
    void DataEvent(TDataEvent event, qintptr info);
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    QVariant GetFieldData(const TField* field) const;
    // The stored value of a data field in the record fields read now, without a copy (a
    // filter pass reads every record); null when the field is not a data field read from a
    // record (calculated, in an edit or key buffer): use GetFieldData then.
    const QVariant* StoredFieldData(const TField* field) const;
    void SetFieldData(TField* field, const QVariant& storage);
    int FieldIndexOf(const TField* field) const;
    void MoveField(TField* field, int newIndex);

protected:
    // Override points (see the top of this file).
    virtual void PrepareCursor() {}
    // Runs the cursor: handle, field definitions, rows, order and view.
    virtual void OpenCursor();
    virtual std::unique_ptr<TSqlStatement> CreateCursorHandle() = 0;
    virtual void LoadFieldDefs(TSqlStatement& cursor);
    virtual void FetchNextRecords(TSqlStatement& cursor);
    virtual std::vector<TOrderKey> InitialOrder() { return {}; }
    virtual void InstallFilterAfterOpen();
    virtual void ReleaseCursor() {}
    virtual bool HasSequenceNumbers() const { return true; }
    virtual void ValidateBeforePost();
    virtual void ComputeCalcFields();
    // The new-record step of Insert and Append: fires OnNewRecord.
    virtual void DoOnNewRecord();
    virtual void HandleDataEvent(TDataEvent event, qintptr info);
    // Writes the edit buffer back; answers the new rowid for inserts.
    virtual qint64 WriteInsert(const std::vector<QVariant>& values);
    // Answers the row's rowid afterwards (it changes with an INTEGER PRIMARY KEY).
    virtual qint64 WriteUpdate(qint64 rowId, const std::vector<QVariant>& oldValues, const std::vector<QVariant>& newValues);
    virtual void WriteDelete(qint64 rowId);
    // Whether a record passes the filter (the dataset is in dsFilter on it meanwhile).
    virtual bool RecordFilter(int recordIndex);

    // For subclasses that learn, while reading the rows, the order of a unique key from the
    // database: the rowids in that order. The first view of `order` after the rows are read
    // starts from it (checked, and sorted as usual where it does not hold).
    void SetKeyOrderRowIds(std::vector<qint64> rowIds, std::vector<TOrderKey> order);
    int RecordCountRead() const { return int(FRecords.size()); }
    // For subclasses: the hidden rowid column of the cursor (-1: none) and the table that
    // Post writes to (empty: not writable).
    void SetRowIdColumn(int column) { FRowIdColumn = column; }
    int RowIdColumn() const { return FRowIdColumn; }
    void SetWriteTarget(const QString& qualifiedTable) { FWriteTable = qualifiedTable; }
    QString WriteTarget() const { return FWriteTable; }
    std::vector<TFieldDef>& MutableFieldDefs() { return FFieldDefs; }
    void CheckActive() const;
    void CheckInactive() const;
    void CheckBrowseState() const;
    void SetState(TDataSetState state);

    // Ordering and ranges (used by tables).
    void SetOrder(std::vector<TOrderKey> order);
    const std::vector<TOrderKey>& Order() const { return FOrder; }
    // Keeps rows whose leading order keys lie between the bounds (each bound: values for
    // the first n order keys; an empty bound is open). With `prefixLastText` a text value
    // last in a bound matches every key that begins with it, so equal bounds keep exactly
    // the rows whose key begins with that text.
    void SetViewRange(std::vector<QVariant> low, bool lowExclusive, std::vector<QVariant> high, bool highExclusive,
                      bool prefixLastText = false);
    void ClearViewRange();
    bool ViewRangeActive() const { return FRangeActive; }
    // Compares a record with key values for the first keys.size() order keys.
    int CompareRecordToKey(int recordIndex, const std::vector<QVariant>& keys, bool partialLastText = false) const;
    // First view position whose record is >= key (or > key when `after`); with
    // `partialLastText` a record whose last key text begins with the key's text counts as equal.
    int LowerBoundInView(const std::vector<QVariant>& keys, bool after, bool partialLastText = false) const;
    void MoveToViewPos(int pos);   // with scroll events; clamps
    const std::vector<TDbRecord>& Records() const { return FRecords; }
    const std::vector<int>& View() const { return FView; }
    // Rebuilds the view (order, range, filter) keeping the current record when it stays.
    void RebuildView();
    // Key buffer shown to fields while in dsSetKey (tables).
    std::vector<QVariant>* FKeyBuffer = nullptr;

    void CheckRequiredFields();

private:
    // Insert (at the current record) and Append (after the last) share this.
    void BeginInsert(bool atEnd);
    void CreateFields();
    void DestroyDefaultFields();
    void DoCancelInsert();
    int ViewPosOfRecord(int recordIndex) const;
    int RecordIndexOfBookmark(const TBookmark& bookmark) const;
    void EnsureCalcFields() const;
    bool RecordMatches(int recordIndex, const std::vector<TField*>& fields, const QVariantList& values,
                       TLocateOptions options) const;
    // The view position Locate would find by the current order, or -2 when the order cannot
    // answer (the search then scans); -1 when nothing matches.
    int LocateByOrder(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options) const;
    void RefetchRow(TDbRecord& record);
    void Scrolled(int oldPos);
    void PlaceRecordAfterPost(int recordIndex);
    int ActiveRecordIndex() const;
    bool EditingActive() const;

    QString FDatabaseName;
    QString FSessionName;
    QPointer<TDatabase> FDatabase;
    TDataSetState FState = dsInactive;
    TDataSetState FStateBeforeCalc = dsInactive;
    std::vector<TFieldDef> FFieldDefs;
    std::vector<std::unique_ptr<TField>> FFields;
    std::vector<bool> FPersistent;
    bool FDefaultFields = true;
    bool FReadOnly = false;
    bool FModified = false;
    bool FFiltered = false;
    bool FBof = true;
    bool FEof = true;
    int FRowIdColumn = -1;
    QString FWriteTable;
    quint64 FGeneration = 0;
    // Raised whenever a record is added or its values change: the natural order found
    // sorted by an ordering stays known to be sorted until then.
    quint64 FRecordsStamp = 0;
    quint64 FSortedStamp = ~quint64(0);
    std::vector<TOrderKey> FSortedOrder;

    std::vector<TDbRecord> FRecords;
    std::vector<int> FView;
    // rowid -> record, built when a bookmark is first looked up (most opens never need it).
    mutable std::unordered_map<qint64, int> FRowIdIndex;
    mutable bool FRowIdIndexBuilt = false;
    void EnsureRowIdIndex() const;
    mutable std::vector<int> FViewPos;
    mutable bool FViewPosDirty = true;
    int FCur = -1;
    int FActivePos = -1;
    int FPosBeforeInsert = -1;
    std::vector<QVariant> FEditBuffer;
    std::vector<int> FKeyOrder;            // records in the order of FKeyOrderKeys, until the next view
    std::vector<TOrderKey> FKeyOrderKeys;

    std::vector<TOrderKey> FOrder;
    bool FRangeActive = false;
    std::vector<QVariant> FRangeLow, FRangeHigh;
    bool FRangeLowExclusive = false, FRangeHighExclusive = false;
    bool FRangePrefix = false;

    int FFilterRecord = -1;
    int FFilterDepth = 0;
    bool FRebuilding = false;
    bool FRebuildPending = false;
    bool FRebuildRerun = false;
    bool FReleasing = false;
    struct TInstalledFilter {
        int Handle;
        bool Active;
        // Shared, so a callback that drops filters meanwhile does not destroy itself.
        std::shared_ptr<const TRecordFilterCallback> Callback;
    };
    std::vector<TInstalledFilter> FInstalledFilters;
    int FNextFilterHandle = 1;
    mutable std::vector<QVariant> FCalcValues;
    mutable int FCalcRecord = -2;
    mutable bool FCalcDirty = true;
    mutable bool FInCalc = false;

    int FDisableCount = 0;
    TDataSetState FDisableState = dsInactive;
    bool FLayoutChangedWhileDisabled = false;
    QList<QPointer<TDataSource>> FDataSources;
};
