// The ICMP port: the Internet checksum, reading received datagrams, the port's limits and
// refusals through a scripted socket table, and real echoes on 127.0.0.1.
#include "net/IcmpMessage.h"
#include "net/SkICMPPort.h"
#include "tests/net/support/LoopbackPeer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Builds a byte array from int literals, each cut to one byte by the char cast, so rows can be
// written in hex.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Returns a zeroed IPv4 header of ihl 32-bit words with version 4 in the high nibble of byte 0;
// ihl 6 gives 24 bytes, one word of options that a parser must skip by reading ihl rather than
// assuming 20.
QByteArray Ipv4Header(int ihl = 5)
{
    QByteArray h(ihl * 4, '\0');
    h[0] = char(0x40 | ihl);
    h[9] = 1; // protocol ICMP
    return h;
}

// Socket tables for the port: sends are recorded instead of leaving the machine, and the
// socket kinds the system refuses can be chosen.
QList<QByteArray> gSent;
// Choose which socket kinds ScriptedSocket refuses; they outlive a test, so each test that relies
// on them sets them first.
bool gRefuseDatagram = false;
bool gRefuseRaw = false;

// A refused kind reports 10013 through WSASetLastError and returns -1; otherwise af, type and
// protocol are ignored and a plain UDP socket gives the port a real descriptor to hold.
int ScriptedSocket(int af, int type, int protocol)
{
    if ((type == SOCK_DGRAM && gRefuseDatagram) || (type == SOCK_RAW && gRefuseRaw)) {
        PosixSocketApi().WSASetLastError(10013);
        return -1;
    }
    // Any harmless socket stands in for the ICMP one.
    return PosixSocketApi().socket(AF_INET, SOCK_DGRAM, 0);
}

// Keeps a copy of each outgoing message and reports the full length as sent, so the port sees a
// successful send with nothing transmitted.
ssize_t RecordSendTo(int, const void* data, size_t length, int, const sockaddr_in*)
{
    gSent << QByteArray(static_cast<const char*>(data), int(length));
    return ssize_t(length);
}

// Only socket creation and sendto are swapped, so every other call the port makes still reaches
// the system.
TSocketApi ScriptedApi()
{
    TSocketApi api = PosixSocketApi();
    api.socket = ScriptedSocket;
    api.sendto = RecordSendTo;
    return api;
}

// Forces the raw path: the datagram kind fails with 10013 and every other kind is created with the
// caller's own arguments.
int RefuseDatagramIcmp(int af, int type, int protocol)
{
    if (type == SOCK_DGRAM) {
        PosixSocketApi().WSASetLastError(10013);
        return -1;
    }
    return PosixSocketApi().socket(af, type, protocol);
}

// One OnDataIn call, fields in the handler's argument order; Checksum holds the handler's ok flag.
struct TReceived {
    quint8 Type, Code;
    QByteArray Data;
    bool Checksum;
    QString Source;
};

// Probes whether this process may open an ICMP socket of that type, closing it at once so only the
// permission is tested.
bool CanOpen(int type)
{
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}
} // namespace

