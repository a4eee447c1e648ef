#pragma once
// TdaQuery: the engine's TQuery with the library's per-field settings, the picture check
// before a post and calculated lookup fields. The dataset behind most lists and edits of
// the windows.
#include "data/FieldSettings.h"
#include "data/RecordFilter.h"
#include "platform/db/Query.h"

class TdaQuery : public TQuery,
                 public TdaFieldSettings,
                 public IValidateWithMaskHost,
                 public ISqlDataSet,
                 public TdaRecordFilter {
    Q_OBJECT
public:
    explicit TdaQuery(QObject* Owner = nullptr);
    ~TdaQuery() override;

    bool ValidateWithMask() const override { return FValidateWithMask; }
    void SetValidateWithMask(bool Value) override { FValidateWithMask = Value; }

    TStringList* SqlLines() override { return &SQL(); }
    TParams* SqlParams() override { return &Params(); }
    // The engine's queries take no parameter values from a master data source.
    TDataSource* SqlDataSource() const override { return nullptr; }
    TDataSource* SqlMasterSource() const override { return nullptr; }

    // A table that receives a copy of the answer when the query opens; no setting of the
    // windows names one, so it stays ''.
    QString AnswerTableName() const { return FAnswerTable; }
    // ---- record filter ----
    using TdaQueryFilterEvent = std::function<void(TdaQuery* Query, bool& Accept)>;
    const TdaQueryFilterEvent& OnFilter() const { return FOnFilter; }
    // A cleared handler removes the record filter; an assigned one acts at once on an open
    // dataset, and a closed one installs it when it opens.
    void SetOnFilter(TdaQueryFilterEvent Handler);

protected:
    void InstallFilterAfterOpen() override;
    void ReleaseCursor() override;
    void ValidateBeforePost() override;
    void ComputeCalcFields() override;
    void FetchNextRecords(TSqlStatement& cursor) override;
    void HandleDataEvent(TDataEvent event, qintptr info) override;
    bool HasSequenceNumbers() const override;
    bool HasOnFilter() const override { return bool(FOnFilter); }
    void RunOnFilter(bool& Accept) override { FOnFilter(this, Accept); }

private:
    bool FValidateWithMask = true;
    QString FAnswerTable;
    TdaQueryFilterEvent FOnFilter;
};
