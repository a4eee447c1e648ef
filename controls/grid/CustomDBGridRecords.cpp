// The data grid's record window: one buffered record per visible row, the row count, the
// current row following the dataset, scrolling, the vertical bar (0..200 or 0..4), the row
// and footer checks and the write-back of the editor's text.
#include "controls/grid/CustomDBGrid.h"
#include "controls/grid/GridScrollMapping.h"
#include "data/DataSetHelpers.h"
#include "data/DateHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QScrollBar>
#include <cmath>

namespace {
// The dataset's bookmark comparison: 0 and 2 both mean the same record.
bool SameBookmark(TDataSet* ds, const TBookmark& a, const TBookmark& b)
{
    const int r = ds->CompareBookmarks(a, b);
    return r == 0 || r == 2;
}

// The source a footer follows: the dataset's own data source, or else its master.
TDataSource* FooterSourceOf(TDataSet* ds)
{
    TDataSource* source = GetDataSetDataSource(ds);
    return source ? source : GetDataSetMasterSource(ds);
}

// Keeps a flag's value from construction and writes it back when the scope ends, so early returns
// and exceptions leave the flag as they found it. In CheckRowChanged this makes
// FRowChangeSignalled true only for the rest of that call, after RowChanged has run.
struct TFlagRestore {
    bool& Flag;
    bool Saved;
    explicit TFlagRestore(bool& f) : Flag(f), Saved(f) {}
    ~TFlagRestore() { Flag = Saved; }
};
}

void TdaCustomDBGrid::UpdateRowCount()
{
    // UpdateActive can call UpdateRowCount again; the flag makes that inner call return at once
    // instead of recursing.
    if (FInUpdateRowCount)
        return;
    TFlagRestore restore(FInUpdateRowCount);
    FInUpdateRowCount = true;
    // SetFixedRows clamps to RowCount() - 1, so at least one row must follow the titles. For
    // example, with FTitleOffset 1 and RowCount 1 the count becomes 2 and one fixed row is
    // accepted.
    if (FTitleOffset >= RowCount())
        SetRowCount(FTitleOffset + 1);
    SetFixedRows(FTitleOffset);
    TdaGridDataLink* link = FDataLink.get();
    if (link->Active() && link->RecordCount() > 0) {
        // A full grid's rows tell how many records the window holds.
        SetRowCount(1000);
        const int visible = VisibleRowCount();
        // The buffer is about to shrink below the current row. For example, with 10 visible rows,
        // a buffer of 15, FTitleOffset 1 and Row 12, 12 >= 11 holds, so the grid is redrawn and a
        // top-row change is reported.
        if (visible < link->BufferCount() && Row() >= visible + FTitleOffset) {
            InvalidateGrid();
            TopRowChanged();
        }
        // The buffer holds exactly as many records as fit on screen. The row count then follows
        // the records the link actually holds, plus the titles.
        link->SetBufferCount(visible);
        SetRowCount(link->RecordCount() + FTitleOffset);
        UpdateActive();
    } else {
        // With an inactive link or no records, one empty data row stays below the titles.
        SetRowCount(FTitleOffset + 1);
    }
}

void TdaCustomDBGrid::UpdateActive()
{
    TdaGridDataLink* link = FDataLink.get();
    if (!link->Active())
        return;
    // An empty dataset has no active record; its row is still the first data row.
    int r = std::max(link->ActiveRecord(), 0) + FTitleOffset;
    if (r != Row()) {
        if (!(FOptions & dgAlwaysShowEditor))
            HideEditor();
        // If the active record's row lies past the visible rows, the rows are counted again and
        // the focus goes to the last visible data row. For example, with 10 visible rows and
        // FTitleOffset 1, r becomes 10.
        if (VisibleRowCount() < r) {
            UpdateRowCount();
            r = VisibleRowCount() + FTitleOffset - 1;
        }
        // The anchor is not moved and the view is not scrolled; only the current row follows the
        // dataset.
        FocusCell(Col(), r, false, false);
    }
    TField* f = SelectedField();
    // The editor is redrawn only when the field's text differs from the editor text.
    if (f && f->Text() != FEditText)
        InvalidateEditor();
}

