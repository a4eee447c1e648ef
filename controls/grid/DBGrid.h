#pragma once
// TdaDBGrid: the data grid the windows place. Over the engine it keeps its own count of
// frozen data columns (FixedCols, not counting the indicator), draws the three-dimensional
// cell borders, binds only to the library's datasets (SetupDataSource) and reports each
// write-back that changes a field's text once.
#include "controls/grid/CustomDBGrid.h"

class TdaDBGrid : public TdaCustomDBGrid {
    Q_OBJECT
public:
    explicit TdaDBGrid(QWidget* parent = nullptr);
    ~TdaDBGrid() override;

    // Data columns frozen at the left (the indicator column not counted).
    int FixedCols() const { return FFixedColsValue; }
    void SetFixedCols(int count);
    void SetMemoAttributes(TdaMemoAttributes attributes) override;
    // The cell under a point.
    QPoint MouseCoord(int x, int y) const { return TCustomGrid::MouseCoord(x, y); }
    void LinkActive(bool active) override;
    // Checks the bound dataset and applies the grid's settings to it (see the source).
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

private:
    int FFixedColsValue = 0;
    bool FSetupRunning = false;
    bool FSetupRan = false;
    bool FInTopLeft = false;
    bool FInWriteBack = false;
    bool FWriteBackUnchanged = false;
};
