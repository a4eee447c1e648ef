#pragma once
// TickHTTP: one HTTP request at a time (GET, POST, HEAD, PUT) on the worker thread of
// TickWinInet, over our own HTTP/1.x client: the caller sets the properties, then Action,
// which returns when the request has ended. Reply headers, progress and body pieces arrive
// through the events, on the caller's thread.
//
// Our client in place of the system internet library: a Host line; the path percent-encoded
// in the request line; "Pragma: no-cache" when UseCache is off (nothing is cached, and no
// cookies are kept or sent, so AllowCookies switches nothing); redirects of GET and HEAD to
// http addresses followed (at most 5); chunked replies decoded; HTTPS refused. The reply
// body goes into a temporary file beside LocalFile, which replaces LocalFile only when the
// request succeeded (a 2xx status and the whole body).
#include "net/HttpUrl.h"
#include "net/TickWinInet.h"

#include <QStringList>
#include <memory>

enum TickHTTPActions {
    ickhttpIdle = 0, ickhttpGet = 1, ickhttpPost = 2, ickhttpHead = 3, ickhttpResetHeaders = 4, ickhttpPut = 5,
};

class THttpRequestHead;
class TickHTTP;
using TickHeaderEvent = std::function<void(TickHTTP* Sender, const QString& Field, const QString& Value)>;

class TickHTTP : public TickWinInet {
    Q_OBJECT
public:
    // Our codes: the collected data would overflow ReceiveBufferSize.
    static constexpr int kReceiveBufferTooSmall = 154;
    static const QString DefaultUserAgent;

    explicit TickHTTP(QObject* owner = nullptr);
    ~TickHTTP() override;

    // Setting runs the action (returns when it has ended); reads back as the action under
    // way, ickhttpIdle otherwise.
    int Action() const { return FAction; }
    void SetAction(int action);

    QString URL() const { return FURL; }
    // Stores the address and splits it into its parts (decoded); an address that cannot be
    // read raises its library code.
    void SetURL(const QString& url);

    QString Accept;
    bool AllowCookies = true;
    QString LocalFile;
    QString UserAgent;
    TickHeaderEvent OnHeader;

    // Public fields: the parts of URL, the request's further headers and data, the reply.
    QString URLScheme;
    QString URLServer;
    QString URLPath;   // path, then query and fragment
    int URLPort = 80;
    TickSchemeKind SchemeKind = ickSchemeHttp;
    QString ContentType;
    QString From;
    QString IfModifiedSince;
    QString Pragma;
    QString Referer;
    // Further raw header lines, separated by CR LF.
    QString OtherHeaders;
    QByteArray PostData;
    QString AttachedFile;
    QString HTTPVersion = QStringLiteral("HTTP/1.0");
    int RequestFlags = 0;
    QString StatusLine;
    // The reply's header lines as received.
    QStringList Headers;

    void CloneFromComponent(TComponent* source) override;

protected:
    // True when an HTTPS address may be requested; never in this class.
    virtual bool SecureSchemeAllowed() const { return false; }
    // Fires OnHeader.
    virtual void Header(const QString& field, const QString& value);

    void PrepareAction(int action) override;
    int DoAction(int action) override;
    void FinishAction(int action, int result) override;
    bool Initialise() override;

private:
    struct TJob;
    int Request(TJob& job);
    static THttpRequestHead BuildHead(const TJob& job, const QString& server, int port, const QByteArray& wirePath,
                                      bool viaProxy, qint64 contentLength);
    void ResetHeaders();

    int FAction = ickhttpIdle;
    QString FURL;
    // The path as it goes on the wire for the address last split, and the decoded path it
    // belongs to (a changed URLPath is encoded afresh).
    QByteArray FWirePath;
    QString FWirePathFor;
    std::unique_ptr<TJob> FJob;
};
