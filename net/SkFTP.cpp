/*
 * Runs an FTP client over the control connection of CIPPortMsg, with FData as the data connection.
 * DoAction checks a numbered action and logs on first when not connected. It then runs the action
 * through Perform, and FAction marks the running action so that other requests get kBusy. Each
 * command goes through FTPCommand, which sends one line and then reads the whole reply with
 * ReadReply and TFtpReplyReader. Transfer sets up the data connection with PASV or PORT, sends the
 * command, and waits until the data side finishes. An abort asked for during a transfer returns
 * from the command as kAbortSignal and is finished by AbortTransfer.
 */
#include "net/SkFTP.h"
#include "net/FtpReply.h"
#include "net/NestedWait.h"

#include <algorithm>
#include <arpa/inet.h>

namespace {
// Ends the wait for a transfer's reply when ftpAbort was asked for.
constexpr int kAbortSignal = -1146;
// How long to wait for the second reply after an abort when only one came.
constexpr int kAbortSecondReplyMs = 2000;

// Invalid UTF-8 shows up as replacement characters; the line is then reread as Latin-1, which maps
// every byte to a character.
QString DecodeReply(const QByteArray& line)
{
    QString s = QString::fromUtf8(line);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(line);
    return s;
}
} // namespace

TskFTP::TskFTP(QObject* owner) : CIPPortMsg(owner), FData(std::make_unique<CDataInterface>(this))
{
    SetRemotePort(21);
    SetEOL("\r\n");
    // Any-of mode also takes a lone CR or LF as a line end, besides CR LF.
    SetAnyOfEOL(true);
}

TskFTP::~TskFTP()
{
    // With raising off, errors met while FData is torn down are only recorded and do not throw out
    // of the destructor.
    SetRaiseErrors(false);
    FData.reset();
}

std::unique_ptr<EskBase> TskFTP::CreateComponentException(int code, const QString& text) const
{
    return std::make_unique<EskFTP>(code, text);
}

void TskFTP::CloneFromComponent(const TskBase& source)
{
    CIPPortMsg::CloneFromComponent(source);
    // The FTP fields are copied only when the source is a TskFTP; any other source gives just the
    // base part.
    if (auto* s = dynamic_cast<const TskFTP*>(&source)) {
        FRemotePath = s->FRemotePath;
        FUser = s->FUser;
        FPassword = s->FPassword;
        FLocalFile = s->FLocalFile;
        FRemoteFile = s->FRemoteFile;
        FAltFile = s->FAltFile;
        FTransferMode = s->FTransferMode;
        OnFirePITrail = s->OnFirePITrail;
        OnDirList = s->OnDirList;
        OnTransfer = s->OnTransfer;
        OnStartTransfer = s->OnStartTransfer;
        OnEndTransfer = s->OnEndTransfer;
    }
}

void TskFTP::SetWinsockLoaded(bool on)
{
    FData->SetWinsockLoaded(on);
    CIPPortMsg::SetWinsockLoaded(on);
}

void TskFTP::Trail(TPIDirections direction, const QString& text)
{
    if (OnFirePITrail)
        OnFirePITrail(this, direction, text.left(255));
}

void TskFTP::FireConnected(int code)
{
    CIPPortMsg::FireConnected(code);
    if (code != 0)
        FireError(kConnection, QStringLiteral("Failed to connect: ") + FormatErrorText(code));
    else
        Trail(pidInfo, QStringLiteral("Connected."));
}

void TskFTP::FireDisconnected(int code)
{
    CIPPortMsg::FireDisconnected(code);
    if (code != 0)
        FireError(kConnection, QStringLiteral("Disconnected: ") + FormatErrorText(code));
    else
        Trail(pidInfo, QStringLiteral("Disconnected."));
}

int TskFTP::IdleCheck()
{
    // A non-zero answer ends the running command; Transfer treats kAbortSignal from FTPCommand as
    // this abort request.
    return FTransferActive && FAbortRequested ? kAbortSignal : 0;
}

