/*
 * Searches a dataset's records for a field value and moves the dataset to the record found. Stored
 * values are turned into text, or compared as numbers for exact searches of float fields, and
 * tested with one of three match types. LocateFieldValue first tries the table's active index when
 * the field is that index's first field: FindKey for exact matches and FindNearest for prefixes.
 * Otherwise it scans, either the view's stored values through ScanView or, for calculated and
 * lookup fields, the dataset itself record by record. TTextMatcher folds the search text once, so
 * a long scan folds only the values.
 */
#include "data/LocateFieldValue.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/DataSetScopes.h"
#include "data/FieldSettingsLists.h"
#include "data/RtfText.h"
#include "platform/db/FieldText.h"
#include "platform/Services.h"

namespace {

// Case folding of one UTF-16 unit (ASCII by arithmetic).
inline char16_t Fold(char16_t c)
{
    // ASCII letters fold by setting bit 0x20, so 'Q' (0x51) becomes 'q' (0x71). Other units go
    // through Qt's case folding, one UTF-16 unit at a time.
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c | 0x20) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// A search text prepared once for many values: without case, both sides compare folded.
class TTextMatcher {
public:
    TTextMatcher(const QString& search, TdaLocateMatchType matchType, bool caseSensitive)
        : FSearch(search), FType(matchType), FCaseSensitive(caseSensitive)
    {
        if (!caseSensitive) {
            // The buffer is detached first, so the in-place folding below writes only to this
            // matcher's copy.
            FSearch.detach();
            for (QChar& c : FSearch)
                c = QChar(Fold(c.unicode()));
        }
    }
    bool Matches(QStringView value) const
    {
        if (FCaseSensitive) {
            switch (FType) {
            case mtExactMatch: return value == QStringView(FSearch);
            case mtPartialMatchStart: return value.startsWith(FSearch);
            case mtPartialMatchAny: return value.contains(FSearch);
            }
            return false;
        }
        // In the case-insensitive path only the value's units are folded while comparing, because
        // the search was already folded in the constructor.
        const qsizetype m = FSearch.size();
        const char16_t* n = reinterpret_cast<const char16_t*>(FSearch.utf16());
        const char16_t* h = value.utf16();
        switch (FType) {
        case mtExactMatch:
            return value.size() == m && Equal(h, n, m);
        case mtPartialMatchStart:
            return value.size() >= m && Equal(h, n, m);
        case mtPartialMatchAny: {
            // An empty search is found in any value, even an empty one.
            if (m == 0)
                return true;
            const char16_t first = n[0];
            // last is value.size() - m. For "abcd" against "cd", last = 2 and positions 0..2 are
            // tried. A value shorter than the search gives a negative last, so the loop never
            // runs. Only positions whose first unit matches go on to the full comparison.
            for (qsizetype i = 0, last = value.size() - m; i <= last; ++i)
                if (Fold(h[i]) == first && Equal(h + i + 1, n + 1, m - 1))
                    return true;
            return false;
        }
        }
        return false;
    }

private:
    // Compares m units of h, each folded, against n, which is already folded. The callers make
    // sure h holds at least m units.
    static bool Equal(const char16_t* h, const char16_t* n, qsizetype m)
    {
        for (qsizetype i = 0; i < m; ++i)
            if (Fold(h[i]) != n[i])
                return false;
        return true;
    }
    QString FSearch;
    TdaLocateMatchType FType;
    bool FCaseSensitive;
};

// A new matcher, and a new folding of the search, is built on each call. The record scan builds
// one matcher and reuses it.
bool MatchView(QStringView value, const QString& search, TdaLocateMatchType matchType, Qt::CaseSensitivity cs)
{
    return TTextMatcher(search, matchType, cs == Qt::CaseSensitive).Matches(value);
}

Qt::CaseSensitivity Sensitivity(bool caseSensitive) { return caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive; }

}  // namespace

bool MatchFieldText(const QString& Value, const QString& Search, TdaLocateMatchType MatchType, bool CaseSensitive)
{
    return MatchView(Value, Search, MatchType, Sensitivity(CaseSensitive));
}

bool IsFloatField(const TField* Field)
{
    return Field && (Field->DataType() == ftFloat || Field->DataType() == ftCurrency || Field->DataType() == ftBCD);
}

// Invalid or null storage gives an empty text, as does any data type not listed below.
QString FieldBufferToText(const TField* Field, const QVariant& Storage)
{
    if (!Field || !Storage.isValid() || Storage.isNull())
        return QString();
    switch (Field->DataType()) {
    case ftString:
    case ftMemo:
        return Storage.toString();
    case ftSmallint: case ftWord: case ftInteger: case ftAutoInc:
        return QString::number(Storage.toLongLong());
    case ftBoolean:
        return AsBooleanText(Storage);
    case ftFloat: case ftCurrency: case ftBCD:
        return FloatToText(Storage.toDouble());
    case ftDate: case ftDateTime: {
        TDateTime dt = 0;
        // A date that does not parse gives an empty text, not the raw stored text.
        return TextToDateTime(Storage.toString(), Field->DataType(), dt) ? DateToStr(dt) : QString();
    }
    case ftTime: {
        TDateTime dt = 0;
        return TextToDateTime(Storage.toString(), ftTime, dt) ? TimeToStr(dt) : QString();
    }
    default:
        return QString();
    }
}

