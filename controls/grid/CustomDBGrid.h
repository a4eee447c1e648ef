#pragma once
// TdaCustomDBGrid: the data grid engine. It shows the records of a dataset through its own
// data link (TdaGridDataLink) as a record window: one buffered record per visible row,
// following the dataset's current record. Columns are the dataset's visible fields
// (UseTFields) or the lines of `Selected`; widths are counted in characters. Rows are
// drawn by making each row's record the active one for a moment.
//
// Files: CustomDBGrid.cpp (creation and properties), CustomDBGridRecords.cpp (the record
// window: row count, scrolling, the vertical bar, row and footer checks, write-back),
// CustomDBGridLayout.cpp (columns, sizes, layout), CustomDBGridPaint.cpp (cells, titles,
// indicator, custom cells, borders, footer). TdaDBGrid (DBGrid.h) is the grid the windows
// place.
//
// The lookup list and the lookup combo's drop-down grid derive from this engine and
// override its virtual operations (link-active, data-changed, scroll-rows, the row-highlight
// test, BuildColumns, LayoutColumns); WidthWriteBackEnabled and AcquireFocusEnabled let
// them switch off the width write-back and taking the focus.
#include "controls/edits/HostGrid.h"
#include "controls/grid/CustomGrid.h"
#include "controls/grid/DBGridColumn.h"
#include "controls/grid/GridCanvas.h"
#include "controls/grid/GridDataLink.h"
#include "controls/grid/GridKeyMap.h"
#include "controls/grid/GridOptions.h"
#include "data/DataSetInterfaces.h"
#include "platform/ImageList.h"
#include "platform/StringList.h"
#include "platform/db/DbTypes.h"
#include "platform/widgets/ValidatingExit.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TDataSet;
class TField;
class TImageList;
class TdaInplaceEdit;

// Attributes of a title image, passed to OnCalcTitleImage.
struct TdaTitleImageAttributes {
    int ImageIndex = -1;   // none
    int Alignment = 1;     // 0 left, 1 right, 2 centre
    int Margin = 3;
};

class TdaCustomDBGrid : public TCustomGrid, public IControlTypeHost, public IControlInfoHost, public IHostGrid {
    Q_OBJECT
public:
    explicit TdaCustomDBGrid(QWidget* parent = nullptr);
    ~TdaCustomDBGrid() override;

    // ---- binding ------------------------------------------------------------------------
    TDataSource* DataSource() const;
    // Binds the link and runs LinkActive with its state: the dataset's rows show at once.
    virtual void SetDataSource(TDataSource* source);
    TdaGridDataLink* DataLink() const { return FDataLink.get(); }
    TDataSet* DataSet() const;

    // ---- columns ------------------------------------------------------------------------
    TStringList& Selected() { return FSelected; }
    const TStringList& Selected() const { return FSelected; }
    void SetSelected(const TStringList& lines);
    bool UseTFields() const { return FUseTFields; }
    void SetUseTFields(bool on);
    TStringList& ControlType() override { return FControlType; }
    bool ControlInfoInDataset() const override { return FControlInfoInDataset; }
    void SetControlInfoInDataset(bool on) { FControlInfoInDataset = on; }
    // Data columns: the fields mapped.
    int DataColumnCount() const { return FDataLink->FieldCount(); }
    TField* GetColumnField(int index) const;
    // The field of the current data column; null past the columns.
    TField* SelectedField() const;
    TdaColumn* ColumnByName(const QString& name) const;
    TdaColumn* ColumnByIndex(int index) const;
    TdaColumn* DefaultColumn() const { return FDefaultColumn.get(); }
    int IndicatorOffset() const { return FIndicatorOffset; }
    int TitleOffset() const { return FTitleOffset; }

