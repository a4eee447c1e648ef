#include "platform/db/Table.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "platform/db/Sqlite.h"

#include <utility>

// Follows the master's record for a detail table.
class TMasterDataLink : public TDataLink {
public:
    // The link only forwards to the detail table it was built for; it owns nothing.
    explicit TMasterDataLink(TTable* detail) : FDetail(detail) {}
protected:
    // Activation, whole-dataset changes and scrolling all refilter the detail; a change to one
    // field of the master's record does not.
    void ActiveChanged() override { FDetail->MasterChanged(); }
    void DataSetChanged() override { FDetail->MasterChanged(); }
    void DataSetScrolled(int) override { FDetail->MasterChanged(); }
    void RecordChanged(TField*) override {}
private:
    TTable* FDetail;
};

// The link is created here, so FMasterLink is never null for the table's lifetime; the destructor
// and MasterSource rely on that.
TTable::TTable(QObject* owner) : TDataSet(owner), FMasterLink(std::make_unique<TMasterDataLink>(this)) {}

TTable::~TTable()
{
    // Detaching before Close keeps master events from reaching MasterChanged while the table is
    // being destroyed.
    FMasterLink->SetDataSource(nullptr);
    Close();
}

void TTable::SetTableName(const QString& name)
{
    CheckInactive();
    FTableName = name;
    // The cached index definitions belong to the old name, so the next IndexDefs call reads them
    // again.
    FIndexDefsRead = false;
}

