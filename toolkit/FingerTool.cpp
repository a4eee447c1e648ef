// "Server Finger": a finger query ("user@host" or "host"; TCP port 79 unless the host
// names another as "host:port").
#include "net/SkIPPort.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "toolkit/TcpIpToolsPage.h"
#include "toolkit/ToolkitSettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The help context number handed to Services().ShowHelp by the Help button.
constexpr int kFingerHelp = 67;
constexpr quint16 kFingerPort = 79;
// Caps the characters kept after '@'; text.mid cuts a longer host to this length.
constexpr int kMaxHostLength = 255;
}

QWidget* TTcpIpToolsPage::BuildFingerPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ServerFingerPage"));
    tHost = new QLineEdit(QStringLiteral("user@localhost"), page);
    tHost->setObjectName(QStringLiteral("tHost"));
    auto* label = new QLabel(QStringLiteral("host or user@host"), page);
    label->setBuddy(tHost);
    FingerLookup = new QPushButton(QStringLiteral("Lookup"), page);
    FingerLookup->setObjectName(QStringLiteral("FingerLookup"));
    FingerHelp = new QPushButton(QStringLiteral("Help"), page);
    FingerHelp->setObjectName(QStringLiteral("FingerHelp"));

    auto* grid = new QGridLayout(page);
    grid->addWidget(label, 0, 0);
    grid->addWidget(tHost, 0, 1);
    grid->addWidget(FingerLookup, 0, 2);
    grid->addWidget(FingerHelp, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // The Lookup button and Enter in the host box both run the same query through RunCommand.
    connect(FingerLookup, &QPushButton::clicked, this, [this] { RunCommand([this] { FingerQuery(); }); });
    connect(tHost, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { FingerQuery(); }); });
    connect(FingerHelp, &QPushButton::clicked, this, [] { Services().ShowHelp(kFingerHelp); });
    return page;
}

void TTcpIpToolsPage::FingerQuery()
{
    const QString text = tHost->text();
    // An empty box only beeps: FAttempt is not counted and the socket is left untouched.
    if (text.isEmpty()) {
        Services().Beep();
        return;
    }
    // Counted before the try, so an attempt that ends in an exception is counted too.
    ++FAttempt;
    try {
        IPPort1->SetWinsockLoaded(true);
        ClearResponses();
        IPPort1->SetEOL(QByteArray("\r\n"));
        // A socket still open from an earlier lookup is disconnected, so the new host gets a fresh
        // connection.
        if (IPPort1->SocketOpen())
            IPPort1->SetConnected(false);
        // The text is split at the first '@'. "user@localhost" gives user "user" and host
        // "localhost". Plain "localhost" gives an empty user, and the request sent is then only
        // CRLF.
        const int at = text.indexOf(QLatin1Char('@'));
        const QString user = at >= 0 ? text.left(at) : QString();
        const QString host = at >= 0 ? text.mid(at + 1, kMaxHostLength) : text;
        AddResponse(QStringLiteral("Requesting ") + host + QStringLiteral("..."));
        Services().ProcessMessages();
        // SplitHostPort falls back to port 79 when the host names none, so "host" goes to 79 and
        // "host:7979" to 7979.
        const THostPort target = SplitHostPort(host, kFingerPort);
        switch (ConnectAndWait(target.Host, target.Port, QStringLiteral("Connecting to %1...   Will time out in 15 seconds"))) {
        case TConnectOutcome::Connected:
            // The request is the user name in UTF-8 followed by CRLF, sent only while the socket
            // reports a connection.
            if (IPPort1->Connected())
                IPPort1->SetDataToSend(user.toUtf8() + "\r\n");
            break;
        case TConnectOutcome::TimedOut:
            Services().MessageDlg(QStringLiteral("Connection timed out."), TMsgDlgType::mtWarning, mbOK);
            // After a timeout the "Requesting" line is cleared, leaving the response area empty.
            ClearResponses();
            break;
        case TConnectOutcome::Failed:
        case TConnectOutcome::Abandoned:
            break;
        }
    } catch (const EskIPPort& e) {
        AddResponse(QStringLiteral("Exception: ") + e.Message());
    }
}
