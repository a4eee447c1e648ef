// The lookup list and the popup grid: the grid engine's hooks, the mouse and the keys.
#include "controls/lookup/DBLookupList.h"
#include "controls/lookup/DBLookupCombo.h"
#include "controls/lookup/DropDownGeometry.h"
#include "platform/Command.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

// The grid's DataSource is set last to the core's lookup source; the list's own bound field goes
// through FValues, not the grid.
TdaDBLookupList::TdaDBLookupList(QWidget* parent)
    : TdaCustomDBGrid(parent), FValues(this), FScrollTimer(MakeTimer())
{
    FValues.UseSelectedStore(&Selected());
    FValues.Sender = this;
    WidthWriteBackEnabled = false;
    SetOptions(dgRowSelect);
    // A list to choose from: no record is inserted or deleted through it.
    SetKeyOptions(0);
    SetFixedCols(0);
    resize(121, 97);
    FScrollTimer->SetInterval(60);
    // Each 60 ms tick runs AutoScrollTick inside RunCommand.
    FScrollTimer->OnTimer = [this] { RunCommand([this] { AutoScrollTick(); }); };
    TdaCustomDBGrid::SetDataSource(FValues.LookupSource());
}

TdaDBLookupList::~TdaDBLookupList()
{
    // The timer's callback is cleared first so no tick reaches the list while it is torn down;
    // then the grid is detached from the lookup source.
    FScrollTimer->OnTimer = nullptr;
    TdaCustomDBGrid::SetDataSource(nullptr);
}

void TdaDBLookupList::SetLookupOptions(TdaDBLookupListOptions options)
{
    FValues.SetOptions(options);
    // The grid options are rebuilt from nothing, always with row select; only column lines, row
    // lines and titles reach the grid, and the rest stay in FValues.
    TdaDBGridOptions grid = dgRowSelect;
    if (options & loColLines)
        grid |= dgColLines;
    if (options & loRowLines)
        grid |= dgRowLines;
    if (options & loTitles)
        grid |= dgTitles;
    SetOptions(grid);
}

void TdaDBLookupList::SetLookupUseTFields(bool on)
{
    FValues.UseTFields = on;
    SetUseTFields(on);
}

// ---- rows ------------------------------------------------------------------------------------

TDataLink* TdaDBLookupList::RowLink() { return DataLink(); }
bool TdaDBLookupList::RowsCreated() const { return HandleAllocated(); }
bool TdaDBLookupList::RowsVisible() const { return isVisible(); }
void TdaDBLookupList::InvalidateRows() { InvalidateGrid(); }

void TdaDBLookupList::RebuildColumns()
{
    // Without a window handle no layout is done.
    if (HandleAllocated())
        LayoutChanged();
}

// ---- the engine's hooks ----------------------------------------------------------------------

void TdaDBLookupList::LinkActive(bool active) { TdaCustomDBGrid::LinkActive(active); }

void TdaDBLookupList::DataChanged()
{
    // The grid takes the change first, then the core reacts to the changed record.
    TdaCustomDBGrid::DataChanged();
    FValues.DetailDataChanged();
}

void TdaDBLookupList::Scroll(int distance)
{
    // The core shifts its rows before the grid scrolls.
    FValues.ScrollRows(distance);
    TdaCustomDBGrid::Scroll(distance);
}

// Only the data row decides: a row is highlighted when it holds the selected value, in every
// column and state.
bool TdaDBLookupList::HighlightCell(int, int dataRow, TGridDrawState) { return FValues.IsSelectedValueRow(dataRow); }

void TdaDBLookupList::BuildColumns()
{
    // The key fields are rebuilt first; with no key field the grid builds no columns.
    FValues.RebuildKeyFields(false);
    if (!FValues.KeyField())
        return;
    TdaCustomDBGrid::BuildColumns();
}

void TdaDBLookupList::LayoutColumns()
{
    TdaCustomDBGrid::LayoutColumns();
    // The rows are the record window: the first data row is always the top one (also after
    // the title row was switched off).
    if (TopRow() != FixedRows())
        SetTopRow(FixedRows());
    // Stretching after the engine's layout keeps the last column filling the client width.
    StretchLastColumn();
}

