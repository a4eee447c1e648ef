// The FTP client against real servers on 127.0.0.1: pyftpdlib always, vsftpd where the
// tests run as root. Passive and active data connections, byte-exact transfers.
#include "tests/net/support/FtpServers.h"
#include "tests/net/support/FtpTestKit.h"
#include "tests/net/support/LoopbackPeer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
std::unique_ptr<TFtpServerProcess> StartServer(const std::string& name)
{
    if (name == "vsftpd")
        return std::make_unique<TVsftpdServer>();
    return std::make_unique<TPyFtpServer>();
}

void WriteFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

void Configure(TskFTP& ftp, const TFtpServerProcess& server, bool passive)
{
    ftp.SetWinsockLoaded(true);
    ftp.SetRemoteHost("127.0.0.1");
    ftp.SetRemotePort(server.Port());
    ftp.SetUser(server.User());
    ftp.SetPassword(server.Password());
    ftp.SetPassive(passive);
    ftp.SetTransferMode(tmBinary);
}

struct TServerCase { std::string server; bool passive; };
std::string CaseName(const testing::TestParamInfo<TServerCase>& i)
{
    return i.param.server + (i.param.passive ? "_passive" : "_active");
}
} // namespace

class FtpRoundTrip : public testing::TestWithParam<TServerCase> {};

TEST_P(FtpRoundTrip, FiveMegabytesUpAndDownAndDirectoryActions)
{
    auto server = StartServer(GetParam().server);
    if (!server->Running())
        GTEST_SKIP() << server->Failure().toStdString();
    TWaitWatchdog dog(60000);
    QTemporaryDir local;
    const QByteArray payload = RandomBytes(5 << 20, 11);
    const QString up = local.filePath("up.bin");
    WriteFile(up, payload);
    const QString serverDir = server->Root() + server->WritableDir();

    TskFTP ftp;
    TFtpRecorder rec;
    rec.Bind(ftp);
    Configure(ftp, *server, GetParam().passive);
    ftp.SetAction(ftpLogon);
    EXPECT_EQ(ftp.TransferMode(), tmBinary);
    EXPECT_TRUE(rec.TrailHas("0:TYPE I"));
    if (server->Name() == "pyftpdlib") {
        // the long banner comes as a multi-line greeting, trailed line by line
        EXPECT_GE(rec.trail.filter(QRegularExpression("^1:220[- ]")).size(), 2) << rec.trail.join('\n').toStdString();
    }
    if (server->Name() == "pyftpdlib")
        EXPECT_TRUE(rec.TrailHas("0:PASS ****"));
    else // vsftpd lets anonymous in with 230 to USER: no PASS follows
        EXPECT_TRUE(rec.trail.filter("0:PASS").isEmpty());
    EXPECT_TRUE(rec.trail.filter(server->Password()).isEmpty());

    ftp.SetRemotePath(server->WritableDir());
    EXPECT_EQ(ftp.RemotePath(), server->WritableDir());

    // upload
    ftp.SetLocalFile(up);
    ftp.SetRemoteFile("data.bin");
    ftp.SetAction(ftpUpload);
    EXPECT_EQ(rec.lastBytes, payload.size());
    EXPECT_EQ(rec.starts, 1);
    EXPECT_EQ(rec.ends, 1);
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(serverDir + "/data.bin").size() == payload.size(); }, 5000));
    EXPECT_EQ(FileSha256(serverDir + "/data.bin"), Sha256(payload));

    // an aborted upload is a failure, and the session stays in step afterwards
    ftp.SetRemoteFile("aborted.bin");
    rec.onTransfer = [&](qint64 n) {
        if (n >= (1 << 20))
            ftp.SetAction(ftpAbort);
    };
    EXPECT_EQ(RunAction(ftp, ftpUpload), TskFTP::kAborted);
    rec.onTransfer = nullptr;
    EXPECT_EQ(ftp.LastError(), "Aborted.");
    ftp.SetRemoteFile("data.bin");

    // download: complete and closed when the action returns
    const QString down = local.filePath("down.bin");
    ftp.SetLocalFile(down);
    ftp.SetAction(ftpDownload);
    EXPECT_EQ(FileSha256(down), Sha256(payload));
    EXPECT_EQ(rec.lastBytes, payload.size());

    // restart a download from the middle of a partial local copy
    WriteFile(down, payload.left(1 << 20));
    ftp.SetStartByte(1 << 20);
    ftp.SetAction(ftpDownload);
    ftp.SetStartByte(0);
    EXPECT_EQ(FileSha256(down), Sha256(payload));

    // listings
    ftp.SetRemoteFile("");
    ftp.SetAction(ftpListDirectory);
    EXPECT_TRUE(rec.dir.contains("data.bin") || rec.dir.contains(server->WritableDir() + "/data.bin")
                || rec.dir.filter("data.bin").size() == 1)
        << rec.dir.join('|').toStdString();
    rec.dir.clear();
    ftp.SetAction(ftpListDirectoryLong);
    ASSERT_EQ(rec.dir.filter("data.bin").size(), 1);
    EXPECT_TRUE(rec.dir.filter("data.bin")[0].contains(QString::number(payload.size())));

    // rename, delete, directories
    ftp.SetRemoteFile("data.bin");
    ftp.SetAltFile("moved.bin");
    ftp.SetAction(ftpRenameFile);
    EXPECT_TRUE(QFile::exists(serverDir + "/moved.bin"));
    EXPECT_FALSE(QFile::exists(serverDir + "/data.bin"));
    ftp.SetRemoteFile("moved.bin");
    ftp.SetAction(ftpDeleteFile);
    EXPECT_FALSE(QFile::exists(serverDir + "/moved.bin"));
    ftp.SetRemoteFile("newdir");
    ftp.SetAction(ftpMakeDirectory);
    EXPECT_TRUE(QFileInfo(serverDir + "/newdir").isDir());
    ftp.SetRemotePath("newdir");
    ftp.SetRemotePath("..");
    EXPECT_TRUE(rec.TrailHas("0:CDUP"));
    ftp.SetAction(ftpRemoveDirectory);
    EXPECT_FALSE(QFileInfo::exists(serverDir + "/newdir"));

    // a refusal carries the server's line
    ftp.SetRemoteFile("no-such-file");
    ftp.SetLocalFile(local.filePath("none.bin"));
    try {
        ftp.SetAction(ftpDownload);
        FAIL() << "no exception";
    } catch (const EskFTP& e) {
        EXPECT_EQ(e.Code(), 141);
        EXPECT_TRUE(ftp.LastError().startsWith("550")) << ftp.LastError().toStdString();
    }
    EXPECT_FALSE(QFile::exists(local.filePath("none.bin")));
    EXPECT_EQ(ftp.Action(), ftpIdle);

    ftp.SetAction(ftpLogoff);
    EXPECT_FALSE(ftp.Connected());
    EXPECT_TRUE(rec.TrailHas("2:Disconnected.") || !ftp.Connected());
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpRoundTrip,
                         testing::Values(TServerCase{"pyftpdlib", true}, TServerCase{"pyftpdlib", false},
                                         TServerCase{"vsftpd", true}, TServerCase{"vsftpd", false}),
                         CaseName);