void TdaCustomDBGrid::Scroll(int distance)
{
    if (!HandleAllocated())
        return;
    const int oldRow = Row();
    UpdateScrollBar();
    UpdateActive();
    // UpdateActive may have moved Row, so both the old and the new current row are redrawn.
    InvalidateRow(oldRow);
    InvalidateRow(Row());
    HideEditor();
    if (distance != 0) {
        HideCellControl();
        // This is measured before the full invalidation. A jump longer than a page returns right
        // after it, with no immediate repaint, no TopRowChanged and no CheckRowChanged in this
        // call.
        const bool tooFar = std::abs(distance) > VisibleRowCount();
        // The data area shows other records: it is drawn again (no pixels are moved).
        InvalidateGrid();
        // HideEditor ran above; with dgAlwaysShowEditor the editor comes back, except over a cell
        // control or a memo cell.
        if ((FOptions & dgAlwaysShowEditor) && !UsesCellControl() && !IsMemoCell(Col()))
            ShowEditor();
        if (tooFar)
            return;
    }
    // A synchronous repaint, skipped while a tab move is running or the grid is hidden.
    if (!FTabMoveActive && isVisible())
        viewport()->repaint();
    if (distance != 0)
        TopRowChanged();
    CheckRowChanged();
}

void TdaCustomDBGrid::DataChanged()
{
    if (!HandleAllocated())
        return;
    // The footer is checked before the rows are rebuilt. The row count comes before
    // UpdateScrollBar and UpdateActive, so the buffer size is current when the active record is
    // mapped to a row.
    CheckFooter();
    // In browse state the cell control is hidden unless KeepCellControl asks to keep it.
    if (DataSource() && DataSource()->State() == dsBrowse && !KeepCellControl)
        HideCellControl();
    UpdateRowCount();
    UpdateScrollBar();
    UpdateActive();
    InvalidateEditor();
    InvalidateGrid();
    CheckRowChanged();
}

// ---- the vertical bar ------------------------------------------------------------------------

void TdaCustomDBGrid::UpdateVertScrollBar() { UpdateScrollBar(); }

// The bar shows the dataset's position, not grid rows. Its range comes from GridScrollMax, its
// page step is 1, and its position comes from GridScrollPosition.
void TdaCustomDBGrid::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    if (!FShowVertScrollBar) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    if (!HandleAllocated())
        return;
    TDataSet* ds = DataSet();
    if (!FDataLink->Active() || !ds) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    TGridScrollState s;
    s.Sequenced = ds->IsSequenced();
    if (s.Sequenced) {
        // The cursor position is updated before the count and record number are read. A set that
        // is not sequenced leaves both unset, so only Bof and Eof count.
        ds->UpdateCursorPos();
        s.RecordCount = ds->RecordCount();
        s.RecNo = ds->RecNo();
    }
    s.Bof = ds->Bof();
    s.Eof = ds->Eof();
    const int max = GridScrollMax(s.Sequenced);
    // The range is set only when it differs, which avoids needless bar updates.
    if (bar->maximum() != max || bar->minimum() != 0)
        bar->setRange(0, max);
    bar->setPageStep(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetVertScrollPosition(GridScrollPosition(s));
}

