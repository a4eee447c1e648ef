#pragma once
// TskIPInfo: host and service lookups that never block. Assigning a name, an address, a
// service name or a port starts a lookup on a worker thread and returns at once; when the
// lookup ends its result fills the properties and OnRequestComplete fires, on the thread
// that owns the component. Up to 96 lookups may be pending; each carries its own result, so
// lookups that end close together never see each other's data.
#include "net/HostResolver.h"
#include "net/Winsock.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <set>
#include <vector>

using TReqCompleteEvent =
    std::function<void(QObject* Sender, int RequestID, int StatusCode, const QString& Description)>;

class TskIPInfo : public CWinsock {
    Q_OBJECT
public:
    static constexpr int MaxPendingRequests = 96;
    static constexpr int MaxHostNameLength = 96;
    static constexpr int MaxProtocolLength = 24;

    explicit TskIPInfo(QObject* owner = nullptr);
    ~TskIPInfo() override;

    // Lookups not answered yet; a smaller number cancels the newest ones (their results,
    // should they still come, are reported through OnError 132).
    quint16 PendingRequests() const { return quint16(FQueue.size()); }
    void SetPendingRequests(quint16 n);

    // Writing starts a lookup of the address's name ("" starts nothing). A text that is not
    // a dotted IPv4 address is refused with 10022. Read: the current address.
    QString HostAddress() const { return FHostAddress; }
    void SetHostAddress(const QString& text);
    // Writing starts a lookup of the name's addresses (cut to 96 characters; "" starts nothing).
    QString HostName() const { return FHostName; }
    void SetHostName(const QString& text);
    const QStringList& HostAliases() const { return FHostAliases; }
    const QStringList& OtherAddresses() const { return FOtherAddresses; }

    quint16 ServicePort() const { return FServicePort; }
    void SetServicePort(quint16 port);
    // Protocol of service lookups ("" = any), at most 24 characters.
    QString ServiceProtocol() const { return FServiceProtocol; }
    void SetServiceProtocol(const QString& text);
    QString ServiceName() const { return FServiceName; }
    void SetServiceName(const QString& text);
    const QStringList& ServiceAliases() const { return FServiceAliases; }

    // Number of the last lookup started (16 bits, never 0).
    int LastRequestID() const { return FLastRequestID; }

    TReqCompleteEvent OnRequestComplete;

    // The resolver asked by lookups started from now on (the system's by default).
    void SetResolver(std::shared_ptr<IHostResolver> resolver);

    std::unique_ptr<EskBase> CreateComponentException(int code, const QString& text) const override;
    void CloneFromComponent(const TskBase& source) override;

protected:
    virtual void FireRequestComplete(int requestId, int statusCode);

private:
    enum class TKind { HostByName, HostByAddress, ServiceByName, ServiceByPort };
    struct TSink;
    struct TResult {
        int Code = 0;
        THostEntry Host;
        TServiceEntry Service;
    };

    bool ClearAndCheckQueue();
    void Start(TKind kind, const QString& text, uint32_t address, quint16 port);
    quint16 NextRequestId();
    bool TakeFromQueue(quint16 id);
    void Deliver(quint16 id, TKind kind, const TResult& result);

    std::shared_ptr<IHostResolver> FResolver;
    std::shared_ptr<TSink> FSink;
    std::vector<quint16> FQueue;     // pending lookups, in the order started
    std::set<quint16> FInFlight;     // started and not yet answered, cancelled ones included
    quint16 FCounter = 0;
    int FLastRequestID = 0;

    QString FHostAddress = QStringLiteral("0.0.0.0");
    QString FHostName;
    QStringList FHostAliases;
    QStringList FOtherAddresses;
    quint16 FServicePort = 0;
    QString FServiceProtocol;
    QString FServiceName;
    QStringList FServiceAliases;
};
