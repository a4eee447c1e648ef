#include "net/TickWinInet.h"
#include "net/HttpTransport.h"
#include "net/NestedWait.h"
#include "net/TickStatusText.h"

#include <QMetaObject>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>

namespace {
// The most body data that may wait for delivery to the caller's thread.
constexpr qsizetype kMaxWaitingBytes = 8 * 1024 * 1024;
// "Internet Internal Error.": the worker could not start or failed unexpectedly.
constexpr int kInternalError = 12004;
}

const QString TickWinInet::HttpLayerVersion = QStringLiteral("1.0.0.0");

// One operation, shared by the caller's thread and the worker. The worker writes only the
// cancel-independent result fields before its final event; the caller reads them after.
struct TickWinInet::TRequest {
    THttpCancel Cancel;
    std::mutex Lock;
    std::condition_variable Room;
    qsizetype WaitingBytes = 0;   // guarded by Lock
    // Written by the worker before its final event is queued.
    int Result = 0;
    QString ResultText;
    // The caller's thread only.
    bool Finished = false;        // the final event was delivered
    bool Abandoned = false;
    std::exception_ptr HandlerError;
};

TickWinInet::TickWinInet(QObject* owner) : TickCore(owner), FAlive(std::make_shared<bool>(true))
{
    TickWinInet::Initialise();
}

TickWinInet::~TickWinInet()
{
    *FAlive = false;
    StopWorker();
}

bool TickWinInet::Initialise()
{
    TickCore::Initialise();
    User.clear();
    Password.clear();
    ProxyServer.clear();
    ProxyBypass.clear();
    UseCache = true;
    ReceiveBufferSize = 0;
    FReceiveBuffer.clear();
    return true;
}

void TickWinInet::CloneFromComponent(TComponent* source)
{
    TickCore::CloneFromComponent(source);
    if (auto* other = dynamic_cast<TickWinInet*>(source)) {
        ProxyBypass = other->ProxyBypass;
        ProxyServer = other->ProxyServer;
        UseCache = other->UseCache;
        OnStatus = other->OnStatus;
    }
}

// ---- firing operations ----------------------------------------------------------------

void TickWinInet::Status(int statusCode, const QString& description)
{
    if (OnStatus)
        OnStatus(this, statusCode, description);
}

void TickWinInet::EndTransfer()
{
    if (OnEndTransfer)
        OnEndTransfer(this);
}

void TickWinInet::StartTransfer()
{
    if (OnStartTransfer)
        OnStartTransfer(this);
}

void TickWinInet::Transfer(qint64 bytesTransferred, const QByteArray& text)
{
    if (OnTransfer)
        OnTransfer(this, bytesTransferred, text);
}

// ---- performing an operation --------------------------------------------------------------

void TickWinInet::Perform(int action)
{
    if (action == 0) {
        Abandon();
        return;
    }
    if (Busy())
        SetError(ickErrBusy, QStringLiteral("Busy performing current action"));
    PrepareAction(action);
    auto request = std::make_shared<TRequest>();
    FRequest = request;
    try {
        FWorker = std::thread([this, request, action] {
            int result = 0;
            try {
                result = DoAction(action);
            } catch (const std::exception& e) {
                // Nothing may leave the worker: the failure is reported like any other.
                result = kInternalError;
                request->ResultText = QString::fromLocal8Bit(e.what());
            }
            if (request->Cancel.Cancelled())
                result = 0;   // abandoned: nobody waits for the outcome
            request->Result = result;
            QMetaObject::invokeMethod(this, [request] { request->Finished = true; }, Qt::QueuedConnection);
        });
    } catch (const std::system_error& e) {
        FRequest.reset();
        SetError(kInternalError, QString::fromLocal8Bit(e.what()));
    }

    const std::shared_ptr<bool> alive = FAlive;
    {
        NestedWait wait(this);
        wait.Run([&] { return !*alive || request->Finished || request->Abandoned || request->HandlerError; });
    }
    if (!*alive)
        return;   // destroyed while waiting; the destructor joined the worker
    if (request != FRequest || !request->Finished) {
        // Abandoned (idle action, quit, a window closed) or a handler failed.
        Abandon();
        if (request->HandlerError)
            std::rethrow_exception(request->HandlerError);
        return;
    }
    FinishRequest(request);
    FinishAction(action, request->Result);
    if (request->HandlerError)
        std::rethrow_exception(request->HandlerError);
    if (request->Result != 0)
        SetError(request->Result, request->ResultText);
}

void TickWinInet::FinishRequest(const std::shared_ptr<TRequest>& request)
{
    if (FWorker.joinable())
        FWorker.join();
    if (FRequest == request)
        FRequest.reset();
}

void TickWinInet::Abandon()
{
    if (FRequest) {
        FRequest->Abandoned = true;
        FRequest->Cancel.Cancel();
        {
            std::lock_guard<std::mutex> lock(FRequest->Lock);
        }
        FRequest->Room.notify_all();
    }
    if (FWorker.joinable())
        FWorker.join();
    FRequest.reset();
    // An outer Perform waiting for this request ends its wait now.
    NestedWait::Interrupt(this);
}

void TickWinInet::StopWorker()
{
    if (FRequest || FWorker.joinable())
        Abandon();
}

// ---- posting from the worker ----------------------------------------------------------------

void TickWinInet::Post(std::function<void()> fn, qsizetype bytes)
{
    const std::shared_ptr<TRequest> request = FRequest;
    if (bytes > 0) {
        std::unique_lock<std::mutex> lock(request->Lock);
        request->Room.wait(lock, [&] {
            return request->WaitingBytes < kMaxWaitingBytes || request->Cancel.Cancelled();
        });
        if (request->Cancel.Cancelled())
            return;
        request->WaitingBytes += bytes;
    }
    QMetaObject::invokeMethod(this, [this, request, fn = std::move(fn), bytes] {
        if (bytes > 0) {
            {
                std::lock_guard<std::mutex> lock(request->Lock);
                request->WaitingBytes -= bytes;
            }
            request->Room.notify_all();
        }
        if (request != FRequest || request->Abandoned || request->HandlerError)
            return;   // an abandoned request: its events are dropped
        try {
            fn();
        } catch (...) {
            // A handler failed: the request ends and Perform raises this in the caller.
            request->HandlerError = std::current_exception();
            request->Cancel.Cancel();
            request->Room.notify_all();
        }
    }, Qt::QueuedConnection);
}

void TickWinInet::PostStatus(int code, const QString& info)
{
    const std::optional<QString> text = TickStatusText(code, info);
    if (!text)
        return;
    Post([this, code, description = *text] { Status(code, description); });
}

void TickWinInet::PostStartTransfer()
{
    Post([this] {
        FReceiveBuffer.clear();
        StartTransfer();
    });
}

void TickWinInet::PostTransfer(qint64 bytesTransferred, const QByteArray& piece, bool collect)
{
    Post([this, bytesTransferred, piece, collect] {
        if (collect)
            FReceiveBuffer += piece;
        Transfer(bytesTransferred, piece);
    }, piece.size());
}

void TickWinInet::PostEndTransfer()
{
    Post([this] { EndTransfer(); });
}

void TickWinInet::SetWorkerErrorText(const QString& text) { FRequest->ResultText = text; }

const THttpCancel& TickWinInet::CancelSignal() const { return FRequest->Cancel; }

bool TickWinInet::Cancelled() const { return FRequest->Cancel.Cancelled(); }
