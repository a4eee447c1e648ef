// TDataSet: the view (order, range, filter), movement and bookmarks.
#include "platform/db/DataSet.h"

#include <algorithm>

// Three-way compare that returns -1, 0 or 1. Values of different kinds order by rank: null or
// invalid first, then numbers and bools, then text and any other type, then byte arrays. Within
// one rank, numbers compare by value, byte arrays bytewise, and everything else as text.
// caseInsensitive only affects text.
int CompareStorageValues(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    // The common cases first: two values of one storage type, told by the type's interface
    // (read inline, where typeId() calls into the library).
    static const auto* const kLongLong = QMetaType::fromType<qint64>().iface();
    static const auto* const kString = QMetaType::fromType<QString>().iface();
    const auto* ia = a.data_ptr().typeInterface();
    // Fast path: when both values hold the same qint64 or QString, the raw data is compared
    // directly and skips the conversions done below.
    if (ia == b.data_ptr().typeInterface() && (ia == kLongLong || ia == kString)) {
        const int ta = ia == kLongLong ? QMetaType::LongLong : QMetaType::QString;
        if (ta == QMetaType::LongLong) {
            const qint64 x = *static_cast<const qint64*>(a.constData());
            const qint64 y = *static_cast<const qint64*>(b.constData());
            return x < y ? -1 : x > y ? 1 : 0;
        }
        if (ta == QMetaType::QString) {
            // QString::compare only promises a sign, so the result is narrowed to -1, 0 or 1 like
            // every other branch.
            const int c = QString::compare(*static_cast<const QString*>(a.constData()),
                                           *static_cast<const QString*>(b.constData()),
                                           caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
    }
    auto rank = [](const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return 0;
        switch (v.typeId()) {
        case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Int: case QMetaType::Bool:
            return 1;
        case QMetaType::QByteArray:
            return 3;
        default:
            return 2;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        // Two 64-bit integers compare exactly. Any other numeric pair compares as double, so
        // LongLong 2 against Double 2.5 gives -1, and a bool counts as 0 or 1.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case 3: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default: {
        const int c = QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    }
}

// ---- the view -----------------------------------------------------------------------------

void TDataSet::SetOrder(std::vector<TOrderKey> order)
{
    FOrder = std::move(order);
    if (Active())
        RebuildView();
}

// Compares one record against a key, column by column in FOrder, over the first min(keys, order)
// columns. A key shorter than the order therefore matches as a prefix: key {"Smith"} on order
// (name, city) gives 0 for every Smith. The sign follows view order, because descending columns
// are flipped. With partialLastText, a last text key that the record's text starts with counts as
// equal, so "Sm" matches "Smith".
int TDataSet::CompareRecordToKey(int recordIndex, const std::vector<QVariant>& keys, bool partialLastText) const
{
    const auto& values = FRecords[size_t(recordIndex)].Values;
    for (size_t i = 0; i < keys.size() && i < FOrder.size(); ++i) {
        const TOrderKey& k = FOrder[i];
        const QVariant& v = values[size_t(k.Column)];
        int c;
        if (partialLastText && i + 1 == keys.size() && keys[i].typeId() == QMetaType::QString && v.typeId() == QMetaType::QString
            && v.toString().startsWith(keys[i].toString(), k.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive))
            c = 0;
        else
            c = CompareStorageValues(v, keys[i], k.CaseInsensitive);
        if (k.Descending)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

// Binary search over FView, which must already be sorted by FOrder. It returns the first position
// whose record is not below the key, or, with after, not at or below it. On view keys 1,2,2,3 with
// key {2}, it gives 1, and with after it gives 3.
int TDataSet::LowerBoundInView(const std::vector<QVariant>& keys, bool after, bool partialLastText) const
{
    auto it = std::partition_point(FView.begin(), FView.end(), [&](int rec) {
        const int c = CompareRecordToKey(rec, keys, partialLastText);
        return after ? c <= 0 : c < 0;
    });
    return int(it - FView.begin());
}

// Stores the bounds and, when open, rebuilds and puts the cursor on the first row of the new view.
// The range only takes effect while FOrder is non-empty (see RebuildView). An empty low or high
// vector leaves that end unbounded.
void TDataSet::SetViewRange(std::vector<QVariant> low, bool lowExclusive, std::vector<QVariant> high, bool highExclusive,
                            bool prefixLastText)
{
    FRangeActive = true;
    FRangePrefix = prefixLastText;
    FRangeLow = std::move(low);
    FRangeHigh = std::move(high);
    FRangeLowExclusive = lowExclusive;
    FRangeHighExclusive = highExclusive;
    if (Active()) {
        RebuildView();
        FCur = FView.empty() ? -1 : 0;
        FActivePos = FCur;
        FBof = true;
        FEof = FView.empty();
        DataEvent(deDataSetChange, 0);
    }
}

void TDataSet::ClearViewRange()
{
    // Without an active range, nothing is rebuilt and no event is sent.
    if (!FRangeActive)
        return;
    FRangeActive = false;
    if (Active()) {
        RebuildView();
        DataEvent(deDataSetChange, 0);
    }
}

// Records the database's read order as record indexes, for one later RebuildView to reuse. Any
// mismatch leaves no key order at all: a count unlike FRecords, an empty order, or a rowid with no
// record. The lower_bound lookup relies on FRecords being sorted by RowId.
void TDataSet::SetKeyOrderRowIds(std::vector<qint64> rowIds, std::vector<TOrderKey> order)
{
    FKeyOrder.clear();
    FKeyOrderKeys.clear();
    // The rows were read in rowid order; each rowid names one record.
    if (rowIds.size() != FRecords.size() || order.empty())
        return;
    std::vector<int> records;
    records.reserve(rowIds.size());
    auto byRowId = [](const TDbRecord& r, qint64 id) { return r.RowId < id; };
    for (const qint64 id : rowIds) {
        const auto it = std::lower_bound(FRecords.begin(), FRecords.end(), id, byRowId);
        if (it == FRecords.end() || it->RowId != id)
            return;
        records.push_back(int(it - FRecords.begin()));
    }
    FKeyOrder = std::move(records);
    FKeyOrderKeys = std::move(order);
}

namespace {
// True only when both orders have the same length and each key agrees in column, direction and
// case rule.
bool SameOrder(const std::vector<TOrderKey>& a, const std::vector<TOrderKey>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TOrderKey& x, const TOrderKey& y) {
        return x.Column == y.Column && x.Descending == y.Descending && x.CaseInsensitive == y.CaseInsensitive;
    });
}
}

// Rebuilds FView in four steps: collect live records (in key order or index order), sort them by
// FOrder, cut out the range, then apply the filters. After that it puts the cursor back on the
// record it was on where possible. FViewPos is only marked stale and is recomputed lazily by
// ViewPosOfRecord.
void TDataSet::RebuildView()
{
    // Asked for from inside a filter callback: the pass that runs builds the view, then
    // builds it once more.
    if (FRebuilding) {
        FRebuildPending = true;
        return;
    }
    struct TRebuilding {
        TDataSet* Ds;
        ~TRebuilding() { Ds->FRebuilding = false; }
    } rebuilding{this};
    FRebuilding = true;
    FRebuildPending = false;
    // The record index under the cursor, kept so the cursor can follow that record to its new
    // position.
    const int keep = (FCur >= 0 && FCur < int(FView.size())) ? FView[size_t(FCur)] : -1;
    std::vector<int> view;
    view.reserve(FRecords.size());
    auto natural = [&] {
        view.clear();
        for (size_t i = 0; i < FRecords.size(); ++i)
            if (!FRecords[i].Deleted)
                view.push_back(int(i));
    };
    // The order the database gave while the rows were read, when it is the order asked for.
    const bool keyOrder = !FOrder.empty() && FKeyOrder.size() == FRecords.size() && SameOrder(FKeyOrderKeys, FOrder);
    if (keyOrder) {
        for (const int r : FKeyOrder)
            if (!FRecords[size_t(r)].Deleted)
                view.push_back(r);
    } else {
        natural();
    }
    // The key order serves a single rebuild. Later rebuilds start from record-index order, since
    // records may change afterwards.
    FKeyOrder.clear();
    FKeyOrderKeys.clear();
    if (!FOrder.empty()) {
        auto less = [this](int a, int b) {
            const auto& va = FRecords[size_t(a)].Values;
            const auto& vb = FRecords[size_t(b)].Values;
            for (const TOrderKey& k : FOrder) {
                int c = CompareStorageValues(va[size_t(k.Column)], vb[size_t(k.Column)], k.CaseInsensitive);
                if (k.Descending)
                    c = -c;
                if (c != 0)
                    return c < 0;
            }
            return false;
        };
        // The natural order found sorted before, with no record changed since, still is.
        const bool knownSorted = !keyOrder && FSortedStamp == FRecordsStamp && SameOrder(FSortedOrder, FOrder);
        if (!knownSorted) {
            // When the input is already in order, for example key order that agrees with the
            // comparator, no sort is done.
            if (!std::is_sorted(view.begin(), view.end(), less)) {
                if (keyOrder)
                    natural();   // the database compares otherwise: sorted here, from rowid order
                // A stable sort keeps records with equal keys in their incoming order, so ties
                // stay in record-index order.
                std::stable_sort(view.begin(), view.end(), less);
            } else if (!keyOrder) {
                // The stamp is saved only for record-index input, because that is the input
                // knownSorted assumes on the next pass.
                FSortedStamp = FRecordsStamp;
                FSortedOrder = FOrder;
            }
        }
    }
    FView = std::move(view);
    // Range bounds are binary searches, so they need a sorted view. With no FOrder the range is
    // ignored.
    if (FRangeActive && !FOrder.empty()) {
        int lo = 0, hi = int(FView.size());
        if (!FRangeLow.empty())
            lo = LowerBoundInView(FRangeLow, FRangeLowExclusive, FRangePrefix);
        if (!FRangeHigh.empty())
            hi = LowerBoundInView(FRangeHigh, !FRangeHighExclusive, FRangePrefix);
        // A low bound above the high bound would give hi below lo. Clamping it leaves an empty
        // view instead of an invalid slice.
        if (hi < lo)
            hi = lo;
        FView = std::vector<int>(FView.begin() + lo, FView.begin() + hi);
    }
    if (AnyFilterActive()) {
        // A callback may read other records of the view by position meanwhile, so the view
        // stays as it is until the pass ends.
        FViewPosDirty = true;
        std::vector<int> passed;
        passed.reserve(FView.size());
        const bool editing = FState == dsInsert || FState == dsEdit;
        for (size_t i = 0; i < FView.size(); ++i) {
            const int rec = FView[i];
            if (rec == keep && editing)
                passed.push_back(rec);   // the row being edited stays
            else if (RecordFilter(rec))
                passed.push_back(rec);
        }
        FView = std::move(passed);
    }
    FViewPosDirty = true;
    FCalcDirty = true;
    // The cursor goes to the kept record's new position. If that record dropped out, the cursor
    // stays at the same position clamped to the new end. Any empty view ends with FCur at -1 and
    // both Bof and Eof set.
    if (keep >= 0) {
        const int pos = ViewPosOfRecord(keep);
        if (pos >= 0) {
            FCur = pos;
        } else {
            FCur = std::min(FCur, int(FView.size()) - 1);
        }
    } else {
        FCur = FView.empty() ? -1 : std::max(0, std::min(FCur, int(FView.size()) - 1));
    }
    if (FView.empty())
        FCur = -1;
    FActivePos = FCur;
    if (FView.empty())
        FBof = FEof = true;
    // Exactly one extra pass runs. FRebuildRerun blocks a third, and FRebuilding is cleared so the
    // nested call is not turned away by this call's own guard.
    if (FRebuildPending && !FRebuildRerun) {
        // Once more, without taking further requests from that pass's callbacks.
        struct TRerun {
            TDataSet* Ds;
            ~TRerun() { Ds->FRebuildRerun = false; }
        } rerun{this};
        FRebuildRerun = true;
        FRebuilding = false;
        RebuildView();
    }
    FRebuildPending = false;
}

// Re-applies the filters and reports the change. Inside a filter callback or a running rebuild, it
// only asks for a rebuild once the current pass ends.
void TDataSet::RefilterView()
{
    if (!Active())
        return;
    if (FFilterDepth > 0 || FRebuilding) {
        FRebuildPending = true;
        return;
    }
    RebuildView();
    FBof = FCur <= 0;
    FEof = FView.empty();
    DataEvent(deDataSetChange, 0);
}

// True when the OnFilterRecord handler is switched on, or when any installed filter is active.
bool TDataSet::AnyFilterActive() const
{
    if (FFiltered && OnFilterRecord)
        return true;
    for (const auto& f : FInstalledFilters)
        if (f.Active)
            return true;
    return false;
}

// Handles come from a counter that only increases, so a dropped handle is never handed out again.
// The view is only rebuilt when the new filter is active and the dataset is open and not
// releasing.
int TDataSet::AddRecordFilter(TRecordFilterCallback filter, bool active)
{
    const int handle = FNextFilterHandle++;
    FInstalledFilters.push_back({handle, active, std::make_shared<const TRecordFilterCallback>(std::move(filter))});
    if (active && Active() && !FReleasing) {
        CheckBrowseMode();
        RebuildView();
        DataEvent(deDataSetChange, 0);
    }
    return handle;
}

// Only a real change of state rebuilds the view. An unknown handle does nothing.
void TDataSet::SetRecordFilterActive(int handle, bool active)
{
    for (auto& f : FInstalledFilters)
        if (f.Handle == handle && f.Active != active) {
            f.Active = active;
            if (Active() && !FReleasing) {
                CheckBrowseMode();
                RebuildView();
                DataEvent(deDataSetChange, 0);
            }
        }
}

// Dropping an inactive filter does not change the view, so no rebuild is done for it.
void TDataSet::DropRecordFilter(int handle)
{
    const auto it = std::find_if(FInstalledFilters.begin(), FInstalledFilters.end(),
                                 [handle](const TInstalledFilter& f) { return f.Handle == handle; });
    if (it == FInstalledFilters.end())
        return;
    const bool wasActive = it->Active;
    FInstalledFilters.erase(it);
    if (wasActive && Active() && !FReleasing) {
        CheckBrowseMode();
        RebuildView();
        DataEvent(deDataSetChange, 0);
    }
}

// The new filter is always active and gets a fresh handle, which the caller must use from now on.
// The rebuild runs even when oldHandle was not found.
int TDataSet::ReplaceRecordFilter(int oldHandle, TRecordFilterCallback filter)
{
    const auto it = std::find_if(FInstalledFilters.begin(), FInstalledFilters.end(),
                                 [oldHandle](const TInstalledFilter& f) { return f.Handle == oldHandle; });
    if (it != FInstalledFilters.end())
        FInstalledFilters.erase(it);
    const int handle = FNextFilterHandle++;
    FInstalledFilters.push_back({handle, true, std::make_shared<const TRecordFilterCallback>(std::move(filter))});
    if (Active() && !FReleasing) {
        CheckBrowseMode();
        RebuildView();
        FBof = FCur <= 0;
        FEof = FView.empty();
        DataEvent(deDataSetChange, 0);
    }
    return handle;
}

// Runs every active installed filter in order and stops at the first rejection. OnFilterRecord
// runs only if they all accepted. While the filters run, the state is dsFilter and FFilterRecord
// names the record being tested.
bool TDataSet::RecordFilter(int recordIndex)
{
    // A callback that moves the cursor leaves it where it was; the links hear nothing of it.
    struct TRestore {
        TDataSet* Ds;
        TDataSetState State;
        int FilterRecord, Cur, ActivePos;
        bool Bof, Eof;
        ~TRestore()
        {
            Ds->FState = State;
            Ds->FFilterRecord = FilterRecord;
            Ds->FCur = Cur;
            Ds->FActivePos = ActivePos;
            Ds->FBof = Bof;
            Ds->FEof = Eof;
            --Ds->FFilterDepth;
        }
    } restore{this, FState, FFilterRecord, FCur, FActivePos, FBof, FEof};
    ++FFilterDepth;
    FState = dsFilter;
    FFilterRecord = recordIndex;
    bool accept = true;
    // Handlers may add or drop filters meanwhile: walk by index over what is there.
    for (size_t i = 0; i < FInstalledFilters.size() && accept; ++i)
        if (FInstalledFilters[i].Active) {
            // The callback is held by its own shared_ptr copy, so it stays alive if the handler
            // erases its own entry from FInstalledFilters.
            const std::shared_ptr<const TRecordFilterCallback> callback = FInstalledFilters[i].Callback;
            accept = (*callback)(this);
        }
    if (accept && FFiltered && OnFilterRecord)
        OnFilterRecord(this, accept);
    return accept;
}

void TDataSet::SetFiltered(bool on)
{
    if (FFiltered == on)
        return;
    if (Active())
        CheckBrowseMode();
    FFiltered = on;
    if (Active()) {
        RebuildView();
        FBof = FCur <= 0;
        FEof = FView.empty();
        DataEvent(deDataSetChange, 0);
    }
}

void TDataSet::SetOnFilterRecord(std::function<void(TDataSet*, bool&)> handler)
{
    OnFilterRecord = std::move(handler);
    if (Active() && FFiltered) {
        CheckBrowseMode();
        RebuildView();
        DataEvent(deDataSetChange, 0);
    }
}

// Maps a record index to its view position through a reverse table, rebuilt only after the view
// changed. It returns -1 for indexes out of range and for records that are not in the view.
int TDataSet::ViewPosOfRecord(int recordIndex) const
{
    if (FViewPosDirty) {
        FViewPos.assign(FRecords.size(), -1);
        for (size_t p = 0; p < FView.size(); ++p)
            FViewPos[size_t(FView[p])] = int(p);
        FViewPosDirty = false;
    }
    if (recordIndex < 0 || size_t(recordIndex) >= FViewPos.size())
        return -1;
    return FViewPos[size_t(recordIndex)];
}

// ---- movement -----------------------------------------------------------------------------

void TDataSet::SetActivePos(int pos)
{
    // -1, meaning no active row, is allowed; anything else must be a view position.
    if (pos < -1 || pos >= int(FView.size()))
        throw EDatabaseError(QStringLiteral("Record position %1 out of range").arg(pos));
    FActivePos = pos;
}

// Links receive the signed distance moved, and only when the cursor really moved. AfterScroll runs
// in both cases.
void TDataSet::Scrolled(int oldPos)
{
    FActivePos = FCur;
    if (FCur != oldPos)
        DataEvent(deDataSetScroll, FCur - oldPos);
    if (AfterScroll)
        AfterScroll(this);
}

// The position is clamped into the view, so a too-large position lands on the last row and never
// sets Eof.
void TDataSet::MoveToViewPos(int pos)
{
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    const int old = FCur;
    if (FView.empty()) {
        FCur = -1;
        FBof = FEof = true;
    } else {
        FCur = std::clamp(pos, 0, int(FView.size()) - 1);
        FBof = false;
        FEof = false;
    }
    Scrolled(old);
}

// First and Last set Bof and Eof before the links hear of the move, so that a link reading
// them (a grid's scroll bar) sees where the cursor is.
void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    const int old = FCur;
    FCur = FView.empty() ? -1 : 0;
    FBof = true;
    FEof = FView.empty();
    Scrolled(old);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(this);
    const int old = FCur;
    FCur = int(FView.size()) - 1;
    FEof = true;
    FBof = FView.empty();
    Scrolled(old);
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

// Moves by the given distance and returns how far the cursor actually went. Example: with FCur 3
// and 5 rows, MoveBy(10) stops at 4, sets Eof and returns 1. A distance of 0 returns before
// BeforeScroll is called.
int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    if (BeforeScroll)
        BeforeScroll(this);
    const int old = FCur;
    const int count = int(FView.size());
    if (count == 0) {
        FBof = FEof = true;
        Scrolled(old);
        return 0;
    }
    // The sum is taken in 64 bits so that a distance near the int limits cannot overflow before
    // clamping.
    const qint64 target = qint64(FCur) + distance;
    FBof = FEof = false;
    if (target < 0) {
        FCur = 0;
        FBof = true;
    } else if (target >= count) {
        FCur = count - 1;
        FEof = true;
    } else {
        FCur = int(target);
    }
    Scrolled(old);
    return FCur - old;
}

// RecNo is 1-based, and 0 means no current row.
int TDataSet::RecNo() const
{
    if (!Active() || FCur < 0)
        return 0;
    return FCur + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    if (recNo < 1 || recNo > int(FView.size()))
        return;
    // The target is turned into a relative move: recNo 5 with FCur 1 is MoveBy(3). Out-of-range
    // values are ignored without error.
    MoveBy(recNo - 1 - FCur);
}

int TDataSet::RecordCount() const
{
    if (!Active())
        return 0;
    // The row being inserted is in the view but is not counted.
    return int(FView.size()) - (FState == dsInsert ? 1 : 0);
}

// ---- bookmarks ----------------------------------------------------------------------------

void TDataSet::EnsureRowIdIndex() const
{
    // The rowid-to-record map is built once and reused until FRowIdIndexBuilt is cleared.
    if (FRowIdIndexBuilt)
        return;
    FRowIdIndex.clear();
    FRowIdIndex.reserve(FRecords.size());
    // The row being inserted has no rowid until it is posted.
    const int inserting = FState == dsInsert && FCur >= 0 && FCur < int(FView.size()) ? FView[size_t(FCur)] : -1;
    for (size_t i = 0; i < FRecords.size(); ++i)
        if (!FRecords[i].Deleted && int(i) != inserting)
            FRowIdIndex.emplace(FRecords[i].RowId, int(i));
    FRowIdIndexBuilt = true;
}

// The bookmark is "R" plus the rowid when the table has a rowid column, for example "R42".
// Otherwise it is "O", the generation, ":" and the record index, for example "O3:7", which stops
// resolving once FGeneration changes. There is none while inserting.
TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || FCur < 0 || FState == dsInsert)
        return TBookmark();
    const int rec = FView[size_t(FCur)];
    if (FRowIdColumn >= 0)
        return QByteArrayLiteral("R") + QByteArray::number(FRecords[size_t(rec)].RowId);
    return QByteArrayLiteral("O") + QByteArray::number(FGeneration) + ':' + QByteArray::number(rec);
}

