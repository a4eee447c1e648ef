// The data grid engine: creation, binding, columns and properties.
#include "controls/grid/CustomDBGrid.h"
#include "controls/grid/InplaceEdit.h"
#include "controls/grid/SelectedLines.h"
#include "data/SelectedLists.h"
#include "platform/Command.h"
#include "platform/ImageList.h"
#include "platform/widgets/SystemColors.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>
#include <QEvent>

namespace {
// Column and row lines each switch on both the fixed and the normal lines. Column resizing also
// enables column moving. Row select wins over editing, so goEditing is dropped whenever
// dgRowSelect is set.
TGridOptions PlatformOptions(TdaDBGridOptions o)
{
    TGridOptions g = 0;
    if (o & dgColLines)
        g |= goFixedVertLine | goVertLine;
    if (o & dgRowLines)
        g |= goFixedHorzLine | goHorzLine;
    if (o & dgColumnResize)
        g |= goColSizing | goColMoving;
    if (o & dgTabs)
        g |= goTabs;
    if (o & dgRowSelect)
        g |= goRowSelect;
    else if (o & dgEditing)
        g |= goEditing;
    if (o & dgAlwaysShowEditor)
        g |= goAlwaysShowEditor;
    return g;
}

// Options whose change rebuilds the layout.
constexpr TdaDBGridOptions kRebuildOptions = dgEditing | dgAlwaysShowEditor | dgTitles | dgIndicator | dgColLines
                                             | dgRowLines | dgRowSelect | dgAlwaysShowSelection | dgPerfectRowFit
                                             | dgShowFooter;
}

TdaCustomDBGrid::TdaCustomDBGrid(QWidget* parent) : TCustomGrid(parent)
{
    // The default column is what ColumnByName and ColumnByIndex return when no column or field
    // matches.
    FDataLink = std::make_unique<TdaGridDataLink>(this);
    FDefaultColumn = std::make_unique<TdaColumn>(this, QString(), true);
    SetGridOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goColMoving | goEditing
                   | goTabs);
    // This overwrites the base options just set, so the base grid's options match FOptions from
    // the start.
    SetGridOptions(PlatformOptions(FOptions));
    SetScrollBars(TScrollStyle::ssHorizontal);
    SetRowCount(2);
    SetColCount(2);
    SetColor(SysColor(TSysColor::clWindow));
    FDragTimer.setInterval(100);
    // Each 100 ms tick runs ColumnDragTimer, wrapped in RunCommand.
    connect(&FDragTimer, &QTimer::timeout, this, [this] { RunCommand([this] { ColumnDragTimer(); }); });
    FTitleFont = font();
    FTitleFontColor = FFontColor = SysColor(TSysColor::clWindowText);
    FTitleColor = FFooterColor = FFooterCellColor = SysColor(TSysColor::clBtnFace);
}

TdaCustomDBGrid::~TdaCustomDBGrid()
{
    // The editor and the link go first; what they report on the way is not acted on.
    FDestroying = true;
    // The timer stops before the editor and the link are released, so no drag tick reaches a grid
    // in mid-destruction.
    FDragTimer.stop();
    DestroyEditor();
    FDataLink->SetDataSource(nullptr);
    FDataLink.reset();
}

// ---- binding ---------------------------------------------------------------------------------

TDataSource* TdaCustomDBGrid::DataSource() const { return FDataLink->DataSource(); }

void TdaCustomDBGrid::SetDataSource(TDataSource* source)
{
    // Setting the same source again does nothing, and LinkActive is not run again.
    if (source == FDataLink->DataSource())
        return;
    FDataLink->SetDataSource(source);
    // LinkActive is called after the link already points at the new source.
    LinkActive(FDataLink->Active());
}

TDataSet* TdaCustomDBGrid::DataSet() const { return FDataLink->DataSet(); }

// ---- columns ---------------------------------------------------------------------------------

TField* TdaCustomDBGrid::GetColumnField(int index) const { return FDataLink->GetMappedField(index); }

// Grid columns include the indicator column when it is shown, so FIndicatorOffset is subtracted to
// get the data column index.
TField* TdaCustomDBGrid::SelectedField() const { return GetColumnField(Col() - FIndicatorOffset); }

