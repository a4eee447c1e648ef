/*
 * Shows a dataset's records in an item view that TCustomDBListView builds itself: a QTreeView with
 * its own header for the report style, and a QListView for the other styles, both over one
 * TListViewModel. Dataset events come in through TDataLinkDBListView, which passes them to the
 * list view. RefreshData leads to Rebind, which turns field names into fields, binds the columns,
 * sets the blob modes and loads the first page. Setters store their value, then call RefreshData
 * for field names, ApplyViewOptions for look and behaviour, or RecreateView for a new style.
 * FLoading and FDestroying stop rebinding while the view is rebuilt or torn down.
 */
#include "layout/DBListView.h"
#include "platform/Command.h"

#include "layout/ListViewModel.h"
#include "platform/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QTreeView>
#include <QEvent>
#include <QGridLayout>

namespace {
// Only these types are accepted for the state-image field; Rebind drops any other.
bool IsIntegerType(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc; }
} // namespace

// ---- data link ----------------------------------------------------------------------------

void TDataLinkDBListView::ActiveChanged()
{
    // Each link callback does nothing when the link has no list view.
    if (FListView)
        FListView->RefreshData();
}

void TDataLinkDBListView::LayoutChanged()
{
    if (!FListView)
        return;
    TDBListColumns& cols = FListView->DBColumns();
    // Columns are rebuilt from the fields only when the collection is empty or its first column is
    // automatic. Custom columns are kept and only rebound by RefreshData, and column 0 alone
    // decides for the whole collection.
    if (cols.Count() == 0 || !cols.Items(0)->IsCustom()) {
        cols.Clear();
        FListView->RebuildColumns();
    }
    FListView->RefreshData();
}

void TDataLinkDBListView::DataSetChanged()
{
    if (FListView)
        FListView->LinkDataSetChanged();
}

void TDataLinkDBListView::DataSetScrolled(int distance)
{
    if (FListView)
        FListView->LinkDataSetScrolled(distance);
}

void TDataLinkDBListView::RecordChanged(TField* field)
{
    if (FListView)
        FListView->LinkRecordChanged(field);
}

// ---- icon options -------------------------------------------------------------------------

void TDBIconOptions::SetArrangement(TIconArrangement value)
{
    if (value == FArrangement)
        return;
    FArrangement = value;
    // Only the icon style shows these settings, so other styles just store them; ApplyViewOptions
    // reads them once the icon style is used.
    if (FListView->ViewStyle() == vsIcon)
        FListView->RecreateView();
}

void TDBIconOptions::SetWrapText(bool value)
{
    if (value == FWrapText)
        return;
    FWrapText = value;
    if (FListView->ViewStyle() == vsIcon)
        FListView->RecreateView();
}

void TDBIconOptions::SetImageHeight(int value)
{
    // A height of zero or less is ignored.
    if (value <= 0 || value == FImageHeight)
        return;
    FImageHeight = value;
    FListView->FLargeBlobs.SetSize(FImageWidth, FImageHeight);
    if (FListView->ViewStyle() == vsIcon)
        FListView->RefreshData();
}

void TDBIconOptions::SetImageWidth(int value)
{
    if (value == FImageWidth)
        return;
    FImageWidth = value;
    // Any width is stored as given, but the blob list gets at least 1. Example: SetImageWidth(0)
    // stores 0 and sizes the blob list 1 × height.
    FListView->FLargeBlobs.SetSize(std::max(1, FImageWidth), FImageHeight);
    if (FListView->ViewStyle() == vsIcon)
        FListView->RefreshData();
}

void TDBIconOptions::Assign(const TDBIconOptions& other)
{
    // Each setter may recreate or refresh the view in icon style, so one Assign can do that
    // several times.
    SetArrangement(other.Arrangement());
    SetWrapText(other.WrapText());
    SetImageHeight(other.ImageHeight());
    SetImageWidth(other.ImageWidth());
}

