#pragma once
// TCustomGrid: the grid base the data grids stand on, a QAbstractScrollArea that draws
// cells itself. It keeps columns and rows (with fixed ones at the left and top), their
// widths and heights, grid lines, the current cell and the selection anchor, scrolls by
// whole columns and rows, lets the user size columns with the mouse at their borders in the
// fixed rows, and asks its subclass to draw every cell (DrawCell). Painting goes into an
// image the size of the viewport, which is then copied to the screen: the raster copy
// modes of the data grid's picture cells work only there.
//
// Geometry is TGridGeometry's; every question about where a cell lies goes through it.
//
// Keys and the mouse reach the grid as the platform's KeyDown / KeyPress / KeyUp and
// MouseDown / MouseMove / MouseUp (CustomGridInput.cpp); a character typed while editing is
// allowed opens the in-place editor (TInplaceEdit, InplaceEdit.h) and goes to it. The editor
// is placed over the current cell and asks the grid through the editing hooks (GetEditText,
// SetEditText, GetEditLimit, GetEditMask, CanEditShow, CanEditModify, CanEditAcceptKey).
#include "controls/grid/GridGeometry.h"
#include "platform/widgets/KeyDispatch.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <functional>
#include <vector>

class QPainter;
class TInplaceEdit;

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goColSizing = 1u << 4,
    goColMoving = 1u << 5,
    goEditing = 1u << 6,
    goTabs = 1u << 7,
    goRowSelect = 1u << 8,
    goAlwaysShowEditor = 1u << 9,
    goRangeSelect = 1u << 10,
};
using TGridOptions = unsigned;

// The state a cell is drawn in.
enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
using TGridDrawState = unsigned;

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomGrid : public TKeyDispatch<QAbstractScrollArea> {
    Q_OBJECT
public:
    explicit TCustomGrid(QWidget* parent = nullptr);
    ~TCustomGrid() override;

    // ---- columns and rows -------------------------------------------------------------
    int ColCount() const { return FGeometry.Cols.Count(); }
    void SetColCount(int count);
    int RowCount() const { return FGeometry.Rows.Count(); }
    void SetRowCount(int count);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int count);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int count);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int width);    // every column takes it
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int height);  // every row takes it
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int width);
    TGridOptions GridOptions() const { return FGridOptions; }
    void SetGridOptions(TGridOptions options);
    bool TabStops(int col) const;
    void SetTabStops(int col, bool on);

    // ---- current cell and selection -----------------------------------------------------
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    void SetCol(int col) { FocusCell(col, FRow, true, true); }
    void SetRow(int row) { FocusCell(FCol, row, true, true); }
    // Moves the current cell; with moveAnchor (or without range selection) the selection
    // shrinks to it; with show the grid scrolls it into view. With row selection the current
    // column is the first scrolling one.
    void FocusCell(int col, int row, bool moveAnchor, bool show);
    QPoint Anchor() const { return FAnchor; }
    // The selected cells: between the anchor and the current cell (whole rows with row
    // selection), as a rectangle of cell coordinates.
    QRect Selection() const;

    // ---- scrolling ----------------------------------------------------------------------
    int TopRow() const { return FTopRow; }
    void SetTopRow(int row);
    int LeftCol() const { return FLeftCol; }
    void SetLeftCol(int col);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle style);

    // ---- geometry -----------------------------------------------------------------------
    QRect CellRect(int col, int row) const;
    QPoint MouseCoord(int x, int y) const;
    const TGridGeometry& Geometry() const;
    // The area the cells are laid out in (the viewport, less what a subclass keeps).
    virtual QRect GridClientRect() const;

    // ---- look and invalidation ----------------------------------------------------------
    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateCol(int col);
    void InvalidateGrid();
    void InvalidateRect(const QRect& r);
    // The image the last paint drew (the viewport's size).
    const QImage& PaintImage() const { return FImage; }

    // ---- the in-place editor ------------------------------------------------------------
    TInplaceEdit* InplaceEditor() const { return FInplaceEdit; }
    // Editor mode: the editor is wanted over the current cell (shown when CanEditShow).
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool on);
    // The editor is visible over a cell.
    bool EditorShowing() const;
    // Opens the editor and types `ch` into it (a character typed into the grid).
    void ShowEditorChar(QChar ch);

    // ---- keys and the mouse (the platform's steps; subclasses replace or extend them) ---
    virtual void KeyDown(int& Key, TShiftState Shift);
    virtual void KeyPress(QChar& Key);
    virtual void KeyUp(int& Key, TShiftState Shift) {}
    virtual bool WantsKey(int Key, TShiftState Shift);
    virtual void MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    std::function<void(QObject* sender)> OnDblClick;

    // ---- the editing hooks the editor asks --------------------------------------------------
    virtual QString GetEditText(int col, int row) { return QString(); }
    virtual void SetEditText(int col, int row, const QString& value) {}
    virtual QString GetEditMask(int col, int row) { return QString(); }
    // The most characters the editor takes (0: no limit).
    virtual int GetEditLimit() { return 0; }
    virtual bool CanEditShow() const;
    // Asked before the first change in a cell: false refuses the change.
    virtual bool CanEditModify() { return true; }
    virtual bool CanEditAcceptKey(QChar key) { return true; }
    // A key the editor handles itself: the grid's key event (OnKeyDown) sees it first.
    virtual void EditorKeyEvent(int& Key, TShiftState Shift) {}
    // The focus left the editor for a control outside the grid.
    virtual void EditorExited() {}

