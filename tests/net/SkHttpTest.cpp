// TskHTTP over the command-reply layer against http.server and scripted peers on 127.0.0.1.
#include "net/SkHTTP.h"
#include "tests/net/support/LoopbackPeer.h"
#include "tests/support/HttpPeer.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs TskHTTP requests against an HTTP peer shared by the whole suite and against one-off
// scripted loopback peers. The tests check the request line and headers sent, the order of events,
// when LocalFile is written, URL, proxy and credential handling, and the codes for odd, hostile or
// cut-short replies. Act turns the exception SetAction throws into a TResult holding its code and
// LastError text, so tests compare plain values; a default TResult means the action finished
// without throwing. TEvents logs each run of header or transfer events as one entry and collects
// header pairs and body bytes. ReadRequest lets a scripted peer consume the request head before
// answering.
struct TResult {
    int Code = 0;
    QString Text;
};

TResult Act(TskHTTP& http, int action)
{
    try {
        // The request runs to its end inside this call; tests read the body and status right after
        // it returns.
        http.SetAction(action);
    } catch (const EskHTTP& e) {
        return {e.Code(), http.LastError()};
    }
    return {};
}

TResult Get(TskHTTP& http, const QString& url, int action = httpGet)
{
    http.SetURL(url);
    return Act(http, action);
}

struct TEvents {
    QStringList Log;
    QByteArray Body;
    QStringList Headers;

    void Bind(TskHTTP& http)
    {
        http.OnHeader = [this](QObject*, const QString& field, const QString& value) {
            // Consecutive headers log one "header" entry, so Log shows phases rather than counts.
            if (Log.isEmpty() || Log.last() != "header")
                Log << QStringLiteral("header");
            Headers << field + QLatin1Char('|') + value;
        };
        http.OnStartTransfer = [this](QObject*) { Log << QStringLiteral("start"); };
        http.OnTransfer = [this](QObject*, qint64 bytes, const QByteArray& text) {
            if (Log.isEmpty() || Log.last() != "transfer")
                Log << QStringLiteral("transfer");
            Body += text;
        };
        http.OnEndTransfer = [this](QObject*) { Log << QStringLiteral("end"); };
        http.OnConnected = [this](QObject*, int code, const QString& text) { Log << "connected " + text; };
        http.OnDisconnected = [this](QObject*, int code, const QString& text) { Log << "disconnected " + text; };
    }
};

bool ReadRequest(TPeerConnection& c, QByteArray* head = nullptr)
{
    QByteArray line;
    // Each line waits up to 5000 ms; the blank line ends the head, and a failed read before it
    // gives false.
    while (c.ReadLine(&line, 5000)) {
        if (head)
            *head += line + "\r\n";
        if (line.isEmpty())
            return true;
    }
    return false;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // The ASSERT returns only from WriteFile, not from the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SkHttpTest : public ::testing::Test {
protected:
    // One peer serves every test in the suite; SetUp fails each test with the peer's own failure
    // text if it is not running.
    static void SetUpTestSuite() { Peer = new THttpPeer; }
    static void TearDownTestSuite()
    {
        delete Peer;
        Peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Peer->Running()) << Peer->Failure().toStdString();
        Http.SetWinsockLoaded(true);
    }
    QString Url(const QString& path) const { return Peer->Url(path); }

    static THttpPeer* Peer;
    // gtest builds a new fixture for each test, so Dir and Http start fresh every time.
    QTemporaryDir Dir;
    TskHTTP Http;
};
THttpPeer* SkHttpTest::Peer = nullptr;

