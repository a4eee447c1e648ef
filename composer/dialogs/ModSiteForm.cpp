/*
 * A dialog that changes an existing site's properties. The constructor fills the shared property
 * controls from the current row of the given data set. Update runs one UPDATE on TagSite keyed by
 * the site name, then calls the refresh callback and closes with OK. A failed statement closes the
 * dialog as cancelled.
 */
#include "composer/dialogs/ModSiteForm.h"
#include "composer/dialogs/SitePropertyControls.h"
#include "composer/MainData.h"
#include "controls/RadioGroup.h"
#include "platform/Command.h"
#include "platform/DateTime.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tmodsite::Tmodsite(TMainData* data, TDataSet* site, std::function<void()> refresh, QWidget* parent)
    : QDialog(parent), FData(data), FRefresh(std::move(refresh))
{
    setObjectName(QStringLiteral("modsite"));
    setWindowTitle(QStringLiteral("Modify Site Properties"));
    const TSitePropertyControls c = BuildSitePropertyControls(this, QStringLiteral("Date Updated"), QStringLiteral("Update"), 18);
    Edit1 = c.Edit1;
    // The name is the key the UPDATE matches, so it cannot be edited.
    Edit1->setEnabled(false);
    Edit2 = c.Edit2;
    Memo1 = c.Memo1;
    Edit4 = c.Edit4;
    RadioGroup1 = c.RadioGroup1;

    // The fields are read only from an active data set with a row. Otherwise the boxes stay empty
    // and the type stays Standard, and Update then closes as cancelled.
    if (site && site->Active() && !site->IsEmpty()) {
        Edit1->setText(site->FieldByName(QStringLiteral("Zazaza Site"))->AsString());
        Edit2->setText(site->FieldByName(QStringLiteral("Owner"))->AsString());
        Memo1->setPlainText(site->FieldByName(QStringLiteral("Description"))->AsString());
        // Any non-zero Image selects Dublin Core, and Update stores it as 2. So a stored 2 stays 2
        // and a stored 0 stays 0.
        RadioGroup1->SetItemIndex(site->FieldByName(QStringLiteral("Image"))->AsInteger() != 0 ? 1 : 0);
    } else {
        RadioGroup1->SetItemIndex(0);
    }

    Button1 = c.Button1;
    Button2 = c.Button2;
    Button3 = c.Button3;
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
}

void Tmodsite::Button1Click()
{
    if (Edit1->text().isEmpty()) { // no domain row to change
        reject();
        return;
    }
    bool ok = false;
    {
        // The wait cursor lasts only for the statement.
        TWaitCursor wait;
        // The Added column is overwritten with the current date in ISO form on every update.
        ok = FData->RunStatement(*FData->dsite,
                                 QStringLiteral("UPDATE TagSite SET Description = :description, Owner = :owner, "
                                                "Added = :added, Image = :image WHERE \"Zazaza Site\" = :site"),
                                 {{QStringLiteral("description"), Memo1->toPlainText()},
                                  {QStringLiteral("owner"), Edit2->text()},
                                  {QStringLiteral("added"), DateToIso(Services().Now())},
                                  {QStringLiteral("image"), RadioGroup1->ItemIndex() == 1 ? 2 : 0},
                                  {QStringLiteral("site"), Edit1->text()}});
    }
    // The refresh runs before the message and before the dialog closes.
    if (ok) {
        if (FRefresh)
            FRefresh();
        Services().ShowMessage(QStringLiteral(
            "Modification of Domain Properties was Successful - Refreshing Data and Returning to Brevin!"));
        accept();
    } else {
        reject();
    }
}
