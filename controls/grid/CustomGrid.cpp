/*
 * A scroll-area grid that keeps column and row extents in a geometry object, a current cell with
 * an anchor for selections, and a top-left scroll position mirrored by both bars. Geometry()
 * refreshes the axes from the fields before each use, so all placement, painting and hit tests go
 * through it. Cells are painted into a back-buffer image, and only the dirty rectangle is copied
 * to the viewport. Mouse, wheel and bar input runs through RunCommand. FSettingBars stops bar
 * changes made by the code from moving the grid again. Columns can be resized by dragging title
 * borders, with the new width committed on release.
 */
#include "controls/grid/CustomGrid.h"

#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {
// The painter's state, put back when the scope ends (also when a cell's drawing fails).
struct TPainterState {
    // Saves the painter on construction and restores it on destruction.
    QPainter& P;
    explicit TPainterState(QPainter& p) : P(p) { P.save(); }
    ~TPainterState() { P.restore(); }
};

const QColor kFixedLineColor(Qt::black);
const QColor kLineColor(192, 192, 192);
constexpr int kSizingZone = 2;   // pixels either side of a column's border
}

TCustomGrid::TCustomGrid(QWidget* parent) : TKeyDispatch<QAbstractScrollArea>(parent)
{
    // The grid starts at 5 by 5 with one fixed column and row, and the first data cell is current.
    SetKeyHandler(&FKeys);
    FColor = palette().color(QPalette::Base);
    FGeometry.Cols.Resize(5, FDefaultColWidth);
    FTabStops.assign(5, true);
    FGeometry.Rows.Resize(5, FDefaultRowHeight);
    FFixedCols = FFixedRows = 1;
    FCol = FLeftCol = 1;
    FRow = FTopRow = 1;
    FAnchor = {1, 1};
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking off the bar reports a drag only on release, which OnVertReleased handles.
    verticalScrollBar()->setTracking(false);
    verticalScrollBar()->installEventFilter(this);
    // Bar value v stands for left column FFixedCols + v; values set by the code are ignored
    // through FSettingBars.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (!FSettingBars)
            RunCommand([&] { MoveTopLeft(FFixedCols + v, FTopRow); });
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &TCustomGrid::OnVertAction);
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, &TCustomGrid::OnVertReleased);
    UpdateHorzScrollBar();
    UpdateVertScrollBar();
}

// The editor is destroyed with the grid.
TCustomGrid::~TCustomGrid() { DestroyEditor(); }

// ---- columns and rows ---------------------------------------------------------------------

void TCustomGrid::SetColCount(int count)
{
    // At least one column always exists, and fixed columns are cut to count - 1. The current
    // column, anchor and left column are clamped into the new range; for example, with 3 columns,
    // 1 fixed and left column 5, the left column becomes 2.
    count = std::max(1, count);
    if (count == ColCount())
        return;
    const int oldCols = ColCount();
    if (FFixedCols >= count)
        FFixedCols = count - 1;
    FGeometry.Cols.Resize(count, FDefaultColWidth);
    // The tab stops stay as long as the columns; new columns are tab stops.
    FTabStops.resize(size_t(count), true);
    FCol = std::min(FCol, count - 1);
    FAnchor.setX(std::min(FAnchor.x(), count - 1));
    FLeftCol = std::clamp(FLeftCol, FFixedCols, std::max(FFixedCols, count - 1));
    SizeChanged(oldCols, RowCount());
    UpdateHorzScrollBar();
    InvalidateGrid();
}

void TCustomGrid::SetRowCount(int count)
{
    count = std::max(1, count);
    if (count == RowCount())
        return;
    const int oldRows = RowCount();
    // As with columns, at least one row stays and the current row, anchor and top row are clamped.
    if (FFixedRows >= count)
        FFixedRows = count - 1;
    FGeometry.Rows.Resize(count, FDefaultRowHeight);
    FRow = std::min(FRow, count - 1);
    FAnchor.setY(std::min(FAnchor.y(), count - 1));
    FTopRow = std::clamp(FTopRow, FFixedRows, std::max(FFixedRows, count - 1));
    SizeChanged(ColCount(), oldRows);
    UpdateVertScrollBar();
    InvalidateGrid();
}