TEST_F(SkHttpTest, RequestsCarryAHostLineAndTheirData)
{
    TEvents ev;
    ev.Bind(Http);
    Http.UserAgent = QStringLiteral("TestAgent/1");
    Http.Accept = QStringLiteral("text/plain");
    Http.OtherHeaders.Add(QStringLiteral("X-Extra: 1"));
    ASSERT_EQ(Get(Http, Url("/echo/a b")).Code, 0);
    // The /echo path returns the request as the body: a space in the path goes out as %20, the
    // line says HTTP/1.0, and Host carries the port.
    EXPECT_TRUE(ev.Body.startsWith("GET /echo/a%20b HTTP/1.0\r\nHost: 127.0.0.1:")) << ev.Body.toStdString();
    for (const char* line : {"Accept: text/plain", "User-Agent: TestAgent/1", "X-Extra: 1"})
        EXPECT_TRUE(ev.Body.contains(line)) << line;
    // No credentials were set, so no Authorization line may appear.
    EXPECT_FALSE(ev.Body.contains("Authorization"));
    EXPECT_EQ(ev.Log.first(), "connected OK");
    // After connecting: headers, one start, the transfer, end, then the disconnect.
    EXPECT_EQ(ev.Log.mid(1), (QStringList{"header", "start", "transfer", "end", "disconnected OK"}));
    EXPECT_EQ(Http.StatusLine(), "HTTP/1.0 200 OK");
    EXPECT_EQ(Http.Action(), httpIdle);

    const QByteArray fileBytes = RandomBytes(300000, 9);
    const QString attached = Dir.filePath("attached.bin");
    WriteFile(attached, fileBytes);
    // Both actions send PostData and then the file, so Content-Length is 4 + 300000 = 300004.
    for (const int action : {int(httpPost), int(httpPut)}) {
        SCOPED_TRACE(action);
        TEvents echo;
        echo.Bind(Http);
        Http.PostData = "a=1&";
        Http.AttachedFile = attached;
        Http.ContentType = QStringLiteral("application/octet-stream");
        ASSERT_EQ(Get(Http, Url("/echo"), action).Code, 0);
        const qsizetype blank = echo.Body.indexOf("\r\n\r\n");
        const QByteArray head = echo.Body.left(blank);
        EXPECT_TRUE(head.startsWith(action == httpPost ? "POST /echo " : "PUT /echo "));
        EXPECT_TRUE(head.contains("Content-Length: " + QByteArray::number(4 + fileBytes.size())));
        EXPECT_TRUE(head.contains("Content-Type: application/octet-stream"));
        EXPECT_EQ(Sha256(echo.Body.mid(blank + 4)), Sha256("a=1&" + fileBytes));
        // The handlers capture echo, which dies at the end of this iteration, so they are replaced
        // before it goes.
        ev.Bind(Http);   // echo ends here
    }
    Http.AttachedFile = Dir.filePath("missing.bin");
    const TResult missing = Get(Http, Url("/echo"), httpPost);
    // A missing attached file fails with 302 and leaves the port closed.
    EXPECT_EQ(missing.Code, 302);
    EXPECT_EQ(missing.Text, "Can't open file for reading/writing.");
    EXPECT_FALSE(Http.Connected());

    TEvents head;
    head.Bind(Http);
    Http.AttachedFile.clear();
    ASSERT_EQ(Get(Http, Url("/echo"), httpHead).Code, 0);
    EXPECT_TRUE(head.Body.isEmpty());
    // Not necessarily the last line: the peer may log the POST abandoned above after it.
    EXPECT_TRUE(Peer->Log().contains("HEAD /echo HTTP/1.0")) << Peer->Log().join('\n').toStdString();
}

TEST_F(SkHttpTest, LocalFileIsWrittenOnlyForACompleteSuccess)
{
    // Files the shared peer serves by name.
    Peer->Put("page.htm", "<html>page</html>");
    Peer->Put("empty.txt", "");
    const QString local = Dir.filePath("local.htm");
    Http.LocalFile = local;
    ASSERT_EQ(Get(Http, Url("/page.htm")).Code, 0);
    EXPECT_EQ(ReadFile(local), "<html>page</html>");
    QFile::remove(local);
    ASSERT_EQ(Get(Http, Url("/page.htm"), httpHead).Code, 0);
    ASSERT_EQ(Get(Http, Url("/empty.txt")).Code, 0);
    // Neither HEAD nor an empty body recreates the removed file.
    EXPECT_FALSE(QFile::exists(local));

    // A 404: its body reaches OnTransfer, the existing file stays as it was.
    WriteFile(local, "precious");
    TEvents ev;
    ev.Bind(Http);
    const TResult r = Get(Http, Url("/status/404"));
    // A non-success status gives 151 with the status code and reason as text.
    EXPECT_EQ(r.Code, 151);
    EXPECT_EQ(r.Text, "404 Not Found");
    EXPECT_EQ(ev.Body, "status 404");
    EXPECT_EQ(ReadFile(local), "precious");

    // A body cut short of its length: 10053, and the file stays.
    TLoopbackPeer cut([](TPeerConnection& c) {
        ReadRequest(c);
        // 1000 bytes are promised and only 400 sent before the script ends.
        c.Send("HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n" + QByteArray(400, 'x'));
    });
    EXPECT_EQ(Get(Http, QStringLiteral("http://127.0.0.1:%1/").arg(cut.Port())).Code, 10053);
    EXPECT_EQ(ReadFile(local), "precious");
    // The listing includes hidden files, so no partial download file may remain beside local.htm.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"local.htm"});
}

