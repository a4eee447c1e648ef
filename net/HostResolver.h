#pragma once
// The resolver behind the host-lookup component: host names to addresses and back, service
// names to ports and back. Calls run on worker threads, so an implementation must be safe to
// call from several threads at once. Tests put a resolver of their own in its place.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

struct THostEntry {
    QString Name;            // official (canonical) name
    QStringList Aliases;     // alias names, in the resolver's order
    QStringList Addresses;   // distinct addresses as text: IPv4 (dotted) first, then IPv6
};

struct TServiceEntry {
    QString Name;
    QStringList Aliases;
    quint16 Port = 0;        // host byte order
    QString Protocol;
};

class IHostResolver {
public:
    virtual ~IHostResolver() = default;
    // Each answers 0, or a socket error code (11001 host not found, 11002 try again,
    // 11003 non-recoverable, 11004 no data, or a code of the 10000 family).
    virtual int HostByName(const QString& name, THostEntry& entry) = 0;
    // address: IPv4, network byte order. A name is required: an address without one fails.
    virtual int HostByAddress(uint32_t address, THostEntry& entry) = 0;
    // protocol: "tcp", "udp", ... or empty for any.
    virtual int ServiceByName(const QString& name, const QString& protocol, TServiceEntry& entry) = 0;
    virtual int ServiceByPort(quint16 port, const QString& protocol, TServiceEntry& entry) = 0;
};

// The system's resolver (hosts file, DNS, services database).
std::shared_ptr<IHostResolver> SystemHostResolver();
