// The FTP client against a scripted server that lies, injects and stalls: a download shorter
// than announced, line breaks in names and passwords, the waits that could last for ever,
// and a reply that comes before its command.
#include "net/FtpReply.h"
#include "platform/AtomicFile.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/HostileFtp.h"
#include "tests/net/support/LoopbackPeer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

namespace {
// Returns a marker instead of empty bytes when the file cannot be opened, so a lost file never
// passes as empty content.
QByteArray ReadLocal(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Collects the leftovers that IsAtomicTemporaryName recognises, hidden files included; an empty
// list means no atomic write was left behind.
QStringList Temporaries(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (IsAtomicTemporaryName(name))
            out << name;
    return out;
}

// The commands a scripted server received, read from several threads.
struct TReceived {
    // Guards lines: the peer script adds to it from its own thread while the test reads All, which
    // returns a copy taken under the lock.
    std::mutex lock;
    QList<QByteArray> lines;
    void Add(const QByteArray& l)
    {
        std::lock_guard<std::mutex> g(lock);
        lines << l;
    }
    QList<QByteArray> All()
    {
        std::lock_guard<std::mutex> g(lock);
        return lines;
    }
};
} // namespace

TEST(FtpReply, AnnouncedSizesAndReplyReader)
{
    // A size is read only from a 150 reply with a complete "(N bytes)" group, in any case. A
    // missing parenthesis, another reply code or a count too large for qint64 gives -1.
    struct { const char* line; qint64 size; } sizes[] = {
        {"150 Opening BINARY mode data connection for big (1000000 bytes).", 1000000},
        {"150 Opening data connection for a (0 BYTES)", 0},
        {"150 File status okay. About to open data connection.", -1},
        {"150 (12 bytes", -1},
        {"150 x 12 bytes)", -1},
        {"125 (12 bytes)", -1},
        {"150 (99999999999999999999 bytes)", -1},
    };
    for (const auto& r : sizes)
        EXPECT_EQ(AnnouncedTransferSize(r.line), r.size) << r.line;

    using S = TFtpReplyReader::TStep;
    // Add reports More while a reply continues, and Success or Failure when it ends. "220-" lines
    // wait for a "220 " line, a 150 is preliminary and keeps its announced size, and empty or
    // codeless lines fail.
    struct { bool abor; QList<QByteArray> lines; QList<S> steps; qint64 announced; } rows[] = {
        {false, {"220-a", "b", "220-c", "220 done"}, {S::More, S::More, S::More, S::Success}, -1},
        {false, {"150 go (5 bytes)", "226 ok"}, {S::More, S::Success}, 5},
        {false, {"550 no"}, {S::Failure}, -1},
        {false, {"x"}, {S::Failure}, -1},
        {false, {""}, {S::Failure}, -1},
        {true, {"426 aborted", "226 ok"}, {S::More, S::Success}, -1},
        {false, {"426 broken"}, {S::Failure}, -1},
    };
    for (const auto& r : rows) {
        // With abor set, a 426 counts as the abort's first reply and waits for the 226 that
        // follows; without it, a 426 fails.
        TFtpReplyReader reader(r.abor);
        QList<S> steps;
        for (const QByteArray& l : r.lines)
            steps << reader.Add(l);
        EXPECT_EQ(steps, r.steps) << r.lines.join('|').constData();
        EXPECT_EQ(reader.AnnouncedSize(), r.announced);
    }
    // A reply that never ends is cut off: Add answers More exactly kMaxLines times, then stops.
    TFtpReplyReader endless;
    int more = 0;
    while (endless.Add("150 again") == S::More)
        ++more;
    EXPECT_EQ(more, TFtpReplyReader::kMaxLines);
}

// A download must bring what its "150" announced; a shorter one fails and leaves the local
// file as it was.
TEST(FtpHostile, DownloadShorterThanAnnouncedFails)
{
    // Fewer bytes fail in any mode; more only in binary mode (a text transfer may turn LF into
    // CR LF).
    struct { const char* announce; int sent; TFTPTransferModes mode; int code; } rows[] = {
        {" (1000000 bytes)", 400000, tmDefault, TskFTP::kTransferSize},
        {" (1000000 bytes)", 400000, tmASCII, TskFTP::kTransferSize},
        {" (300000 bytes)", 400000, tmBinary, TskFTP::kTransferSize},
        {" (300000 bytes)", 400000, tmDefault, 0},
        {" (400000 bytes)", 400000, tmBinary, 0},
        {"", 400000, tmDefault, 0},
    };
    // Each row gets its own peer, data listener, folder and old local content.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.announce);
        TWaitWatchdog dog(20000);
        TDataListener data;
        const QByteArray payload = RandomBytes(r.sent, 3);
        TLoopbackPeer peer([&](TPeerConnection& c) {
            const int d = StartPassiveRetrieve(c, data);
            if (d < 0)
                return;
            c.Send("150 Opening BINARY mode data connection for big" + QByteArray(r.announce) + ".\r\n");
            SendAll(d, payload);
            ::close(d);
            c.Send("226 Transfer complete.\r\n");
            c.Read(10, 3000);
        });
        QTemporaryDir local;
        const QString file = local.filePath("page.html");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("the old local copy");
        }
        TskFTP ftp;
        TFtpRecorder rec;
        rec.Bind(ftp);
        Configure(ftp, peer.Port());
        ftp.SetTransferMode(r.mode);
        ftp.SetRemoteFile("big");
        ftp.SetLocalFile(file);
        EXPECT_EQ(RunAction(ftp, ftpDownload), r.code) << ftp.LastError().toStdString() << rec.trail.join("\n").toStdString();
        if (r.code != 0) {
            // The announced count is cut from the row: " (1000000 bytes)" minus its first two
            // characters is "1000000 bytes)", whose first space-separated section is "1000000".
            EXPECT_EQ(ftp.LastError(), QStringLiteral("The server announced %1 bytes but sent 400000. The local file is left as it was.")
                                           .arg(QString::fromLatin1(r.announce).mid(2).section(u' ', 0, 0)));
            EXPECT_EQ(ReadLocal(file), "the old local copy");
        } else {
            EXPECT_TRUE(ReadLocal(file) == payload);
        }
        // Whether the download passed or failed, no temporary may remain.
        EXPECT_EQ(Temporaries(local.path()), QStringList());
    }
}

