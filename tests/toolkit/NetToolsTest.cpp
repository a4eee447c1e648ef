// The TCP/IP Tools page: whois and finger against line responders on 127.0.0.1 (hostile
// ones included), connect failures and time-outs on an injected clock, ping on loopback,
// and host lookups of hosts-file names.
#include "controls/richedit/DBRichEdit.h"
#include "net/IcmpMessage.h"
#include "net/SkICMPPort.h"
#include "net/SkIPInfo.h"
#include "net/SkIPPort.h"
#include "platform/Settings.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/Formw.h"
#include "toolkit/TcpIpToolsPage.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// QString::split keeps empty parts, so an empty box gives one empty line, not an empty list.
QStringList Lines(const QTextEdit* edit) { return edit->toPlainText().split(QLatin1Char('\n')); }

QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Members are destroyed in reverse order, so the window goes before the database, the scripted
// scope and the temporary home. Scope.S gathers the dialogs, the "beep" log entries and the errors
// the tests count.
struct NetTools : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    TToolkitDatabase Database;
    std::unique_ptr<TFormw> Form;
    TTcpIpToolsPage* Tools = nullptr;

    // whoisServer: the first server of the list, as brevin.ini names it.
    void Open(const QString& whoisServer = QString())
    {
        // The server is written and flushed before the window is built; the first whois test
        // checks that the new window's server box shows it.
        if (!whoisServer.isEmpty()) {
            TRegistry reg;
            reg.OpenKey(QStringLiteral("Wexa/BrevinToolkit"), true);
            reg.WriteString(QStringLiteral("WhoisServer1"), whoisServer);
            reg.Flush();
        }
        // Tools points into the new window, so after Form.reset() it must not be used until Open
        // runs again.
        Form = std::make_unique<TFormw>();
        Tools = Form->TcpIpTools;
    }
    // A whole line must match; a line that only contains the text does not count.
    bool HasLine(const QString& line) const { return Lines(Tools->mresponse).contains(line); }
    // Counts the dialogs shown with exactly this text.
    int Dialogs(const QString& text) const { return int(Scope.S.Messages.count(text)); }
};

const QString kTimedOut = QStringLiteral("Connection timed out.");
} // namespace

TEST_F(NetTools, WhoisSendsTheDomainAndShowsTheAnswerInOrder)
{
    // The responder answers with three lines; a responder that could not start skips the test.
    TLinePeer peer(QStringLiteral("lines"), 3);
    if (!peer.Failure().isEmpty())
        GTEST_SKIP() << peer.Failure().toStdString();
    Open(peer.Address());
    EXPECT_EQ(Tools->luh->currentText(), peer.Address());
    // The old text must be gone from the expected list below, which shows that the button clears
    // the results before the query.
    Tools->mresponse->setPlainText(QStringLiteral("old text"));
    Tools->tDomain->setText(QStringLiteral("example.test"));
    Tools->WhoisLookup->click();
    ASSERT_TRUE(WaitUntil([&] { return HasLine("answer line 3"); }));
    EXPECT_EQ(Lines(Tools->mresponse),
              (QStringList{"Looking up host " + peer.Address() + "...", "Connecting to 127.0.0.1 ...", "",
                           "Connected. Waiting for data...", "", "answer line 1", "answer line 2", "answer line 3"}));
    ASSERT_TRUE(WaitUntil([&] { return !peer.Received().isEmpty(); }));
    // The query is the domain followed by CR LF.
    EXPECT_EQ(peer.Received().value(0), "example.test\r\n");

    // Enter in the domain box runs the query without clearing the results.
    Tools->tDomain->setText(QStringLiteral("second.test"));
    // Enter runs through returnPressed, which keeps the box, so the second answer is appended and
    // the first header line stays.
    emit Tools->tDomain->returnPressed();
    ASSERT_TRUE(WaitUntil([&] { return peer.Received().size() == 2; }));
    EXPECT_EQ(peer.Received().value(1), "second.test\r\n");
    ASSERT_TRUE(WaitUntil([&] { return Lines(Tools->mresponse).count("answer line 3") == 2; }));
    EXPECT_EQ(Lines(Tools->mresponse).value(0), "Looking up host " + peer.Address() + "...");

    // An empty domain only beeps (the button has cleared the results already).
    Tools->tDomain->clear();
    // An empty domain reaches the responder neither by Enter nor by the button: it still holds
    // only two queries.
    const QString before = Tools->mresponse->toPlainText();
    emit Tools->tDomain->returnPressed();
    EXPECT_EQ(Scope.S.Log.count("beep"), 1);
    EXPECT_EQ(Tools->mresponse->toPlainText(), before);
    Tools->WhoisLookup->click();
    EXPECT_EQ(Scope.S.Log.count("beep"), 2);
    EXPECT_EQ(Tools->mresponse->toPlainText(), "");
    EXPECT_EQ(peer.Received().size(), 2);
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join("; ").toStdString();
}

