// The event-driven TCP port against scripted peers on 127.0.0.1.
#include "net/SkIPPort.h"
#include "tests/net/support/LoopbackPeer.h"

#include <gtest/gtest.h>
#include <thread>

namespace {
// Drives the event-driven TCP port against scripted loopback peers and checks what its events
// report. It covers a refused connect, settings refused while connected, a send with no
// connection, line splitting, a close from inside OnDataIn, a partial send resumed on
// ready-to-send, and a peer reset during sends. Recorder copies every event's arguments into
// vectors that a test polls through WaitUntil and then compares as a whole. Prepare only aims the
// port; each test starts the connect itself with SetConnected(true), whose outcome arrives later
// through OnConnected.
struct Recorder {
    std::vector<std::pair<int, QString>> connected, disconnected;
    // Each delivered piece of text, paired with whether it ended a line.
    std::vector<std::pair<QByteArray, bool>> data;
    // Count of OnReadyToSend calls; the partial-send test resets it after each resume.
    int ready = 0;
    std::vector<int> errors;
    void Bind(TskIPPort& p)
    {
        p.OnConnected = [this](QObject*, int c, const QString& d) { connected.push_back({c, d}); };
        p.OnDisconnected = [this](QObject*, int c, const QString& d) { disconnected.push_back({c, d}); };
        p.OnDataIn = [this](QObject*, const QByteArray& t, bool e) { data.push_back({t, e}); };
        p.OnReadyToSend = [this](QObject*) { ++ready; };
        p.OnError = [this](QObject*, int c, const QString&) { errors.push_back(c); };
    }
};

void Prepare(TskIPPort& p, quint16 port)
{
    p.SetWinsockLoaded(true);
    p.SetRemoteHost("127.0.0.1");
    p.SetRemotePort(port);
}
} // namespace

TEST(IPPort, RefusedConnectReportsOnlyOnConnected)
{
    TskIPPort p;
    Recorder r;
    r.Bind(p);
    Prepare(p, RefusedPort());
    p.SetConnected(true);
    ASSERT_TRUE(WaitUntil([&] { return !r.connected.empty(); }));
    EXPECT_EQ(r.connected[0].first, 10061);
    EXPECT_EQ(r.connected[0].second, "[10061] Connection refused.");
    EXPECT_FALSE(p.Connected());
    EXPECT_FALSE(p.SocketOpen());
    // Waits 50 ms so a late OnDisconnected would show; a connect that never succeeded must raise
    // none.
    WaitUntil([] { return false; }, 50);
    EXPECT_TRUE(r.disconnected.empty());
}

TEST(IPPort, SettingsRefusedWhileConnectedAndBadTargets)
{
    TskIPPort p;
    p.SetWinsockLoaded(true);
    // With raising off, failures set LastErrorCode instead of throwing as they do in the next
    // test.
    p.SetRaiseErrors(false);
    p.SetConnected(true);
    EXPECT_EQ(p.LastErrorCode(), 102);
    p.SetRemoteHost("0.0.0.0");
    p.SetConnected(true);
    EXPECT_EQ(p.LastErrorCode(), 102);
    p.SetRemoteHost("localhost");
    EXPECT_EQ(p.RemoteHost(), "127.0.0.1");
    p.SetConnected(true);
    // localhost was already resolved when set; with a host but no remote port the connect gives
    // 116.
    EXPECT_EQ(p.LastErrorCode(), 116);

    TLoopbackPeer peer([](TPeerConnection& c) { c.Read(10, 3000); });
    p.SetRemotePort(peer.Port());
    p.SetConnected(true);
    ASSERT_TRUE(WaitUntil([&] { return p.Connected(); }));
    // Each change made while connected is refused with its own code, and the checks after the loop
    // show every value kept.
    struct { std::function<void()> change; int code; } rows[] = {
        {[&] { p.SetRemotePort(1); }, 100},
        {[&] { p.SetRemoteHost("127.0.0.2"); }, 101},
        {[&] { p.SetLocalPort(5); }, 106},
        {[&] { p.SetMaxLineLength(4096); }, 112},
        {[&] { p.SetConnected(true); }, 104},
    };
    for (auto& row : rows) {
        row.change();
        EXPECT_EQ(p.LastErrorCode(), row.code);
    }
    EXPECT_EQ(p.RemotePort(), peer.Port());
    EXPECT_EQ(p.RemoteHost(), "127.0.0.1");
    // 2048 is the value from before the refused change to 4096.
    EXPECT_EQ(p.MaxLineLength(), 2048);
    EXPECT_NE(p.LocalPort(), 0);
    EXPECT_EQ(p.LocalHost(), "127.0.0.1");
    p.SetConnected(false);
}

TEST(IPPort, SendWhileNotConnectedIs10057)
{
    TskIPPort p;
    p.SetWinsockLoaded(true);
    try {
        p.SetDataToSend(QByteArray("x"));
        FAIL();
    } catch (const EskIPPort& e) {
        EXPECT_EQ(e.Code(), 10057);
    }
}

