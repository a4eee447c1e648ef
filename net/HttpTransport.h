#pragma once
// The blocking connection of the internet-library HTTP client, used on its worker thread.
// Every wait is a poll() on the socket and on the request's cancel signal, so cancelling
// from the user-interface thread wakes the worker at once; every wait also has a time-out.
// Results are 0, a library error code, or Cancelled.
#include <QString>
#include <atomic>
#include <vector>
#include <sys/socket.h>

// The cancel signal of one request, shared by the component and its worker.
class THttpCancel {
public:
    THttpCancel();
    ~THttpCancel();
    THttpCancel(const THttpCancel&) = delete;
    THttpCancel& operator=(const THttpCancel&) = delete;

    // Thread-safe; wakes every wait of the request.
    void Cancel();
    bool Cancelled() const { return FCancelled.load(std::memory_order_acquire); }
    int Fd() const { return FFd; }

private:
    std::atomic<bool> FCancelled{false};
    int FFd = -1;
};

class THttpConnection {
public:
    static constexpr int Cancelled = -1;
    // Library codes the connection answers.
    static constexpr int kTimeout = 12002;
    static constexpr int kNameNotResolved = 12007;
    static constexpr int kCannotConnect = 12029;
    static constexpr int kConnectionAborted = 12030;
    static constexpr int kConnectionReset = 12031;

    explicit THttpConnection(const THttpCancel& cancel) : FCancel(cancel) {}
    ~THttpConnection() { Close(); }
    THttpConnection(const THttpConnection&) = delete;
    THttpConnection& operator=(const THttpConnection&) = delete;

    struct TAddress {
        sockaddr_storage Address{};
        socklen_t Length = 0;
        QString Text;
    };
    // The addresses of host (a name or a literal address).
    int Resolve(const QString& host, int port, std::vector<TAddress>* addresses);
    // Connects to the first address that accepts; *connected names it.
    int Connect(const std::vector<TAddress>& addresses, int timeoutMs, QString* connected);
    int SendAll(const char* data, qsizetype length, int timeoutMs);
    // Bytes received into buffer (> 0), 0 when the peer closed, or -1 with *error set to
    // a library code or Cancelled. Waits at most timeoutMs for data.
    qsizetype Receive(char* buffer, qsizetype size, int timeoutMs, int* error);
    // Shuts the connection down and closes it; safe to call more than once.
    void Close();
    bool Open() const { return FFd >= 0; }

private:
    // Waits for events on the socket; 0, kTimeout or Cancelled.
    int Wait(short events, int timeoutMs);
    const THttpCancel& FCancel;
    int FFd = -1;
};
