/*
 * Relays one dataset's events and state to the data links registered on it, and raises its own
 * change callbacks after the links. SetDataSet registers the source with a dataset, and links
 * register through AddDataLink. Disabling the source stops event delivery and makes State report
 * dsInactive. OnStateChange fires only when the state reported by State differs from the last one
 * passed to the links.
 */
#include "platform/db/DataSource.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

TDataSource::TDataSource(QObject* owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
    FDataSet = nullptr;
    // The loop walks a copy, so it is not disturbed if a link's SetDataSource changes FLinks.
    const auto links = FLinks;
    for (TDataLink* link : links)
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    // The old dataset is unhooked and the links are told while FDataSet is null, before the new
    // one is set.
    if (FDataSet) {
        // The links let go of the old dataset first, so that they take the new one's fields
        // even when both are open.
        FDataSet->RemoveDataSource(this);
        FDataSet = nullptr;
        NotifyLinksState();
    }
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->AddDataSource(this);
    NotifyLinksState();
}

TDataSetState TDataSource::State() const
{
    if (!FDataSet || !FEnabled)
        return dsInactive;
    return FDataSet->State();
}

void TDataSource::SetEnabled(bool on)
{
    if (FEnabled == on)
        return;
    FEnabled = on;
    NotifyLinksState();
}

void TDataSource::Edit()
{
    if (FAutoEdit && FDataSet && State() == dsBrowse)
        FDataSet->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet* dataSet) const
{
    return FDataSet && FDataSet == dataSet;
}

// Every link is asked to update, but OnStateChange runs only when the state moved from FLastState.
void TDataSource::NotifyLinksState()
{
    const TDataSetState now = State();
    const bool changed = now != FLastState;
    FLastState = now;
    const auto links = FLinks;
    for (TDataLink* link : links)
        link->UpdateState();
    if (changed && OnStateChange)
        OnStateChange(this);
}

void TDataSource::AddDataLink(TDataLink* link)
{
    if (!FLinks.contains(link))
        FLinks.append(link);
}

void TDataSource::RemoveDataLink(TDataLink* link) { FLinks.removeAll(link); }

void TDataSource::DataSetDestroyed(TDataSet* dataSet)
{
    if (FDataSet == dataSet) {
        FDataSet = nullptr;
        NotifyLinksState();
    }
}

void TDataSource::DataEvent(TDataEvent event, qintptr info)
{
    if (!FEnabled)
        return;
    // State updates take the state path and skip OnDataChange.
    if (event == deUpdateState) {
        NotifyLinksState();
        return;
    }
    const auto links = FLinks;
    for (TDataLink* link : links)
        if (FLinks.contains(link))
            link->DataEvent(event, info);
    switch (event) {
    case deFieldChange:
        // For field changes, info carries the TField pointer.
        if (OnDataChange)
            OnDataChange(this, reinterpret_cast<TField*>(info));
        break;
    case deRecordChange: case deDataSetChange: case deDataSetScroll: case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    default:
        break;
    }
}