TEST(IPPort, LinesPiecesAndPeerClose)
{
    const QByteArray longLine(3000, 'L');
    TLoopbackPeer peer([&](TPeerConnection& c) {
        // The CR and LF arrive 30 ms apart, and with AnyOfEOL the lone LF must not yield an empty
        // line.
        c.Send("abc\r");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The 3000-byte line exceeds the 2048 maximum, so it comes as 2048 bytes not ending a line
        // and then 952 that do; "tail" comes without a line end before the disconnect.
        c.Send("\ndef\n" + longLine + "\r\ntail");
    });
    TskIPPort p;
    Recorder r;
    r.Bind(p);
    p.SetEOL("\r\n");
    p.SetAnyOfEOL(true);
    Prepare(p, peer.Port());
    p.SetConnected(true);
    ASSERT_TRUE(WaitUntil([&] { return !r.disconnected.empty(); }));
    ASSERT_EQ(r.connected.size(), 1u);
    EXPECT_EQ(r.connected[0].first, 0);
    EXPECT_EQ(r.connected[0].second, "OK");
    std::vector<std::pair<QByteArray, bool>> want = {
        {"abc", true}, {"def", true}, {QByteArray(2048, 'L'), false}, {QByteArray(952, 'L'), true}, {"tail", false}};
    // the long line may be split differently by arrival; join the pieces for comparison
    QByteArray joined;
    for (auto& d : r.data)
        joined += d.first + (d.second ? "|" : "~");
    EXPECT_EQ(joined, "abc|def|" + QByteArray(2048, 'L') + "~" + QByteArray(952, 'L') + "|tail~");
    EXPECT_EQ(r.disconnected[0].first, 0);
    EXPECT_FALSE(p.Connected());
}

TEST(IPPort, CloseInsideOnDataInDeliversHeldLinesFirst)
{
    TLoopbackPeer peer([&](TPeerConnection& c) {
        c.Send("one\r\ntwo\r\nthree\r\n");
        c.Read(10, 3000);
    });
    TskIPPort p;
    Recorder r;
    r.Bind(p);
    // Closing from inside the event for the first line must still hand out the two lines already
    // received.
    p.OnDataIn = [&](QObject*, const QByteArray& t, bool e) {
        r.data.push_back({t, e});
        if (t == "one")
            p.SetConnected(false);
    };
    p.SetEOL("\r\n");
    Prepare(p, peer.Port());
    p.SetConnected(true);
    ASSERT_TRUE(WaitUntil([&] { return !r.disconnected.empty(); }));
    ASSERT_EQ(r.data.size(), 3u);
    EXPECT_EQ(r.data[2].first, "three");
    EXPECT_FALSE(p.SocketOpen());
}

TEST(IPPort, PartialSendThenReadyToSend)
{
    std::atomic<bool> drain{false};
    QByteArray received;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        // The peer reads nothing until drain is set, so the socket buffers fill.
        while (!drain.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        c.ReadToEnd(&received);
    });
    TskIPPort p;
    Recorder r;
    r.Bind(p);
    Prepare(p, peer.Port());
    p.SetOutBufferSize(4096);
    p.SetConnected(true);
    ASSERT_TRUE(WaitUntil([&] { return p.Connected(); }));
    const QByteArray big = RandomBytes(1 << 20);
    p.SetRaiseErrors(false);
    // Only part of the 1 MiB goes out; LastErrorCode then reads 10035 and BytesSent counts what
    // did go.
    p.SetDataToSend(big);
    EXPECT_EQ(p.LastErrorCode(), 10035);
    ASSERT_GT(p.BytesSent(), 0);
    ASSERT_LT(p.BytesSent(), big.size());
    // the write notifier fires once for room and is then switched off: it never spins
    WaitUntil([] { return false; }, 100);
    EXPECT_LE(r.ready, 1);
    drain = true;
    int off = p.BytesSent();
    // Each OnReadyToSend resumes from off, and BytesSent gives what that call took, which moves
    // off forward.
    ASSERT_TRUE(WaitUntil([&] {
        if (r.ready > 0) {
            r.ready = 0;
            p.SetDataToSend(big.constData() + off, int(big.size()) - off);
            off += p.BytesSent();
        }
        return off >= big.size();
    }, 20000));
    p.SetConnected(false);
    ASSERT_TRUE(peer.Join());
    EXPECT_EQ(Sha256(received), Sha256(big));
}

TEST(IPPort, PeerResetDuringSendDoesNotKillTheProcess)
{
    // The peer resets the connection a moment after accepting it, while data is on its way.
    TLoopbackPeer peer([&](TPeerConnection& c) {
        // After 200 ms, SO_LINGER on with a zero timeout makes the socket's close reset the
        // connection rather than shut it down in order.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::linger l{1, 0};
        ::setsockopt(c.Fd(), SOL_SOCKET, SO_LINGER, &l, sizeof l);
    });
    TskIPPort p;
    Recorder r;
    r.Bind(p);
    Prepare(p, peer.Port());
    p.SetRaiseErrors(false);
    p.SetConnected(true);
    ASSERT_TRUE(WaitUntil([&] { return !r.connected.empty(); }));
    EXPECT_EQ(r.connected.front().first, 0);
    ASSERT_TRUE(peer.Join());
    const QByteArray chunk(65536, 'z');
    // Up to 50 sends of 64 KiB into the reset connection, stopping once the port reports it
    // closed; on POSIX such writes can raise SIGPIPE, whose default action ends the process.
    for (int i = 0; i < 50 && p.Connected(); ++i) {
        p.SetDataToSend(chunk);
        WaitUntil([] { return false; }, 5);
    }
    EXPECT_TRUE(WaitUntil([&] { return !p.Connected(); }, 5000));
}