void TCustomGrid::SetFixedCols(int count)
{
    // At least one scrollable column remains. If the current column falls into the fixed area, the
    // focus and anchor move to the first data column.
    count = std::clamp(count, 0, ColCount() - 1);
    if (count == FFixedCols)
        return;
    FFixedCols = count;
    FLeftCol = std::max(FLeftCol, FFixedCols);
    if (FCol < FFixedCols)
        FocusCell(FFixedCols, FRow, true, false);
    UpdateHorzScrollBar();
    InvalidateGrid();
}

void TCustomGrid::SetFixedRows(int count)
{
    count = std::clamp(count, 0, RowCount() - 1);
    if (count == FFixedRows)
        return;
    FFixedRows = count;
    FTopRow = std::max(FTopRow, FFixedRows);
    if (FRow < FFixedRows)
        FocusCell(FCol, FFixedRows, true, false);
    UpdateVertScrollBar();
    InvalidateGrid();
}

int TCustomGrid::ColWidths(int col) const
{
    // A column outside the grid reports the default width.
    return col >= 0 && col < ColCount() ? FGeometry.Cols.Extent(col) : FDefaultColWidth;
}

void TCustomGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= ColCount() || FGeometry.Cols.Extent(col) == width)
        return;
    FGeometry.Cols.SetExtent(col, width);
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int row) const
{
    return row >= 0 && row < RowCount() ? FGeometry.Rows.Extent(row) : FDefaultRowHeight;
}

void TCustomGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= RowCount() || FGeometry.Rows.Extent(row) == height)
        return;
    FGeometry.Rows.SetExtent(row, height);
    RowHeightsChanged();
}

void TCustomGrid::SetDefaultColWidth(int width)
{
    FDefaultColWidth = width;
    // Fill sets the default width on every column, replacing widths set one by one.
    FGeometry.Cols.Fill(width);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int height)
{
    FDefaultRowHeight = height;
    FGeometry.Rows.Fill(height);
    RowHeightsChanged();
}

void TCustomGrid::SetGridLineWidth(int width)
{
    if (width == FGridLineWidth)
        return;
    FGridLineWidth = std::max(0, width);
    UpdateHorzScrollBar();
    UpdateVertScrollBar();
    InvalidateGrid();
}

void TCustomGrid::SetGridOptions(TGridOptions options)
{
    if (options == FGridOptions)
        return;
    FGridOptions = options;
    UpdateHorzScrollBar();
    UpdateVertScrollBar();
    InvalidateGrid();
}

bool TCustomGrid::TabStops(int col) const { return col >= 0 && col < ColCount() && FTabStops[size_t(col)]; }

void TCustomGrid::SetTabStops(int col, bool on)
{
    if (col >= 0 && col < ColCount())
        FTabStops[size_t(col)] = on;
}

void TCustomGrid::ColWidthsChanged()
{
    UpdateHorzScrollBar();
    InvalidateGrid();
    UpdateEditorPos();
}

void TCustomGrid::RowHeightsChanged()
{
    UpdateVertScrollBar();
    InvalidateGrid();
    UpdateEditorPos();
}