bool IsActiveIndexCaseSensitive(TDataSet* DataSet)
{
    auto* t = qobject_cast<TTable*>(DataSet);
    // Only a TTable has index information. Any other dataset, or a table without index fields,
    // counts as not case-sensitive.
    return t && t->IndexFieldCount() > 0 && !t->ActiveIndexCaseInsensitive();
}

bool ActiveIndexFirstFieldExists(TDataSet* DataSet)
{
    auto* t = qobject_cast<TTable*>(DataSet);
    return t && t->IndexFieldCount() > 0 && t->IndexFields(0) != nullptr;
}

bool ReadNextFieldText(TDataSet* DataSet, TField* Field, int& ScanPos, QString& Text)
{
    // Text is cleared first, so a false return leaves it empty.
    Text.clear();
    if (IsCalcLookupOrNonBDEField(Field)) {
        // Calculated values need the record to be current: move on by one. At the end of
        // the data Next does not move, and the last record must not be read twice.
        if (DataSet->Eof())
            return false;
        const int before = DataSet->CursorPos();
        DataSet->Next();
        if (DataSet->CursorPos() == before)
            return false;
        // ScanPos follows the moved cursor, so both branches report view positions the same way.
        ScanPos = DataSet->CursorPos();
        Text = Field->DisplayText();
        return true;
    }
    // Data fields are read from the view buffer at ScanPos + 1 without moving the dataset. With a
    // ViewCount of 5 and ScanPos 4 there is no next record.
    if (ScanPos + 1 >= DataSet->ViewCount())
        return false;
    ++ScanPos;
    Text = FieldBufferToText(Field, DataSet->FieldDataAt(Field, ScanPos));
    return true;
}

void SyncToEngineCursor(TDataSet* DataSet, int ScanPos)
{
    // MoveBy takes the difference: with the cursor at 3 and ScanPos 7 it moves by 4. Nothing moves
    // when the two are already equal.
    if (ScanPos != DataSet->CursorPos())
        DataSet->MoveBy(ScanPos - DataSet->CursorPos());
}

