// The lookup combo's searches: the incremental search of the typed text, finding a value in
// any lookup dataset, seeking in a table's index and switching the table's order.
#include "controls/lookup/LookupComboCore.h"
#include "controls/lookup/LookupTexts.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/Intl.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace {
// A null field reads as empty text.
QString FieldText(TField* field) { return field ? field->AsString() : QString(); }
// Empty items are kept, so positions stay aligned: "A;;C" gives three items with an empty middle
// one.
QStringList Items(const QString& text) { return text.split(QLatin1Char(';')); }

// Whether the dataset's Locate can be answered by reading one text column in view order.
bool ScansAsText(const TField* field)
{
    // Only stored string or memo columns qualify; calculated, lookup and other types go through
    // the dataset's Locate.
    return field->FieldKind() == fkData && field->FieldNo() > 0
        && (field->DataType() == ftString || field->DataType() == ftMemo);
}
}

bool TdaLookupComboCore::LocateIn(TDataSet* table, const QString& fieldName, const QString& value, bool caseInsensitive,
                                  bool partial)
{
    TWaitCursor wait;
    TField* field = table->FindField(fieldName);
    // The dataset's own Locate can leave the cursor anywhere, so the prefix anchor is dropped.
    if (!field || !ScansAsText(field)) {
        TLocateOptions options = 0;
        if (caseInsensitive)
            options |= loCaseInsensitive;
        if (partial)
            options |= loPartialKey;
        FPrefixAnchor.Pos = -1;
        return table->Locate(fieldName, value, options);
    }
    // A text column read in view order, as Locate reads it. A beginning typed on from the
    // one found last starts at that record: the records before it did not begin with the
    // shorter text, so they do not begin with the longer one.
    table->CheckBrowseMode();
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int from = 0;
    // Reuse needs the same table, field, case mode and view count, the cursor still on the
    // anchored record, and a value that extends the anchored text. Example: "ab" found at pos 40
    // (RecNo 41) lets "abc" scan from 40, while "a" fails startsWith and scans from 0.
    if (partial && FPrefixAnchor.Pos >= 0 && FPrefixAnchor.Table == table && FPrefixAnchor.Field == field
        && FPrefixAnchor.CaseInsensitive == caseInsensitive && FPrefixAnchor.ViewCount == table->ViewCount()
        && table->RecNo() - 1 == FPrefixAnchor.Pos && value.startsWith(FPrefixAnchor.Text, cs))
        from = FPrefixAnchor.Pos;
    const int pos = table->ScanView(from, field, [&](const QVariant& stored) {
        // Null or invalid stored values never match.
        if (!stored.isValid() || stored.isNull())
            return false;
        const QString text = stored.toString();
        return partial ? text.startsWith(value, cs) : text.compare(value, cs) == 0;
    });
    if (pos < 0) {
        FPrefixAnchor.Pos = -1;
        return false;
    }
    // ScanView positions count from 0, RecNo from 1.
    table->SetRecNo(pos + 1);
    // Only partial searches set the anchor.
    if (partial)
        FPrefixAnchor = {table, field, value, caseInsensitive, pos, table->ViewCount()};
    return true;
}

