#pragma once
// Request text of the two HTTP clients, without sockets: the request line (direct, or to a
// forward proxy with the full address), header lines in the order a client adds them, and
// Basic authorization. Nothing that holds a CR, LF or NUL byte ever goes into the text:
// such a value is refused before anything is sent.
#include <QByteArray>
#include <QString>
#include <QStringList>

// "Basic " followed by the Base64 (RFC 2045) of User ":" Password cut to its first 184
// characters; empty unless both are set.
QString BasicAuthorization(const QString& user, const QString& password);

// True when the text may stand in a request line or a header line (no CR, LF or NUL).
bool IsSafeHeaderText(const QString& text);
bool IsSafeHeaderText(const QByteArray& text);

// The request target: the encoded path, or through a proxy the scheme, "://", the server,
// ":" and the port when it is not 80, then the path.
QByteArray RequestTarget(bool viaProxy, const QString& scheme, const QString& server, int port,
                         const QByteArray& encodedPath);

class THttpRequestHead {
public:
    THttpRequestHead(const QByteArray& method, const QByteArray& target, const QByteArray& version);

    // Adds "Name: value" when the value is not empty.
    void Add(const char* name, const QString& value);
    // Adds a complete line as it stands.
    void AddLine(const QString& line);
    // Adds a block of ready lines (each ending in CR LF), e.g. joined further headers.
    void AddBlock(const QByteArray& lines);

    // False when some part held a CR, LF or NUL byte where it may not.
    bool Safe() const { return FSafe; }
    void MarkUnsafe() { FSafe = false; }
    // The request line and the header lines, each ended by CR LF; the blank line that ends
    // the header is not included.
    const QByteArray& Text() const { return FText; }

private:
    QByteArray FText;
    bool FSafe = true;
};

// The socket client's request: request line, Host, then Authorization, Accept, From,
// User-Agent, If-Modified-Since, Referer, Pragma and the further lines (dot-stuffed).
struct TSkRequest {
    QByteArray Method;
    bool ViaProxy = false;
    QString Scheme, Server;
    int Port = 80;
    QString Path;
    QString Authorization, Accept, From, UserAgent, IfModifiedSince, Referer, Pragma;
    QStringList OtherHeaders;
};
THttpRequestHead SkRequestHead(const TSkRequest& r);

// The internet-library client's request: request line, Host, User-Agent, Authorization,
// Referer, Accept, "Pragma: no-cache" without the cache, then Content-Type, From,
// If-Modified-Since, Pragma, the further lines, Content-Length with data, and
// "Connection: close" for other versions than HTTP/1.0.
struct TIckRequest {
    QByteArray Verb;
    bool ViaProxy = false;
    QString Server;
    int Port = 80;
    QByteArray WirePath;
    QString HTTPVersion = QStringLiteral("HTTP/1.0");
    QString UserAgent, User, Password, Referer, Accept;
    bool UseCache = true;
    QString ContentType, From, IfModifiedSince, Pragma;
    // Raw lines separated by CR LF.
    QString OtherHeaders;
    bool WithData = false;
    qint64 ContentLength = 0;
};
THttpRequestHead IckRequestHead(const TIckRequest& r);