TdaColumn* TdaCustomDBGrid::ColumnByName(const QString& name) const
{
    // Field names match without regard to case, and the first match wins. With no match the
    // default column is returned, so callers never get null.
    for (const auto& c : FColumns)
        if (c->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return FDefaultColumn.get();
}

TdaColumn* TdaCustomDBGrid::ColumnByIndex(int index) const
{
    TField* f = GetColumnField(index);
    // A column index with no mapped field also falls back to the default column.
    return f ? ColumnByName(f->FieldName()) : FDefaultColumn.get();
}

void TdaCustomDBGrid::SetSelected(const TStringList& lines)
{
    FSelected.Assign(lines);
    LayoutChanged();
}

void TdaCustomDBGrid::SetUseTFields(bool on)
{
    if (on == FUseTFields)
        return;
    FUseTFields = on;
    LayoutChanged();
}

// ---- options and look ------------------------------------------------------------------------

void TdaCustomDBGrid::SetOptions(TdaDBGridOptions options)
{
    if (options == FOptions)
        return;
    // XOR gives the option bits that differ, so only the work those bits need is done.
    const TdaDBGridOptions changed = options ^ FOptions;
    FOptions = options;
    // The base grid's options are derived again even when only a flag it does not map, such as
    // dgWordWrap, changed.
    SetGridOptions(PlatformOptions(options));
    if (changed & dgWordWrap) {
        // An open in-place editor takes the new word-wrap setting at once.
        if (TInplaceEdit* editor = InplaceEditor())
            editor->SetWordWrap(options & dgWordWrap);
        InvalidateGrid();
    }
    if (changed & kRebuildOptions)
        LayoutChanged();
}

void TdaCustomDBGrid::SetTitleLines(int lines)
{
    // Values below 1 are ignored.
    if (lines < 1 || lines == FTitleLines)
        return;
    FTitleLines = lines;
    LayoutChanged();
}

void TdaCustomDBGrid::SetTitleAlignment(TAlignment alignment)
{
    if (alignment == FTitleAlignment)
        return;
    FTitleAlignment = alignment;
    LayoutChanged();
}

void TdaCustomDBGrid::SetTitleFont(const QFont& font)
{
    FTitleFont = font;
    // An explicit title font stops the title font from following the grid's font in changeEvent.
    FTitleFontFollowsParent = false;
    LayoutChanged();
}

void TdaCustomDBGrid::SetTitleFontColor(const QColor& color)
{
    FTitleFontColor = color;
    InvalidateGrid();
}

void TdaCustomDBGrid::SetFontColor(const QColor& color)
{
    FFontColor = color;
    InvalidateGrid();
}

void TdaCustomDBGrid::SetTitleColor(const QColor& color)
{
    FTitleColor = color;
    LayoutChanged();
}

void TdaCustomDBGrid::SetTitleButtons(bool on)
{
    if (on == FTitleButtons)
        return;
    FTitleButtons = on;
    InvalidateGrid();
}

void TdaCustomDBGrid::SetRowHeightPercent(int percent)
{
    // Values below 1 reset to 100 and return without calling LayoutChanged.
    if (percent < 1) {
        FRowHeightPercent = 100;
        return;
    }
    if (percent == FRowHeightPercent)
        return;
    FRowHeightPercent = percent;
    LayoutChanged();
}

void TdaCustomDBGrid::SetIndicatorColor(TIndicatorColorType color)
{
    FIndicatorColor = color;
    LayoutChanged();
}

void TdaCustomDBGrid::SetIndicatorButton(TdaIButton* button)
{
    FIndicatorButton = button;
    // The indicator column is one pixel narrower than its button; a null button keeps the previous
    // width.
    if (button)
        FIndicatorWidth = button->width() - 1;
    LayoutChanged();
}

void TdaCustomDBGrid::IndicatorButtonResized()
{
    FIndicatorWidth = FIndicatorButton->width() - 1;
    LayoutChangedGuarded();
}

bool TdaCustomDBGrid::ShowHorzScrollBar() const
{
    return ScrollBars() == TScrollStyle::ssHorizontal || ScrollBars() == TScrollStyle::ssBoth;
}

void TdaCustomDBGrid::SetShowHorzScrollBar(bool show)
{
    // Only the horizontal style or none is set here; the vertical bar follows FShowVertScrollBar
    // instead.
    SetScrollBars(show ? TScrollStyle::ssHorizontal : TScrollStyle::ssNone);
}

void TdaCustomDBGrid::SetShowVertScrollBar(bool show)
{
    FShowVertScrollBar = show;
    UpdateScrollBar();
    InvalidateGrid();
}

void TdaCustomDBGrid::SetCtl3D(bool on)
{
    if (on == FCtl3D)
        return;
    FCtl3D = on;
    InvalidateGrid();
    Ctl3DChanged();
}

void TdaCustomDBGrid::SetImageList(TImageList* list)
{
    // All of the old list's connections to this grid are dropped, so a replaced list no longer
    // repaints the grid.
    if (FImageList)
        disconnect(FImageList, nullptr, this, nullptr);
    FImageList = list;
    if (list)
        connect(list, &TImageList::Changed, this, [this] { InvalidateGrid(); });
    InvalidateGrid();
}

void TdaCustomDBGrid::SetTitleImageList(TImageList* list)
{
    if (FTitleImageList)
        disconnect(FTitleImageList, nullptr, this, nullptr);
    FTitleImageList = list;
    if (list)
        connect(list, &TImageList::Changed, this, [this] { InvalidateGrid(); });
    InvalidateGrid();
}

void TdaCustomDBGrid::SetFooterColor(const QColor& color)
{
    FFooterColor = color;
    LayoutChanged();
}

void TdaCustomDBGrid::SetFooterCellColor(const QColor& color)
{
    FFooterCellColor = color;
    LayoutChanged();
}

void TdaCustomDBGrid::SetFooterHeight(int height)
{
    // Negative heights become 0.
    height = std::max(0, height);
    if (height == FFooterHeight)
        return;
    FFooterHeight = height;
    LayoutChanged();
}

bool TdaCustomDBGrid::AcquireFocus()
{
    // With AcquireFocusEnabled off, the call reports success without touching the focus.
    if (!AcquireFocusEnabled)
        return true;
    // Focus is requested only when the grid can take it; the result says whether focus ended up on
    // the grid or one of its children.
    if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::OtherFocusReason);
    return IsActiveControl();
}

