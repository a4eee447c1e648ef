// Applying the criteria: the query rewrite with bound parameters, and the local record
// filter (with range narrowing on tables).
#include "controls/filter/FilterCondition.h"
#include "controls/filter/FilterDialog.h"
#include "controls/filter/FilterDlg.h"
#include "controls/filter/FilterValues.h"
#include "controls/filter/RangeNarrowing.h"
#include "controls/filter/RecordTest.h"
#include "controls/filter/WhereSplicer.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/RecordFilter.h"
#include "data/Intl.h"
#include "data/RtfText.h"
#include "platform/Services.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {
// Looks up a dataset's SQL text lines, first through the ISqlDataSet interface and then through a
// TQuery's SQL. It answers null for any other dataset, which ApplyCriteria treats as having no
// SQL.
TStringList* LinesOf(QObject* DataSet)
{
    if (auto* sql = dynamic_cast<ISqlDataSet*>(DataSet))
        return sql->SqlLines();
    if (auto* q = qobject_cast<TQuery*>(DataSet))
        return &q->SQL();
    return nullptr;
}

// Uses the same lookup order as LinesOf, for the parameter list that belongs to those lines.
TParams* ParamsOf(QObject* DataSet)
{
    if (auto* sql = dynamic_cast<ISqlDataSet*>(DataSet))
        return sql->SqlParams();
    if (auto* q = qobject_cast<TQuery*>(DataSet))
        return &q->Params();
    return nullptr;
}

// Collects the values of the nameless parameters, in list order. These are the positional
// placeholders whose values RewriteQuery shifts when it splices in a condition.
QVariantList UnnamedValues(const TParams& params)
{
    QVariantList out;
    for (int i = 0; i < params.Count(); ++i)
        if (params.Items(i).Name().isEmpty())
            out << params.Items(i).Value();
    return out;
}

// Named values as they are now, unnamed ones as given, after a new text.
void BindParams(QObject* DataSet, const TParams& named, const QVariantList& unnamed)
{
    TParams* p = ParamsOf(DataSet);
    if (!p)
        return;
    // Named values are assigned over the new list. The k-th unnamed placeholder of the new text
    // gets unnamed[k]; a value with no placeholder left for it is dropped.
    p->AssignValues(named);
    for (int k = 0; k < unnamed.size(); ++k)
        if (TParam* u = p->Unnamed(k))
            u->SetValue(unnamed[k]);
}

// A field's value in the record under test, as the record test reads it.
TFilterFieldValue ValueOfParam(const TParam& p, TFieldType type)
{
    TFilterFieldValue v;
    // A null parameter returns before Null is cleared, so the record test reads it as null.
    if (p.IsNull())
        return v;
    v.Null = false;
    v.Text = p.AsString();
    TDateTime d = 0;
    // ISO date and time text is turned into the form DateToStr, TimeToStr or DateTimeToStr gives.
    // Text that does not parse is kept as read.
    switch (type) {
    case ftDate:
        if (TryIsoToDateTime(v.Text, d))
            v.Text = DateToStr(d);
        break;
    case ftTime:
        if (TryIsoToDateTime(v.Text, d))
            v.Text = TimeToStr(d);
        break;
    case ftDateTime:
        if (TryIsoToDateTime(v.Text, d))
            v.Text = DateTimeToStr(d);
        break;
    case ftMemo:
    case ftBlob:
        // Rich-text memos and blobs are compared by their plain text.
        if (v.Text.startsWith(QLatin1String("{\\rtf")))
            v.Text = RichTextToPlainText(v.Text.toUtf8());
        break;
    default: break;
    }
    return v;
}