// ---- current cell -----------------------------------------------------------------------------

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor, bool show)
{
    // The target is clamped into the grid, and SelectCell may refuse the move.
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, 0, RowCount() - 1);
    if (!SelectCell(col, row))
        return;
    const QRect oldSel = Selection();
    const bool moved = col != FCol || row != FRow;
    FCol = col;
    FRow = row;
    if (moved && !(FGridOptions & goAlwaysShowEditor))
        HideEditor();
    // The anchor follows the cell unless range selection is on and moveAnchor is false. In
    // row-select mode the anchor sits at the last column.
    if (moveAnchor || !(FGridOptions & goRangeSelect)) {
        FAnchor = {col, row};
        if (FGridOptions & goRowSelect)
            FAnchor.setX(ColCount() - 1);
    }
    // In row-select mode the current column is held at the first data column, whatever column was
    // asked for.
    if (FGridOptions & goRowSelect)
        FCol = std::min(FFixedCols, ColCount() - 1);
    if (show)
        ClampInView(col, row);
    // Both the old and the new selection rows are redrawn, so shrinking or moving selections are
    // cleared.
    if (moved || oldSel != Selection()) {
        for (int r = oldSel.top(); r <= oldSel.bottom(); ++r)
            InvalidateRow(r);
        const QRect sel = Selection();
        for (int r = sel.top(); r <= sel.bottom(); ++r)
            InvalidateRow(r);
    }
    if (moved && (FGridOptions & goAlwaysShowEditor))
        UpdateEdit(false);
}

QRect TCustomGrid::Selection() const
{
    // The rectangle spanned by the current cell and the anchor. For example, FCol 3, FRow 5 and
    // anchor (1, 2) give (1,2)-(3,5); row select widens it to all data columns.
    QRect r = QRect(QPoint(std::min(FCol, FAnchor.x()), std::min(FRow, FAnchor.y())),
                    QPoint(std::max(FCol, FAnchor.x()), std::max(FRow, FAnchor.y())));
    if (FGridOptions & goRowSelect) {
        r.setLeft(FFixedCols);
        r.setRight(ColCount() - 1);
    }
    return r;
}

// ---- scrolling -------------------------------------------------------------------------------

const TGridGeometry& TCustomGrid::Geometry() const
{
    // The geometry follows the lines, fixed cells, scroll position and client size.
    FGeometry.Cols.SetFixed(FFixedCols);
    FGeometry.Rows.SetFixed(FFixedRows);
    // Lines take space only when a vertical (or horizontal) line option is set; otherwise the
    // width is 0.
    FGeometry.Cols.SetLineWidth((FGridOptions & (goFixedVertLine | goVertLine)) ? FGridLineWidth : 0);
    FGeometry.Rows.SetLineWidth((FGridOptions & (goFixedHorzLine | goHorzLine)) ? FGridLineWidth : 0);
    FGeometry.Cols.SetFirst(FLeftCol);
    FGeometry.Rows.SetFirst(FTopRow);
    const QRect client = GridClientRect();
    FGeometry.Cols.SetClientExtent(client.width());
    FGeometry.Rows.SetClientExtent(client.height());
    return FGeometry;
}

QRect TCustomGrid::GridClientRect() const { return viewport()->rect(); }

int TCustomGrid::VisibleColCount() const { return Geometry().Cols.VisibleCount(); }

int TCustomGrid::VisibleRowCount() const { return Geometry().Rows.VisibleCount(); }

QRect TCustomGrid::CellRect(int col, int row) const { return Geometry().CellRect(col, row); }

QPoint TCustomGrid::MouseCoord(int x, int y) const { return Geometry().MouseCoord(x, y); }

void TCustomGrid::SetTopRow(int row) { MoveTopLeft(FLeftCol, row); }

void TCustomGrid::SetLeftCol(int col) { MoveTopLeft(col, FTopRow); }

void TCustomGrid::MoveTopLeft(int leftCol, int topRow)
{
    const TGridGeometry& g = Geometry();
    // The left column and top row are kept between the fixed count and the last first cell that
    // still fills the view.
    leftCol = std::clamp(leftCol, FFixedCols, std::max(FFixedCols, g.Cols.MaxFirst()));
    topRow = std::clamp(topRow, FFixedRows, std::max(FFixedRows, g.Rows.MaxFirst()));
    if (leftCol == FLeftCol && topRow == FTopRow)
        return;
    FLeftCol = leftCol;
    FTopRow = topRow;
    UpdateHorzScrollBar();
    // The vertical bar is refreshed only for styles that include it.
    if (!(FScrollBars == TScrollStyle::ssNone || FScrollBars == TScrollStyle::ssHorizontal))
        UpdateVertScrollBar();
    InvalidateGrid();
    UpdateEditorPos();
    TopLeftChanged();
}

