// TDataSet: connection, lifecycle, fields, field data and notifications.
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>
#include <cstring>
#include <string>

TDataSet::TDataSet(QObject* owner) : TComponent(owner) {}

TDataSet::~TDataSet()
{
    // Subclasses have closed already (their destructors call Close); this is a safety net
    // that must not call their overrides.
    FState = dsInactive;
    for (const auto& src : FDataSources)
        if (src)
            src->DataSetDestroyed(this);
}

// ---- connection ---------------------------------------------------------------------------

void TDataSet::SetDatabaseName(const QString& name)
{
    // Changing the name is refused while open; clearing FDatabase makes the next Database() call
    // resolve the database by session and name again.
    CheckInactive();
    FDatabaseName = name;
    FDatabase = nullptr;
}

void TDataSet::SetSessionName(const QString& name)
{
    CheckInactive();
    FSessionName = name;
    // The cached database is dropped for the same reason as with the database name.
    FDatabase = nullptr;
}

void TDataSet::SetDatabase(TDatabase* db)
{
    CheckInactive();
    FDatabase = db;
}

// A database given by SetDatabase or found earlier is opened (Open runs on every call) and
// returned. Otherwise the named session is looked up, and the database it opens by name is cached
// in FDatabase. Because FDatabase is a QPointer, it reads null once that database object is
// destroyed, and the lookup runs again.
TDatabase* TDataSet::Database()
{
    if (FDatabase) {
        FDatabase->Open();
        return FDatabase;
    }
    TSession* session = TSession::Find(FSessionName);
    if (!session)
        throw EDatabaseError(FSessionName.isEmpty() ? QStringLiteral("No database session exists")
                                                    : QStringLiteral("Session '%1' not found").arg(FSessionName));
    if (FDatabaseName.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Missing DatabaseName property").arg(Name()));
    FDatabase = session->OpenDatabase(FDatabaseName);
    return FDatabase;
}

// ---- state checks -------------------------------------------------------------------------

void TDataSet::CheckActive() const
{
    if (FState == dsInactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (FState != dsInactive)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::CheckBrowseState() const
{
    CheckActive();
    if (FState != dsBrowse)
        throw EDatabaseError(QStringLiteral("Dataset not in browse mode"));
}

// Setting the current state again does nothing, so links hear no deUpdateState; each real change
// clears FModified and notifies the links.
void TDataSet::SetState(TDataSetState state)
{
    if (FState == state)
        return;
    FState = state;
    FModified = false;
    DataEvent(deUpdateState, 0);
}

// ---- lifecycle ----------------------------------------------------------------------------

void TDataSet::Open()
{
    // An already open dataset returns here, before BeforeOpen fires.
    if (Active())
        return;
    if (BeforeOpen)
        BeforeOpen(this);
    // If preparing or running the cursor throws, the snapshot, rowid index and default fields are
    // dropped and the exception propagates. The state stays dsInactive, only persistent fields
    // remain, and AfterOpen never fires.
    try {
        PrepareCursor();
        OpenCursor();
    } catch (...) {
        ReleaseCursor();
        FRecords.clear();
        FView.clear();
        FRowIdIndex.clear();
        FRowIdIndexBuilt = false;
        DestroyDefaultFields();
        throw;
    }
    // The cursor starts on the first view row, or -1 for an empty result; Eof is true only when
    // the view is empty. The calc cache and view positions are marked stale because the records
    // were just replaced.
    FCur = FView.empty() ? -1 : 0;
    FActivePos = FCur;
    FBof = true;
    FEof = FView.empty();
    FCalcDirty = true;
    FViewPosDirty = true;
    // The state changes before the after-open step, so links have heard deUpdateState and an
    // AfterOpen handler sees dsBrowse.
    SetState(dsBrowse);
    InstallFilterAfterOpen();
    if (AfterScroll)
        AfterScroll(this);
}

void TDataSet::OpenCursor()
{
    FRecords.clear();
    FView.clear();
    FRowIdIndex.clear();
    FRowIdIndexBuilt = false;
    // FRowIdColumn is reset before CreateCursorHandle runs, so a subclass must set it there (or
    // later, before LoadFieldDefs) for the rowid column to be skipped.
    FRowIdColumn = -1;
    FWriteTable.clear();
    ++FGeneration;
    ++FRecordsStamp;
    std::unique_ptr<TSqlStatement> cursor = CreateCursorHandle();
    LoadFieldDefs(*cursor);
    CreateFields();
    FetchNextRecords(*cursor);
    // The statement is freed once every row is read; from here on everything works on FRecords.
    cursor.reset();
    // The order must be set before RebuildView, which builds the view in that order.
    FOrder = InitialOrder();
    RebuildView();
}

void TDataSet::InstallFilterAfterOpen()
{
    if (AfterOpen)
        AfterOpen(this);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Pending edits or inserts are cancelled, not posted.
    if (FState == dsEdit || FState == dsInsert)
        Cancel();
    if (BeforeClose)
        BeforeClose(this);
    {
        // The guard clears FReleasing even when ReleaseCursor throws; the exception then leaves
        // Close with the dataset still active.
        struct TReleasing {
            TDataSet* Ds;
            ~TReleasing() { Ds->FReleasing = false; }
        } releasing{this};
        FReleasing = true;
        ReleaseCursor();
    }
    // The state is set directly and deUpdateState is sent by hand after the records are cleared,
    // so links see an empty, inactive dataset. Default fields are destroyed only after that event,
    // so field pointers stay valid while links handle it.
    FState = dsInactive;
    FModified = false;
    FRecords.clear();
    FView.clear();
    FRowIdIndex.clear();
    FRowIdIndexBuilt = false;
    FEditBuffer.clear();
    FCur = FActivePos = -1;
    FBof = FEof = true;
    FRangeActive = false;
    DataEvent(deUpdateState, 0);
    DestroyDefaultFields();
    if (AfterClose)
        AfterClose(this);
}

// While open, the loaded definitions stand. Otherwise a cursor handle is created only to read
// column definitions: no rows are fetched, and the handle is freed on return.
void TDataSet::UpdateFieldDefs()
{
    if (Active())
        return;
    FRowIdColumn = -1;
    PrepareCursor();
    std::unique_ptr<TSqlStatement> cursor = CreateCursorHandle();
    LoadFieldDefs(*cursor);
}

// The hidden rowid column gets no definition, so the indexes of FFieldDefs match those of
// TDbRecord::Values. Example: three columns with the rowid at 0 give defs 0 and 1 for columns 1
// and 2. Required stays false here.
void TDataSet::LoadFieldDefs(TSqlStatement& cursor)
{
    FFieldDefs.clear();
    const int n = cursor.ColumnCount();
    for (int i = 0; i < n; ++i) {
        if (i == FRowIdColumn)
            continue;
        TFieldDef def;
        def.Name = cursor.ColumnName(i);
        def.Origin = cursor.ColumnOrigin(i);
        def.DataType = TField::TypeFromDecl(cursor.ColumnDeclType(i), def.Size);
        FFieldDefs.push_back(def);
    }
}

void TDataSet::FetchNextRecords(TSqlStatement& cursor)
{
    const int n = cursor.ColumnCount();
    const int rowIdCol = FRowIdColumn;
    // Columns whose type the declaration does not tell take it from the first value seen.
    std::vector<bool> untyped(FFieldDefs.size());
    for (size_t i = 0; i < FFieldDefs.size(); ++i)
        untyped[i] = FFieldDefs[i].DataType == ftUnknown;
    // Each value goes from SQLite's row straight into its storage form. A text equal in its
    // bytes to the one above shares that one's storage (sites, dates and times repeat), so it
    // is neither converted nor allocated again.
    sqlite3_stmt* st = cursor.Handle();
    // Indexed by cursor column i, while values are indexed by c, which lags i by one past the
    // rowid column.
    std::vector<std::string> lastText(size_t(std::max(n, 0)));
    std::vector<bool> lastWasText(size_t(std::max(n, 0)), false);
    while (cursor.Step()) {
        TDbRecord rec;
        rec.Values.reserve(size_t(n));
        // prev is read only before the push_back below, which may reallocate FRecords.
        const TDbRecord* prev = FRecords.empty() ? nullptr : &FRecords.back();
        for (int i = 0; i < n; ++i) {
            if (i == rowIdCol) {
                rec.RowId = qint64(sqlite3_column_int64(st, i));
                continue;
            }
            const size_t c = rec.Values.size();
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                rec.Values.emplace_back(qint64(sqlite3_column_int64(st, i)));
                lastWasText[size_t(i)] = false;
                break;
            case SQLITE_FLOAT:
                rec.Values.emplace_back(sqlite3_column_double(st, i));
                lastWasText[size_t(i)] = false;
                break;
            case SQLITE_TEXT: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const auto size = size_t(sqlite3_column_bytes(st, i));
                std::string& last = lastText[size_t(i)];
                // Sharing needs the same column of the previous row to have been text with
                // identical bytes. Example: "Oslo", "Oslo", "Bergen": the second copies the first
                // QVariant, and the third is decoded and becomes the new last. A NULL or number in
                // between breaks the chain.
                if (prev && lastWasText[size_t(i)] && last.size() == size && std::memcmp(last.data(), p, size) == 0) {
                    rec.Values.push_back(prev->Values[c]);
                } else {
                    rec.Values.emplace_back(QString::fromUtf8(p, qsizetype(size)));
                    last.assign(p, size);
                    lastWasText[size_t(i)] = true;
                }
                break;
            }
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
                rec.Values.emplace_back(QByteArray(p, sqlite3_column_bytes(st, i)));
                lastWasText[size_t(i)] = false;
                break;
            }
            default:
                rec.Values.emplace_back();
                lastWasText[size_t(i)] = false;
                break;
            }
        }
        FRecords.push_back(std::move(rec));
    }
    // For columns the declaration left untyped, the first non-null integer, float or blob value
    // decides the type. If only text or nulls are seen, the column is ftString with Size equal to
    // the longest text, at least 20. Example: texts of 5 and 32 characters give 32; all nulls give
    // 20.
    for (size_t c = 0; c < FFieldDefs.size(); ++c) {
        if (!untyped[c])
            continue;
        TFieldType t = ftString;
        int longest = 1;
        for (const auto& r : FRecords) {
            const QVariant& v = r.Values[c];
            if (!v.isValid() || v.isNull())
                continue;
            if (v.typeId() == QMetaType::LongLong) { t = ftInteger; break; }
            if (v.typeId() == QMetaType::Double) { t = ftFloat; break; }
            if (v.typeId() == QMetaType::QByteArray) { t = ftBlob; break; }
            longest = std::max<int>(longest, int(v.toString().size()));
        }
        FFieldDefs[c].DataType = t;
        FFieldDefs[c].Size = t == ftString ? std::max(longest, 20) : 0;
        // CreateFields made these fields as ftString; any field bound to this column with a
        // different type is replaced by one of the inferred type with the same name and binding.
        // The assignment destroys the previous object, and its FPersistent entry is kept.
        if (FFields.size() > 0)
            for (auto& f : FFields)
                if (f->FieldNo() == int(c) + 1 && f->DataType() != t) {
                    // Replace the field made before the type was known.
                    auto nf = TField::Create(t, FFieldDefs[c].Size);
                    nf->SetFieldName(f->FieldName());
                    nf->Bind(this, f->FieldNo());
                    f = std::move(nf);
                }
    }
}

