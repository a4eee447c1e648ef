// The data grid's columns and sizes: which fields become columns, widths in characters and
// pixels, title and data row heights, the width write-back, moving columns, the footer
// band and the grid's height fit.
#include "controls/grid/CustomDBGrid.h"
#include "controls/grid/GridLayout.h"
#include "platform/widgets/FontMeasurer.h"
#include "platform/widgets/SystemMetrics.h"
#include "controls/grid/SelectedLines.h"
#include "data/SelectedLists.h"
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"

#include <QScrollBar>

// Builds and sizes the grid's columns from the dataset, with LayoutChanged as the single rebuild
// path: it computes row heights, maps fields to columns, sets the column count and widths, and
// checks the footer. Columns come either from the dataset's visible fields (FUseTFields) or from
// the FSelected lines, each parsed for a field name and a width in characters. FLayoutDepth guards
// against re-entry: while it is above zero, layout and resize handling are skipped. When the user
// resizes a column, pixel widths are turned back into characters and stored in the fields or the
// lines, and the layout is rebuilt.
void TdaCustomDBGrid::LayoutChanged()
{
    // No handle, a layout already running, or destruction skip the rebuild; nested calls from
    // inside it return here.
    if (!HandleAllocated() || FLayoutDepth > 0 || FDestroying)
        return;
    ++FLayoutDepth;
    // FInLayout is set only while columns and widths change, so ColWidthsChanged ignores widths
    // set by the layout itself.
    FInLayout = true;
    try {
        // Title and indicator offsets are 1 or 0; every conversion between grid and data indexes
        // subtracts them.
        FTitleOffset = (FOptions & dgTitles) ? 1 : 0;
        ComputeRowHeights();
        FIndicatorOffset = (FOptions & dgIndicator) ? 1 : 0;
        FDataLink->ClearMapping();
        if (FDataLink->Active())
            BuildColumns();
        // With FSelected in use and nothing mapped, the lines still give the count; at least one
        // data column is kept, so 3 fields with an indicator give 4 grid columns and none give 2.
        int columns = FDataLink->FieldCount();
        if (!FUseTFields && columns == 0)
            columns = FSelected.Count();
        SetColCount(std::max(columns, 1) + FIndicatorOffset);
        if (FOptions & dgIndicator) {
            SetColWidths(0, FIndicatorWidth);
            // The indicator column cannot be current, so the cursor moves to the first data
            // column.
            if (Col() == 0)
                FocusCell(1, Row(), true, false);
        }
        HideCellControl();
        UpdateRowCount();
        const int visible = VisibleRowCount();
        LayoutColumns();
        // Laying out the columns can change the visible row count, so rows are counted again.
        if (VisibleRowCount() != visible)
            UpdateRowCount();
        CheckFooter();
    } catch (...) {
        // Flag and depth are restored before rethrowing, so a failed layout does not block later
        // ones.
        FInLayout = false;
        --FLayoutDepth;
        throw;
    }
    FInLayout = false;
    try {
        UpdateActive();
        InvalidateGrid();
    } catch (...) {
        --FLayoutDepth;
        throw;
    }
    --FLayoutDepth;
    // A successful layout re-arms the one-time error box below.
    FLayoutErrorShown = false;
}

void TdaCustomDBGrid::LayoutChangedGuarded()
{
    try {
        // Errors derived from std::exception are shown at most once until a layout succeeds; other
        // exceptions pass on.
        LayoutChanged();
    } catch (const std::exception& e) {
        // Shown once; the columns keep the widths they had.
        if (!FLayoutErrorShown) {
            FLayoutErrorShown = true;
            Services().ErrorBox(ExceptionText(e));
        }
    }
}

void TdaCustomDBGrid::ComputeRowHeights()
{
    const TGridRowHeights h = ::ComputeRowHeights(FontMeasurer(), font(), FTitleFont, FOptions, FRowHeightPercent,
                                                  FTitleLines, FIndicatorButton ? FIndicatorButton->height() : 0);
    SetDefaultRowHeight(h.DefaultRowHeight);
    // A negative title height leaves the title row's height as it is.
    if (h.TitleRowHeight >= 0)
        SetRowHeights(0, h.TitleRowHeight);
    FButtonTop = h.ButtonTop;
}