void TCustomGrid::ClampInView(int col, int row)
{
    const TGridGeometry& g = Geometry();
    int left = FLeftCol, top = FTopRow;
    // Returns the first scrolled cell that shows index fully. For example, with room 100, extents
    // 30 and line width 1, index 7 needs 30+31+31 = 92 for cells 5 to 7, so f = 5, kept at least
    // at the current first.
    auto firstToShow = [](const TGridAxis& a, int index, int first) {
        if (index < a.Fixed() || a.FullyVisible(index))
            return first;
        if (index < first)
            return index;
        // The smallest first cell from which the cells up to this one fit.
        const int room = a.ClientExtent() - a.FixedBoundary();
        int f = index;
        int used = a.Extent(index);
        while (f > a.Fixed() && used + a.LineWidth() + a.Extent(f - 1) <= room) {
            used += a.LineWidth() + a.Extent(f - 1);
            --f;
        }
        return std::max(f, first);
    };
    left = firstToShow(g.Cols, col, FLeftCol);
    top = firstToShow(g.Rows, row, FTopRow);
    MoveTopLeft(left, top);
}

void TCustomGrid::SetScrollBars(TScrollStyle style)
{
    if (style == FScrollBars)
        return;
    FScrollBars = style;
    UpdateHorzScrollBar();
    UpdateVertScrollBar();
}

void TCustomGrid::UpdateHorzScrollBar()
{
    QScrollBar* bar = horizontalScrollBar();
    const bool wanted = FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
    FSettingBars = true;
    // FSettingBars is on while the bar is set, so the valueChanged handler does not move the grid.
    if (!wanted) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bar->setRange(0, 0);
    } else {
        const TGridGeometry& g = Geometry();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // For example, with 1 fixed column and MaxFirst 8 the range is 0..7, and left column 3
        // gives value 2.
        bar->setRange(0, std::max(0, g.Cols.MaxFirst() - FFixedCols));
        bar->setPageStep(std::max(1, g.Cols.VisibleCount()));
        bar->setSingleStep(1);
        bar->setValue(FLeftCol - FFixedCols);
    }
    FSettingBars = false;
}

void TCustomGrid::UpdateVertScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const bool wanted = FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
    FSettingBars = true;
    if (!wanted) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        bar->setRange(0, 0);
    } else {
        const TGridGeometry& g = Geometry();
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        bar->setRange(0, std::max(0, g.Rows.MaxFirst() - FFixedRows));
        bar->setPageStep(std::max(1, g.Rows.VisibleCount()));
        bar->setSingleStep(1);
        // The top row maps to position top - fixed rows.
        SetVertScrollPosition(FTopRow - FFixedRows);
    }
    FSettingBars = false;
}

void TCustomGrid::SetVertScrollPosition(int position)
{
    // FVertPosition is where OnVertAction and OnVertReleased snap the slider back to. The caller's
    // FSettingBars is restored rather than cleared, since UpdateVertScrollBar already holds it.
    FVertPosition = position;
    const bool was = FSettingBars;
    FSettingBars = true;
    if (verticalScrollBar()->value() != position)
        verticalScrollBar()->setValue(position);
    FSettingBars = was;
}

void TCustomGrid::VertScrollAction(int action)
{
    const int page = std::max(1, VisibleRowCount());
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: SetTopRow(FTopRow - 1); break;
    case QAbstractSlider::SliderSingleStepAdd: SetTopRow(FTopRow + 1); break;
    case QAbstractSlider::SliderPageStepSub: SetTopRow(FTopRow - page); break;
    case QAbstractSlider::SliderPageStepAdd: SetTopRow(FTopRow + page); break;
    case QAbstractSlider::SliderToMinimum: SetTopRow(FFixedRows); break;
    // RowCount() is past the end; MoveTopLeft clamps it to the last possible top row.
    case QAbstractSlider::SliderToMaximum: SetTopRow(RowCount()); break;
    default: break;
    }
}

