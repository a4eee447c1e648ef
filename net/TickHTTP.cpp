/*
 * Runs one HTTP or HTTPS request per action on a worker thread and hands its results back to the
 * caller's thread. PrepareAction copies every request setting into a TJob on the caller's thread.
 * DoAction passes that copy to Request on the worker, and FinishAction drops it, so the worker
 * never reads the component's request properties. Request resolves, connects and sends the head
 * and body, then reads the reply head and follows GET and HEAD redirects. It streams the body to
 * LocalFile and the transfer posts; status lines, headers and progress go back through Post and
 * PostStatus, and failures through the result code and the worker error text.
 */
#include "net/TickHTTP.h"
#include "net/FileStream.h"
#include "net/HttpProxy.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "net/HttpTransport.h"
#include "net/TickStatusText.h"

#include <QFile>
#include <QUrl>
#include <vector>

namespace {
// One 64 KiB buffer serves every receive and every read of the attached file.
constexpr qsizetype kPieceSize = 64 * 1024;
// The counter starts at 0 and a redirect is refused once it reaches 5, so five redirects are
// followed and a sixth redirect reply fails with kRedirectFailed.
constexpr int kMaxRedirects = 5;

constexpr int kInvalidProxyRequest = 12033;
constexpr int kInvalidServerResponse = 12152;
constexpr int kInvalidHeader = 12153;
constexpr int kRedirectFailed = 12156;

QString DecodeHeaderText(const QByteArray& bytes)
{
    // Header bytes are tried as UTF-8 first. Any replacement character, from invalid bytes or sent
    // literally, switches to Latin-1, which maps every byte to one character.
    QString s = QString::fromUtf8(bytes);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(bytes);
    return s;
}

bool IsRedirect(int code)
{
    // Only these codes are followed; a 300 or 304 reply is final even with a Location header.
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}
} // namespace

const QString TickHTTP::DefaultUserAgent = QStringLiteral("Brevin/2.5");

// What one request needs, copied on the caller's thread before the worker starts.
struct TickHTTP::TJob {
    QByteArray Verb;
    bool WithData = false;
    bool HeadOnly = false;
    TickSchemeKind Kind = ickSchemeHttp;
    bool SecureAllowed = false;
    QString Server;
    int Port = 80;
    QByteArray WirePath;
    QString User, Password, ProxyServer, ProxyBypass;
    bool UseCache = true;
    QString Accept, UserAgent, LocalFile, ContentType, From, IfModifiedSince, Pragma, Referer, OtherHeaders;
    QString AttachedFile, HTTPVersion;
    QByteArray PostData;
    int ReceiveBufferSize = 0;
    int ConnectTimeout = 30000;
    int ReceiveTimeout = 60000;
    QByteArray EnvProxy, EnvNoProxy;
};

TickHTTP::TickHTTP(QObject* owner) : TickWinInet(owner)
{
    // The qualified call runs only this class's part, as the base class's rule for constructors
    // asks.
    TickHTTP::Initialise();
}

TickHTTP::~TickHTTP()
{
    // The worker uses this class's members: it ends before they do.
    StopWorker();
}

bool TickHTTP::Initialise()
{
    // The parent's defaults come first, then this class's; HTTP/1.0 is the version sent until it
    // is changed.
    TickWinInet::Initialise();
    AllowCookies = true;
    UserAgent = DefaultUserAgent;
    FAction = ickhttpIdle;
    RequestFlags = 0;
    HTTPVersion = QStringLiteral("HTTP/1.0");
    ResetHeaders();
    return true;
}

void TickHTTP::ResetHeaders()
{
    // Puts the parsed URL back to plain http on port 80 and clears the per-request headers and the
    // last reply; credentials, proxy, cache and agent settings stay.
    FURL.clear();
    URLScheme.clear();
    URLServer.clear();
    URLPath.clear();
    URLPort = 80;
    SchemeKind = ickSchemeHttp;
    FWirePath.clear();
    FWirePathFor.clear();
    PostData.clear();
    ContentType.clear();
    Accept.clear();
    From.clear();
    IfModifiedSince.clear();
    Referer.clear();
    Pragma.clear();
    OtherHeaders.clear();
    AttachedFile.clear();
    LocalFile.clear();
    Headers.clear();
    StatusLine.clear();
}

