// TdaTable: index matching and switching, ranges and key searches.
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/DataSetScopes.h"
#include "data/FieldTypeText.h"
#include "data/IncrementalSeek.h"
#include "data/Intl.h"
#include "data/SelectedLists.h"
#include "platform/db/FieldText.h"
#include "platform/Services.h"

void TdaTable::RefreshIndexDefs()
{
    const auto& defs = IndexDefs();
    // The definitions are read again when there are none, or when the first one is named after the
    // table plus "Index0".
    if (defs.empty() || defs.front().Name == Name() + QStringLiteral("Index0"))
        UpdateIndexDefs();
}

QString TdaTable::GetIndexFieldsOfName(const QString& IndexName)
{
    RefreshIndexDefs();
    // "" and "PrimaryKey" both select the first definition flagged ixPrimary; any other name must
    // match exactly.
    const bool primary = IndexName.isEmpty() || IndexName == QLatin1String("PrimaryKey");
    for (const TIndexDef& d : IndexDefs())
        if (primary ? (d.Options & ixPrimary) != 0 : d.Name == IndexName)
            return d.Fields;
    return QString();
}

QString TdaTable::GetFirstIndexFieldName()
{
    // IndexFieldNames takes precedence over IndexName. Only the part before the first ";" is
    // returned, trimmed, so "A ; B" gives "A".
    const QString list = IndexFieldNames().trimmed().isEmpty() ? GetIndexFieldsOfName(IndexName()) : IndexFieldNames();
    return list.section(QLatin1Char(';'), 0, 0).trimmed();
}

bool TdaTable::FirstIndexFieldMapsToIndex()
{
    const QString name = GetFirstIndexFieldName();
    return !name.isEmpty() && FieldsMapToIndex(this, name, false);
}

bool TdaTable::MatchIndexForFields(const QString& Fields, bool CaseSensitive, QString& IndexName, bool WholeList)
{
    // Fields are compared upper-cased, and the index's field list must start with the wanted list.
    const QString want = Fields.toUpper();
    for (const TIndexDef& d : IndexDefs()) {
        const QString have = d.Fields.toUpper();
        if (!have.startsWith(want))
            continue;
        // An index that ignores case is taken only when CaseSensitive is false, and one that
        // respects case only when it is true.
        if (((d.Options & ixCaseInsensitive) != 0) == CaseSensitive)
            continue;
        // With WholeList the lists must be equal. Otherwise the index list may continue only at a
        // ";": wanted "NAME" accepts "NAME;CITY" but rejects "NAMEX".
        const bool fits = WholeList ? have.size() == want.size()
                                    : have.size() <= want.size() || have.at(want.size()) == QLatin1Char(';');
        if (!fits)
            continue;
        // IndexName is written only on success, so callers can preset a default.
        IndexName = d.Name;
        return true;
    }
    return false;
}

void TdaTable::FindIndexForFields(const QString& Fields, bool CaseSensitive, QString& IndexName)
{
    // The "?" preset survives when neither pass succeeds.
    IndexName = QStringLiteral("?");
    RefreshIndexDefs();
    if (!MatchIndexForFields(Fields, CaseSensitive, IndexName, true))
        MatchIndexForFields(Fields, CaseSensitive, IndexName, false);
}

void TdaTable::FindIndexForFieldsAnyCase(const QString& Fields, QString& IndexName)
{
    IndexName = QStringLiteral("?");
    RefreshIndexDefs();
    // The || chain stops at the first pass that succeeds, so an exact, case-insensitive match is
    // preferred.
    MatchIndexForFields(Fields, false, IndexName, true) || MatchIndexForFields(Fields, true, IndexName, true)
        || MatchIndexForFields(Fields, false, IndexName, false) || MatchIndexForFields(Fields, true, IndexName, false);
}

void TdaTable::SwitchToIndexNamed(const QString& IndexName)
{
    RefreshIndexDefs();
    for (const TIndexDef& d : IndexDefs())
        if (d.Name.compare(IndexName, Qt::CaseInsensitive) == 0) {
            const TIndexDef def = d;   // the switch may re-read the definitions
            SwitchToIndexDef(this, def);
            return;
        }
}

