// TDataSet: editing, posting, deleting and refreshing; write-back by rowid.
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

// Writing back needs an open dataset that is not marked read-only, a rowid column in the result
// and a table to write to. Edit, Insert, Append and Delete each check this before touching
// anything.
bool TDataSet::CanModify() const
{
    return Active() && !FReadOnly && FRowIdColumn >= 0 && !FWriteTable.isEmpty();
}

void TDataSet::SetReadOnly(bool on) { FReadOnly = on; }

static EDatabaseError ReadOnlyError() { return EDatabaseError(QStringLiteral("Cannot modify a read-only dataset")); }

void TDataSet::Edit()
{
    // Calling Edit again while already editing or inserting returns at once, so the pending edit
    // buffer is not overwritten.
    if (FState == dsEdit || FState == dsInsert)
        return;
    CheckActive();
    if (!CanModify())
        throw ReadOnlyError();
    // An empty view has no record to edit, so Edit becomes an Insert at the start.
    if (FView.empty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    if (BeforeEdit)
        BeforeEdit(this);
    FActivePos = FCur;
    // The buffer is a copy of the record's values. The record stays unchanged until Post, so
    // Cancel only has to drop the buffer.
    FEditBuffer = FRecords[size_t(FView[size_t(FCur)])].Values;
    SetState(dsEdit);
    DataEvent(deRecordChange, 0);
    if (AfterEdit)
        AfterEdit(this);
}

void TDataSet::Insert() { BeginInsert(false); }

void TDataSet::Append() { BeginInsert(true); }

// A blank record is appended to FRecords and its index is spliced into FView at the chosen
// position. The new row is therefore visible in the view before any row exists in the table.
void TDataSet::BeginInsert(bool atEnd)
{
    CheckActive();
    if (!CanModify())
        throw ReadOnlyError();
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(this);
    // Remembered so that cancelling the insert can put the cursor back.
    FPosBeforeInsert = FCur;
    // Append places the row after the last view entry, and Insert places it at the current
    // position, or at 0 when no record is current. Example: with 5 rows and FCur 2, Insert gives
    // pos 2 and Append gives pos 5.
    const int pos = atEnd ? int(FView.size()) : (FCur < 0 ? 0 : FCur);
    TDbRecord rec;
    rec.Values.assign(FFieldDefs.size(), QVariant());
    FRecords.push_back(std::move(rec));
    ++FRecordsStamp;
    FView.insert(FView.begin() + pos, int(FRecords.size()) - 1);
    FViewPosDirty = true;
    FCur = FActivePos = pos;
    FEditBuffer.assign(FFieldDefs.size(), QVariant());
    FBof = false;
    // FEof is only set for Append, since only then is the new row at the end.
    FEof = atEnd;
    SetState(dsInsert);
    DoOnNewRecord();
    // Cleared after OnNewRecord runs, so whatever that handler set does not by itself count as a
    // modification when CheckBrowseMode decides between Post and Cancel.
    FModified = false;
    DataEvent(deDataSetChange, 0);
    if (AfterInsert)
        AfterInsert(this);
}

void TDataSet::DoOnNewRecord()
{
    if (OnNewRecord)
        OnNewRecord(this);
}

void TDataSet::UpdateRecord()
{
    // Set-key state is accepted here, unlike in Post. The method only broadcasts deUpdateRecord.
    if (FState != dsEdit && FState != dsInsert && FState != dsSetKey)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    DataEvent(deUpdateRecord, 0);
}

void TDataSet::ValidateBeforePost()
{
    if (BeforePost)
        BeforePost(this);
}

void TDataSet::CheckRequiredFields()
{
    // Only data fields that are required, writable and still null fail. The first such field
    // receives focus, and the exception stops the post before any SQL runs.
    for (const auto& f : FFields)
        if (f->FieldKind() == fkData && f->Required() && !f->ReadOnly() && f->IsNull()) {
            f->FocusControl();
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel()));
        }
}