void TickHTTP::CloneFromComponent(TComponent* source)
{
    // The parent's part is copied even when source is not a TickHTTP. Of this class only
    // credentials, proxy, cache, agent, LocalFile, the header event and the parsed URL follow;
    // PostData, ContentType, Referer, OtherHeaders, AttachedFile and HTTPVersion are not copied.
    TickWinInet::CloneFromComponent(source);
    auto* other = dynamic_cast<TickHTTP*>(source);
    if (!other)
        return;
    Accept = other->Accept;
    AllowCookies = other->AllowCookies;
    LocalFile = other->LocalFile;
    Password = other->Password;
    ProxyServer = other->ProxyServer;
    ProxyBypass = other->ProxyBypass;
    UseCache = other->UseCache;
    User = other->User;
    UserAgent = other->UserAgent;
    OnHeader = other->OnHeader;
    FURL = other->FURL;
    URLScheme = other->URLScheme;
    URLServer = other->URLServer;
    URLPath = other->URLPath;
    URLPort = other->URLPort;
    SchemeKind = other->SchemeKind;
    FWirePath = other->FWirePath;
    FWirePathFor = other->FWirePathFor;
}

void TickHTTP::Header(const QString& field, const QString& value)
{
    if (OnHeader)
        OnHeader(this, field, value);
}

void TickHTTP::SetURL(const QString& url)
{
    FURL = url;
    // FURL keeps the new text even when cracking fails.
    FLastErrorText.clear();
    const TickURLParts p = IckCrackURL(url);
    if (p.Error != 0) {
        URLScheme.clear();
        URLServer.clear();
        URLPath.clear();
        URLPort = 80;
        // The unknown scheme makes a later request fail with ickErrBadScheme instead of using
        // stale parts.
        SchemeKind = ickSchemeUnknown;
        FWirePath.clear();
        FWirePathFor.clear();
        SetError(p.Error, QString());
        return;
    }
    SchemeKind = p.SchemeKind;
    URLScheme = p.Scheme;
    URLServer = p.Server;
    URLPath = p.Path;
    URLPort = p.Port;
    FWirePath = p.WirePath;
    // FWirePathFor remembers which URLPath FWirePath was encoded from. PrepareAction reuses
    // FWirePath only while URLPath still matches, so a URLPath assigned directly later is encoded
    // anew.
    FWirePathFor = p.Path;
}

void TickHTTP::SetAction(int action)
{
    // Idle skips the busy check and the guard and goes straight to Perform.
    if (action == ickhttpIdle) {
        Perform(ickhttpIdle);
        return;
    }
    if (Busy())
        SetError(ickErrBusy, QStringLiteral("Busy performing current action"));
    FAction = action;
    // Puts FAction back to idle when Perform returns or throws; the write is skipped while the
    // shared flag from AliveToken reads false.
    struct TBackToIdle {
        TickHTTP* Self;
        std::shared_ptr<bool> Alive;
        ~TBackToIdle()
        {
            if (*Alive)
                Self->FAction = ickhttpIdle;
        }
    } backToIdle{this, AliveToken()};
    Perform(action);
}

// ---- the request, prepared on the caller's thread -----------------------------------------

void TickHTTP::PrepareAction(int action)
{
    // The old reply lines are cleared before the worker posts the new ones.
    StatusLine.clear();
    Headers.clear();
    auto job = std::make_unique<TJob>();
    switch (action) {
    case ickhttpGet: job->Verb = "GET"; break;
    case ickhttpPost: job->Verb = "POST"; job->WithData = true; break;
    case ickhttpHead: job->Verb = "HEAD"; job->HeadOnly = true; break;
    case ickhttpPut: job->Verb = "PUT"; job->WithData = true; break;
    // Other actions, ickhttpResetHeaders among them, leave Verb empty, and DoAction then returns 0
    // without a request.
    default: break;
    }
    job->Kind = SchemeKind;
    job->SecureAllowed = SecureSchemeAllowed();
    job->Server = URLServer;
    job->Port = URLPort;
    job->WirePath = URLPath == FWirePathFor && !FWirePath.isEmpty() ? FWirePath : EncodeRequestPath(URLPath);
    job->User = User;
    job->Password = Password;
    job->ProxyServer = ProxyServer;
    job->ProxyBypass = ProxyBypass;
    job->UseCache = UseCache;
    job->Accept = Accept;
    job->UserAgent = UserAgent;
    job->LocalFile = LocalFile;
    job->ContentType = ContentType;
    job->From = From;
    job->IfModifiedSince = IfModifiedSince;
    job->Pragma = Pragma;
    job->Referer = Referer;
    job->OtherHeaders = OtherHeaders;
    job->AttachedFile = AttachedFile;
    job->HTTPVersion = HTTPVersion;
    job->PostData = PostData;
    job->ReceiveBufferSize = ReceiveBufferSize;
    job->ConnectTimeout = ConnectTimeout;
    job->ReceiveTimeout = ReceiveTimeout;
    // The environment is read here, on the caller's thread. A lowercase no_proxy that is set, even
    // empty, wins over NO_PROXY; for the proxy itself only lowercase http_proxy is read.
    job->EnvProxy = qgetenv("http_proxy");
    job->EnvNoProxy = qEnvironmentVariableIsSet("no_proxy") ? qgetenv("no_proxy") : qgetenv("NO_PROXY");
    FJob = std::move(job);
}

