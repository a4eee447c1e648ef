#pragma once
// CIPPortMsg: operations over a TCP port that look blocking to their caller (connect and
// wait, send a command and wait for its reply line, send a whole buffer, wait for the peer
// to close). Each wait runs a NestedWait, so the program's events keep flowing.
// CIPPortMsgPlusFile adds sending a local file.
//
// No wait lasts for ever: besides Interrupt, a wait ends with 10060 once nothing has come in
// or gone out for IdleTimeout milliseconds, and a reply line longer than kMaxReplyLine ends
// it with 10040. Lines that arrived before a command was sent are no reply to it: they are
// passed to FireUnsolicited and dropped when the command goes out.
#include "net/SkIPPort.h"

class CIPPortMsg : public CskIPPort {
    Q_OBJECT
public:
    explicit CIPPortMsg(QObject* owner = nullptr);

    static constexpr int kInterrupted = 301;
    static constexpr int kMaxReply = 1024;
    static constexpr int kTimedOut = 10060;
    static constexpr int kTooLong = 10040;
    // The longest reply line taken, in bytes (of which the first kMaxReply are kept).
    static constexpr int kMaxReplyLine = 65536;

    // Milliseconds without a byte in or out after which a wait ends with 10060; 0: never.
    int IdleTimeout() const { return FIdleTimeout; }
    void SetIdleTimeout(int ms) { FIdleTimeout = ms < 0 ? 0 : ms; }

    bool OneReplyAtATime() const { return FOneReplyAtATime; }
    void SetOneReplyAtATime(bool on) { FOneReplyAtATime = on; }

    // Ends the waits of this component that are active now; LastError becomes "Interrupted.".
    void Interrupt();
    int ConnectAndWait();
    int WaitForDisconnect();
    // timeoutMs < 0: no limit; a wait that runs out answers 10060.
    int WaitForReply(int timeoutMs = -1);
    int SendAll(const char* data, int length);
    int SendAll(const QByteArray& data) { return SendAll(data.constData(), int(data.size())); }
    int SendLineAndWait(const QByteArray& line);
    // Command + " " + Argument + Terminator; an empty Command only waits for the next reply.
    int SendCommandAndWait(const QString& command, const QString& argument, const QByteArray& terminator);
    QByteArray ReplyText() const { return FReply; }
    // True from the sending of a command until its reply line is captured.
    bool WaitingForReply() const { return FWaiting; }

protected:
    // Called after each partial send; non-zero stops SendAll with that code.
    virtual int SendProgress(int sent) { return 0; }
    // Polled by WaitForReply each time it wakes; non-zero ends the wait with that code.
    virtual int IdleCheck() { return 0; }
    // When bytes last moved for this connection (a subclass adds its data connection).
    virtual qint64 LastTransferActivity() const { return LastActivity(); }
    // A line (or piece of one) that came in before the command now being sent.
    virtual void FireUnsolicited(const QByteArray& line) {}
    // True once the connection has been idle for IdleTimeout.
    bool IdleExpired() const;
    // The text of an idle timeout: what did not happen, and for how long.
    QString IdleText(const QString& what) const;

    void FireConnected(int code) override;
    void FireDisconnected(int code) override;
    void FireDataIn(const QByteArray& data, bool eol) override;
    void FireReadyToSend() override { FCanSend = true; }

    int Status() const { return FStatus; }
    int Interrupted();

private:
    void DiscardUnsolicited();
    bool FWaiting = false;
    bool FOneReplyAtATime = true;
    bool FCanSend = false;
    bool FDiscarding = false;
    bool FDropRest = false;   // the rest of a dropped line is still to come
    bool FOverflow = false;
    int FStatus = 0;
    int FIdleTimeout = 60000;
    qint64 FPartialSize = 0;
    QByteArray FReply;
    QByteArray FPartial;
};

class CIPPortMsgPlusFile : public CIPPortMsg {
    Q_OBJECT
public:
    explicit CIPPortMsgPlusFile(QObject* owner = nullptr) : CIPPortMsg(owner) {}
    static constexpr int kPieceSize = 65536;

    // Sends the whole file; 0, a send code, or the file error's number (LastError its text).
    int SendFile(const QString& path);

protected:
    virtual int FileProgress(int sent) { return 0; }
    int SendProgress(int sent) override { return FSendingFile ? FileProgress(sent) : 0; }

private:
    bool FSendingFile = false;
};