qint64 TskFTP::LastTransferActivity() const
{
    // Activity on either connection counts, whichever is later.
    return std::max(CIPPortMsg::LastTransferActivity(), FData->LastActivity());
}

void TskFTP::FireUnsolicited(const QByteArray& line)
{
    Trail(pidInfo, QStringLiteral("Ignored a reply that came before its command: ") + DecodeReply(line));
}

int TskFTP::RefuseLineBreaks(int code)
{
    QList<std::pair<const QString*, const char*>> sent;
    // The user name and password are checked for every action that logs on: logon itself, and any
    // action other than logoff while disconnected.
    if (code == ftpLogon || (!Connected() && code != ftpLogoff)) {
        sent.append({&FUser, "user name"});
        sent.append({&FPassword, "password"});
    }
    switch (code) {
    case ftpDownload: case ftpUpload: case ftpDeleteFile: case ftpListDirectory: case ftpListDirectoryLong:
    case ftpMakeDirectory: case ftpRemoveDirectory:
        sent.append({&FRemoteFile, "remote file name"});
        break;
    case ftpRenameFile:
        sent.append({&FRemoteFile, "remote file name"});
        sent.append({&FAltFile, "new file name"});
        break;
    case 14:
        sent.append({&FRemotePath, "remote path"});
        break;
    case 15:
        sent.append({&FRawCommand, "command"});
        break;
    default:
        break;
    }
    // The first text that fails sets the error and nothing is sent. Example: a remote file name
    // that holds CR LF refuses a download before any logon.
    for (const auto& [text, what] : sent)
        if (HoldsLineBreak(*text)) {
            SetLastErrorText(QStringLiteral("The %1 holds a line break or NUL character; nothing was sent.")
                                 .arg(QLatin1String(what)));
            return kBadArgument;
        }
    return 0;
}

void TskFTP::DropOutOfStep(int code)
{
    // Only a timeout or an over-long reply drops the connection. The text is saved and restored
    // around SetConnected(false), which may set its own. Raising is held off there, so the caller
    // still gets the original code.
    if (code != kTimedOut && code != kTooLong)
        return;
    const QString text = LastError();
    Trail(pidInfo, text);
    WithoutRaise([&] {
        SetConnected(false);
        return 0;
    });
    SetLastErrorText(text);
}

// ---- properties ----------------------------------------------------------------------

QString TskFTP::RemotePath()
{
    // PWD is asked only while no action runs. FAction 14 makes other actions get kBusy meanwhile;
    // otherwise the cached path is answered.
    if (Connected() && FAction == 0) {
        FAction = 14;
        const int code = WithoutRaise([&] { return FTPCommand(QStringLiteral("PWD")); });
        FAction = 0;
        if (code == 0)
            FRemotePath = PathFromPwdReply(Reply());
    }
    return FRemotePath;
}

void TskFTP::SetRemotePath(const QString& path)
{
    ClearError();
    if (FAction != 0) {
        SetError(kBusy, QStringLiteral("Busy performing current action."));
        return;
    }
    FRemotePath = path;
    // While disconnected the path is only stored.
    if (Connected())
        DoAction(14);
}

void TskFTP::SetTransferMode(int mode)
{
    ClearError();
    if (FAction != 0) {
        SetError(kBusy, QStringLiteral("Busy performing current action."));
        return;
    }
    if (mode < tmDefault || mode > tmBinary)
        throw Exception(QStringLiteral("Invalid Transfermode value"));
    if (Connected()) {
        if (mode == tmASCII)
            DoAction(12);
        else if (mode == tmBinary)
            DoAction(13);
    }
    // The stored mode is what Logon sends again after a later connect.
    FTransferMode = TFTPTransferModes(mode);
}

// ---- actions -------------------------------------------------------------------------

