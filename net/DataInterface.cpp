/*
 * Carries the data connection of one FTP transfer. CListeningSocket listens on a system-chosen
 * port and watches it with a socket notifier. When a connection arrives from the expected peer, it
 * stops listening and adopts the socket as its own connection. CDataInterface is reset by
 * BeginTransfer, opens the local file when the connection comes up, and routes incoming bytes by
 * mode. Uploads are pushed out in 64 KiB pieces by UploadPump. The first failure of a transfer is
 * kept as its error, and every failure still reaches the owner's FireError.
 */
#include "net/DataInterface.h"
#include "net/SkFTP.h"

#include <arpa/inet.h>

CListeningSocket::CListeningSocket(TskFTP* owner) : CskIPPort(nullptr), FOwner(owner) {}

CListeningSocket::~CListeningSocket() { CloseListening(); }

int CListeningSocket::Listen(uint32_t address)
{
    // Calling Listen again drops the previous listener and notifier first.
    CloseListening();
    const int fd = Api().socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return Api().WSAGetLastError();
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays zero, so bind picks a free one, later read back by ListeningPort.
    a.sin_addr.s_addr = address;
    // A backlog of 1 suffices because only a single data connection is accepted.
    if (Api().bind(fd, &a) != 0 || Api().listen(fd, 1) != 0) {
        const int code = Api().WSAGetLastError();
        Api().closesocket(fd);
        return code;
    }
    FListen = fd;
    FAcceptNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(FAcceptNotifier, &QSocketNotifier::activated, this, [this] { OnAcceptReady(); });
    return 0;
}

void CListeningSocket::SetWinsockLoaded(bool on)
{
    if (!on)
        CloseListening();
    CskIPPort::SetWinsockLoaded(on);
}

quint16 CListeningSocket::ListeningPort() const
{
    sockaddr_in a{};
    // Answers 0 when not listening or when the address cannot be read.
    if (FListen < 0 || Api().getsockname(FListen, &a) != 0)
        return 0;
    return ntohs(a.sin_port);
}

void CListeningSocket::CloseListening()
{
    if (FAcceptNotifier) {
        // CloseListening runs inside the notifier's own activated handler via OnAcceptReady, so
        // the notifier is disabled and disconnected at once but only deleted later.
        FAcceptNotifier->setEnabled(false);
        FAcceptNotifier->disconnect(this);
        FAcceptNotifier->deleteLater();
        FAcceptNotifier = nullptr;
    }
    if (FListen >= 0)
        Api().closesocket(FListen);
    FListen = -1;
}

void CListeningSocket::OnAcceptReady()
{
    if (FListen < 0)
        return;
    sockaddr_in peer{};
    const int fd = Api().accept(FListen, &peer);
    if (fd < 0) {
        const int code = Api().WSAGetLastError();
        // Code 10035 is passed over silently and the listener stays open; any other accept failure
        // is reported as 311.
        if (code != 10035)
            FOwner->FireError(311, QStringLiteral("Failed to accept new socket."));
        return;
    }
    // FAcceptFrom 0 accepts any peer; otherwise a connection from another address is closed while
    // the listener keeps waiting.
    if (FAcceptFrom != 0 && peer.sin_addr.s_addr != FAcceptFrom) {
        // Not the server: refuse it and keep listening for the real data connection.
        Api().closesocket(fd);
        return;
    }
    // Any existing connection is dropped and the listener closed before the new socket is adopted,
    // so at most one data connection exists; FireConnected is the virtual hook CDataInterface
    // overrides.
    if (SocketOpen())
        CloseConnection(0);
    CloseListening();
    AdoptSocket(fd);
    FireConnected(0);
}

// ---- CDataInterface ------------------------------------------------------------------

CDataInterface::CDataInterface(TskFTP* owner) : CListeningSocket(owner)
{
    // Incoming data is cut into pieces of at most kPieceSize bytes.
    SetMaxLineLength(kPieceSize);
}

void CDataInterface::SetDataMode(TDataMode mode)
{
    FMode = mode;
    // Only list mode gets a line ending; every other mode sets an empty one.
    if (mode == dmList) {
        SetEOL("\r\n");
        SetAnyOfEOL(true);
    } else
        SetEOL({});
}

void CDataInterface::BeginTransfer(TDataMode mode)
{
    // Any earlier transfer's connection and file are dropped without keeping a partial download.
    EndTransfer(false);
    SetDataMode(mode);
    FTransferred = 0;
    FFileSize = 0;
    FPieceOff = FPieceLen = 0;
    FOpened = FFinished = false;
    // Clears any hold, so HoldUpload must be called after BeginTransfer, not before.
    FHold = false;
    FError = 0;
    FErrorText.clear();
}

QString CDataInterface::WithReason(const QString& text) const
{
    const QString reason = FFile.ErrorText();
    return reason.isEmpty() ? text : text + u' ' + reason;
}

void CDataInterface::Record(int code, const QString& text)
{
    // Only the first code and text are kept for TransferError, while every failure is still
    // reported to the owner.
    if (FError == 0) {
        FError = code;
        FErrorText = text;
    }
    FOwner->FireError(code, text);
}

