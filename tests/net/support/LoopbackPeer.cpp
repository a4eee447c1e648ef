/*
 * A scripted TCP peer on a loopback address. A listener thread accepts up to a given number of
 * connections and runs the script on each in turn, through a TPeerConnection that wraps the
 * socket. All connection waits poll in 50 ms slices and check the peer's shared stop flag, so
 * destroying the peer ends a script that is still waiting. ReadLine keeps the bytes after a line
 * feed in FPending, and Read and ReadToEnd serve those first. Free helpers give a refused port, a
 * wait on a predicate, SHA-256 hex digests and seeded random bytes.
 */
#include "tests/net/support/LoopbackPeer.h"
#include "net/NestedWait.h"

#include <QCryptographicHash>
#include <QFile>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace sockettest {

// Returns true as soon as a poll reports the socket ready, which also happens on hang-up, after
// which recv gives 0. Returns false on timeout or stop. The deadline is checked only after each 50
// ms poll, so it can be overshot by up to one slice.
bool TPeerConnection::WaitReadable(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!FStop->load()) {
        pollfd p{FFd, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0)
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
    }
    return false;
}

bool TPeerConnection::Send(const QByteArray& data)
{
    qsizetype off = 0;
    // A poll timeout just loops again. If stop is set part way through, the loop exits with off
    // short of the size, and the result is false.
    while (off < data.size() && !FStop->load()) {
        pollfd p{FFd, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t r = ::send(FFd, data.constData() + off, size_t(data.size() - off), MSG_NOSIGNAL);
        if (r <= 0)
            return false;
        off += r;
    }
    return off == data.size();
}

bool TPeerConnection::SendTrickle(const QByteArray& data)
{
    // Turning off Nagle's algorithm lets each byte leave in its own segment, 2 ms apart, so the
    // client sees the data arrive in many small reads.
    int one = 1;
    ::setsockopt(FFd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    for (char c : data) {
        if (!Send(QByteArray(1, c)))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The timeout applies to each wait for more bytes, not to the whole line. The line is returned
// without its line feed and one trailing carriage return, and the bytes after it stay buffered for
// the next call.
bool TPeerConnection::ReadLine(QByteArray* line, int timeoutMs)
{
    for (;;) {
        const qsizetype nl = FPending.indexOf('\n');
        if (nl >= 0) {
            *line = FPending.left(nl);
            if (line->endsWith('\r'))
                line->chop(1);
            FPending.remove(0, nl + 1);
            return true;
        }
        if (!WaitReadable(timeoutMs))
            return false;
        char buf[4096];
        const ssize_t r = ::recv(FFd, buf, sizeof buf, 0);
        if (r <= 0)
            return false;
        FPending.append(buf, r);
    }
}

// When bytes are buffered, only those are returned, at most n, without touching the socket, so a
// call can return fewer than n bytes even though more are on the way.
QByteArray TPeerConnection::Read(int n, int timeoutMs)
{
    if (!FPending.isEmpty()) {
        QByteArray out = FPending.left(n);
        FPending.remove(0, out.size());
        return out;
    }
    if (!WaitReadable(timeoutMs))
        return {};
    QByteArray buf(n, 0);
    const ssize_t r = ::recv(FFd, buf.data(), size_t(n), 0);
    if (r <= 0)
        return {};
    buf.resize(r);
    return buf;
}

// True only when the other side closes, that is when recv returns 0. A timeout, stop or error
// gives false, with the bytes read so far left in *all.
bool TPeerConnection::ReadToEnd(QByteArray* all, int timeoutMs)
{
    *all = FPending;
    FPending.clear();
    char buf[65536];
    for (;;) {
        if (!WaitReadable(timeoutMs))
            return false;
        const ssize_t r = ::recv(FFd, buf, sizeof buf, 0);
        if (r <= 0)
            return r == 0;
        all->append(buf, r);
    }
}

void TPeerConnection::Close()
{
    if (FFd >= 0)
        ::close(FFd);
    FFd = -1;
}

TLoopbackPeer::TLoopbackPeer(Script script, int maxConnections, const char* address)
{
    FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(FListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &a.sin_addr);
    ::bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(FListen, 4);
    socklen_t len = sizeof a;
    ::getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
    FMax = maxConnections;
    FThread = std::thread([this, script, maxConnections] {
        // i counts only connections whose script has run; poll timeouts and failed accepts do not
        // count.
        for (int i = 0; i < maxConnections && !FStop.load(); ) {
            pollfd p{FListen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            TPeerConnection c(fd, &FStop);
            // The script runs on the listener thread, so the next connection is not accepted until
            // this script returns.
            script(c);
            c.Close();
            // FFinished is atomic because Join reads it from another thread.
            ++FFinished;
            ++i;
        }
    });
}

TLoopbackPeer::~TLoopbackPeer()
{
    // The stop flag is set before joining, so both the accept loop and a script waiting inside a
    // connection notice it within one poll slice.
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    ::close(FListen);
}

bool TLoopbackPeer::Join(int timeoutMs)
{
    // Join succeeds once FMax scripts have finished, waiting through WaitUntil up to timeoutMs.
    return WaitUntil([this] { return FFinished.load() >= FMax; }, timeoutMs);
}

// Binds a kernel-chosen loopback port without listening on it, then closes the socket, so a
// connection to that port is expected to be refused.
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

QByteArray Sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

QByteArray FileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// The same seed always gives the same bytes; each byte is the low 8 bits of one draw.
QByteArray RandomBytes(int size, unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray out(size, 0);
    for (int i = 0; i < size; ++i)
        out[i] = char(gen() & 0xFF);
    return out;
}

} // namespace sockettest