bool TdaTable::SwitchToFieldIndex(const QString& FieldName)
{
    // A table reading a Query has no indexes to switch to.
    if (FieldName.isEmpty() || HasQuery())
        return false;
    RefreshIndexDefs();
    // Without a master source, a field that already leads the active index needs no switch.
    if (!MasterSource() && GetFirstIndexFieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
        return true;
    TSearchScope search(this);
    QString found;
    if (!MasterSource() || LookupIndexSwitch) {
        FindIndexForFieldsAnyCase(FieldName, found);
    } else {
        // Under a master source the new index must begin with the master-linked fields. For
        // example, with MasterFields "CustNo", index "CustNo;OrderNo" and field "Date", the search
        // is for "CustNo;Date".
        const int k = int(MasterFields().split(QLatin1Char(';'), Qt::SkipEmptyParts).size());
        QStringList leading;
        for (int i = 0; i < k && i < IndexFieldCount(); ++i)
            leading << IndexFields(i)->FieldName();
        leading << FieldName.section(QLatin1Char(';'), 0, 0);
        FindIndexForFieldsAnyCase(leading.join(QLatin1Char(';')), found);
    }
    if (found == QLatin1String("?"))
        return false;
    QString active = IndexName();
    // With IndexFieldNames set, the active index is resolved from them; this may give "?", and
    // then any found index differs.
    if (!IndexFieldNames().trimmed().isEmpty()) {
        QString resolved;
        FindIndexForFieldsAnyCase(IndexFieldNames(), resolved);
        active = resolved;
    }
    if (found.compare(active, Qt::CaseInsensitive) != 0) {
        // The master's range keys are cleared before switching to the new index.
        if (MasterSource())
            ClearCurrentRangeKeys();
        SwitchToIndexNamed(found);
    }
    return true;
}

bool TdaTable::SwitchToFirstLineIndex(const TStringList& Lines)
{
    if (Lines.Count() == 0)
        return false;
    // Only the text before the first tab of the first line names the field.
    return SwitchToFieldIndex(Lines[0].section(QLatin1Char('\t'), 0, 0));
}

// ---- ranges -------------------------------------------------------------------------------

void TdaTable::ClearCurrentRangeKeys() { ClearRangeKeys(); }

void TdaTable::SetRangeFromTable(TdaTable* Source)
{
    if (!Source || Source == this)
        return;
    // The source values are collected before range editing begins.
    QStringList values;
    for (int i = 0; i < IndexFieldCount(); ++i)
        values << Source->FieldByName(IndexFields(i)->FieldName())->AsString();
    TWaitCursor wait;
    TControlsDisabled disabled(this);
    // SetRangeEnd comes before SetRangeStart, so the assignments fill the start keys and the end
    // stays empty.
    SetRangeEnd();
    SetRangeStart();
    for (int i = 0; i < values.size(); ++i)
        IndexFields(i)->SetAsString(values[i]);
    ApplyRange();
}

void TdaTable::SetRangeFromKey(const QVariantList& KeyValues, int HighIndex)
{
    CheckBrowseMode();
    SetRangeEnd();
    SetRangeStart();
    // The loop stops at the shortest of HighIndex + 1, the values given and the index fields.
    for (int i = 0; i <= HighIndex && i < KeyValues.size() && i < IndexFieldCount(); ++i)
        IndexFields(i)->SetValue(KeyValues[i]);
    ApplyRange();
}

bool TdaTable::SeekNearestKey(const QString& Text, int KeyFieldIndex)
{
    TSearchScope search(this);
    return IncrementalSeek(this, Text, KeyFieldIndex);
}

void TdaTable::ResetRange()
{
    // A closed table only forgets its range keys.
    if (!Active()) {
        ClearRangeKeys();
        return;
    }
    // With SQLRangeReopen on an SQL-based table, the range is dropped by reopening. The selected
    // field layout is saved and restored around the reopen.
    if (GlobalIntl()->SQLRangeReopen && IsSQLBasedTable(this)) {
        TStringList layout;
        SelectedFromFields(this, layout);
        Close();
        Open();
        ApplySelectedToFields(this, layout);
        return;
    }
    CancelRange();
}

// ---- key searches -------------------------------------------------------------------------

QString KeyValueText(const QVariant& Value)
{
    // For example, 42 gives "42" and true gives "True"; a QDate or any other type gives "".
    switch (Value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return QString::number(Value.toLongLong());
    case QMetaType::Bool:
        return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double: case QMetaType::Float:
        return FloatToText(Value.toDouble());
    case QMetaType::QString:
        return Value.toString();
    case QMetaType::QChar:
        return QString(Value.toChar());
    default:
        return QString();
    }
}

bool FindKeyInTable(TdaTable* Table, const QVariantList& KeyValues, int HighIndex)
{
    if (!Table || !Table->Active() || Table->IndexFieldCount() == 0)
        return false;
    // Only a HighIndex beyond the index fields warns; a negative one, or one beyond KeyValues,
    // fails silently just below.
    if (HighIndex >= Table->IndexFieldCount()) {
        Services().MessageDlg(QStringLiteral("Table %1: FindKey has too many lookup values for index %2")
                                  .arg(Table->Name(), Table->IndexName()),
                              TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    if (HighIndex < 0 || HighIndex >= KeyValues.size())
        return false;
    TdaTable::TSearchScope search(Table);
    // Case counts unless the index ignores it, so "abc" is not found on "ABC" in a
    // case-sensitive index.
    const Qt::CaseSensitivity cs = Table->ActiveIndexCaseInsensitive() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QStringList keys;
    for (int i = 0; i <= HighIndex; ++i)
        keys << KeyValueText(KeyValues[i]);
    // The record currently shown counts as found when its first HighIndex + 1 index fields match
    // the key texts.
    auto currentMatches = [&] {
        if (Table->IsEmpty())
            return false;
        for (int i = 0; i <= HighIndex; ++i)
            if (keys[i].compare(Table->IndexFields(i)->AsString(), cs) != 0)
                return false;
        return true;
    };
    if (!IsSQLBasedTable(Table) || !Table->SyncSQLByRange()) {
        // A narrowed range is cancelled first, so the search covers every row.
        if (Table->NarrowSearch())
            Table->CancelRange();
        if (currentMatches())
            return true;
        // A text that no value of its key field can hold finds nothing (a key search must
        // not fail on an ordinary keystroke).
        for (int i = 0; i <= HighIndex; ++i)
            if (KeyValues[i].typeId() == QMetaType::QString
                && (!IsValidTextForField(Table->IndexFields(i), keys[i]) || !TextFitsField(Table->IndexFields(i), keys[i])))
                return false;
        const int pos = Table->FindKeyPos(KeyValues.mid(0, HighIndex + 1));
        if (pos < 0)
            return false;
        // FindKeyPos gives an absolute position, and the move is made relative to the current one.
        Table->MoveBy(pos - Table->CursorPos());
        return true;
    }
    // An SQL server: the key is sought by a range.
    if (currentMatches() && (!Table->RangeEndAssigned() || Table->LookupSeek))
        return true;
    QVariantList values;
    for (int i = 0; i <= HighIndex; ++i)
        values << KeyValues[i];
    if (!keys[0].isEmpty()) {
        // A lookup seek limits the table to exactly the key; otherwise only a start is set.
        if (Table->LookupSeek)
            Table->SetRange(values, values);
        else
            Table->SetRangeFromKey(values, HighIndex);
        Table->First();
        // The result is whether the first record of the new range holds the key.
        return currentMatches();
    }
    // An empty first key finds nothing; outside a lookup seek, the range is cancelled first.
    if (!Table->LookupSeek)
        Table->CancelRange();
    return false;
}

bool TableFindFieldValue(TdaTable* Table, const QString& Value, const QString& FieldName, TdaLocateMatchType MatchType,
                         bool CaseSensitive)
{
    if (!Table)
        return false;
    // The search counter stays raised for the whole search, including when FindFieldValue throws.
    TdaTable::TSearchScope search(Table);
    return FindFieldValue(Table, Value, FieldName, MatchType, CaseSensitive);
}