TTableRef TTable::TableRef()
{
    // A blank or whitespace-only name fails here, with the dataset's own name in the message.
    if (FTableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: Missing TableName property").arg(Name()));
    return Database()->ResolveTable(FTableName);
}

bool TTable::Exists()
{
    const TTableRef ref = TableRef();
    return Database()->TableExists(ref);
}

// ---- cursor -------------------------------------------------------------------------------

void TTable::PrepareTableCursor()
{
    // FRef is kept for the whole time the table is open; later steps use it instead of resolving
    // the name again.
    FRef = TableRef();
    if (!Database()->TableExists(FRef))
        throw EDatabaseError(QStringLiteral("Table does not exist: %1").arg(FTableName));
    // Index definitions are always reread on open, so an index created or dropped since the last
    // read is seen.
    FIndexDefsRead = false;
    UpdateIndexDefs();
}

std::unique_ptr<TSqlStatement> TTable::CreateCursorHandle()
{
    // Column 0 is always the rowid, which SetRowIdColumn(0) reports; a read-only table gets an
    // empty write target.
    auto st = std::make_unique<TSqlStatement>(Database()->Connection().Handle(),
                                              QStringLiteral("SELECT rowid AS \"__rowid__\", * FROM %1").arg(FRef.Sql()));
    SetRowIdColumn(0);
    SetWriteTarget(ReadOnly() ? QString() : FRef.Sql());
    // Opened in primary-key order (the usual case), the key's index gives that order: the
    // rowids alone, read from the index without touching the rows.
    FKeyOrderSql.clear();
    // The fast order is used only when IndexFieldNames is blank and IndexName leads to the primary
    // key. A descending or case-insensitive key is left out because the plain ascending ORDER BY
    // would not sort as the view compares.
    const TIndexDef* primary = FIndexFieldNames.trimmed().isEmpty() ? FindIndex(FIndexName) : nullptr;
    if (primary && (primary->Options & ixPrimary) && !(primary->Options & (ixDescending | ixCaseInsensitive))) {
        QStringList keys;
        for (const QString& f : primary->FieldList())
            keys << QuoteIdent(f.trimmed());
        // An index whose field list is empty gives no query, and the view sorts itself.
        if (!keys.isEmpty())
            FKeyOrderSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY %2").arg(FRef.Sql(), keys.join(QStringLiteral(", ")));
    }
    return st;
}

void TTable::FetchNextRecords(TSqlStatement& cursor)
{
    // The base class reads the rows first; std::exchange empties FKeyOrderSql so the key-order
    // query runs at most once per open.
    TDataSet::FetchNextRecords(cursor);
    const QString sql = std::exchange(FKeyOrderSql, QString());
    if (sql.isEmpty())
        return;
    TSqlStatement keys(Database()->Connection().Handle(), sql);
    std::vector<qint64> rowIds;
    // RecordCountRead only sizes the reservation; the rowid count comes from the query itself.
    rowIds.reserve(size_t(RecordCountRead()));
    while (keys.Step())
        rowIds.push_back(keys.Column(0).toLongLong());
    SetKeyOrderRowIds(std::move(rowIds), InitialOrder());
}

void TTable::LoadFieldDefs(TSqlStatement& cursor)
{
    TDataSet::LoadFieldDefs(cursor);
    // table_info gives the name in column 1 and the NOT NULL flag in column 3; names match without
    // case, so a field with no matching column, such as the rowid, keeps what the base class set.
    TSqlStatement info(Database()->Connection().Handle(),
                       QStringLiteral("PRAGMA %1.table_info(%2)").arg(QuoteIdent(FRef.Schema), QuoteIdent(FRef.Table)));
    while (info.Step()) {
        const QString name = info.Column(1).toString();
        const bool notNull = info.Column(3).toLongLong() != 0;
        for (auto& def : MutableFieldDefs())
            if (def.Name.compare(name, Qt::CaseInsensitive) == 0)
                def.Required = notNull;
    }
}

void TTable::ReleaseCursor()
{
    // Key buffers are reset on close and the inherited key pointer, which points into one of them,
    // is cleared with them.
    for (auto& k : FKeys)
        k = TKeyBuffer();
    FKeyBuffer = nullptr;
}

// ---- indexes ------------------------------------------------------------------------------

const std::vector<TIndexDef>& TTable::IndexDefs()
{
    // Definitions are read lazily and cached until a name change, table creation or drop, or the
    // next open marks them stale.
    if (!FIndexDefsRead)
        UpdateIndexDefs();
    return FIndexDefs;
}

void TTable::UpdateIndexDefs()
{
    FIndexDefs.clear();
    // Marking the list as read keeps an unnamed table from querying again on each call.
    if (FTableName.trimmed().isEmpty()) {
        FIndexDefsRead = true;   // no table, no indexes
        return;
    }
    TDatabase* db = Database();
    // While open, the reference resolved at open is reused instead of resolving the name again.
    const TTableRef ref = Active() ? FRef : TableRef();
    const QString schema = QuoteIdent(ref.Schema);
    bool havePrimary = false;
    std::vector<std::pair<QString, QString>> lists;   // name, origin
    std::vector<bool> unique;
    {
        // index_list gives the name (column 1), the unique flag (column 2) and the origin (column
        // 3), where "pk" marks the index behind a PRIMARY KEY constraint.
        TSqlStatement st(db->Connection().Handle(), QStringLiteral("PRAGMA %1.index_list(%2)").arg(schema, QuoteIdent(ref.Table)));
        while (st.Step()) {
            lists.emplace_back(st.Column(1).toString(), st.Column(3).toString());
            unique.push_back(st.Column(2).toLongLong() != 0);
        }
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        TIndexDef def;
        const bool primary = lists[i].second == QLatin1String("pk");
        // The primary key carries an empty name, the convention FindIndex and the header follow.
        def.Name = primary ? QString() : lists[i].first;
        def.Options = (primary ? unsigned(ixPrimary) : 0u) | (unique[i] ? unsigned(ixUnique) : 0u);
        QStringList fields;
        bool allNoCase = true, anyDesc = false;
        // index_xinfo columns: 1 column id, 2 name, 3 descending flag, 4 collation, 5 key flag;
        // rows with key 0 are the extra columns every index carries.
        TSqlStatement x(db->Connection().Handle(), QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(schema, QuoteIdent(lists[i].first)));
        while (x.Step()) {
            if (x.Column(5).toLongLong() == 0)
                continue;   // not a key column
            // A negative column id has no field name, so the index is marked ixExpression and that
            // column is skipped.
            if (x.Column(1).toLongLong() < 0) {
                def.Options |= ixExpression;
                continue;
            }
            fields << x.Column(2).toString();
            anyDesc = anyDesc || x.Column(3).toLongLong() != 0;
            // ixCaseInsensitive needs NOCASE on every key column, ixDescending only one descending
            // column: an index on (A COLLATE NOCASE, B) is neither.
            allNoCase = allNoCase && x.Column(4).toString().compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0;
        }
        // An index built only from expressions gives no fields and is left out of the list.
        if (fields.isEmpty())
            continue;
        if (anyDesc)
            def.Options |= ixDescending;
        if (allNoCase)
            def.Options |= ixCaseInsensitive;
        def.Fields = fields.join(QLatin1Char(';'));
        havePrimary = havePrimary || primary;
        // The primary key is inserted first so it heads the list; other indexes keep the order
        // index_list gave.
        if (primary)
            FIndexDefs.insert(FIndexDefs.begin(), def);
        else
            FIndexDefs.push_back(def);
    }
    if (!havePrimary) {
        // An INTEGER PRIMARY KEY has no index of its own: the table's columns tell it.
        QStringList pk;
        // table_info column 5 holds each column's 1-based position in the primary key, 0 for
        // others; sorting by it restores key order, so positions B=2, A=1 give "A;B".
        TSqlStatement st(db->Connection().Handle(), QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, QuoteIdent(ref.Table)));
        std::vector<std::pair<int, QString>> cols;
        while (st.Step())
            if (st.Column(5).toLongLong() > 0)
                cols.emplace_back(int(st.Column(5).toLongLong()), st.Column(1).toString());
        std::sort(cols.begin(), cols.end());
        for (const auto& c : cols)
            pk << c.second;
        if (!pk.isEmpty())
            FIndexDefs.insert(FIndexDefs.begin(), TIndexDef{QString(), pk.join(QLatin1Char(';')), ixPrimary | ixUnique});
    }
    FIndexDefsRead = true;
}