void TDataSet::Post()
{
    CheckActive();
    if (FState != dsEdit && FState != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // Collecting pending values, BeforePost and the required-field check all run before any write.
    // An exception from any of them leaves the dataset in edit or insert with its buffer intact.
    UpdateRecord();
    DataEvent(deCheckBrowseMode, 0);
    ValidateBeforePost();
    CheckRequiredFields();
    FActivePos = FCur;
    const int recIndex = FView[size_t(FCur)];
    TDbRecord& rec = FRecords[size_t(recIndex)];
    ++FRecordsStamp;
    if (FState == dsInsert) {
        // Only non-null buffer values are inserted. The new rowid comes from the connection and is
        // added to the rowid index only if that index has been built.
        const qint64 rowId = WriteInsert(FEditBuffer);
        rec.RowId = rowId;
        rec.Values = FEditBuffer;
        if (FRowIdIndexBuilt)
            FRowIdIndex[rowId] = recIndex;
    } else {
        const qint64 rowId = WriteUpdate(rec.RowId, rec.Values, FEditBuffer);
        // The update statement returns the row's rowid, which can differ from the old one. When it
        // does, the index entry moves from the old id to the new one.
        if (rowId != rec.RowId) {
            if (FRowIdIndexBuilt) {
                FRowIdIndex.erase(rec.RowId);
                FRowIdIndex[rowId] = recIndex;
            }
            rec.RowId = rowId;
        }
        rec.Values = FEditBuffer;
    }
    // The row is read back by rowid. Values the database stored itself, such as column defaults,
    // therefore replace those from the buffer.
    RefetchRow(rec);
    FEditBuffer.clear();
    SetState(dsBrowse);
    PlaceRecordAfterPost(recIndex);
    DataEvent(deDataSetChange, 0);
    if (AfterPost)
        AfterPost(this);
}

void TDataSet::PlaceRecordAfterPost(int recordIndex)
{
    // Without a sort order, range or filter, the posted record keeps its place. Otherwise the view
    // is rebuilt and the cursor follows the record, or keeps its old position if the record no
    // longer appears in the view.
    if (FOrder.empty() && !FRangeActive && !AnyFilterActive())
        return;
    RebuildView();
    const int pos = ViewPosOfRecord(recordIndex);
    if (pos >= 0)
        FCur = pos;
    FActivePos = FCur;
    FBof = FEof = false;
    if (FView.empty())
        FBof = FEof = true;
}

void TDataSet::DoCancelInsert()
{
    const int recIndex = FView[size_t(FCur)];
    FView.erase(FView.begin() + FCur);
    // The blank record is removed only when it is still last in FRecords. Otherwise it is just
    // marked deleted, so the indexes held in FView stay valid.
    if (recIndex == int(FRecords.size()) - 1)
        FRecords.pop_back();
    else
        FRecords[size_t(recIndex)].Deleted = true;
    FViewPosDirty = true;
    int pos = FPosBeforeInsert;
    // The pre-insert position is clamped to the shrunken view. Example: FPosBeforeInsert 4 with 3
    // rows left gives 2, and -1 with rows present gives 0.
    if (pos >= int(FView.size()))
        pos = int(FView.size()) - 1;
    if (pos < 0 && !FView.empty())
        pos = 0;
    FCur = FActivePos = FView.empty() ? -1 : pos;
    FBof = FCur <= 0;
    FEof = FView.empty();
}

void TDataSet::Cancel()
{
    if (FState == dsSetKey) {
        SetState(dsBrowse);
        DataEvent(deDataSetChange, 0);
        return;
    }
    if (FState != dsEdit && FState != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(this);
    const bool inserting = FState == dsInsert;
    if (inserting)
        DoCancelInsert();
    FEditBuffer.clear();
    SetState(dsBrowse);
    DataEvent(deDataSetChange, 0);
    if (AfterCancel)
        AfterCancel(this);
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting an unposted insert just cancels it, and nothing is sent to the table.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FView.empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify())
        throw ReadOnlyError();
    DataEvent(deCheckBrowseMode, 0);
    if (BeforeDelete)
        BeforeDelete(this);
    const int recIndex = FView[size_t(FCur)];
    // The table row is deleted before any in-memory state changes, so a failing write leaves the
    // dataset as it was.
    WriteDelete(FRecords[size_t(recIndex)].RowId);
    FRecords[size_t(recIndex)].Deleted = true;
    if (FRowIdIndexBuilt)
        FRowIdIndex.erase(FRecords[size_t(recIndex)].RowId);
    FView.erase(FView.begin() + FCur);
    FViewPosDirty = true;
    // The cursor keeps its position, which now holds the following record. If it was on the last
    // row it moves back one, and on an empty view it becomes -1.
    if (FCur >= int(FView.size()))
        FCur = int(FView.size()) - 1;
    FActivePos = FCur;
    FEditBuffer.clear();
    if (FState != dsBrowse)
        SetState(dsBrowse);
    FBof = FCur <= 0;
    FEof = FView.empty();
    DataEvent(deDataSetChange, 0);
    if (AfterDelete)
        AfterDelete(this);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode, 0);
    // Modified edits and inserts are posted and unmodified ones are cancelled. Key entry is always
    // cancelled.
    switch (FState) {
    case dsEdit:
    case dsInsert:
        UpdateRecord();
        if (FModified)
            Post();
        else
            Cancel();
        break;
    case dsSetKey:
        Cancel();
        break;
    default:
        break;
    }
}