TEST_F(SkHttpTest, AddressesProxiesAndAuthorization)
{
    // A missing server and an unknown scheme are refused with their own codes and texts.
    EXPECT_EQ(Get(Http, QStringLiteral("http:///x")).Code, 152);
    EXPECT_EQ(Http.LastError(), "No server specified in URL.");
    EXPECT_EQ(Get(Http, QStringLiteral("gopher://127.0.0.1/x")).Code, 153);
    EXPECT_EQ(Http.LastError(), "Specified URLScheme is invalid.");

    // Through a proxy the request line names the scheme, server and port; other schemes pass.
    Http.ProxyServer = QStringLiteral("127.0.0.1");
    Http.ProxyPort = Peer->Port();
    // Through a proxy the request line carries the whole URL, with "/" added when the path is
    // empty, and a scheme refused directly passes.
    const struct {
        const char* url;
        const char* line;
    } proxied[] = {
        {"http://www.example.invalid:8080/dir/page.htm", "GET http://www.example.invalid:8080/dir/page.htm HTTP/1.0"},
        {"http://www.example.invalid", "GET http://www.example.invalid/ HTTP/1.0"},
        {"gopher://www.example.invalid/x", "GET gopher://www.example.invalid/x HTTP/1.0"},
    };
    for (const auto& p : proxied) {
        ASSERT_EQ(Get(Http, QString::fromLatin1(p.url)).Code, 0) << p.url;
        // The shared peer acts as the proxy and logs each request line.
        EXPECT_EQ(Peer->Log().last(), QString::fromLatin1(p.line));
    }
    Http.ProxyServer.clear();

    // Another server clears the credentials; the same server keeps them.
    Http.SetURL(Url("/a"));
    Http.SetUser(QStringLiteral("user"));
    EXPECT_TRUE(Http.Authorization.isEmpty());   // no password: no Authorization
    Http.SetPassword(QStringLiteral("pw"));
    // Once both user and password are set, Authorization holds a Basic value.
    EXPECT_EQ(Http.Authorization, "Basic dXNlcjpwdw==");
    // The same server with another path keeps the user.
    Http.SetURL(Url("/b"));
    EXPECT_EQ(Http.User(), "user");
    // A clone takes the address, proxy, credentials, values and event bindings.
    Http.ProxyServer = QStringLiteral("proxy");
    Http.ProxyPort = 3128;
    Http.Accept = QStringLiteral("text/html");
    Http.LocalFile = QStringLiteral("/tmp/x");
    int headers = 0;
    Http.OnHeader = [&](QObject*, const QString&, const QString&) { ++headers; };
    TskHTTP clone;
    clone.CloneFromComponent(Http);
    EXPECT_EQ(clone.URL(), Http.URL());
    EXPECT_EQ(clone.URLParts().Server, "127.0.0.1");
    EXPECT_EQ(clone.ProxyServer, "proxy");
    EXPECT_EQ(clone.ProxyPort, 3128);
    EXPECT_EQ(clone.User(), "user");
    EXPECT_EQ(clone.Authorization, "Basic dXNlcjpwdw==");
    EXPECT_EQ(clone.Accept, "text/html");
    EXPECT_EQ(clone.LocalFile, "/tmp/x");
    // The clone shares the handler itself: calling its OnHeader bumps the counter the original's
    // lambda captured.
    clone.OnHeader(&clone, {}, {});
    EXPECT_EQ(headers, 1);
    Http.ProxyServer.clear();

    Http.SetURL(QStringLiteral("http://localhost:%1/echo").arg(Peer->Port()));
    EXPECT_TRUE(Http.User().isEmpty());
    EXPECT_TRUE(Http.Password().isEmpty());
    EXPECT_TRUE(Http.Authorization.isEmpty());
}