void TdaLookupComboCore::IncrementalSearch()
{
    // The timer is stopped so a search already run by KeyUp or a paste is not repeated when it
    // fires.
    FSearchTimer->SetEnabled(false);
    TdaLookupListCore& list = List();
    TDataSet* table = LookupTable();
    const QString text = FHost->EditText();
    // Text equal to the last search does nothing; KeyDown clears LastSearchText to force a rerun.
    if (text == LastSearchText || !table || !table->Active())
        return;
    const bool shown = FHost->GridShown();
    // Open list or typing searches for a beginning; otherwise the text must match exactly.
    const bool partial = shown || Typing;
    TField* display = list.DisplayField();
    if (UsesSequentialSearch()) {
        if (!(SeqSearchOptions & ssoEnabled) || !display)
            return;
        Found = FindLookupValue(GetLookupValue(), display->FieldName(), partial ? mtPartialMatchStart : mtExactMatch,
                                SeqSearchOptions & ssoCaseSensitive);
        // When the display field is the key, a failed partial search clears the key so no stale
        // key is left.
        if (partial && !Found && display == list.KeyField()) {
            list.KeyValue.clear();
            return;
        }
        TypedText = text;
        list.DisplayText = FieldText(display);
    } else {
        TdaTable* t = list.LookupDaTable();
        const TIndexDef* def = t->ActiveIndexDef();
        // A dBase table with an expression index is searched by setting the key and going to the
        // nearest record; Found is then a case-insensitive prefix test on that record.
        if (t->IsDBaseTable() && !SearchField.isEmpty() && def && (def->Options & ixExpression)) {
            TField* searchField = t->FindField(SearchField);
            if (!searchField || !IsValidTextForField(searchField, text))
                return;
            t->SetKey();
            searchField->SetAsString(text);
            t->GotoNearest();
            list.DisplayText = searchField->AsString();
            Found = searchField->AsString().toUpper().startsWith(text.toUpper());
        } else {
            const int i = IndexOfSearchField();
            if (i < 0) {
                Found = SeekLookupValue(text, SearchField.isEmpty() && display ? display->FieldName() : SearchField,
                                        partial ? mtPartialMatchStart : mtExactMatch);
            } else if (partial) {
                Found = t->SeekNearestKey(text, i);
            } else {
                // An exact search fills up to two preceding index fields from the current record,
                // then the text. Example: a search field third in the index gives three keys, and
                // index 2 is passed as the last.
                QVariantList keys;
                for (int k = 0; k < i && k < 2; ++k)
                    keys << FieldText(t->IndexFields(k));
                keys << text;
                Found = FindKeyInTable(t, keys, int(keys.size()) - 1);
            }
            TypedText = text;
            // The shown text comes from the searched index field when there is one, else from the
            // display field.
            TField* shownField = i >= 0 && i < t->IndexFieldCount() ? t->IndexFields(i) : display;
            list.DisplayText = shownField ? shownField->Text() : QString();
        }
    }
    // Keys are read from wherever the search left the cursor, found or not.
    list.KeyValue = FieldText(list.KeyField());
    list.SecondKeyValue = FieldText(list.SecondKeyField());
    list.ThirdKeyValue = FieldText(list.ThirdKeyField());
    if (!shown)
        list.SelectedRow = -1;
    // Completion puts the found display value in the edit and selects the untyped tail. Example:
    // "ca" with the caret at 2 and a match "carrot" gives "carrot" with 4 characters selected from
    // 2; a caret at 0 counts the whole text as typed.
    if (Found && ShowMatchText && LastSearchText != LookupTexts::NoCompletion() && display) {
        const int start = FHost->SelStart();
        const QString prefix = start == 0 ? text : text.left(start);
        const QString completed = FieldText(display);
        FHost->SetEditText(completed);
        FHost->SetEditModified(true);
        const int from = int(std::min(prefix.size(), completed.size()));
        FHost->SetSel(from, int(completed.size()) - from);
        if (!shown)
            list.SelectedRow = 0;
    }
    LastSearchText = text;
    if (shown)
        FHost->RepaintGrid();
}

int TdaLookupComboCore::IndexOfSearchField() const
{
    // -1 for a table that is not indexed; an empty SearchField means the first index field, and
    // names compare case-insensitively.
    if (!IsIndexedTable(LookupTable()))
        return -1;
    if (SearchField.isEmpty())
        return 0;
    TdaTable* t = List().LookupDaTable();
    const QString wanted = SearchField.toLower();
    for (int i = 0; i < t->IndexFieldCount(); ++i)
        if (t->IndexFields(i)->FieldName().toLower() == wanted)
            return i;
    return -1;
}

bool TdaLookupComboCore::FindLookupValue(const QString& value, const QString& fieldName, TdaLocateMatchType matchType,
                                         bool caseSensitive)
{
    TDataSet* table = LookupTable();
    if (!table || !table->Active())
        return false;
    // A TdaTable is searched entirely by TableFindFieldValue.
    if (auto* t = qobject_cast<TdaTable*>(table))
        return TableFindFieldValue(t, value, fieldName, matchType, caseSensitive);
    TField* field = table->FindField(fieldName);
    if (!field)
        return false;
    // A current record already holding the exact value counts as found without moving, whatever
    // the match type or case mode.
    if (!table->IsEmpty() && field->AsString() == value) {
        FHost->RepaintGrid();
        return true;
    }
    // A text longer than a string field holds is no value (nor beginning of one) of it.
    if (!TextFitsField(field, value) || value.isEmpty() || !IsValidNonEmptyTextForField(field, value)) {
        FHost->RepaintGrid();
        return false;
    }
    const bool partial = matchType != mtExactMatch;
    // When the global setting turns Locate off, every search goes through FindFieldValue.
    if (!GlobalIntl()->UseLocateMethodForSearch)
        return FindFieldValue(table, value, fieldName, matchType, caseSensitive);
    // Calculated and lookup fields are always searched case-insensitively.
    if (IsCalcOrLookupField(field))
        return FindFieldValue(table, value, fieldName, matchType, false);
    auto* query = qobject_cast<TdaQuery*>(table);
    // Other datasets use LocateIn, whose flag is the inverse of caseSensitive.
    if (!query)
        return LocateIn(table, fieldName, value, !caseSensitive, partial);
    // A live modifiable query linked to a data or master source is searched by FindFieldValue;
    // otherwise the field's index decides: FieldsMapToIndex with false gives a case-insensitive
    // Locate, with true a case-sensitive one, and any error falls back to FindFieldValue.
    if (query->RequestLive() && query->CanModify()) {
        if (GetDataSetDataSource(query) || GetDataSetMasterSource(query)) {
            TWaitCursor wait;
            return FindFieldValue(table, value, fieldName, matchType, caseSensitive);
        }
        try {
            if (FieldsMapToIndex(query, fieldName, false))
                return LocateIn(table, fieldName, value, true, partial);
            if (FieldsMapToIndex(query, fieldName, true))
                return LocateIn(table, fieldName, value, false, partial);
            return FindFieldValue(table, value, fieldName, matchType, caseSensitive);
        } catch (const std::exception&) {
            return FindFieldValue(table, value, fieldName, matchType, caseSensitive);
        }
    }
    // For any other query, case-insensitivity follows the match type: partial is case-insensitive,
    // exact is case-sensitive.
    return LocateIn(table, fieldName, value, partial, partial);
}

