/*
 * Implements the two socket call tables declared in the header, and the mapping from errno and
 * getaddrinfo results to the 10000-family codes. Each POSIX entry wraps one system call and turns
 * a failure into -1. The mapped code goes through Fail into a thread-local last error, which the
 * table's WSAGetLastError entry reads back and WSASetLastError overwrites. The fallback entries
 * return -1 (or INADDR_NONE, false or nothing) without touching that state, and their
 * WSAGetLastError always answers 10093. Components reach these two constant tables through
 * FallbackSocketApi and PosixSocketApi.
 */
#include "net/SocketApi.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

namespace {
constexpr int kNotInitialised = 10093;
// Being thread_local, an error on one thread never shows in another thread's WSAGetLastError, so
// the last error must be read on the thread that made the failing call.
thread_local int tLastError = 0;

// Always answers -1 so a lambda can return it directly; for example a connect failing with
// ECONNREFUSED returns -1 and leaves 10061 as the last error.
int Fail(int err)
{
    tLastError = WinsockCodeFromErrno(err);
    return -1;
}

// Fallbacks: every call fails harmlessly and reports "not loaded".
const TSocketApi kFallback = {
    [](int, int, int) { return -1; },
    [](int, sockaddr_in*) { return -1; },
    [](int, const sockaddr_in*) { return -1; },
    [](int) { return -1; },
    [](int, const sockaddr_in*) { return -1; },
    [](int, sockaddr_in*) { return -1; },
    [](int, sockaddr_in*) { return -1; },
    [](int, int, int, void*, socklen_t*) { return -1; },
    [](int, int, int, const void*, socklen_t) { return -1; },
    [](int, int) { return -1; },
    [](int, void*, size_t, int) -> ssize_t { return -1; },
    [](int, const void*, size_t, int) -> ssize_t { return -1; },
    [](int, int) { return -1; },
    [](const char*) -> uint32_t { return INADDR_NONE; },
    [](uint32_t, char* out) { out[0] = 0; return false; },
    [](const char*, uint32_t*) { return -1; },
    [](char*, int) { return -1; },
    []() { return kNotInitialised; },
    [](int) {},
    [](int, const void*, size_t, int, const sockaddr_in*) -> ssize_t { return -1; },
    [](int, void*, size_t, int, sockaddr_in*) -> ssize_t { return -1; },
};

const TSocketApi kPosix = {
    [](int af, int type, int protocol) {
        // The flags are ORed into the type, so every socket made through this table is
        // non-blocking from the start and is not inherited by executed child programs.
        int fd = ::socket(af, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
        return fd < 0 ? Fail(errno) : fd;
    },
    [](int fd, sockaddr_in* peer) {
        socklen_t len = sizeof(sockaddr_in);
        // The address length is passed only when the caller wants the peer; a null peer accepts
        // without reporting it. The accepted socket gets the same non-blocking and close-on-exec
        // flags.
        int r = ::accept4(fd, reinterpret_cast<sockaddr*>(peer), peer ? &len : nullptr,
                          SOCK_NONBLOCK | SOCK_CLOEXEC);
        return r < 0 ? Fail(errno) : r;
    },
    [](int fd, const sockaddr_in* a) {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(a), sizeof(*a)) < 0 ? Fail(errno) : 0;
    },
    [](int fd) { return ::close(fd) < 0 ? Fail(errno) : 0; },
    [](int fd, const sockaddr_in* a) {
        return ::connect(fd, reinterpret_cast<const sockaddr*>(a), sizeof(*a)) < 0 ? Fail(errno) : 0;
    },
    [](int fd, sockaddr_in* a) {
        socklen_t len = sizeof(*a);
        return ::getpeername(fd, reinterpret_cast<sockaddr*>(a), &len) < 0 ? Fail(errno) : 0;
    },
    [](int fd, sockaddr_in* a) {
        socklen_t len = sizeof(*a);
        return ::getsockname(fd, reinterpret_cast<sockaddr*>(a), &len) < 0 ? Fail(errno) : 0;
    },
    [](int fd, int level, int name, void* v, socklen_t* l) {
        return ::getsockopt(fd, level, name, v, l) < 0 ? Fail(errno) : 0;
    },
    [](int fd, int level, int name, const void* v, socklen_t l) {
        return ::setsockopt(fd, level, name, v, l) < 0 ? Fail(errno) : 0;
    },
    [](int fd, int backlog) { return ::listen(fd, backlog) < 0 ? Fail(errno) : 0; },
    [](int fd, void* b, size_t n, int flags) -> ssize_t {
        ssize_t r;
        // An interrupted call is retried, so EINTR (10004) never reaches the caller from recv,
        // send, sendto or recvfrom.
        do r = ::recv(fd, b, n, flags); while (r < 0 && errno == EINTR);
        return r < 0 ? Fail(errno) : r;
    },
    [](int fd, const void* d, size_t n, int flags) -> ssize_t {
        ssize_t r;
        // MSG_NOSIGNAL keeps a write to a closed peer from raising SIGPIPE; the call fails with
        // EPIPE instead, reported as 10058.
        do r = ::send(fd, d, n, flags | MSG_NOSIGNAL); while (r < 0 && errno == EINTR);
        return r < 0 ? Fail(errno) : r;
    },
    [](int fd, int how) { return ::shutdown(fd, how) < 0 ? Fail(errno) : 0; },
    [](const char* text) -> uint32_t {
        in_addr a{};
        // inet_pton answers 1 only for well-formed dotted IPv4 text; host names and malformed text
        // give INADDR_NONE.
        return ::inet_pton(AF_INET, text, &a) == 1 ? a.s_addr : INADDR_NONE;
    },
    [](uint32_t address, char* out) {
        in_addr a{};
        a.s_addr = address;
        return ::inet_ntop(AF_INET, &a, out, 16) != nullptr;
    },
    [](const char* name, uint32_t* address) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        // Resolution failures are mapped with WinsockCodeFromGai rather than Fail, because
        // getaddrinfo reports through its result, not errno.
        int r = ::getaddrinfo(name, nullptr, &hints, &res);
        if (r != 0) {
            tLastError = WinsockCodeFromGai(r);
            return -1;
        }
        *address = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr.s_addr;
        ::freeaddrinfo(res);
        return 0;
    },
    [](char* name, int length) { return ::gethostname(name, size_t(length)) < 0 ? Fail(errno) : 0; },
    []() { return tLastError; },
    [](int code) { tLastError = code; },
    [](int fd, const void* d, size_t n, int flags, const sockaddr_in* to) -> ssize_t {
        ssize_t r;
        // A null destination passes a zero address length, as for a connected datagram socket.
        do r = ::sendto(fd, d, n, flags | MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(to), to ? sizeof(*to) : 0);
        while (r < 0 && errno == EINTR);
        return r < 0 ? Fail(errno) : r;
    },
    [](int fd, void* b, size_t n, int flags, sockaddr_in* from) -> ssize_t {
        socklen_t len = sizeof(sockaddr_in);
        ssize_t r;
        do r = ::recvfrom(fd, b, n, flags, reinterpret_cast<sockaddr*>(from), from ? &len : nullptr);
        while (r < 0 && errno == EINTR);
        return r < 0 ? Fail(errno) : r;
    },
};
} // namespace