const TIndexDef* TTable::FindIndex(const QString& name)
{
    const auto& defs = IndexDefs();
    // An empty name or "PrimaryKey" in any case finds the first definition with ixPrimary; any
    // other name compares without case.
    const bool primary = name.isEmpty() || name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
    for (const auto& d : defs)
        if (primary ? (d.Options & ixPrimary) != 0 : d.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

void TTable::SetIndexName(const QString& name)
{
    // The name is checked only while open; a closed table accepts any name, and InitialOrder
    // throws on open if it is missing.
    if (Active() && !name.isEmpty() && !FindIndex(name))
        throw EDatabaseError(QStringLiteral("Index '%1' not found").arg(name));
    FIndexName = name;
    // IndexName and IndexFieldNames exclude each other: setting one clears the other.
    FIndexFieldNames.clear();
    ApplyOrder();
}

void TTable::SetIndexFieldNames(const QString& names)
{
    FIndexFieldNames = names;
    FIndexName.clear();
    ApplyOrder();
}

void TTable::ApplyOrder()
{
    // A closed table only keeps the setting; the order is computed when it opens.
    if (!Active())
        return;
    CheckBrowseMode();
    // Any range is dropped because its keys were built for the old order; listeners then learn the
    // whole view changed.
    ClearViewRange();
    SetOrder(InitialOrder());
    DataEvent(deDataSetChange, 0);
}

std::vector<TOrderKey> TTable::InitialOrder()
{
    QStringList fields;
    TIndexOptions options = 0;
    if (!FIndexFieldNames.trimmed().isEmpty()) {
        fields = FIndexFieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    } else if (const TIndexDef* def = FindIndex(FIndexName)) {
        fields = def->FieldList();
        options = def->Options;
    } else if (!FIndexName.isEmpty()) {
        throw EDatabaseError(QStringLiteral("Index '%1' not found").arg(FIndexName));
    }
    std::vector<TOrderKey> order;
    const auto& defs = FieldDefs();
    for (const QString& f : fields) {
        int col = -1;
        // Names match without case after trimming; if two definitions match, the later one is
        // used.
        for (size_t c = 0; c < defs.size(); ++c)
            if (defs[c].Name.compare(f.trimmed(), Qt::CaseInsensitive) == 0)
                col = int(c);
        if (col < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(f.trimmed()));
        // The index's descending and case flags apply to every key column alike.
        order.push_back(TOrderKey{col, (options & ixDescending) != 0, (options & ixCaseInsensitive) != 0});
    }
    return order;
}

const TIndexDef* TTable::ActiveIndexDef()
{
    // Null when IndexFieldNames sets the order, since no index definition backs it.
    if (!FIndexFieldNames.trimmed().isEmpty())
        return nullptr;
    return FindIndex(FIndexName);
}

bool TTable::ActiveIndexCaseInsensitive() const
{
    const auto& order = Order();
    // Only the first key is checked; InitialOrder gives every key the same flag.
    return !order.empty() && order.front().CaseInsensitive;
}

TField* TTable::IndexFields(int i) const
{
    const auto& order = Order();
    if (i < 0 || i >= int(order.size()))
        throw EDatabaseError(QStringLiteral("Index field out of range"));
    // FieldNo is 1-based while order columns are 0-based, hence Column + 1; null when no field
    // object has that number.
    for (int f = 0; f < FieldCount(); ++f)
        if (Fields(f)->FieldNo() == order[size_t(i)].Column + 1)
            return Fields(f);
    return nullptr;
}

// ---- keys and ranges ----------------------------------------------------------------------

void TTable::EnterKeyState(TKeyIndex which, bool clear)
{
    // A key needs an active order: with no index there is nothing to search or range on.
    CheckBrowseMode();
    if (Order().empty())
        throw EDatabaseError(QStringLiteral("%1: No index currently active").arg(Name()));
    TKeyBuffer& b = FKeys[which];
    // The buffer is indexed by column, not by key position; it starts over when asked to or when
    // the column count changed, so EditKey and EditRange keep the last values, count and
    // exclusiveness.
    if (clear || b.Values.size() != FieldDefs().size()) {
        b.Values.assign(FieldDefs().size(), QVariant());
        b.FieldCount = 0;
        b.Exclusive = false;
    }
    b.Assigned = true;
    FKeyIndex = which;
    // Until GotoKey, ApplyRange or similar ends dsSetKey, field writes go to this buffer.
    FKeyBuffer = &b.Values;
    SetState(dsSetKey);
}

void TTable::SetKey() { EnterKeyState(kiLookup, true); }
void TTable::EditKey() { EnterKeyState(kiLookup, false); }
void TTable::SetRangeStart() { EnterKeyState(kiRangeStart, true); }
void TTable::SetRangeEnd() { EnterKeyState(kiRangeEnd, true); }
void TTable::EditRangeStart() { EnterKeyState(kiRangeStart, false); }
void TTable::EditRangeEnd() { EnterKeyState(kiRangeEnd, false); }

// These act on the buffer entered last; a negative count is clamped to 0, which means all index
// fields.
int TTable::KeyFieldCount() const { return FKeys[FKeyIndex].FieldCount; }
void TTable::SetKeyFieldCount(int n) { FKeys[FKeyIndex].FieldCount = std::max(0, n); }
bool TTable::KeyExclusive() const { return FKeys[FKeyIndex].Exclusive; }
void TTable::SetKeyExclusive(bool on) { FKeys[FKeyIndex].Exclusive = on; }

// Values are gathered in key order from the column-indexed buffer, limited by FieldCount. With
// keys (A,B), A=5 and B unset, the result is {5, null}, or {5} when trailing nulls are open, so a
// partial key then matches as a prefix.
std::vector<QVariant> TTable::KeyValues(const TKeyBuffer& buffer, bool trailingNullsOpen) const
{
    const auto& order = Order();
    size_t n = order.size();
    if (buffer.FieldCount > 0)
        n = std::min(n, size_t(buffer.FieldCount));
    std::vector<QVariant> keys;
    for (size_t i = 0; i < n; ++i)
        keys.push_back(size_t(order[i].Column) < buffer.Values.size() ? buffer.Values[size_t(order[i].Column)] : QVariant());
    if (trailingNullsOpen)
        while (!keys.empty() && (!keys.back().isValid() || keys.back().isNull()))
            keys.pop_back();
    return keys;
}

bool TTable::GotoKey()
{
    CheckActive();
    // Trailing nulls stay in, so an unset key field must match null; the key is read before
    // dsSetKey is left.
    const std::vector<QVariant> keys = KeyValues(FKeys[kiLookup], false);
    if (State() == dsSetKey) {
        SetState(dsBrowse);
        FKeyBuffer = nullptr;
    }
    const int pos = LowerBoundInView(keys, false);
    // The first position not below the key is a hit only if it compares equal; otherwise the
    // cursor stays put.
    if (pos < ViewCount() && CompareRecordToKey(View()[size_t(pos)], keys) == 0) {
        MoveToViewPos(pos);
        return true;
    }
    return false;
}

void TTable::GotoNearest()
{
    CheckActive();
    const TKeyBuffer& b = FKeys[kiLookup];
    const std::vector<QVariant> keys = KeyValues(b, true);
    if (State() == dsSetKey) {
        SetState(dsBrowse);
        FKeyBuffer = nullptr;
    }
    // Exclusive moves past equal records; a key beyond every record lands on the last one.
    int pos = LowerBoundInView(keys, b.Exclusive);
    if (pos >= ViewCount())
        pos = ViewCount() - 1;
    MoveToViewPos(pos);
}

void TTable::AssignKeyValues(const QVariantList& values)
{
    const auto& order = Order();
    // More values than keys is an error; fewer fill only the leading key fields.
    if (size_t(values.size()) > order.size())
        throw EDatabaseError(QStringLiteral("Too many key values"));
    for (int i = 0; i < values.size(); ++i) {
        // Writing through the index field puts the value, converted by the field, into the key
        // buffer of dsSetKey.
        TField* f = IndexFields(i);
        f->SetValue(values[i]);
    }
    // The count limits the key to the values given, so stale values of later key fields are
    // ignored.
    FKeys[FKeyIndex].FieldCount = int(values.size());
}

bool TTable::FindKey(const QVariantList& values)
{
    // SetKey clears the lookup buffer first, so earlier key values never leak into the search.
    SetKey();
    AssignKeyValues(values);
    return GotoKey();
}

int TTable::FindKeyPos(const QVariantList& values) const
{
    const auto& order = Order();
    // Returns -1 rather than throwing when closed, given no values or given more values than keys.
    if (!Active() || values.isEmpty() || size_t(values.size()) > order.size())
        return -1;
    std::vector<QVariant> keys;
    keys.reserve(size_t(values.size()));
    try {
        for (int i = 0; i < values.size(); ++i)
            keys.push_back(IndexFields(i)->ToStorage(values[i]));
    } catch (const Exception&) {
        return -1;
    }
    const int pos = LowerBoundInView(keys, false);
    if (pos < ViewCount() && CompareRecordToKey(View()[size_t(pos)], keys) == 0)
        return pos;
    return -1;
}

void TTable::FindNearest(const QVariantList& values)
{
    SetKey();
    AssignKeyValues(values);
    GotoNearest();
}

void TTable::ApplyRange()
{
    CheckActive();
    if (State() == dsSetKey) {
        SetState(dsBrowse);
        FKeyBuffer = nullptr;
    }
    const TKeyBuffer& lo = FKeys[kiRangeStart];
    const TKeyBuffer& hi = FKeys[kiRangeEnd];
    // An unassigned end becomes an empty key, leaving that side of the range open; trailing nulls
    // are dropped so partial keys work as prefixes.
    SetViewRange(lo.Assigned ? KeyValues(lo, true) : std::vector<QVariant>{}, lo.Exclusive,
                 hi.Assigned ? KeyValues(hi, true) : std::vector<QVariant>{}, hi.Exclusive);
}

void TTable::CancelRange()
{
    CheckBrowseMode();
    // Resetting both buffers also clears their Assigned flags, which RangeStartAssigned and
    // RangeEndAssigned report.
    FKeys[kiRangeStart] = TKeyBuffer();
    FKeys[kiRangeEnd] = TKeyBuffer();
    ClearViewRange();
}

void TTable::SetRange(const QVariantList& startValues, const QVariantList& endValues)
{
    // Both buffers are cleared on entry, so their Exclusive flags are false and the range includes
    // both ends.
    SetRangeStart();
    AssignKeyValues(startValues);
    SetRangeEnd();
    AssignKeyValues(endValues);
    ApplyRange();
}

void TTable::SetPrefixRange(const QVariantList& values)
{
    SetRangeStart();
    AssignKeyValues(values);
    SetRangeEnd();
    AssignKeyValues(values);
    // dsSetKey is left here directly because ApplyRange cannot pass SetViewRange's final flag,
    // which asks for the prefix match.
    SetState(dsBrowse);
    FKeyBuffer = nullptr;
    SetViewRange(KeyValues(FKeys[kiRangeStart], true), false, KeyValues(FKeys[kiRangeEnd], true), false, true);
}

void TTable::ClearRangeKeys()
{
    // Unlike CancelRange, the range already applied to the view stays in force.
    if (State() == dsSetKey) {
        SetState(dsBrowse);
        FKeyBuffer = nullptr;
    }
    FKeys[kiRangeStart] = TKeyBuffer();
    FKeys[kiRangeEnd] = TKeyBuffer();
}

// ---- table operations ---------------------------------------------------------------------

void TTable::CreateTable(const std::vector<TFieldDef>& defs, const QStringList& primaryKey)
{
    // Each column is declared from TField::DeclForType with NOT NULL when Required, and the key
    // becomes a table constraint, as in CREATE TABLE t (ID <decl> NOT NULL, PRIMARY KEY (ID)) with
    // names quoted by QuoteIdent.
    CheckInactive();
    const TTableRef ref = TableRef();
    QStringList cols;
    for (const auto& d : defs) {
        QString col = QuoteIdent(d.Name) + QLatin1Char(' ') + TField::DeclForType(d.DataType, d.Size);
        if (d.Required)
            col += QStringLiteral(" NOT NULL");
        cols << col;
    }
    if (!primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : primaryKey)
            keys << QuoteIdent(k);
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QLatin1Char(',')));
    }
    Database()->Connection().Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(ref.Sql(), cols.join(QStringLiteral(", "))));
    // The definitions cached for this name are stale once the table exists.
    FIndexDefsRead = false;
}