bool TdaLookupComboCore::SeekLookupValue(const QString& value, const QString& fieldName, TdaLocateMatchType matchType)
{
    TdaTable* t = List().LookupDaTable();
    if (!t || !t->Active())
        return false;
    const bool detail = t->MasterSource() != nullptr;
    int n = 0;
    bool sequential = false;
    if (detail) {
        // n counts the ';' in MasterFields, so "A;B" gives 1 and index field 2 is the first after
        // the master fields; the index is used only when that field is the searched one, and an
        // index with no more than n+1 fields stays sequential.
        n = int(t->MasterFields().count(QLatin1Char(';')));
        sequential = true;
        if (t->IndexFieldCount() > n + 1)
            sequential = t->IndexFields(n + 1)->FieldName().toUpper() != fieldName.toUpper();
    }
    // An exact search is answered by the current record when it already matches, compared
    // case-insensitively.
    if (matchType == mtExactMatch) {
        TField* f = t->FindField(fieldName);
        if (f && !t->IsEmpty() && f->AsString().toUpper() == value.toUpper())
            return true;
    }
    const bool caseSensitive = SeqSearchOptions & ssoCaseSensitive;
    if (sequential)
        return TableFindFieldValue(t, value, fieldName, matchType, caseSensitive);
    if (detail)
        return t->SeekNearestKey(value, n + 1);
    const int i = IndexOfSearchField();
    if (i >= 0)
        return t->SeekNearestKey(value, i);
    return FindLookupValue(value, fieldName, matchType, caseSensitive);
}

void TdaLookupComboCore::AddDisplayFieldLine()
{
    TdaLookupListCore& list = List();
    TDataSet* table = LookupTable();
    // A line is added only when there are no selected lines; its form is name, display width and
    // label separated by tabs.
    if (!table || !table->Active() || list.Selected().Count() > 0)
        return;
    TField* f = UsesLookupLinks() ? list.DisplayField() : list.LookupFieldNamed(Items(LookupField()).value(0));
    if (f)
        list.Selected().Add(f->FieldName() + QLatin1Char('\t') + QString::number(f->DisplayWidth()) + QLatin1Char('\t')
                            + f->DisplayLabel());
}

void TdaLookupComboCore::PrepareLookupOrder(bool forSearch)
{
    TdaLookupListCore& list = List();
    TdaTable* t = list.LookupDaTable();
    if (!t || !t->Active() || IsTableWithQuery(t))
        return;
    const bool detail = t->MasterSource() != nullptr;
    if (!forSearch) {
        // For a detail table, SearchField becomes the last non-empty LookupField item and that
        // field's current value is sought again after the index switch, so the cursor stays on the
        // same record.
        if (detail) {
            const QStringList items = Items(LookupField());
            for (int i = int(items.size()) - 1; i >= 0; --i)
                if (!items[i].trimmed().isEmpty()) {
                    SearchField = items[i].trimmed();
                    break;
                }
            TField* f = t->FindField(SearchField);
            const QString kept = FieldText(f);
            t->SwitchToFieldIndex(LookupField());
            SeekLookupValue(kept, SearchField, mtExactMatch);
        } else {
            t->SwitchToFieldIndex(LookupField());
        }
        return;
    }
    // Search ordering applies only with OrderByDisplay; the first selected line chooses the index,
    // and its field's value is kept beforehand so a detail table can be repositioned; an added
    // line leaves nothing kept.
    if (!OrderByDisplay)
        return;
    QString kept;
    if (list.Selected().Count() == 0) {
        AddDisplayFieldLine();
    } else {
        kept = FieldText(t->FindField(list.Selected()[0].section(QLatin1Char('\t'), 0, 0)));
    }
    t->SwitchToFirstLineIndex(list.Selected());
    if (detail && list.Selected().Count() > 0) {
        SearchField = list.Selected()[0].section(QLatin1Char('\t'), 0, 0);
        SeekLookupValue(kept, SearchField, mtExactMatch);
    }
}
