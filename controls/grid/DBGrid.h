#pragma once
// TdaDBGrid: the data grid the windows place. Over the engine it keeps its own count of
// frozen data columns (FixedCols, not counting the indicator), draws the three-dimensional
// cell borders, binds only to the library's datasets (SetupDataSource) and reports each
// write-back that changes a field's text once.
#include "controls/grid/CustomDBGrid.h"

class TdaDataSource;

class TdaDBGrid : public TdaCustomDBGrid {
    Q_OBJECT
public:
    explicit TdaDBGrid(QWidget* parent = nullptr);
    ~TdaDBGrid() override;

    // The data source, when it is one of the library's (null otherwise).
    TdaDataSource* DataSource() const;
    // Data columns frozen at the left (the indicator column not counted).
    int FixedCols() const { return FFixedColsValue; }
    void SetFixedCols(int count);
    void SetMemoAttributes(TdaMemoAttributes attributes) override;
    // The cell under a point.
    QPoint MouseCoord(int x, int y) const { return TCustomGrid::MouseCoord(x, y); }
    void LinkActive(bool active) override;
    // Binding to a dataset: one that is not the library's gets an information box and the
    // grid lets go of it; otherwise the dataset's settings lines of fields it lacks are
    // dropped and `Selected` is applied.
    void SetupDataSource();

    // Status values.
    bool FieldWriteReported = false;
    int SizingColumn = 0;

protected:
    void Paint() override;
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;
    void LayoutColumns() override;
    QColor ColumnColor(int col) const override;
    void TopLeftChanged() override;
    void ColumnMoved(int fromCol, int toCol) override;
    void LinkFieldChanged(TField* field) override;
    void BeginWriteBack(TField* field) override;
    void EndWriteBack(TField* field, bool written) override;
    void Ctl3DChanged() override { SetupDataSource(); }
    void GetFieldControlType(TField* field, QString& kind, QString& params) override;

private:
    int FFixedColsValue = 0;
    bool FSetupRunning = false;
    bool FSetupRan = false;
    bool FInTopLeft = false;
    bool FInWriteBack = false;
    bool FWriteBackUnchanged = false;
};