TFilterFieldValue ValueOfField(const TField* f)
{
    TFilterFieldValue v;
    if (!f || f->IsNull())
        return v;
    v.Null = false;
    v.Text = f->AsString();
    if (f->IsBlob()) {
        // Memo and blob text is cut to one character under GetFilterMemoSize() before the RTF
        // check. With a size of 256, the test sees at most 255 characters.
        v.Text = v.Text.left(GetFilterMemoSize() - 1);
        if (v.Text.startsWith(QLatin1String("{\\rtf")))
            v.Text = RichTextToPlainText(v.Text.toUtf8());
    }
    return v;
}
// Reads the fields of a record under test for the record test: the stored value in place
// where the engine has one (numbers as numbers, text only where the test needs it), the
// library's value reader otherwise (memos, calculated and lookup fields).
class TRecordReader {
public:
    // Makes one slot per criterion field, in criterion order. Each slot's field index is unknown
    // (-1) until its first read.
    TRecordReader(const QStringList& Names, const QList<TFieldType>& Types, const TdaRecordTest& Test)
    {
        for (int i = 0; i < Names.size(); ++i)
            FFields.push_back({Names[i], Types[i], Test.NeedsText(i), -1});
    }
    TFilterFieldValue Read(TDataSet* d, TdaRecordFilter* library, int i)
    {
        TSlot& r = FFields[size_t(i)];
        TField* f = nullptr;
        // The cached index is used only while it is in range and the field there still has the
        // slot's name. Otherwise the field is looked up by name, which refreshes the cache, or
        // sets it to -1 when the field is gone.
        if (r.Index >= 0 && r.Index < d->FieldCount()) {
            f = d->Fields(r.Index);
            if (f->FieldName() != r.Name)
                f = nullptr;
        }
        if (!f) {
            f = d->FindField(r.Name);
            r.Index = f ? d->FieldIndexOf(f) : -1;
        }
        // Memos and blobs never use the stored value, so they always go through the truncation and
        // RTF handling of the readers below.
        const QVariant* stored = f && r.Type != ftMemo && r.Type != ftBlob ? d->StoredFieldData(f) : nullptr;
        // When there is no stored value, a TdaTable or TdaQuery passed as library supplies the
        // value through GetFilterFieldValue. Any other dataset reads the TField, which gives null
        // when the field was not found.
        if (!stored)
            return library ? ValueOfParam(library->GetFilterFieldValue(r.Name), r.Type) : ValueOfField(f);
        TFilterFieldValue v;
        // An invalid or null stored variant is a null value.
        if (!stored->isValid() || stored->isNull())
            return v;
        v.Null = false;
        // Numbers and booleans are handed over as numbers. The field's text is added only when the
        // test needs text for this criterion or the variant did not convert.
        if (IsFilterIntegerType(r.Type) || IsFilterFloatType(r.Type) || r.Type == ftBoolean) {
            bool ok = false;
            v.Number = stored->toDouble(&ok);
            v.HasNumber = ok;
            if (r.NeedsText || !ok)
                v.Text = f->AsString();
            return v;
        }
        // Every other type uses the stored variant's own string form.
        v.Text = stored->toString();
        return v;
    }

private:
    struct TSlot {
        QString Name;
        TFieldType Type;
        bool NeedsText;
        int Index;
    };
    std::vector<TSlot> FFields;
};
} // namespace

bool TdaFilterDialog::ApplyCriteria()
{
    TDataSet* ds = GetPrimaryDataSet();
    // With no primary dataset, the answer is False and no message is shown.
    if (!ds)
        return false;
    SetOnFilterEnabled(ds, true);
    // A dataset counts as SQL when it is a TQuery or LinesOf finds lines for it. Any other dataset
    // always gets the local filter, whatever FilterMethod says.
    const bool sql = qobject_cast<TQuery*>(ds) || LinesOf(ds);
    if (!sql || FFilterMethod == fdByFilter) {
        // A text rewritten under the other method goes back first.
        if (!FUnfilteredSQL.isEmpty()) {
            RestoreUnfilteredSQL(ds);
            // The saved text and parameters are dropped, so a later rewrite captures the SQL
            // afresh.
            FUnfilteredSQL.clear();
            FUnfilteredParams.Clear();
        }
        return InstallLocalFilter(ds);
    }
    if (FFilterMethod == fdByQueryModify) {
        RestoreOwnFilter();   // the local test of an earlier run goes
        TWaitCursor wait;
        return RewriteQuery(ds);
    }
    return true;   // fdByQueryParams: accepted, nothing applied
}