// ---- construction -------------------------------------------------------------------------

TCustomDBListView::TCustomDBListView(QWidget* parent)
    : QFrame(parent), FDataLink(this), FSelectedRows(this), FColumns(this), FIconOptions(this)
{
    // The base colour is taken from the palette once, here. The model must exist before
    // RecreateView, which sets it on the new view.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    resize(250, 150);
    FColor = palette().color(QPalette::Base);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FDataBar = new QScrollBar(this);
    FDataBar->setObjectName(QStringLiteral("DataScrollBar"));
    FDataBar->hide();
    connect(FDataBar, &QScrollBar::actionTriggered, this, &TCustomDBListView::ScrollBarAction);
    connect(FDataBar, &QScrollBar::sliderReleased, this, &TCustomDBListView::ScrollBarReleased);
    FModel = new TListViewModel(this);
    RecreateView();
}

TCustomDBListView::~TCustomDBListView()
{
    // Set first, so any RefreshData or RebuildColumns reached while detaching does nothing.
    FDestroying = true;
    FDataLink.Detach();
    FDataLink.SetDataSource(nullptr);
    DropView();
}

void TCustomDBListView::DropView()
{
    // The view hears nothing more from here on: its own destruction sends events.
    QAbstractItemView* old = FView;
    // Cleared before the old view is deleted, so nothing reached during the deletion finds a
    // half-destroyed view.
    FView = nullptr;
    if (!old)
        return;
    old->removeEventFilter(this);
    old->viewport()->removeEventFilter(this);
    if (old->selectionModel())
        old->selectionModel()->disconnect(this);
    old->disconnect(this);
    delete old;
}

// ---- properties ---------------------------------------------------------------------------

TDataSource* TCustomDBListView::DataSource() const { return FDataLink.DataSource(); }

void TCustomDBListView::SetDataSource(TDataSource* source)
{
    FDataLink.SetDataSource(source);
    // An inactive link is refreshed here at once, which empties the items through Rebind's
    // inactive branch.
    if (!FDataLink.Active())
        RefreshData();
}

TDataSet* TCustomDBListView::DataSet() const { return FDataLink.Active() ? FDataLink.DataSet() : nullptr; }

// Expands to a setter for a field-name property: an equal value does nothing; otherwise the value
// is stored and everything is rebound.
#define BREVIN_REBIND_SETTER(Setter, Member)                                                  \
    void TCustomDBListView::Setter(const QString& value)                                      \
    {                                                                                         \
        if (value == Member)                                                                  \
            return;                                                                           \
        Member = value;                                                                       \
        RefreshData();                                                                        \
    }
BREVIN_REBIND_SETTER(SetDataField, FDataField)
BREVIN_REBIND_SETTER(SetValueChecked, FValueChecked)
BREVIN_REBIND_SETTER(SetValueUnChecked, FValueUnChecked)
BREVIN_REBIND_SETTER(SetLargeImagesField, FLargeImagesField)
BREVIN_REBIND_SETTER(SetSmallImagesField, FSmallImagesField)
BREVIN_REBIND_SETTER(SetStateImagesField, FStateImagesField)
#undef BREVIN_REBIND_SETTER

void TCustomDBListView::SetCheckField(const QString& name)
{
    // Same pattern as the macro setters: no work for an equal name.
    if (name == FCheckField)
        return;
    FCheckField = name;
    RefreshData();
}

void TCustomDBListView::SetLoadAllRecords(bool on)
{
    FLoadAllRecords = on;
    LoadPage(0, true);
}

void TCustomDBListView::SetQuickDraw(bool on)
{
    FQuickDraw = on;
    LoadPage(0, false);
}

void TCustomDBListView::SetMultiSelect(bool on)
{
    if (on == FMultiSelect)
        return;
    FMultiSelect = on;
    // Turning multi-select off empties the selection list and reloads the first page before the
    // view switches to single selection.
    if (!on) {
        FSelectedRows.Clear();
        LoadPage(0, false);
    }
    ApplyViewOptions();
}

