// The data-aware list view: page loading, items on demand, focus and selection following
// the data, and the reactions to the dataset.
#include "layout/DBListView.h"
#include "platform/Exception.h"

#include "layout/ListViewModel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QListView>
#include <QPainter>
#include <QSet>
#include <QTreeView>

namespace {
bool IsNumberType(TFieldType t)
{
    return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftFloat || t == ftCurrency
        || t == ftBCD;
}

// Holds redrawing off and a flag set for a scope.
class TLoadScope {
public:
    // The earlier update state is kept so the destructor restores it instead of forcing updates
    // on. The flag is held by reference and must outlive the scope. LoadPage passes FLoading, so
    // any nested LoadPage call returns at once while the scope lives.
    TLoadScope(QWidget* w, bool& flag) : FWidget(w), FFlag(flag), FWasUpdating(w->updatesEnabled())
    {
        FFlag = true;
        FWidget->setUpdatesEnabled(false);
    }
    ~TLoadScope()
    {
        FFlag = false;
        FWidget->setUpdatesEnabled(FWasUpdating);
        // Schedules one repaint of whatever changed while updates were off.
        FWidget->update();
    }
    TLoadScope(const TLoadScope&) = delete;
    TLoadScope& operator=(const TLoadScope&) = delete;

private:
    QWidget* FWidget;
    bool& FFlag;
    bool FWasUpdating;
};
} // namespace

// ---- page loading -------------------------------------------------------------------------

int TCustomDBListView::CountPerPage() const
{
    const QAbstractItemView* v = FView;
    if (!v)
        return 1;
    // With items present, the first row's size hint gives the height; otherwise the font height
    // plus 4 is used. The result is at least 1 so the division below cannot be by zero. Example: a
    // 200 px viewport with 20 px rows gives 10.
    const int rowHeight = std::max(1, FItemCount > 0 ? v->sizeHintForRow(0) : fontMetrics().height() + 4);
    return std::max(1, v->viewport()->height() / rowHeight);
}

// Outside report style the page is counted in grid cells. Example: a 400x300 viewport with 150x24
// cells gives 2 across and 12 down. That is 2*13=26 items when flowing left to right and 3*12=36
// otherwise. If the view is not a QListView, the page is 1.
int TCustomDBListView::PageCapacity() const
{
    if (FViewStyle == vsReport)
        return CountPerPage() + 2;
    const auto* list = qobject_cast<const QListView*>(FView.data());
    if (!list)
        return 1;
    QSize cell = list->gridSize();
    // An unset grid size falls back to a 150 px wide cell, tall enough for the icon or the text
    // plus 4.
    if (!cell.isValid())
        cell = QSize(150, std::max(list->iconSize().height(), fontMetrics().height()) + 4);
    const QSize area = list->viewport()->size();
    const int across = std::max(1, area.width() / std::max(1, cell.width()));
    const int down = std::max(1, area.height() / std::max(1, cell.height()));
    // One line more than fits, in the direction the items flow.
    if (list->flow() == QListView::LeftToRight)
        return across * (down + 1);
    return (across + 1) * down;
}

// Every bookmark slot starts empty and is filled on demand by BookmarkOfRow. Cached pictures are
// dropped because the rows now stand for other records. Each item parameter is created anew and
// passed once to OnUseListItemParam. The model is reset last, so the view re-reads only after this
// state is consistent.
void TCustomDBListView::ResetItems(int count)
{
    FItemCount = count;
    FRowBookmarks.assign(size_t(count), QString());
    ClearBlobCache();
    FItemParams.clear();
    if (OnUseListItemParam) {
        FItemParams.resize(size_t(count));
        for (auto& p : FItemParams)
            OnUseListItemParam(this, p);
    }
    FModel->Reset();
}

