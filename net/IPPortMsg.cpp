/*
 * Builds blocking-looking operations on top of CskIPPort's event callbacks. Each operation starts
 * an action, then runs a NestedWait whose predicate polls flags that the Fire overrides set:
 * FStatus, FWaiting and FCanSend. Incoming data is gated with SetAcceptData. FireDataIn assembles
 * a reply line in FPartial and moves it to FReply, while DiscardUnsolicited flushes earlier lines
 * to FireUnsolicited before a command goes out. Idleness is judged from LastTransferActivity.
 */
#include "net/IPPortMsg.h"
#include "net/NestedWait.h"

#include <QFile>
#include <vector>

CIPPortMsg::CIPPortMsg(QObject* owner) : CskIPPort(owner) {}

// This is the shared exit of every wait that ends without its condition being met: it records the
// text and returns kInterrupted.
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

// Both callbacks store their code where the waits' predicates see it; a non-zero code ends
// ConnectAndWait and WaitForDisconnect.
void CIPPortMsg::FireConnected(int code) { FStatus = code; }

void CIPPortMsg::FireDisconnected(int code) { FStatus = code; }

bool CIPPortMsg::IdleExpired() const
{
    // A timeout of 0 disables the check. With 60000, a last activity 61000 ms ago counts as
    // expired.
    return FIdleTimeout > 0 && MonotonicMs() - LastTransferActivity() >= FIdleTimeout;
}

QString CIPPortMsg::IdleText(const QString& what) const
{
    // The timeout is shown in seconds, so 60000 gives "... for 60 seconds.".
    return QStringLiteral("%1 for %2 seconds.").arg(what, QString::number(FIdleTimeout / 1000.0));
}

void CIPPortMsg::FireDataIn(const QByteArray& data, bool eol)
{
    // While discarding, every piece goes to FireUnsolicited. A piece without an end of line marks
    // the rest of that line for dropping.
    if (FDiscarding) {
        FDropRest = !eol;
        FireUnsolicited(data);
        return;
    }
    // The tail of a dropped line is ignored until its end of line arrives.
    if (FDropRest) {
        FDropRest = !eol;
        return;
    }
    // A line longer than the receive buffer arrives in pieces: it still counts as one reply,
    // of which the first kMaxReply bytes are kept. A line without end ends the wait.
    FPartialSize += data.size();
    // FPartialSize counts the whole line, while FPartial holds at most kMaxReply bytes. A
    // 3000-byte line in three 1000-byte pieces keeps 1000, then 24, then 0 bytes. Past
    // kMaxReplyLine the wait ends with FOverflow set, accepting stops, and the rest of the line is
    // dropped.
    if (FPartialSize > kMaxReplyLine) {
        FOverflow = true;
        FDropRest = !eol;
        FPartial.clear();
        FPartialSize = 0;
        FWaiting = false;
        SetAcceptData(false);
        return;
    }
    if (FPartial.size() < kMaxReply)
        FPartial += data.left(kMaxReply - FPartial.size());
    if (!eol)
        return;
    // The completed line becomes the reply and ends the wait. With OneReplyAtATime, later lines
    // stay held until the next wait accepts data.
    FReply = FPartial;
    FPartial.clear();
    FPartialSize = 0;
    FWaiting = false;
    if (FOneReplyAtATime)
        SetAcceptData(false);
}

void CIPPortMsg::DiscardUnsolicited()
{
    // A half-built reply is thrown away first, since it came before the command and cannot answer
    // it.
    FPartial.clear();
    FPartialSize = 0;
    if (!Connected())
        return;
    // Accepting is switched on with FDiscarding set, so data read now goes to FireUnsolicited. It
    // is switched off again before the command is sent.
    FDiscarding = true;
    SetAcceptData(true);
    ReadNow();
    FDiscarding = false;
    SetAcceptData(false);
    // The start of a line whose end has not come yet: it goes, and its rest will too.
    const QByteArray held = TakeHeldData();
    if (!held.isEmpty()) {
        FireUnsolicited(held);
        FDropRest = true;
    }
}

int CIPPortMsg::ConnectAndWait()
{
    if (Connected())
        return 0;
    FStatus = 0;
    FPartial.clear();
    // SetConnected runs inside WithoutRaise, and LastErrorCode is checked right after, so a
    // failing start returns its code without waiting.
    WithoutRaise([&] {
        SetAcceptData(false);
        SetConnected(true);
        return 0;
    });
    if (LastErrorCode() != 0)
        return LastErrorCode();
    NestedWait wait(this);
    bool idle = false;
    // idle is assigned inside the predicate only when the other conditions are false, because of
    // short-circuiting, so it tells whether idleness ended the wait.
    if (!wait.Run([&] { return Connected() || FStatus != 0 || !SocketOpen() || (idle = IdleExpired()); }))
        return Interrupted();
    // A connection that went idle without ever completing is closed before 10060 is returned.
    if (idle && !Connected()) {
        WithoutRaise([&] { return CloseConnection(0); });
        SetLastErrorText(IdleText(QStringLiteral("The server did not answer the connection")));
        return kTimedOut;
    }
    SetAcceptData(true);
    // The socket closed with no code and no connection, so 10057 is returned.
    if (FStatus == 0 && !Connected())
        return 10057;
    return FStatus;
}

