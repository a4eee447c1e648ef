/*
 * Writes values found for one file into the rows that the given datasets currently hold. Each
 * setter goes through Write, which skips a closed or empty dataset or a missing field, switches a
 * browsing dataset into edit mode and stores empty text as a cleared field. Nothing reaches the
 * database until Post is called, which posts every dataset left in edit or insert mode.
 */
#include "composer/pages/FileRecordStore.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

TFileRecordStore::TFileRecordStore(TDataSet* descg, TDataSet* descw, TDataSet* tssq, TTable* custom,
                                   std::function<void(const QString&)> setTitle)
    : FDescg(descg), FDescw(descw), FTssq(tssq), FCustom(custom), FSetTitle(std::move(setTitle))
{
}

void TFileRecordStore::Write(TDataSet* ds, const QString& field, const QString& text)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    TField* f = ds->FindField(field);
    if (!f)
        return;
    if (ds->State() == dsBrowse)
        ds->Edit();
    if (text.isEmpty())
        f->Clear();
    else
        f->SetAsString(text);
}

void TFileRecordStore::SetTitle(const QString& title)
{
    if (FSetTitle)
        FSetTitle(title);
}

void TFileRecordStore::SetDescription(const QString& text) { Write(FDescg, QStringLiteral("Description"), text); }

void TFileRecordStore::SetKeyWord(int slot, const QString& text)
{
    // The slot number is part of the field name; for example, slot 3 writes "Key Word 3".
    Write(FDescw, QStringLiteral("Key Word %1").arg(slot), text);
}

void TFileRecordStore::SetSetting(const QString& field, const QString& text) { Write(FTssq, field, text); }

void TFileRecordStore::SetCustomValue(const QString& tag, const QString& value)
{
    if (!FCustom || !FCustom->Active() || FCustom->IsEmpty())
        return;
    // Locate moves the custom table's cursor to the row whose Tag matches; when no row matches,
    // nothing is written.
    if (FCustom->Locate(QStringLiteral("Tag"), tag))
        Write(FCustom, QStringLiteral("Value"), value);
}

void TFileRecordStore::Post()
{
    for (TDataSet* ds : {FDescg, FDescw, FTssq, static_cast<TDataSet*>(FCustom)})
        if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Post();
}