void TdaDBLookupList::StretchLastColumn()
{
    if (DataColumnCount() == 0)
        return;
    std::vector<int> widths;
    // Widths start at IndicatorOffset, so the indicator column is never counted; the new width is
    // kept at 1 or more.
    for (int c = IndicatorOffset(); c < ColCount(); ++c)
        widths.push_back(ColWidths(c));
    const int w = StretchedLastColumnWidth(widths, GridClientRect().width(), LookupOptions() & loColLines);
    if (w >= 0 && w != ColWidths(ColCount() - 1))
        SetColWidths(ColCount() - 1, std::max(w, 1));
}

void TdaDBLookupList::resizeEvent(QResizeEvent* event)
{
    TdaCustomDBGrid::resizeEvent(event);
    // Resizes before the list is shown or has a handle leave the columns alone.
    if (isVisible() && HandleAllocated())
        StretchLastColumn();
}

void TdaDBLookupList::Paint()
{
    TdaCustomDBGrid::Paint();
    const int row = FValues.SelectedRow;
    // Nothing is drawn when the list does not draw as focused or no row is selected (-1).
    if (!DrawsFocused() || row < 0 || !Canvas())
        return;
    // The focus rectangle spans the selected row from its first data column to the last;
    // TitleOffset turns the data row into a grid row.
    const QRect first = CellRect(IndicatorOffset(), row + TitleOffset());
    const QRect last = CellRect(ColCount() - 1, row + TitleOffset());
    if (first.isEmpty() || last.isEmpty())
        return;
    ::DrawFocusRect(*Canvas(), first.united(last), SysColor(TSysColor::clHighlight, palette()));
}

// ---- the mouse -------------------------------------------------------------------------------

int TdaDBLookupList::DataRowAt(const QPoint& pos) const
{
    const QPoint cell = MouseCoord(pos.x(), pos.y());
    // Example: with one title row, grid row 3 is data row 2 and grid row 0 gives -1; rows past
    // RecordCount also give -1.
    const int row = cell.y() - TitleOffset();
    if (cell.y() < 0 || row < 0 || row >= DataLink()->RecordCount())
        return -1;
    return row;
}

void TdaDBLookupList::SelectRowAt(const QPoint& pos)
{
    const int row = DataRowAt(pos);
    TdaGridDataLink* link = DataLink();
    if (row < 0 || !link->Active() || row == link->ActiveRecord())
        return;
    // The link moves relative to its active record: active 1, target 4 gives MoveBy(3).
    link->MoveBy(row - link->ActiveRecord());
}

void TdaDBLookupList::mousePressEvent(QMouseEvent* event)
{
    RunCommand([&] {
        // The popup grid's hook runs before focus and selection, so the combo's field edit is
        // started first.
        BeforeMouseDown();
        if (AcquireFocusEnabled && focusPolicy() != Qt::NoFocus && !hasFocus())
            setFocus(Qt::MouseFocusReason);
        const QPoint pos = event->position().toPoint();
        FLastMousePos = pos;
        // Only a left press on a data row, with a display field and an active link, starts
        // selecting: the field goes into edit and the auto-scroll timer starts.
        if (event->button() == Qt::LeftButton && DataRowAt(pos) >= 0 && FValues.DisplayField()
            && DataLink()->Active()) {
            FValues.ActiveFieldLink().Edit();
            FValues.MouseSelecting = true;
            FScrollTimer->SetEnabled(true);
            InvalidateGrid();
            SelectRowAt(pos);
        }
    });
    event->accept();
}

void TdaDBLookupList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click is handled as a second press.
    mousePressEvent(event);
}

void TdaDBLookupList::mouseMoveEvent(QMouseEvent* event)
{
    // The position is stored even when not selecting, since AutoScrollTick reads it.
    FLastMousePos = event->position().toPoint();
    if (FValues.MouseSelecting)
        RunCommand([&] { SelectRowAt(FLastMousePos); });
    event->accept();
}

void TdaDBLookupList::mouseReleaseEvent(QMouseEvent* event)
{
    RunCommand([&] {
        const bool selecting = FValues.MouseSelecting;
        // The timer stops on any release; only a selecting release moves to the final row and
        // commits it with SelectCurrentRow.
        FScrollTimer->SetEnabled(false);
        if (selecting) {
            SelectRowAt(event->position().toPoint());
            FValues.MouseSelecting = false;
            FValues.SelectCurrentRow();
            InvalidateGrid();
        }
        // The left-release hook runs even when no selection was under way, so the popup closes up
        // on any left release.
        if (event->button() == Qt::LeftButton)
            AfterLeftRelease();
    });
    event->accept();
}

