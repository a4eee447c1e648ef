#pragma once
// The FTP client's data connection. CListeningSocket adds a listening socket for active
// mode: it accepts only the control connection's peer. CDataInterface moves the data of
// one transfer: to OnTransfer (mode 1), from the local file (2, upload), into the local
// file (3, download) or as directory lines (4). Its failures are recorded for the transfer
// and reported through the owner's OnError.
#include "net/FileStream.h"
#include "net/SkIPPort.h"
#include <vector>

class TskFTP;

class CListeningSocket : public CskIPPort {
    Q_OBJECT
public:
    explicit CListeningSocket(TskFTP* owner);
    ~CListeningSocket() override;

    // Listens on address (network order) with a free port; 0 or the socket error code.
    int Listen(uint32_t address);
    quint16 ListeningPort() const;
    bool Listening() const { return FListen >= 0; }
    void CloseListening();
    // The only address a data connection is accepted from (network order; 0 = any).
    void SetAcceptFrom(uint32_t address) { FAcceptFrom = address; }
    void SetWinsockLoaded(bool on) override;

protected:
    TskFTP* FOwner;

private:
    void OnAcceptReady();
    int FListen = -1;
    uint32_t FAcceptFrom = 0;
    QSocketNotifier* FAcceptNotifier = nullptr;
};

class CDataInterface : public CListeningSocket {
    Q_OBJECT
public:
    enum TDataMode { dmNone = 0, dmData = 1, dmUpload = 2, dmDownload = 3, dmList = 4 };
    static constexpr int kPieceSize = 65536;

    explicit CDataInterface(TskFTP* owner);

    void SetDataMode(TDataMode mode);
    TDataMode DataMode() const { return FMode; }
    qint64 BytesTransferred() const { return FTransferred; }

    // Starts a transfer: no error, nothing opened or closed yet.
    void BeginTransfer(TDataMode mode);
    bool Opened() const { return FOpened; }
    // The data connection has opened and closed again.
    bool Finished() const { return FFinished; }
    // First failure of the transfer (0 = none) and its text.
    int TransferError() const { return FError; }
    QString TransferErrorText() const { return FErrorText; }
    // Closes the connection and the file; keep decides whether a downloaded copy stands.
    int EndTransfer(bool keep);
    // The text followed by the local file's last failure, when there is one.
    QString WithReason(const QString& text) const;
    // Stops sending and closes the data connection at once.
    void Stop();
    // An upload waits until its command has been sent.
    void HoldUpload() { FHold = true; }
    void ReleaseUpload();

protected:
    void FireConnected(int code) override;
    void FireDisconnected(int code) override;
    void FireDataIn(const QByteArray& data, bool eol) override;
    void FireReadyToSend() override { UploadPump(); }

private:
    void Record(int code, const QString& text);
    void UploadPump();

    TDataMode FMode = dmNone;
    qint64 FTransferred = 0;
    qint64 FFileSize = 0;
    CFileStream FFile;
    std::vector<char> FPiece;
    int FPieceOff = 0;
    int FPieceLen = 0;
    bool FOpened = false;
    bool FFinished = false;
    bool FPumping = false;
    bool FHold = false;
    int FError = 0;
    QString FErrorText;
};
