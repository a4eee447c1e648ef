#pragma once
// TdaGridDataLink: the data grid's link to its data source. It maps the grid's data columns
// to the dataset's fields (TGridFieldMap), tracks whether the in-place editor changed the
// current cell, writes that text back into the field (UpdateData) and passes the dataset's
// notifications on to the grid's record window.
#include "controls/grid/GridFieldMap.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QString>

class TdaCustomDBGrid;

class TdaGridDataLink : public TDataLink {
public:
    explicit TdaGridDataLink(TdaCustomDBGrid* grid);
    ~TdaGridDataLink() override;

    TdaCustomDBGrid* Grid() const { return FGrid; }
    // Appends the named field to the map; False when the dataset has no such field.
    // EInvalidGridOperation once 16380 fields are mapped, even for a missing name.
    bool AddMapping(const QString& fieldName);
    void ClearMapping() { FMap.Clear(); }
    TField* GetMappedField(int index) const;
    int FieldCount() const { return FMap.FieldCount(); }
    int MapSize() const { return FMap.MapSize(); }
    // Whether the dataset made its fields itself; True without a dataset.
    bool DefaultFields() const;
    void MarkModified() { FModified = true; }
    bool Modified() const { return FModified; }
    bool InUpdateData() const { return FInUpdateData; }
    // Esc: drops the cell's typed text, or (asking when the record was changed) cancels
    // the record's changes.
    void Reset();
    // Writes the editor's text into the field when the cell was changed.
    void UpdateData() override;
    void RecordChanged(TField* field) override;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void LayoutChanged() override;
    void EditingChanged() override;

private:
    TdaCustomDBGrid* FGrid;
    TGridFieldMap FMap;
    bool FModified = false;
    bool FInUpdateData = false;
};