void TCustomDBListView::SetReadOnly(bool on)
{
    FReadOnly = on;
    ApplyViewOptions();
}

void TCustomDBListView::SetLargeImages(TImageList* list)
{
    FLargeImages = list;
    // Any change to the image list repaints all rows.
    if (list)
        connect(list, &TImageList::Changed, this, [this] { FModel->RowsChanged(0, FItemCount - 1); });
    ApplyViewOptions();
}

void TCustomDBListView::SetSmallImages(TImageList* list)
{
    FSmallImages = list;
    if (list)
        connect(list, &TImageList::Changed, this, [this] { FModel->RowsChanged(0, FItemCount - 1); });
    ApplyViewOptions();
}

void TCustomDBListView::SetStateImages(TImageList* list)
{
    FStateImages = list;
    // Only the rows are repainted; no view option depends on the state images.
    FModel->RowsChanged(0, FItemCount - 1);
}

void TCustomDBListView::SetViewStyle(TViewStyle style)
{
    FViewStyle = style;
    // Any RefreshData reached during RecreateView returns at once. The flag is cleared again if
    // RecreateView throws.
    FLoading = true;
    try {
        RecreateView();
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    // The blob modes depend on the style, so they are recomputed before the first page is loaded
    // for the new view.
    UpdateBlobModes();
    LoadPage(0, true);
    SyncFocus(false);
}

// Expands to a setter for a boolean view flag: an equal value does nothing; otherwise the options
// are applied again.
#define BREVIN_VIEW_FLAG(Setter, Member)                                                      \
    void TCustomDBListView::Setter(bool on)                                                   \
    {                                                                                         \
        if (on == Member)                                                                     \
            return;                                                                           \
        Member = on;                                                                          \
        ApplyViewOptions();                                                                   \
    }
BREVIN_VIEW_FLAG(SetColumnClick, FColumnClick)
BREVIN_VIEW_FLAG(SetShowColumnHeaders, FShowColumnHeaders)
BREVIN_VIEW_FLAG(SetHideSelection, FHideSelection)
BREVIN_VIEW_FLAG(SetGridLines, FGridLines)
BREVIN_VIEW_FLAG(SetHotTrack, FHotTrack)
BREVIN_VIEW_FLAG(SetRowSelect, FRowSelect)
BREVIN_VIEW_FLAG(SetHeaderDragDrop, FHeaderDragDrop)
BREVIN_VIEW_FLAG(SetFullDrag, FFullDrag)
#undef BREVIN_VIEW_FLAG

void TCustomDBListView::SetHotTrackStyles(TListHotTrackStyles styles)
{
    FHotTrackStyles = styles;
    ApplyViewOptions();
}

void TCustomDBListView::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // The items' text colour follows the font colour, their background Color.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        if (FView) {
            // ApplyViewOptions copies WindowText into the view's Text colour, so a palette change
            // must go through it.
            FView->setFont(font());
            ApplyViewOptions();
        }
}

void TCustomDBListView::SetSortedBmpOnRight(bool on)
{
    FSortedBmpOnRight = on;
    // The sort picture's side is part of the header data; in report style the header is also
    // repainted at once.
    FModel->HeaderChanged();
    if (auto* tree = qobject_cast<QTreeView*>(FView.data()))
        tree->header()->viewport()->update();
}

void TCustomDBListView::SetColor(const QColor& color)
{
    FColor = color;
    ApplyViewOptions();
}

void TCustomDBListView::SetDragMode(TDragMode mode)
{
    FDragMode = mode;
    ApplyViewOptions();
}

// ---- the window ---------------------------------------------------------------------------