TEST(InternetChecksum, Rfc1071Vectors)
{
    // Each sum is the complement of the folded one's-complement sum: 0001+f203+f4f5+f6f7 folds to
    // ddf2, complement 220d; 00 01 f2 gives 0001+f200 = f201, complement 0dfe; ffff+ffff = 1fffe
    // folds to ffff, complement 0000.
    const struct { QByteArray bytes; quint16 sum; } rows[] = {
        // The worked example of RFC 1071 (sum ddf2, checksum its complement).
        {Bytes({0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7}), 0x220d},
        // Odd lengths: the last byte counts as the high byte of a padded word.
        {Bytes({0x00, 0x01, 0xf2}), 0x0dfe},
        {Bytes({0xab}), 0x54ff},
        {QByteArray(), 0xffff},
        // End-around carries fold back in.
        {Bytes({0xff, 0xff, 0xff, 0xff}), 0x0000},
        {Bytes({0x80, 0x00, 0x80, 0x00, 0x00, 0x01}), 0xfffd},
    };
    for (const auto& row : rows)
        EXPECT_EQ(InternetChecksum(row.bytes.constData(), int(row.bytes.size())), row.sum) << row.bytes.toHex().constData();

    // An echo request the system accepted and answered, as another program built it.
    const QByteArray echo = BuildIcmpMessage(8, 0, QByteArray("1234") + QByteArray(60, '5'));
    // Type 08, code 00, then the checksum 575d over the 4-byte header and 64 data bytes.
    EXPECT_EQ(echo.left(4).toHex(), "0800575d");
    // A message with its checksum in place sums to zero, for even and odd lengths.
    for (int length : {0, 1, 2, 3, 63, 64})
        EXPECT_EQ(InternetChecksum(BuildIcmpMessage(13, 7, QByteArray(length, 'x')).constData(), length + 4), 0) << length;
}

TEST(InternetChecksum, ReadingReceivedDatagrams)
{
    // The message is a 4-byte header then "abcd", so index 5 is 'b'; changing it keeps the length
    // but breaks the checksum, and the data is still delivered with Checksum false.
    const QByteArray reply = BuildIcmpMessage(0, 0, QByteArray("ab") + QByteArray("cd"));
    QByteArray corrupt = reply;
    corrupt[5] = 'X';
    const struct {
        const char* name;
        QByteArray datagram;
        bool withHeader;
        int error;
        int type;
        QByteArray data;
        bool checksum;
    } rows[] = {
        {"plain header removed", Ipv4Header() + reply, true, 0, 0, "abcd", true},
        {"header with options removed", Ipv4Header(6) + reply, true, 0, 0, "abcd", true},
        {"datagram socket: no header", reply, false, 0, 0, "abcd", true},
        {"wrong checksum", Ipv4Header() + corrupt, true, 0, 0, "aXcd", false},
        {"three bytes after the header", Ipv4Header() + Bytes({0, 0, 0}), true, 119, 0, "", false},
        {"header alone", Ipv4Header(), true, 119, 0, "", false},
        {"empty", QByteArray(), false, 119, 0, "", false},
        {"just the header fields", BuildIcmpMessage(3, 1, {}), false, 0, 3, "", true},
    };
    for (const auto& row : rows) {
        // withHeader says an IPv4 header precedes the ICMP message; fewer than four ICMP bytes
        // after it, including none, give error 119.
        const TIcmpReceived r = ParseIcmpDatagram(row.datagram, row.withHeader);
        EXPECT_EQ(r.Error, row.error) << row.name;
        // Type, Data and Checksum are checked only for rows that expect no error.
        if (row.error == 0) {
            EXPECT_EQ(r.Type, row.type) << row.name;
            EXPECT_EQ(r.Data, row.data) << row.name;
            EXPECT_EQ(r.Checksum, row.checksum) << row.name;
        }
    }
}