void TCustomDBListView::LoadPage(int distance, bool reset)
{
    // FPeeking is set while BookmarkOfRow walks the window; loading then would rebuild the items
    // under that walk.
    if (FLoading || FDestroying || FPeeking)
        return;
    TDataSet* ds = FDataLink.DataSet();
    if (!ds || ds->ControlsDisabled())
        return;
    // An inactive link, or a non-report style with no caption field, leaves nothing to show: the
    // items and both image lists are emptied.
    if (!FDataLink.Active() || (FViewStyle != vsReport && !FCaptionFieldPtr)) {
        ResetItems(0);
        FLargeBlobs.Clear();
        FSmallBlobs.Clear();
        return;
    }
    {
        // While FLoading is true, the notifications raised by the DisableControls/EnableControls
        // pairs below are ignored by LinkDataSetChanged and LinkDataSetScrolled.
        TLoadScope scope(this, FLoading);
        int count;
        if (FLoadAllRecords) {
            // Every record is an item: the window holds the whole view.
            count = ds->ViewCount();
            FShortData = false;
            // The window holds at least one record even when the dataset is empty.
            FDataLink.SetBufferCount(std::max(1, count));
            if (FDataLink.FirstRecord() != 0) {
                ds->DisableControls();   // ending it re-seats every window at the data
                ds->EnableControls();
            }
        } else {
            if (reset) {
                const int capacity = PageCapacity();
                FDataLink.SetBufferCount(capacity);
                // The window is refilled only when it holds fewer records than both the page and
                // the dataset could give. Example: capacity 26, 100 records and 10 loaded triggers
                // a refill. With only 5 records, 5 loaded is already enough, and FShortData
                // becomes true.
                if (FDataLink.RecordCount() < std::min(capacity, ds->ViewCount())) {
                    ds->DisableControls();
                    ds->EnableControls();
                }
                FShortData = FDataLink.RecordCount() < FDataLink.BufferCount();
            }
            count = FDataLink.RecordCount();
        }
        if (reset || count != FItemCount || FLoadAllRecords) {
            ResetItems(count);
        } else {
            // Same items, other records (a scroll): only the texts and pictures change.
            FRowBookmarks.assign(size_t(count), QString());
            ClearBlobCache();
            FModel->RowsChanged(0, count - 1);
        }
        // The page was measured before its items could be: measure again with them there.
        if (!FLoadAllRecords && reset && FItemCount > 0 && PageCapacity() != FDataLink.BufferCount()) {
            FDataLink.SetBufferCount(PageCapacity());
            if (FDataLink.RecordCount() < std::min(FDataLink.BufferCount(), ds->ViewCount())) {
                ds->DisableControls();
                ds->EnableControls();
            }
            FShortData = FDataLink.RecordCount() < FDataLink.BufferCount();
            ResetItems(FDataLink.RecordCount());
        }
        // While the data is short, the window is kept two records larger than the items, leaving
        // room beyond what is shown.
        if (FShortData)
            FDataLink.SetBufferCount(FItemCount + 2);
        // A model reset drops the view's selection; in multi-select it is rebuilt from the
        // remembered bookmarks.
        ApplySelectionToView();
    }
    // Focus follows the active record: selected only while a key moves it.
    if (FNavigating) {
        // With short data, End puts the active record on the last item rather than wherever the
        // dataset left it.
        if (FShortData && FLastKey == Qt::Key_End && FItemCount > 0)
            FDataLink.SetActiveRecord(FItemCount - 1);
        SyncFocus(true);
    } else {
        SyncFocus(false);
    }
    UpdateScrollBar();
}

