/*
 * CskIPPort is an IPv4 TCP client run by QSocketNotifiers on the owner's event loop.
 * SetConnected(true) checks the remote side, then creates and binds the socket, applies options
 * and starts connect; OnWritable finishes a pending connect from SO_ERROR and fires Connected.
 * Received bytes go from recv into FFifo, and ReadLoop hands out complete lines, or a partial
 * chunk when the buffer is full or the socket closes. FGeneration changes whenever a socket is
 * opened or closed. Every notifier and queued call carries the value it saw, so callbacks for an
 * older socket do nothing. FReading and FClosePending hold back a close asked for inside a DataIn
 * handler until the read loop unwinds.
 */
#include "net/SkIPPort.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/tcp.h>

namespace {
constexpr int kWouldBlock = 10035;
constexpr int kInProgress = 10036;
constexpr int kNotSocket = 10038;
constexpr int kNotConnected = 10057;
constexpr int kNotLoaded = 10093;
// Receives per read notification before the loop yields to other events.
constexpr int kMaxReadsPerNotification = 64;
} // namespace

// Code 0 reads as "OK"; any other code uses the common error text.
QString ConnectDescription(int code)
{
    return code == 0 ? QStringLiteral("OK") : TskBase::FormatErrorText(code);
}

CskIPPort::CskIPPort(QObject* owner) : CWinsock(owner) {}