// A name, path or password with CR, LF or NUL would reach the server as a second command:
// it is refused before anything is sent, and the server receives no command it was not
// meant to.
TEST(FtpHostile, LineBreaksInArgumentsAreRefusedBeforeSending)
{
    TWaitWatchdog dog(30000);
    TReceived received;
    // The server answers each command by its prefix, keeps reading until QUIT or 3 seconds of
    // silence, and records every line it gets, so an injected DELE would show up in received.
    TLoopbackPeer peer([&](TPeerConnection& c) {
        c.Send("220 hostile\r\n");
        QByteArray l;
        while (c.ReadLine(&l, 3000)) {
            received.Add(l);
            if (l.startsWith("USER"))
                c.Send("331 password\r\n");
            else if (l.startsWith("PASS"))
                c.Send("230 in\r\n");
            else if (l.startsWith("MKD"))
                c.Send("257 \"/ok\" created\r\n");
            else if (l.startsWith("QUIT")) {
                c.Send("221 bye\r\n");
                return;
            } else
                c.Send("250 done\r\n");
        }
    });
    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    Configure(ftp, peer.Port());
    // The password first: refused before the connection is even made.
    ftp.SetPassword("p\r\nDELE victim.html");
    EXPECT_EQ(RunAction(ftp, ftpLogon), TskFTP::kBadArgument);
    EXPECT_EQ(ftp.LastError(), "The password holds a line break or NUL character; nothing was sent.");
    // Not being connected shows the check came before any connection was made.
    EXPECT_FALSE(ftp.Connected());
    ftp.SetPassword("p");
    ASSERT_EQ(RunAction(ftp, ftpLogon), 0) << ftp.LastError().toStdString();

    // The rows share one logged-on client and run in order. The rename row resets the remote file
    // to "a" so that only the new name is bad, and each expected text names the refused field.
    struct { const char* what; std::function<void()> set; int action; } rows[] = {
        {"remote file name", [&] { ftp.SetRemoteFile("a\r\nDELE victim.html"); }, ftpDeleteFile},
        {"remote file name", [&] { ftp.SetRemoteFile("a\nDELE victim.html"); }, ftpDownload},
        {"remote file name", [&] { ftp.SetRemoteFile(QString("a") + QChar(0) + "b"); }, ftpMakeDirectory},
        {"new file name", [&] { ftp.SetRemoteFile("a"); ftp.SetAltFile("b\rDELE victim.html"); }, ftpRenameFile},
        {"user name", [&] { ftp.SetUser("u\r\nDELE victim.html"); }, ftpLogon},
    };
    for (const auto& r : rows) {
        r.set();
        EXPECT_EQ(RunAction(ftp, r.action), TskFTP::kBadArgument) << r.what;
        EXPECT_EQ(ftp.LastError(), QStringLiteral("The %1 holds a line break or NUL character; nothing was sent.").arg(r.what));
    }
    // The user name is put back so the later steps use a clean one.
    ftp.SetUser("u");
    // A path set while connected changes the folder at once: refused the same way.
    ftp.SetRaiseErrors(false);
    ftp.SetRemotePath("/x\r\nDELE victim.html");
    EXPECT_EQ(ftp.LastErrorCode(), TskFTP::kBadArgument);
    // A clean name still works on the same connection after the refusals.
    ftp.SetRemoteFile("ok");
    EXPECT_EQ(RunAction(ftp, ftpMakeDirectory), 0) << ftp.LastError().toStdString();
    RunAction(ftp, ftpLogoff);
    peer.Join();
    // Only the clean logon, the clean MKD and QUIT arrived; neither the bad password nor any
    // refused row reached the server.
    EXPECT_EQ(received.All(), (QList<QByteArray>{"USER u", "PASS p", "MKD ok", "QUIT"}));
    // The recorder's trail must not carry the injected command either.
    for (const QString& t : rec.trail)
        EXPECT_FALSE(t.contains("DELE")) << t.toStdString();
}

