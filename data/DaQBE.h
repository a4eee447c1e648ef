#pragma once
// TdaQBE: a dataset whose rows would be the answer of a query-by-example text. This
// database has no query-by-example language: the dataset keeps its settings and its
// variable substitution, and opening it fails with "Query-by-example is not supported by
// this database."
#include "data/FieldSettings.h"
#include "data/RecordFilter.h"
#include "platform/db/DataSet.h"

class TdaQBE : public TDataSet, public TdaFieldSettings, public TdaRecordFilter {
    Q_OBJECT
public:
    explicit TdaQBE(QObject* Owner = nullptr);
    ~TdaQBE() override;

    const TStringList& QBE() const { return FQBE; }
    // Takes the lines; an open dataset is closed and opened again.
    void SetQBE(const TStringList& Lines);
    QString AnswerTable;
    bool AuxiliaryTables = true;
    bool BlankAsZero = true;
    // Parallel lists of variable names and values for "~name" in the text.
    TStringList VariableNames;
    TStringList VariableValues;

    // The text the engine would run: the lines with their variables substituted, joined by
    // line breaks. Then raises the not-supported error.
    void ExecuteQBE();

    static QString NotSupportedText() { return QStringLiteral("Query-by-example is not supported by this database."); }
    // ---- record filter ----
    using TdaQBEFilterEvent = std::function<void(TdaQBE* Qbe, bool& Accept)>;
    const TdaQBEFilterEvent& OnFilter() const { return FOnFilter; }
    // A cleared handler removes the record filter; an assigned one acts at once on an open
    // dataset, and a closed one installs it when it opens.
    void SetOnFilter(TdaQBEFilterEvent Handler);

protected:
    std::unique_ptr<TSqlStatement> CreateCursorHandle() override;
    void ReleaseCursor() override;
    void ComputeCalcFields() override;
    void InstallFilterAfterOpen() override;
    void FetchNextRecords(TSqlStatement& cursor) override;
    void HandleDataEvent(TDataEvent event, qintptr info) override;
    bool HasSequenceNumbers() const override;
    bool HasOnFilter() const override { return bool(FOnFilter); }
    void RunOnFilter(bool& Accept) override { FOnFilter(this, Accept); }

private:
    TStringList FQBE;
    TdaQBEFilterEvent FOnFilter;
};

// Replaces "~name" in the lines that hold a "~": the variables from the last to the first,
// names without regard to case; each value (at most 255 characters) goes in once and is
// not searched again. A "~" with a run of letters, digits, "#" and "_" that no variable
// names becomes one blank.
QStringList SubstituteQBEVariables(const QStringList& Lines, const QStringList& Names, const QStringList& Values);
