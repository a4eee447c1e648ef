/*
 * Maps grid columns to dataset field indexes and tracks whether the in-place editor changed the
 * cell. UpdateData writes the editor's text back to the field, and the other notifications are
 * passed on to the grid.
 */
#include "controls/grid/GridDataLink.h"
#include "controls/grid/CustomDBGrid.h"
#include "controls/grid/GridScrollMapping.h"
#include "data/Intl.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

TdaGridDataLink::TdaGridDataLink(TdaCustomDBGrid* grid) : FGrid(grid) {}

TdaGridDataLink::~TdaGridDataLink() { ClearMapping(); }

bool TdaGridDataLink::AddMapping(const QString& fieldName)
{
    FMap.CheckRoom();
    TDataSet* ds = DataSet();
    TField* field = ds ? ds->FindField(fieldName) : nullptr;
    if (!field)
        return false;
    FMap.Append(field->Index());
    return true;
}

TField* TdaGridDataLink::GetMappedField(int index) const
{
    TDataSet* ds = DataSet();
    if (!ds || index < 0 || index >= FMap.FieldCount())
        return nullptr;
    const int fieldIndex = FMap[index];
    // The map stores field indexes, so an index that lies past the dataset's current field count
    // gives null.
    return fieldIndex < ds->FieldCount() ? ds->Fields(fieldIndex) : nullptr;
}

bool TdaGridDataLink::DefaultFields() const
{
    TDataSet* ds = DataSet();
    return !ds || ds->DefaultFields();
}

void TdaGridDataLink::Reset()
{
    TDataSet* ds = DataSet();
    const bool editing = ds && (ds->State() == dsEdit || ds->State() == dsInsert);
    switch (GridResetDecision(FModified, editing, editing && ds->Modified())) {
    // RecordChanged(nullptr) repaints the whole record and clears FModified, which drops the typed
    // text without cancelling the dataset.
    case TGridResetAction::RepaintRecord:
        RecordChanged(nullptr);
        return;
    case TGridResetAction::AskThenCancel:
        if (Services().MessageDlg(GlobalIntl()->UserMessages()->daDBGridDiscardChanges, TMsgDlgType::mtConfirmation,
                                  mbYes | mbNo)
            != mrYes)
            return;
        break;
    case TGridResetAction::Cancel:
        break;
    }
    if (ds)
        ds->Cancel();
}

void TdaGridDataLink::UpdateData()
{
    // While this flag is set, RecordChanged for the field being written neither repaints nor
    // clears FModified. The catch block resets the flag when the write throws.
    FInUpdateData = true;
    try {
        if (FModified)
            FGrid->UpdateFieldFromEditor();
        FModified = false;
    } catch (...) {
        FInUpdateData = false;
        throw;
    }
    FInUpdateData = false;
}

void TdaGridDataLink::RecordChanged(TField* field)
{
    // A null field stands for the whole record.
    if (!field || !FInUpdateData) {
        FGrid->InvalidateField(field);
        FModified = false;
    }
    TDataSet* ds = DataSet();
    if (field && ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        FGrid->LinkFieldChanged(field);
}

void TdaGridDataLink::ActiveChanged() { FGrid->LinkActive(Active()); }

void TdaGridDataLink::DataSetChanged()
{
    FGrid->DataChanged();
    FModified = false;
}

void TdaGridDataLink::DataSetScrolled(int distance) { FGrid->Scroll(distance); }

void TdaGridDataLink::LayoutChanged() { FGrid->LayoutChanged(); }

void TdaGridDataLink::EditingChanged()
{
    FGrid->InvalidateIndicator();
    const TDataSetState st = DataSource() ? DataSource()->State() : dsInactive;
    // The footer is marked for recalculation only when editing begins, not when it ends.
    if (st == dsEdit || st == dsInsert)
        FGrid->FooterDirty = true;
}