void TdaDBLookupList::AutoScrollTick()
{
    // The timer switches itself off once selecting ends or the link is inactive.
    if (!FValues.MouseSelecting || !DataLink()->Active()) {
        FScrollTimer->SetEnabled(false);
        return;
    }
    const QRect rows = GridClientRect();
    TDataSet* ds = DataSet();
    const int titleBottom = TitleOffset() > 0 ? RowHeights(0) : 0;
    // Above the title row it moves one record before the window's first row (active 3 gives
    // MoveBy(-4)); at or below the bottom one past the last (count 8, active 5 gives MoveBy(3)).
    if (FLastMousePos.y() < titleBottom)
        ds->MoveBy(-(DataLink()->ActiveRecord() + 1));
    else if (FLastMousePos.y() >= rows.bottom())
        ds->MoveBy(DataLink()->RecordCount() - DataLink()->ActiveRecord());
}

// ---- keys ------------------------------------------------------------------------------------

void TdaDBLookupList::KeyDown(int& Key, TShiftState Shift)
{
    // Key 0 means the key was already taken.
    if (Key == 0)
        return;
    // The engine moves only when the list lets the key through; what the engine takes (or
    // the list refuses) goes no further.
    int result = 0;
    // If the core does not pass the key on, result stays 0 and the key is swallowed; otherwise the
    // grid's own result is passed back.
    FValues.NavigationKey(Key, [&](int k) {
        result = k;
        TdaCustomDBGrid::KeyDown(result, Shift);
    });
    Key = result;
}

void TdaDBLookupList::KeyPress(QChar& Key)
{
    // Character 27 is Esc; other control characters below 32 are left for the caller.
    if (Key.unicode() == 27) {
        FValues.ActiveFieldLink().Reset();
        Key = QChar();
    } else if (Key.unicode() >= 32) {
        // A character puts the bound field into edit, as the arrows and the mouse do; the
        // list takes no text.
        FValues.ActiveFieldLink().Edit();
        Key = QChar();
    }
}

void TdaDBLookupList::focusInEvent(QFocusEvent* event)
{
    TdaCustomDBGrid::focusInEvent(event);
    // A repaint picks up the change in the focused look.
    InvalidateGrid();
}

void TdaDBLookupList::focusOutEvent(QFocusEvent* event)
{
    TdaCustomDBGrid::focusOutEvent(event);
    InvalidateGrid();
    // Leaving the list writes the pick into the field; a failure brings the focus back.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // RunCommand returns false when writing the record fails; the refocus is queued so it runs
    // after the current focus change completes.
    if (!RunCommand([this] { FValues.FieldLink().UpdateRecord(); }))
        QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// ---- the popup grid --------------------------------------------------------------------------

TdaPopupGrid::TdaPopupGrid(TdaDBCustomLookupCombo* combo, QWidget* parent) : TdaDBLookupList(parent), FCombo(combo)
{
    // The popup never takes the focus; FCombo is not owned by the grid.
    AcquireFocusEnabled = false;
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // Drawn as focused, whichever window is active.
    QPalette p = palette();
    // Copying the active colours into the inactive group keeps the highlight unchanged when the
    // window loses activation.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText, QPalette::Base, QPalette::Text})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
}

TdaPopupGrid::~TdaPopupGrid() = default;

// The popup's rows count as created even before it has a window handle.
bool TdaPopupGrid::RowsCreated() const { return true; }

// The rows are visible exactly when the combo is, so a hidden drop-down still keeps its rows
// current.
bool TdaPopupGrid::RowsVisible() const { return FCombo && FCombo->isVisible(); }

void TdaPopupGrid::BeforeMouseDown()
{
    // Starting the combo's field edit before the press means a pick from the drop-down has a field
    // in edit to write to.
    if (FCombo)
        FCombo->Core().StartFieldEdit();
}

void TdaPopupGrid::AfterLeftRelease()
{
    // A left release accepts and closes the drop-down only while it is shown.
    if (FCombo && FCombo->GridShown())
        FCombo->Core().CloseUp(true);
}

void TdaPopupGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag that started on the combo continues here as a press.
    if ((event->buttons() & Qt::LeftButton) && !FValues.MouseSelecting) {
        // The synthesized press carries the current buttons and modifiers; once it starts
        // selecting, MouseSelecting stops further synthesized presses.
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(), Qt::LeftButton,
                          event->buttons(), event->modifiers());
        mousePressEvent(&press);
    }
    TdaDBLookupList::mouseMoveEvent(event);
}