class FtpPyServer : public testing::Test {
protected:
    void SetUp() override
    {
        if (!server.Running())
            GTEST_SKIP() << server.Failure().toStdString();
        rec.Bind(ftp);
        Configure(ftp, server, true);
    }
    TPyFtpServer server;
    TWaitWatchdog dog{60000};
    TskFTP ftp;
    TFtpRecorder rec;
    QTemporaryDir local;
};

TEST_F(FtpPyServer, RefusalsMapToTheirCodesWithTheServersLine)
{
    // wrong password
    ftp.SetPassword("wrong");
    EXPECT_EQ(RunAction(ftp, ftpLogon), 141);
    EXPECT_TRUE(ftp.LastError().startsWith("530")) << ftp.LastError().toStdString();
    EXPECT_TRUE(rec.TrailHas("0:PASS ****"));

    // an action on an unconnected component logs on first; its failure ends the action
    ftp.SetRaiseErrors(false);
    ftp.SetAction(ftpLogoff);
    ftp.SetRemoteFile("x");
    EXPECT_EQ(RunAction(ftp, ftpMakeDirectory), 141);
    EXPECT_TRUE(ftp.LastError().startsWith("530"));

    ftp.SetPassword(server.Password());
    ASSERT_EQ(RunAction(ftp, ftpLogon), 0);
    // upload into the read-only folder
    const QString up = local.filePath("f.txt");
    WriteFile(up, "hello\n");
    ftp.SetLocalFile(up);
    ftp.SetRemoteFile("readonly/f.txt");
    EXPECT_EQ(RunAction(ftp, ftpUpload), 141);
    EXPECT_TRUE(ftp.LastError().startsWith("550")) << ftp.LastError().toStdString();
    EXPECT_FALSE(QFile::exists(server.Root() + "/readonly/f.txt"));
    // missing local file, no local file
    ftp.SetLocalFile(local.filePath("missing"));
    EXPECT_EQ(RunAction(ftp, ftpUpload), 145);
    EXPECT_EQ(ftp.LastError(), "Error reading from local file.");
    ftp.SetLocalFile("");
    EXPECT_EQ(RunAction(ftp, ftpUpload), 145);
    EXPECT_EQ(ftp.LastError(), "Please specify a local file for upload.");
    // the connection is still in step after the refusals
    ftp.SetRemoteFile("");
    EXPECT_EQ(RunAction(ftp, ftpListDirectory), 0);
    EXPECT_TRUE(rec.dir.contains("readonly"));
    EXPECT_THROW(ftp.SetAction(16), Exception);
    EXPECT_THROW(ftp.SetTransferMode(3), Exception);
}

