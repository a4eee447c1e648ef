/*
 * Sends and receives ICMP messages on an IPv4 socket driven by Qt socket notifiers. SetActive
 * opens the socket, first as a datagram ICMP socket and otherwise as a raw one, applies the stored
 * buffer and routing options, and optionally connects it to RemoteHost. SetDataToSend wraps data
 * in an ICMP message, and OnReadyToSend fires once after opening and again after a send that would
 * block. Arriving messages are read in ReceiveLoop, parsed and passed to OnDataIn. FGeneration is
 * raised on each open and reset so that queued callbacks from an earlier socket do nothing.
 * FReading and FClosePending defer a Close requested from inside a read until the read loop is
 * left.
 */
#include "net/SkICMPPort.h"
#include "net/IcmpMessage.h"

#include <QMetaObject>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace {
constexpr int kWouldBlock = 10035;
constexpr int kNotSocket = 10038;
constexpr int kFamilyNotSupported = 10047;
constexpr int kNotLoaded = 10093;
// Room for the IPv4 header (with options) a raw socket puts in front of each message.
constexpr int kIpHeaderRoom = 60;
// Messages read per notification before other events get their turn, and at most when closing.
constexpr int kMaxReadsPerNotification = 64;
constexpr int kMaxFinalReads = 256;
} // namespace

TskICMPPort::TskICMPPort(QObject* owner) : CWinsock(owner) {}

TskICMPPort::~TskICMPPort()
{
    SetRaiseErrors(false);
    // Errors are silenced and the socket is closed directly, with no final read, so no event or
    // exception comes from a component being destroyed.
    DropNotifiers();
    if (FSocket >= 0)
        Api().closesocket(FSocket);
    FSocket = -1;
}

std::unique_ptr<EskBase> TskICMPPort::CreateComponentException(int code, const QString& text) const
{
    return std::make_unique<EskICMPPort>(code, text);
}

void TskICMPPort::CloneFromComponent(const TskBase& source)
{
    CWinsock::CloneFromComponent(source);
    if (auto* s = dynamic_cast<const TskICMPPort*>(&source)) {
        FInBufferSize = s->FInBufferSize;
        FInBufferSet = s->FInBufferSet;
        FOutBufferSize = s->FOutBufferSize;
        FOutBufferSet = s->FOutBufferSet;
        FRemoteAddr = s->FRemoteAddr;
        // UseConnection and MaxMessageSize are copied only while this port is closed, matching
        // their setters, which refuse changes while it is active.
        if (FSocket < 0) {
            FUseConnection = s->FUseConnection;
            FMaxMessageSize = s->FMaxMessageSize;
        }
        FMessageType = s->FMessageType;
        FMessageSubType = s->FMessageSubType;
        OnDataIn = s->OnDataIn;
        OnReadyToSend = s->OnReadyToSend;
    }
}

void TskICMPPort::SetWinsockLoaded(bool on)
{
    // An open socket is closed before the socket layer is unloaded, and any error from that close
    // is not raised.
    if (!on && FSocket >= 0)
        WithoutRaise([&] { Close(); return 0; });
    CWinsock::SetWinsockLoaded(on);
}

// ---- properties -------------------------------------------------------------------

void TskICMPPort::SetLocalHost(const QString& text)
{
    ClearError();
    // The value is never stored. The only effect is the error when a non-empty host is given while
    // the socket is open.
    if (!text.isEmpty() && FSocket >= 0)
        SetError(107, QStringLiteral("You cannot change the LocalHost at this time. A connection is in progress."));
}