void TdaFilterDialog::RestoreUnfilteredSQL(TDataSet* DataSet)
{
    TStringList* lines = LinesOf(DataSet);
    // There is nothing to do without SQL lines or without a text saved by a rewrite.
    if (!lines || FUnfilteredSQL.isEmpty())
        return;
    const bool wasActive = DataSet->Active();
    // Named values are kept as they are now, so values set after the rewrite survive. Unnamed
    // values come from the saved list, because the rewrite inserted condition values among them.
    TParams named;
    if (TParams* p = ParamsOf(DataSet))
        named = *p;
    DataSet->Close();
    lines->SetText(FUnfilteredSQL);
    BindParams(DataSet, named, UnnamedValues(FUnfilteredParams));
    // The dataset is reopened only if it was open. An open error is shown, not thrown.
    if (wasActive) {
        try {
            DataSet->Open();
        } catch (const std::exception& e) {
            Services().ErrorBox(ExceptionText(e));
        }
    }
}

bool TdaFilterDialog::RewriteQuery(TDataSet* DataSet)
{
    TStringList* lines = LinesOf(DataSet);
    // Without SQL lines the answer is False, with no message.
    if (!lines)
        return false;
    TParams named;
    if (TParams* p = ParamsOf(DataSet))
        named = *p;
    // Runs on every failure: it puts back the unfiltered text with its original unnamed values and
    // reopens the dataset, even if it was closed before. An error here is shown and swallowed, so
    // the answer stays False.
    auto restore = [&] {
        try {
            DataSet->Close();
            if (!FUnfilteredSQL.isEmpty())
                lines->SetText(FUnfilteredSQL);
            BindParams(DataSet, named, UnnamedValues(FUnfilteredParams));
            DataSet->Open();
        } catch (const std::exception& e) {
            Services().ErrorBox(ExceptionText(e));
        }
    };
    try {
        DataSet->Close();
        // The first rewrite saves the text and parameters as the unfiltered baseline. Every later
        // rewrite starts again from that baseline, so conditions never stack.
        if (FUnfilteredSQL.isEmpty()) {
            FUnfilteredSQL = lines->Text();
            FUnfilteredParams = named;
        } else {
            lines->SetText(FUnfilteredSQL);
        }
        TFilterBuildSettings settings;
        settings.Operators = FOperators;
        settings.UpperRangePadChar = UpperRangePadChar;
        settings.DateMode = QueryFormatDateMode;
        settings.OnEncodeDateTime = OnEncodeDateTime;
        // Field information is built on demand. BuildFieldInfo can throw EDatabaseError, which
        // lands in the generic handler below.
        if (FFieldInfo.isEmpty())
            BuildFieldInfo();
        // Criteria are matched to field info by name, or to the SelectedFields line of their
        // display label. An EFilterDialogError raised anywhere in this block gives a warning with
        // its message, then the restore.
        const TFilterCondition condition = BuildFilterCondition(
            FCriteria, [this](const QString& name) { return FindFieldInfo(name); },
            [this](const QString& label) { return SelectedFieldForLabel(label); }, settings);
        QString sql = FUnfilteredSQL;
        QVariantList unnamed = UnnamedValues(FUnfilteredParams);
        // An empty condition keeps the baseline text and values, which removes an earlier filter.
        if (!condition.Sql.isEmpty()) {
            // The condition goes in whole, inside parentheses, so its own operators cannot mix
            // with the terms InsertWhereCondition joins it to.
            const TWhereInsertion ins = InsertWhereCondition(sql, QLatin1Char('(') + condition.Sql + QLatin1Char(')'));
            sql = ins.Sql;
            // Condition values follow the PlaceholdersBefore unnamed values that precede the
            // insertion point. For example, baseline [p0,p1,p2] with PlaceholdersBefore 1 and
            // condition values [a,b] becomes [p0,a,b,p1,p2]. A count past the list appends the
            // values.
            const int at = std::min(int(unnamed.size()), ins.PlaceholdersBefore);
            for (int k = 0; k < condition.Values.size(); ++k)
                unnamed.insert(at + k, condition.Values[k]);
        }
        lines->SetText(sql);
        BindParams(DataSet, named, unnamed);
        // OnExecuteSQL sees the final text and values just before opening, and only for a TQuery.
        // Outside Execute, the form it receives is null.
        if (OnExecuteSQL)
            if (auto* query = qobject_cast<TQuery*>(DataSet))
                OnExecuteSQL(FForm, query);
        DataSet->Open();
        return true;
    } catch (const EFilterDialogError& e) {
        Services().MessageDlg(e.Message(), TMsgDlgType::mtWarning, mbOK);
        restore();
        return false;
    } catch (const std::exception& e) {
        // The warning lists the SQL lines as sent, separated by CR, and the error box that follows
        // shows the error itself.
        QString text = QStringLiteral("Unable to Execute SQL:\r");
        for (int i = 0; i < lines->Count(); ++i)
            text += (*lines)[i] + QLatin1Char('\r');
        Services().MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
        Services().ErrorBox(ExceptionText(e));
        restore();
        return false;
    }
}