void TskFTP::DoAction(int code)
{
    ClearError();
    if (code < 0 || code > 15)
        throw Exception(QStringLiteral("Invalid Action Value"));
    // Idle and abort are accepted while an action runs, since both act on the running one.
    if (FAction != 0 && code != ftpIdle && code != ftpAbort) {
        SetError(kBusy, QStringLiteral("Busy performing current action."));
        return;
    }
    if (code == ftpIdle) {
        // ftpIdle starts no action; it only interrupts this component's waits.
        Interrupt();
        return;
    }
    if (code != ftpIdle && code != ftpAbort) {
        // Checked before anything is sent, the logon included.
        if (const int refused = RefuseLineBreaks(code); refused != 0) {
            SetError(refused, LastError());
            return;
        }
    }
    // An abort with no running action falls through to Perform, which sends ABOR directly.
    if (code == ftpAbort && FAction != 0) {
        // The running action sees the request in its wait and ends the transfer itself.
        if (FTransferActive)
            FAbortRequested = true;
        else
            Interrupt();
        return;
    }
    int result = 0;
    bool cleanup = true;
    if (!Connected() && code != ftpLogon && code != ftpLogoff) {
        // The logon runs with raising off so that its result can be read from LastErrorCode. If it
        // was interrupted, the cleanup below is skipped.
        WithoutRaise([&] {
            DoAction(ftpLogon);
            return 0;
        });
        result = LastErrorCode();
        cleanup = result != kInterrupted;
    }
    if (result == 0) {
        FAction = code;
        try {
            result = Perform(code);
        } catch (...) {
            FAction = 0;
            FTransferActive = false;
            FData->EndTransfer(false);
            throw;
        }
    }
    if (cleanup) {
        FAction = 0;
        if (result != 0) {
            FData->EndTransfer(false);
            if (result == kInterrupted)
                SetLastErrorText(QStringLiteral("Interrupted"));
        }
    }
    if (result != 0) {
        // Text that a step set with SetLastErrorText is kept; the table text is used only when
        // there is none. SetError then raises when RaiseErrors is on.
        const QString text = LastError().isEmpty() ? FormatErrorText(result) : LastError();
        SetError(result, text);
    }
}

