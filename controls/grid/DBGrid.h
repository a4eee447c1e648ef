#pragma once
// TdaDBGrid: the data grid the windows place. Over the engine it keeps its own count of
// frozen data columns (FixedCols, not counting the indicator), draws the three-dimensional
// cell borders, binds only to the library's datasets (SetupDataSource) and reports each
// write-back that changes a field's text once.
//
// With dgMultiSelect it keeps a selection of records (DBGridSelection.cpp): bookmarks of the
// records chosen by Ctrl- and Shift-clicks, a range from an anchor, a calculated check-box
// column named "selected", or SelectAll; OnMultiSelectRecord may veto each change. The
// selection itself keeps no order, but SelectedInOrder() walks it in the order the records
// were selected.
#include "controls/grid/CustomDBGrid.h"

#include <QSet>

class TdaDataSource;
class TdaMemoDialog;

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

    bool IsDataGrid() const override { return true; }
    bool CanEditShow() const override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    // The link's write-back, then a shown cell control writes its value.
    void UpdateData() override;
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;

    // ---- record selection -------------------------------------------------------------------
    // Every record selected (no event fires).
    void SelectAll();
    void UnselectAll() override;
    // The current record added to / removed from the selection (OnMultiSelectRecord may veto).
    void SelectRecord() override;
    void UnselectRecord() override;
    // The active record is selected (only in browse state).
    bool IsRecordSelected() const override;
    // Visible data row `dataRow` shows a selected record (as of the last RefreshSelectedRows).
    bool IsRowSelected(int dataRow) const override;
    void RefreshSelectedRows() override;
    // From `current` to `anchor`, both included, every record selected once; the clicked
    // record stays on its screen row.
    void SelectRange(const TBookmark& current, const TBookmark& anchor);
    int SelectedCount() const { return int(FSelectedOrder.size()); }
    // The selected records' bookmarks in the order they were selected (read-only).
    const std::vector<TBookmark>& SelectedInOrder() const { return FSelectedOrder; }
    // One text per visible row: "T" selected, "F" not.
    const QStringList& RowFlags() const { return FRowFlags; }
    bool RangeAnchorSet() const { return FRangeAnchorSet; }
    TBookmark RangeAnchor() const { return FRangeAnchor; }
    // OnMultiSelectRecord(Grid, Selecting, var Accept).
    std::function<void(TdaDBGrid* grid, bool selecting, bool& accept)> OnMultiSelectRecord;

    // ---- cell controls, check boxes and memo cells (DBGridCellControls.cpp, DBGridMemoCells.cpp)
    // The control a field's ControlType line names (a plain name on the owner form with
    // ecoSearchOwnerForm, else on the parent form; "Module.Name" in the dataset's owner);
    // null when it finds nothing or no edit control.
    QWidget* FindCellControl(const QString& Name) const;
    // The control laid over a data cell: the named one (never one that sits on a record-view
    // form), else the grid's date-time picker for a date-time field once it exists.
    QWidget* GetCellControl(int col, int row) const;
    // The control a "RichEdit" line names for the cell's field; null.
    QWidget* GetRichEditControl(int col, int row) const;
    // Whether a data cell is drawn or edited by something other than the in-place editor.
    bool UsesCellControl(int col, int row) const;
    // Hides, re-parents and binds every control the ControlType lines name (once).
    void AttachCellControls();
    // Detaches and attaches again (after the columns were rebuilt).
    void ReattachCellControls();
    bool ControlsAttached() const { return FControlsAttached; }
    // The control over the current cell (not owned), and the grid's own picker (owned).
    QWidget* CellControl() const { return FCellControl; }
    QWidget* Picker() const { return FPicker; }
    // A data cell of a memo blob or a rich-text field.
    bool IsMemoCell(int col, int row) const;
    // The check-box values of a cell's field (CheckedValue, UncheckedValue); false when its
    // field has no check-box line of four items.
    bool GetCheckBoxValues(int col, int row);
    QString CheckedValue() const { return FCheckedValue; }
    QString UncheckedValue() const { return FUncheckedValue; }
    // Flips a check-box cell: the "selected" column's record selection, or the field's text
    // between the two values.
    void ToggleCheckBox(int col, int row);
    // Opens the memo dialog over the current cell's field (unless mDisableDialog).
    void OpenMemoCell();
    QString GetCellText(int dataCol) override;

    // OnCreateDateTimePicker(Sender, Picker): the grid just made its date-time picker.
    std::function<void(TdaDBGrid* sender, QWidget* picker)> OnCreateDateTimePicker;
    // OnMemoOpen(Grid, MemoDialog) before the memo dialog runs; OnMemoClose(Grid, Cancel).
    std::function<void(TdaDBGrid* grid, TdaMemoDialog* dialog)> OnMemoOpen;
    std::function<void(TdaDBGrid* grid, bool cancel)> OnMemoClose;

