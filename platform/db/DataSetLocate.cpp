// TDataSet: Locate and Lookup, and reading values of the view without moving.
#include "platform/db/DataSet.h"

#include <algorithm>

// ---- Locate -------------------------------------------------------------------------------

bool TDataSet::RecordMatches(int rec, const std::vector<TField*>& fields, const QVariantList& values,
                             TLocateOptions options) const
{
    // A record matches only when every key field matches.
    const bool ci = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField* f = fields[i];
        const QVariant& want = values[int(i)];
        // FieldNo is 1-based, and the value index is FieldNo minus 1.
        const QVariant have = FRecords[size_t(rec)].Values[size_t(f->FieldNo() - 1)];
        const bool haveNull = !have.isValid() || have.isNull();
        const bool wantNull = !want.isValid() || want.isNull();
        if (f->DataType() == ftString || f->DataType() == ftMemo) {
            const QString w = wantNull ? QString() : want.toString();
            const QString h = haveNull ? QString() : have.toString();
            // For text, null and empty are treated alike: such a key matches only a null or empty
            // value. A partial key matches by prefix, so "Sm" matches "Smith" only with
            // loPartialKey.
            if (wantNull || w.isEmpty()) {
                if (!h.isEmpty())
                    return false;
                continue;
            }
            const auto cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
            if (partial ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                return false;
            continue;
        }
        if (wantNull) {
            if (!haveNull)
                return false;
            continue;
        }
        QVariant storage;
        try {
            // A key that cannot be converted to the field's storage form means no match rather
            // than an error. A null record value never matches a non-null key.
            storage = f->ToStorage(want);
        } catch (const Exception&) {
            return false;
        }
        if (haveNull || CompareStorageValues(have, storage, ci) != 0)
            return false;
    }
    return true;
}

static std::vector<TField*> ResolveFields(const TDataSet* ds, const QString& names)
{
    std::vector<TField*> out;
    // Names are split on ';', trimmed, and blank entries are dropped, so "A; ;B" resolves to A and
    // B. Non-data fields are rejected.
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        TField* f = ds->FieldByName(n.trimmed());
        if (f->FieldKind() != fkData)
            throw EDatabaseError(QStringLiteral("Field '%1' is not a data field").arg(f->FieldName()));
        out.push_back(f);
    }
    return out;
}

static QVariantList ValueList(const QVariant& values, size_t count)
{
    // A single key field takes the value as given, unwrapping a one-element list. Several fields
    // need a list of exactly that many values, so two fields with three values throw.
    if (count == 1)
        return QVariantList{values.typeId() == QMetaType::QVariantList && values.toList().size() == 1
                                ? values.toList().first() : values};
    QVariantList list = values.toList();
    if (size_t(list.size()) != count)
        throw EDatabaseError(QStringLiteral("Wrong number of key values"));
    return list;
}

static bool IsTextField(const TField* f) { return f->DataType() == ftString || f->DataType() == ftMemo; }

// Returns the matching view position, -1 when the order proves that no record matches, or -2 when
// the order cannot decide and the caller must scan.
int TDataSet::LocateByOrder(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options) const
{
    // Matching records lie together in the order, starting at the lower bound of the key,
    // when the fields lead the order (ascending), text compares as the order does, and only
    // the last text may be a partial key. Empty texts and nulls are left to the scan.
    const bool ci = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    if (fields.empty() || fields.size() > FOrder.size())
        return -2;
    std::vector<QVariant> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TOrderKey& k = FOrder[i];
        const TField* f = fields[i];
        if (k.Descending || k.Column != f->FieldNo() - 1)
            return -2;
        const QVariant& want = values[int(i)];
        if (!want.isValid() || want.isNull())
            return -2;
        if (IsTextField(f)) {
            const QString text = want.toString();
            if (text.isEmpty() || k.CaseInsensitive != ci || (partial && i + 1 != fields.size()))
                return -2;
            keys.push_back(text);
        } else {
            try {
                keys.push_back(f->ToStorage(want));
            } catch (const Exception&) {
                return -1;   // no record can hold it
            }
            if (!keys.back().isValid() || keys.back().isNull())
                return -2;
        }
    }
    // Only the record at the lower bound is checked: since matches lie together from there, a
    // mismatch there means there are none. The last argument turns on prefix comparison when the
    // last key is partial text.
    const int pos = LowerBoundInView(keys, false, partial && IsTextField(fields.back()));
    if (pos < int(FView.size()) && RecordMatches(FView[size_t(pos)], fields, values, options))
        return pos;
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckActive();
    // Any pending edit is posted or cancelled before the cursor moves.
    CheckBrowseMode();
    const auto fields = ResolveFields(this, keyFields);
    const QVariantList values = ValueList(keyValues, fields.size());
    const int byOrder = LocateByOrder(fields, values, options);
    if (byOrder >= 0) {
        MoveToViewPos(byOrder);
        return true;
    }
    // -1 means the order already proved absence, so the linear scan is skipped.
    if (byOrder == -1)
        return false;
    for (size_t p = 0; p < FView.size(); ++p)
        if (RecordMatches(FView[p], fields, values, options)) {
            MoveToViewPos(int(p));
            return true;
        }
    return false;
}

