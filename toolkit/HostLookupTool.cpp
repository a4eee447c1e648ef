// "Host Lookup": a name's addresses or an address's name, one reply block per lookup.
#include "net/SkIPInfo.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
// This is the help context that the page's Help button opens.
constexpr int kHostLookupHelp = 63;

bool DigitsAndDots(const QString& text)
{
    for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.'))
            return false;
    return true;
}
}

// Builds the Host Lookup sheet. The query edit and the reply list span columns 0 and 1, and the
// buttons stack in column 2 beside rows 1 to 3. Row 3 and column 0 take the spare space.
void TTcpIpToolsPage::BuildHostLookupPage()
{
    QWidget* page = HostLookupSheet;
    THOST22 = new QLineEdit(page);
    THOST22->setObjectName(QStringLiteral("THOST22"));
    auto* hostLabel = new QLabel(QStringLiteral("Query Host Name or Address"), page);
    hostLabel->setBuddy(THOST22);
    lTrack = new QListWidget(page);
    lTrack->setObjectName(QStringLiteral("lTrack"));
    auto* repliesLabel = new QLabel(QStringLiteral("Replies"), page);
    repliesLabel->setBuddy(lTrack);
    HostLookup = new QPushButton(QStringLiteral("Host Lookup"), page);
    HostLookup->setObjectName(QStringLiteral("HostLookup"));
    ResetAll = new QPushButton(QStringLiteral("Reset All"), page);
    ResetAll->setObjectName(QStringLiteral("ResetAll"));
    HostLookupHelp = new QPushButton(QStringLiteral("Help"), page);
    HostLookupHelp->setObjectName(QStringLiteral("HostLookupHelp"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(hostLabel, 0, 0, 1, 2);
    grid->addWidget(THOST22, 1, 0, 1, 2);
    grid->addWidget(repliesLabel, 2, 0, 1, 2);
    grid->addWidget(lTrack, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(HostLookup);
    buttons->addWidget(ResetAll);
    buttons->addWidget(HostLookupHelp);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 2, 3, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);

    // Lookup and Reset run through RunCommand so that their errors are reported there, while Help
    // opens directly.
    connect(HostLookup, &QPushButton::clicked, this, [this] { RunCommand([this] { HostLookupClick(); }); });
    connect(ResetAll, &QPushButton::clicked, this, [this] { RunCommand([this] { ResetAllClick(); }); });
    connect(HostLookupHelp, &QPushButton::clicked, this, [] { Services().ShowHelp(kHostLookupHelp); });
}

void TTcpIpToolsPage::HostLookupClick()
{
    IPInfo1->SetWinsockLoaded(true);
    const QString text = THOST22->text().trimmed();
    // Digits and full stops only: an address, whose name is looked up (empty counts as an
    // address and starts nothing). Anything else is a name whose addresses are looked up.
    if (DigitsAndDots(text))
        IPInfo1->SetHostAddress(text);
    else
        IPInfo1->SetHostName(text);
    // Only a non-empty query records its request ID in PendingList. The ID is read from
    // LastRequestID right after the Set call that started the lookup.
    if (!text.isEmpty())
        PendingList << QString::number(IPInfo1->LastRequestID());
}

void TTcpIpToolsPage::ResetAllClick()
{
    // This drops the recorded IDs and the shown replies. A reply that arrives later is still
    // written to lTrack, because the completion handler does not check PendingList before writing.
    IPInfo1->SetPendingRequests(0);
    PendingList.clear();
    lTrack->clear();
}

// A non-zero status adds "->" plus the description. Zero adds the name and address line, then one
// line per alias and one per other address. The ID is removed from PendingList either way.
void TTcpIpToolsPage::IPInfo1RequestComplete(int requestId, int statusCode, const QString& description)
{
    // The index is taken before the reply is written. It is -1 for an ID that was never recorded,
    // for example one reset by Reset All.
    const int pending = PendingList.indexOf(QString::number(requestId));
    if (statusCode != 0) {
        lTrack->addItem(QStringLiteral("->") + description);
    } else {
        lTrack->addItem(IPInfo1->HostName() + QStringLiteral(" has address ") + IPInfo1->HostAddress());
        for (const QString& alias : IPInfo1->HostAliases())
            lTrack->addItem(QStringLiteral("alias: ") + alias);
        for (const QString& other : IPInfo1->OtherAddresses())
            lTrack->addItem(QStringLiteral("other addresses: ") + other);
    }
    if (pending >= 0)
        PendingList.removeAt(pending);
}
