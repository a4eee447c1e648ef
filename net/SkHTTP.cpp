/*
 * Sends one HTTP request per action over a fresh connection and follows the reply through the
 * connection's events. SetAction runs Fetch (GET, HEAD) or Send (POST, PUT). Both call
 * BuildRequest, add the end of the header and any body, then block in WaitForDisconnect. Meanwhile
 * FireDataIn feeds each arriving piece to FReader, whose callbacks set FReply and FFailure, write
 * body bytes to FFile and raise the events. FireDisconnected finishes the reader and decides
 * whether the written file is kept. ReplyOutcome then turns the reader state, any local file error
 * and the status line into one result code, which SetAction reports.
 */
#include "net/SkHTTP.h"
#include "net/DynStr.h"
#include "net/HttpRequest.h"

#include <QFile>

namespace {
constexpr int kInvalidArgument = 10022;
constexpr int kConnectionAborted = 10053;
constexpr qsizetype kMaxReplyText = 1024;

// Falls back to Latin-1 when the bytes are not valid UTF-8, so header text from a server that
// sends raw 8-bit bytes still reaches the caller readable instead of as replacement marks.
QString DecodeText(const QByteArray& bytes)
{
    QString s = QString::fromUtf8(bytes);
    if (s.contains(QChar::ReplacementCharacter))
        s = QString::fromLatin1(bytes);
    return s;
}
} // namespace

const QString TskHTTP::DefaultUserAgent = QStringLiteral("Brevin/2.5");

TskHTTP::TskHTTP(QObject* owner) : CIPPortMsgPlusFile(owner)
{
    // The reader splits lines itself: the port hands over what arrives, 64 KiB at a time.
    SetEOL(QByteArray());
    SetMaxLineLength(kPieceSize);
    // Each new status line restarts the body count. FFailure, taken from this line, later decides
    // whether the body is written and whether the file is kept.
    FReader.OnStatusLine = [this](const QByteArray& line) {
        FBodyBytes = 0;
        SetOneReplyAtATime(false);
        FReply = line;
        FFailure = !HttpStatusIsSuccess(line);
    };
    FReader.OnHeaderLine = [this](const QByteArray& line) {
        // OnHeader receives the bytes left in header after SplitHeader, together with the value
        // SplitHeader returns, both decoded by DecodeText.
        DynStrRFC822 header(line);
        const QByteArray value = SplitHeader(header);
        if (OnHeader)
            OnHeader(this, DecodeText(header.Bytes()), DecodeText(value));
    };
    FReader.OnHeaderEnd = [this] {
        if (OnStartTransfer)
            OnStartTransfer(this);
    };
    FReader.OnBody = [this](const char* data, qsizetype length) {
        FBodyBytes += length;
        // The body of a successful reply is written; the file is created with its first byte.
        if (!LocalFile.isEmpty() && !FFailure && FLocalError == 0) {
            if (!FFile.IsOpen() && FFile.OpenWrite(LocalFile, 0) != 0) {
                FLocalError = kFile;
                SetLastErrorText(QStringLiteral("Can't open file for reading/writing."));
                FireError(kFile, QStringLiteral("Can't open file for reading/writing."));
            } else if (FFile.IsOpen() && FFile.Write(data, length) != 0) {
                FLocalError = kFile;
                SetLastErrorText(QStringLiteral("Error writing to LocalFile"));
                FireError(kFile, QStringLiteral("Error writing to LocalFile"));
            }
        }
        if (OnTransfer)
            OnTransfer(this, FBodyBytes, QByteArray(data, length));
    };
}

TskHTTP::~TskHTTP()
{
    SetRaiseErrors(false);
    // Passing false closes the file without keeping it, so a reply cut short by destruction leaves
    // nothing in LocalFile.
    FFile.Close(false);
}

std::unique_ptr<EskBase> TskHTTP::CreateComponentException(int code, const QString& text) const
{
    return std::make_unique<EskHTTP>(code, text);
}

