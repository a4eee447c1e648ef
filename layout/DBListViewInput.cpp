// The data-aware list view: item changes from the user (focus, selection, check boxes,
// label edits), keys, wheel, header and drag and drop.
#include "layout/DBListView.h"

#include "layout/ListViewModel.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeView>
#include <QWheelEvent>

namespace {
bool Editing(const TDataSet* ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }
} // namespace

// Posts a pending edit before the focus goes to another window row, so the old record is stored
// before the data link moves away from it; staying on the active row keeps the edit open.
void TCustomDBListView::PostOtherRow(int row)
{
    TDataSet* ds = FDataLink.DataSet();
    if (Editing(ds) && row != FDataLink.ActiveRecord())
        ds->Post();
}

void TCustomDBListView::MoveToRow(int row)
{
    // Rows outside the window and the active row itself are ignored. Otherwise the link moves by
    // the difference: with row 2 active, a request for row 5 calls MoveBy(3).
    if (row < 0 || row >= FDataLink.RecordCount() || row == FDataLink.ActiveRecord())
        return;
    // FSyncing is held for the move so that OnCurrentChanged, OnSelectionChanged and
    // SelectionSyncing treat the changes the move causes as coming from the data, not the user.
    // The earlier value comes back, also when the move throws.
    const bool was = FSyncing;
    FSyncing = true;
    try {
        FDataLink.MoveBy(row - FDataLink.ActiveRecord());
    } catch (...) {
        FSyncing = was;
        throw;
    }
    FSyncing = was;
}

// ---- item changes -------------------------------------------------------------------------

void TCustomDBListView::OnCurrentChanged(const QModelIndex& current, const QModelIndex&)
{
    // Reacts only to focus changes from the user: loads, syncs and row peeks also move the view's
    // current index.
    if (FLoading || FSyncing || FPeeking || !FDataLink.Active() || !current.isValid())
        return;
    RunCommand([&] {
        PostOtherRow(current.row());
        MoveToRow(current.row());
    });
}

void TCustomDBListView::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Mirrors the view's selection into SelectedRows by bookmark, only with MultiSelect.
    if (FLoading || FSyncing || FPeeking || !FMultiSelect || !FDataLink.Active())
        return;
    RunCommand([&] {
        TDataSet* ds = FDataLink.DataSet();
        // A pending edit is posted first, because changing the selection may move the active
        // record.
        if (Editing(ds))
            ds->Post();
        FSyncing = true;
        try {
            // Deselections are applied before selections, so a row named in both ends up selected.
            for (const QItemSelectionRange& r : deselected)
                for (int row = r.top(); row <= r.bottom(); ++row)
                    FSelectedRows.SetRowSelected(BookmarkOfRow(row), false);
            for (const QItemSelectionRange& r : selected)
                for (int row = r.top(); row <= r.bottom(); ++row)
                    FSelectedRows.SetRowSelected(BookmarkOfRow(row), true);
        } catch (...) {
            FSyncing = false;
            throw;
        }
        FSyncing = false;
    });
}