void TickHTTP::FinishAction(int action, int result)
{
    // The job is released whatever the result; result itself is not used.
    FJob.reset();
    if (action == ickhttpResetHeaders)
        ResetHeaders();
}

int TickHTTP::DoAction(int action)
{
    // Cleared before each run, so a stale text never goes with a new result.
    SetWorkerErrorText(QString());
    if (!FJob || FJob->Verb.isEmpty())
        return 0;   // ickhttpResetHeaders is finished on the caller's thread
    return Request(*FJob);
}

// ---- the request, on the worker thread --------------------------------------------------------

THttpRequestHead TickHTTP::BuildHead(const TJob& job, const QString& server, int port, const QByteArray& wirePath,
                                     bool viaProxy, qint64 contentLength)
{
    // Called twice per pass: first with length 0 only to check Safe before any connection, then
    // with the real body length for the text that is sent.
    TIckRequest r;
    r.Verb = job.Verb;
    r.ViaProxy = viaProxy;
    r.Server = server;
    r.Port = port;
    r.WirePath = wirePath;
    r.HTTPVersion = job.HTTPVersion;
    r.UserAgent = job.UserAgent;
    r.User = job.User;
    r.Password = job.Password;
    r.Referer = job.Referer;
    r.Accept = job.Accept;
    r.UseCache = job.UseCache;
    r.ContentType = job.ContentType;
    r.From = job.From;
    r.IfModifiedSince = job.IfModifiedSince;
    r.Pragma = job.Pragma;
    r.OtherHeaders = job.OtherHeaders;
    r.WithData = job.WithData;
    r.ContentLength = contentLength;
    return IckRequestHead(r);
}

namespace {
int ReaderFailure(THttpResponseReader::TError error)
{
    // A reply cut short maps to the connection-aborted code; every other parse error is
    // kInvalidServerResponse.
    return error == THttpResponseReader::reTruncated ? THttpConnection::kConnectionAborted : kInvalidServerResponse;
}
} // namespace

