/*
 * Connects a consumer to a data source and keeps a window of FBufferCount records over the
 * dataset, with FFirst as the position of the first. DataEvent moves the window after scrolls and
 * data changes and then calls the virtual hooks. UpdateState tracks the active and editing flags
 * and resets the window when the link becomes active. TFieldDataLink narrows this to one named
 * field and turns the hooks into callbacks for its control.
 */
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QWidget>
#include <algorithm>

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    // Unregisters, so the source keeps no pointer to a destroyed link.
    if (FDataSource)
        FDataSource->RemoveDataLink(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (FDataSource == source)
        return;
    if (FDataSource)
        FDataSource->RemoveDataLink(this);
    FDataSource = source;
    if (FDataSource)
        FDataSource->AddDataLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

void TDataLink::SetReadOnly(bool on)
{
    if (FReadOnly == on)
        return;
    FReadOnly = on;
    UpdateState();
}

void TDataLink::UpdateState()
{
    const TDataSetState st = FDataSource ? FDataSource->State() : dsInactive;
    const bool active = st != dsInactive;
    if (active != FActive) {
        FActive = active;
        if (active)
            ResetWindow();
        else
            FFirst = 0;
        ActiveChanged();
    }
    const bool editing = active && (st == dsEdit || st == dsInsert) && !FReadOnly;
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

// ---- window -------------------------------------------------------------------------------

void TDataLink::ResetWindow()
{
    TDataSet* ds = DataSet();
    const int c = ds ? ds->CursorPos() : -1;
    // Cursor 7 with five buffers gives FFirst 3, putting the cursor on the window's last row; a
    // cursor below five, or none (-1), gives 0.
    FFirst = c < FBufferCount ? 0 : c - FBufferCount + 1;
    FLastCursor = c;
}

void TDataLink::SetBufferCount(int count)
{
    count = std::max(1, count);
    if (count == FBufferCount)
        return;
    FBufferCount = count;
    if (FActive) {
        const int c = DataSet()->CursorPos();
        // Shrinking moves the window only when the cursor would fall out: FFirst 0, cursor 6 and a
        // count going from 10 to 5 give FFirst 2.
        if (c >= FFirst + FBufferCount)
            FFirst = c - FBufferCount + 1;
    }
}

int TDataLink::RecordCount() const
{
    if (!FActive)
        return 0;
    const int n = DataSet()->ViewCount();
    // With 12 rows, FFirst 10 and five buffers, the count is 2.
    return std::clamp(n - FFirst, 0, FBufferCount);
}

int TDataLink::ActiveRecord() const
{
    if (!FActive)
        return 0;
    return DataSet()->ActivePos() - FFirst;
}

void TDataLink::SetActiveRecord(int index)
{
    if (!FActive)
        return;
    DataSet()->SetActivePos(FFirst + index);
}

int TDataLink::MoveBy(int distance) { return FActive ? DataSet()->MoveBy(distance) : 0; }

void TDataLink::WindowAfterScroll()
{
    const int c = DataSet()->CursorPos();
    // Moves the window the least amount needed to keep the cursor inside it; DataEvent passes the
    // shift in FFirst on to DataSetScrolled.
    if (c < FFirst)
        FFirst = std::max(c, 0);
    else if (c >= FFirst + FBufferCount)
        FFirst = c - FBufferCount + 1;
    FLastCursor = c;
}

void TDataLink::WindowAfterChange()
{
    TDataSet* ds = DataSet();
    const int c = ds->CursorPos();
    const int n = ds->ViewCount();
    if (c < 0) {
        FFirst = 0;
        FLastCursor = c;
        return;
    }
    // Keeps the cursor's previous offset in the window, then keeps the window from running past
    // the last row: FFirst 10, old cursor 12, new cursor 20, 22 rows and five buffers give 18,
    // capped to 17.
    const int offset = FLastCursor >= FFirst ? FLastCursor - FFirst : 0;
    int first = c - offset;
    if (first > n - FBufferCount)
        first = n - FBufferCount;
    if (first < 0)
        first = 0;
    if (c < first)
        first = c;
    if (c >= first + FBufferCount)
        first = c - FBufferCount + 1;
    FFirst = first;
    FLastCursor = c;
}

bool TDataLink::Edit()
{
    if (!FReadOnly && FDataSource)
        FDataSource->Edit();
    return FEditing;
}

void TDataLink::UpdateRecord()
{
    // FUpdating keeps data written by UpdateData from coming back as a RecordChanged call, and it
    // is cleared even when UpdateData throws.
    FUpdating = true;
    try {
        UpdateData();
    } catch (...) {
        FUpdating = false;
        throw;
    }
    FUpdating = false;
}

void TDataLink::DataEvent(TDataEvent event, qintptr info)
{
    // An inactive link ignores every event; for field changes and focus requests, info carries a
    // TField pointer.
    if (!FActive)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!FUpdating)
            RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case deDataSetChange:
        WindowAfterChange();
        DataSetChanged();
        break;
    case deDataSetScroll: {
        const int old = FFirst;
        WindowAfterScroll();
        DataSetScrolled(FFirst - old);
        break;
    }
    case deLayoutChange:
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        FocusControl(reinterpret_cast<TField*>(info));
        break;
    default:
        break;
    }
}

// ---- field data link ----------------------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString& name)
{
    if (FFieldName == name)
        return;
    FFieldName = name;
    UpdateField();
}

void TFieldDataLink::UpdateField()
{
    // The field is looked up only while active, so it is null when the link is inactive or
    // unnamed; the editing state and data are then refreshed for it.
    TField* f = nullptr;
    if (Active() && !FFieldName.isEmpty())
        f = DataSet()->FindField(FFieldName);
    FField = f;
    EditingChanged();
    RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

void TFieldDataLink::Reset() { RecordChanged(nullptr); }

bool TFieldDataLink::Edit()
{
    if (CanModify())
        TDataLink::Edit();
    return FFieldEditing;
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange(this);
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::EditingChanged()
{
    const bool editing = TDataLink::Editing() && CanModify();
    if (editing != FFieldEditing) {
        FFieldEditing = editing;
        FModified = false;
        if (OnEditingChange)
            OnEditingChange(this);
    }
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // A change to another field is ignored, and a null field means the whole record changed;
    // reloading clears FModified.
    if (field && field != FField)
        return;
    FModified = false;
    if (OnDataChange)
        OnDataChange(this);
}

void TFieldDataLink::UpdateData()
{
    if (!FModified)
        return;
    if (FField && OnUpdateData)
        OnUpdateData(this);
    FModified = false;
}

void TFieldDataLink::FocusControl(TField* field)
{
    // Only the control bound to this very field takes focus, and only if it is an enabled QWidget.
    if (!field || field != FField || !FControl)
        return;
    if (auto* w = qobject_cast<QWidget*>(FControl.data()); w && w->isEnabled())
        w->setFocus();
}