void TdaFilterDialog::RestoreOwnFilter()
{
    if (!FSaved)
        return;
    // The saved state is taken out first, so it is restored at most once. FSaved is empty
    // afterwards even when the dataset is gone.
    std::unique_ptr<TSavedFilter> saved = std::move(FSaved);
    TDataSet* ds = saved->DataSet;
    if (!ds || ds->IsDestroying())
        return;
    // Tables and queries get back only their OnFilter. Other datasets get back OnFilterRecord and
    // their Filtered flag.
    if (auto* t = qobject_cast<TdaTable*>(ds)) {
        t->SetOnFilter(saved->TableHandler);
    } else if (auto* q = qobject_cast<TdaQuery*>(ds)) {
        q->SetOnFilter(saved->QueryHandler);
    } else {
        ds->SetOnFilterRecord(saved->RecordHandler);
        ds->SetFiltered(saved->Filtered);
    }
}

bool TdaFilterDialog::InstallLocalFilter(TDataSet* DataSet)
{
    try {
        // The dataset must be open for its fields to be found. An open failure is shown and
        // answers False.
        if (!DataSet->Active())
            DataSet->Open();
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
        return false;
    }
    // Each criterion's field, by name or else by its display label.
    QList<TdaFieldInfo> criteria = FCriteria;
    QList<TRecordTestField> fields;
    QStringList names;
    // Criteria are resolved on a copy, so names found from labels are not written back to
    // FCriteria.
    for (TdaFieldInfo& c : criteria) {
        if (c.FieldName.isEmpty() || !DataSet->FindField(c.FieldName)) {
            QString name;
            GetFieldNameForDisplayLabel(DataSet, c.DisplayLabel, name);
            if (!name.isEmpty())
                c.FieldName = name;
        }
        const TField* f = DataSet->FindField(c.FieldName);
        // A criterion with no field stops the run before any handler is touched. The message names
        // the field, or its label when it had no name.
        if (!f) {
            Services().MessageDlg(
                QStringLiteral("TdaFilterDialog: Field not found (%1)").arg(c.FieldName.isEmpty() ? c.DisplayLabel : c.FieldName),
                TMsgDlgType::mtWarning, mbOK);
            return false;
        }
        // Types go to the test and names to the reader in criterion order, so index i means the
        // same criterion in both.
        fields << TRecordTestField{f->DataType(), f->Size()};
        names << f->FieldName();
    }

    // Handlers saved from another dataset go back to that dataset before this one's are saved.
    if (FSaved && FSaved->DataSet != DataSet)
        RestoreOwnFilter();
    auto* table = qobject_cast<TdaTable*>(DataSet);
    auto* query = qobject_cast<TdaQuery*>(DataSet);
    // Handlers are saved only when none are held. A second run therefore keeps the dataset's own
    // handler rather than the dialog's earlier test.
    if (!FSaved) {
        FSaved = std::make_unique<TSavedFilter>();
        FSaved->DataSet = DataSet;
        if (table)
            FSaved->TableHandler = table->OnFilter();
        else if (query)
            FSaved->QueryHandler = query->OnFilter();
        else {
            FSaved->RecordHandler = DataSet->OnFilterRecord;
            FSaved->Filtered = DataSet->Filtered();
        }
    }
    // With no criteria, a table's range is reset (NarrowTable only resets for an empty list) and
    // the dataset's own filter comes back.
    if (criteria.isEmpty()) {
        if (table)
            NarrowTable(table, criteria);
        RestoreOwnFilter();
        return true;
    }

    // The test and the reader are captured by shared pointer, so they live as long as the
    // installed handler.
    auto test = std::make_shared<const TdaRecordTest>(criteria, fields, FOperators, UpperRangePadChar);
    QList<TFieldType> types;
    for (const TRecordTestField& f : fields)
        types << f.Type;
    auto reader = std::make_shared<TRecordReader>(names, types, *test);
    try {
        if (table) {
            // The earlier test is removed before narrowing, so it is not installed while the range
            // changes.
            table->SetOnFilter(nullptr);
            NarrowTable(table, criteria);
            // A TdaTable or TdaQuery passes itself as the library reader for values with no stored
            // data.
            table->SetOnFilter([test, reader](TdaTable* t, bool& accept) {
                accept = test->Accept([&](int i) { return reader->Read(t, t, i); });
            });
        } else if (query) {
            query->SetOnFilter([test, reader](TdaQuery* q, bool& accept) {
                accept = test->Accept([&](int i) { return reader->Read(q, q, i); });
            });
        } else {
            // Datasets other than tables and queries read through OnFilterRecord, and only they
            // have Filtered switched on here.
            DataSet->SetOnFilterRecord([test, reader](TDataSet* d, bool& accept) {
                accept = test->Accept([&](int i) { return reader->Read(d, nullptr, i); });
            });
            DataSet->SetFiltered(true);
        }
    } catch (const std::exception& e) {
        // On error the saved handlers go back, so no half-installed test remains.
        Services().ErrorBox(ExceptionText(e));
        RestoreOwnFilter();
        return false;
    }
    return true;
}

