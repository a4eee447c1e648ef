// The publish run without a window, against pyftpdlib and vsftpd on 127.0.0.1: the trace
// and status it writes, byte-exact files on the server, failures, Abort, same-named files,
// and the publish log file.
#include "net/SkFTP.h"
#include "platform/Exception.h"
#include "tests/net/support/FtpServers.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/LoopbackPeer.h"
#include "tests/support/TempHome.h"
#include "toolkit/PublishRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The lambdas capture this, so the log must outlive the run that uses its sinks.
struct TSinkLog {
    QStringList trace;
    QStringList status;   // "panel:text"
    // ProcessMessages does nothing here; AbortRequested stays null unless a function is given.
    TPublishSinks Sinks(std::function<bool()> abort = nullptr)
    {
        TPublishSinks s;
        s.Trace = [this](const QString& l) { trace << l; };
        s.Status = [this](int p, const QString& t) { status << QString::number(p) + QLatin1Char(':') + t; };
        s.ProcessMessages = [] {};
        s.AbortRequested = std::move(abort);
        return s;
    }
    // Scans from the end for the latest text of the panel; mid(2) drops "p:", which holds for the
    // one-digit panels 0 and 3 used here.
    QString LastStatus(int panel) const
    {
        for (qsizetype i = status.size() - 1; i >= 0; --i)
            if (status[i].startsWith(QString::number(panel) + QLatin1Char(':')))
                return status[i].mid(2);
        return {};
    }
};

QByteArray PageBytes(int i)
{
    // Line ends of both kinds and bytes above 0x7F: any conversion on the way shows.
    QByteArray b = "<html>\r\n<head><title>page " + QByteArray::number(i) + "</title></head>\n<body>\xC3\xA9\xFF\x80\r\n";
    // The random part grows with i: 3000 bytes for page 0, 3517 for page 1, 4034 for page 2.
    b += RandomBytes(3000 + i * 517, unsigned(i + 3));
    return b + "</body></html>\n";
}

void WriteFile(const QString& path, const QByteArray& data)
{
    // Parent folders are made first; a failed ASSERT ends only this helper.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// Connects in binary mode as the server's user, asks for logon, then sets the remote folder.
void LogOn(TskFTP& ftp, const TFtpServerProcess& server, const QString& dir)
{
    ftp.SetWinsockLoaded(true);
    ftp.SetRemoteHost(QStringLiteral("127.0.0.1"));
    ftp.SetRemotePort(server.Port());
    ftp.SetUser(server.User());
    ftp.SetPassword(server.Password());
    ftp.SetTransferMode(tmBinary);
    ftp.SetAction(ftpLogon);
    ftp.SetRemotePath(dir);
}

// Any name other than "vsftpd" starts the pyftpdlib server.
std::unique_ptr<TFtpServerProcess> StartServer(const std::string& name)
{
    if (name == "vsftpd")
        return std::make_unique<TVsftpdServer>();
    return std::make_unique<TPyFtpServer>();
}
} // namespace

class PublishRunServers : public testing::TestWithParam<std::string> {};