void TCustomDBListView::RecreateView()
{
    // Before the report window goes, the widths the user gave are kept in the columns.
    if (auto* old = qobject_cast<QTreeView*>(FView.data()))
        for (int i = 0; i < FColumns.Count() && i < old->header()->count(); ++i)
            FColumns.Items(i)->StoreWidth(old->header()->sectionSize(i));
    // The old view and its connections go before the new view is made in the same grid cell.
    DropView();
    QAbstractItemView* view = nullptr;
    if (FViewStyle == vsReport) {
        auto* tree = new QTreeView(this);
        tree->setHeader(new TDBListHeader(this, tree));
        tree->setRootIsDecorated(false);
        tree->setItemsExpandable(false);
        tree->setUniformRowHeights(true);
        tree->header()->setStretchLastSection(false);
        view = tree;
    } else {
        auto* list = new QListView(this);
        list->setUniformItemSizes(true);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setLayoutMode(QListView::Batched);
        // Batched layout places 2000 items at a time, so the view stays responsive with many rows.
        list->setBatchSize(2000);
        view = list;
    }
    view->setObjectName(QStringLiteral("items"));
    view->setFrameStyle(QFrame::NoFrame);
    view->setItemDelegate(new TDBListViewDelegate(this));
    view->setModel(FModel);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    static_cast<QGridLayout*>(layout())->addWidget(view, 0, 0);
    FView = view;
    // Focus given to the frame passes on to the item view.
    setFocusProxy(view);
    // These connections belong to this view only; DropView removes them before the view is
    // deleted.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &TCustomDBListView::OnCurrentChanged);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TCustomDBListView::OnSelectionChanged);
    // A double click runs OnDblClick through RunCommand, and only when a handler is set.
    connect(view, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnDblClick)
            RunCommand([this] { OnDblClick(this); });
    });
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        connect(tree->header(), &QHeaderView::sectionResized, this, &TCustomDBListView::HeaderSectionResized);
        connect(tree->header(), &QHeaderView::sectionMoved, this, &TCustomDBListView::HeaderSectionMoved);
        connect(tree->header(), &QHeaderView::sectionClicked, this, &TCustomDBListView::HeaderSectionClicked);
    }
    // The model is reset, then the columns are rebuilt and the options applied, before the view is
    // shown.
    FModel->Reset();
    RebuildColumns();
    ApplyViewOptions();
    view->show();
}

