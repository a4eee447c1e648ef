// The command-reply layer: waits that look blocking, interrupts, whole-buffer sends, and
// the byte-string helpers.
#include "net/DynStr.h"
#include "net/IPPortMsg.h"
#include "net/NestedWait.h"
#include "tests/net/support/LoopbackPeer.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Checks the command-reply port against scripted loopback peers: one reply line per wait, waits
// ended by an interrupt, a closed window or a lost connection, and whole-buffer and file sends to
// a slow reader. TMsgPort records every SendProgress value and stops a file send through
// FileProgress once stopAt is reached. Connect aims a port at the peer. TWatchdog interrupts every
// nested wait after a deadline, so a hung wait fails its test instead of blocking the run. The
// last two tests walk the byte-string helpers through tables of inputs and expected results.
class TMsgPort : public CIPPortMsgPlusFile {
public:
    std::vector<int> progress;
    // Sent-byte count from which FileProgress returns 77; the default -1 never stops a send.
    int stopAt = -1;
    using CIPPortMsg::Interrupt;

protected:
    int SendProgress(int sent) override
    {
        progress.push_back(sent);
        return CIPPortMsgPlusFile::SendProgress(sent);
    }
    // With stopAt at 65536, the first report of 65536 or more returns 77, and SendFile must return
    // that same 77.
    int FileProgress(int sent) override { return sent >= stopAt && stopAt >= 0 ? 77 : 0; }
};

void Connect(TMsgPort& p, quint16 port)
{
    p.SetWinsockLoaded(true);
    p.SetRemoteHost("127.0.0.1");
    p.SetRemotePort(port);
    p.SetEOL("\r\n");
    p.SetAnyOfEOL(true);
    // An ASSERT in a void helper returns only from Connect, so the calling test carries on to its
    // next check.
    ASSERT_EQ(p.ConnectAndWait(), 0);
}

// Ends any test wait that would otherwise hang.
struct TWatchdog {
    QTimer timer;
    explicit TWatchdog(int ms = 15000)
    {
        timer.setSingleShot(true);
        // Ends every wait active at that moment, so a stuck test returns and fails its own checks
        // instead of hanging.
        QObject::connect(&timer, &QTimer::timeout, [] { NestedWait::InterruptAll(); });
        timer.start(ms);
    }
};
} // namespace

TEST(IPPortMsg, ConnectAndWaitReportsARefusal)
{
    TMsgPort p;
    p.SetWinsockLoaded(true);
    p.SetRemoteHost("127.0.0.1");
    p.SetRemotePort(RefusedPort());
    EXPECT_EQ(p.ConnectAndWait(), 10061);
}

TEST(IPPortMsg, RepliesAreTakenOneAtATime)
{
    TWatchdog dog;
    QByteArray got;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        c.Send("220 hello\r\n");
        c.ReadLine(&got);
        // All replies arrive in one burst, so each wait must take exactly one line and leave the
        // rest queued; the 500 line is 4 + 1496 = 1500 bytes.
        c.Send("200 first\r\n250 second\r\n" + QByteArray("500 ") + QByteArray(1496, 'a') + "\r\n"
               + QByteArray(3000, 'b') + "\r\n221 bye\r\n");
        c.Read(1, 3000);
    });
    TMsgPort p;
    Connect(p, peer.Port());
    // an empty command sends nothing and waits for the greeting
    ASSERT_EQ(p.SendCommandAndWait("", "", "\r\n"), 0);
    EXPECT_EQ(p.ReplyText(), "220 hello");
    ASSERT_EQ(p.SendCommandAndWait("NOOP", "x", "\r\n"), 0);
    EXPECT_EQ(p.ReplyText(), "200 first");
    ASSERT_EQ(p.WaitForReply(), 0);
    EXPECT_EQ(p.ReplyText(), "250 second");
    ASSERT_EQ(p.WaitForReply(), 0);
    // Only the first 1024 of those 1500 bytes come back, and the next wait starts at the 'b' line,
    // so the tail of an over-long line is not handed out as a reply of its own.
    EXPECT_EQ(p.ReplyText().size(), 1024);
    EXPECT_TRUE(p.ReplyText().startsWith("500 aaa"));
    // a line longer than the receive buffer still counts as one reply
    ASSERT_EQ(p.WaitForReply(), 0);
    EXPECT_EQ(p.ReplyText(), QByteArray(1024, 'b'));
    ASSERT_EQ(p.WaitForReply(), 0);
    EXPECT_EQ(p.ReplyText(), "221 bye");
    EXPECT_EQ(got, "NOOP x");
}