void TskHTTP::CloneFromComponent(const TskBase& source)
{
    // Copies the address, credentials, proxy, LocalFile, UserAgent and the events. The per-request
    // values (PostData, ContentType, the other headers) and the reply state of this component stay
    // as they were.
    CIPPortMsgPlusFile::CloneFromComponent(source);
    auto* s = dynamic_cast<const TskHTTP*>(&source);
    if (!s)
        return;
    FURL = s->FURL;
    FParts = s->FParts;
    ProxyServer = s->ProxyServer;
    ProxyPort = s->ProxyPort;
    FUser = s->FUser;
    FPassword = s->FPassword;
    Authorization = s->Authorization;
    Accept = s->Accept;
    LocalFile = s->LocalFile;
    UserAgent = s->UserAgent;
    OnHeader = s->OnHeader;
    OnTransfer = s->OnTransfer;
    OnStartTransfer = s->OnStartTransfer;
    OnEndTransfer = s->OnEndTransfer;
}

// ---- properties --------------------------------------------------------------------------

void TskHTTP::SetURL(const QString& url)
{
    const QString oldServer = FParts.Server;
    FURL = url;
    FParts = SkParseURL(url);
    if (!oldServer.isEmpty() && oldServer != FParts.Server) {
        FUser.clear();
        FPassword.clear();
        Authorization.clear();
    }
}

void TskHTTP::SetUser(const QString& user)
{
    FUser = user;
    // Authorization is rebuilt from both values on every change, so a hand-set Authorization is
    // overwritten by a later SetUser or SetPassword.
    BasicAuthorization();
}

void TskHTTP::SetPassword(const QString& password)
{
    FPassword = password;
    BasicAuthorization();
}

void TskHTTP::BasicAuthorization() { Authorization = ::BasicAuthorization(FUser, FPassword); }

void TskHTTP::ResetHeaders()
{
    FURL.clear();
    FParts = TSkURLParts();
    // Scheme and Path are emptied explicitly, so they end up empty whatever a default-built
    // TSkURLParts holds.
    FParts.Scheme.clear();
    FParts.Path.clear();
    PostData.clear();
    ContentType.clear();
    FUser.clear();
    FPassword.clear();
    Authorization.clear();
    Accept.clear();
    From.clear();
    IfModifiedSince.clear();
    Referer.clear();
    Pragma.clear();
    OtherHeaders.Clear();
    FStatusLine.clear();
    AttachedFile.clear();
    LocalFile.clear();
}

// ---- actions -----------------------------------------------------------------------------

void TskHTTP::SetAction(int action)
{
    ClearError();
    FStatusLine.clear();
    int result = 0;
    switch (action) {
    case httpIdle:
        // FAbandoned makes the disconnect that follows discard the partial file. Interrupt ends
        // the blocking wait of a request in progress. Any error from the close itself becomes the
        // result.
        FAbandoned = true;
        Interrupt();
        WithoutRaise([&] {
            SetConnected(false);
            return 0;
        });
        result = LastErrorCode();
        break;
    case httpGet: result = Fetch("GET"); break;
    case httpPost: result = Send("POST"); break;
    case httpHead: result = Fetch("HEAD"); break;
    case httpResetHeaders: ResetHeaders(); break;
    case httpPut: result = Send("PUT"); break;
    // Unknown action codes throw a plain Exception rather than setting a component error code.
    default: throw Exception(QStringLiteral("Invalid Action Value"));
    }
    if (result == 0)
        return;
    // Text left empty by ReplyOutcome, as for a truncated reply, is replaced with the standard
    // text for the code.
    QString text = LastError().isEmpty() ? FormatErrorText(result) : LastError();
    // A failed request never leaves its connection open for the next one.
    if (Connected() || SocketOpen()) {
        WithoutRaise([&] {
            SetConnected(false);
            return 0;
        });
    }
    // SetError comes last, after the connection is closed, because under the raising convention it
    // may throw.
    SetError(result, text);
}

