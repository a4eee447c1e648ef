#pragma once
// TickWinInet: what every internet-library component shares (proxy and cache settings,
// user and password, progress and status events, the receive buffer) and the rule that
// each operation runs on a worker thread of its own while the caller waits.
//
// Perform starts the worker (a std::thread running DoAction) and waits in a nested event
// loop, so the program's windows stay usable. The worker never touches a window or the
// component's settings: the caller's settings are copied for it before it starts
// (PrepareAction), and everything it reports (status texts, start, pieces, end, header
// lines) is queued to the caller's thread and delivered there in order. Perform returns
// once the last of these events has been delivered, then raises the worker's error code.
//
// A request is abandoned by the idle action, by quitting the program and by the closing of
// a top-level window: the request's cancel signal wakes the worker, which stops, and the
// worker is joined before Perform returns. A worker is never left running nor terminated;
// the component counts as busy (143) until it has been joined, and destruction joins it too.
// Events of an abandoned request are dropped.
#include "net/TickCore.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

class THttpCancel;
class TickWinInet;

using TickStatusEvent = std::function<void(TickWinInet* Sender, int StatusCode, const QString& Description)>;
using TickNotifyEvent = std::function<void(TickWinInet* Sender)>;
using TickTransferEvent = std::function<void(TickWinInet* Sender, qint64 BytesTransferred, const QByteArray& Text)>;

class TickWinInet : public TickCore {
    Q_OBJECT
public:
    explicit TickWinInet(QObject* owner = nullptr);
    ~TickWinInet() override;

    // The fixed version text of our HTTP layer; writing it is ignored.
    static const QString HttpLayerVersion;
    QString WinInetVersion() const { return HttpLayerVersion; }
    void SetWinInetVersion(const QString&) {}

    QString User;
    QString Password;
    QString ProxyServer;
    QString ProxyBypass;
    bool UseCache = true;

    // 0: received data is not collected; otherwise the most that ReceiveBuffer may hold.
    int ReceiveBufferSize = 0;
    // The data received by the last request while ReceiveBufferSize was set.
    const QByteArray& ReceiveBuffer() const { return FReceiveBuffer; }

    // Time-outs in milliseconds: the connect, and the longest wait for data.
    int ConnectTimeout = 30000;
    int ReceiveTimeout = 60000;

    TickStatusEvent OnStatus;
    TickNotifyEvent OnStartTransfer;
    TickTransferEvent OnTransfer;
    TickNotifyEvent OnEndTransfer;

    // True while a worker is recorded (until it has been joined).
    bool Busy() const { return FWorker.joinable(); }

    void CloneFromComponent(TComponent* source) override;

protected:
    // Runs one operation (see above). Action 0 abandons the running one instead.
    void Perform(int action);

    // On the caller's thread before the worker starts: copy what DoAction needs.
    virtual void PrepareAction(int action) {}
    // On the worker thread: the work of one operation; answers an error code (0 = none).
    // It may use only what PrepareAction copied and the Post operations below.
    virtual int DoAction(int action) { return 0; }
    // On the caller's thread after the worker has been joined (not for an abandoned one).
    virtual void FinishAction(int action, int result) {}

    // The firing operations, on the caller's thread.
    virtual void Status(int statusCode, const QString& description);
    virtual void EndTransfer();
    virtual void StartTransfer();
    virtual void Transfer(qint64 bytesTransferred, const QByteArray& text);

    bool Initialise() override;
    // Abandons a running operation and joins its worker. Every subclass whose DoAction uses
    // its own members calls this first in its destructor.
    void StopWorker();
    // False once the component is being destroyed (for code that runs after a wait).
    std::shared_ptr<bool> AliveToken() const { return FAlive; }

    // ---- for DoAction, on the worker thread ----
    // Queues fn to run on the caller's thread after the events queued before it. `bytes`
    // counts towards the data waiting for delivery: the worker pauses while too much waits.
    void Post(std::function<void()> fn, qsizetype bytes = 0);
    // Queues the status event of a notification code (none for the codes without one).
    void PostStatus(int code, const QString& info = {});
    // ReceiveBuffer is emptied, then OnStartTransfer.
    void PostStartTransfer();
    // With `collect`, the piece is added to ReceiveBuffer before OnTransfer fires.
    void PostTransfer(qint64 bytesTransferred, const QByteArray& piece, bool collect);
    void PostEndTransfer();
    // The text the result code is raised with (empty: the table's text).
    void SetWorkerErrorText(const QString& text);
    const THttpCancel& CancelSignal() const;
    bool Cancelled() const;

private:
    struct TRequest;
    void Abandon();
    void FinishRequest(const std::shared_ptr<TRequest>& request);

    std::shared_ptr<TRequest> FRequest;
    std::thread FWorker;
    std::shared_ptr<bool> FAlive;
    QByteArray FReceiveBuffer;
};
