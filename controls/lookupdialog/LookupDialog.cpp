/*
 * Runs the lookup form for the dialog components. ShowLookupForm copies a TLookupFormSettings
 * snapshot onto a new TdaLookupDlg, runs it modally and frees it; the components build that
 * snapshot from their own properties in FormSettings and pass it through RunForm. Each Execute
 * checks the configuration first, showing a warning and answering false on any mistake; the search
 * dialog's Execute also keeps the search table and its shadow table on the same record before and
 * after the form.
 */
#include "controls/lookupdialog/LookupDialog.h"
#include "controls/grid/DBGrid.h"
#include "controls/lookupdialog/LookupDlg.h"
#include "data/DaDataSource.h"
#include "data/DaTable.h"
#include "data/SelectedLists.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// Always answers false, so a caller can return Warn(...) as its result.
bool Warn(const QString& text)
{
    Services().MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
    return false;
}

// One line per visible field: name, display width, display label and "F".
TStringList LinesFromFields(TDataSet* ds)
{
    TStringList lines;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const TField* f = ds->Fields(i);
        // Hidden fields get no line, so a grid built from these lines leaves them out.
        if (f->Visible())
            lines.Add(f->FieldName() + QLatin1Char('\t') + QString::number(f->DisplayWidth()) + QLatin1Char('\t')
                      + f->DisplayLabel() + QLatin1Char('\t') + QStringLiteral("F"));
    }
    return lines;
}

}  // namespace

bool ShowLookupForm(QWidget* ActiveForm, TDataSet* DataSet, const TLookupFormSettings& s)
{
    // The unique_ptr frees the form on every exit, exceptions included. The TDetach guard is
    // declared after it and so is destroyed first, detaching the data source while the form still
    // exists.
    auto form = std::make_unique<TdaLookupDlg>(ActiveForm);
    // The data source lets go of the dataset before the form goes, whatever happens.
    struct TDetach {
        TdaLookupDlg* Form;
        ~TDetach() { Form->DataSource1->SetDataSet(nullptr); }
    } detach{form.get()};

    form->setWindowTitle(s.Caption);
    // A stays-on-top owner passes that flag on, so the modal form is not placed beneath it.
    if (ActiveForm && (ActiveForm->window()->windowFlags() & Qt::WindowStaysOnTopHint))
        form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    TStringList lines = s.Selected;
    // With no lines and an inactive dataset the message is shown, the lines stay empty, and the
    // form still runs.
    if (lines.IsEmpty()) {
        if (DataSet->Active())
            lines = LinesFromFields(DataSet);
        else
            Services().MessageDlg(QStringLiteral("DataSet for this component must be active."),
                                  TMsgDlgType::mtInformation, mbOK);
    }
    TdaDBGrid* grid = form->daDBGrid1;
    grid->SetUseTFields(s.UseTFields);
    grid->SetSelected(lines);
    form->daIncrementalSearch1->PictureMaskFromField = s.PictureMaskFromField;
    TdaDBGridOptions gridOptions = s.GridOptions;
    // Multi-select also gets auto-unselect and shift-select before the options are applied.
    if (gridOptions & dgMultiSelect)
        grid->SetMultiSelectOptions(msoAutoUnselect | msoShiftSelect);
    grid->SetOptions(gridOptions);
    grid->SetColor(s.GridColor);
    grid->SetTitleAlignment(s.GridTitleAlignment);
    form->DataSet = DataSet;
    // Only lines the caller gave are applied to the fields; lines built from the fields already
    // match them.
    if (!s.Selected.IsEmpty() && s.UseTFields)
        ApplySelectedToFields(DataSet, s.Selected);
    form->Options = s.Options;
    form->MaxWidth = s.MaxWidth;
    form->MaxHeight = s.MaxHeight;
    form->daIncrementalSearch1->CharCase = s.CharCase;
    grid->SetFixedCols((s.Options & opFixFirstColumn) ? 1 : 0);
    form->OnUserButton1Click = s.OnUserButton1Click;
    form->OnUserButton2Click = s.OnUserButton2Click;
    form->OnInitDialog = s.OnInitDialog;
    form->OnCloseDialog = s.OnCloseDialog;
    form->OnSortChange = s.OnSortChange;
    form->UserButton1->setText(s.UserButton1Caption);
    form->UserButton2->setText(s.UserButton2Caption);
    // True only when the form closes with mrOk; every other result counts as not confirmed.
    return form->exec() == mrOk;
}

// ---- the components -------------------------------------------------------------------------

TdaCustomLookupDialog::TdaCustomLookupDialog(QObject* Owner) : TdaCustomDialog(Owner)
{
    Caption = QStringLiteral("Search");
}

TdaCustomLookupDialog::~TdaCustomLookupDialog() = default;

TDataSet* TdaCustomLookupDialog::GetPrimaryDataSet()
{
    // The base class has no primary dataset; each derived class must override this or every call
    // throws.
    throw EInvalidOperation(
        QStringLiteral("Derived classes of \"TdaCustomLookupDialog\" must implement function \"GetPrimaryDataSet\""));
}