TEST_F(NetTools, FingerSendsTheUserOrAnEmptyLine)
{
    // The responder answers with two lines.
    TLinePeer peer(QStringLiteral("lines"), 2);
    if (!peer.Failure().isEmpty())
        GTEST_SKIP() << peer.Failure().toStdString();
    Open();
    Tools->tHost->setText(QStringLiteral("user@") + peer.Address());
    // The text before "@" is sent as the user; the rest names the host.
    Tools->FingerLookup->click();
    ASSERT_TRUE(WaitUntil([&] { return HasLine("answer line 2"); }));
    EXPECT_EQ(Lines(Tools->mresponse),
              (QStringList{"Requesting " + peer.Address() + "...",
                           "Connecting to 127.0.0.1...   Will time out in 15 seconds", "",
                           "Connected. Waiting for data...", "", "answer line 1", "answer line 2"}));
    ASSERT_TRUE(WaitUntil([&] { return peer.Received().size() == 1; }));
    EXPECT_EQ(peer.Received().value(0), "user\r\n");

    // Without "@" the whole text is the host and only a line end is sent (Enter works too).
    Tools->tHost->setText(peer.Address());
    emit Tools->tHost->returnPressed();
    ASSERT_TRUE(WaitUntil([&] { return peer.Received().size() == 2; }));
    EXPECT_EQ(peer.Received().value(1), "\r\n");
    ASSERT_TRUE(WaitUntil([&] { return HasLine("answer line 2"); }));
    EXPECT_EQ(Lines(Tools->mresponse).value(0), "Requesting " + peer.Address() + "...");
}

