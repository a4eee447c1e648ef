// The FTP client against a scripted hostile server: foreign passive addresses, over-long
// and trickled replies, 230 to USER, 426-then-226 to ABOR, a control connection that drops
// during a transfer, and strangers knocking on the active-mode data port.
#include "net/FtpReply.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/HostileFtp.h"
#include "tests/net/support/LoopbackPeer.h"

#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

TEST(FtpReply, PassiveReplyTable)
{
    struct { const char* line; bool ok; const char* host; int port; } rows[] = {
        {"227 Entering Passive Mode (10,0,0,1,4,1)", true, "10.0.0.1", 1025},
        {"227 Entering Passive Mode (127,0,0,1,255,255).", true, "127.0.0.1", 65535},
        {"227 =127,0,0,1,200,10", true, "127.0.0.1", 51210},
        {"227 ( 127, 0, 0, 1, 4, 1 )", true, "127.0.0.1", 1025},
        {"227 Entering Passive Mode (256,0,0,1,4,1)", false, "", 0},
        {"227 Entering Passive Mode (1,2,3,4,5)", false, "", 0},
        {"227 Entering Passive Mode (1,2,3,4,5,6,7)", false, "", 0},
        {"227 Entering Passive Mode (1,2,3,4,1000,6)", false, "", 0},
        {"227 Entering Passive Mode (1,2,3,4,0,0)", false, "", 0},
        {"227 Entering Passive Mode (a,b,c,d,e,f)", false, "", 0},
        {"227 Entering Passive Mode (1,2,3,4,5,6", false, "", 0},
        {"200 (1,2,3,4,5,6)", false, "", 0},
        {"227", false, "", 0},
    };
    for (auto& r : rows) {
        const auto t = ParsePasvReply(r.line);
        ASSERT_EQ(t.has_value(), r.ok) << r.line;
        if (!t)
            continue;
        char text[16];
        in_addr a{t->address};
        ::inet_ntop(AF_INET, &a, text, sizeof text);
        EXPECT_STREQ(text, r.host) << r.line;
        EXPECT_EQ(t->port, r.port) << r.line;
    }
    in_addr a{};
    ::inet_pton(AF_INET, "192.168.1.20", &a);
    EXPECT_EQ(FormatPortArgument(a.s_addr, 1025), "192,168,1,20,4,1");
    EXPECT_EQ(PathFromPwdReply("257 \"/a \"\"q\"\" b\" is current"), "/a \"q\" b");
    EXPECT_EQ(PathFromPwdReply("257 no quotes"), "");
    EXPECT_EQ(TrailLine("PASS", "secret"), "PASS ****");
    EXPECT_EQ(TrailLine("pass", "secret"), "pass ****");
    EXPECT_EQ(TrailLine("PASS", ""), "PASS");
    EXPECT_EQ(TrailLine("USER", QString(300, 'u')).size(), 255);
}

TEST(FtpHostile, PassiveReplyNamingAnotherAddressConnectsToTheServer)
{
    TWaitWatchdog dog(20000);
    TDataListener data;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        Logon(c);
        if (!Expect(c, "PASV"))
            return;
        c.Send("227 Entering Passive Mode (10,9,8,7," + QByteArray::number(data.port >> 8) + ","
               + QByteArray::number(data.port & 0xFF) + ")\r\n");
        if (!Expect(c, "NLST"))
            return;
        const int d = data.Accept();
        c.Send("150 here\r\n");
        SendAll(d, "a.txt\r\nb.txt\r\n");
        ::close(d);
        c.Send("226 done\r\n");
        c.Read(10, 3000);
    });
    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    Configure(ftp, peer.Port());
    EXPECT_EQ(RunAction(ftp, ftpListDirectory), 0) << ftp.LastError().toStdString();
    EXPECT_EQ(rec.dir, QStringList({"a.txt", "b.txt"}));
    EXPECT_EQ(rec.trail.filter("another address").size(), 1);
}

TEST(FtpHostile, MalformedPassiveReplyFailsTheAction)
{
    TWaitWatchdog dog(20000);
    TLoopbackPeer peer([&](TPeerConnection& c) {
        Logon(c);
        if (Expect(c, "PASV"))
            c.Send("227 Entering Passive Mode (300,1,1,1,4,1)\r\n");
        c.Read(10, 3000);
    });
    TskFTP ftp;
    Configure(ftp, peer.Port());
    EXPECT_EQ(RunAction(ftp, ftpListDirectory), 141);
    EXPECT_EQ(ftp.LastError(), "Unexpected server reply.");
}

TEST(FtpHostile, LongAndTrickledRepliesAndNoPassAfter230)
{
    TWaitWatchdog dog(20000);
    QByteArray sent;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        c.Send("220 " + QByteArray(3000, 'g') + "\r\n");
        QByteArray l;
        if (!Expect(c, "USER", &l))
            return;
        sent += l + "|";
        c.SendTrickle("230-welcome\r\n230 logged in without a password\r\n");
        if (!Expect(c, "MKD", &l))
            return;
        sent += l + "|";
        c.SendTrickle("257 \"/x\" created\r\n");
        c.Read(10, 3000);
    });
    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    Configure(ftp, peer.Port());
    ftp.SetRemoteFile("x");
    EXPECT_EQ(RunAction(ftp, ftpMakeDirectory), 0) << ftp.LastError().toStdString();
    EXPECT_EQ(sent, "USER u|MKD x|");
    EXPECT_TRUE(rec.trail.filter("PASS").isEmpty());
    EXPECT_TRUE(rec.TrailHas("1:257 \"/x\" created"));
    // the over-long greeting is one trailed reply of 1024 bytes
    EXPECT_EQ(rec.trail.filter("1:220 ggg").size(), 1);
}