void TDataSet::Refresh()
{
    if (FFilterDepth > 0 || FRebuilding) {
        // Asked for from inside a filter callback: the rows stay while they are looked at;
        // the view is built again once the running pass ends.
        FRebuildPending = true;
        return;
    }
    // A pending edit is posted or cancelled first, because the re-read below discards all records.
    CheckBrowseMode();
    const TBookmark bm = GetBookmark();
    const int oldPos = FCur;
    std::unique_ptr<TSqlStatement> cursor = CreateCursorHandle();
    // The fields stand for the columns read at Open; a result of another shape cannot be
    // shown through them.
    const int columns = cursor->ColumnCount() - (RowIdColumn() >= 0 ? 1 : 0);
    // When a rowid column is present the cursor carries it as an extra column. Example: 4 fields
    // plus rowid gives 5 columns, which counts as 4 after the subtraction.
    if (columns != int(FFieldDefs.size()))
        throw EDatabaseError(QStringLiteral("%1: The columns of the result have changed; close and open it again").arg(Name()));
    FRecords.clear();
    // The rowid index is marked unbuilt, so Post and Delete skip updating it until it is built
    // again.
    FRowIdIndex.clear();
    FRowIdIndexBuilt = false;
    FView.clear();
    ++FGeneration;
    ++FRecordsStamp;
    FCur = -1;
    FetchNextRecords(*cursor);
    cursor.reset();
    RebuildView();
    const int rec = RecordIndexOfBookmark(bm);
    const int pos = rec >= 0 ? ViewPosOfRecord(rec) : -1;
    // The cursor goes back to the bookmarked record if it survived. Otherwise the old position is
    // clamped. Example: oldPos 9 with 6 rows gives 5.
    if (pos >= 0)
        FCur = pos;
    else if (!FView.empty())
        FCur = std::clamp(oldPos, 0, int(FView.size()) - 1);
    FActivePos = FCur;
    // On an empty view FCur stays -1, so both FBof and FEof become true.
    FBof = FCur <= 0;
    FEof = FView.empty();
    DataEvent(deDataSetChange, 0);
}

// ---- write-back ---------------------------------------------------------------------------

static QString ColumnOf(const TFieldDef& def) { return QuoteIdent(def.Origin.isEmpty() ? def.Name : def.Origin); }

qint64 TDataSet::WriteInsert(const std::vector<QVariant>& values)
{
    TDatabase* db = Database();
    QStringList cols, marks;
    QVariantList binds;
    for (size_t c = 0; c < values.size(); ++c)
        if (values[c].isValid() && !values[c].isNull()) {
            cols << ColumnOf(FFieldDefs[c]);
            marks << QStringLiteral("?");
            binds << values[c];
        }
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(FWriteTable)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(FWriteTable, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    TSqlStatement st(db->Connection().Handle(), sql);
    for (int i = 0; i < binds.size(); ++i)
        st.Bind(i + 1, binds[i]);
    st.Step();
    return db->Connection().LastInsertRowId();
}

qint64 TDataSet::WriteUpdate(qint64 rowId, const std::vector<QVariant>& oldValues, const std::vector<QVariant>& newValues)
{
    QStringList sets;
    QVariantList binds;
    for (size_t c = 0; c < newValues.size(); ++c) {
        const bool oldNull = !oldValues[c].isValid() || oldValues[c].isNull();
        const bool newNull = !newValues[c].isValid() || newValues[c].isNull();
        // A column is written only when its nullness changed, or when both values are non-null and
        // the type or stored value differs. Example: old int 5 and new double 5.0 is written
        // because the types differ.
        if (oldNull == newNull && (newNull || (oldValues[c].typeId() == newValues[c].typeId()
                                                 && CompareStorageValues(oldValues[c], newValues[c]) == 0)))
            continue;
        sets << ColumnOf(FFieldDefs[c]) + QStringLiteral(" = ?");
        binds << newValues[c];
    }
    if (sets.isEmpty())
        return rowId;
    TDatabase* db = Database();
    TSqlStatement st(db->Connection().Handle(),
                     QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? RETURNING rowid").arg(FWriteTable, sets.join(QStringLiteral(", "))));
    int i = 1;
    for (const QVariant& v : binds)
        st.Bind(i++, v);
    // The rowid binds last, after one placeholder for each SET column.
    st.Bind(i, rowId);
    // No returned row means no row with that rowid exists any more.
    if (!st.Step())
        throw EDatabaseError(QStringLiteral("Record/Key deleted."));
    const qint64 newRowId = st.Column(0).toLongLong();
    while (st.Step()) {
    }
    return newRowId;
}

void TDataSet::WriteDelete(qint64 rowId)
{
    TDatabase* db = Database();
    TSqlStatement st(db->Connection().Handle(), QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(FWriteTable));
    st.Bind(1, rowId);
    st.Step();
}

// The stamp is bumped even when nothing is read. If no row with the rowid exists, the record keeps
// its values. Columns are selected in FFieldDefs order, so result column c fills Values[c].
void TDataSet::RefetchRow(TDbRecord& record)
{
    ++FRecordsStamp;
    if (FWriteTable.isEmpty() || FFieldDefs.empty())
        return;
    QStringList cols;
    for (const auto& def : FFieldDefs)
        cols << ColumnOf(def);
    TSqlStatement st(Database()->Connection().Handle(),
                     QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(cols.join(QLatin1Char(',')), FWriteTable));
    st.Bind(1, record.RowId);
    if (st.Step())
        for (size_t c = 0; c < FFieldDefs.size(); ++c)
            record.Values[c] = st.Column(int(c));
}