// Every wait that could last for ever ends: with the time-out when nothing comes, with the
// size limit when something comes without end. The connection is then closed and the
// trail stays bounded.
TEST(FtpHostile, EndlessWaitsEndWithTheirError)
{
    enum TWhere { kLogon, kDownload };
    struct TCase {
        const char* what;
        TWhere where;
        bool passive;
        int code;
        const char* error;
        std::function<void(TPeerConnection&, TDataListener&)> script;
    };
    // After "220 ", an 8192-byte line sent over and over, with no line end, soon passes the
    // 65536-byte line limit.
    const QByteArray endlessLine(8192, 'z');
    // Code 10060 pairs with a time-out; 10040 pairs with a reply line that is too long or a reply
    // with too many lines.
    const TCase cases[] = {
        {"silent server", kLogon, true, 10060, "Nothing came from the server for 0.3 seconds.",
         [](TPeerConnection& c, TDataListener&) { c.Read(10, 5000); }},
        {"endless reply line", kLogon, true, 10040, "The server's reply line is longer than 65536 bytes.",
         [&](TPeerConnection& c, TDataListener&) {
             c.Send("220 ");
             while (c.Send(endlessLine)) {}
         }},
        {"endless multi-line reply", kLogon, true, 10040, "The server's reply has more than 1000 lines.",
         [](TPeerConnection& c, TDataListener&) {
             // 100 continuation lines per send, repeated until the client stops reading, pass the
             // 1000-line limit.
             QByteArray lines;
             for (int i = 0; i < 100; ++i)
                 lines += "220-still greeting you\r\n";
             while (c.Send(lines)) {}
         }},
        {"endless 150 replies", kDownload, true, 10040, "The server's reply has more than 1000 lines.",
         [](TPeerConnection& c, TDataListener& data) {
             // Every 150 line is preliminary, so the reader keeps going until it hits the line
             // limit, as in the reader test.
             const int d = StartPassiveRetrieve(c, data);
             QByteArray lines;
             for (int i = 0; i < 100; ++i)
                 lines += "150 about to send\r\n";
             while (c.Send(lines)) {}
             if (d >= 0)
                 ::close(d);
         }},
        {"stalled data connection", kDownload, true, 10060, "Nothing came from the server for 0.3 seconds.",
         [](TPeerConnection& c, TDataListener& data) {
             const int d = StartPassiveRetrieve(c, data);
             // A 100000-byte announcement is followed by only 1000 bytes and then silence, so the
             // data wait must end on the idle time-out.
             c.Send("150 sending (100000 bytes)\r\n");
             if (d >= 0)
                 SendAll(d, QByteArray(1000, 'd'));
             c.Read(10, 5000);
             if (d >= 0)
                 ::close(d);
         }},
        {"active mode, no data connection", kDownload, false, 10060, "Nothing came from the server for 0.3 seconds.",
         [](TPeerConnection& c, TDataListener&) {
             // In active mode the server accepts PORT and RETR but never connects back.
             Logon(c);
             if (!Expect(c, "PORT"))
                 return;
             c.Send("200 port ok\r\n");
             if (!Expect(c, "RETR"))
                 return;
             c.Send("150 connecting to you, some day\r\n");
             c.Read(10, 5000);
         }},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.what);
        TWaitWatchdog dog(20000);
        TDataListener data;
        TLoopbackPeer peer([&](TPeerConnection& c) { t.script(c, data); });
        QTemporaryDir local;
        const QString file = local.filePath("kept.html");
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        TskFTP ftp;
        TFtpRecorder rec;
        rec.Bind(ftp);
        Configure(ftp, peer.Port(), t.passive);
        // 300 ms of silence ends a wait; this is the "0.3 seconds" in the expected texts.
        ftp.SetIdleTimeout(300);
        ftp.SetRemoteFile("big");
        ftp.SetLocalFile(file);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(RunAction(ftp, t.where == kLogon ? ftpLogon : ftpDownload), t.code);
        EXPECT_EQ(ftp.LastError(), QString::fromLatin1(t.error));
        // Every case must finish well inside 10 seconds.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_FALSE(ftp.Connected());
        // The trail stays under 1100 entries even when the server sends without end.
        EXPECT_LT(rec.trail.size(), 1100);
        // The download target keeps its content in every case, logon failures included.
        EXPECT_EQ(ReadLocal(file), "kept");
        EXPECT_EQ(Temporaries(local.path()), QStringList());
    }
}

