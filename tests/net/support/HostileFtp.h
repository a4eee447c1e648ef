#pragma once
// Pieces of the scripted hostile FTP server: a data listener, connections from a chosen
// source address, and the usual logon and passive retrieve steps.
#include "net/SkFTP.h"
#include "tests/net/support/LoopbackPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sockettest {
// A blocking data listener of the scripted server.
struct TDataListener {
    int fd = -1;
    quint16 port = 0;
    TDataListener()
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 2);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~TDataListener() { ::close(fd); }
    int Accept(int timeoutMs = 5000)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return -1;
        return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    }
};

inline int ConnectFrom(const char* source, quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in s{};
    s.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &s.sin_addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&s), sizeof s);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline void SendAll(int fd, const QByteArray& d) { ::send(fd, d.constData(), size_t(d.size()), MSG_NOSIGNAL); }

// Reads command lines until one starts with want (telnet bytes before it ignored).
inline bool Expect(TPeerConnection& c, const QByteArray& want, QByteArray* line = nullptr)
{
    QByteArray l;
    if (!c.ReadLine(&l))
        return false;
    while (!l.isEmpty() && (uchar(l[0]) >= 0x80))
        l.remove(0, 1);
    if (line)
        *line = l;
    return l.startsWith(want);
}

inline void Logon(TPeerConnection& c)
{
    c.Send("220 hostile\r\n");
    if (Expect(c, "USER"))
        c.Send("331 password\r\n");
    if (Expect(c, "PASS"))
        c.Send("230 in\r\n");
}

inline void Configure(TskFTP& ftp, quint16 port, bool passive = true)
{
    ftp.SetWinsockLoaded(true);
    ftp.SetRemoteHost("127.0.0.1");
    ftp.SetRemotePort(port);
    ftp.SetUser("u");
    ftp.SetPassword("p");
    ftp.SetPassive(passive);
}
// Logs on, answers a TYPE command when one comes, answers PASV with this host and the data
// port, waits for RETR and accepts the data connection; -1 when the client asked for
// something else.
inline int StartPassiveRetrieve(TPeerConnection& c, TDataListener& data)
{
    Logon(c);
    QByteArray line;
    if (Expect(c, "TYPE", &line)) {
        c.Send("200 type set\r\n");
        if (!Expect(c, "PASV"))
            return -1;
    } else if (!line.startsWith("PASV"))
        return -1;
    c.Send("227 ok (127,0,0,1," + QByteArray::number(data.port >> 8) + "," + QByteArray::number(data.port & 0xFF)
           + ")\r\n");
    if (!Expect(c, "RETR"))
        return -1;
    return data.Accept();
}

} // namespace sockettest