// TickCount is replaced by a lambda that returns now, so the time-out follows only this variable
// and not real time.
TEST_F(NetTools, RefusedConnectFailsAtOnceAndOnlyAPendingOneTimesOut)
{
    Open();
    qint64 now = 1000;
    Form->TickCount = [&] { return now; };

    // Refused: the wait ends at once, without the time-out warning.
    Tools->luh->setEditText(QStringLiteral("127.0.0.1:%1").arg(RefusedPort()));
    Tools->tDomain->setText(QStringLiteral("example.test"));
    QElapsedTimer clock;
    clock.start();
    Tools->WhoisLookup->click();
    // The real clock only checks that the click returns within 3 s; the refusal itself reports
    // 10061 at once.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(HasLine("Connection failed: [10061] Connection refused.")) << Tools->mresponse->toPlainText().toStdString();
    EXPECT_EQ(Dialogs(kTimedOut), 0);

    // Pending: nothing at 14999 ms on the window's clock, the warning at 15000.
    THangingPort hanging;
    Tools->luh->setEditText(QStringLiteral("127.0.0.1:%1").arg(hanging.Port()));
    bool warnedEarly = true;
    // The click waits while events run, so these timers fire during it: at 20 ms now moves 14999
    // ms past the start of 1000, at 400 ms the test notes whether a warning came, then one more
    // millisecond reaches 15000 and the warning.
    QTimer::singleShot(20, [&] { now += 14999; });
    QTimer::singleShot(400, [&] {
        warnedEarly = Dialogs(kTimedOut) > 0;
        now += 1;
    });
    clock.restart();
    Tools->WhoisLookup->click();
    EXPECT_FALSE(warnedEarly);
    EXPECT_EQ(Dialogs(kTimedOut), 1);
    EXPECT_LT(clock.elapsed(), 3000);
    // After the time-out the socket is closed and the header never reached "Connected".
    EXPECT_FALSE(Tools->IPPort1->SocketOpen());
    EXPECT_FALSE(HasLine("Connected. Waiting for data..."));

    // Finger: the same, and the results are cleared after the warning.
    Tools->tHost->setText(QStringLiteral("user@127.0.0.1:%1").arg(hanging.Port()));
    // A single 15000 ms step during this click is enough, so the limit is counted from this
    // connect and not from the whois one, whose clock had already reached 16000.
    QTimer::singleShot(20, [&] { now += 15000; });
    Tools->FingerLookup->click();
    EXPECT_EQ(Dialogs(kTimedOut), 2);
    // For finger the results are cleared after the warning.
    EXPECT_EQ(Tools->mresponse->toPlainText(), "");
    Tools->tHost->setText(QStringLiteral("127.0.0.1:%1").arg(RefusedPort()));
    Tools->FingerLookup->click();
    EXPECT_TRUE(HasLine("Connection failed: [10061] Connection refused."));
    // A refused finger shows the failure and adds no new time-out dialog; the count stays at 2.
    EXPECT_EQ(Dialogs(kTimedOut), 2);

    // A host that cannot be resolved is reported in the results.
    Tools->tHost->setText(QStringLiteral("user@::1"));
    Tools->FingerLookup->click();
    bool exception = false;
    for (const QString& line : Lines(Tools->mresponse))
        exception = exception || line.startsWith("Exception: ");
    // Some line of the results must start with "Exception: ".
    EXPECT_TRUE(exception) << Tools->mresponse->toPlainText().toStdString();
}

TEST_F(NetTools, HostileAnswersAreCappedAndTheWindowStaysUsable)
{
    struct Case { const char* mode; int n; };
    // Case "big" sends a reply sized by the 5 000 000 argument; "endless" never stops. A responder
    // that cannot start skips the whole test, both cases included.
    for (const Case c : {Case{"big", 5 * 1000 * 1000}, Case{"endless", 0}}) {
        TLinePeer peer(QString::fromLatin1(c.mode), c.n);
        if (!peer.Failure().isEmpty())
            GTEST_SKIP() << peer.Failure().toStdString();
        Open(peer.Address());
        int ticks = 0;
        // The 5 ms ticker counts ticks while the answer arrives; a count above zero shows that the
        // event loop was not blocked.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(5);
        Tools->tDomain->setText(QStringLiteral("big.test"));
        Tools->WhoisLookup->click();
        ASSERT_TRUE(WaitUntil([&] { return HasLine("(reply cut after 1 MiB)"); }, 30000)) << c.mode;
        const QStringList lines = Lines(Tools->mresponse);
        EXPECT_EQ(lines.last(), "(reply cut after 1 MiB)") << c.mode;
        qint64 shown = 0;
        // The first five lines are the header and the last is the cut marker; each shown line
        // counts 2 more for the line end that split removed.
        for (int i = 5; i < lines.size() - 1; ++i)
            shown += lines[i].size() + 2;
        // The shown answer must lie between MaxAnswerBytes - 100 and MaxAnswerBytes + 2.
        EXPECT_LE(shown, TTcpIpToolsPage::MaxAnswerBytes + 2) << c.mode;
        EXPECT_GT(shown, TTcpIpToolsPage::MaxAnswerBytes - 100) << c.mode;
        EXPECT_TRUE(WaitUntil([&] { return !Tools->IPPort1->SocketOpen(); }, 2000)) << c.mode;
        EXPECT_GT(ticks, 0) << c.mode << ": the event loop kept running";
        // A predicate that never holds turns WaitUntil into a plain 100 ms wait with events
        // running, so later data would have time to appear.
        WaitUntil([] { return false; }, 100);
        EXPECT_EQ(Lines(Tools->mresponse).size(), lines.size()) << c.mode << ": nothing after the cut";
        // The window still opens and closes after a hostile answer; resetting it lets Open build a
        // fresh one for the next case.
        Form->show();
        Form->close();
        EXPECT_FALSE(Form->isVisible());
        Form.reset();
    }
}