// Lookup does not move the cursor or end an edit, and it always matches case-sensitively on full
// keys. FActivePos points at the match only while FieldValues reads it, and is restored on success
// and on exceptions. No match returns an invalid QVariant.
QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    CheckActive();
    const auto fields = ResolveFields(this, keyFields);
    const QVariantList values = ValueList(keyValues, fields.size());
    for (size_t p = 0; p < FView.size(); ++p)
        if (RecordMatches(FView[p], fields, values, 0)) {
            const int saved = FActivePos;
            FActivePos = int(p);
            QVariant result;
            try {
                result = FieldValues(resultFields);
            } catch (...) {
                FActivePos = saved;
                throw;
            }
            FActivePos = saved;
            return result;
        }
    return QVariant();
}

bool TDataSet::MapsToIndex(const std::vector<TField*>& fields, bool caseInsensitive) const
{
    // Checks that the fields lead the order column by column, and that text fields share its case
    // sensitivity. Direction is not checked here, unlike in LocateByOrder.
    if (fields.empty() || fields.size() > FOrder.size())
        return false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField* f = fields[i];
        if (!f || f->FieldKind() != fkData || FOrder[i].Column != f->FieldNo() - 1)
            return false;
        if (IsTextField(f) && FOrder[i].CaseInsensitive != caseInsensitive)
            return false;
    }
    return true;
}

// ---- reading records without moving ------------------------------------------------------

QVariant TDataSet::FieldDataAt(const TField* field, int viewPos) const
{
    // Reads a field at any view position without moving. While editing or inserting, the current
    // row is read from the buffer. A data field without a column reads as null.
    if (!Active() || viewPos < 0 || viewPos >= int(FView.size()))
        throw EDatabaseError(QStringLiteral("Record position %1 out of range").arg(viewPos));
    if (field->DataSet() != this)
        throw EDatabaseError(QStringLiteral("Field '%1' does not belong to this dataset").arg(field->FieldName()));
    if (field->FieldKind() == fkData) {
        const int col = field->FieldNo() - 1;
        if (col < 0)
            return QVariant();
        if (viewPos == FCur && (FState == dsEdit || FState == dsInsert) && !FEditBuffer.empty())
            return FEditBuffer[size_t(col)];
        const auto& values = FRecords[size_t(FView[size_t(viewPos)])].Values;
        return size_t(col) < values.size() ? values[size_t(col)] : QVariant();
    }
    // Calculated values are computed for the record at that position, as a data link's
    // record window reads them; the active record is put back afterwards.
    auto* self = const_cast<TDataSet*>(this);
    // The destructor puts FActivePos back even when GetFieldData throws.
    struct TRestore {
        TDataSet* Ds;
        int Saved;
        ~TRestore() { Ds->FActivePos = Saved; }
    } restore{self, FActivePos};
    self->FActivePos = viewPos;
    return GetFieldData(field);
}

int TDataSet::ScanView(int fromPos, const TField* field, const std::function<bool(const QVariant&)>& test) const
{
    // Tests each value from fromPos onward (negative starts at 0) and returns the first passing
    // view position, or -1. The current row is read from the edit buffer. Records shorter than the
    // column pass a shared null, so the test always gets a value.
    if (field->DataSet() != this || field->FieldKind() != fkData || field->FieldNo() <= 0)
        throw EDatabaseError(QStringLiteral("Field '%1' is not a data field of this dataset").arg(field->FieldName()));
    const size_t col = size_t(field->FieldNo() - 1);
    const bool editing = (FState == dsEdit || FState == dsInsert) && !FEditBuffer.empty();
    static const QVariant null;
    for (int p = std::max(0, fromPos); p < int(FView.size()); ++p) {
        const QVariant* v;
        if (editing && p == FCur) {
            v = &FEditBuffer[col];
        } else {
            const auto& values = FRecords[size_t(FView[size_t(p)])].Values;
            v = col < values.size() ? &values[col] : &null;
        }
        if (test(*v))
            return p;
    }
    return -1;
}