// A reply that comes before its command (here a "200" sent with the greeting, and half of
// another) is not taken as the answer to USER: the client still sends PASS.
TEST(FtpHostile, ARepliesBeforeItsCommandIsNoAnswer)
{
    // A stray "200" arrives with the greeting, either whole or cut as "200 str", with "ay" sent
    // only after USER.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split ? "a stray line in two pieces" : "a stray line");
        TWaitWatchdog dog(20000);
        TReceived received;
        TLoopbackPeer peer([&](TPeerConnection& c) {
            c.Send(split ? "220 hi\r\n200 str" : "220 hi\r\n200 stray\r\n");
            QByteArray l;
            if (!c.ReadLine(&l))
                return;
            received.Add(l);
            // In the split case, the rest of the stray line comes just before the real 331.
            c.Send(split ? "ay\r\n331 password\r\n" : "331 password\r\n");
            if (!c.ReadLine(&l))
                return;
            received.Add(l);
            c.Send("230 in\r\n");
        });
        TskFTP ftp;
        TFtpRecorder rec;
        rec.Bind(ftp);
        Configure(ftp, peer.Port());
        EXPECT_EQ(RunAction(ftp, ftpLogon), 0) << ftp.LastError().toStdString() << rec.trail.join("\n").toStdString();
        // Waits up to 5 seconds for the script to finish before its recorded lines are read.
        peer.Join(5000);
        EXPECT_EQ(received.All(), (QList<QByteArray>{"USER u", "PASS p"}));
        // Only the whole stray line is checked by its text in the trail.
        if (!split)
            EXPECT_TRUE(rec.TrailHas("2:Ignored a reply that came before its command: 200 stray"));
        EXPECT_TRUE(rec.TrailHas("1:230 in"));
    }
}