const TSocketApi& FallbackSocketApi() { return kFallback; }
const TSocketApi& PosixSocketApi() { return kPosix; }

int WinsockCodeFromErrno(int err)
{
    // Several errno values share one code: EACCES and EPERM, EMFILE and ENFILE, ENOBUFS and
    // ENOMEM, EPIPE and ESHUTDOWN. On Linux EWOULDBLOCK equals EAGAIN, so the one case covers both
    // and gives 10035.
    switch (err) {
    case 0: return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES: case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: case ENFILE: return 10024;
    case EAGAIN: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET: return 10054;
    case ENOBUFS: case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case EPIPE: case ESHUTDOWN: return 10058;
    case ETOOMANYREFS: return 10059;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ELOOP: return 10062;
    case ENAMETOOLONG: return 10063;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ENOTEMPTY: return 10066;
    case EUSERS: return 10068;
    case EDQUOT: return 10069;
    case ESTALE: return 10070;
    case EREMOTE: return 10071;
    // Any unlisted errno becomes 10022, the same code as EINVAL, so a caller cannot tell the two
    // apart.
    default: return 10022;
    }
}

int WinsockCodeFromGai(int gaiResult)
{
    switch (gaiResult) {
    case 0: return 0;
    case EAI_NONAME: return 11001;
    case EAI_AGAIN: return 11002;
    case EAI_FAIL: return 11003;
#ifdef EAI_NODATA
    case EAI_NODATA: return 11004;
#endif
    case EAI_ADDRFAMILY: return 11004;
    // EAI_SYSTEM means the real cause is in errno, so this mapping must run before any other call
    // can change errno.
    case EAI_SYSTEM: return WinsockCodeFromErrno(errno);
    // Unlisted results, such as EAI_MEMORY, fall back to 11003, the same code as EAI_FAIL.
    default: return 11003;
    }
}