TEST(ICMPPort, LimitsAndRefusals)
{
    // gSent and the refusal flags are globals, so they are reset before this port uses the
    // scripted table.
    gSent.clear();
    gRefuseDatagram = gRefuseRaw = false;
    TskICMPPort port;
    try {
        // 31 is refused with an exception and the default 2048 stays; 32 is accepted below.
        port.SetMaxMessageSize(31);
        FAIL() << "31 was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid value");
    }
    EXPECT_EQ(port.MaxMessageSize(), 2048);
    port.SetMaxMessageSize(32);
    // The scripted table is bound before activation so socket and sendto go to ScriptedSocket and
    // RecordSendTo; with RaiseErrors off, failures set LastErrorCode instead of throwing.
    port.SetWinsockLoaded(true);
    port.BindApiForTesting(ScriptedApi());
    port.SetRaiseErrors(false);

    // Sending with no remote host gives 109; an IPv6 address is refused with 10047 and leaves
    // RemoteHost empty, while the broadcast address is accepted.
    port.SetDataToSend(QByteArray("x"));
    EXPECT_EQ(port.LastErrorCode(), 109);
    port.SetRemoteHost(QStringLiteral("::1"));
    EXPECT_EQ(port.LastErrorCode(), 10047);
    EXPECT_EQ(port.RemoteHost(), "");
    port.SetRemoteHost(QStringLiteral("255.255.255.255"));
    EXPECT_EQ(port.RemoteAddress(), INADDR_BROADCAST);
    EXPECT_EQ(port.RemoteHost(), "255.255.255.255");
    port.SetRemoteHost(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(port.RemoteHost(), "127.0.0.1");

    // With nothing refused the port opens the datagram socket.
    port.SetActive(true);
    ASSERT_TRUE(port.Active());
    EXPECT_TRUE(port.DatagramSocket());
    port.SetMessageType(8);
    // The limit applies to the data alone: 32 bytes fit MaxMessageSize 32 and go out as 36 with
    // the 4-byte header, type byte 8 and a checksum that makes the message sum to zero.
    port.SetDataToSend(QByteArray(32, 'd'));
    EXPECT_EQ(port.LastErrorCode(), 0);
    ASSERT_EQ(gSent.size(), 1);
    EXPECT_EQ(gSent[0].size(), 36);
    EXPECT_EQ(gSent[0][0], char(8));
    EXPECT_EQ(InternetChecksum(gSent[0].constData(), 36), 0);
    // 33 bytes give 118 and nothing is recorded, so gSent still holds one message; empty data then
    // gives no error.
    port.SetDataToSend(QByteArray(33, 'd'));
    EXPECT_EQ(port.LastErrorCode(), 118);
    EXPECT_EQ(port.LastError(), "Message can't be longer than MaxMessageSize.");
    EXPECT_EQ(gSent.size(), 1);
    port.SetDataToSend(QByteArray());
    EXPECT_EQ(port.LastErrorCode(), 0);

    // Each change is refused while active with its own code; the refused SetMaxMessageSize leaves
    // 32 in place.
    const struct { std::function<void()> change; int code; } whileActive[] = {
        {[&] { port.SetActive(true); }, 104},
        {[&] { port.SetLocalHost(QStringLiteral("127.0.0.1")); }, 107},
        {[&] { port.SetMaxMessageSize(64); }, 112},
        {[&] { port.SetUseConnection(true); }, 117},
    };
    for (const auto& row : whileActive) {
        row.change();
        EXPECT_EQ(port.LastErrorCode(), row.code);
    }
    EXPECT_EQ(port.MaxMessageSize(), 32);
    port.SetActive(false);
    EXPECT_FALSE(port.Active());
    // UseConnection is set while inactive; once active with it, changing the remote host gives
    // 114.
    port.SetUseConnection(true);
    port.SetActive(true);
    port.SetRemoteHost(QStringLiteral("127.0.0.2"));
    EXPECT_EQ(port.LastErrorCode(), 114);
    port.SetActive(false);

    // Neither socket allowed: "Access denied", raised as the port's exception.
    gRefuseDatagram = gRefuseRaw = true;
    // With RaiseErrors on, failing to open either socket surfaces as EskICMPPort carrying 10013,
    // and the port stays inactive.
    port.SetRaiseErrors(true);
    try {
        port.SetActive(true);
        FAIL() << "no exception";
    } catch (const EskICMPPort& e) {
        EXPECT_EQ(e.Code(), 10013);
        EXPECT_EQ(e.Message(), "10013: [10013] Access denied.");
    }
    EXPECT_FALSE(port.Active());
    // Only the datagram socket refused: the raw one is taken.
    gRefuseRaw = false;
    // With only the datagram kind refused the port falls back to the raw socket.
    port.SetActive(true);
    EXPECT_TRUE(port.Active());
    EXPECT_FALSE(port.DatagramSocket());
    // Cleared so the refusal does not carry into later tests.
    gRefuseDatagram = false;
}