TEST_P(PublishRunServers, ThreeFilesByteExactWithProcessingLinesAndProtocolBetween)
{
    auto server = StartServer(GetParam());
    if (!server->Running())
        GTEST_SKIP() << server->Failure().toStdString();
    TWaitWatchdog dog(60000);
    QTemporaryDir local;
    // Pages of one site in two folders, published flat under their names.
    const QStringList paths{local.filePath("site/index.htm"), local.filePath("site/sub/about.htm"),
                            local.filePath("site/img/logo.gif")};
    for (int i = 0; i < 3; ++i)
        WriteFile(paths[i], PageBytes(i));

    TskFTP ftp;
    TSinkLog log;
    // The direction index picks the prefix, so protocol lines land in the same trace as the run's
    // own lines and their order can be checked.
    ftp.OnFirePITrail = [&](QObject*, TPIDirections d, const QString& m) {
        log.trace << QStringList{"CLIENT: ", "SERVER: ", "INFO: "}[int(d)] + m;
    };
    LogOn(ftp, *server, server->WritableDir());
    // Clearing drops the logon lines, so the trace starts with the run.
    log.trace.clear();
    const TPublishResult r = RunPublish(ftp, paths, log.Sinks());
    EXPECT_TRUE(r.Succeeded()) << r.Error.toStdString();
    EXPECT_EQ(r.Sent, paths);
    EXPECT_TRUE(r.NotSent.isEmpty());

    // Files land flat under their own names, so sub/about.htm arrives as about.htm.
    const QString dir = server->Root() + server->WritableDir();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(FileSha256(dir + "/" + QFileInfo(paths[i]).fileName()), FileSha256(paths[i])) << i;

    // The listing first, then per file its "Processing" line and the protocol lines of its
    // upload, which end with the server's transfer reply.
    const QStringList processing = log.trace.filter(QRegularExpression("^Processing "));
    ASSERT_EQ(processing.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(processing[i], QStringLiteral("Processing %1  of  3  %2").arg(i + 1).arg(paths[i]));
    const qsizetype first = log.trace.indexOf(processing[0]);
    EXPECT_GT(first, 0);
    // Exactly one LIST or NLST must come before the first file is processed.
    EXPECT_TRUE(log.trace.mid(0, first).filter(QRegularExpression("^CLIENT: (LIST|NLST)")).size() == 1)
        << log.trace.join('\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = log.trace.indexOf(processing[i]);
        // The last file's range runs to the end of the trace.
        const qsizetype next = i < 2 ? log.trace.indexOf(processing[i + 1]) : log.trace.size();
        const QStringList between = log.trace.mid(at + 1, next - at - 1);
        EXPECT_EQ(between.filter(QRegularExpression("^CLIENT: STOR " + QRegularExpression::escape(QFileInfo(paths[i]).fileName()) + "$")).size(), 1)
            << between.join('\n').toStdString();
        EXPECT_TRUE(between.last().startsWith("SERVER: 226")) << between.join('\n').toStdString();
    }
    EXPECT_EQ(log.LastStatus(0), "Ready");
    EXPECT_EQ(log.LastStatus(3), "Completed Upload");
    EXPECT_TRUE(log.status.contains("3:Processing 2 of 3 " + paths[1]));
    EXPECT_TRUE(log.trace.filter("secret").isEmpty());

    // A second run lists the folder, not the file the last upload named (gone by now).
    QFile::remove(dir + "/logo.gif");
    const TPublishResult again = RunPublish(ftp, paths, log.Sinks());
    EXPECT_TRUE(again.Succeeded()) << again.Error.toStdString();
    EXPECT_EQ(FileSha256(dir + "/logo.gif"), FileSha256(paths[2]));
}

// The suite runs once per server and is named after it.
INSTANTIATE_TEST_SUITE_P(Servers, PublishRunServers, testing::Values("pyftpdlib", "vsftpd"),
                         [](const auto& i) { return i.param; });

TEST(PublishRun, FailureIntoReadOnlyFolderEndsTheRunWithASummary)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    TWaitWatchdog dog(30000);
    QTemporaryDir local;
    const QStringList paths{local.filePath("a.htm"), local.filePath("b.htm")};
    for (const QString& p : paths)
        WriteFile(p, "page\n");
    TskFTP ftp;
    LogOn(ftp, server, QStringLiteral("readonly"));
    TSinkLog log;
    const TPublishResult r = RunPublish(ftp, paths, log.Sinks());
    EXPECT_FALSE(r.Succeeded());
    EXPECT_FALSE(r.Aborted);
    EXPECT_TRUE(r.Sent.isEmpty());
    EXPECT_EQ(r.NotSent, paths);
    // The failure stops the run after the first file, so only one "Processing" line appears.
    EXPECT_EQ(log.trace.filter(QRegularExpression("^Processing ")).size(), 1);
    const QStringList tail = log.trace.mid(log.trace.indexOf(QRegularExpression("^EXCEPTION: .*")));
    ASSERT_GE(tail.size(), 5) << log.trace.join('\n').toStdString();
    EXPECT_TRUE(tail[0].contains("550")) << tail[0].toStdString();
    EXPECT_EQ(tail[1], "FAILED: " + paths[0]);
    EXPECT_EQ(tail[2], "SUMMARY: 0 of 2 files sent.");
    // The summary lists every path not sent, one line each, in the order given.
    EXPECT_EQ(tail.mid(3), (QStringList{"SUMMARY: Not sent: " + paths[0], "SUMMARY: Not sent: " + paths[1]}));
    EXPECT_EQ(log.LastStatus(0), "Ready");
    EXPECT_TRUE(log.LastStatus(3).startsWith("Upload failed: ")) << log.LastStatus(3).toStdString();
    EXPECT_FALSE(QFile::exists(server.Root() + "/readonly/a.htm"));
}