void TdaFilterDialog::NarrowTable(TdaTable* Table, const QList<TdaFieldInfo>& Criteria)
{
    // A table with a MasterSource is never narrowed, and its range is left alone.
    if (Table->MasterSource())
        return;
    // The previous narrowing is undone first. FRangeResetting lets the close handling keep the
    // criteria during the reset, and a reset error is ignored.
    if (FRangeApplied) {
        FRangeResetting = true;
        try {
            Table->ResetRange();
        } catch (const std::exception&) {
        }
        FRangeResetting = false;
        FRangeApplied = false;
    }
    // With optimization off or no criteria, the table stays unranged.
    if (FilterOptimization == fdNone || Criteria.isEmpty())
        return;
    QList<TNarrowingField> fields;
    for (const TdaFieldInfo& c : Criteria) {
        const TField* f = Table->FindField(c.FieldName);
        // A criterion whose field is missing is planned as ftUnknown with size 0.
        fields << TNarrowingField{f ? f->DataType() : ftUnknown, f ? f->Size() : 0};
    }
    TNarrowingIndex active;
    active.Exists = Table->IndexFieldCount() > 0;
    active.FirstField = active.Exists ? Table->GetFirstIndexFieldName() : QString();
    active.CaseInsensitive = Table->ActiveIndexCaseInsensitive();
    // The index lookup reports success unless FindIndexForFields answers "?".
    const TNarrowingPlan plan = PlanRangeNarrowing(
        Criteria, fields, FOperators, FilterOptimization, UpperRangePadChar, active,
        [Table](const QString& field, bool caseSensitive, QString& name) {
            Table->FindIndexForFields(field, caseSensitive, name);
            return name != QLatin1String("?");
        });
    if (plan.Kind == TNarrowingPlan::None)
        return;
    try {
        if (plan.SwitchIndex)
            Table->SwitchToIndexNamed(plan.IndexName);
        switch (plan.Kind) {
        case TNarrowingPlan::Exact: Table->SetRange({plan.Lo}, {plan.Lo}); break;
        case TNarrowingPlan::Prefix: Table->SetPrefixRange({plan.Lo}); break;
        case TNarrowingPlan::Range:
            // An empty Lo or Hi becomes an empty key list, which leaves that end of the range
            // open.
            Table->SetRange(plan.Lo.isEmpty() ? QVariantList{} : QVariantList{plan.Lo},
                            plan.Hi.isEmpty() ? QVariantList{} : QVariantList{plan.Hi});
            break;
        case TNarrowingPlan::None: break;
        }
        // Only a range that was fully set is marked applied, and the next call resets it.
        FRangeApplied = true;
    } catch (const std::exception&) {
        // A value the index cannot hold: no narrowing; the record test still decides.
        FRangeResetting = true;
        try {
            Table->ResetRange();
        } catch (const std::exception&) {
        }
        FRangeResetting = false;
    }
}