// ---- fields -------------------------------------------------------------------------------

TField* TDataSet::AddField(std::unique_ptr<TField> field, const QString& name, TFieldKind kind)
{
    // Names clash case-insensitively. The field is bound to number 0 until CreateFields binds data
    // fields on open, and calculated and lookup fields keep 0. Adding any persistent data field
    // turns default fields off for every later open.
    CheckInactive();
    if (FindField(name))
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    field->SetFieldName(name);
    field->SetFieldKind(kind);
    field->Bind(this, 0);
    if (kind == fkData)
        FDefaultFields = false;
    FFields.push_back(std::move(field));
    FPersistent.push_back(true);
    return FFields.back().get();
}

TField* TDataSet::AddCalcField(const QString& name, TFieldType type, int size)
{
    return AddField(TField::Create(type, size), name, fkCalculated);
}

void TDataSet::CreateFields()
{
    // Persistent data fields bind to the result column of their name.
    for (size_t i = 0; i < FFields.size(); ++i) {
        TField* f = FFields[i].get();
        if (f->FieldKind() != fkData)
            continue;
        // The loop does not stop at a match, so when several definitions share a name
        // case-insensitively, the last one binds; field numbers are column + 1.
        int col = -1;
        for (size_t c = 0; c < FFieldDefs.size(); ++c)
            if (FFieldDefs[c].Name.compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                col = int(c);
        if (col < 0)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(Name(), f->FieldName()));
        f->Bind(this, col + 1);
    }
    // Default fields exist only when no persistent data field was added, so FFields here holds
    // only persistent calculated and lookup fields. They move after the new data fields.
    if (FDefaultFields) {
        std::vector<std::unique_ptr<TField>> made;
        for (size_t c = 0; c < FFieldDefs.size(); ++c) {
            const TFieldDef& def = FFieldDefs[c];
            auto f = TField::Create(def.DataType == ftUnknown ? ftString : def.DataType, def.Size);
            f->SetFieldName(def.Name);
            f->SetRequired(def.Required);
            f->Bind(this, int(c) + 1);
            made.push_back(std::move(f));
        }
        // Data fields first, then the persistent calculated and lookup fields.
        std::vector<bool> persistent(made.size(), false);
        for (size_t i = 0; i < FFields.size(); ++i) {
            made.push_back(std::move(FFields[i]));
            persistent.push_back(true);
        }
        FFields = std::move(made);
        FPersistent = std::move(persistent);
    }
    // The calc cache is indexed by field position; -2 matches no record key (-1: no record, -3:
    // edit buffer), so the next read recomputes.
    FCalcValues.assign(FFields.size(), QVariant());
    FCalcRecord = -2;
}

