// "Basic Whois": a query to a whois server (TCP port 43, or the port the server entry names).
#include "net/SkIPPort.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "toolkit/TcpIpToolsPage.h"
#include "toolkit/ToolkitSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// This is the help context passed to ShowHelp.
constexpr int kWhoisHelp = 60;
// This port is used when the chosen server text names no port of its own.
constexpr quint16 kWhoisPort = 43;
}

QWidget* TTcpIpToolsPage::BuildWhoisPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BasicWhoisPage"));
    tDomain = new QLineEdit(page);
    tDomain->setObjectName(QStringLiteral("tDomain"));
    auto* domainLabel = new QLabel(QStringLiteral("Domain Name"), page);
    domainLabel->setBuddy(tDomain);
    auto* example = new QLabel(QStringLiteral("e.g. example.com"), page);
    example->setObjectName(QStringLiteral("WhoisExample"));
    luh = new QComboBox(page);
    luh->setObjectName(QStringLiteral("luh"));
    // The combo box is editable so any server can be typed in. NoInsert keeps typed text out of
    // the list, and the query uses currentText either way.
    luh->setEditable(true);
    luh->setInsertPolicy(QComboBox::NoInsert);
    // The list is also kept as a member, because the query's "Looking up host" notice reads it.
    WhoisServers = ToolkitSettings::WhoisServers();
    luh->addItems(WhoisServers);
    auto* serverLabel = new QLabel(QStringLiteral("Server"), page);
    serverLabel->setBuddy(luh);
    WhoisLookup = new QPushButton(QStringLiteral("Lookup"), page);
    WhoisLookup->setObjectName(QStringLiteral("WhoisLookup"));
    WhoisHelp = new QPushButton(QStringLiteral("Help"), page);
    WhoisHelp->setObjectName(QStringLiteral("WhoisHelp"));

    // The buttons sit in column 3 and column 1 takes the spare width. The empty row 2 stretches to
    // keep both rows at the top.
    auto* grid = new QGridLayout(page);
    grid->addWidget(domainLabel, 0, 0);
    grid->addWidget(tDomain, 0, 1);
    grid->addWidget(example, 0, 2);
    grid->addWidget(serverLabel, 1, 0);
    grid->addWidget(luh, 1, 1);
    grid->addWidget(WhoisLookup, 0, 3);
    grid->addWidget(WhoisHelp, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // The Lookup button clears earlier responses first. Return in the domain field queries without
    // clearing, so its answers pile up. Both paths run through RunCommand.
    connect(WhoisLookup, &QPushButton::clicked, this, [this] { RunCommand([this] { WhoisLookupClick(); }); });
    connect(tDomain, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { WhoisQuery(); }); });
    connect(WhoisHelp, &QPushButton::clicked, this, [] { Services().ShowHelp(kWhoisHelp); });
    return page;
}

void TTcpIpToolsPage::WhoisLookupClick()
{
    ClearResponses();
    WhoisQuery();
}

void TTcpIpToolsPage::WhoisQuery()
{
    // An empty domain only beeps; no connection is made.
    if (tDomain->text().isEmpty()) {
        Services().Beep();
        return;
    }
    ++FAttempt;
    try {
        // A socket that is still open is disconnected first, so every query gets a connection of
        // its own.
        IPPort1->SetWinsockLoaded(true);
        IPPort1->SetEOL(QByteArray("\n"));
        if (IPPort1->SocketOpen())
            IPPort1->SetConnected(false);
        // The notice names the first server of the list, whichever is chosen.
        AddResponse(QStringLiteral("Looking up host ") + WhoisServers.value(0) + QStringLiteral("..."));
        // For example, "whois.ripe.net" connects to port 43, while "whois.ripe.net:4343" connects
        // to port 4343.
        const THostPort server = SplitHostPort(luh->currentText(), kWhoisPort);
        switch (ConnectAndWait(server.Host, server.Port, QStringLiteral("Connecting to %1 ..."))) {
        case TConnectOutcome::Connected:
            // A server that hung up at once has given its (empty) answer already.
            if (IPPort1->Connected())
                IPPort1->SetDataToSend(tDomain->text().toUtf8() + "\r\n");
            break;
        case TConnectOutcome::TimedOut:
            Services().MessageDlg(QStringLiteral("Connection timed out."), TMsgDlgType::mtWarning, mbOK);
            break;
        case TConnectOutcome::Failed:
        case TConnectOutcome::Abandoned:
            break;
        }
    } catch (const EskIPPort& e) {
        AddResponse(QStringLiteral("Exception: ") + e.Message());
    }
}
