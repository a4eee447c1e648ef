// The "Publisher" sub-page of the site publisher: the domain, its files and the connect
// settings, with the handlers of the domain combo and "Select All".
#include "controls/RadioGroup.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "net/SkFTP.h"
#include "platform/Services.h"
#include "toolkit/ContactInfo.h"
#include "toolkit/Formw.h"
#include "toolkit/SearchEngineSubmit.h"
#include "toolkit/SearchEngineToolsPage.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/StandInLookupCombo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The :site parameter is bound by tsluCloseUp, which swaps this text in for the unfiltered query.
const QString kFilesOfSite = QStringLiteral("SELECT * FROM TagMain WHERE \"Zazaza Site\" = :site");

// The new query is owned by `owner`. The live flag goes to SetRequestLive: the domain list is
// opened live and the file list is not.
TdaQuery* MakeQuery(QObject* owner, const char* name, const QString& sql, bool live)
{
    auto* q = new TdaQuery(owner);
    q->SetName(QLatin1String(name));
    q->SetSessionName(QStringLiteral("ZazazaSession"));
    q->SetDatabaseName(QStringLiteral("zazaza"));
    q->SetSQLText(sql);
    q->SetRequestLive(live);
    return q;
}

QLineEdit* Box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
} // namespace

void TSitePublisherPage::BuildPublisherSheet()
{
    QWidget* sheet = PublisherSheet;
    // Domains come from TagSite and fill the lookup combo. Files come from TagMain through
    // daDataSource2 into the grid.
    daQuery1 = MakeQuery(this, "daQuery1", QStringLiteral("SELECT * FROM TagSite"), true);
    daDataSource1 = new TdaDataSource(this);
    daDataSource1->setObjectName(QStringLiteral("daDataSource1"));
    daDataSource1->SetDataSet(daQuery1);
    daQuery2 = MakeQuery(this, "daQuery2", QStringLiteral("SELECT * FROM TagMain"), false);
    daDataSource2 = new TdaDataSource(this);
    daDataSource2->setObjectName(QStringLiteral("daDataSource2"));
    daDataSource2->SetDataSet(daQuery2);

    DomainLabel = new QLabel(QStringLiteral("Domain"), sheet);
    tslu = new TStandInLookupCombo(sheet);
    tslu->setObjectName(QStringLiteral("tslu"));
    tslu->SetLookupTable(daQuery1);
    tslu->SetLookupField(QStringLiteral("Zazaza Site"));
    tslu->OnDropDown = [this] { tsluDropDown(); };
    tslu->OnCloseUp = [this] { tsluCloseUp(); };
    DomainLabel->setBuddy(tslu);

    daDBGrid1 = new TdaDBGrid(sheet);
    daDBGrid1->setObjectName(QStringLiteral("daDBGrid1"));
    daDBGrid1->setToolTip(QStringLiteral("Files available for publish"));
    // Rows are selected whole and several at a time; editing and the indicator column are removed.
    daDBGrid1->SetOptions((daDBGrid1->Options() | dgMultiSelect | dgRowSelect) & ~(dgEditing | dgIndicator));
    // The field name must match the one button12Click reads through SelectedFieldValues.
    daDBGrid1->Selected().Add(QStringLiteral("Zazaza HTM File\t80\tDocuments Available to Publish"));
    daDBGrid1->SetDataSource(daDataSource2);
    // A double-click publishes the selection exactly as the Publish button does.
    daDBGrid1->OnDblClick = [this](QObject*) { RunCommand([this] { button12Click(); }); };

    ConnectSettings = new QGroupBox(QStringLiteral(" Connect  Settings"), sheet);
    ConnectSettings->setObjectName(QStringLiteral("ConnectSettings"));
    Edit1 = Box(ConnectSettings, "Edit1");
    Edit2 = Box(ConnectSettings, "Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = Box(ConnectSettings, "Edit3");
    Edit4 = Box(ConnectSettings, "Edit4");
    FirewallBox = new QCheckBox(QStringLiteral("I use a firewall"), ConnectSettings);
    FirewallBox->setObjectName(QStringLiteral("FirewallBox"));
    rgTransfMode = new TRadioGroup(QStringLiteral("Transfer mode"),
                                   {QStringLiteral("Default"), QStringLiteral("&ASCII"), QStringLiteral("&Binary")},
                                   ConnectSettings);
    rgTransfMode->setObjectName(QStringLiteral("rgTransfMode"));
    // The client starts in binary mode; the group shows it.
    rgTransfMode->SetItemIndex(2);
    connect(rgTransfMode, &TRadioGroup::Click, this, [this] {
        // When the change fails, the group returns to the client's current mode. This relies on
        // the item order Default/ASCII/Binary matching the TransferMode values.
        if (!RunCommand([this] { rgTransfModeClick(); }))
            rgTransfMode->SetItemIndex(int(TagFtp->TransferMode()));
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&User"), Edit1);
    form->addRow(QStringLiteral("Pass&word"), Edit2);
    form->addRow(QStringLiteral("&Host"), Edit3);
    form->addRow(QStringLiteral("Remote &Path"), Edit4);
    auto* settings = new QVBoxLayout(ConnectSettings);
    settings->addLayout(form);
    settings->addWidget(FirewallBox);
    settings->addWidget(rgTransfMode);
    settings->addStretch(1);

    auto* domain = new QHBoxLayout;
    domain->addWidget(DomainLabel);
    domain->addWidget(tslu, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(domain);
    left->addWidget(daDBGrid1, 1);
    auto* layout = new QHBoxLayout(sheet);
    layout->setContentsMargins(2, 2, 2, 2);
    // The grid side gets 3 parts of the width and the settings box gets 2.
    layout->addLayout(left, 3);
    layout->addWidget(ConnectSettings, 2);
}

void TSitePublisherPage::OpenDomains() { daQuery1->Open(); }

void TSitePublisherPage::tsluDropDown()
{
    // Domains added meanwhile appear.
    daQuery1->Close();
    // Closing and reopening re-runs the query before the list drops down.
    daQuery1->Open();
}

void TSitePublisherPage::tsluCloseUp()
{
    TWaitCursor wait;
    const QString site = tslu->GetLookupValue();
    Form.CurrentSite = site;
    Form.SetStatus(0, QStringLiteral("Working"));
    daQuery2->Close();
    daQuery2->SetSQLText(kFilesOfSite);
    daQuery2->ParamByName(QStringLiteral("site")).SetAsString(site);
    // While logged off, the chosen domain becomes the host, both in the client and in the Host
    // box. Once logged on, the connection settings stay as they are.
    if (!LoggedOn()) {
        TagFtp->SetRemoteHost(site);
        Edit3->setText(site);
    }
    try {
        daQuery2->Open();
    } catch (const EDatabaseError& e) {
        // A database error is only shown; the rest still runs, so the buttons are enabled and the
        // status returns to "Ready".
        Services().MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    }
    // The toggle starts again at "Select All" for the new file list.
    button11->setText(QStringLiteral("Select All"));
    button11->setEnabled(true);
    Form.SearchEngineTools->Submit->Button19->setEnabled(true);
    Form.SetStatus(0, QStringLiteral("Ready"));
    Form.SetStatus(1, QStringLiteral("S=OK"));
    ContactInfo::OpenRow(*Form.ainfoQuery, site);
}

void TSitePublisherPage::button11Click()
{
    // The caption holds the toggle's state: anything but "Clear All" selects every row, and panel
    // 2 reports F=OK or F=NONE.
    if (button11->text() != QLatin1String("Clear All")) {
        daDBGrid1->SelectAll();
        button11->setText(QStringLiteral("Clear All"));
        Form.SetStatus(2, QStringLiteral("F=OK"));
    } else {
        daDBGrid1->UnselectAll();
        button11->setText(QStringLiteral("Select All"));
        Form.SetStatus(2, QStringLiteral("F=NONE"));
    }
}