void TskICMPPort::SetInBufferSize(int size)
{
    ClearError();
    // The size is stored and marked as set even when the socket is closed, so ApplyOptions applies
    // it at the next open.
    FInBufferSize = size;
    FInBufferSet = true;
    if (FSocket >= 0 && Api().setsockopt(FSocket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0) {
        const int code = Api().WSAGetLastError();
        int actual = 0;
        socklen_t len = sizeof actual;
        // When the system refuses the size, the property reports the size actually in force, and
        // the refusal is still raised.
        if (Api().getsockopt(FSocket, SOL_SOCKET, SO_RCVBUF, &actual, &len) == 0)
            FInBufferSize = actual;
        SetError(code);
    }
}

void TskICMPPort::SetOutBufferSize(int size)
{
    ClearError();
    FOutBufferSize = size;
    FOutBufferSet = true;
    if (FSocket >= 0 && Api().setsockopt(FSocket, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) {
        const int code = Api().WSAGetLastError();
        int actual = 0;
        socklen_t len = sizeof actual;
        if (Api().getsockopt(FSocket, SOL_SOCKET, SO_SNDBUF, &actual, &len) == 0)
            FOutBufferSize = actual;
        SetError(code);
    }
}

QString TskICMPPort::RemoteHost() const
{
    if (FRemoteAddr == 0)
        return {};
    char text[16];
    return Api().inet_ntoa(FRemoteAddr, text) ? QString::fromLatin1(text) : QString();
}

void TskICMPPort::SetRemoteHost(const QString& host)
{
    ClearError();
    if (FUseConnection && FSocket >= 0) {
        SetError(114, QStringLiteral("Cannot change RemoteHost when UseConnection is set and skICMPPort is Active."));
        return;
    }
    if (host.isEmpty()) {
        FRemoteAddr = 0;
        return;
    }
    // The broadcast address is taken as is because inet_addr returns INADDR_NONE for it, the same
    // value it returns for a failed parse.
    if (host == QLatin1String("255.255.255.255")) {
        FRemoteAddr = INADDR_BROADCAST;
        return;
    }
    const QByteArray h = host.toUtf8();
    in6_addr v6{};
    // An IPv6 literal clears the address and fails with the family-not-supported code, since only
    // IPv4 sockets are opened.
    if (::inet_pton(AF_INET6, h.constData(), &v6) == 1) {
        FRemoteAddr = 0;
        SetError(kFamilyNotSupported);
        return;
    }
    uint32_t a = Api().inet_addr(h.constData());
    // The name is looked up only when the text is not a dotted address. A failed lookup clears the
    // address, and the not-loaded code is not set as an error.
    if (a == INADDR_NONE && Api().gethostbyname(h.constData(), &a) != 0) {
        FRemoteAddr = 0;
        const int code = Api().WSAGetLastError();
        if (code != kNotLoaded)
            SetError(code);
        return;
    }
    FRemoteAddr = a;
}

void TskICMPPort::SetUseConnection(bool on)
{
    ClearError();
    if (FSocket >= 0) {
        SetError(117, QStringLiteral("Cannot change UseConnection option while skICMPPort is Active."));
        return;
    }
    FUseConnection = on;
}

void TskICMPPort::SetMaxMessageSize(int n)
{
    // The range is checked before ClearError and even while the socket is open, so an out-of-range
    // value throws regardless of state.
    if (n < 32 || n > 0xFFFF)
        throw Exception(QStringLiteral("Invalid value"));
    ClearError();
    if (FSocket >= 0) {
        SetError(112, QStringLiteral("Cannot change MaxPacketSize while skICMPPort is Active."));
        return;
    }
    FMaxMessageSize = n;
}

// ---- opening and closing ----------------------------------------------------------------

int TskICMPPort::OpenSocket()
{
    // FDatagram records which kind of socket opened. A raw socket delivers the IP header in front
    // of each message, which changes the receive buffer size and how replies are parsed. When both
    // attempts fail, the error code is the one from the raw attempt.
    int fd = Api().socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    FDatagram = fd >= 0;
    if (fd < 0)
        fd = Api().socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    return fd;
}

void TskICMPPort::ApplyOptions()
{
    // Option failures do not fail the open. Buffer sizes that were set are reapplied to the new
    // socket.
    WithoutRaise([&] {
        if (FInBufferSet)
            SetInBufferSize(FInBufferSize);
        if (FOutBufferSet)
            SetOutBufferSize(FOutBufferSize);
        int dontRoute = FDontRoute ? 1 : 0;
        if (Api().setsockopt(FSocket, SOL_SOCKET, SO_DONTROUTE, &dontRoute, sizeof dontRoute) != 0) {
            socklen_t len = sizeof dontRoute;
            // If SO_DONTROUTE cannot be set, FDontRoute is corrected to the value the socket
            // actually has.
            if (Api().getsockopt(FSocket, SOL_SOCKET, SO_DONTROUTE, &dontRoute, &len) == 0)
                FDontRoute = dontRoute != 0;
        }
        int broadcast = 1;
        Api().setsockopt(FSocket, SOL_SOCKET, SO_BROADCAST, &broadcast, sizeof broadcast);
        return 0;
    });
}

void TskICMPPort::SetActive(bool on)
{
    if (!on) {
        Close();
        return;
    }
    ClearError();
    if (FSocket >= 0) {
        SetError(104, QStringLiteral("Already connected. If you want to reconnect, close the current connection first."));
        return;
    }
    FClosePending = false;
    const int fd = OpenSocket();
    if (fd < 0) {
        SetError(Api().WSAGetLastError());
        return;
    }
    FSocket = fd;
    // The new generation makes callbacks still queued for an earlier socket return without acting.
    ++FGeneration;
    ApplyOptions();
    if (FUseConnection) {
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_addr.s_addr = FRemoteAddr;
        if (Api().connect(fd, &remote) != 0) {
            const int code = Api().WSAGetLastError();
            // A connect reported as would-block is treated as started. Any other failure closes
            // the socket through Reset before the error is set.
            if (code != kWouldBlock) {
                Reset();
                SetError(code);
                return;
            }
        }
    }
    OpenNotifiers();
    // The socket can take data at once: say so from the event loop.
    const quint64 g = FGeneration;
    QMetaObject::invokeMethod(this, [this, g] { OnWritable(g); }, Qt::QueuedConnection);
}

void TskICMPPort::OpenNotifiers()
{
    DropNotifiers();
    const quint64 g = FGeneration;
    FReadNotifier = new QSocketNotifier(qintptr(FSocket), QSocketNotifier::Read, this);
    connect(FReadNotifier, &QSocketNotifier::activated, this, [this, g] { OnReadable(g); });
    FWriteNotifier = new QSocketNotifier(qintptr(FSocket), QSocketNotifier::Write, this);
    // The write notifier stays off until a send would block. If it were left on, it would keep
    // firing while the socket is writable.
    FWriteNotifier->setEnabled(false);
    connect(FWriteNotifier, &QSocketNotifier::activated, this, [this, g] { OnWritable(g); });
}

void TskICMPPort::DropNotifiers()
{
    for (QPointer<QSocketNotifier>* n : {&FReadNotifier, &FWriteNotifier}) {
        if (*n) {
            (*n)->setEnabled(false);
            (*n)->disconnect(this);
            (*n)->deleteLater();
        }
        *n = nullptr;
    }
}

void TskICMPPort::Close()
{
    if (FSocket < 0) {
        Reset();
        return;
    }
    // A Close requested while messages are being read, for example from an OnDataIn handler, is
    // only marked. OnReadable or ReceiveLoop finishes it once the read has unwound.
    if (FReading) {
        FClosePending = true;
        if (FReadNotifier)
            FReadNotifier->setEnabled(false);
        return;
    }
    DropNotifiers();
    // Messages already waiting are delivered before the socket goes, up to 256 of them. FReading
    // makes a nested Close made during this drain defer instead of recursing.
    if (FReceive) {
        FReading = true;
        ReceiveLoop(TReadMode::Final);
        FReading = false;
    }
    Reset();
}

void TskICMPPort::Reset()
{
    DropNotifiers();
    if (FSocket >= 0)
        Api().closesocket(FSocket);
    FSocket = -1;
    // Raising the generation also stops a ReceiveLoop or OnReadable further up the stack from
    // touching the closed socket.
    ++FGeneration;
    FReceive = true;
    FReading = false;
    FClosePending = false;
}

// ---- sending -----------------------------------------------------------------------

void TskICMPPort::SetDataToSend(const char* data, int length)
{
    ClearError();
    // A zero or negative length sends nothing and leaves no error.
    if (length <= 0)
        return;
    if (FSocket < 0) {
        SetError(109, QStringLiteral("skICMPPort must be Active for this operation."));
        return;
    }
    if (length > FMaxMessageSize) {
        SetError(118, QStringLiteral("Message can't be longer than MaxMessageSize."));
        return;
    }
    const QByteArray message = BuildIcmpMessage(FMessageType, FMessageSubType, QByteArray(data, length));
    ssize_t r;
    if (FUseConnection) {
        r = Api().send(FSocket, message.constData(), size_t(message.size()), 0);
    } else {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = FRemoteAddr;
        r = Api().sendto(FSocket, message.constData(), size_t(message.size()), 0, &to);
    }
    if (r < 0) {
        const int code = Api().WSAGetLastError();
        // A send that would block turns on the write notifier, so OnReadyToSend fires when the
        // socket can take data again. The would-block code is still set as the error.
        if (code == kWouldBlock && FWriteNotifier)
            FWriteNotifier->setEnabled(true);
        SetError(code);
    }
}

void TskICMPPort::SetDataToSend(const QByteArray& data) { SetDataToSend(data.constData(), int(data.size())); }

// ---- receiving ---------------------------------------------------------------------

void TskICMPPort::OnWritable(quint64 generation)
{
    if (generation != FGeneration || FSocket < 0)
        return;
    // The notifier is switched off again so OnReadyToSend fires once per blocked send rather than
    // continuously.
    if (FWriteNotifier)
        FWriteNotifier->setEnabled(false);
    FireReadyToSend();
}

void TskICMPPort::OnReadable(quint64 generation)
{
    // FReading blocks re-entry when an OnDataIn handler runs the event loop and the notifier fires
    // again.
    if (generation != FGeneration || FSocket < 0 || !FReceive || FReading)
        return;
    FReading = true;
    ReceiveLoop(TReadMode::Normal);
    // A changed generation means the socket was closed or reopened during the loop, and Reset has
    // already cleared the flags, so they are left alone.
    if (generation == FGeneration) {
        FReading = false;
        if (FClosePending)
            Close();
    }
}

void TskICMPPort::ReceiveLoop(TReadMode mode)
{
    const quint64 g = FGeneration;
    // The buffer holds the largest message plus 4 bytes, plus 60 for the IP header on a raw
    // socket. With MaxMessageSize 1024 that is 1028 bytes for a datagram socket and 1088 for a raw
    // one.
    QByteArray buffer(FMaxMessageSize + 4 + (FDatagram ? 0 : kIpHeaderRoom), '\0');
    // A normal read stops after 64 messages so other events get their turn. If messages remain,
    // the read notifier fires again.
    const int limit = mode == TReadMode::Normal ? kMaxReadsPerNotification : kMaxFinalReads;
    for (int reads = 0; FSocket >= 0 && FReceive && g == FGeneration && reads < limit; ++reads) {
        if (FClosePending && mode == TReadMode::Normal) {
            // FReading is cleared first so that this Close runs at once instead of being deferred
            // again.
            FReading = false;
            Close();
            return;
        }
        sockaddr_in from{};
        const ssize_t r = FUseConnection ? Api().recv(FSocket, buffer.data(), size_t(buffer.size()), 0)
                                         : Api().recvfrom(FSocket, buffer.data(), size_t(buffer.size()), 0, &from);
        // In normal mode a zero-length read closes the port. During the final drain it just ends
        // the drain, because Close is already under way.
        if (r == 0) {
            if (mode == TReadMode::Normal) {
                FReading = false;
                Close();
            }
            return;
        }
        if (r < 0) {
            const int code = Api().WSAGetLastError();
            // Would-block means the queue is empty. Not-a-socket is also passed over silently.
            if (code != kWouldBlock && code != kNotSocket)
                FireError(code, QStringLiteral("Winsock error in recv()"));
            return;
        }
        const TIcmpReceived m = ParseIcmpDatagram(buffer.left(int(r)), !FDatagram);
        // A message the parser rejects ends this round of reading after the error event. Later
        // messages wait for the next notification.
        if (m.Error != 0) {
            FireError(m.Error, QStringLiteral("Message too short."));
            return;
        }
        QString source;
        // A connected socket gets no sender address from recv, so the source reported is
        // RemoteHost.
        if (FUseConnection) {
            source = RemoteHost();
        } else {
            char text[16];
            if (Api().inet_ntoa(from.sin_addr.s_addr, text))
                source = QString::fromLatin1(text);
        }
        FireDataIn(m.Type, m.Code, m.Data, m.Checksum, source);
    }
}

void TskICMPPort::FireDataIn(quint8 type, quint8 code, const QByteArray& data, bool checksum, const QString& source)
{
    if (OnDataIn)
        OnDataIn(this, type, code, data, checksum, source);
}

void TskICMPPort::FireReadyToSend()
{
    if (OnReadyToSend)
        OnReadyToSend(this);
}
