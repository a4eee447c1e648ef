/*
 * Starts real FTP servers as child processes for the client tests and stops them again. Each
 * constructor either sets FPort once its server can be reached, or stores a reason in FFailure and
 * leaves FPort at 0, so Running() reports false. The pyftpdlib script picks its own port and
 * prints it on stdout. vsftpd is given a chosen port in a generated configuration and is probed by
 * connecting to that port. Stop is called on every failure path after a process has started, and
 * by the destructor.
 */
#include "tests/net/support/FtpServers.h"
#include "tests/net/support/LoopbackPeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sockettest {

// Stopping in the destructor means a started server does not outlive its object.
TFtpServerProcess::~TFtpServerProcess() { Stop(); }

void TFtpServerProcess::Stop()
{
    // Stop first asks the process to end and waits up to 3 s. If it is still running it is killed,
    // with another 3 s wait. The QProcess is released in either case.
    if (FProcess && FProcess->state() != QProcess::NotRunning) {
        FProcess->terminate();
        if (!FProcess->waitForFinished(3000)) {
            FProcess->kill();
            FProcess->waitForFinished(3000);
        }
    }
    FProcess.reset();
}

TPyFtpServer::TPyFtpServer(const QStringList& extraArgs)
{
    FName = QStringLiteral("pyftpdlib");
    // The users' root is the temporary directory itself.
    FRoot = FDir.path();
    FUser = QStringLiteral("alice");
    FPassword = QStringLiteral("secret");
    FWritable = QStringLiteral("/");
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python)) {
        FFailure = QStringLiteral("/usr/bin/python3 is missing");
        return;
    }
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::SeparateChannels);
    // The script gets the root first, followed by any extra arguments from the caller.
    FProcess->start(python, QStringList{QStringLiteral(BREVIN_TEST_DATA "/ftp/ftpd.py"), FRoot} + extraArgs);
    if (!FProcess->waitForStarted(5000)) {
        FFailure = QStringLiteral("python3 did not start");
        Stop();
        return;
    }
    QByteArray out;
    // Reads stdout in up to 100 waits of 100 ms, about 10 s in all, until a line feed arrives. It
    // stops early if the script exits.
    for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
        if (FProcess->state() == QProcess::NotRunning)
            break;
        FProcess->waitForReadyRead(100);
        out += FProcess->readAllStandardOutput();
    }
    bool ok = false;
    // The output, with surrounding blanks trimmed, must be a positive integer; "2121\n" gives port
    // 2121.
    const int port = out.trimmed().toInt(&ok);
    if (!ok || port <= 0) {
        FFailure = QStringLiteral("pyftpdlib did not start: ") + QString::fromUtf8(FProcess->readAllStandardError());
        Stop();
        return;
    }
    FPort = quint16(port);
}

namespace {
quint16 FreePort()
{
    // A port that was free a moment ago; the server binds it right away.
    return RefusedPort();
}

bool ServerAnswers(quint16 port)
{
    // One connection attempt to 127.0.0.1. Success only shows that something accepts on that port;
    // if the socket cannot be created, connect fails and the answer is false.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}
} // namespace

TVsftpdServer::TVsftpdServer()
{
    FName = QStringLiteral("vsftpd");
    const QString exe = QStringLiteral("/usr/sbin/vsftpd");
    // These checks come before any file is created, so a skipped server leaves nothing behind but
    // the temporary directory.
    if (::geteuid() != 0) {
        FFailure = QStringLiteral("vsftpd needs root");
        return;
    }
    if (!QFileInfo::exists(exe)) {
        FFailure = QStringLiteral("vsftpd is not installed");
        return;
    }
    const passwd* ftp = ::getpwnam("ftp");
    if (!ftp) {
        FFailure = QStringLiteral("no ftp user");
        return;
    }
    // vsftpd refuses a writable root: the root stays root's, uploads go into pub.
    const QString base = FDir.path();
    // The anonymous root lives under base, with pub below it for uploads; the empty directory is
    // given to vsftpd as its secure_chroot_dir.
    FRoot = base + QStringLiteral("/anon");
    QDir().mkpath(FRoot + QStringLiteral("/pub"));
    QDir().mkpath(base + QStringLiteral("/empty"));
    ::chmod(base.toLocal8Bit().constData(), 0755);
    ::chmod(FRoot.toLocal8Bit().constData(), 0555);
    ::chown((FRoot + QStringLiteral("/pub")).toLocal8Bit().constData(), ftp->pw_uid, ftp->pw_gid);
    FUser = QStringLiteral("anonymous");
    FPassword = QStringLiteral("test@example.com");
    FWritable = QStringLiteral("/pub");
    const quint16 port = FreePort();
    const QString conf = base + QStringLiteral("/vsftpd.conf");
    QFile f(conf);
    if (!f.open(QIODevice::WriteOnly)) {
        FFailure = QStringLiteral("cannot write the configuration");
        return;
    }
    // %1 is the port, and the two-argument arg call fills %2 with the anonymous root and %3 with
    // the empty directory.
    f.write(QStringLiteral(
                "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
                "anonymous_enable=YES\nlocal_enable=NO\nanon_root=%2\nno_anon_password=YES\n"
                "write_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\n"
                "anon_other_write_enable=YES\nanon_umask=022\nftp_username=ftp\n"
                "pasv_enable=YES\nport_enable=YES\nconnect_from_port_20=NO\n"
                "secure_chroot_dir=%3\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
                "xferlog_enable=NO\nuse_localtime=NO\nrun_as_launching_user=NO\n"
                "ftpd_banner=Brevin vsftpd test server\n")
                .arg(port)
                .arg(FRoot, base + QStringLiteral("/empty"))
                .toUtf8());
    f.close();
    FProcess = std::make_unique<QProcess>();
    FProcess->start(exe, QStringList{conf});
    if (!FProcess->waitForStarted(5000)) {
        FFailure = QStringLiteral("vsftpd did not start");
        Stop();
        return;
    }
    // Probes up to 50 times at 50 ms intervals, about 2.5 s plus the probes themselves. It gives
    // up early if vsftpd has exited.
    for (int i = 0; i < 50; ++i) {
        if (FProcess->state() == QProcess::NotRunning)
            break;
        if (ServerAnswers(port)) {
            FPort = port;
            return;
        }
        QThread::msleep(50);
    }
    // Both stderr and stdout go into the failure text, since either may hold vsftpd's complaint.
    FFailure = QStringLiteral("vsftpd did not answer: ") + QString::fromUtf8(FProcess->readAllStandardError())
               + QString::fromUtf8(FProcess->readAllStandardOutput());
    Stop();
}

} // namespace sockettest
