#pragma once
// CIPPortMsg: operations over a TCP port that look blocking to their caller (connect and
// wait, send a command and wait for its reply line, send a whole buffer, wait for the peer
// to close). Each wait runs a NestedWait, so the program's events keep flowing.
// CIPPortMsgPlusFile adds sending a local file.
#include "net/SkIPPort.h"

class CIPPortMsg : public CskIPPort {
    Q_OBJECT
public:
    explicit CIPPortMsg(QObject* owner = nullptr);

    static constexpr int kInterrupted = 301;
    static constexpr int kMaxReply = 1024;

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

    void FireConnected(int code) override;
    void FireDisconnected(int code) override;
    void FireDataIn(const QByteArray& data, bool eol) override;
    void FireReadyToSend() override { FCanSend = true; }

    int Status() const { return FStatus; }
    int Interrupted();

private:
    bool FWaiting = false;
    bool FOneReplyAtATime = true;
    bool FCanSend = false;
    int FStatus = 0;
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