void TdaCustomDBGrid::VertScrollAction(int action)
{
    if (!AcquireFocus())
        return;
    TdaGridDataLink* link = FDataLink.get();
    TDataSet* ds = DataSet();
    if (!link->Active() || !ds)
        return;
    const bool inserting = ds->State() == dsInsert;
    // An inserted record that neither the dataset nor the link has modified.
    const bool untouchedInsert = inserting && !ds->Modified() && !link->Modified();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        // Moving up from an untouched insert at Eof cancels it instead of moving. At Bof with a
        // later buffered record active, MoveBy(-1) steps back inside the buffer.
        if (untouchedInsert && ds->Eof())
            ds->Cancel();
        else if (ds->Bof() && link->ActiveRecord() > 0)
            ds->MoveBy(-1);
        else
            ds->Prior();
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        // Moving down on an untouched insert cancels it only when not at Eof; at Eof nothing
        // happens.
        if (untouchedInsert) {
            if (!ds->Eof())
                ds->Cancel();
        } else if (ds->Eof() && link->ActiveRecord() >= 0 && link->ActiveRecord() < link->RecordCount() - 1 && !inserting) {
            ds->MoveBy(1);
        } else {
            ds->Next();
        }
        break;
    // Page steps move the link by one screen of records.
    case QAbstractSlider::SliderPageStepSub: link->MoveBy(-VisibleRowCount()); break;
    case QAbstractSlider::SliderPageStepAdd: link->MoveBy(VisibleRowCount()); break;
    case QAbstractSlider::SliderToMinimum: ds->First(); break;
    case QAbstractSlider::SliderToMaximum: ds->Last(); break;
    default: break;
    }
}

void TdaCustomDBGrid::VertThumbReleased(int position)
{
    if (!AcquireFocus())
        return;
    TDataSet* ds = DataSet();
    if (!FDataLink->Active() || !ds)
        return;
    const TGridThumbAction a = GridThumbAction(ds->IsSequenced(), position, ds->RecordCount());
    switch (a.Move) {
    case TGridThumbMove::First: ds->First(); break;
    case TGridThumbMove::Last: ds->Last(); break;
    case TGridThumbMove::PageUp: FDataLink->MoveBy(-VisibleRowCount()); break;
    case TGridThumbMove::PageDown: FDataLink->MoveBy(VisibleRowCount()); break;
    case TGridThumbMove::ToRecNo:
        // Edits are posted or cancelled by CheckBrowseMode before jumping. The target is then
        // computed as if the set were sequenced, and Resync reloads the buffer around it.
        ds->CheckBrowseMode();
        ds->SetRecNo(GridThumbAction(true, position, ds->RecordCount()).RecNo);
        ds->Resync();
        break;
    case TGridThumbMove::None: break;
    }
}

// ---- row, cell and footer notifications --------------------------------------------------------

void TdaCustomDBGrid::CheckRowChanged()
{
    TFlagRestore restore(FRowChangeSignalled);
    TDataSet* ds = DataSet();
    // Row tracking runs only while one of the three handlers is set. An empty stored bookmark
    // counts as a change, and the new bookmark is kept every time.
    if (ds && ds->Active() && (OnRowChanged || OnCellChanged || OnUpdateFooter)) {
        const TBookmark b = ds->GetBookmark();
        if (FLastRowBookmark.isEmpty() || !SameBookmark(ds, b, FLastRowBookmark)) {
            RowChanged();
            FRowChangeSignalled = true;
        }
        FLastRowBookmark = b;
    }
    // ColEnter's CellChanged is skipped when RowChanged already ran in this call, because
    // FRowChangeSignalled is still true until the scope ends.
    if (FShowControlPending) {
        FShowControlPending = false;
        ColEnter();
        UpdateFooter();
    }
}

void TdaCustomDBGrid::RowChanged()
{
    if (OnRowChanged)
        OnRowChanged(this);
    CellChanged();
}

void TdaCustomDBGrid::CellChanged()
{
    // This prevents a second OnCellChanged in the same CheckRowChanged after RowChanged has
    // already fired one.
    if (!FRowChangeSignalled && OnCellChanged)
        OnCellChanged(this);
}

void TdaCustomDBGrid::TopRowChanged()
{
    if (OnTopRowChanged)
        OnTopRowChanged(this);
}

void TdaCustomDBGrid::FieldChanged(TField* field)
{
    if (OnFieldChanged)
        OnFieldChanged(this, field);
}

