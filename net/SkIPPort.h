#pragma once
// CskIPPort / TskIPPort: an event-driven TCP client connection over a non-blocking socket.
// A connect returns at once; its outcome, arriving data, room to send and the end of the
// connection are reported through the fire operations (and TskIPPort's events). Arriving
// bytes collect in a LineFIFO and are handed out line by line when an EOL is set.
#include "net/LineFIFO.h"
#include "net/Winsock.h"
#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>
#include <cstdint>

class CskIPPort : public CWinsock {
    Q_OBJECT
public:
    explicit CskIPPort(QObject* owner = nullptr);
    ~CskIPPort() override;

    QString RemoteHost() const;
    void SetRemoteHost(const QString& host);
    // Network-order remote address (0 = none).
    uint32_t RemoteAddress() const { return FRemoteAddr; }
    void SetRemoteAddress(uint32_t address) { FRemoteAddr = address; }
    quint16 RemotePort() const { return FRemotePort; }
    void SetRemotePort(quint16 port);
    quint16 LocalPort() const;
    void SetLocalPort(quint16 port);

    // Socket buffer sizes. They are applied to a socket only once set explicitly; until
    // then the system's sizes stay in force (and the properties read 2048).
    int InBufferSize() const { return FInBufferSize; }
    void SetInBufferSize(int size);
    int OutBufferSize() const { return FOutBufferSize; }
    void SetOutBufferSize(int size);
    bool Linger() const { return FLinger; }
    void SetLinger(bool on);
    bool KeepAlive() const { return FKeepAlive; }
    void SetKeepAlive(bool on);

    QByteArray EOL() const { return FFifo.EOL(); }
    void SetEOL(const QByteArray& eol);
    bool AnyOfEOL() const { return FFifo.AnyOfEOL(); }
    void SetAnyOfEOL(bool on) { FFifo.SetAnyOfEOL(on); }
    int MaxLineLength() const { return FFifo.Capacity(); }
    void SetMaxLineLength(int n);

    bool AcceptData() const { return FAcceptData; }
    void SetAcceptData(bool on);

    bool Connected() const { return FConnected; }
    virtual void SetConnected(bool on);
    // True while a socket is open (connecting or connected).
    bool SocketOpen() const { return FSocket >= 0; }
    // When bytes last came in or went out on this connection, or it was opened (a
    // monotonic clock in milliseconds, see MonotonicMs).
    qint64 LastActivity() const { return FLastActivity; }
    static qint64 MonotonicMs();

    // Sends through SetError (a partial send raises 10035 by default).
    void SetDataToSend(const QByteArray& data);
    void SetDataToSend(const char* data, int length);
    int BytesSent() const { return FBytesSent; }
    // The same send answering its code without SetError.
    int SendData(const char* data, int length, int flags = 0);

    QString LocalHost() const override;
    void CloneFromComponent(const TskBase& source) override;
    // Unloading closes an open socket first, while the real calls are still bound.
    void SetWinsockLoaded(bool on) override;

protected:
    enum class TReadMode { Normal, Final };
    virtual void FireConnected(int code) {}
    virtual void FireDisconnected(int code) {}
    virtual void FireDataIn(const QByteArray& data, bool eol) {}
    virtual void FireReadyToSend() {}

    int Socket() const { return FSocket; }
    quint64 Generation() const { return FGeneration; }
    // Takes over an accepted, connected socket.
    void AdoptSocket(int fd);
    int CloseConnection(int code);
    void ResetSocketState();
    void ReadLoop(TReadMode mode);
    // Reads and delivers what has arrived now, as a read notification would.
    void ReadNow();
    // Takes the bytes held in the line buffer (a line whose end has not come yet).
    QByteArray TakeHeldData() { return FFifo.ReadAll(); }
    // Queues a read notification for the current socket.
    void PostRead();
    void ApplySocketOptions();

private:
    void OpenNotifiers();
    void DropNotifiers();
    void OnReadable(quint64 generation);
    void OnWritable(quint64 generation);
    void WantWrite(bool on);
    void DeliverHeld(bool quiet);

    int FSocket = -1;
    quint64 FGeneration = 0;
    bool FConnected = false;
    bool FConnecting = false;
    uint32_t FRemoteAddr = 0;
    quint16 FRemotePort = 0;
    quint16 FLocalPort = 0;
    int FInBufferSize = 2048;
    int FOutBufferSize = 2048;
    bool FInBufferSet = false;
    bool FOutBufferSet = false;
    bool FLinger = true;
    bool FKeepAlive = false;
    LineFIFO FFifo;
    bool FReading = false;
    bool FClosePending = false;
    bool FAcceptData = true;
    int FBytesSent = 0;
    qint64 FLastActivity = 0;
    QPointer<QSocketNotifier> FReadNotifier;
    QPointer<QSocketNotifier> FWriteNotifier;
};

using TConnectEvent = std::function<void(QObject* Sender, int StatusCode, const QString& Description)>;
using TDataInEvent = std::function<void(QObject* Sender, const QByteArray& Text, bool EOL)>;
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TskIPPort : public CskIPPort {
    Q_OBJECT
public:
    explicit TskIPPort(QObject* owner = nullptr) : CskIPPort(owner) {}

    TConnectEvent OnConnected;
    TConnectEvent OnDisconnected;
    TDataInEvent OnDataIn;
    TNotifyEvent OnReadyToSend;

    std::unique_ptr<EskBase> CreateComponentException(int code, const QString& text) const override;
    void CloneFromComponent(const TskBase& source) override;

protected:
    void FireConnected(int code) override;
    void FireDisconnected(int code) override;
    void FireDataIn(const QByteArray& data, bool eol) override;
    void FireReadyToSend() override;
};

// "OK" for 0, else the formatted text of the code.
QString ConnectDescription(int code);