// Row bookmarks are cached per row, so only the first request after a load moves the dataset.
// Outside browse state nothing is read and the result is empty. The result is also empty when the
// walk stopped before reaching this row.
QString TCustomDBListView::BookmarkOfRow(int row) const
{
    if (row < 0 || row >= FItemCount || row >= FDataLink.RecordCount())
        return {};
    if (!FRowBookmarks[size_t(row)].isEmpty())
        return FRowBookmarks[size_t(row)];
    TDataSet* ds = FDataLink.DataSet();
    if (!ds || ds->State() != dsBrowse)
        return {};
    // The dataset names only its current record: walk the window once, with controls
    // held back, and come back.
    const int firstBefore = FDataLink.FirstRecord();
    const int home = ds->CursorPos();
    // FPeeking makes LoadPage and the link handlers return while the cursor is moved through the
    // window.
    FPeeking = true;
    ds->DisableControls();
    try {
        const int first = FDataLink.FirstRecord();
        for (int r = 0; r < FItemCount && r < FDataLink.RecordCount(); ++r) {
            // The move is relative to where the cursor is now. Example: first 10, row 2, cursor at
            // 11 gives MoveBy(1).
            ds->MoveBy(first + r - ds->CursorPos());
            // The cursor did not reach the record (the data ended), so this row and all later
            // slots stay empty.
            if (ds->CursorPos() != first + r)
                break;
            FRowBookmarks[size_t(r)] = QString::fromLatin1(ds->GetBookmark());
        }
        ds->MoveBy(home - ds->CursorPos());
    } catch (...) {
        // On failure the cursor is brought back and controls are re-enabled before the error goes
        // on. A second failure while coming back is swallowed so the first error is the one
        // rethrown.
        try {
            ds->MoveBy(home - ds->CursorPos());
        } catch (...) {
        }
        ds->EnableControls();
        FPeeking = false;
        throw;
    }
    ds->EnableControls();
    FPeeking = false;
    // If the walk shifted the window, the items no longer match it. The reload is queued to run
    // from the event loop, outside the painting or selection code that asked for the bookmark.
    if (FDataLink.FirstRecord() != firstBefore)
        QMetaObject::invokeMethod(const_cast<TCustomDBListView*>(this), [self = const_cast<TCustomDBListView*>(this)] { self->LoadPage(0, false); },
                                  Qt::QueuedConnection);
    return FRowBookmarks[size_t(row)];
}

void TCustomDBListView::ApplySelectionToView()
{
    QAbstractItemView* v = FView;
    if (!v || !v->selectionModel())
        return;
    // FSyncing is restored to its earlier value rather than cleared, so a caller that already set
    // it keeps it.
    const bool wasSyncing = FSyncing;
    FSyncing = true;
    // In single-select nothing is applied here, because selection there follows focus.
    if (!FMultiSelect || FSelectedRows.Count() == 0) {
        if (FMultiSelect)
            v->selectionModel()->clearSelection();
        FSyncing = wasSyncing;
        return;
    }
    QItemSelection sel;
    int runStart = -1;
    const int last = FModel->columnCount() - 1;
    const QSet<QString> chosen(FSelectedRows.List().cbegin(), FSelectedRows.List().cend());
    // The loop runs one step past the last item. That extra step counts as unselected and closes a
    // run reaching the end. Example: items 2, 3 and 4 of 5 selected gives one range 2..4, added at
    // r=5. Each range spans every column.
    for (int r = 0; r <= FItemCount; ++r) {
        const bool on = r < FItemCount && chosen.contains(BookmarkOfRow(r));
        if (on && runStart < 0)
            runStart = r;
        if (!on && runStart >= 0) {
            sel.select(FModel->index(runStart, 0), FModel->index(r - 1, last));
            runStart = -1;
        }
    }
    v->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    FSyncing = wasSyncing;
}

// Pictures read from blob fields are kept per item from when they are first shown.
void TCustomDBListView::ClearBlobCache() { FBlobCache.clear(); }

// ---- items --------------------------------------------------------------------------------

