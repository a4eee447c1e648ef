/*
 * Shows a modal form over one live query row, with a data-aware edit per field and the first field
 * read-only. OK posts the row's pending changes and Cancel drops them. Execute builds the dialog
 * on the stack and runs it; accept and reject each end the row's edit or insert state before
 * closing.
 */
#include "toolkit/StandInContactDialog.h"
#include "controls/edits/DBEdit.h"
#include "data/DaDataSource.h"
#include "platform/Command.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

TStandInContactDialog::TStandInContactDialog(TQuery& row, QWidget* parent) : QDialog(parent), FRow(row)
{
    setObjectName(QStringLiteral("qainfo"));
    setWindowTitle(QStringLiteral("Contact Information"));
    auto* source = new TdaDataSource(this);
    source->SetDataSet(&row);
    auto* form = new QFormLayout;
    for (int i = 0; i < row.FieldCount(); ++i) {
        TField* field = row.Fields(i);
        auto* edit = new TdaDBEdit(this);
        edit->setObjectName(field->FieldName());
        edit->SetDataSource(source);
        edit->SetDataField(field->FieldName());
        // The domain names the row: it is not edited here.
        if (i == 0)
            edit->SetReadOnly(true);
        form->addRow(field->DisplayLabel(), edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog is 420 pixels wide and as tall as its layout needs.
    resize(420, sizeHint().height());
}

void TStandInContactDialog::accept()
{
    // Only a row in edit or insert state has anything to post. If RunCommand reports failure, the
    // dialog stays open with the edits intact.
    const bool posted = RunCommand([this] {
        if (FRow.State() == dsEdit || FRow.State() == dsInsert)
            FRow.Post();
    });
    if (posted)
        QDialog::accept();
}

void TStandInContactDialog::reject()
{
    // Cancel closes the dialog whatever RunCommand returns.
    RunCommand([this] {
        if (FRow.State() == dsEdit || FRow.State() == dsInsert)
            FRow.Cancel();
    });
    QDialog::reject();
}

void TStandInContactDialog::Execute(TQuery& row, QWidget* parent)
{
    TStandInContactDialog dialog(row, parent);
    dialog.exec();
}
