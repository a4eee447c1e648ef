#pragma once
// The table of socket calls every socket component goes through. Two sets exist: the
// fallback set, which fails every call (-1, last error 10093) until a component loads the
// socket layer, and the POSIX set. Tests may copy the POSIX set and replace entries to
// provoke partial sends or errors.
#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>

struct TSocketApi {
    // Sockets are created non-blocking and close-on-exec.
    int (*socket)(int af, int type, int protocol);
    int (*accept)(int fd, sockaddr_in* peer);
    int (*bind)(int fd, const sockaddr_in* addr);
    int (*closesocket)(int fd);
    int (*connect)(int fd, const sockaddr_in* addr);
    int (*getpeername)(int fd, sockaddr_in* addr);
    int (*getsockname)(int fd, sockaddr_in* addr);
    int (*getsockopt)(int fd, int level, int name, void* value, socklen_t* length);
    int (*setsockopt)(int fd, int level, int name, const void* value, socklen_t length);
    int (*listen)(int fd, int backlog);
    // Both never raise SIGPIPE; they answer the byte count or -1.
    ssize_t (*recv)(int fd, void* buffer, size_t length, int flags);
    ssize_t (*send)(int fd, const void* data, size_t length, int flags);
    int (*shutdown)(int fd, int how);
    // Dotted IPv4 text to a network-order address; INADDR_NONE when not dotted.
    uint32_t (*inet_addr)(const char* text);
    // Network-order address to dotted text into out (at least 16 bytes); false on failure.
    bool (*inet_ntoa)(uint32_t address, char* out);
    // First IPv4 address of a host name (network order); -1 with the last error set on failure.
    int (*gethostbyname)(const char* name, uint32_t* address);
    int (*gethostname)(char* name, int length);
    int (*WSAGetLastError)();
    void (*WSASetLastError)(int code);
    // Datagram calls (the ICMP port). Both answer the byte count or -1; from may be null.
    ssize_t (*sendto)(int fd, const void* data, size_t length, int flags, const sockaddr_in* to);
    ssize_t (*recvfrom)(int fd, void* buffer, size_t length, int flags, sockaddr_in* from);
};

const TSocketApi& FallbackSocketApi();
const TSocketApi& PosixSocketApi();

// The socket error code (the 10000 family) for an errno value, and for getaddrinfo results.
int WinsockCodeFromErrno(int err);
int WinsockCodeFromGai(int gaiResult);