int CIPPortMsg::WaitForDisconnect()
{
    if (!Connected())
        return 0;
    // FStatus is cleared so that only a code from FireDisconnected during this wait counts.
    FStatus = 0;
    NestedWait wait(this);
    bool idle = false;
    if (!wait.Run([&] { return !Connected() || FStatus != 0 || (idle = IdleExpired()); }))
        return Interrupted();
    // Idleness counts as a timeout only if the peer has neither closed nor sent a code.
    if (idle && Connected() && FStatus == 0) {
        SetLastErrorText(IdleText(QStringLiteral("The server did not close the connection")));
        return kTimedOut;
    }
    return FStatus;
}

int CIPPortMsg::WaitForReply(int timeoutMs)
{
    // FOverflow is reset so that an overflow left from an earlier wait does not end this one.
    FWaiting = true;
    FOverflow = false;
    SetAcceptData(true);
    int code = 0;
    bool idle = false;
    NestedWait wait(this);
    const bool done = wait.Run([&] {
        if (!FWaiting)
            return true;
        if (!Connected()) {
            code = kInterrupted;
            return true;
        }
        // IdleCheck lets a subclass end the wait with its own code each time the predicate runs.
        code = IdleCheck();
        if (code != 0)
            return true;
        idle = IdleExpired();
        return idle;
    }, timeoutMs);
    // Overflow is checked first because FireDataIn ends the wait by clearing FWaiting, which the
    // predicate treats as a normal finish.
    if (FOverflow) {
        FOverflow = false;
        SetLastErrorText(QStringLiteral("The server's reply line is longer than %1 bytes.").arg(kMaxReplyLine));
        return kTooLong;
    }
    if (wait.TimedOut() || idle) {
        FWaiting = false;
        if (idle)
            SetLastErrorText(IdleText(QStringLiteral("Nothing came from the server")));
        return kTimedOut;
    }
    // A wait stopped from outside and a lost connection both end as kInterrupted.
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
        // FCanSend is cleared before each send, so only a ready-to-send event that follows a short
        // send ends the wait.
        FCanSend = false;
        int code = SendData(data, remaining);
        // Any code except 10035, including 0, ends SendAll at once. With 10035 only BytesSent
        // bytes went out, and the rest is sent after FireReadyToSend.
        if (code != 10035)
            return code;
        remaining -= BytesSent();
        data += BytesSent();
        // Progress is the running total; 1000 bytes taken as 400 and then 600 report 400 before
        // the wait.
        code = SendProgress(length - remaining);
        if (code != 0)
            return code;
        NestedWait wait(this);
        bool idle = false;
        if (!wait.Run([&] { return FCanSend || !Connected() || (idle = IdleExpired()); }))
            return Interrupted();
        // A connection lost while waiting ends as kInterrupted even if the wait finished normally.
        if (!Connected())
            return Interrupted();
        if (idle && !FCanSend) {
            SetLastErrorText(IdleText(QStringLiteral("The server took no data")));
            return kTimedOut;
        }
    }
    return 0;
}

int CIPPortMsg::SendLineAndWait(const QByteArray& line)
{
    // What came in before the command goes out cannot be its reply.
    if (!line.isEmpty())
        DiscardUnsolicited();
    // An empty line, which comes from an empty command, skips the discard so that lines already
    // held can serve as the reply. Accepting stays off during the send, so an early reply stays
    // held until WaitForReply turns accepting on.
    FWaiting = true;
    FReply.clear();
    SetAcceptData(false);
    const int code = SendAll(line);
    if (code == 0)
        return WaitForReply();
    // After a failed send, accepting is turned back on and no reply is awaited.
    FWaiting = false;
    SetAcceptData(true);
    return code;
}

int CIPPortMsg::SendCommandAndWait(const QString& command, const QString& argument, const QByteArray& terminator)
{
    // An empty command ignores the argument and terminator and only waits for the next reply.
    if (command.isEmpty())
        return SendLineAndWait({});
    QByteArray line = command.toUtf8();
    // The argument follows after one space; ("CWD", "dir", "\r\n") sends "CWD dir\r\n".
    if (!argument.isEmpty())
        line += ' ' + argument.toUtf8();
    return SendLineAndWait(line + terminator);
}

int CIPPortMsgPlusFile::SendFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetLastErrorText(file.errorString());
        // The QFileDevice error number is returned, and its text is left in LastError.
        return int(file.error());
    }
    // While FSendingFile is set, SendProgress calls are passed on to FileProgress.
    FSendingFile = true;
    const qint64 size = file.size();
    qint64 sent = 0;
    std::vector<char> piece(kPieceSize);
    int code = 0;
    // The do-while sends even an empty file once: n is 0, SendAll returns 0 at once, and
    // FileProgress(0) is called. A 150000-byte file goes out as 65536, 65536 and 18928 bytes.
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
        // After each piece, FileProgress gets the number of bytes sent so far; a non-zero result
        // stops the loop with that code.
        code = FileProgress(int(sent));
    } while (code == 0 && sent < size);
    file.close();
    if (code != kInterrupted)
        FSendingFile = false;
    return code;
}
