// TdaDBGrid's record selection: bookmarks of the selected records (kept in the order they
// were selected, with a set for the look-ups), the row flags painted from them, the range
// anchor for Shift-clicks, and the "selected" check-box column.
//
// Bookmarks are compared as the dataset compares them (CompareBookmarks, by position in the
// current order). A record has one bookmark, so "equal" is also "the same bytes": the set
// answers whether a record is selected without walking the list.
#include "controls/grid/CellControlRules.h"
#include "controls/grid/DBGrid.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/StringHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace {
bool SameRecord(TDataSet* ds, const TBookmark& a, const TBookmark& b)
{
    const int r = ds->CompareBookmarks(a, b);
    return r == 0 || r == 2;
}

// The link's active record for a moment, put back also when something fails.
class TActiveRowScope {
public:
    explicit TActiveRowScope(TdaGridDataLink* link) : FLink(link), FSaved(link->ActiveRecord()) {}
    ~TActiveRowScope() { FLink->SetActiveRecord(FSaved); }
    TActiveRowScope(const TActiveRowScope&) = delete;
    TActiveRowScope& operator=(const TActiveRowScope&) = delete;

private:
    TdaGridDataLink* FLink;
    int FSaved;
};

// The dataset's controls disabled for the scope.
class TControlsOff {
public:
    explicit TControlsOff(TDataSet* ds) : FDs(ds) { FDs->DisableControls(); }
    ~TControlsOff() { FDs->EnableControls(); }
    TControlsOff(const TControlsOff&) = delete;
    TControlsOff& operator=(const TControlsOff&) = delete;

private:
    TDataSet* FDs;
};
}

void TdaDBGrid::AddSelected(const TBookmark& bookmark)
{
    if (bookmark.isEmpty() || FSelectedSet.contains(bookmark))
        return;
    FSelectedSet.insert(bookmark);
    FSelectedOrder.push_back(bookmark);
}

void TdaDBGrid::RemoveSelected(const TBookmark& bookmark)
{
    if (!FSelectedSet.remove(bookmark))
        return;
    FSelectedOrder.erase(std::find(FSelectedOrder.begin(), FSelectedOrder.end(), bookmark));
}

void TdaDBGrid::DropSelectedBetween(const TBookmark& low, const TBookmark& high)
{
    TDataSet* ds = DataSet();
    std::vector<TBookmark> kept;
    kept.reserve(FSelectedOrder.size());
    for (const TBookmark& b : FSelectedOrder) {
        const int fromLow = ds->CompareBookmarks(b, low), toHigh = ds->CompareBookmarks(b, high);
        const bool inside = (fromLow >= 0 || fromLow == 2) && (toHigh <= 0 || toHigh == 2);
        if (inside)
            FSelectedSet.remove(b);
        else
            kept.push_back(b);
    }
    if (kept.size() != FSelectedOrder.size())
        InvalidateGrid();
    FSelectedOrder = std::move(kept);
}

void TdaDBGrid::SelectAll()
{
    FSelectedOrder.clear();
    FSelectedSet.clear();
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) {
        InvalidateGrid();
        return;
    }
    {
        TControlsOff off(ds);
        const TBookmark back = ds->GetBookmark();
        try {
            FSelectedOrder.reserve(size_t(ds->RecordCount()));
            FSelectedSet.reserve(ds->RecordCount());
            for (ds->First(); !ds->Eof(); ds->Next())
                AddSelected(ds->GetBookmark());
        } catch (...) {
            if (!back.isEmpty() && ds->BookmarkValid(back))
                ds->GotoBookmark(back);
            throw;
        }
        if (!back.isEmpty() && ds->BookmarkValid(back))
            ds->GotoBookmark(back);
    }
    InvalidateGrid();
}

void TdaDBGrid::UnselectAll()
{
    FSelectedOrder.clear();
    FSelectedSet.clear();
    InvalidateGrid();
    const int rows = DataLink()->Active() ? VisibleRowCount() : 0;
    FRowFlags.clear();
    for (int i = 0; i < rows; ++i)
        FRowFlags << QStringLiteral("F");
}