protected:
    bool UsesCellControl() const override { return UsesCellControl(Col(), Row()); }
    bool IsMemoCell(int col) const override { return IsMemoCell(col, Row()); }
    void HideCellControl() override;
    void ColEnter() override;
    void DblClick() override;
    void DoCreateDateTimePicker();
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
    void SizingStarted(int X, int Y) override;
    void ColWidthChangedByMouse() override;
    void SelectionClick(Qt::MouseButton Button, TShiftState Shift, int col) override;

private:
    // The ControlType lines in force: the dataset's (ControlInfoInDataset) or the grid's.
    TStringList* ControlTypeLines() const;
    // Lays the cell's control over the current cell while it is drawn; true when the
    // control shows there and the grid leaves the cell unpainted.
    bool PlaceCellControl(int col, int row, const QRect& rect, TGridDrawState state);
    // The keys a cell control or memo cell takes before (Alt+Down) and after the engine.
    bool CellControlKeyFirst(int& Key, TShiftState Shift);
    void CellControlKeyAfter(int& Key, TShiftState Shift);
    bool CellControlsAllowed() const;
    // A component named so (plain or "Module.Name"), of any kind.
    QWidget* FindNamedControl(const QString& Name) const;
    bool GridEditable() const;
    // Binds a control to the grid's source and the current field, re-parented into the grid.
    void BindCellControl(QWidget* control, TField* field);
    void ReturnBorrowedControls();
    void WatchFocusLeavingGrid();
    QString RichTextOf(TField* field);

    QPointer<QWidget> FCellControl;
    // The application's focus signal, cut first thing in the destructor: the QWidget part
    // clears the focus after this class has gone, and the handler reads our members.
    QMetaObject::Connection FFocusWatch;
    QPointer<QWidget> FPicker;
    // The form's controls re-parented into the grid: handed back when the grid goes.
    std::vector<QPointer<QWidget>> FBorrowed;
    bool FControlsAttached = false;
    bool FInPlacing = false;
    QString FCheckedValue;
    QString FUncheckedValue;

    // The "selected" check-box column: a calculated field named so with a CheckBox line.
    bool IsSelectedCheckBoxColumn(int col);
    void ToggleSelectedColumn();
    bool InSelection(const TBookmark& bookmark) const { return FSelectedSet.contains(bookmark); }
    void AddSelected(const TBookmark& bookmark);
    void RemoveSelected(const TBookmark& bookmark);
    // Drops the entries from `low` to `high` (both included, by the dataset's order).
    void DropSelectedBetween(const TBookmark& low, const TBookmark& high);

    std::vector<TBookmark> FSelectedOrder;
    QSet<TBookmark> FSelectedSet;
    QStringList FRowFlags;
    TBookmark FRangeAnchor;
    bool FRangeAnchorSet = false;
    bool FAnchorReplaced = false;

    int FFixedColsValue = 0;
    bool FSetupRunning = false;
    bool FSetupRan = false;
    bool FInTopLeft = false;
    bool FInWriteBack = false;
    bool FWriteBackUnchanged = false;
};
