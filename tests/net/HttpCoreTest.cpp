// The HTTP core without sockets: address splitting, request text, Basic authorization, the
// reply reader, header splitting, the status texts and the proxy choice.
#include "net/DynStr.h"
#include "net/HttpProxy.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
#include "net/HttpUrl.h"
#include "net/TickStatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpUrl, SocketClientParseURL)
{
    const struct {
        const char* url;
        const char* scheme;
        const char* server;
        int port;
        const char* path;
    } cases[] = {
        {"http://www.example.com:8080/dir/sub/page.htm", "http", "www.example.com", 8080, "/dir/sub/page.htm"},
        {"http://www.example.com", "http", "www.example.com", 80, "/"},
        {"HTTP://Host/", "HTTP", "Host", 80, "/"},
        {"www.example.com", "http", "www.example.com", 80, "/"},
        {"gopher://host/x", "gopher", "host", 80, "/x"},
        {"mailto:someone@example.com", "mailto", "", 80, "/"},   // no "//": no server
        {"localhost:8080", "localhost", "", 80, "/"},
        {"//host/x", "http", "host", 80, "/x"},
        {"http://host:/x", "http", "host", 80, "/x"},            // no digits: the port stays
        {"http://host:8080", "http", "host", 8080, "/"},
        {"http://host:99999/x", "http", "host", 0, "/x"},        // out of range: no port
        {"http://host/a b?q=1#f", "http", "host", 80, "/a b?q=1#f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const TSkURLParts p = SkParseURL(QString::fromUtf8(c.url));
        EXPECT_EQ(p.Scheme, QString::fromUtf8(c.scheme));
        EXPECT_EQ(p.Server, QString::fromUtf8(c.server));
        EXPECT_EQ(p.Port, c.port);
        EXPECT_EQ(p.Path, QString::fromUtf8(c.path));
    }
    const TSkURLParts longOne = SkParseURL(QStringLiteral("http://") + QString(300, QLatin1Char('h')) + QStringLiteral("/x"));
    EXPECT_EQ(longOne.Server.size(), 255);
    EXPECT_EQ(longOne.Path, "/x");
}

TEST(HttpUrl, LibraryClientSplitDecodesAndAppendsQuery)
{
    const struct {
        const char* url;
        int error;
        TickSchemeKind kind;
        const char* server;
        int port;
        const char* path;
        const char* wire;
    } cases[] = {
        {"http://host/a%20b/c.htm?x=1%202&y#frag", 0, ickSchemeHttp, "host", 80, "/a b/c.htm?x=1 2&y#frag", "/a%20b/c.htm?x=1%202&y"},
        {"http://host:8080", 0, ickSchemeHttp, "host", 8080, "/", "/"},
        {"http://Host.Example.COM/%7Euser/", 0, ickSchemeHttp, "host.example.com", 80, "/~user/", "/~user/"},
        {"https://host/", 0, ickSchemeHttps, "host", 443, "/", "/"},
        {"ftp://host/x", 0, ickSchemeOther, "host", 21, "/x", "/x"},
        {"http:///x", 0, ickSchemeHttp, "", 80, "/x", "/x"},
        {"www.example.com/x", 12006, ickSchemeHttp, "", 80, "", ""},
        {"http://[bad/", 12005, ickSchemeHttp, "", 80, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const TickURLParts p = IckCrackURL(QString::fromUtf8(c.url));
        EXPECT_EQ(p.Error, c.error);
        if (c.error != 0)
            continue;
        EXPECT_EQ(p.SchemeKind, c.kind);
        EXPECT_EQ(p.Server, QString::fromUtf8(c.server));
        EXPECT_EQ(p.Port, c.port);
        EXPECT_EQ(p.Path, QString::fromUtf8(c.path));
        EXPECT_EQ(p.WirePath, QByteArray(c.wire));
    }
}

TEST(HttpUrl, RequestPathIsEncodedWhenWritten)
{
    const struct {
        const char* path;
        const char* wire;
    } cases[] = {
        {"/a b/c.htm", "/a%20b/c.htm"},
        {"/a%20b", "/a%20b"},                        // an escape stays as it is
        {"/x%zz", "/x%25zz"},                        // a lone "%" is escaped
        {"/\xc3\xbc", "/%C3%BC"},
        {"/a\r\nX-Injected: 1", "/a%0D%0AX-Injected:%201"},
        {"/page.htm#top", "/page.htm"},              // a fragment is never sent
        {"/q?a=1&b=<2>", "/q?a=1&b=%3C2%3E"},
        {"", "/"},
        {"page.htm", "/page.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(EncodeRequestPath(QString::fromUtf8(c.path)), QByteArray(c.wire));
    }
}

TEST(HttpRequest, BasicAuthorizationMatchesBase64VectorsAndCuts)
{
    const struct {
        const char* user;
        const char* password;
        const char* header;
    } cases[] = {
        {"Aladdin", "open sesame", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {"a", "b", "Basic YTpi"},
        {"fo", "o", "Basic Zm86bw=="},
        {"foo", "ba", "Basic Zm9vOmJh"},
        {"f", "oobar", "Basic Zjpvb2Jhcg=="},
        {"user", "", ""},
        {"", "secret", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(BasicAuthorization(QString::fromUtf8(c.user), QString::fromUtf8(c.password)), QString::fromUtf8(c.header));
    }
    // The pair is cut to its first 184 characters before encoding.
    const QString user(183, QLatin1Char('u'));
    EXPECT_EQ(BasicAuthorization(user, QStringLiteral("dropped")),
              QStringLiteral("Basic ") + QString::fromLatin1((user.toLatin1() + ':').toBase64()));
    const QString longUser(200, QLatin1Char('v'));
    const QString cut = BasicAuthorization(longUser, QStringLiteral("p"));
    EXPECT_EQ(QByteArray::fromBase64(cut.mid(6).toLatin1()), QByteArray(184, 'v'));
}

TEST(HttpRequest, SocketClientRequestTextDirectAndThroughAProxy)
{
    TSkRequest r;
    r.Method = "GET";
    r.Scheme = QStringLiteral("http");
    r.Server = QStringLiteral("www.example.com");
    r.Port = 8080;
    r.Path = QStringLiteral("/dir/page one.htm");
    r.Authorization = BasicAuthorization(QStringLiteral("Aladdin"), QStringLiteral("open sesame"));
    r.Accept = QStringLiteral("text/html");
    r.From = QStringLiteral("me@example.com");
    r.UserAgent = QStringLiteral("Agent/1");
    r.IfModifiedSince = QStringLiteral("Sat, 29 Oct 1994 19:43:31 GMT");
    r.Referer = QStringLiteral("http://ref/");
    r.Pragma = QStringLiteral("no-cache");
    r.OtherHeaders = QStringList{QStringLiteral("X-One: 1"), QStringLiteral(".dot: 2")};
    const QByteArray lines =
        "Host: www.example.com:8080\r\n"
        "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
        "Accept: text/html\r\n"
        "From: me@example.com\r\n"
        "User-Agent: Agent/1\r\n"
        "If-Modified-Since: Sat, 29 Oct 1994 19:43:31 GMT\r\n"
        "Referer: http://ref/\r\n"
        "Pragma: no-cache\r\n"
        "X-One: 1\r\n"
        "..dot: 2\r\n";
    EXPECT_EQ(SkRequestHead(r).Text(), "GET /dir/page%20one.htm HTTP/1.0\r\n" + lines);
    r.ViaProxy = true;
    EXPECT_EQ(SkRequestHead(r).Text(), "GET http://www.example.com:8080/dir/page%20one.htm HTTP/1.0\r\n" + lines);

    // Scheme and server only: port 80 is not written; another scheme goes unchanged through a proxy.
    TSkRequest bare;
    bare.Method = "HEAD";
    bare.Scheme = QStringLiteral("gopher");
    bare.Server = QStringLiteral("host");
    bare.Path = QStringLiteral("/");
    bare.ViaProxy = true;
    EXPECT_EQ(SkRequestHead(bare).Text(), "HEAD gopher://host/ HTTP/1.0\r\nHost: host\r\n");

    // Nothing may break a line: such values make the request unsafe.
    for (QString TSkRequest::*field : {&TSkRequest::Accept, &TSkRequest::UserAgent, &TSkRequest::Referer,
                                       &TSkRequest::Server}) {
        TSkRequest bad = r;
        bad.*field = QStringLiteral("x\r\nInjected: 1");
        EXPECT_FALSE(SkRequestHead(bad).Safe());
    }
    TSkRequest badLine = r;
    badLine.OtherHeaders = QStringList{QStringLiteral("X: 1\nY: 2")};
    EXPECT_FALSE(SkRequestHead(badLine).Safe());
    EXPECT_TRUE(SkRequestHead(r).Safe());
}

TEST(HttpRequest, LibraryClientRequestTextDirectAndThroughAProxy)
{
    TIckRequest r;
    r.Verb = "POST";
    r.Server = QStringLiteral("127.0.0.1");
    r.Port = 8000;
    r.WirePath = "/form?x=1";
    r.UserAgent = QStringLiteral("Agent/1");
    r.User = QStringLiteral("a");
    r.Password = QStringLiteral("b");
    r.Referer = QStringLiteral("http://ref/");
    r.Accept = QStringLiteral("*/*");
    r.UseCache = false;
    r.ContentType = QStringLiteral("application/x-www-form-urlencoded");
    r.OtherHeaders = QStringLiteral("X-One: 1\r\nX-Two: 2");
    r.WithData = true;
    r.ContentLength = 12;
    const QByteArray lines =
        "Host: 127.0.0.1:8000\r\n"
        "User-Agent: Agent/1\r\n"
        "Authorization: Basic YTpi\r\n"
        "Referer: http://ref/\r\n"
        "Accept: */*\r\n"
        "Pragma: no-cache\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n"
        "X-One: 1\r\n"
        "X-Two: 2\r\n"
        "Content-Length: 12\r\n";
    EXPECT_EQ(IckRequestHead(r).Text(), "POST /form?x=1 HTTP/1.0\r\n" + lines);
    r.ViaProxy = true;
    EXPECT_EQ(IckRequestHead(r).Text(), "POST http://127.0.0.1:8000/form?x=1 HTTP/1.0\r\n" + lines);
    EXPECT_TRUE(IckRequestHead(r).Safe());

    TIckRequest get;
    get.Verb = "GET";
    get.Server = QStringLiteral("host");
    get.WirePath = "/";
    get.HTTPVersion = QStringLiteral("HTTP/1.1");
    get.Pragma = QStringLiteral("x");
    get.UseCache = false;   // an own Pragma wins
    EXPECT_EQ(IckRequestHead(get).Text(), "GET / HTTP/1.1\r\nHost: host\r\nPragma: x\r\nConnection: close\r\n");

    const char* badBlocks[] = {"X: 1\r\n\r\nGET /other HTTP/1.0", "X: 1\nY: 2", "X: 1\rY: 2"};
    for (const char* block : badBlocks) {
        TIckRequest bad = get;
        bad.OtherHeaders = QString::fromUtf8(block);
        EXPECT_FALSE(IckRequestHead(bad).Safe()) << block;
    }
    TIckRequest badValue = get;
    badValue.Referer = QStringLiteral("http://x/\r\nInjected: 1");
    EXPECT_FALSE(IckRequestHead(badValue).Safe());
}

// ---- the reply reader -----------------------------------------------------------------------

struct TReadResult {
    QStringList Log;
    THttpResponseReader::TError Error = THttpResponseReader::reNone;
    bool Done = false;
};

TReadResult Read(const QByteArray& reply, qsizetype pieceSize, bool headOnly = false, bool close = true)
{
    TReadResult out;
    THttpResponseReader r;
    QByteArray body;
    r.OnStatusLine = [&](const QByteArray& l) { out.Log << "status " + QString::fromLatin1(l); };
    r.OnHeaderLine = [&](const QByteArray& l) { out.Log << "header " + QString::fromLatin1(l); };
    r.OnHeaderEnd = [&] { out.Log << "end of header"; };
    r.OnInterim = [&](const QByteArray& l) { out.Log << "interim " + QString::fromLatin1(l); };
    r.OnBody = [&](const char* d, qsizetype n) { body.append(d, n); };
    r.Reset(headOnly);
    for (qsizetype i = 0; i < reply.size(); i += pieceSize)
        r.Feed(reply.mid(i, pieceSize));
    if (close)
        r.Finish();
    if (!body.isEmpty())
        out.Log << "body " + QString::fromLatin1(body);
    out.Error = r.Error();
    out.Done = r.Done();
    return out;
}

TEST(HttpResponse, ReaderTableInAnySplit)
{
    using R = THttpResponseReader;
    const struct {
        const char* name;
        QByteArray reply;
        bool headOnly;
        QStringList log;
        R::TError error;
    } cases[] = {
        {"length", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\nX: y\r\n\r\nhello and more", false,
         {"status HTTP/1.0 200 OK", "header Content-Length: 5", "header X: y", "end of header", "body hello"}, R::reNone},
        {"until close, LF only", "HTTP/1.1 404 Not Found\nServer: t\n\nmissing\n", false,
         {"status HTTP/1.1 404 Not Found", "header Server: t", "end of header", "body missing\n"}, R::reNone},
        {"no reason", "HTTP/1.0 200\r\n\r\n", false, {"status HTTP/1.0 200", "end of header"}, R::reNone},
        {"continuation and no colon", "HTTP/1.0 200 OK\r\nX-Long: a\r\n  b\r\nodd line\r\n\r\n", false,
         {"status HTTP/1.0 200 OK", "header X-Long: a", "header   b", "header odd line", "end of header"}, R::reNone},
        {"interim first", "HTTP/1.1 100 Continue\r\nX: skipped\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false,
         {"interim HTTP/1.1 100 Continue", "status HTTP/1.1 201 Created", "header Content-Length: 2", "end of header", "body ok"}, R::reNone},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n6\r\n world\r\n0\r\nTrailer: t\r\n\r\n", false,
         {"status HTTP/1.1 200 OK", "header Transfer-Encoding: chunked", "end of header", "body hello world"}, R::reNone},
        {"head", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n", true,
         {"status HTTP/1.0 200 OK", "header Content-Length: 100", "end of header"}, R::reNone},
        {"no content", "HTTP/1.0 204 No Content\r\n\r\nignored", false, {"status HTTP/1.0 204 No Content", "end of header"}, R::reNone},
        {"not http", "hello world\r\n", false, {}, R::reNotHttp},
        {"not http, no line end", "SSH-2.0-OpenSSH", false, {}, R::reNotHttp},
        {"code glued to reason", "HTTP/1.1 200OK\r\n\r\n", false, {}, R::reNotHttp},
        {"two-digit code", "HTTP/1.0 20 OK\r\n\r\n", false, {}, R::reNotHttp},
        {"empty", "", false, {}, R::reEmpty},
        {"short body", "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nshort", false,
         {"status HTTP/1.0 200 OK", "header Content-Length: 10", "end of header", "body short"}, R::reTruncated},
        {"cut chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", false,
         {"status HTTP/1.1 200 OK", "header Transfer-Encoding: chunked", "end of header", "body hel"}, R::reTruncated},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
         {"status HTTP/1.1 200 OK", "header Transfer-Encoding: chunked", "end of header"}, R::reBadFraming},
        {"cut header", "HTTP/1.0 200 OK\r\nX: y", false, {"status HTTP/1.0 200 OK"}, R::reTruncated},
        {"conflicting lengths", "HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello", false,
         {"status HTTP/1.0 200 OK", "header Content-Length: 5", "header Content-Length: 6"}, R::reBadFraming},
        {"bad length", "HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n", false,
         {"status HTTP/1.0 200 OK", "header Content-Length: -1"}, R::reBadFraming},
    };
    for (const auto& c : cases) {
        for (const qsizetype piece : {qsizetype(1), qsizetype(3), qsizetype(1 << 20)}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            const TReadResult r = Read(c.reply, piece, c.headOnly);
            EXPECT_EQ(r.Log, c.log);
            EXPECT_EQ(r.Error, c.error);
            EXPECT_EQ(r.Done, c.error == R::reNone);
        }
    }
}

TEST(HttpResponse, HeaderFloodIsRefusedWithoutHoldingIt)
{
    THttpResponseReader r;
    int headers = 0;
    r.OnHeaderLine = [&](const QByteArray&) { ++headers; };
    r.Reset();
    r.Feed(QByteArray("HTTP/1.0 200 OK\r\n"));
    const QByteArray line = "X-Flood: " + QByteArray(90, 'a') + "\r\n";
    for (int i = 0; i < 10000 && !r.Failed(); ++i)
        r.Feed(line);
    EXPECT_EQ(r.Error(), THttpResponseReader::reHeaderTooLarge);
    EXPECT_LE(headers, THttpResponseReader::MaxHeaderBytes / (line.size() - 1) + 1);

    // One endless line without a line end is refused the same way.
    THttpResponseReader endless;
    endless.Reset();
    endless.Feed(QByteArray("HTTP/1.0 200 OK\r\nX: "));
    for (int i = 0; i < 100 && !endless.Failed(); ++i)
        endless.Feed(QByteArray(4096, 'b'));
    EXPECT_EQ(endless.Error(), THttpResponseReader::reHeaderTooLarge);
}

TEST(HttpResponse, StatusCheckAndHeaderSplits)
{
    QByteArray reason;
    EXPECT_TRUE(HttpStatusIsSuccess("HTTP/1.0 200 OK"));
    EXPECT_TRUE(HttpStatusIsSuccess("HTTP/1.0 204 No Content"));
    EXPECT_FALSE(HttpStatusIsSuccess("HTTP/1.0 404 Not Found", &reason));
    EXPECT_EQ(reason, "404 Not Found");
    EXPECT_FALSE(HttpStatusIsSuccess("HTTP/1.1 302 Found", &reason));
    EXPECT_EQ(reason, "302 Found");

    // The library client: Field before the first ":", Value after it with its blank.
    const struct {
        const char* line;
        const char* field;
        const char* value;
    } colon[] = {
        {"Content-Type: text/html", "Content-Type", " text/html"},
        {"X:a:b", "X", "a:b"},
        {"no colon here", "", "no colon here"},
        {"  continued: part", "  continued", " part"},
        {"", "", ""},
    };
    for (const auto& c : colon) {
        QByteArray field, value;
        SplitHeaderAtColon(c.line, &field, &value);
        EXPECT_EQ(field, QByteArray(c.field)) << c.line;
        EXPECT_EQ(value, QByteArray(c.value)) << c.line;
    }
    // The socket client: one blank skipped; a continuation line has an empty Field.
    const struct {
        const char* line;
        const char* field;
        const char* value;
    } rfc822[] = {
        {"Content-Type: text/html", "Content-Type", "text/html"},
        {" continued text", "", "continued text"},
        {"\tfolded", "", "folded"},
        {"X:  two blanks", "X", " two blanks"},
    };
    for (const auto& c : rfc822) {
        DynStrRFC822 line(QByteArray(c.line));
        const QByteArray value = SplitHeader(line);
        EXPECT_EQ(line.Bytes(), QByteArray(c.field)) << c.line;
        EXPECT_EQ(value, QByteArray(c.value)) << c.line;
    }
}

TEST(TickStatus, TextsOfTheNotificationCodes)
{
    const struct {
        int code;
        const char* info;
        int state;
        const char* text;   // null: no event
    } cases[] = {
        {10, "localhost", 0, "Looking up the IP address localhost"},
        {11, "127.0.0.1", 0, "Successfully found the IP address 127.0.0.1"},
        {20, "127.0.0.1", 0, "Connecting to the socket address 127.0.0.1"},
        {21, "127.0.0.1", 0, "Successfully connected to 127.0.0.1"},
        {21, "", 0, "Successfully connected to"},
        {30, "ignored", 0, "Sending the information request to the server."},
        {31, "", 0, "Successfully sent the information request to the server."},
        {40, "", 0, "Waiting for the server to respond to a request."},
        {41, "", 0, "Successfully received a response from the server."},
        {43, "", 0, ""},
        {50, "", 0, "Closing the connection to the server."},
        {51, "", 0, "Successfully closed the connection to the server."},
        {60, "", 0, nullptr},
        {70, "", 0, nullptr},
        {100, "", 0, "An asynchronous operation has been completed."},
        {110, "http://x/", 0, "An HTTP request is about to automatically redirect the request to http://x/"},
        {120, "", 0, "Received an intermediate (100 level) status code message from the server."},
        {200, "", 1, "Online state."},
        {200, "", 2, "Offline because no network connection could be established."},
        {200, "", 16, "Offline by user request."},
        {200, "", 256, "No network requests are being made by Wininet."},
        {200, "", 512, "Network requests are being made by Wininet."},
        {200, "", 3, "Moved between a secure (HTTPS) and a nonsecure (HTTP) site."},
        {42, "", 0, "Unknown state ?!"},
        {999, "x", 0, "Unknown state ?!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::optional<QString> text = TickStatusText(c.code, QString::fromUtf8(c.info), c.state);
        ASSERT_EQ(text.has_value(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(*text, QString::fromUtf8(c.text));
        }
    }
}

TEST(HttpProxy, ChoiceBySettingsAndEnvironment)
{
    const struct {
        const char* proxyServer;
        const char* bypass;
        const char* server;
        const char* envProxy;
        const char* envNoProxy;
        bool via;
        const char* host;
        int port;
    } cases[] = {
        {"proxy:3128", "*", "www.x.com", "", "", false, "", 0},                  // "*" means direct
        {"proxy:3128", "", "www.x.com", "", "", true, "proxy", 3128},
        {"proxy", "", "www.x.com", "", "", true, "proxy", 80},
        {"http://proxy:8080/", "", "www.x.com", "", "", true, "proxy", 8080},
        {"http=proxy:81;ftp=other:21", "", "www.x.com", "", "", true, "proxy", 81},
        {"proxy:3128", "*.x.com;intranet", "www.x.com", "", "", false, "", 0},
        {"proxy:3128", "*.x.com;intranet", "INTRANET", "", "", false, "", 0},
        {"proxy:3128", "<local>", "intranet", "", "", false, "", 0},
        {"proxy:3128", "<local>", "www.y.com", "", "", true, "proxy", 3128},
        {"", "", "www.x.com", "http://envproxy:9000", "", true, "envproxy", 9000},
        {"", "", "www.x.com", "envproxy:9000", "localhost,.x.com", false, "", 0},
        {"", "", "localhost", "envproxy:9000", "localhost:8000", false, "", 0},
        {"", "", "www.x.com", "envproxy:9000", "*", false, "", 0},
        {"", "", "www.x.com", "", "", false, "", 0},
        {"", "local", "www.x.com", "envproxy:9000", "", false, "", 0},   // a bypass alone names no proxy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.proxyServer) + " / " + c.bypass + " / " + c.server + " / " + c.envProxy);
        const THttpProxyChoice p = ChooseHttpProxy(QString::fromUtf8(c.proxyServer), QString::fromUtf8(c.bypass),
                                                   QString::fromUtf8(c.server), c.envProxy, c.envNoProxy);
        EXPECT_EQ(p.ViaProxy, c.via);
        EXPECT_TRUE(p.Valid);
        if (c.via) {
            EXPECT_EQ(p.Host, QString::fromUtf8(c.host));
            EXPECT_EQ(p.Port, c.port);
        }
    }
    EXPECT_FALSE(ChooseHttpProxy(QStringLiteral("proxy:notaport"), {}, QStringLiteral("x"), {}, {}).Valid);
}

} // namespace