void TCustomDBListView::ToggleCheck(int item, bool checked)
{
    TDataSet* ds = FDataLink.DataSet();
    // Without a check field, or when both values are equal, checked and unchecked cannot be told
    // apart and no write is made. Rows outside the window are ignored.
    if (!FDataLink.Active() || !FCheckFieldPtr || FValueChecked == FValueUnChecked || item < 0
        || item >= FDataLink.RecordCount())
        return;
    // A click that agrees with what the box already shows writes nothing.
    if (ItemChecked(item) == checked)
        return;
    // The row is made active first so the check field reads and writes that record.
    PostOtherRow(item);
    MoveToRow(item);
    if (FReadOnly)
        return;   // the box shows the field again
    const QString text = FCheckFieldPtr->IsNull() ? QString() : FCheckFieldPtr->Text();
    enum { None, Checked, Unchecked, Null } write = None;
    // Checking writes ValueChecked unless the field already holds it. Unchecking writes only when
    // the field holds ValueChecked. Example: with ValueUnChecked "null", unchecking "True" clears
    // the field. Unchecking "Maybe" writes nothing.
    if (checked && text != FValueChecked)
        write = Checked;
    else if (!checked && text == FValueChecked)
        write = FValueUnChecked.isEmpty() || FValueUnChecked.toUpper() == QLatin1String("NULL") ? Null : Unchecked;
    if (write == None)
        return;
    // An edit already in progress stays open. Otherwise the record is edited and posted here, but
    // only when both dataset and field allow changes.
    const bool wasEditing = Editing(ds);
    if (!wasEditing && (!ds->CanModify() || !FCheckFieldPtr->CanModify()))
        return;
    // FCheckRow marks the row being written. FLoading and FSyncing keep view callbacks and
    // painting (see eventFilter) out until the page is reloaded.
    FCheckRow = FDataLink.ActiveRecord();
    FLoading = FSyncing = true;
    try {
        if (!wasEditing)
            ds->Edit();
        if (write == Null)
            FCheckFieldPtr->Clear();
        else
            FCheckFieldPtr->SetText(write == Checked ? FValueChecked : FValueUnChecked);
        if (!wasEditing)
            ds->Post();
    } catch (...) {
        // A write that fails leaves the stored record as it was.
        if (!wasEditing && Editing(ds))
            ds->Cancel();
        FCheckRow = -1;
        FLoading = FSyncing = false;
        // The page is reloaded either way so every item shows the stored values.
        LoadPage(0, false);
        throw;
    }
    FCheckRow = -1;
    FLoading = FSyncing = false;
    LoadPage(0, false);
}

bool TCustomDBListView::CanStartLabelEdit()
{
    TDataSet* ds = FDataLink.DataSet();
    // Read-only views, inactive links and unmodifiable datasets never start an edit. OnEditing may
    // still refuse it through allow.
    if (FReadOnly || !FDataLink.Active() || !ds->CanModify())
        return false;
    bool allow = true;
    // A handler that fails refuses the edit (its error is shown).
    if (OnEditing && !RunCommand([&] { OnEditing(this, allow); }))
        return false;
    return allow;
}

bool TCustomDBListView::AcceptLabelChar(QChar c)
{
    TField* f = CaptionTargetField();
    // Without a target field every character passes.
    if (!f)
        return true;
    // A read-only field refuses characters silently. Only invalid printable characters beep.
    if (f->ReadOnly())
        return false;
    // Control characters (code below 32) skip the field's check, so keys such as backspace always
    // pass.
    if (c.unicode() >= 32 && !f->IsValidChar(c)) {
        Services().Beep();
        return false;
    }
    TDataSet* ds = FDataLink.DataSet();
    // The first accepted character of an unchanged browsing record puts the dataset into edit
    // state.
    if (ds && ds->State() == dsBrowse && !ds->Modified() && ds->CanModify())
        ds->Edit();
    return true;
}

void TCustomDBListView::CommitLabelEdit(int item, const QString& text)
{
    if (item < 0 || item >= FItemCount)
        return;
    // OnEdited may change FEditText, and the changed text is what is written.
    FEditText = text;
    if (OnEdited)
        OnEdited(this, FEditText);
    TDataSet* ds = FDataLink.DataSet();
    TField* f = CaptionTargetField();
    if (FDataLink.Active() && ds->CanModify() && f) {
        PostOtherRow(item);
        MoveToRow(item);
        // Equal text writes nothing. This method never posts, so a write leaves the record in edit
        // state; moving to another row later posts it through PostOtherRow.
        if (f->Text() != FEditText) {
            const bool wasEditing = Editing(ds);
            if (!wasEditing)
                ds->Edit();
            try {
                f->SetText(FEditText);
            } catch (...) {
                // Only an edit started here is cancelled when the write fails.
                if (!wasEditing)
                    ds->Cancel();
                throw;
            }
        }
    }
    // The item is repainted even when nothing was written, so the view shows the field's text
    // again.
    FModel->RowsChanged(item, item);
}

// ---- keys and wheel -----------------------------------------------------------------------