bool TdaDBGrid::IsRecordSelected() const
{
    TDataSet* ds = DataSet();
    if (!ds || !DataLink()->Active() || ds->State() != dsBrowse || FSelectedSet.isEmpty())
        return false;
    return InSelection(ds->ActiveBookmark());
}

bool TdaDBGrid::IsRowSelected(int dataRow) const
{
    return dataRow >= 0 && dataRow < FRowFlags.size() && FRowFlags[dataRow] == QLatin1String("T");
}

void TdaDBGrid::RefreshSelectedRows()
{
    FRowFlags.clear();
    TdaGridDataLink* link = DataLink();
    const int rows = link->Active() ? VisibleRowCount() : 0;
    if (FSelectedSet.isEmpty() || !link->Active()) {
        for (int i = 0; i < rows; ++i)
            FRowFlags << QStringLiteral("F");
        return;
    }
    TActiveRowScope scope(link);
    const int records = link->RecordCount();
    for (int i = 0; i < rows; ++i) {
        bool selected = false;
        if (i < records) {
            link->SetActiveRecord(i);
            selected = IsRecordSelected();
        }
        FRowFlags << (selected ? QStringLiteral("T") : QStringLiteral("F"));
    }
}

void TdaDBGrid::SelectRecord()
{
    TDataSet* ds = DataSet();
    if (!ds || !DataLink()->Active())
        return;
    if (FRangeAnchorSet) {
        ds->CheckBrowseMode();
        FRangeAnchor = ds->GetBookmark();
        FAnchorReplaced = true;
    }
    ds->CheckBrowseMode();
    RefreshSelectedRows();
    if (IsRecordSelected())
        return;
    bool accept = true;
    if (OnMultiSelectRecord)
        OnMultiSelectRecord(this, true, accept);
    if (!accept)
        return;
    AddSelected(ds->GetBookmark());
    InvalidateRow(Row());
}

void TdaDBGrid::UnselectRecord()
{
    TDataSet* ds = DataSet();
    if (!ds || !IsRecordSelected())
        return;
    bool accept = true;
    if (OnMultiSelectRecord)
        OnMultiSelectRecord(this, false, accept);
    if (!accept)
        return;
    const TBookmark current = ds->GetBookmark();
    for (const TBookmark& b : FSelectedOrder)
        if (SameRecord(ds, b, current)) {
            RemoveSelected(TBookmark(b));
            break;
        }
    InvalidateRow(Row());
}

void TdaDBGrid::SelectRange(const TBookmark& current, const TBookmark& anchor)
{
    TDataSet* ds = DataSet();
    TdaGridDataLink* link = DataLink();
    if (!ds || !link->Active() || current.isEmpty() || anchor.isEmpty())
        return;
    const int row = link->ActiveRecord();
    {
        TControlsOff off(ds);
        // From the earlier of the two records down to the later one.
        const bool currentFirst = ds->CompareBookmarks(current, anchor) < 0;
        const TBookmark& from = currentFirst ? current : anchor;
        const TBookmark& to = currentFirst ? anchor : current;
        try {
            ds->GotoBookmark(from);
            DropSelectedBetween(from, to);
            while (!ds->Eof()) {
                const TBookmark b = ds->GetBookmark();
                AddSelected(b);
                if (SameRecord(ds, b, to))
                    break;
                ds->Next();
            }
        } catch (...) {
            // What was added stays; the clicked record is made current again below.
        }
        if (ds->BookmarkValid(current))
            ds->GotoBookmark(current);
    }
    // The clicked record stands on the screen row where it was clicked.
    const int now = link->ActiveRecord();
    if (now != row && row >= 0) {
        const int distance = now > row ? link->BufferCount() - row - 1 : -row;
        ds->MoveBy(distance);
        if (ds->BookmarkValid(current))
            ds->GotoBookmark(current);
    }
    InvalidateGrid();
}

// ---- clicks and keys -------------------------------------------------------------------------------

