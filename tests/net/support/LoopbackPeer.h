#pragma once
// A scripted TCP peer on 127.0.0.1 for socket tests. It listens on a free port, accepts
// connections on its own thread and runs the script for each with a blocking socket. All
// its operations time out; the destructor closes everything and joins the thread.
#include <QByteArray>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sockettest {

class TPeerConnection {
public:
    explicit TPeerConnection(int fd, const std::atomic<bool>* stop) : FFd(fd), FStop(stop) {}
    int Fd() const { return FFd; }
    // Sends everything (false on failure).
    bool Send(const QByteArray& data);
    // One byte per TCP segment (Nagle off, a short pause between bytes).
    bool SendTrickle(const QByteArray& data);
    // Reads one line ending in LF (without CR LF); false on close, error or timeout.
    bool ReadLine(QByteArray* line, int timeoutMs = 10000);
    // Reads up to n bytes (whatever arrives first); empty on close or timeout.
    QByteArray Read(int n, int timeoutMs = 10000);
    // Reads until the peer closes; false on timeout.
    bool ReadToEnd(QByteArray* all, int timeoutMs = 20000);
    void Close();

private:
    bool WaitReadable(int timeoutMs);
    int FFd;
    const std::atomic<bool>* FStop;
    QByteArray FPending;
};

class TLoopbackPeer {
public:
    using Script = std::function<void(TPeerConnection&)>;
    // Runs script for each of up to maxConnections accepted connections, one after another.
    explicit TLoopbackPeer(Script script, int maxConnections = 1, const char* address = "127.0.0.1");
    ~TLoopbackPeer();
    quint16 Port() const { return FPort; }
    // The number of scripts that ran to their end.
    int Finished() const { return FFinished.load(); }
    // Waits (blocking, with timeout) until the scripts have finished.
    bool Join(int timeoutMs = 10000);

private:
    int FListen = -1;
    int FMax = 1;
    quint16 FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<int> FFinished{0};
    std::thread FThread;
};

// A listening socket that is closed again, so connecting to its port is refused.
quint16 RefusedPort();

// Pumps events until pred() holds; false after timeoutMs.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

// SHA-256 of bytes, as hex.
QByteArray Sha256(const QByteArray& data);
QByteArray FileSha256(const QString& path);
// Random bytes from a fixed seed.
QByteArray RandomBytes(int size, unsigned seed = 1);

} // namespace sockettest
using namespace sockettest;