bool TCustomDBListView::HandleKey(QKeyEvent* e)
{
    // The key is remembered before any check, even for keys handled below.
    FLastKey = e->key();
    TDataSet* ds = FDataLink.DataSet();
    QWidget* focus = QApplication::focusWidget();
    // When focus is inside the view but not on it, the label edit box has it and keys stay there.
    const bool labelEdit = FView && focus && focus != FView.data() && FView->isAncestorOf(focus);
    // With every record loaded the view does its own navigation.
    if (!FDataLink.Active() || FLoadAllRecords || labelEdit)
        return false;
    const int row = FDataLink.ActiveRecord();
    const int last = FDataLink.RecordCount() - 1;
    const bool report = FViewStyle == vsReport;
    const bool columns = FViewStyle == vsList || (FViewStyle != vsReport && FIconOptions.Arrangement() == iaLeft);
    const int perLine = ItemsPerLine();
    int move = 0;
    bool absolute = false, toLast = false;
    switch (e->key()) {
    // Page keys move the dataset by the number of records in the window.
    case Qt::Key_PageUp: move = -FDataLink.RecordCount(); break;
    case Qt::Key_PageDown: move = FDataLink.RecordCount(); break;
    case Qt::Key_Home: absolute = true; break;
    case Qt::Key_End: absolute = toLast = true; break;
    case Qt::Key_Up:
        // Only a key at the edge of the page moves the dataset. Report and column arrangements
        // step by one item, icon rows step by a line. Example: perLine 4 and row 2 give move -4.
        if ((report || columns) ? row == 0 : row < perLine)
            move = report || columns ? -1 : -perLine;
        break;
    case Qt::Key_Down:
        // Example: last 11, perLine 4 and row 8 give 8 > 7, so the dataset moves by 4.
        if ((report || columns) ? row == last : row > last - perLine)
            move = report || columns ? 1 : perLine;
        break;
    case Qt::Key_Left:
        // In a column arrangement items run down columns, so Left and Right step by a column of
        // perLine items. In icon rows these keys never move the dataset.
        if (report ? row == 0 : (columns && row < perLine))
            move = report ? -1 : -perLine;
        break;
    case Qt::Key_Right:
        if (report ? row == last : (columns && row > last - perLine))
            move = report ? 1 : perLine;
        break;
    default:
        return false;
    }
    if (!absolute && move == 0)
        return false;   // the view moves the focus inside the page
    const bool extend = FMultiSelect && (e->modifiers() & Qt::ShiftModifier);
    // A plain navigation key drops the multi-selection, Ctrl keeps it and Shift extends it.
    if (FMultiSelect && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        FSelectedRows.Clear();
    FNavigating = true;
    RunCommand([&] {
        if (absolute)
            toLast ? ds->Last() : ds->First();
        else
            FDataLink.MoveBy(move);
        // The new current record is selected unless only Ctrl was held.
        if (FMultiSelect && (extend || !(e->modifiers() & Qt::ControlModifier)))
            FSelectedRows.SetCurrentRowSelected(true);
        // The page is rebuilt around the new active record.
        LoadPage(0, false);
    });
    FNavigating = false;
    return true;
}

bool TCustomDBListView::HandleWheel(QWheelEvent* e)
{
    // With every record loaded the view scrolls itself; over a page the wheel moves the data.
    if (!FDataLink.Active() || FLoadAllRecords)
        return false;
    // Each wheel event moves exactly one record, whatever the delta's size. Turning away from the
    // user moves back.
    const int delta = e->angleDelta().y();
    if (delta == 0)
        return false;
    RunCommand([&] { FDataLink.MoveBy(delta > 0 ? -1 : 1); });
    return true;
}

// ---- header -------------------------------------------------------------------------------

void TCustomDBListView::HeaderSectionResized(int logical, int, int newSize)
{
    // Width changes during a load come from building the page, not the user, and are not stored.
    if (FLoading || logical < 0 || logical >= FColumns.Count())
        return;
    FColumns.Items(logical)->StoreWidth(newSize);
    if (OnColumnWidthChanged)
        RunCommand([&] { OnColumnWidthChanged(this, FColumns.Items(logical)); });
}

void TCustomDBListView::HeaderSectionMoved(int, int oldVisual, int newVisual)
{
    auto* tree = qobject_cast<QTreeView*>(FView.data());
    if (!tree || newVisual < 0 || newVisual >= FColumns.Count() || oldVisual >= FColumns.Count())
        return;
    // The collection's order is the order shown: move the column item, keep sections logical.
    {
        // The header is moved back with its signals blocked, so this handler does not run again.
        // Example: dragging column 0 to place 2 restores the section, then calls FColumns.Move(0,
        // 2).
        const QSignalBlocker block(tree->header());
        tree->header()->moveSection(newVisual, oldVisual);
    }
    FColumns.Move(oldVisual, newVisual);
    // The sections are rebuilt from the new column order, and every row is repainted.
    RebuildColumns();
    FModel->RowsChanged(0, FItemCount - 1);
}

void TCustomDBListView::HeaderSectionClicked(int logical)
{
    // Clicks on sections with no matching column are ignored.
    if (logical >= 0 && logical < FColumns.Count())
        RunCommand([&] { ColumnClicked(FColumns.Items(logical)); });
}

void TCustomDBListView::ColumnClicked(TDBListColumn* column)
{
    if (OnColumnClick)
        OnColumnClick(this, column);
}

// ---- drag and drop ------------------------------------------------------------------------

void TCustomDBListView::DragOverAt(const QPoint& pos)
{
    int item = -1;
    if (FView) {
        const QModelIndex idx = FView->indexAt(pos);
        item = idx.isValid() ? idx.row() : -1;
    }
    // Positions off any item clear the target bookmark. The bookmark is only read again when the
    // target item changes.
    if (item < 0 || item >= FDataLink.RecordCount()) {
        FDropTargetBookmark.clear();
        item = -1;
    } else if (item != FDropTarget) {
        FDropTargetBookmark = BookmarkOfRow(item);
    }
    // The old and the new target rows are repainted, so the mark moves with the drag.
    if (item != FDropTarget) {
        const int old = FDropTarget;
        FDropTarget = item;
        FModel->RowsChanged(old, old);
        FModel->RowsChanged(item, item);
    }
}

void TCustomDBListView::DragLeave()
{
    const int old = FDropTarget;
    // The bookmark is kept here; Drop clears it after the drop handler has seen it.
    FDropTarget = -1;
    FModel->RowsChanged(old, old);
}

// ---- events from the view -----------------------------------------------------------------

bool TCustomDBListView::eventFilter(QObject* watched, QEvent* event)
{
    if (!FView)
        return QFrame::eventFilter(watched, event);
    // Only key presses on the view itself are filtered. Others pass on.
    if (watched == FView.data() && event->type() == QEvent::KeyPress)
        return HandleKey(static_cast<QKeyEvent*>(event));
    if (watched != FView->viewport())
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // Painting is swallowed while a load runs.
        return FLoading;   // no half-built page on screen
    case QEvent::Wheel:
        return HandleWheel(static_cast<QWheelEvent*>(event));
    case QEvent::MouseButtonRelease: {
        // Over a page, a plain click that left at most one item selected starts the
        // selection of records over: records off the page are dropped too.
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && FMultiSelect && !FLoadAllRecords && SelCount() < 2
            && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
            && SelCount() != FSelectedRows.Count()) {
            FSelectedRows.Clear();
            const int f = FocusedItem();
            // The focused item's bookmark is kept only when it is still selected.
            if (f >= 0 && ItemSelected(f))
                FSelectedRows.SetRowSelected(BookmarkOfRow(f), true);
        }
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        const QPoint p = e->position().toPoint();
        DragOverAt(p);
        bool accept = false;
        // A failing OnDragOver handler refuses the drop, and without a handler drops are refused.
        if (OnDragOver && !RunCommand([&] { OnDragOver(this, e->source(), p.x(), p.y(), accept); }))
            accept = false;
        if (accept)
            e->acceptProposedAction();
        else
            e->ignore();
        // Drag events are consumed here, so the view's own drag handling never sees them.
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QPoint p = e->position().toPoint();
        DragOverAt(p);
        if (OnDragDrop)
            RunCommand([&] { OnDragDrop(this, e->source(), p.x(), p.y()); });
        // A drop is accepted whatever OnDragDrop does.
        e->acceptProposedAction();
        DragLeave();
        FDropTargetBookmark.clear();
        return true;
    }
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void TCustomDBListView::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    // Focus is handed to the inner view, so its key presses reach HandleKey through eventFilter.
    if (FView)
        FView->setFocus();
}
