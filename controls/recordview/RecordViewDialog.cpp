/*
 * Holds the dialog's settings and runs its window. Execute checks the dataset, builds a
 * TdaRecordViewForm, and then either runs it modally and deletes it, or shows it with
 * delete-on-close. FForm is a QPointer, so it turns null once a non-modal window is deleted, and a
 * later Execute then builds anew. The Do* methods forward to the event members when set.
 * CloseWithOK and CloseWithCancel route the buttons into the form's TryClose.
 */
#include "controls/recordview/RecordViewDialog.h"

#include "controls/edits/DBCustomEdit.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QApplication>

TdaRecordViewDialog::TdaRecordViewDialog(QObject* Owner) : TdaCustomDialog(Owner)
{
    if (qApp) {
        Font = QApplication::font();
        LabelFont = QApplication::font();
    }
}

TdaRecordViewDialog::~TdaRecordViewDialog()
{
    // Deletes a window that is still open. This is skipped while the application is closing down.
    if (FForm && !QCoreApplication::closingDown())
        delete FForm.data();
}

TDataSet* TdaRecordViewDialog::GetPrimaryDataSet() { return DataSource() ? DataSource()->DataSet() : nullptr; }

void TdaRecordViewDialog::SetNavigator(TdaDBNavigator* Value)
{
    FNavigator = Value;
    // A given navigator stays hidden in its own window. The form reparents and shows it only while
    // the dialog is open.
    if (Value)
        Value->hide();
}

const TStringList* TdaRecordViewDialog::ControlTypeList() const
{
    // With ControlInfoInDataset the dataset's list is read. A missing data source or dataset gives
    // null, which turns off both ControlType passes.
    if (ControlInfoInDataset) {
        TDataSet* ds = DataSource() ? DataSource()->DataSet() : nullptr;
        return ds ? GetControlTypeList(ds) : nullptr;
    }
    return &ControlType;
}

bool TdaRecordViewDialog::Execute()
{
    TDataSet* ds = GetPrimaryDataSet();
    if (!DataSource() || !ds) {
        Services().MessageDlg(QStringLiteral("DataSource or DataSource.DataSet not defined."), TMsgDlgType::mtWarning,
                              mbOK);
        return false;
    }
    if (!ds->Active()) {
        Services().MessageDlg(QStringLiteral("DataSet must be active."), TMsgDlgType::mtWarning, mbOK);
        return false;
    }
    // A non-modal window from an earlier run still exists, so it is only brought forward and
    // Execute reports False.
    if (FForm) {   // the window of an earlier run that is not modal
        FForm->show();
        FForm->raise();
        FForm->activateWindow();
        return false;
    }
    auto* owner = qobject_cast<QWidget*>(GetOwnerForm(this));
    auto* form = new TdaRecordViewForm(this, owner);
    // FForm is set before Build, so events fired while building can already reach the window
    // through Form().
    FForm = form;
    try {
        form->Build();
    } catch (...) {
        // A failed Build, such as an EConvertError from a Selected width, deletes the half-built
        // window and rethrows. FForm then reads null.
        delete form;
        throw;
    }
    if (Options.Contains(rvoModalForm)) {
        const int result = form->exec();
        delete form;
        // The result is mrOk only when TryClose decided to close as OK.
        return result == mrOk;
    }
    form->setAttribute(Qt::WA_DeleteOnClose);
    // A non-modal window counts as cancelled until TryClose closes it otherwise.
    form->setResult(mrCancel);
    form->show();
    return true;
}

bool TdaRecordViewDialog::IsSingleLineEdit(QWidget* Control) const
{
    // A single-line edit is a TdaDBEdit or any control whose class chain names
    // TdaDBDateTimePicker.
    return dynamic_cast<TdaDBEdit*>(Control) || ClassNameInChain(Control, QStringLiteral("TdaDBDateTimePicker"));
}

void TdaRecordViewDialog::DoBeforeCreateControl(TdaRecordViewForm* Form, TField* Field, bool& Accept)
{
    if (OnBeforeCreateControl)
        OnBeforeCreateControl(Form, Field, Accept);
}

void TdaRecordViewDialog::DoAfterCreateControl(TdaRecordViewForm* Form, TField* Field, QWidget* Control)
{
    if (OnAfterCreateControl)
        OnAfterCreateControl(Form, Field, Control);
}

void TdaRecordViewDialog::DoInitDialog(TdaRecordViewForm* Form)
{
    if (OnInitDialog)
        OnInitDialog(Form);
}

void TdaRecordViewDialog::DoCloseDialog(TdaRecordViewForm* Form)
{
    if (OnCloseDialog)
        OnCloseDialog(Form);
}

void TdaRecordViewDialog::DoCancelWarning(TdaRecordViewForm* Form, bool& CanClose)
{
    if (OnCancelWarning)
        OnCancelWarning(Form, CanClose);
}

void TdaRecordViewDialog::CloseWithOK()
{
    if (FForm)
        FForm->TryClose(rvcmOK, mrOk);
}

void TdaRecordViewDialog::CloseWithCancel()
{
    if (FForm)
        FForm->TryClose(rvcmCancel, mrCancel);
}