    // ---- options and look ---------------------------------------------------------------
    TdaDBGridOptions Options() const { return FOptions; }
    void SetOptions(TdaDBGridOptions options);
    TdaDBGridKeyOptions KeyOptions() const { return FKeyOptions; }
    void SetKeyOptions(TdaDBGridKeyOptions options) { FKeyOptions = options; }
    TdaEditControlOptions EditControlOptions() const { return FEditControlOptions; }
    void SetEditControlOptions(TdaEditControlOptions options) { FEditControlOptions = options; }
    TdaMultiSelectOptions MultiSelectOptions() const { return FMultiSelectOptions; }
    void SetMultiSelectOptions(TdaMultiSelectOptions options) { FMultiSelectOptions = options; }
    TdaMemoAttributes MemoAttributes() const { return FMemoAttributes; }
    virtual void SetMemoAttributes(TdaMemoAttributes attributes) { FMemoAttributes = attributes; }
    int TitleLines() const { return FTitleLines; }
    void SetTitleLines(int lines);
    TAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(TAlignment alignment);
    QFont TitleFont() const { return FTitleFont; }
    void SetTitleFont(const QFont& font);
    QColor TitleFontColor() const { return FTitleFontColor; }
    void SetTitleFontColor(const QColor& color);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& color);
    QColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(const QColor& color);
    bool TitleButtons() const { return FTitleButtons; }
    void SetTitleButtons(bool on);
    int RowHeightPercent() const { return FRowHeightPercent; }
    void SetRowHeightPercent(int percent);
    TIndicatorColorType IndicatorColor() const { return FIndicatorColor; }
    void SetIndicatorColor(TIndicatorColorType color);
    TdaIButton* IndicatorButton() const { return FIndicatorButton; }
    void SetIndicatorButton(TdaIButton* button);
    // The button's size changed: the indicator column follows it.
    void IndicatorButtonResized();
    bool ShowHorzScrollBar() const;
    void SetShowHorzScrollBar(bool show);
    bool ShowVertScrollBar() const { return FShowVertScrollBar; }
    void SetShowVertScrollBar(bool show);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool on);
    virtual void Ctl3DChanged() {}
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool on) { FReadOnly = on; }
    bool EditCalculated() const { return FEditCalculated; }
    void SetEditCalculated(bool on) { FEditCalculated = on; }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool on) { FDefaultDrawing = on; }
    int DragVertOffset() const { return FDragVertOffset; }
    void SetDragVertOffset(int offset) { FDragVertOffset = offset; }
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* list);
    TImageList* TitleImageList() const { return FTitleImageList; }
    void SetTitleImageList(TImageList* list);
    QColor FooterColor() const { return FFooterColor; }
    void SetFooterColor(const QColor& color);
    QColor FooterCellColor() const { return FFooterCellColor; }
    void SetFooterCellColor(const QColor& color);
    int FooterHeight() const { return FFooterHeight; }
    void SetFooterHeight(int height);

    // ---- layout -------------------------------------------------------------------------
    // Rebuilds columns, sizes and rows (nothing while a layout runs or before the window
    // exists).
    void LayoutChanged();
    // After `Selected` was rearranged: the columns follow it (with UseTFields the dataset's
    // fields take the lines' widths, titles and order).
    void ApplySelected();
    // Makes the grid exactly as high as its rows; true when the height changed.
    bool FitHeightToRows();
    bool HorzScrollBarNeeded() const;
    QRect GridClientRect() const override;
    virtual QRect GetFooterRect() const;
    int IndicatorWidth() const { return FIndicatorWidth; }
    int ButtonTop() const { return FButtonTop; }

    // ---- record window ------------------------------------------------------------------
    // The in-place editor's text of the current cell.
    QString EditText() const { return FEditText; }
    void SetEditText(const QString& text) { FEditText = text; }
    void UpdateRowCount();
    void UpdateActive();
    void UpdateScrollBar();
    void InvalidateField(TField* field);
    void InvalidateIndicator();
    void UpdateFieldFromEditor();
    void InvalidateFooter();
    // While set, a data change leaves the cell control in place.
    bool KeepCellControl = false;
    bool WidthWriteBackEnabled = true;
    bool AcquireFocusEnabled = true;
    int LastShownColumn() const { return FLastShownColumn; }
    // Takes the focus for a scroll or a click: with AcquireFocusEnabled the grid is focused
    // when it can be; true when the grid (or its editor) has the focus afterwards.
    virtual bool AcquireFocus();

    // ---- editing, keys and the mouse (CustomDBGridEditing.cpp, CustomDBGridMouse.cpp) -----
    TdaInplaceEdit* InplaceEdit() const;
    // Makes data column `index` the current one: a masked cell whose text fails its picture
    // keeps the column ("Invalid input value.  Use escape key to abandon changes", or the
    // dataset's OnInvalidValue); the editor's text is written back first.
    void SelectColumn(int index);
    // Tab: to the next (or prior) column with a tab stop, across to the next record (which
    // appends at the end) or the prior one.
    void MoveField(bool forward);
    void NextRow();
    void PriorRow();
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    // The editing hooks.
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString& value) override;
    QString GetEditMask(int col, int row) override;
    int GetEditLimit() override;
    bool CanEditShow() const override;
    bool CanEditModify() override;
    bool CanEditAcceptKey(QChar key) override;
    void EditorKeyEvent(int& Key, TShiftState Shift) override;
    void EditorExited() override;
    // The column drag's auto-scroll: one tick of its 100 ms timer.
    void ColumnDragTimer();
    bool ColumnDragStarted() const { return FDrag.Started; }
    const QImage& ColumnDragImage() const { return FDrag.Image; }
    QPoint ColumnDragImagePos() const { return FDrag.ImagePos; }
    const QTimer& ColumnDragTimerObject() const { return FDragTimer; }

    // IHostGrid: edits and combos placed in the grid hand their navigation keys back here.
    QWidget* GridWidget() override { return this; }
    bool IsDataGrid() const override { return false; }
    bool AlwaysShowEditor() const override { return FOptions & dgAlwaysShowEditor; }
    bool GridTabs() const override { return FOptions & dgTabs; }
    QColor GridFontColor() const override { return FFontColor; }
    bool GridFocused() const override { return hasFocus(); }
    bool TakeFocus() override;
    void ReceiveKey(int& Key, TShiftState Shift) override { KeyDown(Key, Shift); }
    void FireOnKeyDown(int& Key, TShiftState Shift) override;

    // ---- record selection (TdaDBGrid keeps it) -----------------------------------------------
    virtual void UnselectAll() {}
    virtual void SelectRecord() {}
    virtual void UnselectRecord() {}
    virtual bool IsRecordSelected() const { return false; }
    virtual bool IsRowSelected(int dataRow) const { return false; }
    virtual void RefreshSelectedRows() {}

    // ---- events -------------------------------------------------------------------------
    using TNotify = std::function<void(TdaCustomDBGrid* sender)>;
    std::function<void(QObject* sender, bool passesPictureTest)> OnCheckValue;
    std::function<void(TdaCustomDBGrid* sender, const QString& fieldName)> OnTitleButtonClick;
    std::function<void(TdaCustomDBGrid* sender, int column)> OnColWidthChanged;
    std::function<void(TdaCustomDBGrid* sender, int& key, TShiftState shift)> OnKeyDown;
    std::function<void(TdaCustomDBGrid* sender, Qt::MouseButton button, TShiftState shift, int x, int y)> OnMouseDown;
    TNotify OnRowChanged, OnCellChanged, OnTopRowChanged, OnUpdateFooter, OnColEnter, OnColExit;
    std::function<void(TdaCustomDBGrid* sender, TField* field)> OnFieldChanged;
    std::function<void(TdaCustomDBGrid* sender, int newLeftCol)> OnLeftColChanged;
    std::function<void(TdaCustomDBGrid* sender, int fromIndex, int toIndex)> OnColumnMoved;
    std::function<void(TdaCustomDBGrid* sender, TField* field, TGridDrawState state, bool highlight, QFont& font,
                       QColor& fontColor, QColor& brush)>
        OnCalcCellColors;
    std::function<void(TdaCustomDBGrid* sender, const QString& fieldName, QFont& font, QColor& fontColor, QColor& brush,
                       TAlignment& alignment)>
        OnCalcTitleAttributes;
    std::function<void(TdaCustomDBGrid* sender, TField* field, TdaTitleImageAttributes& attributes)> OnCalcTitleImage;
    std::function<void(TdaCustomDBGrid* sender, TGridCanvas& canvas, TField* field, const QRect& rect, bool& defaultDrawing)>
        OnDrawTitleCell;
    std::function<void(TdaCustomDBGrid* sender, const QRect& rect, TField* field, TGridDrawState state)> OnDrawDataCell;
    std::function<void(TdaCustomDBGrid* sender, TGridCanvas& canvas, const QRect& footerCellRect, TField* field,
                       const QString& footerText, bool& defaultDrawing)>
        OnDrawFooterCell;

    // ---- for the link -------------------------------------------------------------------
    virtual void LinkActive(bool active);
    virtual void DataChanged();
    virtual void Scroll(int distance);
    virtual void UpdateData();
    virtual void FieldChanged(TField* field);
    // The dataset reported a change of a field while editing.
    virtual void LinkFieldChanged(TField* field) { FieldChanged(field); }
    bool FooterDirty = false;

