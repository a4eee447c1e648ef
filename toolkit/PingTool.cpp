// "Ping": an ICMP echo request to the host once a second; each echo reply that answers one
// of this window's requests adds a line.
#include "net/SkICMPPort.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace {
constexpr int kPingHelp = 64;
constexpr size_t kMaxOutstanding = 4096;

quint16 Word(const QByteArray& data, int at) { return quint16(quint8(data[at])) << 8 | quint8(data[at + 1]); }
}

const QByteArray TTcpIpToolsPage::EchoData =
    QByteArrayLiteral("123456789a333333333333333333333333333333333333333333332222222222");

QWidget* TTcpIpToolsPage::BuildPingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PingPage"));
    thostn = new QLineEdit(page);
    thostn->setObjectName(QStringLiteral("thostn"));
    auto* hostLabel = new QLabel(QStringLiteral("&Host"), page);
    hostLabel->setBuddy(thostn);
    // Shows the period; requests go out once a second whatever it says.
    tInterval = new QLineEdit(QStringLiteral("1000"), page);
    tInterval->setObjectName(QStringLiteral("tInterval"));
    tInterval->setMaximumWidth(80);
    auto* intervalLabel = new QLabel(QStringLiteral("&Interval (ms)"), page);
    intervalLabel->setBuddy(tInterval);
    PingStart = new QPushButton(QStringLiteral("Start"), page);
    PingStart->setObjectName(QStringLiteral("PingStart"));
    PingStop = new QPushButton(QStringLiteral("Stop"), page);
    PingStop->setObjectName(QStringLiteral("PingStop"));
    PingStop->setEnabled(false);
    PingHelp = new QPushButton(QStringLiteral("Help"), page);
    PingHelp->setObjectName(QStringLiteral("PingHelp"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(hostLabel, 0, 0);
    grid->addWidget(thostn, 0, 1);
    grid->addWidget(intervalLabel, 0, 2);
    grid->addWidget(tInterval, 0, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PingStart);
    buttons->addWidget(PingStop);
    buttons->addWidget(PingHelp);
    grid->addLayout(buttons, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    connect(PingStart, &QPushButton::clicked, this, [this] { RunCommand([this] { PingStartClick(); }); });
    connect(PingStop, &QPushButton::clicked, this, [this] { RunCommand([this] { PingStopClick(); }); });
    connect(PingHelp, &QPushButton::clicked, this, [] { Services().ShowHelp(kPingHelp); });
    return page;
}

void TTcpIpToolsPage::PingStartClick()
{
    const QString host = thostn->text().trimmed();
    if (host.isEmpty()) {
        Services().Beep();
        return;
    }
    ClearResponses();
    Timer1->start();
    try {
        ICMPPort1->SetWinsockLoaded(true);
        ICMPPort1->SetActive(false);
        ICMPPort1->SetRemoteHost(host);
        ICMPPort1->SetActive(true);
    } catch (...) {
        Timer1->stop();
        throw;
    }
    FPingId = quint16(QRandomGenerator::global()->bounded(1, 0x10000));
    FPingSequence = 0;
    FPingOutstanding.clear();
    PingStart->setEnabled(false);
    PingStop->setEnabled(true);
}

void TTcpIpToolsPage::PingStopClick()
{
    Timer1->stop();
    ICMPPort1->SetActive(false);
    PingStart->setEnabled(true);
    PingStop->setEnabled(false);
}

void TTcpIpToolsPage::Timer1Timer()
{
    ICMPPort1->SetMessageType(8);
    ICMPPort1->SetMessageSubType(0);
    if (!ICMPPort1->Active())
        return;
    // Each request carries the window's identifier and the next sequence number.
    const quint16 sequence = ++FPingSequence;
    QByteArray data = EchoData;
    data[0] = char(FPingId >> 8);
    data[1] = char(FPingId & 0xFF);
    data[2] = char(sequence >> 8);
    data[3] = char(sequence & 0xFF);
    if (FPingOutstanding.size() >= kMaxOutstanding)
        FPingOutstanding.clear();
    FPingOutstanding.insert(sequence);
    try {
        ICMPPort1->SetDataToSend(data);
    } catch (const EskICMPPort& e) {
        // Said in the results, not in a box: the next tick would bring the next box.
        AddResponse(QStringLiteral("Exception: ") + e.Message());
    }
}

void TTcpIpToolsPage::ICMPPort1DataIn(quint8 type, quint8 code, const QByteArray& data, const QString& source)
{
    // Only echo replies from the pinged host that answer a request of this window count. A
    // raw socket hears every ICMP message of the machine, its own requests included; on a
    // ping socket the system sets the identifier and delivers only this socket's replies.
    if (type != 0 || data.size() < 4 || source != ICMPPort1->RemoteHost())
        return;
    if (!ICMPPort1->DatagramSocket() && Word(data, 0) != FPingId)
        return;
    if (FPingOutstanding.erase(Word(data, 2)) == 0)
        return;
    AddResponse(QStringLiteral("REPLY FROM: ") + thostn->text() + QLatin1Char(' ') + QString::number(data.size())
                + QStringLiteral(" bytes received"));
}
