/*
 * Builds the contact record-view dialog and wires it to the toolkit window. CreateContactDialog
 * sets up a dialog over a given data source. InstallContactDialog gives the window a data source
 * and a dialog of its own. It then stores a callback in the window's ShowContactDialog that points
 * the source at the chosen query row before running the dialog.
 */
#include "toolkit/ContactDialog.h"

#include "controls/recordview/RecordViewDialog.h"
#include "data/DaDataSource.h"
#include "platform/db/Query.h"
#include "toolkit/Formw.h"

TdaRecordViewDialog* CreateContactDialog(QObject* Owner, TDataSource* Source)
{
    auto* d = new TdaRecordViewDialog(Owner);
    d->SetName(QStringLiteral("qainfo"));
    d->Caption = QStringLiteral("Contact Information");
    d->Options = {rvoHideNavigator, rvoUseCustomControls, rvoShortenEditBox, rvoModalForm,
                  rvoConfirmCancel, rvoCloseIsCancel,     rvoMaximizeMemoWidth};
    d->OKCancelOptions = {rvokShowOKCancel, rvokAutoPostRec};
    // Each entry has three tab-separated parts: the field name, a number and the caption shown
    // beside the field.
    static const char* const lines[] = {
        "Company\t40\tCompany", "Address\t40\tAddress", "City\t30\tCity",           "Country\t30\tCountry",
        "Title\t40\tTitle",     "State\t20\tState",     "Zip\t10\tZip",             "First\t25\tFirst Name",
        "Last\t25\tLast Name",  "Email\t40\tE-mail",    "Phone\t25\tPhone",         "Fax\t25\tFax",
        "Tfree\t25\tToll Free",
    };
    for (const char* line : lines)
        d->Selected.Add(QString::fromLatin1(line));
    d->SetDataSource(Source);
    return d;
}

void InstallContactDialog(TFormw& Form)
{
    auto* source = new TdaDataSource(&Form);
    source->SetName(QStringLiteral("qainfoSource"));
    TdaRecordViewDialog* dialog = CreateContactDialog(&Form, source);
    // The lambda holds the two pointers by value. Both objects are children of Form, so they live
    // as long as the window that keeps the callback. Setting the data set before Execute makes
    // each showing display the row just selected.
    Form.ShowContactDialog = [source, dialog](TQuery& row) {
        source->SetDataSet(&row);
        dialog->Execute();
    };
}