int TskFTP::Perform(int code)
{
    switch (code) {
    case ftpAbort: {
        // The socket option is set and a fixed four-byte sequence is sent out of band before ABOR.
        int on = 1;
        Api().setsockopt(Socket(), SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
        static const char kSynch[4] = {'\xFF', '\xF4', '\xFF', '\xF2'};
        SendData(kSynch, 4, MSG_OOB);
        return FTPCommand(QStringLiteral("ABOR"));
    }
    case ftpLogon:
        return Logon();
    case ftpLogoff:
        return Logoff();
    case ftpDownload:
        // An empty local file name selects dmData instead of dmDownload.
        return Transfer(FLocalFile.isEmpty() ? CDataInterface::dmData : CDataInterface::dmDownload,
                        QStringLiteral("RETR"), FRemoteFile);
    case ftpUpload: {
        if (FLocalFile.isEmpty()) {
            SetLastErrorText(QStringLiteral("Please specify a local file for upload."));
            return kLocalFile;
        }
        // Opening the file first reports an unreadable local file before the server is asked for
        // anything.
        QFile probe(FLocalFile);
        if (!probe.open(QIODevice::ReadOnly)) {
            SetLastErrorText(QStringLiteral("Error reading from local file."));
            return kLocalFile;
        }
        probe.close();
        return Transfer(CDataInterface::dmUpload, QStringLiteral("STOR"), FRemoteFile);
    }
    case ftpDeleteFile:
        return FTPCommand(QStringLiteral("DELE"), FRemoteFile);
    case ftpRenameFile: {
        const int r = FTPCommand(QStringLiteral("RNFR"), FRemoteFile);
        // RNTO is sent only after RNFR succeeded.
        return r != 0 ? r : FTPCommand(QStringLiteral("RNTO"), FAltFile);
    }
    case ftpListDirectory:
        return Transfer(CDataInterface::dmList, QStringLiteral("NLST"), FRemoteFile);
    case ftpListDirectoryLong:
        return Transfer(CDataInterface::dmList, QStringLiteral("LIST"), FRemoteFile);
    case ftpMakeDirectory:
        return FTPCommand(QStringLiteral("MKD"), FRemoteFile);
    case ftpRemoveDirectory:
        return FTPCommand(QStringLiteral("RMD"), FRemoteFile);
    case 12: {
        const int r = FTPCommand(QStringLiteral("TYPE"), QStringLiteral("A"));
        if (r == 0)
            FTransferMode = tmASCII;
        return r;
    }
    case 13: {
        const int r = FTPCommand(QStringLiteral("TYPE"), QStringLiteral("I"));
        if (r == 0)
            FTransferMode = tmBinary;
        return r;
    }
    case 14:
        // A path of ".." is sent as CDUP, any other path as CWD.
        return FRemotePath == QLatin1String("..") ? FTPCommand(QStringLiteral("CDUP"))
                                                  : FTPCommand(QStringLiteral("CWD"), FRemotePath);
    case 15:
        return FTPCommand(FRawCommand);
    default:
        throw Exception(QStringLiteral("Invalid Action Value"));
    }
}

int TskFTP::Logon()
{
    if (!Connected()) {
        Trail(pidInfo, QStringLiteral("Connecting to FTP server."));
        int code = ConnectAndWait();
        if (code != 0)
            return code;
        // An empty command reads the server's greeting as its reply, and no command line appears
        // in the trail.
        code = FTPCommand({}); // the greeting
        if (code != 0)
            return code;
    }
    if (!FUser.isEmpty()) {
        int code = FTPCommand(QStringLiteral("USER"), FUser);
        if (code != 0)
            return code;
        const QByteArray reply = Reply();
        // A 331 or 332 asks for the password. Any other 2xx means logged on with the user name
        // alone. Anything else fails with the reply's text, for example a 530 gives kServerReply.
        if (reply.startsWith("331") || reply.startsWith("332")) {
            code = FTPCommand(QStringLiteral("PASS"), FPassword);
            if (code != 0)
                return code;
        } else if (!reply.startsWith('2')) {
            SetLastErrorText(DecodeReply(reply));
            return kServerReply;
        }
    }
    // FAction is cleared so that SetTransferMode does not refuse with kBusy.
    FAction = 0;
    if (FTransferMode != tmDefault) {
        WithoutRaise([&] {
            SetTransferMode(FTransferMode);
            return 0;
        });
        // The logon's result is then that of the TYPE command.
        return LastErrorCode();
    }
    return 0;
}

int TskFTP::Logoff()
{
    if (!Connected())
        return 0;
    const int code = FTPCommand(QStringLiteral("QUIT"));
    // A failed QUIT still disconnects, and QUIT's code is returned.
    if (code != 0)
        Trail(pidInfo, QStringLiteral("Forcing disconnection from FTP server."));
    WithoutRaise([&] {
        SetConnected(false);
        return 0;
    });
    return code;
}

// ---- commands and replies ------------------------------------------------------------

int TskFTP::FTPCommand(const QString& command, const QString& argument)
{
    // Every command, including raw ones and PWD from RemotePath, is checked here before anything
    // is sent.
    if (HoldsLineBreak(command) || HoldsLineBreak(argument)) {
        SetLastErrorText(QStringLiteral("The command holds a line break or NUL character; nothing was sent."));
        return kBadArgument;
    }
    if (!command.isEmpty())
        Trail(pidCommand, TrailLine(command, argument));
    int code = SendCommandAndWait(command, argument, "\r\n");
    if (code == 0)
        code = ReadReply(command, -1);
    DropOutOfStep(code);
    return code;
}

int TskFTP::ReadReply(const QString& command, int timeoutMs)
{
    // ABOR replies are read in the reader's abort mode, which reports abort failures through
    // SawAbortFailure.
    const bool abor = command.compare(QLatin1String("ABOR"), Qt::CaseInsensitive) == 0;
    TFtpReplyReader reader(abor);
    for (;;) {
        const QByteArray line = Reply();
        const TFtpReplyReader::TStep step = reader.Add(line);
        // Reading stops at TFtpReplyReader::kMaxLines lines, and DropOutOfStep then disconnects.
        if (step == TFtpReplyReader::TStep::TooManyLines) {
            SetLastErrorText(QStringLiteral("The server's reply has more than %1 lines.").arg(TFtpReplyReader::kMaxLines));
            return kTooLong;
        }
        Trail(pidReply, DecodeReply(line));
        // A size announced in any reply line is kept for Transfer's size check.
        if (reader.AnnouncedSize() >= 0)
            FAnnouncedSize = reader.AnnouncedSize();
        if (reader.SawAbortFailure())
            FSawAbortFailure = true;
        if (step == TFtpReplyReader::TStep::Success)
            return 0;
        if (step == TFtpReplyReader::TStep::Failure) {
            SetLastErrorText(DecodeReply(line));
            return kServerReply;
        }
        // When more lines are needed, reading waits for the next line. Any non-zero wait code ends
        // reading with that code.
        const int code = WaitForReply(timeoutMs);
        if (code != 0)
            return code;
    }
}

// ---- transfers -----------------------------------------------------------------------

int TskFTP::PrepareDataConnection()
{
    sockaddr_in peer{}, local{};
    // Both ends of the control socket are needed: the peer is the server, and the local address is
    // used for active mode.
    if (Api().getpeername(Socket(), &peer) != 0 || Api().getsockname(Socket(), &local) != 0)
        return Api().WSAGetLastError();
    if (FPassive) {
        const int code = FTPCommand(QStringLiteral("PASV"));
        if (code != 0)
            return code;
        const auto target = ParsePasvReply(Reply());
        if (!target) {
            SetLastErrorText(QStringLiteral("Unexpected server reply."));
            return kServerReply;
        }
        if (target->address != peer.sin_addr.s_addr)
            Trail(pidInfo, QStringLiteral("The passive reply names another address; the data connection goes to the server."));
        // The data connection always goes to the control connection's peer; an address named in
        // the PASV reply only shows up in the trail.
        FData->SetRemoteAddress(peer.sin_addr.s_addr);
        const int r = WithoutRaise([&] {
            FData->SetRemotePort(target->port);
            FData->SetConnected(true);
            return FData->LastErrorCode();
        });
        return r;
    }
    // Active mode listens on the control connection's local address, accepts only the server's
    // address, and announces itself with PORT.
    if (const int code = FData->Listen(local.sin_addr.s_addr); code != 0)
        return code;
    FData->SetAcceptFrom(peer.sin_addr.s_addr);
    const quint16 port = FData->ListeningPort();
    // A listening port of 0 means no port was obtained, so the socket error is returned.
    if (port == 0)
        return Api().WSAGetLastError();
    return FTPCommand(QStringLiteral("PORT"), QString::fromLatin1(FormatPortArgument(local.sin_addr.s_addr, port)));
}

int TskFTP::Transfer(CDataInterface::TDataMode mode, const QString& command, const QString& argument)
{
    FData->BeginTransfer(mode);
    // The upload is held while PASV or PORT and REST are sent, and released just before STOR.
    if (mode == CDataInterface::dmUpload)
        FData->HoldUpload();
    int code = PrepareDataConnection();
    if (code != 0)
        return code;
    // A restart position is sent only for file transfers, never for listings.
    if (FStartByte > 0 && mode != CDataInterface::dmList) {
        code = FTPCommand(QStringLiteral("REST"), QString::number(FStartByte));
        if (code != 0)
            return code;
    }
    if (mode == CDataInterface::dmUpload)
        FData->ReleaseUpload();
    FTransferActive = true;
    FAbortRequested = false;
    FAnnouncedSize = -1;
    // The guard clears FTransferActive on every exit from here, including through AbortTransfer
    // and exceptions.
    struct Reset { bool& b; ~Reset() { b = false; } } reset{FTransferActive};
    code = FTPCommand(command, argument);
    if (code == kAbortSignal)
        return AbortTransfer();
    if (code != 0)
        return code;

    // The server's final reply is in; the transfer counts once the data connection has
    // closed, the local file is complete and nothing failed on the way.
    NestedWait wait(this);
    bool idle = false;
    const bool done = wait.Run([&] {
        // Because of ||, idle is set only when the first three tests are false, so it records
        // whether the idle timeout ended the wait.
        return FAbortRequested || FData->Finished() || !Connected() || (idle = IdleExpired());
    });
    if (FAbortRequested) {
        FData->EndTransfer(false);
        SetLastErrorText(QStringLiteral("Aborted."));
        return kAborted;
    }
    // With no timeout given, Run answers false only when the wait was interrupted.
    if (!done)
        return kInterrupted;
    if (idle && !FData->Finished()) {
        FData->EndTransfer(false);
        SetLastErrorText(IdleText(QStringLiteral("The data connection did not close")));
        return kTimedOut;
    }
    if (!FData->Finished())
        return kInterrupted;
    if (FData->TransferError() != 0) {
        const int error = FData->TransferError();
        SetLastErrorText(FData->TransferErrorText());
        FData->EndTransfer(false);
        return error;
    }
    // A download must bring what the server said it would send (with a restart position the
    // rest or the whole size may be announced). Fewer bytes are always a cut transfer; more
    // count only in binary mode, since a text transfer may turn LF into CR LF on the way.
    const bool receiving = mode == CDataInterface::dmDownload || mode == CDataInterface::dmData;
    const qint64 received = FData->BytesTransferred() - FStartByte;
    // Example: restart at 100 with 400 bytes counted gives received 300, which matches an
    // announced 300 or 400. In text mode, 310 received against 300 announced is also accepted.
    const bool matches = received == FAnnouncedSize || FData->BytesTransferred() == FAnnouncedSize
                         || (FTransferMode != tmBinary && received > FAnnouncedSize);
    if (receiving && FAnnouncedSize >= 0 && !matches) {
        FData->EndTransfer(false);
        SetLastErrorText(QStringLiteral("The server announced %1 bytes but sent %2.%3")
                             .arg(FAnnouncedSize)
                             .arg(received)
                             .arg(mode == CDataInterface::dmDownload ? QStringLiteral(" The local file is left as it was.")
                                                                     : QString()));
        return kTransferSize;
    }
    // EndTransfer(true) completes the local file; a failure there is reported as a close error.
    if (FData->EndTransfer(true) != 0) {
        SetLastErrorText(FData->WithReason(QStringLiteral("Error closing local file.")));
        return CFileStream::kCloseFailed;
    }
    return 0;
}

int TskFTP::AbortTransfer()
{
    FTransferActive = false;
    FAbortRequested = false;
    // The data side is stopped and discarded before the abort is sent.
    FData->Stop();
    FData->EndTransfer(false);
    int on = 1;
    Api().setsockopt(Socket(), SOL_SOCKET, SO_OOBINLINE, &on, sizeof on);
    static const char kSynch[4] = {'\xFF', '\xF4', '\xFF', '\xF2'};
    SendData(kSynch, 4, MSG_OOB);
    // Two replies follow: the transfer's (often 426) and the abort's. A 426 is consumed
    // together with the reply after it; a single other reply may have a second behind it.
    FSawAbortFailure = false;
    int code = FTPCommand(QStringLiteral("ABOR"));
    // A second reply is waited for only when ABOR's reading did not already consume a failure
    // reply, for at most kAbortSecondReplyMs. A wait code of 10060 leaves ABOR's result as it was.
    if ((code == 0 || code == kServerReply) && !FSawAbortFailure) {
        const int next = WaitForReply(kAbortSecondReplyMs);
        if (next == 0)
            code = ReadReply(QStringLiteral("ABOR"), kAbortSecondReplyMs);
        else if (next != 10060)
            code = next;
    }
    // An interrupt is passed through; every other outcome reports kAborted.
    if (code == kInterrupted)
        return code;
    SetLastErrorText(QStringLiteral("Aborted."));
    return kAborted;
}