signals:
    // The column width the user set with the mouse (after ColWidthsChanged).
    void ColumnSized(int col);

protected:
    virtual void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) = 0;
    // Draws the lines and every cell in the update area; subclasses add after it.
    virtual void Paint();
    // The painter of the paint in progress (null outside Paint).
    QPainter* Canvas() const { return FCanvas; }
    // The rectangle being painted.
    QRect PaintRect() const { return FPaintRect; }
    virtual void TopLeftChanged() {}
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void SizeChanged(int oldColCount, int oldRowCount) {}
    virtual bool SelectCell(int col, int row) { return true; }
    // The in-place editor: ShowEditor switches editor mode on and shows it over the current
    // cell when it may be shown; HideEditor switches it off (the editor's text handed to
    // SetEditText first; the grid takes back the focus); InvalidateEditor shows the cell's
    // text in a shown editor again.
    virtual void HideEditor();
    virtual void ShowEditor();
    virtual void InvalidateEditor();
    virtual TInplaceEdit* CreateEditor();
    // Places a shown editor over the current cell again (after scrolling or sizing); hides
    // its window while the cell is out of view.
    void UpdateEditorPos();
    // The platform's double click (fires OnDblClick).
    virtual void DblClick();
    // Whether (X, Y) lies on a column border where the mouse sizes the column.
    bool IsSizingPosition(int X, int Y) const { return SizingColumnAt(QPoint(X, Y)) >= 0; }
    // Draws one cell into another painter (a drag image) through DrawCell.
    void DrawCellInto(QPainter& painter, int col, int row, const QRect& rect, TGridDrawState state);
    // Extra drawing on top of the cells (a dragged column's image).
    virtual void PaintOverlay(QPainter& painter) {}
    // Frees the editor (subclasses call it first thing in their destructor, while they can
    // still answer what its last focus change asks).
    void DestroyEditor();
    // The vertical bar: by default it scrolls rows; the data grid gives it its own meaning.
    virtual void UpdateVertScrollBar();
    virtual void VertScrollAction(int action);
    virtual void VertThumbReleased(int position);
    void UpdateHorzScrollBar();
    // Whether the mouse may size this column at its right border (in the fixed rows).
    virtual bool CanSizeColumn(int col) const { return true; }
    // The vertical bar's position as last set by UpdateVertScrollBar.
    void SetVertScrollPosition(int position);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Routes the key dispatch to the grid: a character typed while editing is allowed opens
    // the editor (WMChar), others go to KeyPress.
    class TGridKeys : public TKeyHandler {
    public:
        explicit TGridKeys(TCustomGrid* grid) : G(grid) {}
        void KeyDown(int& Key, TShiftState Shift) override { G->KeyDown(Key, Shift); }
        void KeyPress(QChar& Key) override { G->WMChar(Key); }
        void KeyUp(int& Key, TShiftState Shift) override { G->KeyUp(Key, Shift); }
        bool WantsKey(int Key, TShiftState Shift) override { return G->WantsKey(Key, Shift); }

    private:
        TCustomGrid* G;
    };
    void WMChar(QChar& Key);
    void UpdateEdit(bool reload);
    void ClampInView(int col, int row);
    void MoveTopLeft(int leftCol, int topRow);
    int SizingColumnAt(QPoint pos) const;
    void OnVertAction(int action);
    void OnVertReleased();

    std::vector<bool> FTabStops;
    int FFixedCols = 0;
    int FFixedRows = 0;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    TGridOptions FGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine;
    int FCol = 0, FRow = 0;
    QPoint FAnchor{0, 0};
    int FTopRow = 0, FLeftCol = 0;
    TScrollStyle FScrollBars = TScrollStyle::ssBoth;
    QColor FColor;
    // The extents live here; the rest of the geometry is brought up to date when asked.
    mutable TGridGeometry FGeometry;
    QImage FImage;
    QPainter* FCanvas = nullptr;
    QRect FPaintRect;
    bool FSettingBars = false;
    QString FPaintError;   // the last paint's failure, shown once
    int FVertPosition = 0;
    // Column sizing with the mouse.
    int FSizingCol = -1;
    int FSizingStartX = 0;
    int FSizingStartWidth = 0;
    // The in-place editor (a child of the viewport, owned through it).
    TGridKeys FKeys{this};
    TInplaceEdit* FInplaceEdit = nullptr;
    bool FEditorMode = false;
    int FInplaceCol = -1, FInplaceRow = -1;
};