void TdaCustomDBGrid::BuildColumns()
{
    TDataSet* ds = DataSet();
    if (!ds)
        return;
    if (FUseTFields) {
        // Only visible fields are mapped, in the dataset's field order.
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible())
                FDataLink->AddMapping(ds->Fields(i)->FieldName());
    } else {
        // i advances only for kept lines: with an active link, a line naming a field the dataset
        // lacks is deleted from FSelected itself.
        for (int i = 0; i < FSelected.Count();) {
            const QString name = TSelectedLine::Parse(FSelected[i]).FieldName();
            if (FDataLink->Active() && !ds->FindField(name)) {
                FSelected.Delete(i);
                continue;
            }
            FDataLink->AddMapping(name);
            ++i;
        }
    }
    // New column objects are built for every mapped field, each taking the footer value of the
    // same-named column looked up before FColumns is replaced.
    std::vector<std::unique_ptr<TdaColumn>> columns;
    for (int i = 0; i < FDataLink->FieldCount(); ++i) {
        const QString name = GetColumnField(i)->FieldName();
        auto column = std::make_unique<TdaColumn>(this, name);
        column->SetFooterValue(ColumnByName(name)->FooterValue());
        columns.push_back(std::move(column));
    }
    FColumns = std::move(columns);
}

void TdaCustomDBGrid::LayoutColumns()
{
    if (!DataSet())
        return;
    std::vector<TGridColumnSpec> specs;
    for (int i = 0; i < DataColumnCount(); ++i) {
        TField* field = GetColumnField(i);
        if (!field)
            continue;
        TGridColumnSpec spec;
        // Width in characters and title come from the field with TFields, otherwise from the
        // field's FSelected line, whose title is measured against the field's label.
        if (FUseTFields) {
            spec.Chars = field->DisplayWidth();
            spec.Title = field->DisplayLabel();
        } else {
            const TSelectedLine line = TSelectedLine::Parse(FSelected[i]);
            spec.Chars = line.WidthChars();
            spec.Title = line.MeasuredTitle(field->DisplayLabel());
        }
        spec.FieldReadOnly = field->ReadOnly();
        spec.Calculated = field->Calculated();
        spec.ColumnReadOnly = ColumnByIndex(i)->ReadOnly();
        specs.push_back(spec);
    }
    // Every width is known before any changes, so a failure leaves the old widths.
    const TGridColumnLayout l = LayoutColumnSizes(FontMeasurer(), font(), FTitleFont, FOptions, FEditCalculated, specs);
    for (size_t i = 0; i < l.Widths.size(); ++i) {
        SetColWidths(FIndicatorOffset + int(i), l.Widths[i]);
        // Width and tab stop are applied per data column, offset past the indicator.
        SetTabStops(FIndicatorOffset + int(i), l.TabStops[i]);
    }
}

void TdaCustomDBGrid::ColWidthsChanged()
{
    TCustomGrid::ColWidthsChanged();
    // Widths changed by the layout itself, with write-back off, an inactive link or no handle are
    // not written back.
    if (FInLayout || !WidthWriteBackEnabled || !FDataLink->Active() || !HandleAllocated())
        return;
    WriteBackWidths();
    // The rebuild goes through the guarded call, so a failure shows a box instead of leaving the
    // resize.
    LayoutChangedGuarded();
}

void TdaCustomDBGrid::WriteBackWidths()
{
    // The raised depth makes layouts triggered by changing the fields or lines return at once.
    ++FLayoutDepth;
    // Pixels become characters through the width of a '0' in the grid font.
    const int w0 = FontMeasurer().TextWidth(font(), QStringLiteral("0"));
    if (FUseTFields) {
        for (int i = 0; i < DataColumnCount(); ++i)
            if (TField* f = GetColumnField(i))
                f->SetDisplayWidth(WidthToChars(ColWidths(FIndicatorOffset + i), w0));
    } else {
        // FSelected is rebuilt from a copy; lines past the shown columns are kept unchanged.
        const TStringList copy = FSelected;
        FSelected.Clear();
        for (int i = 0; i < copy.Count(); ++i) {
            if (i < DataColumnCount())
                FSelected.Add(TSelectedLine::Parse(copy[i]).WithWidth(WidthToChars(ColWidths(FIndicatorOffset + i), w0)));
            else
                FSelected.Add(copy[i]);
        }
    }
    --FLayoutDepth;
}

void TdaCustomDBGrid::ColumnMoved(int fromCol, int toCol)
{
    // Grid columns become data indexes; with FSelected, moves outside the list's range are
    // ignored.
    const int from = fromCol - FIndicatorOffset, to = toCol - FIndicatorOffset;
    if (!FUseTFields) {
        if (from >= 0 && from < FSelected.Count() && to >= 0 && to < FSelected.Count()) {
            FSelected.Move(from, to);
            LayoutChanged();
        }
    } else if (FDataLink->Active() && DataColumnCount() > 0) {
        TField* moved = GetColumnField(from);
        TField* target = GetColumnField(to);
        // With TFields the moved field takes the target field's index in the dataset.
        if (moved && target)
            moved->SetIndex(target->Index());
    }
    InvalidateFooter();
    // The handler receives data indexes, not grid columns.
    if (OnColumnMoved)
        OnColumnMoved(this, from, to);
}

void TdaCustomDBGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
    if (OnLeftColChanged)
        OnLeftColChanged(this, LeftCol());
    if (FOptions & dgShowFooter)
        InvalidateFooter();
    // The line at the right edge of the last fixed column.
    const QRect fixedCell = CellRect(TCustomGrid::FixedCols() - 1, 0);
    // The strip one pixel wide right of that cell is repainted over the viewport's height; an
    // empty rect repaints nothing.
    if (!fixedCell.isEmpty())
        InvalidateRect(QRect(fixedCell.left() + fixedCell.width(), 0, 1, viewport()->height()));
}

void TdaCustomDBGrid::ApplySelected()
{
    // With FSelected the lines drive the layout directly; with TFields they are applied to the
    // dataset's fields.
    if (!FUseTFields) {
        LayoutChanged();
        return;
    }
    if (DataSet())
        ApplySelectedToFields(DataSet(), FSelected);
}

// ---- sizes ---------------------------------------------------------------------------------------

QRect TdaCustomDBGrid::GridClientRect() const
{
    QRect r = viewport()->rect();
    // The footer band's height is taken off the viewport, never below zero.
    r.setHeight(std::max(0, r.height() - FooterBandHeight(FOptions, FFooterHeight, DefaultRowHeight())));
    return r;
}

QRect TdaCustomDBGrid::GetFooterRect() const
{
    return FooterRect(viewport()->rect(), FOptions, FFooterHeight, DefaultRowHeight());
}

void TdaCustomDBGrid::InvalidateFooter()
{
    // One extra pixel above and below covers the line PaintFooter draws at the band's top minus
    // one.
    if (FOptions & dgShowFooter)
        InvalidateRect(GetFooterRect().adjusted(0, -1, 0, 1));
}

bool TdaCustomDBGrid::HorzScrollBarNeeded() const
{
    std::vector<int> widths;
    for (int c = 0; c < ColCount(); ++c)
        widths.push_back(ColWidths(c));
    // All widths, including the indicator, are passed; the line width counts only with dgColLines.
    return ::HorzBarNeeded(widths, (FOptions & dgColLines) ? GridLineWidth() : 0, FShowVertScrollBar,
                           GetSystemMetrics(SM_CXHTHUMB), width(), ShowHorzScrollBar());
}

bool TdaCustomDBGrid::FitHeightToRows()
{
    const TGridGeometry& g = Geometry();
    const int lastRow = RowCount() - 1;
    // A negative start for the last row falls back to the fixed boundary.
    const int lastTop = g.Rows.Start(lastRow) >= 0 ? g.Rows.Start(lastRow) : g.Rows.FixedBoundary();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int h = ::FitHeightToRows(height(), lastTop, DefaultRowHeight(), HorzScrollBarNeeded(), barHeight);
    // Returns whether the grid was resized; false when the fitted height already matches.
    if (h == height())
        return false;
    resize(width(), h);
    return true;
}

void TdaCustomDBGrid::resizeEvent(QResizeEvent* event)
{
    TCustomGrid::resizeEvent(event);
    // Resizes made during a layout are left alone.
    if (FLayoutDepth > 0)
        return;
    // After a resize the cell control and editor are hidden and rows recounted; an active dataset
    // with no records also gets a full repaint.
    RunCommand([this] {
        HideCellControl();
        HideEditor();
        UpdateRowCount();
        TDataSet* ds = DataSet();
        if (ds && ds->Active() && ds->Bof() && ds->Eof())
            InvalidateGrid();
    });
}

void TdaCustomDBGrid::LinkActive(bool active)
{
    if (FDestroying)
        return;
    // The editor goes away before the layout when the link closes.
    if (!active)
        HideEditor();
    LayoutChanged();
    UpdateScrollBar();
    // Both bookmarks are cleared on every change of link state.
    FLastRowBookmark.clear();
    FFooterBookmark.clear();
    if (active) {
        if (HandleAllocated()) {
            // ColEnter runs only when the current column differs from the last one entered;
            // without a handle it is put off through FShowControlPending.
            if (Col() != FLastShownColumn)
                ColEnter();
            FLastShownColumn = Col();
        } else {
            FShowControlPending = true;
        }
        FooterDirty = true;
    } else {
        // -1 makes the next activation run ColEnter whatever the column.
        FLastShownColumn = -1;
    }
}