void TCustomGrid::VertThumbReleased(int position) { SetTopRow(FFixedRows + position); }

void TCustomGrid::OnVertAction(int action)
{
    if (FSettingBars)
        return;
    // Drag moves are ignored, because the thumb is handled on release.
    if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
        RunCommand([&] { VertScrollAction(action); });
    // The bar shows where the grid says it is, not where the action would have put it.
    verticalScrollBar()->setSliderPosition(FVertPosition);
}

void TCustomGrid::OnVertReleased()
{
    if (!FSettingBars)
        RunCommand([&] { VertThumbReleased(verticalScrollBar()->sliderPosition()); });
    verticalScrollBar()->setSliderPosition(FVertPosition);
}

// Left empty so the scroll area never shifts pixels; the view follows FTopRow and FLeftCol.
void TCustomGrid::scrollContentsBy(int, int) {}

void TCustomGrid::wheelEvent(QWheelEvent* event)
{
    // 120 delta units count as one step, and smaller deltas give no step. Upward turns call
    // SingleStepSub through the virtual VertScrollAction, so a subclass's override handles them.
    const int steps = event->angleDelta().y() / 120;
    RunCommand([&] {
        for (int i = 0; i < std::abs(steps); ++i)
            VertScrollAction(steps > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    });
    event->accept();
}

bool TCustomGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Wheel turns over the bar go to the grid's own wheel handling instead of the bar's.
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- look and invalidation --------------------------------------------------------------------

void TCustomGrid::SetColor(const QColor& color)
{
    if (color == FColor)
        return;
    FColor = color;
    InvalidateGrid();
}

void TCustomGrid::InvalidateCell(int col, int row)
{
    const QRect r = CellRect(col, row);
    // The rectangle grows by the line width to cover the cell's right and bottom lines.
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, FGridLineWidth, FGridLineWidth));
}

void TCustomGrid::InvalidateRow(int row)
{
    // The first column in view (column 0 when there are fixed columns) gives the row's top and
    // height; the whole viewport width is then redrawn.
    const QRect r = CellRect(FFixedCols > 0 ? 0 : FLeftCol, row);
    if (!r.isEmpty())
        viewport()->update(QRect(0, r.top(), viewport()->width(), r.height() + FGridLineWidth));
}

void TCustomGrid::InvalidateCol(int col)
{
    const QRect r = CellRect(col, FFixedRows > 0 ? 0 : FTopRow);
    if (!r.isEmpty())
        viewport()->update(QRect(r.left(), 0, r.width() + FGridLineWidth, viewport()->height()));
}

void TCustomGrid::InvalidateGrid() { viewport()->update(); }

void TCustomGrid::InvalidateRect(const QRect& r) { viewport()->update(r); }

// ---- painting ---------------------------------------------------------------------------------

void TCustomGrid::paintEvent(QPaintEvent* event)
{
    const qreal dpr = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size() * dpr;
    QRect area = event->rect();
    // A new image has no content yet, so a resize forces the whole viewport to be painted.
    if (FImage.size() != size) {
        FImage = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        FImage.setDevicePixelRatio(dpr);
        area = viewport()->rect();
    }
    {
        QPainter p(&FImage);
        p.setClipRect(area);
        // FCanvas and FPaintRect are set only while Paint runs.
        FCanvas = &p;
        FPaintRect = area;
        try {
            Paint();
            FPaintError.clear();
        } catch (const std::exception& e) {
            // Never out of the paint event, and no box inside it: the error is shown once,
            // after the paint.
            const QString message = ExceptionText(e);
            // The same message is not shown twice in a row. A paint that succeeds clears the
            // memory, so a later recurrence is shown again.
            if (message != FPaintError) {
                FPaintError = message;
                QTimer::singleShot(0, this, [message] { Services().ErrorBox(message); });
            }
        }
        FCanvas = nullptr;
    }
    // Only what was painted goes to the screen.
    QPainter screen(viewport());
    // Source mode replaces the viewport's pixels with the image's.
    screen.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect dirty = event->rect();
    screen.drawImage(dirty, FImage, QRectF(QPointF(dirty.topLeft()) * dpr, QSizeF(dirty.size()) * dpr));
}

