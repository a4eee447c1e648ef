#pragma once
// TskICMPPort: sends ICMP messages of a chosen type and code and reports every ICMP message
// that arrives, with its type, code, data, checksum verdict and sender, through OnDataIn.
//
// Sockets, least privilege first: the system's unprivileged ping socket (a datagram ICMP
// socket, allowed when the user's group lies in net.ipv4.ping_group_range) and otherwise a
// raw ICMP socket (root or CAP_NET_RAW). When neither is allowed, activation fails with
// 10013 "Access denied". A ping socket sends echo requests only; the system fills in their
// identifier and checksum and delivers only the replies meant for it. A raw socket sends any
// type and receives every ICMP message of the host, each behind its IPv4 header, which is
// removed. IPv4 only.
#include "net/Winsock.h"

#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>
#include <functional>

using TICMPDataInEvent = std::function<void(QObject* Sender, quint8 MessageType, quint8 MessageSubType,
                                            const QByteArray& MessageData, bool Checksum,
                                            const QString& SourceAddress)>;
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TskICMPPort : public CWinsock {
    Q_OBJECT
public:
    explicit TskICMPPort(QObject* owner = nullptr);
    ~TskICMPPort() override;

    // Writing a non-empty text while active is refused with 107.
    void SetLocalHost(const QString& text) override;

    // Socket buffer sizes, applied when the socket opens (once set explicitly).
    int InBufferSize() const { return FInBufferSize; }
    void SetInBufferSize(int size);
    int OutBufferSize() const { return FOutBufferSize; }
    void SetOutBufferSize(int size);

    // Destination: a dotted address, "255.255.255.255" (broadcast) or a host name. An IPv6
    // address is refused with 10047. Read back as the dotted address ("" for none).
    QString RemoteHost() const;
    void SetRemoteHost(const QString& host);
    uint32_t RemoteAddress() const { return FRemoteAddr; }

    // Connect the socket to RemoteHost (then only that peer is heard).
    bool UseConnection() const { return FUseConnection; }
    void SetUseConnection(bool on);

    // Largest message data (at least 32; "Invalid value" below).
    int MaxMessageSize() const { return FMaxMessageSize; }
    void SetMaxMessageSize(int n);

    quint8 MessageType() const { return FMessageType; }
    void SetMessageType(quint8 type) { FMessageType = type; }
    quint8 MessageSubType() const { return FMessageSubType; }
    void SetMessageSubType(quint8 code) { FMessageSubType = code; }

    bool Active() const { return FSocket >= 0; }
    void SetActive(bool on);
    // True while the open socket is the unprivileged ping socket.
    bool DatagramSocket() const { return FSocket >= 0 && FDatagram; }

    // Sends one message of MessageType and MessageSubType carrying `data`.
    void SetDataToSend(const QByteArray& data);
    void SetDataToSend(const char* data, int length);

    TICMPDataInEvent OnDataIn;
    TNotifyEvent OnReadyToSend;

    void SetWinsockLoaded(bool on) override;
    std::unique_ptr<EskBase> CreateComponentException(int code, const QString& text) const override;
    void CloneFromComponent(const TskBase& source) override;

protected:
    virtual void FireDataIn(quint8 type, quint8 code, const QByteArray& data, bool checksum, const QString& source);
    virtual void FireReadyToSend();

private:
    enum class TReadMode { Normal, Final };
    int OpenSocket();
    void ApplyOptions();
    void OpenNotifiers();
    void DropNotifiers();
    void OnReadable(quint64 generation);
    void OnWritable(quint64 generation);
    void ReceiveLoop(TReadMode mode);
    void Close();
    void Reset();

    int FSocket = -1;
    bool FDatagram = false;
    quint64 FGeneration = 0;
    uint32_t FRemoteAddr = 0;
    bool FUseConnection = false;
    int FMaxMessageSize = 2048;
    quint8 FMessageType = 0;
    quint8 FMessageSubType = 0;
    int FInBufferSize = 2048;
    int FOutBufferSize = 2048;
    bool FInBufferSet = false;
    bool FOutBufferSet = false;
    bool FDontRoute = false;
    bool FReceive = true;
    bool FReading = false;
    bool FClosePending = false;
    QPointer<QSocketNotifier> FReadNotifier;
    QPointer<QSocketNotifier> FWriteNotifier;
};