TEST_F(NetTools, LongLinesArriveInPiecesAndAnEarlyCloseGivesNoAnswer)
{
    // The responder sends one line of 100 000 characters.
    TLinePeer longLine(QStringLiteral("longline"), 100 * 1000);
    if (!longLine.Failure().isEmpty())
        GTEST_SKIP() << longLine.Failure().toStdString();
    Open(longLine.Address());
    Tools->tDomain->setText(QStringLiteral("long.test"));
    Tools->WhoisLookup->click();
    QString joined;
    ASSERT_TRUE(WaitUntil([&] {
        const QStringList lines = Lines(Tools->mresponse);
        // Skipping the five header lines and joining with nothing rebuilds the long line from its
        // pieces.
        joined = lines.mid(5).join(QString());
        return joined.size() >= 100 * 1000;
    }));
    const QStringList pieces = Lines(Tools->mresponse).mid(5);
    EXPECT_GT(pieces.size(), 1);
    // Each piece holds at most 2048 characters, and there must be more than one.
    for (const QString& p : pieces)
        EXPECT_LE(p.size(), 2048);
    EXPECT_EQ(joined, QString(100 * 1000, QLatin1Char('x')));

    // This responder closes the connection early.
    TLinePeer closer(QStringLiteral("close"));
    Tools->luh->setEditText(closer.Address());
    Tools->WhoisLookup->click();
    WaitUntil([&] { return !Tools->IPPort1->SocketOpen(); }, 3000);
    // The extra 100 ms gives any late text time to show before the lines are checked.
    WaitUntil([] { return false; }, 100);
    const QStringList lines = Lines(Tools->mresponse);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"Looking up host " + longLine.Address() + "...",
                                            "Connecting to 127.0.0.1 ...", "", "Connected. Waiting for data..."}));
    // After the header only empty lines follow: an early close gives no answer.
    for (const QString& line : lines.mid(4))
        EXPECT_TRUE(line.isEmpty()) << line.toStdString();
}

TEST_F(NetTools, HostLookupRepliesAndResetAll)
{
    Open();
    // The window looks up its start-up host ("localhost") as it opens.
    EXPECT_EQ(Tools->THOST22->text(), "localhost");
    ASSERT_TRUE(WaitUntil([&] { return Tools->lTrack->count() > 0; }));
    EXPECT_EQ(Tools->lTrack->item(0)->text(), "localhost has address 127.0.0.1");
    // The pending entry of the start-up lookup goes when its reply arrives.
    EXPECT_TRUE(WaitUntil([&] { return Tools->PendingList.isEmpty(); }));

    Tools->ResetAll->click();
    EXPECT_EQ(Tools->lTrack->count(), 0);
    Tools->THOST22->setText(QStringLiteral("127.0.0.1"));
    Tools->HostLookup->click();
    // The entry is pending right after the click, before any reply has come.
    EXPECT_EQ(Tools->PendingList.size(), 1);
    ASSERT_TRUE(WaitUntil([&] { return Tools->lTrack->count() > 0; }));
    const QStringList replies = Items(Tools->lTrack);
    EXPECT_TRUE(replies[0].endsWith(" has address 127.0.0.1")) << replies[0].toStdString();
    // The first reply must begin with a name, not with " has address"; later lines are only
    // aliases or other addresses.
    EXPECT_FALSE(replies[0].startsWith(" has address")) << "a name was found";
    for (const QString& r : replies.mid(1))
        EXPECT_TRUE(r.startsWith("alias: ") || r.startsWith("other addresses: ")) << r.toStdString();
    EXPECT_TRUE(Tools->PendingList.isEmpty());

    // No lookup, no pending entry: an empty text, and an address that is none.
    Tools->THOST22->clear();
    Tools->HostLookup->click();
    Tools->THOST22->setText(QStringLiteral("1.2.3"));
    Tools->HostLookup->click();
    // Neither the empty text nor "1.2.3" leaves a pending entry, and between them they raise
    // exactly one error, 10022.
    EXPECT_TRUE(Tools->PendingList.isEmpty());
    ASSERT_EQ(Scope.S.Errors.size(), 1);
    EXPECT_EQ(Scope.S.Errors[0], "10022: [10022] Invalid argument.");

    // A lookup that fails says why; Reset All empties both lists.
    class TFailing : public IHostResolver {
    public:
        int HostByName(const QString&, THostEntry&) override { return 11001; }
        int HostByAddress(uint32_t, THostEntry&) override { return 11004; }
        int ServiceByName(const QString&, const QString&, TServiceEntry&) override { return 11004; }
        int ServiceByPort(quint16, const QString&, TServiceEntry&) override { return 11004; }
    };
    Tools->IPInfo1->SetResolver(std::make_shared<TFailing>());
    Tools->THOST22->setText(QStringLiteral("nowhere.test"));
    Tools->HostLookup->click();
    ASSERT_TRUE(WaitUntil([&] { return Items(Tools->lTrack).contains("->[11001] Host not found."); }));
    // This second lookup is still running when Reset All empties both lists; after the wait it
    // must add nothing.
    Tools->HostLookup->click();
    Tools->ResetAll->click();
    EXPECT_EQ(Tools->lTrack->count(), 0);
    EXPECT_TRUE(Tools->PendingList.isEmpty());
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(Tools->lTrack->count(), 0) << "a cancelled lookup adds nothing";
}

