#pragma once
// TdaStoredProc: the engine's TStoredProc with the library's per-field settings. Stored
// procedures do not exist in this database: Open and ExecProc fail with "Stored
// procedures are not supported by this database."
#include "data/FieldSettings.h"
#include "data/RecordFilter.h"
#include "platform/db/StoredProc.h"

class TdaStoredProc : public TStoredProc,
                      public TdaFieldSettings,
                      public IValidateWithMaskHost,
                      public ISqlDataSet,
                      public TdaRecordFilter {
    Q_OBJECT
public:
    explicit TdaStoredProc(QObject* Owner = nullptr);
    ~TdaStoredProc() override;

    bool ValidateWithMask() const override { return FValidateWithMask; }
    void SetValidateWithMask(bool Value) override { FValidateWithMask = Value; }

    TStringList* SqlLines() override { return nullptr; }
    TParams* SqlParams() override { return &Params(); }
    TDataSource* SqlDataSource() const override { return nullptr; }
    TDataSource* SqlMasterSource() const override { return nullptr; }
    // ---- record filter ----
    using TdaStoredProcFilterEvent = std::function<void(TdaStoredProc* StoredProc, bool& Accept)>;
    const TdaStoredProcFilterEvent& OnFilter() const { return FOnFilter; }
    // A cleared handler removes the record filter; an assigned one acts at once on an open
    // dataset, and a closed one installs it when it opens.
    void SetOnFilter(TdaStoredProcFilterEvent Handler);

protected:
    void ReleaseCursor() override;
    void ValidateBeforePost() override;
    void ComputeCalcFields() override;
    void InstallFilterAfterOpen() override;
    void FetchNextRecords(TSqlStatement& cursor) override;
    void HandleDataEvent(TDataEvent event, qintptr info) override;
    bool HasSequenceNumbers() const override;
    bool HasOnFilter() const override { return bool(FOnFilter); }
    void RunOnFilter(bool& Accept) override { FOnFilter(this, Accept); }

private:
    bool FValidateWithMask = true;
    TdaStoredProcFilterEvent FOnFilter;
};