bool TdaDBGrid::IsSelectedCheckBoxColumn(int col)
{
    TField* field = GetColumnField(col - IndicatorOffset());
    if (!field || !field->Calculated() || field->FieldName().compare(QLatin1String("selected"), Qt::CaseInsensitive) != 0)
        return false;
    QString kind, params;
    GetFieldControlType(field, kind, params);
    return kind == QLatin1String("CheckBox") && params.split(QLatin1Char(';')).size() >= 2;
}

void TdaDBGrid::ToggleSelectedColumn()
{
    if (IsRecordSelected())
        UnselectRecord();
    else
        SelectRecord();
    InvalidateRow(Row());
}

void TdaDBGrid::SelectionClick(Qt::MouseButton Button, TShiftState Shift, int col)
{
    if (!(Options() & dgMultiSelect) || IsSelectedCheckBoxColumn(col))
        return;
    TDataSet* ds = DataSet();
    if (!ds)
        return;
    FAnchorReplaced = false;
    const bool ctrlOrShift = Shift & (ssCtrl | ssShift);
    if (ctrlOrShift) {
        if (IsRecordSelected())
            UnselectRecord();
        else
            SelectRecord();
    } else if ((MultiSelectOptions() & msoAutoUnselect) && Button == Qt::LeftButton) {
        UnselectAll();
        SelectRecord();
    }
    if ((ctrlOrShift || (MultiSelectOptions() & msoAutoUnselect)) && (MultiSelectOptions() & msoShiftSelect)) {
        FRangeAnchorSet = true;
        ds->CheckBrowseMode();
        if (!FAnchorReplaced)
            FRangeAnchor = ds->GetBookmark();
    }
}

void TdaDBGrid::MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    // The anchor in force before this press decides a Shift range.
    const bool anchorWasSet = FRangeAnchorSet;
    const TBookmark oldAnchor = FRangeAnchor;
    TdaCustomDBGrid::MouseDown(Button, Shift, X, Y);
    // The press did nothing when the grid could not take the focus.
    if (AcquireFocusEnabled && !IsActiveControl())
        return;
    const QPoint cell = MouseCoord(X, Y);
    TDataSet* ds = DataSet();
    if (!ds || !DataLink()->Active() || Button != Qt::LeftButton || cell.y() < TitleOffset() || cell.x() < IndicatorOffset())
        return;
    // The "selected" column toggles its record's selection (one click or two, as set).
    if (IsSelectedCheckBoxColumn(cell.x())) {
        const bool single = EditControlOptions() & ecoCheckboxSingleClick;
        if (single != bool(Shift & ssDouble))
            ToggleSelectedColumn();
    } else if (GridEditable() && cell == QPoint(Col(), Row())) {
        // Another check-box cell toggles by the click kind set; a hidden control over the
        // current cell shows again.
        if (CheckBoxClickToggles(EditControlOptions() & ecoCheckboxSingleClick, Shift & ssDouble)
            && GetCheckBoxValues(cell.x(), cell.y())) {
            ToggleCheckBox(cell.x(), cell.y());
            viewport()->update();
        } else if (QWidget* control = GetCellControl(cell.x(), cell.y()); control && !control->isVisible()) {
            InvalidateCell(cell.x(), cell.y());
        }
    }
    if ((Shift & ssShift) && (Options() & dgMultiSelect) && anchorWasSet && !oldAnchor.isEmpty()
        && ds->BookmarkValid(oldAnchor))
        SelectRange(ds->GetBookmark(), oldAnchor);
}

void TdaDBGrid::KeyDown(int& Key, TShiftState Shift)
{
    if (CellControlKeyFirst(Key, Shift))
        return;
    const int key = Key;
    TdaCustomDBGrid::KeyDown(Key, Shift);
    if (Key == VK_SPACE && DataLink()->Active() && IsSelectedCheckBoxColumn(Col())) {
        ToggleSelectedColumn();
        Key = 0;
    }
    // F2 on a memo, rich-text or control cell is the cell's own (the engine swallows it).
    const bool engineTookF2 = key == VK_F2 && Key == 0;
    if (engineTookF2)
        Key = key;
    CellControlKeyAfter(Key, Shift);
    if (engineTookF2)
        Key = 0;
}