void TDataSet::DestroyDefaultFields()
{
    std::vector<std::unique_ptr<TField>> kept;
    std::vector<bool> persistent;
    // Entries past the end of FPersistent count as default fields and are dropped.
    for (size_t i = 0; i < FFields.size(); ++i)
        if (i < FPersistent.size() && FPersistent[i]) {
            kept.push_back(std::move(FFields[i]));
            persistent.push_back(true);
        }
    FFields = std::move(kept);
    FPersistent = std::move(persistent);
    FCalcValues.assign(FFields.size(), QVariant());
}

TField* TDataSet::Fields(int index) const
{
    if (index < 0 || index >= int(FFields.size()))
        throw EDatabaseError(QStringLiteral("Field index out of range"));
    return FFields[size_t(index)].get();
}

TField* TDataSet::FindField(const QString& name) const
{
    for (const auto& f : FFields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList out;
    for (const auto& f : FFields)
        out << f->FieldName();
    return out;
}

QVariant TDataSet::FieldValues(const QString& names) const
{
    // Names are split on ';', blank parts are dropped and each name is trimmed. "A" gives the bare
    // value; "A; B" gives a two-element list.
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (list.size() == 1)
        return FieldByName(list[0].trimmed())->Value();
    QVariantList values;
    for (const QString& n : list)
        values << FieldByName(n.trimmed())->Value();
    return values;
}

void TDataSet::SetFieldValues(const QString& name, const QVariant& value)
{
    FieldByName(name)->SetValue(value);
}

int TDataSet::FieldIndexOf(const TField* field) const
{
    for (size_t i = 0; i < FFields.size(); ++i)
        if (FFields[i].get() == field)
            return int(i);
    return -1;
}

// An unknown field is ignored, and the target index is clamped into range. FPersistent moves in
// step, the position-indexed calc cache is reset, and links get deLayoutChange.
void TDataSet::MoveField(TField* field, int newIndex)
{
    const int old = FieldIndexOf(field);
    if (old < 0)
        return;
    newIndex = std::clamp(newIndex, 0, int(FFields.size()) - 1);
    if (old == newIndex)
        return;
    auto f = std::move(FFields[size_t(old)]);
    const bool p = FPersistent[size_t(old)];
    FFields.erase(FFields.begin() + old);
    FPersistent.erase(FPersistent.begin() + old);
    FFields.insert(FFields.begin() + newIndex, std::move(f));
    FPersistent.insert(FPersistent.begin() + newIndex, p);
    FCalcValues.assign(FFields.size(), QVariant());
    FCalcRecord = -2;
    DataEvent(deLayoutChange, 0);
}

// ---- field data ---------------------------------------------------------------------------

int TDataSet::ActiveRecordIndex() const
{
    if (FState == dsFilter)
        return FFilterRecord;
    if (FActivePos < 0 || FActivePos >= int(FView.size()))
        return -1;
    return FView[size_t(FActivePos)];
}

// Inside a calc pass, the state saved before it decides, so calc handlers see the edit buffer. A
// link showing some other window row reads the stored record instead.
bool TDataSet::EditingActive() const
{
    const TDataSetState s = FState == dsCalcFields ? FStateBeforeCalc : FState;
    return (s == dsEdit || s == dsInsert) && FActivePos == FCur && !FEditBuffer.empty();
}

// The cache key is the record index, or -3 for the edit buffer; values are recomputed when dirty
// or when the key changes. The state switches to dsCalcFields so SetFieldData accepts calc writes,
// and it is restored even on an exception. With no record (-1), every calc value stays null.
void TDataSet::EnsureCalcFields() const
{
    const int rec = EditingActive() ? -3 : ActiveRecordIndex();
    if (!FCalcDirty && rec == FCalcRecord)
        return;
    if (FInCalc)
        return;
    auto* self = const_cast<TDataSet*>(this);
    FInCalc = true;
    FCalcValues.assign(FFields.size(), QVariant());
    self->FStateBeforeCalc = FState;
    self->FState = dsCalcFields;
    try {
        if (rec != -1)
            self->ComputeCalcFields();
    } catch (...) {
        self->FState = FStateBeforeCalc;
        FInCalc = false;
        throw;
    }
    self->FState = FStateBeforeCalc;
    FInCalc = false;
    FCalcRecord = rec;
    FCalcDirty = false;
}

// Lookup fields are filled before OnCalcFields fires, so the handler can read them. A missing or
// closed lookup dataset, or empty key fields, leaves the result null.
void TDataSet::ComputeCalcFields()
{
    for (const auto& f : FFields) {
        if (f->FieldKind() != fkLookup)
            continue;
        TDataSet* lookup = f->LookupDataSet();
        QVariant result;
        if (lookup && lookup->Active() && !f->KeyFields().isEmpty()) {
            const QVariant keys = FieldValues(f->KeyFields());
            result = lookup->Lookup(f->LookupKeyFields(), keys, f->LookupResultField());
        }
        QVariant stored = result;
        try {
            stored = f->ToStorage(result);
        } catch (const Exception&) {
            // Shown as found, even where the lookup field is narrower than its source.
        }
        FCalcValues[size_t(FieldIndexOf(f.get()))] = stored;
    }
    if (OnCalcFields)
        OnCalcFields(this);
}

// The sources are checked in order: calc cache for non-data fields, key buffer in dsSetKey, edit
// buffer, then the stored record. An unbound field or a column past the record's values reads
// null.
QVariant TDataSet::GetFieldData(const TField* field) const
{
    if (field->FieldKind() != fkData) {
        if (FState != dsCalcFields)
            EnsureCalcFields();
        const int i = FieldIndexOf(field);
        return i >= 0 && size_t(i) < FCalcValues.size() ? FCalcValues[size_t(i)] : QVariant();
    }
    const int col = field->FieldNo() - 1;
    if (col < 0)
        return QVariant();
    if (FState == dsSetKey && FKeyBuffer)
        return size_t(col) < FKeyBuffer->size() ? (*FKeyBuffer)[size_t(col)] : QVariant();
    if (EditingActive())
        return FEditBuffer[size_t(col)];
    const int rec = ActiveRecordIndex();
    if (rec < 0 || size_t(col) >= FRecords[size_t(rec)].Values.size())
        return QVariant();
    return FRecords[size_t(rec)].Values[size_t(col)];
}

const QVariant* TDataSet::StoredFieldData(const TField* field) const
{
    if (field->FieldKind() != fkData || (FState == dsSetKey && FKeyBuffer))
        return nullptr;
    const int col = field->FieldNo() - 1;
    // In dsFilter the edit buffer is skipped, because the record under test is what a filter must
    // read.
    if (col < 0 || (FState != dsFilter && EditingActive()))
        return nullptr;
    const int rec = ActiveRecordIndex();
    if (rec < 0 || size_t(col) >= FRecords[size_t(rec)].Values.size())
        return nullptr;
    return &FRecords[size_t(rec)].Values[size_t(col)];
}

// Calculated and lookup fields accept writes only inside a calc pass. In dsSetKey, writes past the
// end of the key buffer are dropped. OnValidate runs before the buffer changes, so an exception it
// throws leaves the value unchanged; OnChange runs after.
void TDataSet::SetFieldData(TField* field, const QVariant& storage)
{
    if (field->FieldKind() != fkData) {
        if (FState != dsCalcFields)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
        const int i = FieldIndexOf(field);
        if (i >= 0)
            FCalcValues[size_t(i)] = storage;
        return;
    }
    const int col = field->FieldNo() - 1;
    if (FState == dsSetKey && FKeyBuffer) {
        if (size_t(col) < FKeyBuffer->size())
            (*FKeyBuffer)[size_t(col)] = storage;
        return;
    }
    if (FState != dsEdit && FState != dsInsert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field->ReadOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
    if (field->OnValidate)
        field->OnValidate(field);
    // Writes go to the current record even while a link has another row active.
    FActivePos = FCur;
    FEditBuffer[size_t(col)] = storage;
    FModified = true;
    FCalcDirty = true;
    if (field->OnChange)
        field->OnChange(field);
    DataEvent(deFieldChange, reinterpret_cast<qintptr>(field));
}

// ---- notifications ------------------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* source)
{
    // Null sources and duplicates are ignored.
    if (source && !FDataSources.contains(source))
        FDataSources.append(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) { FDataSources.removeAll(source); }

void TDataSet::DataEvent(TDataEvent event, qintptr info)
{
    // Inside a filter callback the view is being built: the pass's caller tells the links.
    if (FFilterDepth > 0)
        return;
    // The calc cache is marked dirty even while controls are disabled or a filter pass runs, so
    // later reads recompute.
    if (event == deFieldChange || event == deDataSetChange || event == deDataSetScroll || event == deRecordChange)
        FCalcDirty = true;
    // While disabled, only deFocusControl reaches the links.
    if (FDisableCount > 0 && event != deFocusControl) {
        // A change of the fields' layout is not lost: EnableControls tells it.
        FLayoutChangedWhileDisabled |= event == deLayoutChange;
        return;
    }
    HandleDataEvent(event, info);
}

void TDataSet::HandleDataEvent(TDataEvent event, qintptr info)
{
    // The loop runs on a copy, so a source that removes itself during the event does not disturb
    // the iteration.
    const auto sources = FDataSources;
    for (const auto& src : sources)
        if (src)
            src->DataEvent(event, info);
}

void TDataSet::DisableControls()
{
    // Calls nest; only the outermost call records the state and resets the layout flag.
    if (FDisableCount == 0) {
        FDisableState = FState;
        FLayoutChangedWhileDisabled = false;
    }
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    // An extra EnableControls without a matching disable is ignored.
    if (FDisableCount == 0)
        return;
    if (--FDisableCount > 0)
        return;
    // Only the outermost enable notifies: deUpdateState if the state differs from when disabling
    // began, then any held layout change, then one deDataSetChange, provided the dataset was open
    // at both ends. Example: disabled while browsing, then Edit and Post: the states match, so
    // links get only the change event.
    if (FDisableState != FState)
        DataEvent(deUpdateState, 0);
    if (FDisableState != dsInactive && FState != dsInactive) {
        if (FLayoutChangedWhileDisabled)
            DataEvent(deLayoutChange, 0);
        DataEvent(deDataSetChange, 0);
    }
    FLayoutChangedWhileDisabled = false;
}