QString TCustomDBListView::ItemText(int item, int column) const
{
    if (item < 0 || item >= FItemCount || item >= FDataLink.RecordCount())
        return {};
    TField* f = nullptr;
    // Column 0 is the caption field outside report style and the first column's field in report
    // style. Columns above 0 always come from FColumns.
    if (column > 0)
        f = column < FColumns.Count() ? FColumns.Items(column)->Field() : nullptr;
    else if (FViewStyle != vsReport)
        f = FCaptionFieldPtr;
    else
        f = FColumns.Count() > 0 ? FColumns.Items(0)->Field() : nullptr;
    if (!f)
        return {};
    QString text;
    WithRow(item, [&] {
        // A stored value its field cannot read (a database written elsewhere) shows as it is
        // stored: the list is painted from here, where nothing may be thrown.
        try {
            text = f->DisplayText();
        } catch (const EConvertError&) {
            text = f->Value().toString();
        }
    });
    // The handler may replace the text after the field's own text is read.
    if (OnGetDisplayText)
        OnGetDisplayText(const_cast<TCustomDBListView*>(this), column, text);
    return text;
}

bool TCustomDBListView::ItemChecked(int item) const
{
    // Equal checked and unchecked values could not tell the two states apart, so nothing shows as
    // checked. A null field is never checked.
    if (!FCheckFieldPtr || FValueChecked == FValueUnChecked || item < 0 || item >= FDataLink.RecordCount())
        return false;
    bool on = false;
    WithRow(item, [&] { on = !FCheckFieldPtr->IsNull() && FCheckFieldPtr->Text() == FValueChecked; });
    return on;
}

QString TCustomDBListView::ItemParam(int item) const
{
    // Parameters exist only when OnUseListItemParam was set at the last ResetItems; otherwise each
    // item's parameter is empty.
    return item >= 0 && item < int(FItemParams.size()) ? FItemParams[size_t(item)] : QString();
}

QPixmap TCustomDBListView::BlobPicture(int row, bool large) const
{
    if (row < 0 || row >= FItemCount)
        return {};
    // Cached pictures are keyed by row and dropped by ResetItems, by a scroll reload and by
    // LinkRecordChanged for that row.
    if (auto it = FBlobCache.find(row); it != FBlobCache.end())
        return it->second;
    const TImageList& list = large ? FLargeBlobs : FSmallBlobs;
    TField* f = large ? FLargeImageField : FSmallImageField;
    QImage img;
    WithRow(row, [&] {
        if (!f->IsNull())
            img.loadFromData(f->AsBytes());
    });
    // The blob is scaled into the image list's size, at least 1x1. The pixmap stays transparent
    // when the field is null or its data is not a readable image. Smoothing is used unless
    // FQuickDraw is set.
    QPixmap pm(std::max(1, list.Width()), std::max(1, list.Height()));
    pm.fill(Qt::transparent);
    if (!img.isNull()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::SmoothPixmapTransform, !FQuickDraw);
        p.drawImage(pm.rect(), img);
    }
    FBlobCache[row] = pm;
    return pm;
}

QVariant TCustomDBListView::ItemImage(int item, int column) const
{
    if (item < 0 || item >= FItemCount || item >= FDataLink.RecordCount())
        return {};
    auto* self = const_cast<TCustomDBListView*>(this);
    const bool icon = FViewStyle == vsIcon;
    int index = -1;
    QPixmap pm;
    TField* f = icon ? FLargeImageField : FSmallImageField;
    // In blob mode the picture comes from the field's data. Otherwise a numeric image field gives
    // an index into the image list; fields of other types give none (-1).
    if (icon ? FLargeBlobMode : FSmallBlobMode) {
        pm = BlobPicture(item, icon);
    } else if (f && IsNumberType(f->DataType())) {
        WithRow(item, [&] { index = f->IsNull() ? -1 : int(f->AsInteger()); });
    }
    // In report style, OnSubImageIndex may change the index for every column shown by FColumns,
    // column 0 included.
    if (!icon && FViewStyle == vsReport && OnSubImageIndex && column < FColumns.Count())
        OnSubImageIndex(self, FColumns.Items(column), index);
    if (!(icon && FLargeBlobMode) && OnSetImageIndex && column == 0)
        OnSetImageIndex(self, index);
    // The index is looked up in an image list only when no blob picture was made.
    if (pm.isNull() && index >= 0) {
        const TImageList* list = icon ? FLargeImages.data() : FSmallImages.data();
        if (list)
            pm = list->Get(index);
    }
    if (column == 0 && FStateImages) {
        int state = -1;
        if (FStateImageField)
            WithRow(item, [&] { state = FStateImageField->IsNull() ? -1 : int(FStateImageField->AsInteger()); });
        if (OnSetStateIndex)
            OnSetStateIndex(self, state);
        const QPixmap sp = state >= 0 ? FStateImages->Get(state) : QPixmap();
        if (!sp.isNull()) {
            // The state picture goes to the left of the item's picture. Example: a 16x16 state
            // image and a 32x32 picture make a 48x32 pixmap.
            QPixmap both(sp.width() + pm.width(), std::max(sp.height(), pm.height()));
            both.fill(Qt::transparent);
            QPainter p(&both);
            p.drawPixmap(0, 0, sp);
            if (!pm.isNull())
                p.drawPixmap(sp.width(), 0, pm);
            p.end();
            pm = both;
        }
    }
    return pm.isNull() ? QVariant() : QVariant(pm);
}

