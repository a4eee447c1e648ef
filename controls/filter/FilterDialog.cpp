/*
 * Runs the filter dialog for the data set behind its data source. Execute checks the data set,
 * builds the field list for the chosen filter method, shows the filter form modally, and applies
 * the criteria the form returns. The data link reports changes in whether the data set is active,
 * and under local filtering a deactivation drops the criteria. ClearCriteria also restores a
 * modified query's unfiltered SQL. FForm is set only while the form is shown, so Form() answers
 * null at other times.
 */
#include "controls/filter/FilterDialog.h"

#include "controls/filter/FilterDlg.h"
#include "controls/filter/FromClause.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/RecordFilter.h"
#include "platform/Services.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

#include <QSet>

void TdaFilterDataLink::ActiveChanged()
{
    FDialog->DataSetActiveChanged(Active());
}

TdaFilterDialog::TdaFilterDialog(QObject* Owner) : TdaCustomDialog(Owner), FDataLink(this) {}

TdaFilterDialog::~TdaFilterDialog()
{
    // This runs before the data link is cleared, so the data source is still set while
    // RestoreOwnFilter runs.
    RestoreOwnFilter();
    FDataLink.SetDataSource(nullptr);
}

TDataSet* TdaFilterDialog::GetPrimaryDataSet()
{
    return FDataLink.DataSource() ? FDataLink.DataSource()->DataSet() : nullptr;
}

TdaFilterDlg* TdaFilterDialog::Form() const { return FForm; }

TDataSource* TdaFilterDialog::DataSource() const { return FDataLink.DataSource(); }

void TdaFilterDialog::SetDataSource(TDataSource* Value)
{
    // A TTable data set forces fdByFilter, matching SetFilterMethod, which allows other methods
    // only for query data sets.
    if (Value && qobject_cast<TTable*>(Value->DataSet()))
        FFilterMethod = fdByFilter;
    FDataLink.SetDataSource(Value);
}

namespace {
// Answers the SQL lines of a data set that exposes ISqlDataSet, or of a TQuery; other data sets
// give null.
TStringList* SqlLinesOf(QObject* DataSet)
{
    if (auto* sql = dynamic_cast<ISqlDataSet*>(DataSet))
        return sql->SqlLines();
    if (auto* q = qobject_cast<TQuery*>(DataSet))
        return &q->SQL();
    return nullptr;
}
} // namespace

void TdaFilterDialog::SetFilterMethod(TdaFilterMethodAll Value)
{
    TDataSet* ds = GetPrimaryDataSet();
    // Any method is accepted when there is no data set, a TQuery, or a data set with SQL lines;
    // otherwise a warning is shown and the method stays as it was.
    if (Value == fdByFilter || !ds || qobject_cast<TQuery*>(ds) || SqlLinesOf(ds)) {
        FFilterMethod = Value;
        return;
    }
    Services().MessageDlg(QStringLiteral("Invalid FilterMethod for Dataset. \rOnly fdByFilter is supported for this type "
                                         "of Dataset"),
                          TMsgDlgType::mtWarning, mbOK);
}

void TdaFilterDialog::DoInitDialog()
{
    if (OnInitDialog)
        OnInitDialog(FForm);
}

void TdaFilterDialog::DoSelectField(const QString& FieldName, QString& PictureMask, QStringList& ComboList)
{
    if (OnSelectField)
        OnSelectField(this, FieldName, PictureMask, ComboList);
}

void TdaFilterDialog::DataSetActiveChanged(bool Active)
{
    // Reacts only to deactivation under fdByFilter, and not while FRangeResetting is set.
    if (Active || FRangeResetting || FFilterMethod != fdByFilter)
        return;
    TDataSet* ds = GetPrimaryDataSet();
    // The data set's filter event is switched off only when there were criteria and the data set
    // is an extended one.
    if (!FCriteria.isEmpty() && IsExtendedDataSet(ds))
        SetOnFilterEnabled(ds, false);
    ClearCriteria();
}

void TdaFilterDialog::ClearCriteria()
{
    FCriteria.clear();
    RestoreOwnFilter();
    // The unfiltered SQL is saved only under query modification; restoring it and clearing the
    // saved text and parameters returns the query to its state before filtering.
    if (FFilterMethod == fdByQueryModify && !FUnfilteredSQL.isEmpty()) {
        TDataSet* ds = GetPrimaryDataSet();
        if (ds)
            RestoreUnfilteredSQL(ds);
        FUnfilteredSQL.clear();
        FUnfilteredParams.Clear();
    }
}