void TTable::EmptyTable()
{
    // Works open or closed; while open, the row deletion is followed by Refresh so the view drops
    // its rows.
    const TTableRef ref = Active() ? FRef : TableRef();
    if (Active())
        CheckBrowseMode();
    Database()->Connection().Exec(QStringLiteral("DELETE FROM %1").arg(ref.Sql()));
    if (Active())
        Refresh();
}

void TTable::DeleteTable()
{
    CheckInactive();
    const TTableRef ref = TableRef();
    Database()->Connection().Exec(QStringLiteral("DROP TABLE %1").arg(ref.Sql()));
    FIndexDefsRead = false;
}

// ---- master and detail --------------------------------------------------------------------

TDataSource* TTable::MasterSource() const { return FMasterLink->DataSource(); }

void TTable::SetMasterSource(TDataSource* source)
{
    // Only the table as its own master is caught; longer cycles through other tables are not
    // checked.
    if (source && source->DataSet() == this)
        throw EDatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    FMasterLink->SetDataSource(source);
    // Applying at once narrows an open detail to the new master's record.
    MasterChanged();
}

void TTable::SetMasterFields(const QString& fields)
{
    FMasterFields = fields;
    MasterChanged();
}

void TTable::InstallFilterAfterOpen()
{
    // The master range is set before the inherited step installs its filter.
    MasterChanged();
    TDataSet::InstallFilterAfterOpen();
}