// ---- focus and selection ------------------------------------------------------------------

int TCustomDBListView::FocusedItem() const
{
    if (!FView || !FView->selectionModel())
        return -1;
    const QModelIndex c = FView->selectionModel()->currentIndex();
    return c.isValid() ? c.row() : -1;
}

bool TCustomDBListView::ItemSelected(int item) const
{
    if (!FView || item < 0 || item >= FItemCount)
        return false;
    return FView->selectionModel()->isSelected(FModel->index(item, 0));
}

void TCustomDBListView::SetItemSelected(int item, bool selected)
{
    if (!FView || item < 0 || item >= FItemCount)
        return;
    FView->selectionModel()->select(FModel->index(item, 0), (selected ? QItemSelectionModel::Select
                                                                      : QItemSelectionModel::Deselect)
                                                                | QItemSelectionModel::Rows);
}

int TCustomDBListView::SelCount() const
{
    if (!FView)
        return 0;
    int n = 0;
    // Each selection range adds its number of rows.
    for (const QItemSelectionRange& r : FView->selectionModel()->selection())
        n += r.height();
    return n;
}

bool TCustomDBListView::FocusedItemSelected() const { return ItemSelected(FocusedItem()); }

void TCustomDBListView::SetFocusedItemSelected(bool selected) { SetItemSelected(FocusedItem(), selected); }

// Reloading without a reset keeps the items and re-applies the remembered selection.
void TCustomDBListView::SelectionReload() { LoadPage(0, false); }

void TCustomDBListView::UnselectFocused()
{
    const int f = FocusedItem();
    if (f >= 0 && ItemSelected(f))
        SetItemSelected(f, false);
}

