/*
 * Implements the system resolver on the POSIX lookup calls. Addresses come from getaddrinfo and
 * getnameinfo, whose error codes are handed to WinsockCodeFromGai. Alias names and service entries
 * come from the reentrant _r calls, each run through WithBuffer so its scratch buffer grows until
 * the entry fits. A lookup that succeeds but finds nothing reports kNoData. SystemHostResolver
 * gives every caller the same instance, which keeps no state between calls.
 */
#include "net/HostResolver.h"
#include "net/SocketApi.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netdb.h>
#include <vector>

namespace {
// The interface's "no data" code, returned when a lookup succeeds but yields no entry.
constexpr int kNoData = 11004;

// Runs a reentrant lookup that wants a scratch buffer, growing the buffer while it is too small.
template <class F> bool WithBuffer(F&& call)
{
    std::vector<char> buffer(4096);
    // At most eight tries, at 4096, 8192 and so on up to 524288 bytes; if the last try still gives
    // ERANGE, the lookup counts as failed.
    for (int tries = 0; tries < 8; ++tries) {
        const int r = call(buffer.data(), buffer.size());
        // Any result other than ERANGE ends the loop: 0 is success, and any other error is a
        // failure that a bigger buffer would not cure.
        if (r != ERANGE)
            return r == 0;
        buffer.resize(buffer.size() * 2);
    }
    return false;
}

QStringList AliasList(char** aliases)
{
    QStringList out;
    // A null list gives an empty result; otherwise names are read up to the list's null
    // terminator.
    for (char** a = aliases; a && *a; ++a)
        out << QString::fromLocal8Bit(*a);
    return out;
}

// The alias names the resolver's host entry gives for a name (getaddrinfo gives none).
QStringList HostAliases(const QByteArray& name)
{
    QStringList aliases;
    WithBuffer([&](char* buf, size_t size) {
        hostent he{};
        hostent* result = nullptr;
        int herr = 0;
        const int r = ::gethostbyname_r(name.constData(), &he, buf, size, &result, &herr);
        // A zero return with a null result means the name is unknown. The aliases then stay empty,
        // and a failed alias lookup never fails the caller's lookup.
        if (r == 0 && result)
            aliases = AliasList(result->h_aliases);
        return r;
    });
    return aliases;
}

int ServiceResult(const servent* s, TServiceEntry& entry)
{
    // The _r service calls return 0 with a null result when nothing matches, which becomes kNoData
    // here.
    if (!s)
        return kNoData;
    entry.Name = QString::fromLocal8Bit(s->s_name);
    entry.Aliases = AliasList(s->s_aliases);
    // s_port holds the port in network byte order; ntohs turns it into the host order that
    // TServiceEntry.Port promises.
    entry.Port = ntohs(quint16(s->s_port));
    entry.Protocol = s->s_proto ? QString::fromLocal8Bit(s->s_proto) : QString();
    return 0;
}

class TSystemHostResolver : public IHostResolver {
public:
    int HostByName(const QString& name, THostEntry& entry) override
    {
        const QByteArray n = name.toUtf8();
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        // The canonical name is read from the first result only. SOCK_STREAM keeps getaddrinfo
        // from repeating each address once per socket type.
        hints.ai_flags = AI_CANONNAME;
        addrinfo* res = nullptr;
        const int r = ::getaddrinfo(n.constData(), nullptr, &hints, &res);
        if (r != 0)
            return WinsockCodeFromGai(r);
        QStringList v4, v6;
        // Addresses are gathered per family with duplicates skipped, so the final list holds each
        // IPv4 address once in getaddrinfo's order, then each IPv6 address.
        for (const addrinfo* a = res; a; a = a->ai_next) {
            char text[INET6_ADDRSTRLEN] = {};
            if (a->ai_family == AF_INET) {
                ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
                if (!v4.contains(QLatin1String(text)))
                    v4 << QString::fromLatin1(text);
            } else if (a->ai_family == AF_INET6) {
                ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr, text, sizeof text);
                if (!v6.contains(QLatin1String(text)))
                    v6 << QString::fromLatin1(text);
            }
        }
        // Read before freeaddrinfo, which releases the canonical name along with the list; without
        // one, the name as given is used.
        entry.Name = res->ai_canonname ? QString::fromUtf8(res->ai_canonname) : name;
        ::freeaddrinfo(res);
        entry.Addresses = v4 + v6;
        entry.Aliases = HostAliases(n);
        // Name and aliases are filled in even when no address was found, but the call then reports
        // kNoData.
        return entry.Addresses.isEmpty() ? kNoData : 0;
    }

    int HostByAddress(uint32_t address, THostEntry& entry) override
    {
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        // The address is already in network byte order, so it is stored without conversion.
        sa.sin_addr.s_addr = address;
        char host[NI_MAXHOST] = {};
        // NI_NAMEREQD makes getnameinfo fail when the address has no name, instead of returning
        // the address as text.
        const int r = ::getnameinfo(reinterpret_cast<const sockaddr*>(&sa), sizeof sa, host, sizeof host, nullptr, 0,
                                    NI_NAMEREQD);
        if (r != 0)
            return WinsockCodeFromGai(r);
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
        entry.Name = QString::fromUtf8(host);
        entry.Addresses = QStringList{QString::fromLatin1(text)};
        // Aliases are looked up by the name found, not by the address.
        entry.Aliases = HostAliases(QByteArray(host));
        return 0;
    }

    int ServiceByName(const QString& name, const QString& protocol, TServiceEntry& entry) override
    {
        const QByteArray n = name.toLocal8Bit();
        const QByteArray p = protocol.toLocal8Bit();
        // Stays kNoData when the lookup call fails or the buffer never grows large enough.
        int code = kNoData;
        WithBuffer([&](char* buf, size_t size) {
            servent se{};
            servent* result = nullptr;
            // An empty protocol is passed as null, which matches a service of any protocol.
            const int r = ::getservbyname_r(n.constData(), p.isEmpty() ? nullptr : p.constData(), &se, buf, size, &result);
            if (r == 0)
                code = ServiceResult(result, entry);
            return r;
        });
        return code;
    }

    int ServiceByPort(quint16 port, const QString& protocol, TServiceEntry& entry) override
    {
        const QByteArray p = protocol.toLocal8Bit();
        int code = kNoData;
        WithBuffer([&](char* buf, size_t size) {
            servent se{};
            servent* result = nullptr;
            // The port goes in network byte order, the order in which s_port is stored.
            const int r = ::getservbyport_r(int(htons(port)), p.isEmpty() ? nullptr : p.constData(), &se, buf, size, &result);
            if (r == 0)
                code = ServiceResult(result, entry);
            return r;
        });
        return code;
    }
};
} // namespace

std::shared_ptr<IHostResolver> SystemHostResolver()
{
    // Built once on the first call and shared by every caller, so its methods may run on several
    // threads at once.
    static const auto resolver = std::make_shared<TSystemHostResolver>();
    return resolver;
}
