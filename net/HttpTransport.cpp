/*
 * Carries out the blocking socket steps of the internet-library HTTP client. Resolve turns a host
 * into addresses, Connect tries them in order under one deadline, and SendAll and Receive move
 * bytes on the non-blocking socket that Connect leaves in FFd. Every wait goes through Wait, which
 * polls that socket together with the eventfd of the shared THttpCancel, so a Cancel from another
 * thread wakes it. Connect starts by closing any earlier socket.
 */
#include "net/HttpTransport.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// The eventfd starts at zero and is non-blocking. If it cannot be created, FFd is -1 and
// cancelling relies on the flag alone, which every wait checks before and after poll.
THttpCancel::THttpCancel() : FFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

THttpCancel::~THttpCancel()
{
    if (FFd >= 0)
        ::close(FFd);
}

void THttpCancel::Cancel()
{
    // The flag is stored before the eventfd is written, so a waiter woken by the descriptor sees
    // it set through its acquire load. The counter is not read back anywhere here, so the
    // descriptor stays readable and any later poll on it returns at once.
    FCancelled.store(true, std::memory_order_release);
    if (FFd >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t r = ::write(FFd, &one, sizeof one);
    }
}

namespace {
QString AddressText(const sockaddr* a)
{
    char text[INET6_ADDRSTRLEN] = {};
    // Families other than IPv4 and IPv6 leave the buffer zeroed, which gives an empty text.
    if (a->sa_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, text, sizeof text);
    else if (a->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, text, sizeof text);
    return QString::fromLatin1(text);
}

int ErrorCode(int err)
{
    // Connection reset and broken pipe map to kConnectionReset; every other socket error is
    // reported as kConnectionAborted.
    return err == ECONNRESET || err == EPIPE ? THttpConnection::kConnectionReset : THttpConnection::kConnectionAborted;
}
} // namespace

int THttpConnection::Resolve(const QString& host, int port, std::vector<TAddress>* addresses)
{
    addresses->clear();
    if (FCancel.Cancelled())
        return Cancelled;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is the port's decimal text, so a numeric-only service lookup is asked for.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    // A name lookup cannot be woken; the cancel is seen right after it.
    const int r = ::getaddrinfo(name.constData(), service.constData(), &hints, &list);
    if (FCancel.Cancelled()) {
        if (list)
            ::freeaddrinfo(list);
        return Cancelled;
    }
    if (r != 0 || !list)
        return kNameNotResolved;
    for (addrinfo* a = list; a; a = a->ai_next) {
        // An entry whose address would not fit in sockaddr_storage is skipped rather than copied.
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        TAddress t;
        std::memcpy(&t.Address, a->ai_addr, a->ai_addrlen);
        t.Length = a->ai_addrlen;
        t.Text = AddressText(a->ai_addr);
        addresses->push_back(t);
    }
    ::freeaddrinfo(list);
    // A lookup that returned only skipped entries still counts as unresolved.
    return addresses->empty() ? kNameNotResolved : 0;
}

int THttpConnection::Wait(short events, int timeoutMs)
{
    // One deadline spans every retry after EINTR, so interruptions do not lengthen the wait. A
    // negative timeoutMs makes the deadline never expire.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (FCancel.Cancelled())
            return Cancelled;
        pollfd fds[2] = {{FFd, events, 0}, {FCancel.Fd(), POLLIN, 0}};
        // remainingTime is -1 for a deadline that never expires, which becomes an infinite poll.
        // Large values are capped at 2^30 ms to fit poll's int argument.
        const int left = int(std::min<qint64>(deadline.remainingTime(), 1 << 30));
        const int r = ::poll(fds, 2, left < 0 ? -1 : left);
        if (FCancel.Cancelled())
            return Cancelled;
        // Any event on the socket returns 0, including an error or a hang-up; the caller's next
        // call on the socket then reports the actual error.
        if (r > 0 && fds[0].revents)
            return 0;
        if (r == 0 || deadline.hasExpired())
            return kTimeout;
        // A poll failure other than EINTR gives kConnectionAborted. EINTR loops again with
        // whatever time is left.
        if (r < 0 && errno != EINTR)
            return kConnectionAborted;
    }
}

int THttpConnection::Connect(const std::vector<TAddress>& addresses, int timeoutMs, QString* connected)
{
    Close();
    int result = kCannotConnect;
    // A single deadline covers every address, so each later attempt gets only the time the earlier
    // ones left.
    QDeadlineTimer deadline(timeoutMs);
    for (const TAddress& a : addresses) {
        const int fd = ::socket(a.Address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        // FFd is set before connecting so that Wait polls this socket and Close releases it on
        // every failure path.
        FFd = fd;
        // TCP_NODELAY turns off Nagle's algorithm so small request writes are not held back; a
        // failure to set it is ignored.
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&a.Address), a.Length) == 0) {
            *connected = a.Text;
            return 0;
        }
        if (errno == EINPROGRESS) {
            // The remaining time is clamped at 0, so an expired deadline gives an immediate poll
            // rather than an infinite one.
            const int left = int(std::max<qint64>(deadline.remainingTime(), 0));
            const int w = Wait(POLLOUT, left);
            if (w == Cancelled) {
                Close();
                return Cancelled;
            }
            // A time-out ends the whole attempt: later addresses are not tried, and kTimeout is
            // returned instead of kCannotConnect.
            if (w == kTimeout) {
                result = kTimeout;
                Close();
                break;
            }
            int err = 0;
            socklen_t len = sizeof err;
            // Writability alone does not mean success. SO_ERROR holds the outcome of the
            // non-blocking connect, and a non-zero value moves on to the next address.
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) {
                *connected = a.Text;
                return 0;
            }
        }
        // Any other connect error closes this socket and tries the next address. If every address
        // fails, result is still kCannotConnect.
        Close();
    }
    return result;
}

int THttpConnection::SendAll(const char* data, qsizetype length, int timeoutMs)
{
    while (length > 0) {
        if (FCancel.Cancelled())
            return Cancelled;
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. The send fails with EPIPE
        // instead, which ErrorCode reports as kConnectionReset.
        const ssize_t n = ::send(FFd, data, size_t(length), MSG_NOSIGNAL);
        if (n > 0) {
            // A partial send advances the pointer and loops; for example, 5000 bytes taken as 3000
            // and then 2000 need two passes.
            data += n;
            length -= n;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // timeoutMs applies to each wait for writability, not to the whole send.
            const int w = Wait(POLLOUT, timeoutMs);
            if (w != 0)
                return w;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return ErrorCode(errno);
    }
    return 0;
}

qsizetype THttpConnection::Receive(char* buffer, qsizetype size, int timeoutMs, int* error)
{
    *error = 0;
    for (;;) {
        if (FCancel.Cancelled()) {
            *error = Cancelled;
            return -1;
        }
        const ssize_t n = ::recv(FFd, buffer, size_t(size), 0);
        // Zero is passed straight through as the peer having closed; no wait is made for it.
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            *error = ErrorCode(errno);
            return -1;
        }
        // Wait is called only when no data is ready. After it returns 0 the loop retries recv,
        // which also surfaces any pending socket error.
        const int w = Wait(POLLIN, timeoutMs);
        if (w != 0) {
            *error = w;
            return -1;
        }
    }
}

void THttpConnection::Close()
{
    if (FFd < 0)
        return;
    ::shutdown(FFd, SHUT_RDWR);
    ::close(FFd);
    // Resetting FFd makes Open false and makes later calls return at once.
    FFd = -1;
}