bool TdaCustomDBGrid::IsActiveControl() const
{
    // The control that holds (or gets back) the focus of its window.
    const QWidget* f = window()->focusWidget();
    // The grid also counts as active when a child, such as its in-place editor, holds the focus.
    return f && (f == this || isAncestorOf(f));
}

// ---- window events ---------------------------------------------------------------------------

void TdaCustomDBGrid::showEvent(QShowEvent* event)
{
    TCustomGrid::showEvent(event);
    // FHandleAllocated makes CreateWnd run only on the first show, not on later ones.
    if (!FHandleAllocated) {
        FHandleAllocated = true;
        CreateWnd();
    }
}

void TdaCustomDBGrid::CreateWnd()
{
    LayoutChangedGuarded();
    UpdateScrollBar();
}

void TdaCustomDBGrid::changeEvent(QEvent* event)
{
    TCustomGrid::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The title font follows the grid's font only while no title font was set and the grid's
        // own font is inherited, not set on it.
        if (FTitleFontFollowsParent && !testAttribute(Qt::WA_SetFont))
            FTitleFont = font();
        LayoutChangedGuarded();
    }
}

// ---- columns ---------------------------------------------------------------------------------

void TdaColumn::SetFooterValue(const QString& value)
{
    // The default column holds no footer value, and an unchanged value skips the repaint.
    if (FDefault || value == FFooterValue)
        return;
    FFooterValue = value;
    if (FGrid)
        FGrid->InvalidateFooter();
}

bool TdaColumn::ReadOnly() const
{
    if (FDefault || !FGrid)
        return false;
    int line = -1;
    // A column is read-only when its field has a line in the grid's Selected list whose parsed
    // form says so; with no line it stays writable.
    return FindSelectedLine(&FGrid->Selected(), FFieldName, line) && TSelectedLine::Parse(FGrid->Selected()[line]).ReadOnly();
}

TdaIButton::TdaIButton(TdaCustomDBGrid* grid) : QToolButton(grid ? grid->viewport() : nullptr), FGrid(grid)
{
    setAutoRaise(false);
    resize(12, 20);
}

TdaIButton::~TdaIButton() = default;

void TdaIButton::SetBounds(int left, int top, int width, int height)
{
    // Positive left and top are clamped to 0, so the button sits at the viewport's origin or
    // reaches past its top-left.
    setGeometry(std::min(left, 0), std::min(top, 0), width, height);
}

void TdaIButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    // Only the grid's current indicator button passes resizes on; any other button naming this
    // grid is ignored.
    if (FGrid && FGrid->IndicatorButton() == this)
        FGrid->IndicatorButtonResized();
}