void TTable::DoOnNewRecord()
{
    TDataSet* master = MasterSource() ? FMasterLink->DataSet() : nullptr;
    // Master values go, in MasterFields order, into the leading index fields, stopping at
    // whichever list runs out first, before the inherited step runs.
    if (master && master->Active() && !master->IsEmpty() && !FMasterFields.isEmpty()) {
        const QStringList names = FMasterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < names.size() && i < IndexFieldCount(); ++i)
            IndexFields(i)->SetValue(master->FieldByName(names[i].trimmed())->Value());
    }
    TDataSet::DoOnNewRecord();
}

void TTable::MasterChanged()
{
    // Nothing happens while closed, without MasterFields or without a master source;
    // InstallFilterAfterOpen calls again after open.
    if (!Active() || FMasterFields.isEmpty() || !MasterSource())
        return;
    TDataSet* master = FMasterLink->DataSet();
    if (State() == dsEdit || State() == dsInsert)
        CheckBrowseMode();
    const QStringList names = FMasterFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Each master field maps to one leading index field, so naming more fields than the order has
    // is an error.
    if (names.size() > IndexFieldCount())
        throw EDatabaseError(QStringLiteral("%1: MasterFields name more fields than the index holds").arg(Name()));
    std::vector<QVariant> keys;
    if (master && master->Active() && !master->IsEmpty()) {
        for (const QString& n : names)
            keys.push_back(master->FieldByName(n.trimmed())->Value());
    } else {
        // No master record: no detail rows.
        keys.assign(size_t(names.size()), QVariant());
        // Null keys excluded at both ends leave a range no row falls in.
        SetViewRange(keys, true, keys, true);
        return;
    }
    // An inclusive range with equal ends: MasterFields "CustNo" and a master CustNo of 7 keep only
    // detail rows whose first key is 7.
    SetViewRange(keys, false, keys, false);
}