TLookupFormSettings TdaCustomLookupDialog::FormSettings() const
{
    TLookupFormSettings s;
    s.Caption = Caption;
    // The settings hold copies of the lines and handlers, so the form does not depend on the
    // component afterwards.
    s.Selected = FSelected;
    s.UseTFields = UseTFields;
    s.PictureMaskFromField = PictureMaskFromField;
    s.GridOptions = GridOptions;
    s.GridColor = GridColor;
    s.GridTitleAlignment = GridTitleAlignment;
    s.Options = Options;
    s.MaxWidth = MaxWidth;
    s.MaxHeight = MaxHeight;
    s.CharCase = CharCase;
    s.OnUserButton1Click = OnUserButton1Click;
    s.OnUserButton2Click = OnUserButton2Click;
    s.OnInitDialog = OnInitDialog;
    s.OnCloseDialog = OnCloseDialog;
    s.OnSortChange = OnSortChange;
    s.UserButton1Caption = UserButton1Caption;
    s.UserButton2Caption = UserButton2Caption;
    return s;
}

bool TdaCustomLookupDialog::RunForm(TDataSet* DataSet)
{
    // The active window, possibly null, becomes the form's owner.
    QWidget* active = QApplication::activeWindow();
    return ShowLookupForm(active, DataSet, FormSettings());
}

bool TdaCustomLookupDialog::Execute()
{
    // FDataSet holds the shadow table here; when it is unset or not a TdaTable, the search table
    // is searched directly.
    auto* shadow = qobject_cast<TdaTable*>(FDataSet.data());
    TdaTable* search = FSearchTable;
    if (!shadow) {
        if (!search)
            return Warn(QStringLiteral("You must define a searchTable."));
        if (!search->Active())
            return Warn(QStringLiteral("Search Table is not active."));
        return RunForm(search);
    }
    // 1. The two tables: distinct objects over one physical table, both open.
    if (search == shadow)
        return Warn(QStringLiteral("Your SearchTable and ShadowSearchTable must reference two distinct TdaTable objects, "
                                   "but each must reference the same physical table."));
    // Database and table names are compared case-insensitively; without a search table this check
    // is skipped.
    if (search && (search->DatabaseName().compare(shadow->DatabaseName(), Qt::CaseInsensitive) != 0
                   || search->TableName().compare(shadow->TableName(), Qt::CaseInsensitive) != 0))
        return Warn(QStringLiteral("Your SearchTable and ShadowSearchTable must reference two distinct TdaTable objects, "
                                   "and each must reference the same physical table."));
    if (!shadow->Database())
        return Warn(QStringLiteral("Unable to open search or lookup table."));
    // Both tables must already be open; Execute opens neither.
    if (!shadow->Active() || (search && !search->Active()))
        return Warn(QStringLiteral("Search Table is not active."));
    // 2. The shadow table starts on the search table's record (SQLite is no SQL server here,
    //    so the range of a narrowing search is what is dropped).
    if (search) {
        if (shadow->NarrowSearch())
            shadow->CancelRange();
        // A bookmark that fails or is not valid in the shadow table leaves the shadow table on its
        // current record.
        try {
            const TBookmark mark = search->GetBookmark();
            if (shadow->BookmarkValid(mark))
                shadow->GotoBookmark(mark);
        } catch (const std::exception&) {
            // the shadow table stays where it is
        }
    }
    // 3. and 4.
    const bool ok = RunForm(shadow);
    // After OK the search table takes the shadow's record unless the shadow is empty (Bof and Eof
    // together); Cancel leaves the search table untouched.
    if (ok && search && !(shadow->Bof() && shadow->Eof()))
        search->GotoBookmark(shadow->GetBookmark());
    return ok;
}

TdaLookupDialog::TdaLookupDialog(QObject* Owner) : TdaCustomLookupDialog(Owner) { Caption = QStringLiteral("Lookup"); }

bool TdaLookupDialog::Execute()
{
    // FDataSet is a QPointer, so a lookup table destroyed after it was set also reads as null
    // here.
    TDataSet* table = FDataSet;
    if (!table)
        return Warn(QStringLiteral("You must define a lookupTable."));
    if (!table->Active())
        return Warn(QStringLiteral("Search Table is not active."));
    return RunForm(table);
}

TdaSearchDialog::TdaSearchDialog(QObject* Owner) : TdaCustomLookupDialog(Owner) {}

// The search table itself is the primary dataset, not the shadow table the form may show.
TDataSet* TdaSearchDialog::GetPrimaryDataSet() { return FSearchTable; }

TdaTable* TdaSearchDialog::ShadowSearchTable() const { return qobject_cast<TdaTable*>(FDataSet.data()); }

// The shadow table shares the FDataSet slot that the lookup dialog uses for its lookup table.
void TdaSearchDialog::SetShadowSearchTable(TdaTable* Table) { FDataSet = Table; }
