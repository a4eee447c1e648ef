/*
 * Support code for the toolkit tests. It opens the main data for the current home and runs a
 * Python line peer whose first stdout line announces its port, while later "GOT <hex>" lines carry
 * what it received. It also makes loopback ports that either stall connects or have no listener.
 * Waits pump events through NestedWait, and browser openings for http, https and file are
 * redirected to a slot that records them.
 */
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "composer/MainData.h"
#include "net/NestedWait.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace toolkittest {

TToolkitDatabase::TToolkitDatabase() : FData(std::make_unique<TMainData>(nullptr)) { FData->Open(); }

TToolkitDatabase::~TToolkitDatabase() = default;

// On any failure, FFailure is set and FPort stays 0, so callers check Failure() first.
TLinePeer::TLinePeer(const QString& mode, int n)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python)) {
        FFailure = QStringLiteral("/usr/bin/python3 is missing");
        return;
    }
    FProcess = std::make_unique<QProcess>();
    FProcess->start(python, {QStringLiteral(BREVIN_TEST_DATA "/toolkit/line_peer.py"), mode, QString::number(n)});
    if (!FProcess->waitForStarted(5000)) {
        FFailure = QStringLiteral("python3 did not start");
        return;
    }
    // Waits for a complete first line for up to 100 rounds of 100 ms, stopping early if the
    // process exits.
    for (int i = 0; i < 100 && !FOutput.contains('\n'); ++i) {
        if (FProcess->state() == QProcess::NotRunning)
            break;
        FProcess->waitForReadyRead(100);
        FOutput += FProcess->readAllStandardOutput();
    }
    const int end = int(FOutput.indexOf('\n'));
    const QByteArray first = FOutput.left(end);
    // The first line must look like "PORT 41234", and mid(5) yields 41234. Otherwise the script's
    // stderr explains the failure.
    if (end < 0 || !first.startsWith("PORT ")) {
        FFailure = QStringLiteral("line peer did not start: ") + QString::fromUtf8(FProcess->readAllStandardError());
        return;
    }
    FPort = quint16(first.mid(5).toUInt());
    // The port line is dropped so that Received sees only the lines that follow it.
    FOutput.remove(0, end + 1);
}

TLinePeer::~TLinePeer()
{
    if (FProcess && FProcess->state() != QProcess::NotRunning) {
        FProcess->kill();
        FProcess->waitForFinished(3000);
    }
}

QString TLinePeer::Address() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }

// Appends new stdout to the buffer, then re-parses the whole buffer, so every call returns all
// lines received so far. For example, "GOT 610a" yields "a\n".
QList<QByteArray> TLinePeer::Received()
{
    if (FProcess)
        FOutput += FProcess->readAllStandardOutput();
    QList<QByteArray> lines;
    for (const QByteArray& line : FOutput.split('\n'))
        if (line.startsWith("GOT "))
            lines << QByteArray::fromHex(line.mid(4));
    return lines;
}

THangingPort::THangingPort()
{
    FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port is left at 0, so the kernel picks one, which getsockname then reads back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(FListen, 0);
    socklen_t len = sizeof a;
    ::getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
    // Connections nobody accepts fill the queue; later handshakes get no answer.
    for (int& fd : FFillers) {
        // Non-blocking connects that nobody accepts. The 20 ms pause lets each one settle into the
        // queue.
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::usleep(20000);
    }
}

THangingPort::~THangingPort()
{
    for (int fd : FFillers)
        if (fd >= 0)
            ::close(fd);
    if (FListen >= 0)
        ::close(FListen);
}

// Binds to get a free ephemeral port, then closes it without listening, so nothing listens on the
// returned port.
quint16 RefusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool WaitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    NestedWait wait(nullptr);
    return wait.Run(pred, timeoutMs);
}

TUrlCatcher::TUrlCatcher()
{
    // While the catcher exists, QDesktopServices::openUrl for these schemes calls Open instead of
    // the system handler.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
}

TUrlCatcher::~TUrlCatcher()
{
    // Removes the handlers so that later openings go back to the system.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

} // namespace toolkittest