protected:
    // ---- overridable steps --------------------------------------------------------------
    virtual bool HighlightCell(int dataCol, int dataRow, TGridDrawState state);
    virtual void BuildColumns();
    virtual void LayoutColumns();
    virtual bool UsesCellControl() const { return false; }
    virtual void CalcCellColors(TField* field, TGridDrawState state, bool highlight);
    virtual void CalcTitleAttributes(const QString& fieldName, TAlignment& alignment);
    virtual void DrawTitleCell(TField* field, const QRect& rect, bool& defaultDrawing);
    virtual void CalcTitleImage(TField* field, TdaTitleImageAttributes& attributes);
    virtual QColor ColumnColor(int col) const { return Color(); }
    virtual void DrawCheckBox(const QRect& box, int col, bool checked, int row);
    virtual void HideCellControl() {}
    virtual void TopRowChanged();
    virtual void RowChanged();
    virtual void CellChanged();
    virtual void CheckRowChanged();
    // The field's control kind and its parameters from the ControlType lines.
    virtual void GetFieldControlType(TField* field, QString& kind, QString& params);
    virtual void UpdateFooter();
    virtual void CheckFooter();
    virtual void DrawDataCell(const QRect& rect, TField* field, TGridDrawState state);
    // The text a data cell shows: the field's display text.
    virtual QString GetCellText(int dataCol);
    virtual void DoColExit();
    virtual void ColEnter();
    virtual bool CanCancelOnExit() const { return true; }
    // A memo cell shows no editor (the grid's cell controls tell).
    virtual bool IsMemoCell(int col) const { return false; }
    // Around the write-back of the editor's text into a field: TdaDBGrid reports the
    // change once.
    virtual void BeginWriteBack(TField* field) {}
    virtual void EndWriteBack(TField* field, bool written) {}
    virtual void ComputeRowHeights();
    void ColWidthsChanged() override;
    void TopLeftChanged() override;
    virtual void ColumnMoved(int fromCol, int toCol);

    // ---- editing, keys and the mouse ------------------------------------------------------
    TInplaceEdit* CreateEditor() override;
    void PaintOverlay(QPainter& painter) override;
    // The title cell pressed as a button (with TitleButtons).
    void TitleButtonDown(Qt::MouseButton Button, int col, int row);
    virtual void TitleButtonClick(int col);
    // Starts dragging a title's column (the press at X, Y).
    void DragMoveColumn(int X, int Y);
    // A press on a column border starts sizing (TdaDBGrid notes the column).
    virtual void SizingStarted(int X, int Y) {}
    // The mouse sized a column (TdaDBGrid fires OnColWidthChanged).
    virtual void ColWidthChangedByMouse() {}
    // The multi-selection's part of a click on a data cell (TdaDBGrid).
    virtual void SelectionClick(Qt::MouseButton Button, TShiftState Shift, int col) {}
    // The grid and its editor lost the focus to another control: a new untouched record is
    // dropped (dgCancelOnExit), otherwise the editor's text is written back.
    virtual void DoExit();
    void focusOutEvent(QFocusEvent* event) override;
    // With dgAlwaysShowEditor the editor opens when the grid gets the focus.
    void focusInEvent(QFocusEvent* event) override;
    // Whether the current data cell uses a cell control or is a memo cell.
    bool CurrentCellHasControl() const;
    // ---- the platform grid's hooks ------------------------------------------------------
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override;
    void Paint() override;
    void UpdateVertScrollBar() override;
    void VertScrollAction(int action) override;
    void VertThumbReleased(int position) override;
    bool CanSizeColumn(int col) const override { return col >= FIndicatorOffset; }
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The window exists (the grid has been shown once): layout and scrolling may run.
    bool HandleAllocated() const { return FHandleAllocated; }
    // The first time the grid is shown: the layout it could not make before.
    virtual void CreateWnd();

    // ---- painting helpers ---------------------------------------------------------------
    // The canvas of the cell being drawn.
    TGridCanvas& CellCanvas() { return FCanvasState; }
    void WriteCellText(const QRect& rect, const QString& text, TAlignment alignment);
    // Draws a data cell as a picture, image or check box when its field's control kind
    // asks for it; true when it did.
    bool DrawCustomCell(int col, int row, const QRect& rect, TGridDrawState state);
    void DrawIndicator(const QRect& rect);
    void DrawCellBorders(const QRect& rect, int col, TGridDrawState state, int row);
    void PaintFooter();
    // Prepares a custom cell's background; true when it is highlighted.
    bool PrepareCustomCellBackground(const QRect& rect, int col, int row, TGridDrawState state, bool focusRect);
    bool IsActiveControl() const;
    void DrawFocusRect(const QRect& rect);

    // ---- state --------------------------------------------------------------------------
    int FIndicatorOffset = 1;
    int FTitleOffset = 1;
    int FIndicatorRow = -1;
    bool FRowChangeSignalled = false;
    bool FShowControlPending = false;
    int FLastShownColumn = -1;
    TBookmark FLastRowBookmark;
    TBookmark FFooterBookmark;
    int FLayoutDepth = 0;
    bool FInLayout = false;
    int FPressedColumn = -1;    // title held down as a button
    int FPressedRow = -1;
    bool FTabMoveActive = false;
    bool FInColExit = false;
    bool FDrawingDragImage = false;
    bool FSizingPress = false;
    // The column drag: pressed on a title, started once the mouse moved far enough.
    struct TColumnDragState {
        bool Pressed = false;
        bool Started = false;
        QPoint Start;
        int SourceCol = -1;
        QImage Image;
        int GrabOffset = 0;
        QPoint ImagePos;
        bool MovingRight = false;
        int LastX = 0;
        int ScrollLimit = 0;
    } FDrag;
    QTimer FDragTimer;
    // Per cell while painting.
    bool FFocusDrawn = false;
    bool FBordersDone = false;
    bool FWhiteCell = false;
    bool FForceLeft = false;
    bool FHighlighted = false;
    int FPaintCol = -1;         // the cell being drawn
    int FPaintRow = -1;

