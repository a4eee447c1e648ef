/*
 * Fills the calculated lookup fields described by settings lines. Each line of LookupFields names
 * a calculated field, a database, a table, a display field and an index, and the same-numbered
 * line of LookupLinks pairs master fields with lookup fields. ComputeLookupFields parses the lines
 * once and caches them in TdaLookupTables, and opens or reuses a read-only TdaTable for each
 * database, table and link. It then seeks each table to the master values, memoises the found view
 * position per key, and copies the display field's value into the calculated field.
 * SyncLookupTable, FindLookupResultField and FindLookupRecordForField seek the same tables for
 * other callers, guarded through TBusy and GLookupBusy.
 */
#include "data/LookupFields.h"
#include "data/DaTable.h"
#include "data/FieldSettingsLists.h"
#include "data/StringHelpers.h"
#include "platform/db/Database.h"

namespace {

// Set while a lookup table is being sought: a search started from inside it (a filter that
// reads a lookup value) answers nothing instead of recursing.
bool GLookupBusy = false;

class TBusy {
public:
    // The previous flag is saved and restored, so a nested guard leaves the flag set until the
    // outermost guard ends.
    TBusy() : FSaved(GLookupBusy) { GLookupBusy = true; }
    ~TBusy() { GLookupBusy = FSaved; }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
private:
    bool FSaved;
};

using TLookupLine = TdaLookupLine;

// Item 0 is the calculated field, 1 the database, 2 the table, 3 the display field and 4 the index
// name. With six or more items, the index fields start at item 5. A line with fewer than four
// items stays invalid.
TLookupLine ParseLookupLine(const QString& line)
{
    TLookupLine l;
    const QStringList items = SplitSettingsLine(line);
    if (items.size() < 4)
        return l;
    l.Valid = true;
    l.CalcField = items[0];
    l.DatabaseName = items[1];
    l.DisplayField = items[3];
    const bool named = items.size() >= 6;
    // With exactly six items the sixth is both the field list and the flag.
    const bool stemOnly = named && items.last() == QLatin1String("N");
    // With the "N" flag only the table name before the first dot is kept, so "Parts.db" becomes
    // "Parts".
    l.TableName = stemOnly ? items[2].section(QLatin1Char('.'), 0, 0) : items[2];
    if (named)
        l.IndexFields = items.mid(5, std::max<qsizetype>(1, items.size() - 6)).join(QLatin1Char(';'));
    else
        l.IndexName = items.value(4);
    return l;
}

// Whether a list still holds the lines of a copy taken earlier: a line that still shares the
// copy's text is the same (shared text cannot change), others are compared.
bool SameLines(const TStringList& list, const QStringList& copy)
{
    if (list.Count() != copy.size())
        return false;
    // Identical data pointers settle a line at once. Only lines whose data differs are compared by
    // text.
    for (int i = 0; i < list.Count(); ++i)
        if (list[i].constData() != copy[i].constData() && list[i] != copy[i])
            return false;
    return true;
}

// The lines taken apart, from the cache while the lists stay as they were.
std::vector<TLookupLine>& ParsedLines(TdaLookupTables& tables, const TStringList& fields, const TStringList& links)
{
    // The cache holds only while both lists are unchanged. Otherwise every line is parsed again,
    // and the per-line Entry, Masters, Calc and Display start empty.
    if (SameLines(fields, tables.ParsedFields) && SameLines(links, tables.ParsedLinks))
        return tables.Lines;
    tables.ParsedFields = fields.ToQStringList();
    tables.ParsedLinks = links.ToQStringList();
    tables.Lines.clear();
    for (int i = 0; i < fields.Count(); ++i) {
        TLookupLine line = ParseLookupLine(fields[i]);
        // The link line with the same number belongs to this line. A missing link line gives an
        // empty link.
        line.Link = i < links.Count() ? links[i] : QString();
        line.LinkItems = SplitSettingsLine(line.Link);
        tables.Lines.push_back(std::move(line));
    }
    return tables.Lines;
}

int FindEntry(TdaLookupTables& tables, const TLookupLine& line, const QString& link)
{
    for (int i = 0; i < tables.Count(); ++i) {
        TdaTable* t = tables[i].Table.get();
        // Lines with the same database, table name and link (ignoring case for the link only)
        // share one entry. The result is -1 when no entry matches.
        if (t->DatabaseName() == line.DatabaseName && t->TableName() == line.TableName
            && tables[i].Link.compare(link, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::unique_ptr<TdaTable> OpenLookupTable(TDataSet* ds, const TLookupLine& line, const QString& link)
{
    auto t = std::make_unique<TdaTable>();
    t->SetName(ds->Name() + QStringLiteral("Lookup"));
    t->SetSessionName(ds->SessionName());
    t->SetDatabaseName(line.DatabaseName);
    TDatabase* db = ds->Database();
    // The dataset's database object is reused only when the line names no database, or the same
    // one ignoring case.
    if (db && (line.DatabaseName.isEmpty() || db->DatabaseName().compare(line.DatabaseName, Qt::CaseInsensitive) == 0))
        t->SetDatabase(db);
    t->SetTableName(line.TableName);
    if (line.IndexFields.isEmpty()) {
        t->SetIndexName(line.IndexName);
    } else {
        QString index;
        t->FindIndexForFieldsAnyCase(line.IndexFields, index);
        // A result of "?" leaves the table's index unset.
        if (index != QLatin1String("?"))
            t->SetIndexName(index);
    }
    t->SetReadOnly(true);
    t->LookupLinkText = link;
    // Open can throw. ComputeLookupFields catches this and skips the line.
    t->Open();
    return t;
}

QString ValueText(TDataSet* ds, const QString& name, const TdaFieldValueGetter& getter)
{
    // A getter supplies the master values in place of the dataset's fields.
    if (getter)
        return KeyValueText(getter(name));
    return ds->FieldByName(name)->AsString();
}

// A master value as a key: the getter's value as text, or the field's stored value (which
// reads as the same key as its text).
QVariant KeyValue(TDataSet* ds, const QString& name, const TdaFieldValueGetter& getter)
{
    if (getter)
        return KeyValueText(getter(name));
    const QVariant v = ds->FieldByName(name)->Value();
    // A master value that is not valid becomes an empty string key.
    return v.isValid() ? v : QVariant(QString());
}

// Seeks the lookup table to the master values of the link's items 0, 2, 4...
bool SeekLookupTable(TDataSet* master, TdaTable* table, const QStringList& link, const TdaFieldValueGetter& getter)
{
    struct TSeek {
        TdaTable* T;
        ~TSeek() { T->LookupSeek = false; }
    } seek{table};
    // LookupSeek stays true only for this seek. TSeek clears it on every return and on exceptions.
    table->LookupSeek = true;
    if (link.isEmpty())
        return false;
    if (table->IndexFieldCount() == 0)
        return TableFindFieldValue(table, ValueText(master, link[0], getter), link.value(1), mtExactMatch, false);
    const int n = int(link.size());
    // An indexed seek needs one to six master/lookup pairs. For example,
    // "CustNo;CustNo;Branch;Branch" gives two keys.
    if (n < 2 || n > 12 || n % 2 != 0)
        return false;
    QVariantList keys;
    for (int i = 0; i < n; i += 2)
        keys << KeyValue(master, link[i], getter);
    return FindKeyInTable(table, keys, int(keys.size()) - 1);
}

bool MasterFieldsPresent(TDataSet* ds, const QStringList& link)
{
    for (int i = 0; i < link.size(); i += 2)
        if (!ds->FindField(link[i]))
            return false;
    return true;
}

void HideField(TDataSet* ds, const QString& name)
{
    if (TField* f = ds->FindField(name))
        f->SetVisible(false);
}

void ShowLookupValue(TDataSet* ds, TField* calc, TField* display, int pos)
{
    if (!display) {
        calc->Clear();
        return;
    }
    // With pos >= 0 the value is read from the lookup table's view buffer at that position,
    // without moving the table. Otherwise the current value is used.
    const QVariant v = pos >= 0 ? display->DataSet()->FieldDataAt(display, pos) : display->Value();
    // A text shown in a text field that holds it goes in as it is.
    if (display->DataType() == ftString && calc->DataType() == ftString && !display->OnGetText
        && (!v.isValid() || v.typeId() == QMetaType::QString)
        && (calc->Size() <= 0 || !v.isValid() || v.toString().size() <= calc->Size())) {
        ds->SetFieldData(calc, v);
        return;
    }
    // The display's text passes through StorageToText and then its OnGetText handler before being
    // assigned as a string.
    QString text = display->StorageToText(v, !display->IsBlob());
    if (!display->IsBlob() && display->OnGetText)
        display->OnGetText(display, text, true);
    try {
        calc->SetAsString(text);
    } catch (const Exception&) {
        // A text wider than the calculated field is shown whole; a value of another type
        // that does not convert is not shown.
        if (calc->DataType() == ftString || calc->DataType() == ftMemo)
            ds->SetFieldData(calc, text);
        else
            calc->Clear();
    }
}

// The master fields of a link line (items 0, 2, 4...); false when one is missing.
bool ResolveMasters(TDataSet* ds, const QStringList& link, std::vector<TField*>& masters)
{
    masters.clear();
    for (int i = 0; i < link.size(); i += 2) {
        TField* f = ds->FindField(link[i]);
        if (!f) {
            // The list is emptied on failure, so a later pass resolves the masters again.
            masters.clear();
            return false;
        }
        masters.push_back(f);
    }
    return true;
}

// The memo key of the master values: their texts joined.
QString MemoKey(const std::vector<TField*>& masters)
{
    // A single master gives its text alone. Several masters each get a 0x1F separator after them,
    // so the values ("1","23") and ("12","3") give different keys.
    if (masters.size() == 1)
        return KeyValueText(masters[0]->Value());
    QString key;
    for (const TField* f : masters) {
        key += KeyValueText(f->Value());
        key += QChar(0x1F);
    }
    return key;
}

int LookupLineOf(const TStringList& fields, const QString& fieldName)
{
    for (int i = 0; i < fields.Count(); ++i)
        if (fields[i].section(QLatin1Char(';'), 0, 0) == fieldName)
            return i;
    return -1;
}

}  // namespace

void PruneMissingFieldEntries(TDataSet* DataSet, TStringList& LookupFields, TStringList& LookupLinks,
                              TStringList& ControlType, TdaLookupTables& State)
{
    if (LookupFields.Count() == 0 && ControlType.Count() == 0)
        return;
    // The prune is skipped while all three lists still hold what the last prune left.
    if (State.Pruned && SameLines(LookupFields, State.PrunedFields) && SameLines(LookupLinks, State.PrunedLinks)
        && SameLines(ControlType, State.PrunedControlType))
        return;
    DropEntriesOfMissingFields(DataSet, &LookupFields, &LookupLinks, &ControlType);
    // The snapshot is taken only for an active dataset, so pruning repeats until the dataset is
    // open.
    if (!DataSet->Active())
        return;
    State.Pruned = true;
    State.PrunedFields = LookupFields.ToQStringList();
    State.PrunedLinks = LookupLinks.ToQStringList();
    State.PrunedControlType = ControlType.ToQStringList();
}

void ComputeLookupFields(TDataSet* DataSet, TStringList& LookupFields, TStringList& LookupLinks,
                         TdaLookupTables& LookupTables)
{
    if (LookupFields.Count() == 0)
        return;
    for (int i = 0; i < LookupTables.Count(); ++i)
        LookupTables[i].Synced = false;
    std::vector<TLookupLine>& lines = ParsedLines(LookupTables, LookupFields, LookupLinks);
    for (TLookupLine& line : lines) {
        if (!line.Valid)
            continue;
        int e = line.Entry;
        if (e < 0 || e >= LookupTables.Count())
            e = FindEntry(LookupTables, line, line.Link);
        try {
            if (e < 0) {
                LookupTables.Add(OpenLookupTable(DataSet, line, line.Link), line.Link);
                e = LookupTables.Count() - 1;
            } else if (!LookupTables[e].Table->Active()) {
                LookupTables[e].Table->Open();
                // A reopened table's old found positions no longer apply.
                LookupTables.ForgetFound();   // its fields and records are new
            }
        } catch (const Exception&) {
            continue;   // this line's table cannot be used in this pass
        }
        line.Entry = e;
        // A missing master field hides that calculated field and ends the whole pass, so the lines
        // after it are not computed.
        if (line.Masters.empty() && !ResolveMasters(DataSet, line.LinkItems, line.Masters)) {
            HideField(DataSet, line.CalcField);
            return;
        }
        if (!line.Calc)
            line.Calc = DataSet->FindField(line.CalcField);
        TdaLookupTableEntry& entry = LookupTables[e];
        TdaTable* table = entry.Table.get();
        if (!entry.Synced) {
            TBusy busy;
            // The memo is valid only while the table's ViewCount is unchanged. Any change clears
            // both maps.
            if (table->ViewCount() != entry.MemoViewCount) {
                entry.Memo.clear();
                entry.IntMemo.clear();
                entry.MemoViewCount = table->ViewCount();
            }
            const QVariant first = line.Masters.size() == 1 ? line.Masters[0]->Value() : QVariant();
            const bool intKey = first.typeId() == QMetaType::LongLong;
            const qint64 intValue = intKey ? *static_cast<const qint64*>(first.constData()) : 0;
            const QString key = intKey ? QString() : MemoKey(line.Masters);
            // -2 means not memoised. A miss is memoised as -1, so it is not sought again. A single
            // LongLong master uses the integer map; every other key uses the joined text.
            int known = -2;
            if (intKey)
                known = entry.IntMemo.value(intValue, -2);
            else
                known = entry.Memo.value(key, -2);
            if (known != -2) {
                entry.FoundPos = known;
            } else {
                // No getter is passed, so the dataset's own field values are sought.
                const bool found = SeekLookupTable(DataSet, table, line.LinkItems, nullptr);
                entry.FoundPos = found ? table->CursorPos() : -1;
                if (intKey)
                    entry.IntMemo.insert(intValue, entry.FoundPos);
                else
                    entry.Memo.insert(key, entry.FoundPos);
            }
            entry.Found = entry.FoundPos >= 0;
        }
        entry.Synced = true;
        if (!line.Calc)
            continue;
        // When no lookup record is found, the calculated field is cleared.
        if (!entry.Found) {
            line.Calc->Clear();
            continue;
        }
        if (!line.Display)
            line.Display = table->FindField(line.DisplayField);
        // The memoised FoundPos is passed, so the display value is read from the view buffer by
        // position.
        ShowLookupValue(DataSet, line.Calc, line.Display, entry.FoundPos);
    }
}

bool SyncLookupTable(TDataSet* DataSet, TdaTable* LookupTable, const QString& FieldName, QString& MasterField)
{
    MasterField.clear();
    TStringList* fields = GetLookupFieldsList(DataSet);
    TStringList* links = GetLookupLinksList(DataSet);
    if (!DataSet || !LookupTable || !fields)
        return false;
    DropEntriesOfMissingFields(DataSet, fields, links, GetControlTypeList(DataSet));
    // Tables are matched by the name before the first dot, ignoring case, as are calculated field
    // names.
    const QString tableStem = LookupTable->TableName().section(QLatin1Char('.'), 0, 0);
    int i = 0;
    for (; i < fields->Count(); ++i) {
        const QStringList items = SplitSettingsLine((*fields)[i]);
        if (items.size() >= 3 && TextEqualsNoCase(items[0], FieldName)
            && TextEqualsNoCase(items[2].section(QLatin1Char('.'), 0, 0), tableStem))
            break;
    }
    if (i >= fields->Count())
        return false;
    const TLookupLine line = ParseLookupLine((*fields)[i]);
    if (!line.Valid)
        return false;
    if (line.IndexFields.isEmpty()) {
        if (LookupTable->IndexName() != line.IndexName)
            LookupTable->SetIndexName(line.IndexName);
    } else {
        struct TSwitch {
            TdaTable* T;
            ~TSwitch() { T->LookupIndexSwitch = false; }
        } sw{LookupTable};
        // LookupIndexSwitch stays true only while the index switches. TSwitch clears it even on an
        // exception.
        LookupTable->LookupIndexSwitch = true;
        LookupTable->SwitchToFieldIndex(line.IndexFields);
    }
    const QStringList linkItems = SplitSettingsLine(links && i < links->Count() ? (*links)[i] : QString());
    if (!MasterFieldsPresent(DataSet, linkItems)) {
        // A missing master field hides the calculated field and fails the sync.
        HideField(DataSet, FieldName);
        return false;
    }
    TBusy busy;
    const bool found = SeekLookupTable(DataSet, LookupTable, linkItems, nullptr);
    // MasterField gets the first master field's name whether or not the seek found a record.
    MasterField = linkItems.value(0);
    return found;
}

TField* FindLookupResultField(TDataSet* DataSet, TField* Field, const TdaFieldValueGetter& ValueGetter)
{
    // A call made while a lookup seek is running returns nullptr instead of seeking again.
    if (GLookupBusy || !DataSet || !Field)
        return nullptr;
    TBusy busy;
    // A calculated field uses the host's lookup lines. Its table entry must already exist and be
    // open, because nothing is opened here.
    if (Field->FieldKind() == fkCalculated) {
        auto* host = dynamic_cast<IFieldSettingsHost*>(DataSet);
        if (!host)
            return nullptr;
        const int i = LookupLineOf(host->LookupFields(), Field->FieldName());
        if (i < 0)
            return nullptr;
        const TLookupLine line = ParseLookupLine(host->LookupFields()[i]);
        const QString link = i < host->LookupLinks().Count() ? host->LookupLinks()[i] : QString();
        const int e = line.Valid ? FindEntry(host->LookupTables(), line, link) : -1;
        if (e < 0)
            return nullptr;
        TdaTable* table = host->LookupTables()[e].Table.get();
        if (!table->Active() || !SeekLookupTable(DataSet, table, SplitSettingsLine(link), ValueGetter))
            return nullptr;
        return table->FindField(line.DisplayField);
    }
    if (Field->FieldKind() != fkLookup)
        return nullptr;
    TDataSet* lookup = Field->LookupDataSet();
    if (!lookup || !lookup->Active())
        return nullptr;
    const QStringList keys = Field->KeyFields().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList lookupKeys = Field->LookupKeyFields().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (keys.isEmpty() || lookupKeys.isEmpty())
        return nullptr;
    bool found = false;
    if (auto* t = qobject_cast<TdaTable*>(lookup)) {
        // More than six key fields give nullptr. The key values are passed as texts.
        if (keys.size() > 6)
            return nullptr;
        QVariantList values;
        for (const QString& k : keys)
            values << ValueText(DataSet, k.trimmed(), ValueGetter);
        found = FindKeyInTable(t, values, int(values.size()) - 1);
    } else {
        // Other datasets are located on the first key field only, with no locate options.
        const QVariant value = ValueGetter ? ValueGetter(keys[0].trimmed()) : DataSet->FieldByName(keys[0].trimmed())->Value();
        found = lookup->Locate(lookupKeys[0].trimmed(), value, 0);
    }
    return found ? lookup->FindField(Field->LookupResultField()) : nullptr;
}

bool FindLookupRecordForField(TField* Field, QString& KeyText, TField*& LookupField)
{
    KeyText.clear();
    // LookupField starts as Field, so callers still get a field when no display field exists.
    LookupField = Field;
    TDataSet* ds = Field ? Field->DataSet() : nullptr;
    auto* host = dynamic_cast<IFieldSettingsHost*>(ds);
    if (!host || GLookupBusy)
        return false;
    const int i = LookupLineOf(host->LookupFields(), Field->FieldName());
    if (i < 0)
        return false;
    const TLookupLine line = ParseLookupLine(host->LookupFields()[i]);
    const QString link = i < host->LookupLinks().Count() ? host->LookupLinks()[i] : QString();
    if (!line.Valid || !ds->Active())
        return false;
    (void)Field->Value();   // the calculation opens the lookup tables on first use
    const int e = FindEntry(host->LookupTables(), line, link);
    if (e < 0)
        return false;
    const QStringList linkItems = SplitSettingsLine(link);
    TField* master = ds->FindField(linkItems.value(0));
    if (!master)
        return false;
    // Only master item 0 is used as the key, as text.
    KeyText = master->AsString();
    TdaTable* table = host->LookupTables()[e].Table.get();
    TBusy busy;
    struct TSeek {
        TdaTable* T;
        ~TSeek() { T->LookupSeek = false; }
    } seek{table};
    table->LookupSeek = true;
    // An indexed table is sought on its first index field. Otherwise the lookup field named by
    // link item 1 is searched exactly, ignoring case.
    const bool found = table->IndexFieldCount() > 0
                           ? FindKeyInTable(table, QVariantList{KeyText}, 0)
                           : TableFindFieldValue(table, KeyText, linkItems.value(1), mtExactMatch, false);
    // The display field is returned even when the seek finds no record.
    if (TField* display = table->FindField(line.DisplayField))
        LookupField = display;
    return found;
}
