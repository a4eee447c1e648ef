/*
 * Assigning a host address, host name, service port or service name checks the queue, resets the
 * related properties and calls Start. Start gives the lookup a request number, queues it and runs
 * the resolver on a shared thread pool. The worker hands its result back through the shared TSink
 * as a queued call on the component's thread, where Deliver fills the properties and fires
 * OnRequestComplete. FQueue holds the lookups still wanted, in start order; FInFlight holds every
 * started lookup still unanswered, so a number is not reused while its result can still arrive.
 */
#include "net/SkIPInfo.h"

#include <QMetaObject>
#include <QThreadPool>
#include <algorithm>
#include <arpa/inet.h>
#include <mutex>

namespace {
constexpr int kQueueFull = 131;
constexpr int kUnknownRequest = 132;
constexpr int kInvalidArgument = 10022;
constexpr int kNotLoaded = 10093;
constexpr int kMaxServiceName = 24;

// Lookups run here. The pool lives as long as the program: a lookup cannot be stopped, and
// a window that closes must not wait for a slow name server.
QThreadPool& LookupPool()
{
    // Created on first use and never deleted; at most 8 lookups run at once and later ones wait in
    // the pool's queue.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(8);
        return p;
    }();
    return *pool;
}
} // namespace

// Where workers hand their results: the component while it lives, nothing afterwards.
struct TskIPInfo::TSink {
    std::mutex Lock;
    TskIPInfo* Target = nullptr;
};

// FSink is shared with every worker, and Target is how a finished lookup finds this object.
TskIPInfo::TskIPInfo(QObject* owner)
    : CWinsock(owner), FResolver(SystemHostResolver()), FSink(std::make_shared<TSink>())
{
    FSink->Target = this;
}

// The queue is emptied before Target is cleared. Taking the lock means no worker is between its
// check of Target and its post. A call that was posted earlier is discarded by Qt along with the
// object's other pending events.
TskIPInfo::~TskIPInfo()
{
    SetRaiseErrors(false);
    SetPendingRequests(0);
    std::lock_guard<std::mutex> g(FSink->Lock);
    FSink->Target = nullptr;
}

// A null resolver brings back the system resolver. Running lookups keep the resolver they copied
// at start.
void TskIPInfo::SetResolver(std::shared_ptr<IHostResolver> resolver)
{
    FResolver = resolver ? std::move(resolver) : SystemHostResolver();
}

std::unique_ptr<EskBase> TskIPInfo::CreateComponentException(int code, const QString& text) const
{
    return std::make_unique<EskIPInfo>(code, text);
}

// Each setter acts as an assignment would, so copying can start lookups of the source's address,
// name, port and service name on this component. SetHostName also resets the address just copied,
// and SetServiceName resets the port.
void TskIPInfo::CloneFromComponent(const TskBase& source)
{
    CWinsock::CloneFromComponent(source);
    if (auto* s = dynamic_cast<const TskIPInfo*>(&source)) {
        FResolver = s->FResolver;
        SetPendingRequests(s->PendingRequests());
        SetHostAddress(s->HostAddress());
        SetHostName(s->HostName());
        SetServicePort(s->ServicePort());
        SetServiceProtocol(s->ServiceProtocol());
        SetServiceName(s->ServiceName());
        OnRequestComplete = s->OnRequestComplete;
    }
}

// ---- starting lookups ---------------------------------------------------------------

bool TskIPInfo::ClearAndCheckQueue()
{
    // The error is cleared first, so a refusal is the only error left. With 96 lookups queued, the
    // new one is refused and no property changes.
    ClearError();
    if (int(FQueue.size()) >= MaxPendingRequests) {
        SetError(kQueueFull, QStringLiteral("Request queue is full."));
        return false;
    }
    return true;
}

void TskIPInfo::SetHostAddress(const QString& text)
{
    if (!ClearAndCheckQueue())
        return;
    // An empty text only resets the address; the name and aliases are kept and no lookup starts.
    if (text.isEmpty()) {
        FHostAddress = QStringLiteral("0.0.0.0");
        return;
    }
    in_addr a{};
    const QByteArray t = text.toLatin1();
    // More than 15 characters cannot be a dotted quad. inet_pton then accepts only the full
    // four-part form, so "10.1" is refused.
    if (text.size() > 15 || ::inet_pton(AF_INET, t.constData(), &a) != 1) {
        SetError(kInvalidArgument);
        return;
    }
    FOtherAddresses.clear();
    FHostName.clear();
    FHostAliases.clear();
    char dotted[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, dotted, sizeof dotted);
    FHostAddress = QString::fromLatin1(dotted);
    // The address goes to the resolver in network byte order.
    Start(TKind::HostByAddress, QString(), a.s_addr, 0);
}

void TskIPInfo::SetHostName(const QString& text)
{
    if (!ClearAndCheckQueue())
        return;
    // The address and lists are reset even when the name is empty, so stale results never mix with
    // the new name.
    FHostAddress = QStringLiteral("0.0.0.0");
    FHostAliases.clear();
    FOtherAddresses.clear();
    if (text.isEmpty()) {
        FHostName.clear();
        return;
    }
    FHostName = text.left(MaxHostNameLength);
    Start(TKind::HostByName, FHostName, 0, 0);
}