TEST_F(SkHttpTest, OddAndHostileReplies)
{
    // A first line that is no status line becomes the error text; a reply with nothing sent, 1000
    // header lines of about 1 KB each, and a 503 each give 151 with their own text.
    const struct {
        const char* name;
        TLoopbackPeer::Script script;
        int code;
        const char* text;
    } cases[] = {
        {"no status line", [](TPeerConnection& c) { ReadRequest(c); c.Send("hello there\r\nmore\r\n"); }, 151, "hello there"},
        {"empty reply", [](TPeerConnection& c) { ReadRequest(c); }, 151, "Empty reply from server."},
        {"1 MB of headers", [](TPeerConnection& c) {
             ReadRequest(c);
             c.Send("HTTP/1.0 200 OK\r\n");
             const QByteArray line = "X-Flood: " + QByteArray(1000, 'f') + "\r\n";
             // Stops early if Send fails.
             for (int i = 0; i < 1000 && c.Send(line); ++i) {
             }
         }, 151, "Reply header too large."},
        {"error status", [](TPeerConnection& c) { ReadRequest(c); c.Send("HTTP/1.1 503 Service Unavailable\r\n\r\n"); }, 151, "503 Service Unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own peer, gone when the iteration ends.
        TLoopbackPeer peer(c.script);
        const TResult r = Get(Http, QStringLiteral("http://127.0.0.1:%1/").arg(peer.Port()));
        EXPECT_EQ(r.Code, c.code);
        EXPECT_EQ(r.Text, QString::fromLatin1(c.text));
    }

    // A header line beginning with a blank reaches OnHeader with an empty Field.
    TLoopbackPeer folded([](TPeerConnection& c) {
        ReadRequest(c);
        c.Send("HTTP/1.0 200 OK\r\nX-Long: first\r\n second\r\n\r\nok");
    });
    TEvents ev;
    ev.Bind(Http);
    ASSERT_EQ(Get(Http, QStringLiteral("http://127.0.0.1:%1/").arg(folded.Port())).Code, 0);
    // The continuation line arrives as its own header with an empty field, split the same way
    // SplitHeader splits it.
    EXPECT_EQ(ev.Headers, (QStringList{"X-Long|first", "|second"}));
    EXPECT_EQ(ev.Body, "ok");
}

TEST_F(SkHttpTest, HeaderValuesThatWouldSplitTheRequestAreRefusedBeforeConnecting)
{
    Peer->ClearLog();
    // A fresh port for each field, so each header is refused on its own; a CRLF in a value gives
    // 10022 and no connection.
    for (QString TskHTTP::*field : {&TskHTTP::Referer, &TskHTTP::From, &TskHTTP::Pragma, &TskHTTP::UserAgent}) {
        TskHTTP http;
        http.SetWinsockLoaded(true);
        http.*field = QStringLiteral("x\r\nX-Injected: 1");
        const TResult r = Get(http, Url("/echo"));
        EXPECT_EQ(r.Code, 10022);
        EXPECT_FALSE(http.Connected());
    }
    Http.OtherHeaders.Add(QStringLiteral("X: 1\r\n\r\nGET /smuggled HTTP/1.0"));
    EXPECT_EQ(Get(Http, Url("/echo")).Code, 10022);
    // The log was cleared first, so an empty log shows that no request reached the server.
    EXPECT_TRUE(Peer->Log().isEmpty());
}

TEST_F(SkHttpTest, AnEarlyErrorStatusStopsTheUpload)
{
    const QString attached = Dir.filePath("big.bin");
    // 32 << 20 is 32 MiB, far more than the socket buffers hold.
    WriteFile(attached, QByteArray(32 << 20, 'u'));
    std::atomic<qint64> received{0};
    TLoopbackPeer peer([&](TPeerConnection& c) {
        ReadRequest(c);
        // The peer answers 413 without reading the body, then after 200 ms counts whatever still
        // arrives until a read returns nothing.
        c.Send("HTTP/1.0 413 Request Entity Too Large\r\n\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (;;) {
            const QByteArray piece = c.Read(65536, 3000);
            if (piece.isEmpty())
                break;
            received += piece.size();
        }
    });
    Http.AttachedFile = attached;
    const TResult r = Get(Http, QStringLiteral("http://127.0.0.1:%1/").arg(peer.Port()), httpPut);
    EXPECT_EQ(r.Code, 151);
    EXPECT_EQ(r.Text, "413 Request Entity Too Large");
    ASSERT_TRUE(peer.Join());
    // Fewer than all bytes arrived, so the upload stopped once the status came.
    EXPECT_LT(received.load(), qint64(32 << 20));
}

TEST_F(SkHttpTest, IdleDuringADownloadInterruptsItAndKeepsTheFile)
{
    const QString local = Dir.filePath("local.bin");
    WriteFile(local, "before");
    Http.LocalFile = local;
    bool once = false;
    Http.OnTransfer = [&](QObject*, qint64, const QByteArray&) {
        if (!once) {
            once = true;
            // A zero-delay timer runs SetAction(httpIdle) from the event loop while the request is
            // still running, not inside this handler.
            QTimer::singleShot(0, [&] { Http.SetAction(httpIdle); });
        }
    };
    // The query asks the peer to spread the body over time, so the download is still running when
    // idle is requested.
    const TResult r = Get(Http, Url("/trickle?pieces=20&ms=300&size=10"));
    EXPECT_EQ(r.Code, 301);
    EXPECT_FALSE(Http.Connected());
    // The interrupted download leaves the earlier file as it was and no other file beside it.
    EXPECT_EQ(ReadFile(local), "before");
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"local.bin"});
}

} // namespace