void TCustomDBListView::ApplyViewOptions()
{
    QAbstractItemView* v = FView;
    // Does nothing while there is no view.
    if (!v)
        return;
    v->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    v->setEditTriggers(FReadOnly ? QAbstractItemView::NoEditTriggers
                                 : QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    v->setMouseTracking(FHotTrack || FHotTrackStyles != 0);
    if (FHotTrackStyles & htHandPoint)
        v->viewport()->setCursor(Qt::PointingHandCursor);
    else
        v->viewport()->unsetCursor();
    v->setDragEnabled(FDragMode == dmAutomatic);
    v->setAcceptDrops(true);
    v->setDropIndicatorShown(false);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Base, FColor);
    pal.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    // With HideSelection off, the inactive highlight copies the active one, so the selection stays
    // visible without focus.
    if (!FHideSelection)
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    v->setPalette(pal);
    const int smallSize = FSmallImages ? FSmallImages->Height() : 16;
    if (auto* list = qobject_cast<QListView*>(v)) {
        if (FViewStyle == vsIcon) {
            // The icon size comes from the icon options in large blob mode, else from the large
            // image list, else 32 × 32.
            const QSize icon = FLargeBlobMode ? QSize(FIconOptions.ImageWidth(), FIconOptions.ImageHeight())
                                              : FLargeImages ? QSize(FLargeImages->Width(), FLargeImages->Height())
                                                             : QSize(32, 32);
            list->setViewMode(QListView::IconMode);
            list->setFlow(FIconOptions.Arrangement() == iaLeft ? QListView::TopToBottom : QListView::LeftToRight);
            list->setWrapping(true);
            list->setWordWrap(FIconOptions.WrapText());
            list->setTextElideMode(FIconOptions.WrapText() ? Qt::ElideNone : Qt::ElideRight);
            list->setIconSize(icon);
            // The cell is at least 100 wide and icon height plus two text lines plus 10 high.
            // Example: a 32 × 32 icon with a 15-pixel line gives 100 × 72.
            list->setGridSize(QSize(std::max(icon.width() + 40, 100), icon.height() + 2 * fontMetrics().height() + 10));
            list->setSpacing(0);
        } else {
            list->setViewMode(QListView::ListMode);
            // vsList fills columns from top to bottom; vsSmallIcon fills rows from left to right.
            list->setFlow(FViewStyle == vsList ? QListView::TopToBottom : QListView::LeftToRight);
            list->setWrapping(true);
            list->setWordWrap(false);
            list->setTextElideMode(Qt::ElideRight);
            list->setIconSize(QSize(smallSize, smallSize));
            // Small icons sit in cells of one width; list columns are as wide as their widest item.
            list->setUniformItemSizes(FViewStyle == vsSmallIcon);
            list->setGridSize(FViewStyle == vsSmallIcon ? QSize(180, std::max(smallSize, fontMetrics().height()) + 4)
                                                        : QSize());
            list->setSpacing(FViewStyle == vsList ? 1 : 0);
        }
        list->setMovement(QListView::Static);
    } else if (auto* tree = qobject_cast<QTreeView*>(v)) {
        tree->setIconSize(QSize(smallSize, smallSize));
        tree->setAllColumnsShowFocus(FRowSelect);
        tree->setSelectionBehavior(FRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectRows);
        tree->header()->setVisible(FShowColumnHeaders);
        tree->header()->setSectionsClickable(FColumnClick);
        // Either flag lets the user move header sections.
        tree->header()->setSectionsMovable(FHeaderDragDrop || FFullDrag);
        tree->setStyleSheet(FGridLines ? QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight);"
                                                        " border-bottom: 1px solid palette(midlight); }")
                                       : QString());
    }
}

void TCustomDBListView::RebuildColumns()
{
    // Does nothing while the list view is being destroyed.
    if (FDestroying)
        return;
    // Automatic columns are built only when there are none and the link is active; existing
    // columns are kept.
    if (FColumns.Count() == 0 && FDataLink.Active())
        FColumns.BuildFromFields(FDataLink.DataSet());
    FModel->ColumnsChanged();
    if (auto* tree = qobject_cast<QTreeView*>(FView.data())) {
        // Signals are blocked so that applying stored widths doesn't come back through
        // HeaderSectionResized.
        const QSignalBlocker block(tree->header());
        for (int i = 0; i < FColumns.Count(); ++i)
            tree->header()->resizeSection(i, FColumns.Items(i)->StoredWidth());
    }
}

// ---- columns' owner -----------------------------------------------------------------------

TDataSet* TCustomDBListView::ColumnsDataSet() const { return DataSet(); }

void TCustomDBListView::ColumnHeaderChanged(int) { FModel->HeaderChanged(); }

int TCustomDBListView::ColumnWindowWidth(int index) const
{
    auto* tree = qobject_cast<QTreeView*>(FView.data());
    // -1 makes TDBListColumn::Width fall back to its stored width when there is no report window
    // or the index is beyond the header or model.
    if (!tree || index < 0 || index >= tree->header()->count() || index >= FModel->columnCount())
        return -1;
    return tree->header()->sectionSize(index);
}

void TCustomDBListView::SetColumnWindowWidth(int index, int width)
{
    auto* tree = qobject_cast<QTreeView*>(FView.data());
    if (tree && index >= 0 && index < tree->header()->count()) {
        // Blocked for the same reason as in RebuildColumns: the change started in the column.
        const QSignalBlocker block(tree->header());
        tree->header()->resizeSection(index, width);
    }
}

int TCustomDBListView::MaxCharWidth() const { return fontMetrics().maxWidth(); }

