#include "net/IPPortMsg.h"
#include "net/NestedWait.h"

#include <QFile>
#include <vector>

CIPPortMsg::CIPPortMsg(QObject* owner) : CskIPPort(owner) {}

int CIPPortMsg::Interrupted()
{
    SetLastErrorText(QStringLiteral("Interrupted"));
    return kInterrupted;
}

void CIPPortMsg::Interrupt()
{
    NestedWait::Interrupt(this);
    SetLastErrorText(QStringLiteral("Interrupted."));
}

void CIPPortMsg::FireConnected(int code) { FStatus = code; }

void CIPPortMsg::FireDisconnected(int code) { FStatus = code; }

void CIPPortMsg::FireDataIn(const QByteArray& data, bool eol)
{
    // A line longer than the receive buffer arrives in pieces: it still counts as one reply,
    // of which the first kMaxReply bytes are kept.
    if (FPartial.size() < kMaxReply)
        FPartial += data.left(kMaxReply - FPartial.size());
    if (!eol)
        return;
    FReply = FPartial;
    FPartial.clear();
    FWaiting = false;
    if (FOneReplyAtATime)
        SetAcceptData(false);
}

int CIPPortMsg::ConnectAndWait()
{
    if (Connected())
        return 0;
    FStatus = 0;
    FPartial.clear();
    WithoutRaise([&] {
        SetAcceptData(false);
        SetConnected(true);
        return 0;
    });
    if (LastErrorCode() != 0)
        return LastErrorCode();
    NestedWait wait(this);
    if (!wait.Run([&] { return Connected() || FStatus != 0 || !SocketOpen(); }))
        return Interrupted();
    SetAcceptData(true);
    if (FStatus == 0 && !Connected())
        return 10057;
    return FStatus;
}

int CIPPortMsg::WaitForDisconnect()
{
    if (!Connected())
        return 0;
    FStatus = 0;
    NestedWait wait(this);
    if (!wait.Run([&] { return !Connected() || FStatus != 0; }))
        return Interrupted();
    return FStatus;
}

int CIPPortMsg::WaitForReply(int timeoutMs)
{
    FWaiting = true;
    SetAcceptData(true);
    int code = 0;
    NestedWait wait(this);
    const bool done = wait.Run([&] {
        if (!FWaiting)
            return true;
        if (!Connected()) {
            code = kInterrupted;
            return true;
        }
        code = IdleCheck();
        return code != 0;
    }, timeoutMs);
    if (wait.TimedOut()) {
        FWaiting = false;
        return 10060;
    }
    if (!done || code == kInterrupted) {
        FWaiting = false;
        return Interrupted();
    }
    if (code != 0) {
        // Lines that arrive from now on stay held for the caller's next wait.
        FWaiting = false;
        SetAcceptData(false);
    }
    return code;
}

int CIPPortMsg::SendAll(const char* data, int length)
{
    int remaining = length;
    while (remaining > 0) {
        FCanSend = false;
        int code = SendData(data, remaining);
        if (code != 10035)
            return code;
        remaining -= BytesSent();
        data += BytesSent();
        code = SendProgress(length - remaining);
        if (code != 0)
            return code;
        NestedWait wait(this);
        if (!wait.Run([&] { return FCanSend || !Connected(); }))
            return Interrupted();
        if (!Connected())
            return Interrupted();
    }
    return 0;
}

int CIPPortMsg::SendLineAndWait(const QByteArray& line)
{
    FWaiting = true;
    FReply.clear();
    SetAcceptData(false);
    const int code = SendAll(line);
    if (code == 0)
        return WaitForReply();
    FWaiting = false;
    SetAcceptData(true);
    return code;
}

int CIPPortMsg::SendCommandAndWait(const QString& command, const QString& argument, const QByteArray& terminator)
{
    if (command.isEmpty())
        return SendLineAndWait({});
    QByteArray line = command.toUtf8();
    if (!argument.isEmpty())
        line += ' ' + argument.toUtf8();
    return SendLineAndWait(line + terminator);
}

int CIPPortMsgPlusFile::SendFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetLastErrorText(file.errorString());
        return int(file.error());
    }
    FSendingFile = true;
    const qint64 size = file.size();
    qint64 sent = 0;
    std::vector<char> piece(kPieceSize);
    int code = 0;
    do {
        const int n = int(std::min<qint64>(kPieceSize, size - sent));
        if (n > 0 && file.read(piece.data(), n) != n) {
            SetLastErrorText(file.errorString());
            code = int(file.error());
            break;
        }
        code = SendAll(piece.data(), n);
        if (code != 0)
            break;
        sent += n;
        code = FileProgress(int(sent));
    } while (code == 0 && sent < size);
    file.close();
    if (code != kInterrupted)
        FSendingFile = false;
    return code;
}