private:
    void WriteBackWidths();
    void StartColumnDrag();
    void MoveColumnDragImage(int X);
    void EndColumnDrag(int X, int Y);
    void CancelColumnDrag();
    void RunGridKey(TGridKeyAction action);
    // A layout started by a window event (show, font change, column sizing): a failure is
    // shown once through the error box and never leaves the event handler.
    void LayoutChangedGuarded();

    std::unique_ptr<TdaGridDataLink> FDataLink;
    TStringList FSelected;
    TStringList FControlType;
    bool FUseTFields = true;
    bool FControlInfoInDataset = true;
    TdaDBGridOptions FOptions = kDefaultDBGridOptions;
    TdaDBGridKeyOptions FKeyOptions = kDefaultDBGridKeyOptions;
    TdaEditControlOptions FEditControlOptions = ecoSearchOwnerForm;
    TdaMultiSelectOptions FMultiSelectOptions = 0;
    TdaMemoAttributes FMemoAttributes = mSizeable | mWordWrap;
    int FTitleLines = 1;
    TAlignment FTitleAlignment = taLeftJustify;
    QFont FTitleFont;
    bool FTitleFontFollowsParent = true;
    QColor FTitleFontColor;
    QColor FFontColor;
    QColor FTitleColor;
    bool FTitleButtons = false;
    int FRowHeightPercent = 100;
    TIndicatorColorType FIndicatorColor = icBlack;
    QPointer<TdaIButton> FIndicatorButton;
    bool FShowVertScrollBar = true;
    bool FCtl3D = true;
    bool FReadOnly = false;
    bool FEditCalculated = false;
    bool FDefaultDrawing = true;
    int FDragVertOffset = 15;
    QPointer<TImageList> FImageList;
    QPointer<TImageList> FTitleImageList;
    QColor FFooterColor;
    QColor FFooterCellColor;
    int FFooterHeight = 0;
    int FIndicatorWidth = 11;
    int FButtonTop = 2;
    QString FEditText;
    std::vector<std::unique_ptr<TdaColumn>> FColumns;
    std::unique_ptr<TdaColumn> FDefaultColumn;
    TGridCanvas FCanvasState;
    bool FInUpdateRowCount = false;
    bool FInBorders = false;
    bool FLayoutErrorShown = false;
    bool FHandleAllocated = false;
    bool FDestroying = false;
    TValidatingExit FExit{this};
};