void TCustomGrid::Paint()
{
    QPainter& p = *FCanvas;
    const TGridGeometry& g = Geometry();
    const QRect client = GridClientRect();
    const TPainterState saved(p);
    p.setClipRect(client, Qt::IntersectClip);
    p.fillRect(client, FColor);

    const int lastCol = g.Cols.LastVisible(), lastRow = g.Rows.LastVisible();
    // Fixed cells whose start is not negative come first, then the scrolled cells from First to
    // the last visible one.
    auto visibleCells = [](const TGridAxis& a, int last) {
        std::vector<int> cells;
        for (int i = 0; i < std::min(a.Fixed(), a.Count()); ++i)
            if (a.Start(i) >= 0)
                cells.push_back(i);
        for (int i = a.First(); i <= last; ++i)
            cells.push_back(i);
        return cells;
    };
    const std::vector<int> cols = visibleCells(g.Cols, lastCol), rows = visibleCells(g.Rows, lastRow);
    if (cols.empty() || rows.empty())
        return;
    // The grid's drawn extent ends at the last visible cell and its line, but never beyond the
    // client area.
    const int gridRight = std::min(client.width(), g.Cols.Start(cols.back()) + g.Cols.Extent(cols.back()) + g.Cols.LineWidth());
    const int gridBottom = std::min(client.height(), g.Rows.Start(rows.back()) + g.Rows.Extent(rows.back()) + g.Rows.LineWidth());
    const int fixedRight = g.Cols.FixedBoundary(), fixedBottom = g.Rows.FixedBoundary();

    // Lines first: black in the fixed area, silver between data cells.
    if (g.Cols.LineWidth() > 0)
        for (int c : cols) {
            const int x = g.Cols.Start(c) + g.Cols.Extent(c);
            // Fixed vertical lines run the full height for fixed columns but stop at the title
            // rows for data columns.
            if ((FGridOptions & goFixedVertLine))
                p.fillRect(x, 0, g.Cols.LineWidth(), c < FFixedCols ? gridBottom : fixedBottom, kFixedLineColor);
            if (c >= FFixedCols && (FGridOptions & goVertLine))
                p.fillRect(x, fixedBottom, g.Cols.LineWidth(), gridBottom - fixedBottom, kLineColor);
        }
    if (g.Rows.LineWidth() > 0)
        for (int r : rows) {
            const int y = g.Rows.Start(r) + g.Rows.Extent(r);
            if ((FGridOptions & goFixedHorzLine))
                p.fillRect(0, y, r < FFixedRows ? gridRight : fixedRight, g.Rows.LineWidth(), kFixedLineColor);
            if (r >= FFixedRows && (FGridOptions & goHorzLine))
                p.fillRect(fixedRight, y, gridRight - fixedRight, g.Rows.LineWidth(), kLineColor);
        }

    // Then every cell in the area being painted.
    const QRect sel = Selection();
    const bool focused = hasFocus();
    for (int r : rows)
        for (int c : cols) {
            const QRect rect = g.CellRect(c, r);
            // Cells outside the paint rectangle (including their lines) are skipped.
            if (rect.isEmpty() || !rect.adjusted(0, 0, FGridLineWidth, FGridLineWidth).intersects(FPaintRect))
                continue;
            TGridDrawState state = 0;
            // Fixed cells get only gdFixed; data cells may be selected, and are focused only while
            // the widget has focus.
            if (c < FFixedCols || r < FFixedRows) {
                state = gdFixed;
            } else {
                if (sel.contains(c, r))
                    state |= gdSelected;
                if (focused && c == FCol && r == FRow)
                    state |= gdFocused;
            }
            DrawCell(c, r, rect, state);
        }
    // The overlay is painted after all cells.
    PaintOverlay(p);
}

void TCustomGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateHorzScrollBar();
    UpdateVertScrollBar();
    InvalidateGrid();
    UpdateEditorPos();
}

// ---- column sizing ----------------------------------------------------------------------------

int TCustomGrid::SizingColumnAt(QPoint pos) const
{
    if (!(FGridOptions & goColSizing))
        return -1;
    const TGridGeometry& g = Geometry();
    // Sizing works only in the fixed rows at the top, within 2 pixels of a column's right border.
    // The first column from the left that CanSizeColumn allows is returned.
    if (pos.y() < 0 || pos.y() >= g.Rows.FixedBoundary())
        return -1;
    for (int c = 0; c < ColCount(); ++c) {
        const int s = g.Cols.Start(c);
        if (s < 0)
            continue;
        const int border = s + g.Cols.Extent(c);
        if (std::abs(pos.x() - border) <= kSizingZone && CanSizeColumn(c))
            return c;
    }
    return -1;
}

void TCustomGrid::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    // A double click only runs DblClick.
    if (Shift & ssDouble) {
        DblClick();
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    const QPoint pos(X, Y);
    const int c = SizingColumnAt(pos);
    if (c >= 0) {
        FSizingCol = c;
        FSizingStartX = X;
        FSizingStartWidth = FGeometry.Cols.Extent(c);
        return;
    }
    const QPoint cell = MouseCoord(X, Y);
    // Clicks on fixed cells do not move the focus.
    if (cell.x() < FFixedCols || cell.y() < FFixedRows)
        return;
    // A click on the current cell opens the editor when editing is on. Otherwise the focus moves
    // and scrolls into view, with Shift keeping the anchor to extend a range.
    if ((FGridOptions & goEditing) && cell.x() == FCol && cell.y() == FRow)
        ShowEditor();
    else
        FocusCell(cell.x(), cell.y(), !(Shift & ssShift), true);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FSizingCol >= 0) {
        // The width is the start width plus the mouse's shift, at least 1. For example, a start
        // width of 64, pressed at x 100 and now at x 80, gives 44.
        const int width = std::max(1, FSizingStartWidth + X - FSizingStartX);
        if (width != FGeometry.Cols.Extent(FSizingCol)) {
            // During the drag only the extent, the drawing and the editor are updated.
            FGeometry.Cols.SetExtent(FSizingCol, width);
            InvalidateGrid();
            UpdateEditorPos();
        }
        return;
    }
    if (SizingColumnAt(QPoint(X, Y)) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else
        viewport()->unsetCursor();
}

void TCustomGrid::MouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FSizingCol >= 0) {
        const int col = FSizingCol;
        FSizingCol = -1;
        // Bars, editor and the ColumnSized signal are updated only when the width differs from
        // where the drag began.
        if (FGeometry.Cols.Extent(col) != FSizingStartWidth) {
            ColWidthsChanged();
            emit ColumnSized(col);
        }
    }
}

void TCustomGrid::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// The mouse's events run the steps; an exception ends at the event and is shown once.
void TCustomGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    RunCommand([&] { MouseDown(event->button(), ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
    event->accept();
}

void TCustomGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    RunCommand([&] {
        // ssDouble makes MouseDown call DblClick.
        MouseDown(event->button(), ShiftStateFromQt(event->modifiers(), event->buttons()) | ssDouble, p.x(), p.y());
    });
    event->accept();
}

void TCustomGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    RunCommand([&] { MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
    event->accept();
}

void TCustomGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    RunCommand([&] { MouseUp(event->button(), ShiftStateFromQt(event->modifiers(), event->buttons()), p.x(), p.y()); });
    event->accept();
}
