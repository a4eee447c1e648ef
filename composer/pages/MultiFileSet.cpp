/*
 * Keeps one row in a cache table that stands in for the selected files' records. Prepare rebuilds
 * the table, at most once per object, from the non-key fields of descw and tssq. Fill calls
 * Prepare, then either updates Description on the row the pages already edit or empties the table
 * and appends a row of current values. After Close, the next Fill reopens and refills the table.
 */
#include "composer/pages/MultiFileSet.h"
#include "composer/MainData.h"
#include "data/DaTable.h"
#include "platform/db/Field.h"

namespace {
// The comparison ignores case. Key columns are dropped from both the table's definitions and the
// copied values, because the row belongs to no file.
bool IsKeyField(const QString& name)
{
    return name.compare(QLatin1String("Zazaza Site"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("Zazaza HTM File"), Qt::CaseInsensitive) == 0;
}

// Each copied definition has Required cleared, so the single row can be posted with any field left
// empty.
void AddDefs(TDataSet& from, std::vector<TFieldDef>& defs)
{
    if (!from.Active())
        from.UpdateFieldDefs();
    for (const TFieldDef& def : from.FieldDefs()) {
        if (IsKeyField(def.Name))
            continue;
        TFieldDef d = def;
        d.Required = false;
        defs.push_back(d);
    }
}
}

TMultiFileSet::TMultiFileSet(TMainData& data) : FData(data)
{
    FTable = new TdaTable(&data);
    FTable->SetName(QStringLiteral("MultiSet"));
    FTable->SetSessionName(QStringLiteral("ZazazaSession"));
    FTable->SetTableName(QStringLiteral("multiset.db"));
    // The bulletin date is checked against its picture, as on a file's row.
    FTable->PictureMasks().Add(QStringLiteral("BullDate\t#[#]/#[#]/##[##]\tT\tF"));
}

void TMultiFileSet::Prepare()
{
    if (FPrepared)
        return;
    FTable->Close();
    FTable->SetDatabaseName(FData.PrivDir());
    // Made afresh on the first use of a run, so its fields always follow the file tables.
    std::vector<TFieldDef> defs{{QStringLiteral("Description"), ftMemo, 0, false, QString()}};
    AddDefs(*FData.descw, defs);
    AddDefs(*FData.tssq, defs);
    if (FTable->Exists())
        FTable->DeleteTable();
    FTable->CreateTable(defs);
    FPrepared = true;
}

void TMultiFileSet::Fill(TDataSet* keywords, TDataSet* settings, const QString& description)
{
    FData.RequireOpen();
    Prepare();
    std::vector<std::pair<QString, QVariant>> values;
    values.push_back({QStringLiteral("Description"), description});
    for (TDataSet* source : {keywords, settings}) {
        // Skipped sources are null, empty or inactive datasets and the working table itself, whose
        // values are already in the row.
        if (!source || source == FTable || !source->Active() || source->IsEmpty())
            continue;
        for (int i = 0; i < source->FieldCount(); ++i) {
            TField* f = source->Fields(i);
            if (!IsKeyField(f->FieldName()))
                values.push_back({f->FieldName(), f->Value()});
        }
    }
    // This path needs the table to be active. After Close, the full rebuild below runs even when
    // the pages are bound to this table.
    if (keywords == FTable && FTable->Active()) {
        // Several files again: the working row already holds what the pages show.
        if (FTable->State() == dsEdit || FTable->State() == dsInsert)
            FTable->Post();
        FTable->Edit();
        FTable->FieldByName(QStringLiteral("Description"))->SetAsString(description);
        FTable->Post();
        return;
    }
    // The values were gathered above, so emptying the table cannot lose them. Any name the table
    // lacks is passed over by FindField.
    FTable->Close();
    FTable->Open();
    FTable->EmptyTable();
    FTable->Append();
    for (const auto& [name, value] : values)
        if (TField* f = FTable->FindField(name))
            f->SetValue(value);
    FTable->Post();
}

void TMultiFileSet::Close() { FTable->Close(); }