void TCustomDBListView::ColumnFieldChanged(int)
{
    FModel->ColumnsChanged();
    // In report style the whole binding is refreshed, so the new field is loaded.
    if (FViewStyle == vsReport)
        RefreshData();
}

// Delete calls this before it erases the column, so the model update is queued until the
// collection has shrunk.
void TCustomDBListView::ColumnRemoved(int) { QMetaObject::invokeMethod(FModel, [m = FModel] { m->ColumnsChanged(); }, Qt::QueuedConnection); }

// ---- binding ------------------------------------------------------------------------------

void TCustomDBListView::RefreshData()
{
    if (FLoading || FDestroying)
        return;
    Rebind();
}

void TCustomDBListView::Rebind()
{
    // Every binding is cleared first, so an inactive link leaves nothing bound.
    FCaptionFieldPtr = FCheckFieldPtr = FLargeImageField = FSmallImageField = FStateImageField = nullptr;
    FColumns.UnbindFields();
    FDataLink.SetBufferCount(1);
    const bool active = FDataLink.Active();
    if (active) {
        TDataSet* ds = FDataLink.DataSet();
        // Columns are rebuilt only in report style, before they are bound.
        if (FViewStyle == vsReport)
            RebuildColumns();
        if (!FCheckField.isEmpty())
            FCheckFieldPtr = ds->FieldByName(FCheckField);
        if (!FDataField.isEmpty())
            FCaptionFieldPtr = ds->FieldByName(FDataField);
        if (!FLargeImagesField.isEmpty())
            FLargeImageField = ds->FieldByName(FLargeImagesField);
        FColumns.BindFields(ds);
        // The caption falls back to the first column's field when DataField gave no field.
        if (!FCaptionFieldPtr && FColumns.Count() > 0 && FColumns.Items(0)->Field())
            FCaptionFieldPtr = FColumns.Items(0)->Field();
        if (!FSmallImagesField.isEmpty())
            FSmallImageField = ds->FieldByName(FSmallImagesField);
        if (!FStateImagesField.isEmpty()) {
            FStateImageField = ds->FieldByName(FStateImagesField);
            // A state-image field that is not an integer type is dropped.
            if (!IsIntegerType(FStateImageField->DataType()))
                FStateImageField = nullptr;
        }
    }
    UpdateBlobModes();
    // The selection list is told whether the link is active, for active and inactive links alike.
    FSelectedRows.SetLinkActive(active);
    if (active) {
        // The active record is saved before the first page is loaded.
        FSavedActive = FDataLink.ActiveRecord();
        LoadPage(0, true);
        SyncFocus(!FMultiSelect);
    } else {
        // With no active link the items are emptied.
        ResetItems(0);
    }
}

void TCustomDBListView::UpdateBlobModes()
{
    // Large blob mode needs icon style and a blob large-image field; small blob mode needs any
    // other style and a blob small-image field.
    const bool large = FLargeImageField && FViewStyle == vsIcon && FLargeImageField->IsBlob();
    const bool small = FSmallImageField && FViewStyle != vsIcon && FSmallImageField->IsBlob();
    // Leaving a blob mode clears its image list. The cache is always cleared, and the options are
    // applied again because the icon size depends on the large blob mode.
    if (FLargeBlobMode && !large)
        FLargeBlobs.Clear();
    if (FSmallBlobMode && !small)
        FSmallBlobs.Clear();
    FLargeBlobMode = large;
    FSmallBlobMode = small;
    ClearBlobCache();
    ApplyViewOptions();
}

TField* TCustomDBListView::CaptionTargetField() const
{
    // The report view takes its captions from the first column's field; the other styles use
    // DataField's field, or the first column's field when that gave none.
    if (FViewStyle == vsReport)
        return FColumns.Count() > 0 ? FColumns.Items(0)->Field() : nullptr;
    return FCaptionFieldPtr;
}

// Gives the selection list the dataset, or none while the link is inactive.
TDataSet* TCustomDBListView::SelectionDataSet() const { return DataSet(); }