TEST(FtpHostile, AbortConsumes426And226ThenStaysInStep)
{
    TWaitWatchdog dog(20000);
    TDataListener data;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        const int d = StartPassiveRetrieve(c, data);
        if (d < 0)
            return;
        c.Send("150 sending\r\n");
        SendAll(d, QByteArray(100000, 'd'));
        // keep the data connection open until the client aborts
        if (!Expect(c, "ABOR"))
            return;
        ::close(d);
        c.Send("426 transfer aborted\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        c.Send("226 abort done\r\n");
        if (Expect(c, "MKD"))
            c.Send("257 \"/y\" created\r\n");
        c.Read(10, 3000);
    });
    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    rec.onTransfer = [&](qint64) { ftp.SetAction(ftpAbort); };
    Configure(ftp, peer.Port());
    ftp.SetRemoteFile("big");
    EXPECT_EQ(RunAction(ftp, ftpDownload), TskFTP::kAborted);
    EXPECT_EQ(ftp.LastError(), "Aborted.");
    rec.onTransfer = nullptr;
    ftp.SetRemoteFile("y");
    EXPECT_EQ(RunAction(ftp, ftpMakeDirectory), 0) << ftp.LastError().toStdString();
    EXPECT_TRUE(rec.TrailHas("1:257 \"/y\" created"));
}

TEST(FtpHostile, ControlConnectionClosedMidTransfer)
{
    TWaitWatchdog dog(20000);
    TDataListener data;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        const int d = StartPassiveRetrieve(c, data);
        if (d < 0)
            return;
        c.Send("150 sending\r\n");
        SendAll(d, QByteArray(5000, 'd'));
        c.Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::close(d);
    });
    QTemporaryDir local;
    TskFTP ftp;
    Configure(ftp, peer.Port());
    ftp.SetRemoteFile("big");
    ftp.SetLocalFile(local.filePath("out.bin"));
    EXPECT_EQ(RunAction(ftp, ftpDownload), 301);
    EXPECT_EQ(ftp.LastError(), "Interrupted");
    EXPECT_FALSE(QFile::exists(local.filePath("out.bin")));
    EXPECT_FALSE(ftp.Connected());
}

TEST(FtpHostile, ActiveModeAcceptsTheDataConnectionOnlyFromTheServer)
{
    TWaitWatchdog dog(20000);
    TLoopbackPeer peer([&](TPeerConnection& c) {
        Logon(c);
        QByteArray port;
        if (!Expect(c, "PORT", &port))
            return;
        const QList<QByteArray> f = port.mid(5).split(',');
        if (f.size() != 6)
            return;
        const quint16 p = quint16(f[4].toInt() * 256 + f[5].toInt());
        c.Send("200 port ok\r\n");
        if (!Expect(c, "NLST"))
            return;
        // a stranger from another address comes first
        const int evil = ConnectFrom("127.0.0.2", p);
        if (evil >= 0) {
            SendAll(evil, "evil.txt\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::close(evil);
        }
        const int d = ConnectFrom("127.0.0.1", p);
        c.Send("150 here\r\n");
        SendAll(d, "good.txt\r\n");
        ::close(d);
        c.Send("226 done\r\n");
        c.Read(10, 3000);
    });
    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    Configure(ftp, peer.Port(), false);
    EXPECT_EQ(RunAction(ftp, ftpListDirectory), 0) << ftp.LastError().toStdString();
    EXPECT_EQ(rec.dir, QStringList({"good.txt"}));
}

TEST(FtpHostile, IdleInterruptsTheRunningActionButNotTheNextOne)
{
    TWaitWatchdog dog(20000);
    TDataListener data;
    TLoopbackPeer peer([&](TPeerConnection& c) {
        const int d = StartPassiveRetrieve(c, data);
        if (d < 0)
            return;
        // no reply to RETR: the client gives up through ftpIdle
        if (Expect(c, "MKD")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            c.Send("257 \"/z\" created\r\n");
        }
        c.Read(10, 3000);
        ::close(d);
    });
    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    Configure(ftp, peer.Port());
    ftp.SetRemoteFile("big");
    QTimer::singleShot(200, [&] { ftp.SetAction(ftpIdle); });
    EXPECT_EQ(RunAction(ftp, ftpDownload), 301);
    EXPECT_EQ(ftp.LastError(), "Interrupted");
    EXPECT_EQ(ftp.Action(), ftpIdle);
    ftp.SetRemoteFile("z");
    EXPECT_EQ(RunAction(ftp, ftpMakeDirectory), 0) << ftp.LastError().toStdString();
    EXPECT_TRUE(rec.TrailHas("1:257 \"/z\" created"));
}
