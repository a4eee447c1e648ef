#pragma once
// TskHTTP: an HTTP/1.0 client on the command-reply layer. Each request opens a connection
// (directly or through a proxy), sends the request line and header lines (with a Host line),
// optionally a body made of PostData and AttachedFile, and reads the reply until the server
// closes the connection, reporting header lines, the start, the body pieces and the end
// through events. Failures follow the socket family's convention (EskHTTP by default).
//
// The reply is read by THttpResponseReader: a first line that is not an HTTP status line,
// more than 64 KiB of header lines or a body shorter than its Content-Length fail the
// request. The body goes into a temporary file beside LocalFile (created at the first body
// byte), which replaces LocalFile only when the request succeeded.
#include "net/FileStream.h"
#include "net/HttpResponse.h"
#include "net/HttpUrl.h"
#include "net/IPPortMsg.h"
#include "platform/StringList.h"

enum TskHTTPActions { httpIdle = 0, httpGet = 1, httpPost = 2, httpHead = 3, httpResetHeaders = 4, httpPut = 5 };

using THeaderEvent = std::function<void(QObject* Sender, const QString& Field, const QString& Value)>;
using TTransferDataEvent = std::function<void(QObject* Sender, qint64 BytesTransferred, const QByteArray& Text)>;

class TskHTTP : public CIPPortMsgPlusFile {
    Q_OBJECT
public:
    static constexpr int kStatus = 151;
    static constexpr int kNoServer = 152;
    static constexpr int kBadScheme = 153;
    static constexpr int kFile = 302;
    static const QString DefaultUserAgent;

    explicit TskHTTP(QObject* owner = nullptr);
    ~TskHTTP() override;

    // Writing performs the action; reading always gives httpIdle.
    int Action() const { return httpIdle; }
    void SetAction(int action);

    QString URL() const { return FURL; }
    void SetURL(const QString& url);
    QString User() const { return FUser; }
    void SetUser(const QString& user);
    QString Password() const { return FPassword; }
    void SetPassword(const QString& password);

    QString LocalFile;
    QString ProxyServer;
    quint16 ProxyPort = 80;
    QString Accept;
    QString UserAgent = DefaultUserAgent;

    THeaderEvent OnHeader;
    TTransferDataEvent OnTransfer;
    TNotifyEvent OnStartTransfer;
    TNotifyEvent OnEndTransfer;
    TConnectEvent OnConnected;
    TConnectEvent OnDisconnected;

    // Public properties: header values, the body, the reply's status line.
    QString ContentType;
    QByteArray PostData;
    QString AttachedFile;
    QString Authorization;
    QString From;
    QString IfModifiedSince;
    QString Referer;
    QString Pragma;
    TStringList OtherHeaders;
    QString StatusLine() const { return FStatusLine; }

    // The parts of URL.
    const TSkURLParts& URLParts() const { return FParts; }

    // Empties the address and the request's values; UserAgent and the proxy stay.
    void ResetHeaders();

    std::unique_ptr<EskBase> CreateComponentException(int code, const QString& text) const override;
    void CloneFromComponent(const TskBase& source) override;

protected:
    void FireConnected(int code) override;
    void FireDisconnected(int code) override;
    void FireDataIn(const QByteArray& data, bool eol) override;
    int FileProgress(int sent) override;

private:
    int BuildRequest(const QByteArray& method, bool withBody);
    int Fetch(const QByteArray& method);
    int Send(const QByteArray& method);
    int CheckStatus();
    // The outcome of a reply the server has finished: reader and local-file failures, then
    // the status check.
    int ReplyOutcome();
    void BasicAuthorization();
    void EndReply(bool keepFile);

    QString FURL;
    TSkURLParts FParts;
    QString FUser, FPassword;
    QString FStatusLine;
    QByteArray FReply;            // the status line of the reply being read
    bool FFailure = false;        // its status does not begin with "2"
    bool FRequestActive = false;
    bool FAbandoned = false;
    qint64 FBodyBytes = 0;
    int FLocalError = 0;
    THttpResponseReader FReader;
    CFileStream FFile;
};