TEST_F(FtpPyServer, UserWithEmptyPasswordAndDownloadToTheEvent)
{
    ftp.SetUser("nopass");
    ftp.SetPassword("");
    ASSERT_EQ(RunAction(ftp, ftpLogon), 0);
    EXPECT_TRUE(rec.TrailHas("0:PASS"));
    WriteFile(server.Root() + "/small.txt", "line one\nline two\n");
    ftp.SetRemoteFile("small.txt");
    ftp.SetLocalFile("");
    ASSERT_EQ(RunAction(ftp, ftpDownload), 0);
    EXPECT_EQ(rec.data, "line one\nline two\n");
}

TEST_F(FtpPyServer, BusyReentryIsRefusedAndAbortEndsAnUpload)
{
    ASSERT_EQ(RunAction(ftp, ftpLogon), 0);
    const QByteArray payload = RandomBytes(5 << 20, 3);
    const QString up = local.filePath("up.bin");
    WriteFile(up, payload);
    ftp.SetLocalFile(up);
    ftp.SetRemoteFile("aborted.bin");
    int busy = -1;
    bool asked = false;
    rec.onTransfer = [&](qint64 n) {
        if (asked || n < (1 << 20))
            return;
        asked = true;
        ftp.SetRaiseErrors(false);
        ftp.SetAction(ftpMakeDirectory);
        busy = ftp.LastErrorCode();
        ftp.SetAction(ftpAbort);
    };
    EXPECT_EQ(RunAction(ftp, ftpUpload), TskFTP::kAborted);
    EXPECT_EQ(ftp.LastError(), "Aborted.");
    EXPECT_EQ(busy, 143);
    EXPECT_TRUE(rec.TrailHas("0:ABOR"));
    rec.onTransfer = nullptr;
    // the replies of the transfer and of the abort were consumed: the next action is in step
    ftp.SetRemoteFile("after");
    EXPECT_EQ(RunAction(ftp, ftpMakeDirectory), 0) << ftp.LastError().toStdString();
    EXPECT_TRUE(QFileInfo(server.Root() + "/after").isDir());
    ftp.SetRemoteFile("");
    EXPECT_EQ(RunAction(ftp, ftpListDirectory), 0);
    EXPECT_TRUE(rec.dir.contains("after"));
}

TEST_F(FtpPyServer, FailedLocalWriteFailsTheDownloadAndKeepsTheOldFile)
{
    ASSERT_EQ(RunAction(ftp, ftpLogon), 0);
    WriteFile(server.Root() + "/remote.bin", RandomBytes(300000, 5));
    // the target is a directory: the local file cannot be written
    ftp.SetRemoteFile("remote.bin");
    QDir(local.path()).mkdir("adir");
    ftp.SetLocalFile(local.filePath("adir"));
    EXPECT_NE(RunAction(ftp, ftpDownload), 0);
    EXPECT_TRUE(QFileInfo(local.filePath("adir")).isDir());
    // a refused download leaves an existing local file as it was
    const QString keep = local.filePath("keep.bin");
    WriteFile(keep, "precious");
    ftp.SetLocalFile(keep);
    ftp.SetRemoteFile("missing.bin");
    EXPECT_EQ(RunAction(ftp, ftpDownload), 141);
    QFile k(keep);
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), "precious");
    // and the session goes on
    ftp.SetRemoteFile("remote.bin");
    EXPECT_EQ(RunAction(ftp, ftpDownload), 0);
    EXPECT_EQ(FileSha256(keep), FileSha256(server.Root() + "/remote.bin"));
}

namespace {
// Sends at most 1000 bytes per call and claims "would block" on every third call.
ssize_t StingySend(int fd, const void* data, size_t length, int flags)
{
    static int calls = 0;
    if (++calls % 3 == 0) {
        PosixSocketApi().WSASetLastError(10035);
        return -1;
    }
    return PosixSocketApi().send(fd, data, std::min<size_t>(length, 1000), flags);
}
} // namespace

TEST_F(FtpPyServer, PartialSendsResendTheRestFromTheRightPlace)
{
    ASSERT_EQ(RunAction(ftp, ftpLogon), 0);
    TSocketApi api = PosixSocketApi();
    api.send = &StingySend;
    ftp.DataConnection().BindApiForTesting(api);
    const QByteArray payload = RandomBytes(700000, 9);
    const QString up = local.filePath("p.bin");
    WriteFile(up, payload);
    ftp.SetLocalFile(up);
    ftp.SetRemoteFile("p.bin");
    ASSERT_EQ(RunAction(ftp, ftpUpload), 0) << ftp.LastError().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(server.Root() + "/p.bin").size() == payload.size(); }, 5000));
    EXPECT_EQ(FileSha256(server.Root() + "/p.bin"), Sha256(payload));
}