int TickHTTP::Request(TJob& job)
{
    // https is accepted only when SecureAllowed was true at PrepareAction time; the unknown scheme
    // left by a failed SetURL ends here too.
    if (!(job.Kind == ickSchemeHttp || (job.Kind == ickSchemeHttps && job.SecureAllowed))) {
        SetWorkerErrorText(QStringLiteral("Specified URLScheme is invalid."));
        return ickErrBadScheme;
    }
    if (job.Server.isEmpty()) {
        SetWorkerErrorText(QStringLiteral("No server specified in URL."));
        return ickErrNoServer;
    }

    QString server = job.Server;
    int port = job.Port;
    QByteArray wirePath = job.WirePath;
    THttpConnection connection(CancelSignal());
    THttpResponseReader reader;
    CFileStream localFile;
    std::vector<char> buffer(static_cast<size_t>(kPieceSize));
    // Cancelled (abandoned) requests end quietly; the caller has gone already.
    auto failed = [&](int code) {
        localFile.Close(false);
        return code == THttpConnection::Cancelled ? 0 : code;
    };

    QByteArray statusLine;
    QList<QByteArray> headerLines;
    QByteArray earlyBody;
    for (int redirects = 0;; ++redirects) {
        // The proxy is chosen again on every pass, because a redirect can move to a server that
        // the bypass list treats differently.
        const THttpProxyChoice proxy = ChooseHttpProxy(job.ProxyServer, job.ProxyBypass, server, job.EnvProxy, job.EnvNoProxy);
        if (!BuildHead(job, server, port, wirePath, proxy.ViaProxy, 0).Safe())
            return kInvalidHeader;   // refused before connecting
        if (!proxy.Valid)
            return kInvalidProxyRequest;
        const QString host = proxy.ViaProxy ? proxy.Host : server;
        const int hostPort = proxy.ViaProxy ? proxy.Port : port;

        PostStatus(ickStatusResolving, host);
        std::vector<THttpConnection::TAddress> addresses;
        // A zero result is taken to mean at least one address, since front() is read next.
        if (const int r = connection.Resolve(host, hostPort, &addresses))
            return failed(r);
        PostStatus(ickStatusResolved, addresses.front().Text);
        PostStatus(ickStatusConnecting, addresses.front().Text);
        QString connectedTo;
        if (const int r = connection.Connect(addresses, job.ConnectTimeout, &connectedTo))
            return failed(r);
        PostStatus(ickStatusConnected, connectedTo);

        // The body: the posted data, then the attached file's bytes.
        QFile attached(job.AttachedFile);
        // The length is PostData's size plus the attached file's size; for example 10 bytes of
        // PostData and a 1000-byte file give 1010.
        qint64 length = job.WithData ? job.PostData.size() : 0;
        if (job.WithData && !job.AttachedFile.isEmpty()) {
            if (!attached.open(QIODevice::ReadOnly)) {
                SetWorkerErrorText(QStringLiteral("Can't open attached file for reading."));
                return ickErrFileOpen;
            }
            length += attached.size();
        }
        PostStatus(ickStatusSending);
        // The extra CRLF ends the header block, and PostData goes out in the same send as the
        // head.
        QByteArray head = BuildHead(job, server, port, wirePath, proxy.ViaProxy, length).Text() + "\r\n";
        if (job.WithData)
            head += job.PostData;
        if (const int r = connection.SendAll(head.constData(), head.size(), job.ReceiveTimeout))
            return failed(r);
        if (attached.isOpen()) {
            for (qint64 left = attached.size(); left > 0;) {
                const qint64 n = attached.read(buffer.data(), std::min<qint64>(left, kPieceSize));
                // A short read means the file ended before the size already announced, so the
                // request fails rather than send fewer bytes than the length.
                if (n <= 0) {
                    SetWorkerErrorText(QStringLiteral("Can't read from attached file."));
                    return ickErrFileIO;
                }
                if (const int r = connection.SendAll(buffer.data(), n, job.ReceiveTimeout))
                    return failed(r);
                left -= n;
            }
        }
        PostStatus(ickStatusSent);

        // The reply's header block.
        PostStatus(ickStatusReceiving);
        statusLine.clear();
        headerLines.clear();
        earlyBody.clear();
        reader.Reset(job.HeadOnly);
        reader.OnStatusLine = [&](const QByteArray& line) { statusLine = line; };
        reader.OnHeaderLine = [&](const QByteArray& line) { headerLines << line; };
        reader.OnInterim = [&](const QByteArray&) { PostStatus(ickStatusIntermediate); };
        // Body bytes that arrive with the end of the header block are held here and replayed at
        // the body stage, so every header post goes out before any body.
        reader.OnBody = [&](const char* data, qsizetype n) { earlyBody.append(data, n); };
        while (!reader.HeaderComplete() && !reader.Failed()) {
            int error = 0;
            const qsizetype n = connection.Receive(buffer.data(), kPieceSize, job.ReceiveTimeout, &error);
            if (n < 0)
                return failed(error);
            // A zero-byte receive means the peer closed; Finish lets the reader decide between a
            // complete and a truncated reply.
            if (n == 0)
                reader.Finish();
            else
                reader.Feed(buffer.data(), n);
        }
        // Only a failure before the head is complete ends the request here; a later one is caught
        // by the body loop.
        if (reader.Failed() && !reader.HeaderComplete())
            return ReaderFailure(reader.Error());
        PostStatus(ickStatusReceived);

        // Redirects of GET and HEAD are followed to http addresses, at most kMaxRedirects.
        QByteArray location;
        // Only the first Location field counts, and its field name is compared without regard to
        // case.
        for (const QByteArray& line : headerLines) {
            QByteArray field, value;
            SplitHeaderAtColon(line, &field, &value);
            if (field.trimmed().compare("location", Qt::CaseInsensitive) == 0) {
                location = value.trimmed();
                break;
            }
        }
        // POST and PUT are never redirected; a redirect status for them is the final reply, and as
        // a non-2xx status it fails the status check below.
        if (job.HeadOnly || job.Verb == "GET") {
            if (IsRedirect(reader.StatusCode()) && !location.isEmpty()) {
                const QUrl base(QStringLiteral("http://") + QString::fromUtf8(HostAndPort(server, port))
                                + QString::fromLatin1(wirePath));
                const QUrl next = base.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
                const TickURLParts parts = IckCrackURL(next.toString(QUrl::FullyEncoded));
                // An https Location is refused, as is one that does not crack or names no server.
                if (redirects >= kMaxRedirects || parts.Error != 0 || parts.SchemeKind != ickSchemeHttp
                    || parts.Server.isEmpty())
                    return kRedirectFailed;
                PostStatus(ickStatusRedirect, next.toString());
                // The redirect reply's body is never read; the connection is closed and a new one
                // is made on the next pass.
                connection.Close();
                server = parts.Server;
                port = parts.Port;
                wirePath = parts.WirePath;
                continue;
            }
        }
        break;
    }

    // The final reply: its status line and header lines go to the caller.
    Post([this, line = DecodeHeaderText(statusLine)] { StatusLine = line; });
    for (const QByteArray& line : headerLines) {
        QByteArray field, value;
        SplitHeaderAtColon(line, &field, &value);
        Post([this, raw = DecodeHeaderText(line), f = DecodeHeaderText(field), v = DecodeHeaderText(value)] {
            Headers << raw;
            Header(f, v);
        });
    }
    // An empty field and value tell OnHeader that the header block has ended.
    Post([this] { Header(QString(), QString()); });
    PostStartTransfer();

    // The body.
    const bool collect = job.ReceiveBufferSize > 0;
    qint64 received = 0;
    qint64 collected = 0;
    int bodyError = 0;
    auto body = [&](const char* data, qsizetype n) {
        // After the first error later pieces are dropped, and the loop below stops on it.
        if (bodyError != 0)
            return;
        if (collect && collected + n > job.ReceiveBufferSize) {
            SetWorkerErrorText(QStringLiteral("ReceiveBufferSize is too small"));
            bodyError = kReceiveBufferTooSmall;
            return;
        }
        // LocalFile is opened at the first body piece, so for an empty body it is never opened or
        // written.
        if (!job.LocalFile.isEmpty() && !localFile.IsOpen() && localFile.OpenWrite(job.LocalFile, 0) != 0) {
            SetWorkerErrorText(QStringLiteral("Can't open local file for writing."));
            bodyError = ickErrFileOpen;
            return;
        }
        if (localFile.IsOpen() && localFile.Write(data, n) != 0) {
            SetWorkerErrorText(QStringLiteral("Error writing to LocalFile"));
            bodyError = ickErrFileIO;
            return;
        }
        if (collect)
            collected += n;
        received += n;
        // received is the running total, so each post carries the count so far along with this
        // piece.
        PostTransfer(received, QByteArray(data, n), collect);
    };
    reader.OnBody = body;
    if (!earlyBody.isEmpty())
        body(earlyBody.constData(), earlyBody.size());
    while (!reader.Done() && !reader.Failed() && bodyError == 0) {
        int error = 0;
        const qsizetype n = connection.Receive(buffer.data(), kPieceSize, job.ReceiveTimeout, &error);
        if (n < 0)
            return failed(error);
        if (n == 0)
            reader.Finish();
        else
            reader.Feed(buffer.data(), n);
    }
    if (bodyError != 0)
        return failed(bodyError);
    // Body failures return before PostEndTransfer, so the caller sees the end of a transfer only
    // for a complete body.
    if (reader.Failed())
        return failed(ReaderFailure(reader.Error()));
    PostEndTransfer();

    int result = 0;
    QByteArray reason;
    // A non-success status has still delivered its whole body through the posts above; its reason
    // text becomes the worker error text.
    const bool success = HttpStatusIsSuccess(statusLine, &reason);
    if (!success) {
        SetWorkerErrorText(DecodeHeaderText(reason));
        result = ickErrHttpStatus;
    }
    // The body replaces LocalFile only now, for a complete successful reply.
    if (localFile.IsOpen() && localFile.Close(success) != 0 && success) {
        SetWorkerErrorText(QStringLiteral("Error writing to LocalFile"));
        result = ickErrFileIO;
    }
    PostStatus(ickStatusClosing);
    connection.Close();
    PostStatus(ickStatusClosed);
    return result;
}