int TskHTTP::BuildRequest(const QByteArray& method, bool withBody)
{
    FFile.Close(false);
    // Telling the reader the method is HEAD lets it expect no body after the header.
    FReader.Reset(method == "HEAD");
    FReply.clear();
    FFailure = false;
    FBodyBytes = 0;
    FLocalError = 0;
    FAbandoned = false;
    FRequestActive = false;
    if (FParts.Server.isEmpty()) {
        SetLastErrorText(QStringLiteral("No server specified in URL."));
        return kNoServer;
    }
    const bool viaProxy = !ProxyServer.isEmpty();
    if (!viaProxy) {
        const QString scheme = FParts.Scheme.toLower();
        // Without a proxy only http and ftp URLs are accepted. Through a proxy any scheme is
        // passed on in the request.
        if (scheme != QLatin1String("http") && scheme != QLatin1String("ftp")) {
            SetLastErrorText(QStringLiteral("Specified URLScheme is invalid."));
            return kBadScheme;
        }
    }

    // The request text; a value that would break a line is refused before connecting.
    TSkRequest request;
    request.Method = method;
    request.ViaProxy = viaProxy;
    request.Scheme = FParts.Scheme;
    request.Server = FParts.Server;
    request.Port = FParts.Port;
    request.Path = FParts.Path;
    request.Authorization = Authorization;
    request.Accept = Accept;
    request.From = From;
    request.UserAgent = UserAgent;
    request.IfModifiedSince = IfModifiedSince;
    request.Referer = Referer;
    request.Pragma = Pragma;
    request.OtherHeaders = OtherHeaders.ToQStringList();
    const THttpRequestHead head = SkRequestHead(request);
    // ContentType is checked here even though Send writes it later, so that no line is sent before
    // the whole request is known to be safe.
    if (!head.Safe() || (withBody && !IsSafeHeaderText(ContentType)))
        return kInvalidArgument;
    const QByteArray text = head.Text();

    const int code = WithoutRaise([&] {
        if (viaProxy) {
            SetRemoteHost(ProxyServer);
            if (LastErrorCode() == 0)
                SetRemotePort(ProxyPort);
        } else {
            SetRemoteHost(FParts.Server);
            if (LastErrorCode() == 0)
                SetRemotePort(FParts.Port);
        }
        return LastErrorCode();
    });
    if (code != 0)
        return code;
    if (const int r = ConnectAndWait())
        return r;
    // FRequestActive turns on only once connected. Before that, FireDataIn ignores data and
    // FireDisconnected does not finish the reader or close the file.
    FRequestActive = true;
    // The head is sent without its closing blank line: Fetch adds it, and Send adds it after
    // Content-Type and Content-Length.
    return SendAll(text);
}

int TskHTTP::Fetch(const QByteArray& method)
{
    if (const int r = BuildRequest(method, false))
        return r;
    if (const int r = SendAll(QByteArray("\r\n")))
        return r;
    const int accept = WithoutRaise([&] {
        SetAcceptData(true);
        return LastErrorCode();
    });
    if (accept != 0)
        return accept;
    // HTTP/1.0 replies end when the server closes, so the result is judged only after the
    // disconnect.
    if (const int r = WaitForDisconnect())
        return r;
    return ReplyOutcome();
}

int TskHTTP::Send(const QByteArray& method)
{
    qint64 length = PostData.size();
    if (const int r = BuildRequest(method, true))
        return r;
    if (!ContentType.isEmpty()) {
        if (const int r = SendAll(QByteArray("Content-Type: ") + ContentType.toUtf8() + "\r\n"))
            return r;
    }
    // The file is opened here only to confirm it can be read and to learn its size. QFile closes
    // it again at the end of this block, and SendFile reopens it.
    if (!AttachedFile.isEmpty()) {
        QFile file(AttachedFile);
        if (!file.open(QIODevice::ReadOnly)) {
            SetLastErrorText(QStringLiteral("Can't open file for reading/writing."));
            return kFile;
        }
        length += file.size();
    }
    // Reading is enabled before the body is sent, so an early reply, such as an error status, is
    // taken in while the upload is still going.
    const int accept = WithoutRaise([&] {
        SetAcceptData(true);
        return LastErrorCode();
    });
    if (accept != 0)
        return accept;
    // The length is PostData plus the attached file. For example, 10 bytes of PostData and a
    // 1000-byte file give Content-Length: 1010.
    if (const int r = SendAll(QByteArray("Content-Length: ") + QByteArray::number(length) + "\r\n\r\n"))
        return r;
    if (!PostData.isEmpty()) {
        if (const int r = SendAll(PostData))
            return r;
    }
    if (!AttachedFile.isEmpty()) {
        // FileProgress checks the status after every piece: an early error reply stops it.
        if (const int r = SendFile(AttachedFile))
            return r;
    }
    if (const int r = WaitForDisconnect())
        return r;
    return ReplyOutcome();
}