void TCustomDBListView::FocusItem(int item, bool select)
{
    if (!FView || item < 0 || item >= FItemCount)
        return;
    const QModelIndex idx = FModel->index(item, 0);
    // The current item is moved without touching the selection. The view scrolls only when the
    // current item actually changes.
    if (FView->selectionModel()->currentIndex() != idx) {
        FView->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        FView->scrollTo(idx);
    }
    // In single-select, the focused item becomes the only selected one; in multi-select the
    // selection is left alone.
    if (!FMultiSelect && select)
        FView->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TCustomDBListView::SyncFocus(bool select)
{
    if (!FDataLink.Active())
        return;
    const bool was = FSyncing;
    FSyncing = true;
    // Items are the window's rows, so the active record's place in the window is the item row.
    FocusItem(FDataLink.ActiveRecord(), select);
    FSyncing = was;
}

void TCustomDBListView::ScrollBy(int distance)
{
    TDataSet* ds = FDataLink.DataSet();
    if (!ds)
        return;
    const int row = FDataLink.ActiveRecord();
    // At either end of the data the dataset is pinned to its first or last record. Otherwise the
    // active record returns to the row it was on, so the records move under the focus instead of
    // the focus moving.
    FDataLink.MoveBy(distance);
    if (ds->Bof())
        ds->First();
    else if (ds->Eof())
        ds->Last();
    else if (row >= 0 && row < FDataLink.RecordCount()) {
        FDataLink.MoveBy(row - FDataLink.ActiveRecord());
        SyncFocus(false);
    }
}

int TCustomDBListView::ItemsPerLine() const
{
    // 100 stands for "every item fits in one line", and is also returned when there are no items.
    // Report style returns 0.
    if (FItemCount == 0 || !FView)
        return 100;
    if (FViewStyle == vsReport)
        return 0;
    const QRect first = FView->visualRect(FModel->index(0, 0));
    const bool columns = FViewStyle == vsList || FIconOptions.Arrangement() == iaLeft;
    int n = 1;
    for (; n < FItemCount; ++n) {
        const QRect r = FView->visualRect(FModel->index(n, 0));
        // Items are counted until one starts past the first item's right edge (column flow) or
        // below its bottom edge. Example: tops at 0, 20 and 40 with the fourth at left 150 gives 3
        // per column.
        if (columns ? r.left() >= first.right() + 1 : r.top() >= first.bottom() + 1)
            break;
    }
    return n >= FItemCount ? 100 : n;
}

// ---- reactions to the dataset -------------------------------------------------------------

void TCustomDBListView::LinkDataSetChanged()
{
    if (FLoading || FPeeking || FDestroying)
        return;
    FSavedActive = FDataLink.Active() ? FDataLink.ActiveRecord() : 0;
    // The page is measured again when the window is not full or the data was short.
    const bool reset = FDataLink.RecordCount() != FDataLink.BufferCount() || FShortData;
    LoadPage(0, reset);
    SyncFocus(true);
}

void TCustomDBListView::LinkDataSetScrolled(int distance)
{
    // FSyncing is checked here too, so moves made while the view is being synced cause no reload.
    if (FSyncing || FLoading || FPeeking || FDestroying)
        return;
    FSavedActive = FDataLink.ActiveRecord();
    if (!FDataLink.Active())
        return;
    if (distance != 0)
        LoadPage(distance, false);
    FSavedActive = FDataLink.ActiveRecord();
    // Selection follows the focus only in single-select, and only when an item is already
    // selected.
    SyncFocus(!FMultiSelect && SelCount() > 0);
    UpdateScrollBar();
}

void TCustomDBListView::LinkRecordChanged(TField* field)
{
    if (FPeeking || FDestroying)
        return;
    // While FCheckRow is set, the change belongs to that row, not to the active record.
    const int row = FCheckRow >= 0 ? FCheckRow : FDataLink.ActiveRecord();
    if (row < 0 || row >= FItemCount)
        return;
    // A null field means the whole record changed, so its picture is dropped along with any
    // image-field change.
    if (!field || field == FLargeImageField || field == FSmallImageField)
        FBlobCache.erase(row);
    FModel->RowsChanged(row, row);
}

// ---- custom drawing -----------------------------------------------------------------------

bool TCustomDBListView::IsCustomDrawn() const { return bool(OnCustomDraw) && !FLoading; }

void TCustomDBListView::DoCustomDraw(int row, QFont& font, QColor& color, QColor& bkColor)
{
    if (row < 0 || row >= FDataLink.RecordCount())
        return;
    const bool loading = FLoading, syncing = FSyncing;
    // FLoading and FSyncing are held true while the row is visited and the handler runs, so any
    // dataset notifications they cause make no reload or refocus. Both are restored on return and
    // on a throw.
    FLoading = FSyncing = true;
    try {
        WithRow(row, [&] { OnCustomDraw(this, font, color, bkColor); });
    } catch (...) {
        FLoading = loading;
        FSyncing = syncing;
        throw;
    }
    FLoading = loading;
    FSyncing = syncing;
}

void TCustomDBListView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Page capacity depends on the viewport size, so a resize reloads with a reset. With every
    // record loaded, the view's own bars handle the new size.
    if (!FLoadAllRecords && FDataLink.Active())
        LoadPage(0, true);
}