void TskIPInfo::SetServicePort(quint16 port)
{
    if (!ClearAndCheckQueue())
        return;
    FServiceName.clear();
    FServiceAliases.clear();
    FServicePort = port;
    // Port 0 clears the service name without a lookup.
    if (port != 0)
        Start(TKind::ServiceByPort, QString(), 0, port);
}

void TskIPInfo::SetServiceName(const QString& text)
{
    if (!ClearAndCheckQueue())
        return;
    FServiceAliases.clear();
    FServicePort = 0;
    // A text longer than 24 characters is cut to 23: a 30-character name keeps 23, while a
    // 24-character name is kept whole.
    FServiceName = text.size() > kMaxServiceName ? text.left(kMaxServiceName - 1) : text;
    if (!FServiceName.isEmpty())
        Start(TKind::ServiceByName, FServiceName, 0, 0);
}

void TskIPInfo::SetServiceProtocol(const QString& text) { FServiceProtocol = text.left(MaxProtocolLength); }

// FCounter wraps from 65535 to 0, and 0 is skipped, so the next number is 1.
quint16 TskIPInfo::NextRequestId()
{
    // Numbers of lookups whose result has not come back yet are never given out again, so
    // a late result can never be taken for a newer lookup's.
    do
        ++FCounter;
    while (FCounter == 0 || FInFlight.count(FCounter));
    return FCounter;
}

void TskIPInfo::Start(TKind kind, const QString& text, uint32_t address, quint16 port)
{
    // If Winsock is not loaded, the error is 10093 and nothing is queued, but the properties the
    // setter already reset stay reset.
    if (!WinsockLoaded()) {
        SetError(kNotLoaded);
        return;
    }
    const quint16 id = NextRequestId();
    FQueue.push_back(id);
    FInFlight.insert(id);
    FLastRequestID = id;
    // The worker uses only these copies and the captured values, never the component, so later
    // changes to the resolver or protocol do not affect it.
    std::shared_ptr<IHostResolver> resolver = FResolver;
    std::shared_ptr<TSink> sink = FSink;
    const QString protocol = FServiceProtocol;
    LookupPool().start([=] {
        TResult r;
        switch (kind) {
        case TKind::HostByName: r.Code = resolver->HostByName(text, r.Host); break;
        case TKind::HostByAddress: r.Code = resolver->HostByAddress(address, r.Host); break;
        case TKind::ServiceByName: r.Code = resolver->ServiceByName(text, protocol, r.Service); break;
        case TKind::ServiceByPort: r.Code = resolver->ServiceByPort(port, protocol, r.Service); break;
        }
        // The lock is held while posting, so the destructor cannot clear Target between the check
        // and the post.
        std::lock_guard<std::mutex> g(sink->Lock);
        if (TskIPInfo* target = sink->Target)
            QMetaObject::invokeMethod(target, [target, id, kind, r] { target->Deliver(id, kind, r); },
                                      Qt::QueuedConnection);
    });
}

void TskIPInfo::SetPendingRequests(quint16 n)
{
    // The lookups themselves cannot be stopped; their results are dropped when they come.
    if (n < FQueue.size())
        FQueue.resize(n);
}

// ---- results --------------------------------------------------------------------------

bool TskIPInfo::TakeFromQueue(quint16 id)
{
    const auto it = std::find(FQueue.begin(), FQueue.end(), id);
    if (it == FQueue.end())
        return false;
    FQueue.erase(it);
    return true;
}

void TskIPInfo::Deliver(quint16 id, TKind kind, const TResult& result)
{
    // The number leaves FInFlight before the queue check, so even a cancelled lookup's number
    // becomes free to reuse.
    FInFlight.erase(id);
    if (!TakeFromQueue(id)) {
        FireError(kUnknownRequest, QStringLiteral("Message for unknown request."));
        return;
    }
    // A failed lookup leaves the properties as the setter left them but still reports its code.
    if (result.Code == 0) {
        if (kind == TKind::HostByName || kind == TKind::HostByAddress) {
            const QStringList& all = result.Host.Addresses;
            FHostAddress = all.isEmpty() ? QStringLiteral("0.0.0.0") : all.first();
            FHostName = result.Host.Name;
            FHostAliases = result.Host.Aliases;
            FOtherAddresses.clear();
            for (int i = 1; i < all.size(); ++i)
                if (all[i] != FHostAddress && !FOtherAddresses.contains(all[i]))
                    FOtherAddresses << all[i];
        } else {
            FServicePort = result.Service.Port;
            FServiceName = result.Service.Name;
            // An empty protocol in the result keeps the one the lookup asked for.
            if (!result.Service.Protocol.isEmpty())
                FServiceProtocol = result.Service.Protocol.left(MaxProtocolLength);
            FServiceAliases = result.Service.Aliases;
        }
    }
    FireRequestComplete(id, result.Code);
}

void TskIPInfo::FireRequestComplete(int requestId, int statusCode)
{
    if (OnRequestComplete)
        OnRequestComplete(this, requestId & 0xFFFF, statusCode, FormatErrorText(statusCode));
}