int TskHTTP::FileProgress(int sent) { return CheckStatus(); }

int TskHTTP::CheckStatus()
{
    // Before any status line arrives there is nothing to judge, so the check passes. During an
    // upload this lets pieces keep going.
    if (FReply.isEmpty())
        return 0;
    FStatusLine = DecodeText(FReply);
    QByteArray reason;
    if (HttpStatusIsSuccess(FReply, &reason))
        return 0;
    SetLastErrorText(DecodeText(reason));
    return kStatus;
}

int TskHTTP::ReplyOutcome()
{
    // Reader failures take precedence over a local file error, and both over the status code.
    switch (FReader.Error()) {
    case THttpResponseReader::reNone:
        break;
    case THttpResponseReader::reNotHttp:
        // The first line that was not an HTTP status line becomes the error text, cut to 1024
        // characters.
        FStatusLine = DecodeText(FReader.StatusLine().left(kMaxReplyText));
        SetLastErrorText(FStatusLine);
        return kStatus;
    case THttpResponseReader::reEmpty:
        SetLastErrorText(QStringLiteral("Empty reply from server."));
        return kStatus;
    case THttpResponseReader::reHeaderTooLarge:
        SetLastErrorText(QStringLiteral("Reply header too large."));
        return kStatus;
    case THttpResponseReader::reBadFraming:
        SetLastErrorText(QStringLiteral("Invalid reply length."));
        return kStatus;
    case THttpResponseReader::reTruncated:
        // The text is emptied so that SetAction falls back to the standard text for a
        // connection-aborted error.
        SetLastErrorText(QString());
        return kConnectionAborted;
    }
    if (FLocalError != 0)
        return FLocalError;
    return CheckStatus();
}

// ---- the connection's events -----------------------------------------------------------------

void TskHTTP::FireConnected(int code)
{
    CIPPortMsgPlusFile::FireConnected(code);
    // A connect that failed ends the request as a closed connection does.
    if (code != 0 && OnEndTransfer)
        OnEndTransfer(this);
    if (OnConnected)
        OnConnected(this, code, ConnectDescription(code));
}

void TskHTTP::EndReply(bool keepFile)
{
    if (!FFile.IsOpen())
        return;
    // A close that fails while discarding is ignored. Only a failure to keep the file becomes
    // kFile, and only when no earlier local error is recorded.
    if (FFile.Close(keepFile) != 0 && keepFile && FLocalError == 0) {
        FLocalError = kFile;
        SetLastErrorText(QStringLiteral("Error writing to LocalFile"));
    }
}

void TskHTTP::FireDisconnected(int code)
{
    CIPPortMsgPlusFile::FireDisconnected(code);
    // FRequestActive is cleared first, so a request's reply is finished and its file closed only
    // once even if more disconnect events arrive.
    if (FRequestActive) {
        FRequestActive = false;
        if (!FReader.Failed())
            FReader.Finish();
        // The file replaces LocalFile only for a clean close (code 0) of a request that was not
        // abandoned, had a 2xx status, was read to its end and had no local write error. In every
        // other case it is discarded.
        EndReply(code == 0 && !FAbandoned && !FFailure && FReader.Done() && FLocalError == 0);
    }
    if (OnEndTransfer)
        OnEndTransfer(this);
    if (OnDisconnected)
        OnDisconnected(this, code, ConnectDescription(code));
}

void TskHTTP::FireDataIn(const QByteArray& data, bool eol)
{
    // Data after the reader has failed is dropped. The close below ends the wait, and ReplyOutcome
    // reports the reader's error.
    if (!FRequestActive || FReader.Failed())
        return;
    FReader.Feed(data);
    if (FReader.Failed()) {
        // Not an HTTP reply (or an unbounded header): stop reading and close.
        WithoutRaise([&] {
            SetAcceptData(false);
            SetConnected(false);
            return 0;
        });
    }
}