void CDataInterface::FireConnected(int code)
{
    // A connection that never opened counts as finished without Opened being set.
    if (code != 0) {
        Record(code, QStringLiteral("Failed to open the data connection: ") + FormatErrorText(code));
        FFinished = true;
        return;
    }
    FOpened = true;
    // Counting starts at the restart byte, so for uploads FTransferred is compared against the
    // whole file size.
    const qint64 start = FOwner->StartByte();
    FTransferred = start;
    if (FMode == dmUpload) {
        int r = FFile.OpenRead(FOwner->LocalFile());
        if (r != 0) {
            Record(r, WithReason(QStringLiteral("Error opening local file.")));
            Stop();
            return;
        }
        FFileSize = FFile.Size();
        // The file was just opened at position 0, so the relative Move must land exactly on start.
        if (start > 0 && FFile.Move(start) != start) {
            Record(-1, QStringLiteral("Error starting local file."));
            Stop();
            return;
        }
        FPiece.resize(kPieceSize);
    } else if (FMode == dmDownload) {
        const int r = FFile.OpenWrite(FOwner->LocalFile(), start);
        if (r != 0) {
            Record(r, WithReason(QStringLiteral("Error opening local file.")));
            Stop();
            return;
        }
    }
    if (FOwner->OnStartTransfer)
        FOwner->OnStartTransfer(FOwner);
    // Upload data starts at once unless HoldUpload is in effect; UploadPump returns early while
    // held.
    if (FMode == dmUpload)
        UploadPump();
}

void CDataInterface::FireDataIn(const QByteArray& data, bool eol)
{
    // Bytes are counted before the mode is checked, so data dropped below still raises the count.
    FTransferred += data.size();
    switch (FMode) {
    case dmData:
        if (FOwner->OnTransfer)
            FOwner->OnTransfer(FOwner, FTransferred, data);
        break;
    case dmDownload:
        if (!FFile.IsOpen())
            return;
        if (const int r = FFile.Write(data.constData(), data.size()); r != 0) {
            Record(r, WithReason(QStringLiteral("Error writing to local file.")));
            Stop();
            return;
        }
        // Download progress is reported with empty data because the bytes went to the file.
        if (FOwner->OnTransfer)
            FOwner->OnTransfer(FOwner, FTransferred, {});
        break;
    case dmList:
        // Each piece of a listing is decoded as UTF-8 and passed on separately.
        if (FOwner->OnDirList)
            FOwner->OnDirList(FOwner, QString::fromUtf8(data));
        break;
    default:
        break;
    }
}

void CDataInterface::FireDisconnected(int code)
{
    if (code != 0)
        Record(code, QStringLiteral("Data connection lost: ") + FormatErrorText(code));
    if (FMode == dmUpload) {
        FFile.Close();
        // A clean close that still leaves bytes unsent is recorded as error 144.
        if (FError == 0 && FTransferred != FFileSize)
            Record(144, QStringLiteral("The data connection closed before the whole file was sent."));
    }
    FFinished = true;
    if (FOwner->OnEndTransfer)
        FOwner->OnEndTransfer(FOwner);
}

void CDataInterface::UploadPump()
{
    // FPumping stops reentry when SendData or OnTransfer leads back into the pump, e.g. through
    // FireReadyToSend.
    if (FMode != dmUpload || !FFile.IsOpen() || FPumping || FHold)
        return;
    FPumping = true;
    // The guard clears FPumping on every return path.
    struct Guard { bool& b; ~Guard() { b = false; } } guard{FPumping};
    for (;;) {
        if (FPieceOff == FPieceLen) {
            // Once the whole file has gone, the file and connection are closed, which ends the
            // upload.
            if (FTransferred >= FFileSize) {
                FFile.Close();
                CloseConnection(0);
                return;
            }
            // Reads at most one piece: with a 100000-byte file and 65536 sent, the next piece is
            // 34464 bytes.
            const int n = int(std::min<qint64>(kPieceSize, FFileSize - FTransferred));
            if (FFile.Read(FPiece.data(), n) != 0) {
                Record(144, QStringLiteral("Error reading from local file."));
                Stop();
                return;
            }
            FPieceOff = 0;
            FPieceLen = n;
        }
        const int code = SendData(FPiece.data() + FPieceOff, FPieceLen - FPieceOff);
        // A full success counts the whole remainder, code 10035 counts BytesSent as a partial
        // send, and any other failure counts nothing.
        const int sent = code == 0 ? FPieceLen - FPieceOff : (code == 10035 ? BytesSent() : 0);
        FPieceOff += sent;
        FTransferred += sent;
        if (sent > 0 && FOwner->OnTransfer)
            FOwner->OnTransfer(FOwner, FTransferred, {});
        if (code == 10035)
            return; // the rest goes when the socket has room again
        if (code != 0) {
            Record(code, QStringLiteral("Error sending data: ") + FormatErrorText(code));
            Stop();
            return;
        }
    }
}

void CDataInterface::ReleaseUpload()
{
    FHold = false;
    const quint64 g = Generation();
    // Runs later from the event loop, and only if Generation() still equals the value captured
    // now, so a pump meant for an older connection does not run.
    QMetaObject::invokeMethod(this, [this, g] {
        if (g == Generation())
            UploadPump();
    }, Qt::QueuedConnection);
}

void CDataInterface::Stop()
{
    // FMode is dmNone while the connection closes, so mode-dependent branches of the Fire handlers
    // do nothing if reached during the close; the mode is restored afterwards.
    const TDataMode mode = FMode;
    FMode = dmNone;
    CloseListening();
    WithoutRaise([&] { return CloseConnection(0); });
    FMode = mode;
    // Closes without keeping, so a new download copy is discarded.
    if (FFile.IsOpen())
        FFile.Close(false);
    // FFinished is set only if the connection had opened.
    if (FOpened)
        FFinished = true;
}

int CDataInterface::EndTransfer(bool keep)
{
    // Unlike Stop, the mode stays dmNone; the result is the file's close result, 0 when no file
    // was open.
    FMode = dmNone;
    CloseListening();
    WithoutRaise([&] { return CloseConnection(0); });
    int r = 0;
    if (FFile.IsOpen())
        r = FFile.Close(keep);
    return r;
}