void TdaCustomDBGrid::UpdateFooter()
{
    if (OnUpdateFooter)
        OnUpdateFooter(this);
}

void TdaCustomDBGrid::ColEnter()
{
    if (OnColEnter)
        OnColEnter(this);
    CellChanged();
}

void TdaCustomDBGrid::DoColExit()
{
    if (OnColExit)
        OnColExit(this);
}

void TdaCustomDBGrid::CheckFooter()
{
    // Footers are checked only with a handler, a window, and a source in browse state.
    if (!OnUpdateFooter || !HandleAllocated() || !DataSource() || DataSource()->State() != dsBrowse)
        return;
    TDataSet* ds = DataSet();
    // The footer becomes dirty when the followed source's bookmark has moved. An empty bookmark
    // leaves FFooterBookmark unchanged.
    if (!FooterDirty) {
        TDataSource* master = FooterSourceOf(ds);
        TDataSet* mds = master ? master->DataSet() : nullptr;
        if (mds && mds->Active()) {
            const TBookmark b = mds->GetBookmark();
            if (!b.isEmpty()) {
                if (!SameBookmark(mds, b, FFooterBookmark))
                    FooterDirty = true;
                FFooterBookmark = b;
            }
        }
        // A stored row bookmark the dataset no longer accepts also marks the footer dirty.
        if (!FooterDirty && !FLastRowBookmark.isEmpty() && !ds->BookmarkValid(FLastRowBookmark))
            FooterDirty = true;
    }
    // Each dirty state fires UpdateFooter once and is then cleared.
    if (FooterDirty) {
        UpdateFooter();
        FooterDirty = false;
    }
}

// ---- cells, editor text and the write-back ------------------------------------------------------

void TdaCustomDBGrid::InvalidateField(TField* field)
{
    if (!HandleAllocated())
        return;
    // With no field the whole current row is redrawn; otherwise only the first column showing that
    // field, shifted by the indicator column.
    if (!field) {
        InvalidateRow(Row());
    } else {
        for (int i = 0; i < DataColumnCount(); ++i)
            if (GetColumnField(i) == field) {
                InvalidateCell(i + FIndicatorOffset, Row());
                break;
            }
    }
    TField* selected = SelectedField();
    if ((!field || field == selected) && selected && selected->Text() != FEditText)
        InvalidateEditor();
}

void TdaCustomDBGrid::InvalidateIndicator()
{
    // The indicator is column 0 of the current row.
    if (FOptions & dgIndicator)
        InvalidateCell(0, Row());
}

void TdaCustomDBGrid::UpdateData() { FDataLink->UpdateData(); }

// Writes the editor text into the selected field between BeginWriteBack and EndWriteBack. On an
// exception EndWriteBack(field, false) runs before rethrowing; otherwise it ends with true.
void TdaCustomDBGrid::UpdateFieldFromEditor()
{
    if (DataColumnCount() == 0)
        return;
    TField* field = SelectedField();
    if (!field)
        return;
    BeginWriteBack(field);
    try {
        if (!dynamic_cast<TDateTimeField*>(field) || !IsDateText(FEditText)) {
            field->SetText(FEditText);
        } else {
            // Dates typed with a two-digit year or a month name are read by the library's
            // reader (two-digit years through the epoch), not by the platform's.
            TDateTime date = 0;
            // If no leading date can be read, the field is left unchanged, yet the write-back
            // still ends with true.
            if (ScanLeadingDate(FEditText, date)) {
                const TDateTime whole = TextToDateTimeOrZero(FEditText);
                // The date part comes from the scan and the time from the fraction of the full
                // parse. For example, whole = 12.25 adds 0.25 to the scanned date.
                field->SetAsDateTime(date + (whole - std::trunc(whole)));
            }
        }
    } catch (...) {
        EndWriteBack(field, false);
        throw;
    }
    EndWriteBack(field, true);
}
