#pragma once
// TdaTable: the engine's TTable with the library's per-field settings (ControlType,
// PictureMasks, LookupFields, LookupLinks), the picture check before a post, calculated
// lookup fields, an optional Query whose answer becomes the table's cursor, and the index
// and search operations of the lookup controls and dialogs.
//
// Query and TableName exclude each other: a Query with lines clears TableName,
// IndexFieldNames, MasterFields and MasterSource; a non-empty TableName clears Query. A
// Query is one read-only SQLite SELECT (its lines joined by blanks); a Query whose first
// word is "query" is query-by-example, which this database cannot run: opening fails.
//
// Steps added to the engine's: ReleaseCursor frees the lookup tables; ValidateBeforePost
// runs BeforePost, then (ValidateWithMask) the picture check; ComputeCalcFields prunes the
// lists of missing fields and fills the lookup fields before OnCalcFields.
#include "data/FieldSettings.h"
#include "data/LocateFieldValue.h"
#include "data/RecordFilter.h"
#include "platform/db/Table.h"

class TdaTable : public TTable,
                 public TdaFieldSettings,
                 public IValidateWithMaskHost,
                 public ISqlDataSet,
                 public TdaRecordFilter {
    Q_OBJECT
public:
    explicit TdaTable(QObject* Owner = nullptr);
    ~TdaTable() override;

    // ---- filters ----
    // The filter text, one condition per line: the first line as written, each further
    // line added as " AND (" line ")". On an open table a new text is compiled and
    // installed at once ("Fail to set filter" when it cannot be); a closed table installs it
    // when it opens.
    const TStringList& daFilter() const { return FdaFilter; }
    void SetdaFilter(const TStringList& Lines);
    void SetdaFilterText(const QString& Text);
    QString GetFilterText() const;
    // Compiles and installs daFilter and the OnFilter record filter; the first one's result.
    bool InstallFilter();
    using TdaTableFilterEvent = std::function<void(TdaTable* Table, bool& Accept)>;
    const TdaTableFilterEvent& OnFilter() const { return FOnFilter; }
    // Acts at once on an open table; a closed one installs it when it opens.
    void SetOnFilter(TdaTableFilterEvent Handler);
    int CompiledFilterHandle() const { return FCompiledFilterHandle; }

    // ---- settings ----
    bool ValidateWithMask() const override { return FValidateWithMask; }
    void SetValidateWithMask(bool Value) override { FValidateWithMask = Value; }
    // Searches and index switches work by ranges on SQL-based databases (never the case
    // here: the branches are kept for such a database).
    bool SyncSQLByRange() const { return FSyncSQLByRange; }
    void SetSyncSQLByRange(bool Value) { FSyncSQLByRange = Value; }
    // An incremental search narrows the table to the keys that begin with the typed text.
    bool NarrowSearch() const { return FNarrowSearch; }
    void SetNarrowSearch(bool Value) { FNarrowSearch = Value; }
    // Kept and stored; the narrowed range no longer pads keys with it (see IncrementalSeek).
    quint16 NarrowSearchUpperChar() const { return FNarrowSearchUpperChar; }
    void SetNarrowSearchUpperChar(quint16 Value) { FNarrowSearchUpperChar = Value; }

    const TStringList& Query() const { return FQuery; }
    void SetQuery(const TStringList& Lines);
    void SetQueryText(const QString& Text);
    void SetTableName(const QString& Name) override;
    // "SQL" or "QBE", settled when the cursor opens with a Query; '' before.
    QString QueryLanguage() const { return FQueryLanguage; }

    // ISqlDataSet: a table has no SQL or parameters of its own.
    TStringList* SqlLines() override { return nullptr; }
    TParams* SqlParams() override { return nullptr; }
    TDataSource* SqlDataSource() const override { return nullptr; }
    TDataSource* SqlMasterSource() const override { return MasterSource(); }

    // ---- tables and indexes ----
    bool IsDBaseTable() const;
    bool IsParadoxTable() const;
    // Reads the index definitions when there are none.
    void RefreshIndexDefs();
    // The fields ("A;B") of the index named IndexName exactly (the primary key for '');
    // '' when none.
    QString GetIndexFieldsOfName(const QString& IndexName);
    QString GetFirstIndexFieldName();
    bool FirstIndexFieldMapsToIndex();
    // IndexName is "?" when no index matches.
    bool MatchIndexForFields(const QString& Fields, bool CaseSensitive, QString& IndexName, bool WholeList);
    void FindIndexForFields(const QString& Fields, bool CaseSensitive, QString& IndexName);
    // Passes: (case-insensitive, whole list), (case-sensitive, whole list),
    // (case-insensitive, prefix), (case-sensitive, prefix); the first success wins.
    void FindIndexForFieldsAnyCase(const QString& Fields, QString& IndexName);
    void SwitchToIndexNamed(const QString& IndexName);
    bool SwitchToFieldIndex(const QString& FieldName);
    bool SwitchToFirstLineIndex(const TStringList& Lines);

    // ---- ranges and searches ----
    void ClearCurrentRangeKeys();
    // A range starting at Source's values of this table's index fields (no end).
    void SetRangeFromTable(TdaTable* Source);
    // A range starting at KeyValues[0..HighIndex] (no end).
    void SetRangeFromKey(const QVariantList& KeyValues, int HighIndex);
    bool SeekNearestKey(const QString& Text, int KeyFieldIndex);
    void ResetRange();

    // ---- the table's own pictures (SQLite tables define none) ----
    void LoadTablePictures();
    const TStringList& TablePictures() const { return FTablePictures; }

    // Raised while a search or index switch runs.
    int SearchCounter() const { return FSearchCounter; }
    class TSearchScope {
    public:
        explicit TSearchScope(TdaTable* t) : FTable(t) { ++FTable->FSearchCounter; }
        ~TSearchScope() { --FTable->FSearchCounter; }
        TSearchScope(const TSearchScope&) = delete;
        TSearchScope& operator=(const TSearchScope&) = delete;
    private:
        TdaTable* FTable;
    };
    // Set while the lookup computation positions this table as a lookup table.
    bool LookupSeek = false;
    bool LookupIndexSwitch = false;
    QString LookupLinkText;

protected:
    void PrepareTableCursor() override;
    void OpenTableCursor() override;
    std::unique_ptr<TSqlStatement> CreateCursorHandle() override;
    void LoadFieldDefs(TSqlStatement& cursor) override;
    std::vector<TOrderKey> InitialOrder() override;
    void ReleaseCursor() override;
    void ValidateBeforePost() override;
    void ComputeCalcFields() override;
    void FetchNextRecords(TSqlStatement& cursor) override;
    void HandleDataEvent(TDataEvent event, qintptr info) override;
    bool HasSequenceNumbers() const override;
    bool HasOnFilter() const override { return bool(FOnFilter); }
    void RunOnFilter(bool& Accept) override { FOnFilter(this, Accept); }

private:
    bool HasQuery() const { return FQuery.Count() > 0; }
    std::unique_ptr<TSqlStatement> OpenQueryAnswer();

    TStringList FQuery;
    QString FQueryLanguage;
    TStringList FdaFilter;
    TdaTableFilterEvent FOnFilter;
    int FCompiledFilterHandle = 0;
    bool FPreparing = false;
    bool FFilterInstallPending = false;
    bool FValidateWithMask = true;
    bool FSyncSQLByRange = false;
    bool FNarrowSearch = false;
    quint16 FNarrowSearchUpperChar = 255;
    TStringList FTablePictures;
    bool FPicturesLoaded = false;
    int FSearchCounter = 0;
};

// The picture the table defines for the field (exact name); '' unless the table is a
// Paradox-style table, and always '' for SQLite tables.
QString GetTablePicture(TdaTable* Table, const QString& FieldName);
// Whether the table reaches a record whose index fields hold KeyValues[0..HighIndex] as
// text (compared without case only on a case-insensitive index): the current record when it
// holds them, else the engine's FindKey. Too many values: a warning and False.
bool FindKeyInTable(TdaTable* Table, const QVariantList& KeyValues, int HighIndex);
// FindFieldValue on the table with its search counter raised.
bool TableFindFieldValue(TdaTable* Table, const QString& Value, const QString& FieldName, TdaLocateMatchType MatchType,
                         bool CaseSensitive);
// A key value as text: integers in decimal, booleans "True"/"False", floats by the default
// float format, texts as they are, anything else ''.
QString KeyValueText(const QVariant& Value);