namespace {
// Echoes 127.0.0.1 through a port and collects what arrives until an echo reply came.
std::vector<TReceived> EchoLoopback(TskICMPPort& port)
{
    // Filled through OnDataIn, which captures it by reference, while WaitUntil runs.
    std::vector<TReceived> got;
    port.OnDataIn = [&](QObject*, quint8 t, quint8 c, const QByteArray& d, bool ok, const QString& s) {
        got.push_back({t, c, d, ok, s});
    };
    // Type and subtype are set before SetDataToSend, the call that sends.
    port.SetRemoteHost(QStringLiteral("127.0.0.1"));
    port.SetActive(true);
    port.SetMessageType(8);
    port.SetMessageSubType(0);
    // The bytes 12 34 00 01 then 60 'p', 64 data bytes; matching looks only at the bytes after the
    // first four.
    port.SetDataToSend(QByteArray("\x12\x34\x00\x01", 4) + QByteArray(60, 'p'));
    // Stops once a type-0 message carries the 60 'p' bytes or at the 5000 limit; the port is
    // deactivated either way.
    WaitUntil([&] {
        for (const TReceived& r : got)
            if (r.Type == 0 && r.Data.mid(4) == QByteArray(60, 'p'))
                return true;
        return false;
    }, 5000);
    port.SetActive(false);
    return got;
}

// Same match as EchoLoopback's wait; the pointer points into got and is valid only while that
// vector lives.
const TReceived* FindReply(const std::vector<TReceived>& got)
{
    for (const TReceived& r : got)
        if (r.Type == 0 && r.Data.mid(4) == QByteArray(60, 'p'))
            return &r;
    return nullptr;
}
} // namespace

TEST(ICMPPort, RawEchoOnLoopback)
{
    // Skipped rather than failed when the process may not open a raw ICMP socket.
    if (!CanOpen(SOCK_RAW))
        GTEST_SKIP() << "raw ICMP sockets need root or CAP_NET_RAW";
    TskICMPPort port;
    port.SetWinsockLoaded(true);
    TSocketApi api = PosixSocketApi();
    // Refusing datagram sockets makes the port take the raw one, the path under test.
    api.socket = RefuseDatagramIcmp;
    port.BindApiForTesting(api);
    const std::vector<TReceived> got = EchoLoopback(port);
    const TReceived* reply = FindReply(got);
    ASSERT_TRUE(reply) << got.size() << " messages, none an echo reply";
    EXPECT_EQ(reply->Code, 0);
    // 64 is the 4 bytes 12 34 00 01 plus 60 'p'; on the raw path the first four come back
    // unchanged.
    EXPECT_EQ(reply->Data.size(), 64);
    EXPECT_EQ(reply->Data.left(4), QByteArray("\x12\x34\x00\x01", 4));
    EXPECT_TRUE(reply->Checksum);
    EXPECT_EQ(reply->Source, "127.0.0.1");
    // A raw socket hears every ICMP message of the host: on loopback its own request too.
    bool ownRequest = false;
    for (const TReceived& r : got)
        ownRequest = ownRequest || (r.Type == 8 && r.Data.mid(4) == QByteArray(60, 'p'));
    EXPECT_TRUE(ownRequest);
}

TEST(ICMPPort, DatagramEchoOnLoopback)
{
    if (!CanOpen(SOCK_DGRAM))
        GTEST_SKIP() << "the system does not permit ping sockets for this user "
                        "(net.ipv4.ping_group_range does not include the user's group)";
    TskICMPPort port;
    port.SetWinsockLoaded(true);
    // No table is bound, so the port uses its default calls and takes the datagram socket.
    const std::vector<TReceived> got = EchoLoopback(port);
    const TReceived* reply = FindReply(got);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Data.size(), 64);
    EXPECT_EQ(reply->Source, "127.0.0.1");
    // Unlike the raw test, the sent request must not appear among the received messages.
    for (const TReceived& r : got)
        EXPECT_EQ(r.Type, 0) << "a ping socket delivers only replies";
}
