#pragma once
// TdaFilterDialog: the dialog component that lets the user restrict the records of the
// dataset behind its data source by per-field criteria. Execute shows "Super Search"
// (TdaFilterDlg), keeps the criteria between runs, and applies them by FilterMethod: as a
// local record filter (fdByFilter: the dataset's OnFilter, or OnFilterRecord for other
// datasets; tables may first be narrowed to an index range) or by rewriting the WHERE
// clause of the query's SQL with bound parameters and reopening it (fdByQueryModify).
//
// A failed rewrite (a criterion's field missing, SQL the database refuses) puts the
// unfiltered SQL back, reopens the dataset, shows why and answers False. The dataset's own
// OnFilter handler is remembered when the dialog installs its record test, and put back
// when the criteria are cleared or the dialog goes.
#include "controls/filter/FieldOperators.h"
#include "controls/filter/FilterTypes.h"
#include "data/CustomDialog.h"
#include "platform/StringList.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Params.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TQuery;
class TdaFilterDialog;
class TdaFilterDlg;
class TdaQuery;
class TdaTable;

using TdaOnInitFilterDlgEvent = std::function<void(TdaFilterDlg* Dialog)>;
using TdaOnExecuteSQLEvent = std::function<void(TdaFilterDlg* Dialog, TQuery* Query)>;
using TdaOnSelectFilterField =
    std::function<void(QObject* Sender, const QString& FieldName, QString& PictureMask, QStringList& ComboList)>;

// Tells the dialog when its dataset opens or closes.
class TdaFilterDataLink : public TDataLink {
public:
    explicit TdaFilterDataLink(TdaFilterDialog* Dialog) : FDialog(Dialog) {}
protected:
    void ActiveChanged() override;
private:
    TdaFilterDialog* FDialog;
};

class TdaFilterDialog : public TdaCustomDialog {
    Q_OBJECT
public:
    explicit TdaFilterDialog(QObject* Owner = nullptr);
    ~TdaFilterDialog() override;

    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override;
    virtual void DoInitDialog();
    virtual void DataSetActiveChanged(bool Active);
    virtual void DoSelectField(const QString& FieldName, QString& PictureMask, QStringList& ComboList);

    // ---- published ----
    TDataSource* DataSource() const;
    // A data source whose dataset is a table forces fdByFilter.
    void SetDataSource(TDataSource* Value);
    TdaFilterDialogOptions Options = DefaultFilterDialogOptions;
    TdaFilterDialogSort SortBy = fdSortByFieldNo;
    QString Caption = QStringLiteral("Super Search");
    TdaFilterMethodAll FilterMethod() const { return FFilterMethod; }
    // Refused with a warning for a dataset that is neither a query nor has SQL lines.
    void SetFilterMethod(TdaFilterMethodAll Value);
    TdaDefaultMatchType DefaultMatchType = fdMatchStart;
    TdaDefaultFilterBy DefaultFilterBy = fdSmartFilter;
    QString DefaultField;
    TdaFieldOperators& FieldOperators() { return FOperators; }
    const TdaFieldOperators& FieldOperators() const { return FOperators; }
    // Lines "field name;display label": the fields offered, in this order.
    TStringList SelectedFields;
    TdaFilterOptimization FilterOptimization = fdNone;
    quint16 UpperRangePadChar = 122;
    int DlgHeight() const { return FDlgHeight; }
    void SetDlgHeight(int Value) { if (Value > 267) FDlgHeight = Value; }
    TdaQueryFormatDateMode QueryFormatDateMode = qfdMonthDayYear;
    TdaOnInitFilterDlgEvent OnInitDialog;
    TdaOnExecuteSQLEvent OnExecuteSQL;
    TdaOnEncodeDateTimeEvent OnEncodeDateTime;
    TdaOnSelectFilterField OnSelectField;

    // ---- criteria and fields ----
    const QList<TdaFieldInfo>& Criteria() const { return FCriteria; }
    void SetCriteria(const QList<TdaFieldInfo>& Criteria) { FCriteria = Criteria; }
    // Frees every criterion; puts back the dataset's own OnFilter handler and, after a
    // rewrite, the unfiltered SQL.
    void ClearCriteria();
    const QList<TdaDBFieldInfo>& FieldInfo() const { return FFieldInfo; }
    // The fields offered: the dataset's, or (fdByQueryModify) those of the tables the
    // query's FROM names. A table that cannot be read: EDatabaseError.
    void BuildFieldInfo();
    const TdaDBFieldInfo* FindFieldInfo(const QString& Name) const;
    // The SelectedFields line's field for a display label, '' when none.
    QString SelectedFieldForLabel(const QString& Label) const;

    // Applies the criteria as Execute does after OK; False (after a message) when they
    // could not be applied.
    bool ApplyCriteria();
    // The SQL text before the first rewrite ('' until then).
    QString UnfilteredSQL() const { return FUnfilteredSQL; }
    bool RangeApplied() const { return FRangeApplied; }

    // The window while Execute shows it, else null.
    TdaFilterDlg* Form() const;

private:
    friend class TdaFilterDlg;
    bool RewriteQuery(TDataSet* DataSet);
    bool InstallLocalFilter(TDataSet* DataSet);
    void NarrowTable(TdaTable* Table, const QList<TdaFieldInfo>& Criteria);
    void RestoreOwnFilter();
    void RestoreUnfilteredSQL(TDataSet* DataSet);

    TdaFilterDataLink FDataLink;
    TdaFilterMethodAll FFilterMethod = fdByFilter;
    TdaFieldOperators FOperators;
    int FDlgHeight = 267;
    QList<TdaFieldInfo> FCriteria;
    QList<TdaDBFieldInfo> FFieldInfo;
    QString FUnfilteredSQL;
    TParams FUnfilteredParams;
    bool FRangeApplied = false;
    bool FRangeResetting = false;   // raised around range resets: closing keeps the criteria
    QPointer<TdaFilterDlg> FForm;

    // The dataset whose OnFilter (or OnFilterRecord) this dialog replaced, and what it had.
    struct TSavedFilter {
        QPointer<TDataSet> DataSet;
        std::function<void(TdaTable*, bool&)> TableHandler;
        std::function<void(TdaQuery*, bool&)> QueryHandler;
        std::function<void(TDataSet*, bool&)> RecordHandler;
        bool Filtered = false;
    };
    std::unique_ptr<TSavedFilter> FSaved;
};
