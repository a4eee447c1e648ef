// Renders the toolkit window to PNG files: the TCP/IP Tools page on Basic Whois with an
// answer, on Ping with replies, on Server Finger with an answer and on Host Lookup with
// replies. Whois and finger talk to a small responder on 127.0.0.1; ping needs the
// system's permission for ICMP (else the picture shows the refusal).
//     toolkit_shots <folder>
#include "composer/MainData.h"
#include "controls/richedit/DBRichEdit.h"
#include "net/NestedWait.h"
#include "net/SkICMPPort.h"
#include "platform/ProgramHome.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "toolkit/Formw.h"
#include "toolkit/SitePublisherPage.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// Answers every question at once; messages go to standard output.
class TQuietServices : public IServices {
public:
    void ErrorBox(const QString& text) override { std::printf("error: %s\n", qPrintable(text)); }
    void ShowMessage(const QString& text) override { std::printf("message: %s\n", qPrintable(text)); }
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        std::printf("dialog: %s\n", qPrintable(text));
        return mrOk;
    }
    // Requests for text or files come back empty, as if cancelled.
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 0; }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
};

// A responder on 127.0.0.1: reads one line per connection and answers with `text`.
class TResponder {
public:
    // Port 0 in the zeroed address lets the system pick a free loopback port, and getsockname then
    // reads which one it chose. Address reports that port.
    explicit TResponder(QByteArray text) : FText(std::move(text))
    {
        FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(FListen, 4);
        socklen_t len = sizeof a;
        ::getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
        FPort = ntohs(a.sin_port);
        // One thread serves the connections one at a time, answering each with the whole text and
        // then closing it.
        FThread = std::thread([this] {
            for (;;) {
                const int c = ::accept(FListen, nullptr, nullptr);
                // accept fails once the destructor shuts the socket down. FStop also ends the loop
                // when a connection was accepted during that shutdown.
                if (c < 0 || FStop)
                    return;
                char ch = 0;
                // Bytes up to the first newline, or up to the peer's close, are read and dropped.
                // The send uses MSG_NOSIGNAL, so a peer that has already closed gives an error
                // instead of SIGPIPE ending the process.
                while (::recv(c, &ch, 1, 0) == 1 && ch != '\n') {
                }
                ::send(c, FText.constData(), size_t(FText.size()), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    // FStop is set before shutdown wakes the blocked accept, so the thread returns and join can
    // finish.
    ~TResponder()
    {
        FStop = true;
        ::shutdown(FListen, SHUT_RDWR);
        ::close(FListen);
        FThread.join();
    }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }

private:
    QByteArray FText;
    int FListen = -1;
    quint16 FPort = 0;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

// The result of the wait is dropped, so a shot is still taken when done never becomes true within
// ms, which is 3000 by default.
void Wait(const std::function<bool()>& done, int ms = 3000)
{
    NestedWait wait(nullptr);
    wait.Run(done, ms);
}

// Five event passes let layout and paint settle before the grab. The path is printed whether or
// not the save succeeded.
void Save(TFormw& form, const QString& file)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    form.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

// Its last line holds DNSSEC, and main waits for that text to know the whole answer is shown.
const char* const kWhoisAnswer =
    "Domain Name: EXAMPLE.TEST\r\n"
    "Registry Domain ID: 2336799_DOMAIN_TEST-VRSN\r\n"
    "Registrar WHOIS Server: whois.registrar.example\r\n"
    "Updated Date: 2025-08-14T07:01:38Z\r\n"
    "Creation Date: 1995-08-14T04:00:00Z\r\n"
    "Registry Expiry Date: 2026-08-13T04:00:00Z\r\n"
    "Registrar: Example Registrar, Inc.\r\n"
    "Domain Status: clientDeleteProhibited\r\n"
    "Name Server: A.IANA-SERVERS.NET\r\n"
    "Name Server: B.IANA-SERVERS.NET\r\n"
    "DNSSEC: signedDelegation\r\n";

// Its last line holds "new server", the text main waits for.
const char* const kFingerAnswer =
    "Login: ann           \t\t\tName: Ann Lee\r\n"
    "Directory: /home/ann                \tShell: /bin/bash\r\n"
    "On since Mon Mar  2 09:12 (CET) on pts/0 from 192.0.2.10\r\n"
    "No mail.\r\n"
    "Plan:\r\n"
    "Moving the site to the new server this week.\r\n";
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QTemporaryDir home;
    ProgramHome::SetPath(home.path());
    TQuietServices quiet;
    TServicesScope scope(&quiet);

    // The main window's database, which the toolkit's pages read.
    TMainData data(nullptr);
    data.Open();

    // Both responders are listening before their addresses are used. Whois's address goes into the
    // registry, while finger's goes into the host text.
    TResponder whois(kWhoisAnswer);
    TResponder finger(kFingerAnswer);
    {
        // Written and flushed in its own block, before the form is created.
        TRegistry reg;
        reg.OpenKey(QStringLiteral("Wexa/BrevinToolkit"), true);
        reg.WriteString(QStringLiteral("WhoisServer1"), whois.Address());
        reg.Flush();
    }

    TFormw form;
    TTcpIpToolsPage* tools = form.TcpIpTools;
    form.show();
    form.ShowPage(tools);
    tools->SubPages()->setCurrentWidget(tools->BasicUtilsSheet);

    tools->BasicUtilsPages->setCurrentIndex(0);
    tools->tDomain->setText(QStringLiteral("example.test"));
    tools->WhoisLookup->click();
    Wait([&] { return tools->mresponse->toPlainText().contains(QStringLiteral("DNSSEC")); });
    Save(form, out + QStringLiteral("/toolkit_whois.png"));

    tools->BasicUtilsPages->setCurrentIndex(1);
    tools->thostn->setText(QStringLiteral("127.0.0.1"));
    tools->PingStart->click();
    // When ICMPPort1 is not active, no reply is awaited and the shot is taken as the page stands.
    if (tools->ICMPPort1->Active()) {
        // The timer is stopped and its ticks are run by hand, each waiting until the reply count
        // reaches the tick number. For example, after tick 3 there are at least three REPLY FROM
        // lines.
        tools->Timer1->stop();
        for (int tick = 1; tick <= 4; ++tick) {
            tools->Timer1Timer();
            Wait([&] { return tools->mresponse->toPlainText().count(QStringLiteral("REPLY FROM")) >= tick; });
        }
    }
    Save(form, out + QStringLiteral("/toolkit_ping.png"));
    tools->PingStop->click();

    tools->BasicUtilsPages->setCurrentIndex(2);
    tools->tHost->setText(QStringLiteral("ann@") + finger.Address());
    tools->FingerLookup->click();
    Wait([&] { return tools->mresponse->toPlainText().contains(QStringLiteral("new server")); });
    Save(form, out + QStringLiteral("/toolkit_finger.png"));

    tools->SubPages()->setCurrentWidget(tools->HostLookupSheet);
    // Waits until lTrack holds at least one item before the first lookup.
    Wait([&] { return tools->lTrack->count() > 0; });
    tools->THOST22->setText(QStringLiteral("127.0.0.1"));
    tools->HostLookup->click();
    // Each lookup is waited out until PendingList is empty, so the two lookups never overlap.
    Wait([&] { return tools->PendingList.isEmpty(); });
    tools->THOST22->setText(QStringLiteral("localhost"));
    tools->HostLookup->click();
    Wait([&] { return tools->PendingList.isEmpty(); });
    Save(form, out + QStringLiteral("/toolkit_hostlookup.png"));

    form.ShowPage(form.SitePublisher);
    Save(form, out + QStringLiteral("/toolkit_publisher.png"));
    form.hide();
    return 0;
}
