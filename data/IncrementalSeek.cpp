/*
 * Moves a table to the record whose index key begins with typed text. The text is first checked
 * against the key field's type and size, so an impossible keystroke changes nothing. The way of
 * searching depends on the table: a narrowed range when it narrows its search, a key range for SQL
 * tables synced by range, Locate when GlobalIntl asks for it, else FindNearest. Each key is the
 * current values of the earlier index fields followed by the text. SwitchToIndexDef changes the
 * active index, reopening an SQL table synced by range so that its current record bounds the new
 * range.
 */
#include "data/IncrementalSeek.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/DataSetScopes.h"
#include "data/FieldTypeText.h"
#include "data/Intl.h"
#include "platform/db/Database.h"
#include "platform/db/FieldText.h"
#include "platform/Services.h"

namespace {

// Types whose typed text is checked as a value; the others are searched as text.
bool IsValueType(int type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftFloat: case ftCurrency: case ftBCD:
    case ftDate: case ftTime: case ftDateTime:
        return true;
    default:
        return false;
    }
}

// The current values of index fields 0 .. FieldIndex - 1, then Text.
QVariantList KeyWithText(TTable* t, int fieldIndex, const QString& text, bool asText)
{
    // With asText, earlier fields are given as their display strings, for the searches that take
    // the key as text.
    QVariantList values;
    for (int i = 0; i < fieldIndex; ++i)
        values << (asText ? QVariant(t->IndexFields(i)->AsString()) : t->IndexFields(i)->Value());
    values << text;
    return values;
}

// Judges success by the record actually reached. Float and currency fields compare by value, so
// "10" matches 10.0, and empty text matches only null. Other numeric fields need the exact text,
// and the remaining fields need a case-insensitive prefix match.
bool ReachedRecordMatches(TTable* t, TField* field, const QString& text)
{
    if (t->IsEmpty())
        return false;
    const int type = field->DataType();
    if (type == ftFloat || type == ftCurrency) {
        if (text.isEmpty())
            return field->IsNull();
        bool ok = false;
        const double want = TextToFloat(text, ok);
        return ok && !field->IsNull() && field->AsFloat() == want;
    }
    if (IsNumericFieldType(type))
        return field->AsString() == text;
    return field->AsString().toLower().startsWith(text.toLower());
}

}  // namespace

bool IncrementalSeek(TDataSet* DataSet, const QString& Text, int FieldIndex)
{
    // A dataset that is not a table is refused without a message; a plain TTable gets the warning
    // below.
    auto* plain = qobject_cast<TTable*>(DataSet);
    if (!plain)
        return false;
    auto* table = qobject_cast<TdaTable*>(plain);
    if (!table) {
        Services().MessageDlg(QStringLiteral("Incremental Search - TTable component not supported. Use TdaTable instead."),
                              TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    if (!table->Active() || table->IndexFieldCount() == 0) {
        Services().MessageDlg(QStringLiteral("Table %1: Table index not found").arg(table->Name()), TMsgDlgType::mtWarning,
                              mbOK);
        return false;
    }
    // An index position outside the key is refused without a message.
    if (FieldIndex < 0 || FieldIndex >= table->IndexFieldCount())
        return false;
    TField* keyField = table->IndexFields(FieldIndex);
    if (!IsValidTextForFieldType(keyField->DataType(), Text) || !TextFitsField(keyField, Text))
        return false;
    // Value types are ranged by key below, while text keys are ranged by prefix.
    const bool textKey = !IsValueType(keyField->DataType());

    if (table->NarrowSearch()) {
        TWaitCursor wait;
        TControlsDisabled disabled(table);
        if (textKey) {
            // The range holds exactly the keys that begin with Text: padding Text with an
            // upper character cannot bound every Unicode key.
            if (Text.isEmpty())
                table->ResetRange();
            else
                table->SetPrefixRange(KeyWithText(table, FieldIndex, Text, false));
        } else {
            table->SetRangeFromKey(KeyWithText(table, FieldIndex, Text, false), FieldIndex);
        }
    } else if (IsSQLBasedTable(table) && table->SyncSQLByRange() && !table->MasterSource()) {
        // Only the first four index fields are searched this way; for deeper ones the table is
        // left where it is.
        if (FieldIndex <= 3) {
            TWaitCursor wait;
            TControlsDisabled disabled(table);
            if (Text.isEmpty())
                table->ResetRange();
            else
                table->SetRangeFromKey(KeyWithText(table, FieldIndex, Text, true), FieldIndex);
        }
    } else if (GlobalIntl()->UseLocateMethodForSearch) {
        // Locate takes a partial key, and is case-insensitive when the active index is.
        TLocateOptions options = loPartialKey;
        if (table->ActiveIndexCaseInsensitive())
            options |= loCaseInsensitive;
        if (Text.isEmpty()) {
            // Empty text goes back to the first record.
            table->First();
        } else if (FieldIndex == 0) {
            table->Locate(keyField->FieldName(), Text, options);
        } else {
            QStringList names;
            // Locate on several fields takes their names joined by ';' and one value for each.
            for (int i = 0; i <= FieldIndex; ++i)
                names << table->IndexFields(i)->FieldName();
            table->Locate(names.join(QLatin1Char(';')), KeyWithText(table, FieldIndex, Text, false), options);
        }
    } else if (FieldIndex <= 3) {
        // Also limited to the first four index fields.
        table->FindNearest(KeyWithText(table, FieldIndex, Text, true));
    }
    return ReachedRecordMatches(table, keyField, Text);
}

void SwitchToIndexDef(TDataSet* DataSet, const TIndexDef& IndexDef)
{
    auto* t = qobject_cast<TTable*>(DataSet);
    if (!t)
        return;
    auto* da = qobject_cast<TdaTable*>(t);
    // A plain TTable on an SQL server counts as synced by range.
    const bool byRange = IsSQLBasedTable(t) && (!da || da->SyncSQLByRange());
    // The same index or a closed table needs only the name change.
    if (!byRange || IndexDef.Name.compare(t->IndexName(), Qt::CaseInsensitive) == 0 || !t->Active()) {
        t->SetIndexName(IndexDef.Name);
        return;
    }
    // An SQL server: reopen on the index and keep the current record by a range.
    TWaitCursor wait;
    // The current record's key values are read before Close, while that record is still current.
    QStringList values;
    for (const QString& f : IndexDef.FieldList())
        values << t->FieldByName(f)->AsString();
    TControlsDisabled disabled(t);
    t->Close();
    t->SetIndexName(IndexDef.Name);
    t->Open();
    // The values set into the range are limited to the new index's key fields.
    t->SetRangeStart();
    for (int i = 0; i < values.size() && i < t->IndexFieldCount(); ++i)
        t->IndexFields(i)->SetAsString(values[i]);
    t->ApplyRange();
}