// This is an abortive close: linger on with timeout 0 resets the connection. It does no final read
// and fires no Disconnected.
CskIPPort::~CskIPPort()
{
    SetRaiseErrors(false);
    DropNotifiers();
    if (FSocket >= 0) {
        FLinger = false;
        ::linger l{1, 0};
        Api().setsockopt(FSocket, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        Api().closesocket(FSocket);
        FSocket = -1;
    }
}

// ---- properties -------------------------------------------------------------------

QString CskIPPort::RemoteHost() const
{
    // 0 means no host, read back as "".
    if (FRemoteAddr == 0)
        return {};
    char text[16];
    return Api().inet_ntoa(FRemoteAddr, text) ? QString::fromLatin1(text) : QString();
}

void CskIPPort::SetRemoteHost(const QString& host)
{
    // Refused while any socket exists, including one still connecting.
    if (FSocket >= 0) {
        SetError(101, QStringLiteral("You cannot change the RemoteHost at this time. A connection is in progress."));
        return;
    }
    if (host.isEmpty()) {
        FRemoteAddr = 0;
        return;
    }
    const QByteArray h = host.toUtf8();
    // INADDR_NONE from inet_addr means the text is not a dotted address, so it is resolved as a
    // host name.
    uint32_t a = Api().inet_addr(h.constData());
    if (a == INADDR_NONE) {
        if (Api().gethostbyname(h.constData(), &a) != 0) {
            FRemoteAddr = 0;
            const int code = Api().WSAGetLastError();
            // A not-loaded failure only clears the address and records no error.
            if (code != kNotLoaded)
                SetError(code);
            return;
        }
    }
    FRemoteAddr = a;
}

void CskIPPort::SetRemotePort(quint16 port)
{
    ClearError();
    if (FSocket >= 0) {
        SetError(100, QStringLiteral("You cannot change the RemotePort at this time. A connection is in progress."));
        return;
    }
    FRemotePort = port;
}

quint16 CskIPPort::LocalPort() const
{
    // While open, this reports the port actually bound, which is the system's choice when
    // FLocalPort is 0.
    if (FSocket >= 0) {
        sockaddr_in a{};
        if (Api().getsockname(FSocket, &a) == 0)
            return ntohs(a.sin_port);
    }
    return FLocalPort;
}

void CskIPPort::SetLocalPort(quint16 port)
{
    ClearError();
    if (FSocket >= 0) {
        SetError(106, QStringLiteral("You cannot change the LocalPort at this time. A connection is in progress."));
        return;
    }
    FLocalPort = port;
}

void CskIPPort::SetInBufferSize(int size)
{
    ClearError();
    // The size and flag are stored even while closed, so SetConnected applies them. On failure,
    // FInBufferSize takes the size the system reports.
    FInBufferSize = size;
    FInBufferSet = true;
    if (FSocket >= 0 && Api().setsockopt(FSocket, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0) {
        const int code = Api().WSAGetLastError();
        int actual = 0;
        socklen_t len = sizeof actual;
        if (Api().getsockopt(FSocket, SOL_SOCKET, SO_RCVBUF, &actual, &len) == 0)
            FInBufferSize = actual;
        SetError(code);
    }
}

void CskIPPort::SetOutBufferSize(int size)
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

void CskIPPort::SetLinger(bool on)
{
    ClearError();
    // While closed, the value is only stored and is applied at connect. If setsockopt fails,
    // FLinger keeps its old value.
    if (FSocket < 0) {
        FLinger = on;
        return;
    }
    // Linger true: a close delivers pending data in the background; false: a close resets.
    ::linger l{on ? 0 : 1, 0};
    if (Api().setsockopt(FSocket, SOL_SOCKET, SO_LINGER, &l, sizeof l) == 0)
        FLinger = on;
    else
        SetError(Api().WSAGetLastError());
}

void CskIPPort::SetKeepAlive(bool on)
{
    ClearError();
    // The value is stored first, so it applies at the next connect even when no socket is open. On
    // failure it is read back from the socket.
    FKeepAlive = on;
    int v = on ? 1 : 0;
    if (FSocket >= 0 && Api().setsockopt(FSocket, SOL_SOCKET, SO_KEEPALIVE, &v, sizeof v) != 0) {
        const int code = Api().WSAGetLastError();
        int actual = 0;
        socklen_t len = sizeof actual;
        if (Api().getsockopt(FSocket, SOL_SOCKET, SO_KEEPALIVE, &actual, &len) == 0)
            FKeepAlive = actual != 0;
        SetError(code);
    }
}

void CskIPPort::SetEOL(const QByteArray& eol)
{
    ClearError();
    FFifo.SetEOL(eol);
    // The queued read splits data already held in FFifo with the new EOL.
    if (FConnected)
        PostRead();
}

void CskIPPort::SetMaxLineLength(int n)
{
    ClearError();
    // Values under 255 throw before the socket check. The capacity cannot change while a socket is
    // open.
    if (n < 255)
        throw Exception(QStringLiteral("Invalid value"));
    if (FSocket >= 0) {
        SetError(112, QStringLiteral("You cannot change MaxLineLength at this time. A connection is in progress."));
        return;
    }
    FFifo.SetCapacity(n);
}

void CskIPPort::SetAcceptData(bool on)
{
    FAcceptData = on;
    // Pausing disables the reader. Resuming also posts a read so data already held in FFifo
    // arrives without waiting for new bytes.
    if (FReadNotifier)
        FReadNotifier->setEnabled(on && FConnected);
    if (on && FConnected)
        PostRead();
}

QString CskIPPort::LocalHost() const
{
    if (FConnected && FSocket >= 0) {
        sockaddr_in a{};
        char text[16];
        if (Api().getsockname(FSocket, &a) == 0 && Api().inet_ntoa(a.sin_addr.s_addr, text))
            return QString::fromLatin1(text);
    }
    return CWinsock::LocalHost();
}

void CskIPPort::CloneFromComponent(const TskBase& source)
{
    CWinsock::CloneFromComponent(source);
    if (auto* s = dynamic_cast<const CskIPPort*>(&source)) {
        FRemotePort = s->FRemotePort;
        FLocalPort = s->FLocalPort;
        FRemoteAddr = s->FRemoteAddr;
        FInBufferSize = s->FInBufferSize;
        FInBufferSet = s->FInBufferSet;
        FOutBufferSize = s->FOutBufferSize;
        FOutBufferSet = s->FOutBufferSet;
        FLinger = s->FLinger;
        FKeepAlive = s->FKeepAlive;
        FFifo.SetEOL(s->FFifo.EOL());
        FFifo.SetAnyOfEOL(s->FFifo.AnyOfEOL());
        // The line capacity is copied only while no socket is open, matching SetMaxLineLength.
        if (FSocket < 0)
            FFifo.SetCapacity(s->FFifo.Capacity());
    }
}

void CskIPPort::SetWinsockLoaded(bool on)
{
    // The socket is closed quietly before the base class unloads.
    if (!on && FSocket >= 0)
        WithoutRaise([&] { return CloseConnection(0); });
    CWinsock::SetWinsockLoaded(on);
}

// ---- connecting and closing -----------------------------------------------------------

void CskIPPort::ApplySocketOptions()
{
    // Individual option failures neither raise nor stop the rest. Keep-alive and linger are always
    // applied, the buffer sizes only once set, and the last two options unconditionally with their
    // results ignored.
    WithoutRaise([&] {
        SetKeepAlive(FKeepAlive);
        SetLinger(FLinger);
        if (FInBufferSet)
            SetInBufferSize(FInBufferSize);
        if (FOutBufferSet)
            SetOutBufferSize(FOutBufferSize);
        int on = 1;
        Api().setsockopt(FSocket, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
        Api().setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return 0;
    });
}

void CskIPPort::SetConnected(bool on)
{
    if (!on) {
        // A failure of closesocket is recorded as the error.
        const int code = CloseConnection(0);
        if (code != 0)
            SetError(code);
        return;
    }
    ClearError();
    if (FSocket >= 0) {
        SetError(104, QStringLiteral("Already connected. If you want to reconnect, close the current connection first."));
        return;
    }
    // Held data and a close pending from the previous socket are discarded.
    FClosePending = false;
    FFifo.Clear();
    if (FRemoteAddr == 0 || FRemoteAddr == INADDR_NONE) {
        SetError(102, QStringLiteral("The RemoteHost address is invalid (0.0.0.0)."));
        return;
    }
    if (FRemotePort == 0) {
        SetError(116, QStringLiteral("RemotePort can't be zero. Please specify a valid service port number."));
        return;
    }
    FConnected = false;
    const int fd = Api().socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        SetError(Api().WSAGetLastError());
        return;
    }
    // FSocket and the generation are set before bind, so ResetSocketState closes this fd on any
    // later failure and callbacks of an older socket are ignored.
    FSocket = fd;
    ++FGeneration;
    FLastActivity = MonotonicMs();
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The socket binds to any local address; port 0 lets the system choose.
    local.sin_port = htons(FLocalPort);
    if (Api().bind(fd, &local) != 0) {
        const int code = Api().WSAGetLastError();
        ResetSocketState();
        SetError(code);
        return;
    }
    ApplySocketOptions();
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(FRemotePort);
    remote.sin_addr.s_addr = FRemoteAddr;
    // FConnecting is set before connect, so OnWritable treats the first writable event as the
    // connect's end. The reader stays off because FConnected is false.
    FConnecting = true;
    OpenNotifiers();
    if (Api().connect(fd, &remote) != 0) {
        const int code = Api().WSAGetLastError();
        if (code != kWouldBlock && code != kInProgress) {
            ResetSocketState();
            SetError(code);
            return;
        }
        // A connect still in progress is not an error; the write notifier reports its completion.
        ClearError();
        WantWrite(true);
    } else {
        // Connected at once: report it from the event loop, as a late connect would be.
        const quint64 g = FGeneration;
        // If the socket is closed before this runs, the captured generation no longer matches and
        // the call does nothing.
        QMetaObject::invokeMethod(this, [this, g] { OnWritable(g); }, Qt::QueuedConnection);
    }
}

void CskIPPort::AdoptSocket(int fd)
{
    // The given socket counts as connected at once and no Connected event fires.
    FSocket = fd;
    ++FGeneration;
    FClosePending = false;
    FFifo.Clear();
    ApplySocketOptions();
    FConnected = true;
    FConnecting = false;
    FLastActivity = MonotonicMs();
    OpenNotifiers();
}

void CskIPPort::OpenNotifiers()
{
    // Old notifiers go first. Both new ones capture the current generation, and the writer stays
    // off until WantWrite.
    DropNotifiers();
    const quint64 g = FGeneration;
    FReadNotifier = new QSocketNotifier(qintptr(FSocket), QSocketNotifier::Read, this);
    FReadNotifier->setEnabled(FConnected && FAcceptData);
    connect(FReadNotifier, &QSocketNotifier::activated, this, [this, g] { OnReadable(g); });
    FWriteNotifier = new QSocketNotifier(qintptr(FSocket), QSocketNotifier::Write, this);
    FWriteNotifier->setEnabled(false);
    connect(FWriteNotifier, &QSocketNotifier::activated, this, [this, g] { OnWritable(g); });
}

void CskIPPort::DropNotifiers()
{
    // deleteLater and disconnect are used because this can run inside a notifier's own activated
    // handler, where deleting it at once is not allowed.
    for (QPointer<QSocketNotifier>* n : {&FReadNotifier, &FWriteNotifier}) {
        if (*n) {
            (*n)->setEnabled(false);
            (*n)->disconnect(this);
            (*n)->deleteLater();
        }
        *n = nullptr;
    }
}

void CskIPPort::WantWrite(bool on)
{
    if (FWriteNotifier)
        FWriteNotifier->setEnabled(on);
}

void CskIPPort::PostRead()
{
    const quint64 g = FGeneration;
    QMetaObject::invokeMethod(this, [this, g] { OnReadable(g); }, Qt::QueuedConnection);
}

void CskIPPort::OnWritable(quint64 generation)
{
    if (generation != FGeneration || FSocket < 0)
        return;
    // The writer is switched off on every event; SendData turns it on again after a would-block.
    WantWrite(false);
    if (FConnecting) {
        FConnecting = false;
        int err = 0;
        socklen_t len = sizeof err;
        int code = 0;
        if (Api().getsockopt(FSocket, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            code = Api().WSAGetLastError();
        else
            code = WinsockCodeFromErrno(err);
        // On failure the socket is reset before Connected fires, so the handler sees a closed port
        // along with the code.
        FConnected = true;
        FLastActivity = MonotonicMs();
        if (code == 0 && FReadNotifier)
            FReadNotifier->setEnabled(FAcceptData);
        if (code != 0) {
            FConnected = false;
            ResetSocketState();
        }
        FireConnected(code);
        return;
    }
    FireReadyToSend();
}

void CskIPPort::OnReadable(quint64 generation)
{
    if (generation != FGeneration)
        return;
    ReadNow();
}

void CskIPPort::ReadNow()
{
    // FReading blocks a nested entry, for example from an event loop run inside a DataIn handler.
    if (FSocket < 0 || !FConnected || !FAcceptData || FReading)
        return;
    const quint64 generation = FGeneration;
    FReading = true;
    ReadLoop(TReadMode::Normal);
    // A changed generation means the socket was closed or replaced during the loop, and
    // ResetSocketState has already cleared FReading.
    if (generation == FGeneration) {
        FReading = false;
        // A close asked for while the loop was delivering, which it did not reach.
        if (FClosePending)
            CloseConnection(0);
    }
}

qint64 CskIPPort::MonotonicMs()
{
    // Milliseconds since the first call, from a timer started once.
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// Complete lines come out first, then the rest as one partial chunk. Held data is consumed even
// when quiet or paused, only without events.
void CskIPPort::DeliverHeld(bool quiet)
{
    QByteArray line;
    while (FFifo.ReadLine(&line))
        if (!quiet && FAcceptData)
            FireDataIn(line, true);
    if (!FFifo.Empty()) {
        line = FFifo.ReadAll();
        if (!quiet && FAcceptData)
            FireDataIn(line, false);
    }
}

void CskIPPort::ReadLoop(TReadMode mode)
{
    // Every handler may close, reconnect or pause, so the generation and FAcceptData are checked
    // after each delivery.
    const quint64 g = FGeneration;
    int reads = 0;
    while (FSocket >= 0 && g == FGeneration) {
        if (!FAcceptData)
            return;
        QByteArray line;
        while (FFifo.ReadLine(&line)) {
            FireDataIn(line, true);
            if (g != FGeneration || !FAcceptData)
                return;
        }
        // The buffer is full and holds no EOL. With capacity 255, for example, 255 bytes without
        // an EOL arrive as one chunk with eol false.
        if (FFifo.FreeRoom() == 0) {
            if (!FFifo.Empty())
                FireDataIn(FFifo.ReadAll(), false);
            if (g != FGeneration || !FAcceptData)
                return;
            continue;
        }
        // FReading is cleared first, so CloseConnection closes now instead of deferring again.
        if (FClosePending && mode == TReadMode::Normal) {
            FReading = false;
            CloseConnection(0);
            return;
        }
        // The cap applies only in Normal mode; the final read is not limited.
        if (mode == TReadMode::Normal && ++reads > kMaxReadsPerNotification)
            return; // the notifier fires again while data is waiting
        int room = 0;
        char* at = FFifo.WritePointer(&room);
        const ssize_t r = Api().recv(FSocket, at, size_t(room), 0);
        if (r > 0)
            FLastActivity = MonotonicMs();
        // r == 0 means the peer closed. In Final mode a single recv is made whatever its result,
        // any bytes are kept, and everything held is delivered.
        if (r == 0 || mode == TReadMode::Final) {
            if (r > 0)
                FFifo.Commit(int(r));
            // Paused data is dropped without events.
            const bool quiet = !FAcceptData;
            DeliverHeld(quiet);
            if (mode == TReadMode::Final || g != FGeneration)
                return;
            FReading = false;
            CloseConnection(0);
            return;
        }
        if (r < 0) {
            const int code = Api().WSAGetLastError();
            // Would-block means the socket is drained, and not-socket is ignored. Any other error
            // is reported and the connection closes with that code, unless a handler already
            // changed the socket.
            if (code != kWouldBlock && code != kNotSocket) {
                FireError(code, QStringLiteral("Winsock error in recv() "));
                if (g == FGeneration) {
                    FReading = false;
                    CloseConnection(code);
                }
            }
            return;
        }
        FFifo.Commit(int(r));
    }
}

int CskIPPort::CloseConnection(int code)
{
    // With no socket this only resets the state; no Disconnected fires.
    if (FSocket < 0) {
        ResetSocketState();
        return 0;
    }
    // Inside the read loop the close is only recorded; ReadLoop or ReadNow performs it once the
    // deliveries unwind.
    if (FReading) {
        FClosePending = true;
        if (FReadNotifier)
            FReadNotifier->setEnabled(false);
        return 0;
    }
    DropNotifiers();
    // A final read delivers the data still waiting, which may run DataIn handlers.
    if (FAcceptData && FConnected) {
        FReading = true;
        ReadLoop(TReadMode::Final);
        FReading = false;
        if (FSocket < 0)
            return 0;
    }
    const int r = Api().closesocket(FSocket);
    const int closeCode = r != 0 ? Api().WSAGetLastError() : 0;
    FSocket = -1;
    ++FGeneration;
    const bool wasConnected = FConnected;
    ResetSocketState();
    // Disconnected fires only for an established connection, not for one still connecting. The
    // returned value is the closesocket result, not `code`.
    if (wasConnected)
        FireDisconnected(code);
    return closeCode;
}

// The socket closes without any event, and FAcceptData is reset to true for the next connection.
void CskIPPort::ResetSocketState()
{
    DropNotifiers();
    if (FSocket >= 0) {
        Api().closesocket(FSocket);
        FSocket = -1;
        ++FGeneration;
    }
    FConnected = false;
    FConnecting = false;
    FBytesSent = 0;
    FAcceptData = true;
    FReading = false;
    FClosePending = false;
}

// ---- sending -----------------------------------------------------------------------

int CskIPPort::SendData(const char* data, int length, int flags)
{
    // The last error is set to 10057 and returned, but only SetDataToSend records it with
    // SetError.
    if (!FConnected || FSocket < 0) {
        Api().WSASetLastError(kNotConnected);
        FBytesSent = 0;
        return kNotConnected;
    }
    if (length <= 0) {
        FBytesSent = 0;
        return 0;
    }
    const ssize_t r = Api().send(FSocket, data, size_t(length), flags);
    if (r < 0) {
        FBytesSent = 0;
        const int code = Api().WSAGetLastError();
        // The writer is enabled so ReadyToSend fires once the socket can take data again.
        if (code == kWouldBlock)
            WantWrite(true);
        return code;
    }
    FBytesSent = int(r);
    if (r > 0)
        FLastActivity = MonotonicMs();
    // Partial send: if 1000 of 4000 bytes are taken, FBytesSent is 1000 and would-block is
    // returned, so the caller resends from byte 1000 after ReadyToSend.
    if (r < length) {
        Api().WSASetLastError(kWouldBlock);
        WantWrite(true);
        return kWouldBlock;
    }
    return 0;
}

void CskIPPort::SetDataToSend(const char* data, int length)
{
    ClearError();
    const int code = SendData(data, length);
    if (code != 0)
        SetError(code);
}

void CskIPPort::SetDataToSend(const QByteArray& data) { SetDataToSend(data.constData(), int(data.size())); }

// ---- TskIPPort ---------------------------------------------------------------------

std::unique_ptr<EskBase> TskIPPort::CreateComponentException(int code, const QString& text) const
{
    return std::make_unique<EskIPPort>(code, text);
}

void TskIPPort::CloneFromComponent(const TskBase& source)
{
    CskIPPort::CloneFromComponent(source);
    if (auto* s = dynamic_cast<const TskIPPort*>(&source)) {
        OnConnected = s->OnConnected;
        OnDisconnected = s->OnDisconnected;
        OnDataIn = s->OnDataIn;
        OnReadyToSend = s->OnReadyToSend;
    }
}

void TskIPPort::FireConnected(int code)
{
    if (OnConnected)
        OnConnected(this, code, ConnectDescription(code));
}

void TskIPPort::FireDisconnected(int code)
{
    if (OnDisconnected)
        OnDisconnected(this, code, ConnectDescription(code));
}

void TskIPPort::FireDataIn(const QByteArray& data, bool eol)
{
    if (OnDataIn)
        OnDataIn(this, data, eol);
}

void TskIPPort::FireReadyToSend()
{
    if (OnReadyToSend)
        OnReadyToSend(this);
}