// Like GetBookmark, but for the row at FActivePos rather than the cursor. A rowid of 0 gives no
// bookmark.
TBookmark TDataSet::ActiveBookmark() const
{
    if (!Active() || FActivePos < 0 || FActivePos >= int(FView.size()))
        return TBookmark();
    const int rec = FView[size_t(FActivePos)];
    if (FState == dsInsert && FActivePos == FCur)
        return TBookmark();
    if (FRowIdColumn >= 0)
        return FRecords[size_t(rec)].RowId == 0 ? TBookmark()
                                                 : QByteArrayLiteral("R") + QByteArray::number(FRecords[size_t(rec)].RowId);
    return QByteArrayLiteral("O") + QByteArray::number(FGeneration) + ':' + QByteArray::number(rec);
}

// Turns a bookmark back into a record index, or -1. Reasons for -1 include a malformed text, an
// "R" bookmark without a rowid column, an unknown or deleted rowid, and an "O" bookmark from
// another generation.
int TDataSet::RecordIndexOfBookmark(const TBookmark& b) const
{
    if (b.size() < 2 || !Active())
        return -1;
    bool ok = false;
    if (b[0] == 'R') {
        if (FRowIdColumn < 0)
            return -1;
        const qint64 rowId = b.mid(1).toLongLong(&ok);
        if (!ok)
            return -1;
        EnsureRowIdIndex();
        const auto it = FRowIdIndex.find(rowId);
        if (it == FRowIdIndex.end() || FRecords[size_t(it->second)].Deleted)
            return -1;
        return it->second;
    }
    if (b[0] == 'O') {
        const int colon = b.indexOf(':');
        if (colon < 0 || b.mid(1, colon - 1).toULongLong(&ok) != FGeneration || !ok)
            return -1;
        const int rec = b.mid(colon + 1).toInt(&ok);
        if (!ok || rec < 0 || size_t(rec) >= FRecords.size() || FRecords[size_t(rec)].Deleted)
            return -1;
        return rec;
    }
    return -1;
}