TEST(IPPortMsg, InterruptEndsOnlyTheWaitsActiveAtThatMoment)
{
    TWatchdog dog;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        QByteArray line;
        c.ReadLine(&line); // first command: never answered before the interrupt
        c.ReadLine(&line); // second command
        // Answers only after the TWO wait has been running for 250 ms, so a leftover interrupt
        // would have ended that wait with 301 first.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        c.Send("200 late\r\n200 second\r\n");
        c.Read(1, 3000);
    });
    TMsgPort p;
    Connect(p, peer.Port());

    // an interrupt from a timer ends the running wait with 301
    QTimer::singleShot(100, [&] { p.Interrupt(); });
    EXPECT_EQ(p.SendCommandAndWait("ONE", "", "\r\n"), 301);
    EXPECT_EQ(p.LastError(), "Interrupted");

    // nested waits: an interrupt reaches the inner and the outer wait, both active
    int inner = -1;
    // The outer wait below is already running when this timer starts the inner one, and the single
    // Interrupt 50 ms later must end both.
    QTimer::singleShot(50, [&] {
        QTimer::singleShot(50, [&] { p.Interrupt(); });
        inner = p.WaitForReply();
    });
    EXPECT_EQ(p.WaitForReply(), 301);
    EXPECT_EQ(inner, 301);

    // a wait that starts afterwards is not ended by the earlier interrupts
    EXPECT_EQ(p.SendCommandAndWait("TWO", "", "\r\n"), 0);
    // The reply meant for ONE arrives after that wait was interrupted, so it is the first line the
    // TWO wait takes.
    EXPECT_EQ(p.ReplyText(), "200 late");
    EXPECT_EQ(p.WaitForReply(), 0);
    EXPECT_EQ(p.ReplyText(), "200 second");
    EXPECT_EQ(NestedWait::ActiveCount(), 0);
}

TEST(IPPortMsg, ClosingATopLevelWindowEndsTheWait)
{
    TWatchdog dog;
    TLoopbackPeer peer([&](TPeerConnection& c) { c.Read(100, 5000); });
    TMsgPort p;
    Connect(p, peer.Port());
    QWidget window;
    window.show();
    // Closing a shown top-level window ends the running wait with the same 301 an interrupt gives.
    QTimer::singleShot(100, [&] { window.close(); });
    EXPECT_EQ(p.WaitForReply(), 301);
}

TEST(IPPortMsg, LostConnectionEndsTheWait)
{
    TWatchdog dog;
    TLoopbackPeer peer([&](TPeerConnection& c) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    TMsgPort p;
    Connect(p, peer.Port());
    EXPECT_EQ(p.WaitForReply(), 301);
    EXPECT_EQ(p.WaitForDisconnect(), 0);
}

TEST(IPPortMsg, SendAllAndSendFileToASlowReader)
{
    TWatchdog dog(30000);
    const QByteArray data = RandomBytes(2 << 20, 7);
    QByteArray received;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        // The late start makes the sends wait for room in the socket instead of going out at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        c.ReadToEnd(&received);
    });
    QTemporaryDir dir;
    const QString path = dir.filePath("f.bin");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data.left(1 << 20));
    }
    TMsgPort p;
    Connect(p, peer.Port());
    p.SetOutBufferSize(8192);
    ASSERT_EQ(p.SendAll(data), 0);
    ASSERT_FALSE(p.progress.empty());
    EXPECT_TRUE(std::is_sorted(p.progress.begin(), p.progress.end()));
    EXPECT_LT(p.progress.back(), data.size());
    ASSERT_EQ(p.SendFile(path), 0);
    p.stopAt = 65536;
    EXPECT_EQ(p.SendFile(path), 77); // FileProgress stops it after the first piece
    EXPECT_NE(p.SendFile(dir.filePath("missing")), 0);
    p.SetConnected(false);
    ASSERT_TRUE(peer.Join(20000));
    // The stream must hold the 2 MiB, then the whole 1 MiB file, then exactly the first 64 KiB of
    // the stopped send.
    EXPECT_EQ(Sha256(received), Sha256(data + data.left(1 << 20) + data.left(65536)));
}

TEST(DynStr, SplitHeaderTable)
{
    // One blank after the colon is dropped, so "X:  two" keeps " two"; a line with no colon is all
    // name; a leading blank or tab marks a continuation with an empty name and no leading
    // whitespace.
    struct { QByteArray line, name, value; } rows[] = {
        {"Content-Type: text/html", "Content-Type", "text/html"},
        {"X:  two", "X", " two"},
        {"NoColon", "NoColon", ""},
        {" continued text", "", "continued text"},
        {"\tmore", "", "more"},
        {"Host:", "Host", ""},
    };
    for (auto& r : rows) {
        DynStrRFC822 s(r.line);
        EXPECT_EQ(SplitHeader(s), r.value) << r.line.constData();
        EXPECT_EQ(s.Bytes(), r.name) << r.line.constData();
    }
}

TEST(DynStr, JoinLinesTable)
{
    // Stuffing doubles a leading '.', even after a "\n" inside one entry, and ends every line with
    // the separator; without it the separator goes only between lines.
    struct { QStringList lines; bool stuff; QByteArray want; } rows[] = {
        {{".a", "b"}, true, "..a\r\nb\r\n"},
        {{".a", "b"}, false, ".a\r\nb"},
        {{"x\n.y"}, true, "x\n..y\r\n"},
        {{}, true, ""},
        {{"only"}, false, "only"},
    };
    for (auto& r : rows) {
        DynStr s;
        EXPECT_EQ(JoinLines(s, r.lines, "\r\n", r.stuff), 0);
        EXPECT_EQ(s.Bytes(), r.want);
    }
    DynStr d;
    d.SetBytes("abc", -3);
    EXPECT_EQ(d.Length(), 0);
    d.Append("hello", 5);
    d.Resize(3);
    EXPECT_EQ(d.Bytes(), "hel");
}