TEST(PublishRun, SameNamesAreRefusedBeforeAnythingIsSent)
{
    // Names are compared without case and across both "\\" and "/" paths; the clash is labelled
    // with the first path's spelling, and names that differ in extension do not clash.
    const struct { QStringList paths; QStringList clashes; } rows[] = {
        {{"/s/index.htm", "/s/sub/index.htm", "/s/a.htm"}, {"index.htm: /s/index.htm, /s/sub/index.htm"}},
        {{"C:\\site\\Index.HTM", "/s/index.htm"}, {"Index.HTM: C:\\site\\Index.HTM, /s/index.htm"}},
        {{"/s/a.htm", "/s/b.htm", "/t/a.htm", "/u/b.htm", "/v/a.htm"},
         {"a.htm: /s/a.htm, /t/a.htm, /v/a.htm", "b.htm: /s/b.htm, /u/b.htm"}},
        {{"/s/a.htm", "/s/a.html", "/s/a"}, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FindNameClashes(row.paths), row.clashes) << row.paths.join(' ').toStdString();

    // The run refuses without touching the client (which is not even connected).
    TskFTP ftp;
    TSinkLog log;
    const TPublishResult r = RunPublish(ftp, rows[0].paths, log.Sinks());
    EXPECT_TRUE(r.Refused);
    EXPECT_TRUE(r.Error.contains("index.htm: /s/index.htm, /s/sub/index.htm")) << r.Error.toStdString();
    EXPECT_EQ(r.NotSent, rows[0].paths);
    EXPECT_EQ(log.trace.size(), 1);
    EXPECT_TRUE(log.trace[0].startsWith("REFUSED: ")) << log.trace[0].toStdString();
    // No status is written on panel 0.
    EXPECT_TRUE(log.status.filter(QRegularExpression("^0:")).isEmpty());
    EXPECT_FALSE(ftp.Connected());
}

TEST(PublishRun, AbortDuringALargeUploadStopsTheRun)
{
    TPyFtpServer server;
    if (!server.Running())
        GTEST_SKIP() << server.Failure().toStdString();
    TWaitWatchdog dog(30000);
    QTemporaryDir local;
    const QStringList paths{local.filePath("big.bin"), local.filePath("next.htm")};
    WriteFile(paths[0], RandomBytes(20 << 20, 9));
    WriteFile(paths[1], "next\n");
    TskFTP ftp;
    LogOn(ftp, server, QString());
    // Once 1 MiB has passed, the transfer handler asks for an abort in the middle of the 20 MiB
    // upload.
    ftp.OnTransfer = [&](QObject*, qint64 n, const QByteArray&) {
        if (n >= (1 << 20))
            ftp.SetAction(ftpAbort);
    };
    TSinkLog log;
    const TPublishResult r = RunPublish(ftp, paths, log.Sinks());
    EXPECT_TRUE(r.Aborted);
    EXPECT_EQ(r.NotSent, paths);
    EXPECT_TRUE(r.Error.contains("Aborted.")) << r.Error.toStdString();
    EXPECT_EQ(log.trace.filter(QRegularExpression("^Processing ")).size(), 1);
    EXPECT_TRUE(log.trace.contains("ABORTED: " + paths[0])) << log.trace.join('\n').toStdString();
    EXPECT_EQ(log.LastStatus(3), "Upload aborted");
    EXPECT_EQ(log.LastStatus(0), "Ready");
    // The run stopped with the first file, so next.htm never reached the server.
    EXPECT_FALSE(QFile::exists(server.Root() + "/next.htm"));

    // A stop asked for between two files ends the run before the next one starts.
    ftp.OnTransfer = nullptr;
    int files = 0;
    TSinkLog log2;
    // AbortRequested turns true once one "Processing" line has been traced; the Trace replacement
    // counts those lines.
    TPublishSinks sinks = log2.Sinks([&] { return files >= 1; });
    sinks.Trace = [&](const QString& l) {
        log2.trace << l;
        if (l.startsWith("Processing "))
            ++files;
    };
    const TPublishResult r2 = RunPublish(ftp, {paths[1], local.filePath("never.htm")}, sinks);
    EXPECT_TRUE(r2.Aborted);
    EXPECT_TRUE(r2.Sent.isEmpty());
    // The stop comes before next.htm is sent, so nothing reaches the server; never.htm does not
    // exist on the local side either.
    EXPECT_FALSE(QFile::exists(server.Root() + "/next.htm"));
}

TEST(PublishRun, LogIsWrittenWholeWithLineFeeds)
{
    TTempHome home;
    const QString folder = home.Path();
    // Each line ends with a line feed and is written as UTF-8, so "é" becomes the bytes C3 A9.
    WritePublishLog(folder, {"Loading Winsock", "CLIENT: PASS ****", "Processing 1  of  1  /s/é.htm"});
    QFile f(folder + "taglog.pub");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Loading Winsock\nCLIENT: PASS ****\nProcessing 1  of  1  /s/\xC3\xA9.htm\n"));
    f.close();
    // An empty list truncates the log to zero bytes.
    WritePublishLog(folder, {});
    EXPECT_EQ(QFileInfo(folder + "taglog.pub").size(), 0);
    // A folder that cannot be written keeps the old log and says why.
    EXPECT_THROW(WritePublishLog(folder + "missing/", {"x"}), EInOutError);
}