bool LocateFieldValue(bool FromBeginning, TDataSet* DataSet, const QString& FieldName, const QString& SearchValue,
                      TdaLocateMatchType MatchType, bool CaseSensitive)
{
    if (!DataSet || !DataSet->Active())
        return false;
    DataSet->CheckBrowseMode();
    TField* field = DataSet->FindField(FieldName);
    if (!field) {
        Services().MessageDlg(QStringLiteral("Field %1 not found.").arg(FieldName), TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    // Without case the search is upper-cased here. The matcher folds it again, and the index paths
    // compare with Qt::CaseInsensitive. The raw SearchValue is still used for the field-validity
    // checks and for float parsing.
    const QString search = CaseSensitive ? SearchValue : SearchValue.toUpper();
    const Qt::CaseSensitivity cs = Sensitivity(CaseSensitive);
    const bool memo = field->DataType() == ftMemo;
    const bool stringField = field->DataType() == ftString;
    // The text of the current record, or empty when the dataset holds no records.
    auto currentText = [&] { return DataSet->IsEmpty() ? QString() : FieldBufferToText(field, field->Value()); };

    // The index answers a search on the first field of a table's active index.
    bool stopAtMismatch = false;
    auto* table = qobject_cast<TTable*>(DataSet);
    // Memo fields, non-data fields, non-table datasets and tables for which IsTableWithQuery holds
    // all skip the index and go to the record scan.
    if (table && !memo && !IsTableWithQuery(table) && field->FieldKind() == fkData) {
        if (auto* da = qobject_cast<TdaTable*>(table))
            da->RefreshIndexDefs();
        if (ActiveIndexFirstFieldExists(table)
            && table->IndexFields(0)->FieldName().compare(field->FieldName(), Qt::CaseInsensitive) == 0) {
            // For string fields the index is used only when its case sensitivity equals the one
            // requested. Other field types have no case.
            const bool caseMatches = !stringField || IsActiveIndexCaseSensitive(table) == CaseSensitive;
            // When the search continues from a record that already holds the value, the next match
            // is wanted, which FindKey would not give, so such searches scan on from the following
            // record. Booleans always scan.
            if (MatchType == mtExactMatch && field->DataType() != ftBoolean && caseMatches
                && (FromBeginning || currentText().compare(search, cs) != 0)) {
                // A text no value of the field can hold finds nothing, without moving.
                if (!IsValidTextForField(field, SearchValue) || !TextFitsField(field, SearchValue))
                    return false;
                return table->FindKey(QVariantList{search});
            }
            // A prefix search on an indexed string field. Values sharing a prefix lie next to each
            // other in index order, so once the current record already matches, the scan below may
            // stop at the first mismatch.
            if (MatchType == mtPartialMatchStart && stringField && caseMatches) {
                stopAtMismatch = true;
                const QString current = currentText();
                if (FromBeginning || !MatchView(current, search, MatchType, cs)) {
                    // When the search sorts before the current text, no later record in index
                    // order can start with it. For example, searching "Brown" from "Smith" returns
                    // false without moving. A search too long for the field also finds nothing.
                    if ((!FromBeginning && search.compare(current, cs) < 0) || !TextFitsField(field, search))
                        return false;
                    table->FindNearest(QVariantList{search});
                    // The record FindNearest lands on counts as a hit only if its text starts with
                    // the search.
                    return !table->IsEmpty() && MatchView(currentText(), search, MatchType, cs);
                }
            }
        }
    }

    // Record after record. A memo holding rich text is searched in its plain text.
    const TTextMatcher matcher(search, MatchType, CaseSensitive);
    // Exact searches of float, currency and BCD fields compare numbers, so the text "1.50" finds a
    // stored 1.5.
    const bool floatCompare = MatchType == mtExactMatch && IsFloatField(field) && !search.isEmpty();
    bool floatOk = false;
    // If SearchValue does not parse, floatOk stays false and no record matches.
    const double searchFloat = floatCompare ? TextToFloat(SearchValue, floatOk) : 0.0;
    auto matchesStorage = [&](const QVariant& storage) {
        if (floatCompare) {
            if (!floatOk || !storage.isValid() || storage.isNull())
                return false;
            // Numeric storage compares directly. Any other storage is parsed as text first.
            if (storage.typeId() == QMetaType::Double || storage.typeId() == QMetaType::LongLong)
                return storage.toDouble() == searchFloat;
            bool ok = false;
            const double v = TextToFloat(storage.toString(), ok);
            return ok && v == searchFloat;
        }
        // String storage of string and memo fields is tested as it is, except that a memo holding
        // rich text is reduced to its plain text first.
        if (storage.typeId() == QMetaType::QString && (stringField || memo)) {
            const QString& s = *static_cast<const QString*>(storage.constData());
            if (memo && IsRichText(s))
                return matcher.Matches(RtfToPlainText(QStringView(s)));
            return matcher.Matches(s);
        }
        // A memo stored as bytes is converted to plain text before matching.
        if (memo && storage.typeId() == QMetaType::QByteArray)
            return matcher.Matches(RichTextToPlainText(storage.toByteArray()));
        return matcher.Matches(FieldBufferToText(field, storage));
    };
    // matchesText is the text counterpart used for calculated and lookup fields, whose values
    // arrive as display text.
    auto matchesText = [&](const QString& text) {
        if (floatCompare) {
            bool ok = false;
            const double v = TextToFloat(text, ok);
            return floatOk && !text.isEmpty() && ok && v == searchFloat;
        }
        return matcher.Matches(text);
    };

    // An empty dataset returns before the wait cursor appears.
    if (DataSet->IsEmpty())
        return false;
    TWaitCursor wait;
    if (IsCalcLookupOrNonBDEField(field)) {
        // This branch moves the real cursor, so the starting bookmark lets a failed search return
        // to where it began.
        const TBookmark start = DataSet->GetBookmark();
        bool found = false;
        {
            TControlsDisabled disabled(DataSet);
            int pos = DataSet->CursorPos();
            QString text;
            // From the beginning, the first record is tested here, because ReadNextFieldText
            // always reads the record after the current one.
            if (FromBeginning) {
                DataSet->First();
                found = matchesText(field->DisplayText());
            }
            while (!found && ReadNextFieldText(DataSet, field, pos, text)) {
                found = matchesText(text);
                if (!found && stopAtMismatch)
                    break;
            }
            // The dataset goes back to the starting record only if that bookmark is still valid.
            if (!found && DataSet->BookmarkValid(start))
                DataSet->GotoBookmark(start);
        }
        return found;
    }
    bool found = false;
    // The non-moving scan starts at view position 0, or at the record after the current one.
    const int from = FromBeginning ? 0 : DataSet->CursorPos() + 1;
    const int pos = DataSet->ScanView(from, field, [&](const QVariant& storage) {
        found = matchesStorage(storage);
        // Returning true ends the scan, either on a hit or, for an indexed prefix search, at the
        // first value that does not match. A scan stopped by a mismatch leaves found false.
        return found || stopAtMismatch;
    });
    // Only a hit at a valid position moves the dataset.
    if (!found || pos < 0)
        return false;
    SyncToEngineCursor(DataSet, pos);
    return true;
}

bool FindFieldValue(TDataSet* DataSet, const QString& Value, const QString& FieldName, TdaLocateMatchType MatchType,
                    bool CaseSensitive)
{
    if (!DataSet)
        return false;
    TField* field = DataSet->FindField(FieldName);
    // The shortcut applies only in browse mode with a current record. It compares the whole
    // AsString text and ignores MatchType.
    if (field && DataSet->Active() && !DataSet->IsEmpty() && DataSet->State() == dsBrowse) {
        const QString text = field->AsString();
        if (text.compare(Value, Sensitivity(CaseSensitive)) == 0)
            return true;
    }
    return LocateFieldValue(true, DataSet, FieldName, Value, MatchType, CaseSensitive);
}