namespace {
// Used as the socket call: it sets error 10013 and reports failure with -1.
int RefuseIcmp(int, int, int)
{
    PosixSocketApi().WSASetLastError(10013);
    return -1;
}

// Opens an ICMP socket of the given type and closes it at once, only to learn whether this user
// may open one.
bool CanOpen(int type)
{
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}
bool CanOpenDatagram() { return CanOpen(SOCK_DGRAM); }
bool CanOpenRaw() { return CanOpen(SOCK_RAW); }
bool CanPing() { return CanOpenDatagram() || CanOpenRaw(); }

// Only datagram sockets are refused, so the port has to fall back to a raw socket; any other type
// goes to the real call.
int RefuseDatagramIcmp(int af, int type, int protocol)
{
    if (type == SOCK_DGRAM) {
        PosixSocketApi().WSASetLastError(10013);
        return -1;
    }
    return PosixSocketApi().socket(af, type, protocol);
}

// Sends an ICMP message to 127.0.0.1 from a raw socket of the test's own.
void SendForeignIcmp(quint8 type, const QByteArray& data)
{
    // If the raw socket cannot be opened, the ASSERT ends only this helper and fails the test.
    const int fd = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    ASSERT_GE(fd, 0);
    const QByteArray m = BuildIcmpMessage(type, 0, data);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(fd, m.constData(), size_t(m.size()), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(fd);
}
} // namespace

TEST_F(NetTools, PingShowsOneReplyPerTickAndNothingElse)
{
    if (!CanPing())
        GTEST_SKIP() << "this user may open neither a ping socket nor a raw ICMP socket";
    const bool raw = CanOpenRaw();
    // The socket the system gives first, then (where allowed) the raw socket, which hears
    // every ICMP message of the machine.
    for (bool forceRaw : {false, true}) {
        if (forceRaw && !raw)
            break;
        Open();
        // Winsock is marked loaded before the API is bound, and the bound API refuses datagram
        // sockets, which forces the raw path.
        if (forceRaw) {
            TSocketApi api = PosixSocketApi();
            api.socket = RefuseDatagramIcmp;
            Tools->ICMPPort1->SetWinsockLoaded(true);
            Tools->ICMPPort1->BindApiForTesting(api);
        }
        Tools->thostn->setText(QStringLiteral("127.0.0.1"));
        Tools->PingStart->click();
        ASSERT_TRUE(Tools->ICMPPort1->Active()) << Scope.S.Errors.join("; ").toStdString();
        // The datagram socket is used only when it is not refused and this user may open one.
        EXPECT_EQ(Tools->ICMPPort1->DatagramSocket(), !forceRaw && CanOpenDatagram());
        EXPECT_FALSE(Tools->PingStart->isEnabled());
        EXPECT_TRUE(Tools->PingStop->isEnabled());
        EXPECT_TRUE(Tools->Timer1->isActive());
        EXPECT_EQ(Tools->Timer1->interval(), 1000);
        // With the timer stopped, each call of Timer1Timer is one tick and must add exactly one
        // reply line.
        Tools->Timer1->stop();   // the test ticks itself

        const QString reply = QStringLiteral("REPLY FROM: 127.0.0.1 64 bytes received");
        for (int tick = 1; tick <= 3; ++tick) {
            Tools->Timer1Timer();
            ASSERT_TRUE(WaitUntil([&] { return Lines(Tools->mresponse).count(reply) == tick; }, 5000)) << tick;
        }
        // Messages that answer nothing of this window: another identifier, another type,
        // and the request that the system answers with a reply for the test.
        if (raw) {
            QByteArray foreign = TTcpIpToolsPage::EchoData;
            foreign[0] = foreign[1] = 0;
            foreign[3] = 1;
            SendForeignIcmp(0, foreign);
            SendForeignIcmp(3, QByteArray(32, 'u'));
            SendForeignIcmp(8, foreign);
        }
        WaitUntil([] { return false; }, 300);
        EXPECT_EQ(Lines(Tools->mresponse).count(reply), 3) << forceRaw;
        // After 300 ms the box holds the three replies and no other line.
        EXPECT_EQ(Lines(Tools->mresponse).size(), 3) << Tools->mresponse->toPlainText().toStdString();

        Tools->PingStop->click();
        EXPECT_FALSE(Tools->ICMPPort1->Active());
        EXPECT_FALSE(Tools->Timer1->isActive());
        EXPECT_TRUE(Tools->PingStart->isEnabled());
        // A tick after Stop sends nothing, so the reply count stays at 3.
        Tools->Timer1Timer();
        WaitUntil([] { return false; }, 100);
        EXPECT_EQ(Lines(Tools->mresponse).count(reply), 3);
        // The window is reset so the forced-raw pass starts with a fresh one.
        Form.reset();
    }
}

TEST_F(NetTools, PingRefusedOrEmptyStartsNothing)
{
    Open();
    // With no host given, Start only beeps and the timer stays off.
    Tools->PingStart->click();
    EXPECT_EQ(Scope.S.Log.count("beep"), 1);
    EXPECT_FALSE(Tools->Timer1->isActive());

    TSocketApi api = PosixSocketApi();
    api.socket = RefuseIcmp;
    // Winsock is marked loaded before the refusing API is bound, so the refusal comes from the
    // socket call.
    Tools->ICMPPort1->SetWinsockLoaded(true);
    Tools->ICMPPort1->BindApiForTesting(api);
    Tools->thostn->setText(QStringLiteral("127.0.0.1"));
    Tools->PingStart->click();
    ASSERT_EQ(Scope.S.Errors.size(), 1);
    EXPECT_EQ(Scope.S.Errors[0], "10013: [10013] Access denied.");
    EXPECT_FALSE(Tools->ICMPPort1->Active());
    EXPECT_FALSE(Tools->Timer1->isActive());
    // After the refusal the buttons are back as before Start: Start enabled, Stop disabled.
    EXPECT_TRUE(Tools->PingStart->isEnabled());
    EXPECT_FALSE(Tools->PingStop->isEnabled());
    Tools->Timer1Timer();   // a tick with no socket does nothing

    // An IPv6 address fails with 10047, the address family error, and starts nothing.
    Tools->thostn->setText(QStringLiteral("::1"));
    Tools->PingStart->click();
    ASSERT_EQ(Scope.S.Errors.size(), 2);
    EXPECT_EQ(Scope.S.Errors[1], "10047: [10047] Address family not supported by protocol family.");
}