// A bookmark is valid only when its record still exists and is in the current view; a filtered-out
// row fails.
bool TDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    const int rec = RecordIndexOfBookmark(bookmark);
    return rec >= 0 && ViewPosOfRecord(rec) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    CheckActive();
    const int rec = RecordIndexOfBookmark(bookmark);
    const int pos = rec >= 0 ? ViewPosOfRecord(rec) : -1;
    if (pos < 0)
        throw EDatabaseError(QStringLiteral("Record not found"));
    MoveToViewPos(pos);
}

// Empty bookmarks sort first. Two rows in the view compare by view position. A row outside the
// view sorts after every row in it. When both are outside, the byte comparison decides, and it
// never returns 0 because a and b differ.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const
{
    if (a.isEmpty() && b.isEmpty())
        return 0;
    if (a.isEmpty())
        return -1;
    if (b.isEmpty())
        return 1;
    if (a == b)
        return 0;
    const int ra = RecordIndexOfBookmark(a), rb = RecordIndexOfBookmark(b);
    const int pa = ra >= 0 ? ViewPosOfRecord(ra) : -1;
    const int pb = rb >= 0 ? ViewPosOfRecord(rb) : -1;
    if (pa >= 0 && pb >= 0)
        return pa < pb ? -1 : pa > pb ? 1 : 0;
    // A bookmark of a row outside the view sorts after every row in it.
    if (pa != pb)
        return pa < 0 ? 1 : -1;
    return a < b ? -1 : 1;
}
