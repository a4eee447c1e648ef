#pragma once
// TDataSource: joins a dataset to the data links of controls. Passes the dataset's events
// on to its links and raises OnDataChange / OnStateChange / OnUpdateData.
#include "platform/Component.h"
#include "platform/db/DbTypes.h"

#include <functional>

class TDataSet;
class TDataLink;
class TField;

class TDataSource : public TComponent {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    // The dataset's state, dsInactive when there is none or the source is disabled.
    TDataSetState State() const;
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool on) { FAutoEdit = on; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool on);
    // Puts the dataset in edit state when AutoEdit allows it and it is browsing.
    void Edit();
    bool IsLinkedTo(const TDataSet* dataSet) const;

    std::function<void(TDataSource* sender, TField* field)> OnDataChange;
    std::function<void(TDataSource* sender)> OnStateChange;
    std::function<void(TDataSource* sender)> OnUpdateData;

    // For datasets and links.
    void DataEvent(TDataEvent event, qintptr info);
    void AddDataLink(TDataLink* link);
    void RemoveDataLink(TDataLink* link);
    void DataSetDestroyed(TDataSet* dataSet);
    const QList<TDataLink*>& DataLinks() const { return FLinks; }

private:
    void NotifyLinksState();

    QPointer<TDataSet> FDataSet;
    bool FAutoEdit = true;
    bool FEnabled = true;
    TDataSetState FLastState = dsInactive;
    QList<TDataLink*> FLinks;
};