const TdaDBFieldInfo* TdaFilterDialog::FindFieldInfo(const QString& Name) const
{
    for (const TdaDBFieldInfo& f : FFieldInfo)
        if (f.FieldName.compare(Name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString TdaFilterDialog::SelectedFieldForLabel(const QString& Label) const
{
    for (int i = 0; i < SelectedFields.Count(); ++i) {
        const QString line = SelectedFields[i];
        // A SelectedFields line is either "field;label" or a bare field name that serves as its
        // own label; the match is on the label, ignoring case.
        const int semi = int(line.indexOf(QLatin1Char(';')));
        const QString label = semi < 0 ? line : line.mid(semi + 1);
        if (label.compare(Label, Qt::CaseInsensitive) == 0)
            return semi < 0 ? line : line.left(semi);
    }
    return QString();
}

void TdaFilterDialog::BuildFieldInfo()
{
    FFieldInfo.clear();
    TDataSet* ds = GetPrimaryDataSet();
    if (!ds)
        return;
    auto* query = qobject_cast<TQuery*>(ds);
    // Under fdByQueryParams, each named parameter becomes a field, typed ftString when its type is
    // unknown.
    if (FFilterMethod == fdByQueryParams && query) {
        const TParams& params = query->Params();
        for (int i = 0; i < params.Count(); ++i) {
            if (params.Items(i).Name().isEmpty())
                continue;
            TdaDBFieldInfo f;
            f.FieldName = f.TableFieldName = f.DisplayLabel = params.Items(i).Name();
            f.DataType = params.Items(i).DataType() == ftUnknown ? ftString : params.Items(i).DataType();
            FFieldInfo << f;
        }
        return;
    }
    TStringList* lines = SqlLinesOf(ds);
    if (FFilterMethod == fdByQueryModify && lines) {
        // Fields come from the saved unfiltered SQL when there is one, so a query that is already
        // filtered still lists the tables of its first FROM clause.
        const QString sql = FUnfilteredSQL.isEmpty() ? lines->Text() : FUnfilteredSQL;
        QSet<QString> seen;
        for (const TFromTable& from : ParseFromTables(sql)) {
            TTable table;
            table.SetDatabase(ds->Database());
            table.SetTableName(from.Table);
            table.UpdateFieldDefs();
            for (const TFieldDef& def : table.FieldDefs()) {
                // A column name already seen in an earlier table, ignoring case, is skipped.
                if (seen.contains(def.Name.toUpper()))
                    continue;
                seen.insert(def.Name.toUpper());
                TdaDBFieldInfo f;
                f.FieldName = def.Name;
                // Appends "_1" until the name is unused among the fields listed so far.
                while (FindFieldInfo(f.FieldName))
                    f.FieldName += QStringLiteral("_1");
                f.TableFieldName = def.Name;
                f.TableAlias = from.Alias;
                f.DataType = def.DataType;
                f.Size = def.Size;
                // The label comes from the data set's own field of that name when it has one.
                const TField* own = ds->FindField(def.Name);
                f.DisplayLabel = own ? own->DisplayLabel() : def.Name;
                FFieldInfo << f;
            }
        }
        return;
    }
    // Every other method lists the data set's own fields.
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const TField* field = ds->Fields(i);
        TdaDBFieldInfo f;
        f.FieldName = f.TableFieldName = field->FieldName();
        f.DataType = field->DataType();
        f.DisplayLabel = field->DisplayLabel();
        f.Size = field->Size();
        FFieldInfo << f;
    }
}

bool TdaFilterDialog::Execute()
{
    TDataSet* ds = GetPrimaryDataSet();
    if (!ds)
        return false;
    if (!ds->Active() && FFilterMethod == fdByFilter) {
        Services().MessageDlg(QStringLiteral("Dataset must be active to perform local filtering (FilterMethod=fdByFilter)."),
                              TMsgDlgType::mtError, mbOK);
        return false;
    }
    // This is only a warning; execution continues.
    if (FOperators.OrChar() == FOperators.AndChar())
        Services().MessageDlg(QStringLiteral("And and Or Operators have the same value."), TMsgDlgType::mtWarning, mbOK);
    try {
        // The wait cursor lasts only while the field list is built; an error there is shown and
        // Execute answers false.
        TWaitCursor wait;
        BuildFieldInfo();
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
        return false;
    }
    bool ok = false;
    bool modified = false;
    QList<TdaFieldInfo> working;
    {
        // The form lives only in this block, so FForm is cleared and its results are copied out
        // before it is destroyed.
        TdaFilterDlg form(this, ds);
        form.setWindowTitle(Caption);
        FForm = &form;
        ok = form.exec() == QDialog::Accepted;
        FForm = nullptr;
        modified = form.Modified();
        working = form.WorkingCriteria();
    }
    if (!ok)
        return false;
    // An unmodified form, with filtering already enabled, keeps the current filter and answers
    // true; otherwise the form's criteria replace FCriteria and are applied.
    if (!modified && (GetOnFilterOptions(ds) & ofoEnabled))
        return true;
    FCriteria = working;
    return ApplyCriteria();
}
