// TickHTTP on its worker thread against http.server and scripted peers on 127.0.0.1:
// requests, the local file, errors, proxies, redirects, abandoning, hostile replies and the
// order of the events on the caller's thread.
#include "net/TickHTTP.h"
#include "tests/net/support/LoopbackPeer.h"
#include "tests/support/HttpPeer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

struct TResult {
    int Code = 0;
    QString Text;
};

TResult Act(TickHTTP& http, int action)
{
    try {
        http.SetAction(action);
    } catch (const ick::EskBase& e) {
        return {e.Code(), e.Text()};
    }
    return {};
}

TResult Get(TickHTTP& http, const QString& url, int action = ickhttpGet)
{
    http.SetURL(url);
    return Act(http, action);
}

// Everything the events report, and whether each came on the caller's thread.
struct TEvents {
    QStringList Log;
    QByteArray Body;
    QStringList Headers;
    QStringList Statuses;
    int Transfers = 0;
    qint64 RequestBytes = 0;   // of the request under way
    bool OffThread = false;

    void Bind(TickHTTP& http)
    {
        auto check = [this] { OffThread = OffThread || QThread::currentThread() != qApp->thread(); };
        http.OnStatus = [this, check](TickWinInet*, int code, const QString& text) {
            check();
            Log << QStringLiteral("status %1").arg(code);
            Statuses << text;
        };
        http.OnHeader = [this, check](TickHTTP*, const QString& field, const QString& value) {
            check();
            if (Log.isEmpty() || Log.last() != "header")
                Log << QStringLiteral("header");
            Headers << field + QLatin1Char('|') + value;
        };
        http.OnStartTransfer = [this, check](TickWinInet*) {
            check();
            Log << QStringLiteral("start");
            RequestBytes = 0;
        };
        http.OnTransfer = [this, check](TickWinInet*, qint64 bytes, const QByteArray& text) {
            check();
            if (Log.isEmpty() || Log.last() != "transfer")
                Log << QStringLiteral("transfer");
            ++Transfers;
            Body += text;
            RequestBytes += text.size();
            EXPECT_EQ(bytes, RequestBytes);
        };
        http.OnEndTransfer = [this, check](TickWinInet*) {
            check();
            Log << QStringLiteral("end");
        };
    }
};

// Reads a request's head (up to the blank line); false when the client went away.
bool ReadRequest(TPeerConnection& c, QByteArray* head = nullptr)
{
    QByteArray line;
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

class TickHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Peer = new THttpPeer; }
    static void TearDownTestSuite()
    {
        delete Peer;
        Peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(Peer->Running()) << Peer->Failure().toStdString();
        // The system's proxy settings would change where requests go.
        for (const char* name : {"http_proxy", "no_proxy", "NO_PROXY"}) {
            FSavedEnv.append({name, qgetenv(name)});
            qunsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : FSavedEnv)
            if (!value.isEmpty())
                qputenv(name, value);
    }
    QString Url(const QString& path) const { return Peer->Url(path); }

    static THttpPeer* Peer;
    QTemporaryDir Dir;

private:
    QList<QPair<const char*, QByteArray>> FSavedEnv;
};
THttpPeer* TickHttpTest::Peer = nullptr;

TEST_F(TickHttpTest, RequestsAreEchoedWithTheirHeadersAndData)
{
    TickHTTP http;
    TEvents ev;
    ev.Bind(http);
    http.UserAgent = QStringLiteral("TestAgent/1");
    http.Accept = QStringLiteral("text/plain");
    http.User = QStringLiteral("Aladdin");
    http.Password = QStringLiteral("open sesame");
    http.UseCache = false;
    ASSERT_EQ(Get(http, Url("/echo/a%20b?x=1")).Code, 0);
    EXPECT_EQ(http.StatusLine, "HTTP/1.0 200 OK");
    EXPECT_TRUE(ev.Body.startsWith("GET /echo/a%20b?x=1 HTTP/1.0\r\n")) << ev.Body.toStdString();
    for (const char* line : {"Host: 127.0.0.1:", "User-Agent: TestAgent/1", "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==",
                             "Accept: text/plain", "Pragma: no-cache"})
        EXPECT_TRUE(ev.Body.contains(line)) << line;
    EXPECT_TRUE(ev.Headers.contains("Content-Type| text/plain"));
    EXPECT_EQ(ev.Headers.last(), "|");   // the blank line that ends the block
    EXPECT_FALSE(ev.OffThread);

    // POST and PUT: the data followed by the attached file's bytes, with their length.
    const QByteArray fileBytes = RandomBytes(200000, 7);
    const QString attached = Dir.filePath("attached.bin");
    QFile f(attached);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fileBytes);
    f.close();
    for (const int action : {int(ickhttpPost), int(ickhttpPut)}) {
        SCOPED_TRACE(action);
        TEvents echo;
        echo.Bind(http);
        http.PostData = "field=value&";
        http.AttachedFile = attached;
        http.ContentType = QStringLiteral("application/octet-stream");
        ASSERT_EQ(Get(http, Url("/echo"), action).Code, 0);
        const qsizetype blank = echo.Body.indexOf("\r\n\r\n");
        const QByteArray head = echo.Body.left(blank);
        EXPECT_TRUE(head.startsWith(action == ickhttpPost ? "POST /echo " : "PUT /echo "));
        EXPECT_TRUE(head.contains("Content-Length: " + QByteArray::number(12 + fileBytes.size())));
        EXPECT_TRUE(head.contains("Content-Type: application/octet-stream"));
        EXPECT_EQ(Sha256(echo.Body.mid(blank + 4)), Sha256("field=value&" + fileBytes));
    }

    // HEAD: the headers, and no body read.
    TEvents head;
    head.Bind(http);
    http.PostData.clear();
    http.AttachedFile.clear();
    ASSERT_EQ(Get(http, Url("/echo"), ickhttpHead).Code, 0);
    EXPECT_EQ(head.Transfers, 0);
    EXPECT_TRUE(head.Headers.contains("Content-Type| text/plain"));
    EXPECT_EQ(Peer->Log().last(), "HEAD /echo HTTP/1.0");
}

TEST_F(TickHttpTest, EventOrderOnTheCallersThreadThenTheError)
{
    TickHTTP http;
    TEvents ev;
    ev.Bind(http);
    const TResult r = Get(http, Url("/status/404"));
    EXPECT_EQ(r.Code, 151);
    EXPECT_EQ(r.Text, "404 Not Found");
    EXPECT_EQ(ev.Log, (QStringList{"status 10", "status 11", "status 20", "status 21", "status 30", "status 31",
                                   "status 40", "status 41", "header", "start", "transfer", "end", "status 50",
                                   "status 51"}));
    EXPECT_EQ(ev.Statuses.first(), "Looking up the IP address 127.0.0.1");
    EXPECT_EQ(ev.Body, "status 404");
    EXPECT_FALSE(ev.OffThread);
    EXPECT_EQ(http.Action(), ickhttpIdle);
    EXPECT_EQ(http.LastError(), 151);
    EXPECT_EQ(http.WinInetVersion(), TickWinInet::HttpLayerVersion);
}

TEST_F(TickHttpTest, LocalFileOnlyFromTheFirstByteAndOnlyOnSuccess)
{
    Peer->Put("page.htm", "<html>page</html>");
    Peer->Put("empty.txt", "");
    TickHTTP http;
    const QString local = Dir.filePath("local.htm");
    http.LocalFile = local;
    QStringList seenAtStart;
    {
        // The body follows its header after a pause: nothing is created before it arrives.
        TLoopbackPeer paced([](TPeerConnection& c) {
            ReadRequest(c);
            c.Send("HTTP/1.0 200 OK\r\n\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            c.Send("<html>page</html>");
        });
        http.OnStartTransfer = [&](TickWinInet*) { seenAtStart = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden); };
        ASSERT_EQ(Get(http, QStringLiteral("http://127.0.0.1:%1/").arg(paced.Port())).Code, 0);
        EXPECT_TRUE(seenAtStart.isEmpty()) << seenAtStart.join(',').toStdString();
        EXPECT_EQ(ReadFile(local), "<html>page</html>");
        http.OnStartTransfer = nullptr;
    }

    // HEAD and an empty body create no file.
    QFile::remove(local);
    ASSERT_EQ(Get(http, Url("/page.htm"), ickhttpHead).Code, 0);
    ASSERT_EQ(Get(http, Url("/empty.txt")).Code, 0);
    EXPECT_FALSE(QFile::exists(local));

    // A 404 leaves an existing file byte-identical, and nothing else behind.
    const QByteArray before = RandomBytes(5000, 3);
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(before);
    f.close();
    TEvents ev;
    ev.Bind(http);
    EXPECT_EQ(Get(http, Url("/status/404")).Code, 151);
    EXPECT_EQ(ev.Body, "status 404");
    EXPECT_EQ(ReadFile(local), before);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"local.htm"});

    // An unwritable place: 302 with the library's text.
    http.LocalFile = Dir.filePath("missing/dir/x.htm");
    const TResult r = Get(http, Url("/page.htm"));
    EXPECT_EQ(r.Code, 302);
    EXPECT_EQ(r.Text, "Can't open local file for writing.");
}

TEST_F(TickHttpTest, AddressErrorsBusyAndTheReceiveBuffer)
{
    TickHTTP http;
    TResult r = Get(http, QStringLiteral("https://127.0.0.1/"));
    EXPECT_EQ(r.Code, 153);
    EXPECT_EQ(r.Text, "Specified URLScheme is invalid.");
    r = Get(http, QStringLiteral("http:///page.htm"));
    EXPECT_EQ(r.Code, 152);
    EXPECT_EQ(r.Text, "No server specified in URL.");
    try {
        http.SetURL(QStringLiteral("www.example.com/x"));
        FAIL();
    } catch (const ick::EskBase& e) {
        EXPECT_EQ(e.Code(), 12006);
    }
    r = Get(http, QStringLiteral("http://127.0.0.1:%1/").arg(RefusedPort()));
    EXPECT_EQ(r.Code, 12029);
    EXPECT_EQ(r.Text, "[12029] Internet Cannot Connect.");

    // A second action while one runs: 143, and the running one goes on untouched.
    TEvents ev;
    ev.Bind(http);
    TResult second;
    http.OnStartTransfer = [&](TickWinInet*) {
        QTimer::singleShot(0, [&] { second = Act(http, ickhttpGet); });
    };
    EXPECT_EQ(Get(http, Url("/trickle?pieces=3&ms=50&size=5")).Code, 0);
    EXPECT_EQ(second.Code, 143);
    EXPECT_EQ(second.Text, "Busy performing current action");
    EXPECT_EQ(ev.Body, "aaaaabbbbbccccc");

    // Collecting: the buffer holds the body; more than it may hold fails with our code.
    ev.Bind(http);
    http.ReceiveBufferSize = 1000;
    ASSERT_EQ(Get(http, Url("/status/200")).Code, 0);
    EXPECT_EQ(http.ReceiveBuffer(), "status 200");
    r = Get(http, Url("/trickle?pieces=200&ms=1&size=10"));
    EXPECT_EQ(r.Code, TickHTTP::kReceiveBufferTooSmall);
    EXPECT_EQ(r.Text, "ReceiveBufferSize is too small");
    EXPECT_LE(http.ReceiveBuffer().size(), 1000);
}

TEST_F(TickHttpTest, ProxySettingsAndARecordingProxy)
{
    TickHTTP http;
    TEvents ev;
    ev.Bind(http);
    // "*" bypasses even a named proxy (one that would refuse).
    http.ProxyServer = QStringLiteral("127.0.0.1:%1").arg(RefusedPort());
    http.ProxyBypass = QStringLiteral("*");
    ASSERT_EQ(Get(http, Url("/status/200")).Code, 0);
    EXPECT_EQ(ev.Body, "status 200");

    // Through the proxy the request line carries the whole address.
    http.ProxyServer = QStringLiteral("127.0.0.1:%1").arg(Peer->Port());
    http.ProxyBypass.clear();
    TEvents proxied;
    proxied.Bind(http);
    ASSERT_EQ(Get(http, QStringLiteral("http://www.example.invalid:8080/a/b%20c.htm?q=1")).Code, 0);
    EXPECT_EQ(Peer->Log().last(), "GET http://www.example.invalid:8080/a/b%20c.htm?q=1 HTTP/1.0");
    EXPECT_EQ(proxied.Body, "proxied http://www.example.invalid:8080/a/b%20c.htm?q=1");
    EXPECT_EQ(proxied.Statuses.first(), "Looking up the IP address 127.0.0.1");

    // Both empty: the environment's proxy, unless no_proxy names the host.
    http.ProxyServer.clear();
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1/").arg(Peer->Port()).toLatin1());
    TEvents env;
    env.Bind(http);
    ASSERT_EQ(Get(http, QStringLiteral("http://www.example.invalid/x")).Code, 0);
    EXPECT_EQ(env.Body, "proxied http://www.example.invalid/x");
    qputenv("no_proxy", "127.0.0.1");
    TEvents direct;
    direct.Bind(http);
    ASSERT_EQ(Get(http, Url("/status/200")).Code, 0);
    EXPECT_EQ(direct.Body, "status 200");
}

TEST_F(TickHttpTest, RedirectsAreFollowedAtMostFiveTimes)
{
    TickHTTP http;
    TEvents ev;
    ev.Bind(http);
    ASSERT_EQ(Get(http, Url("/redirect/5")).Code, 0);
    EXPECT_EQ(ev.Body, "arrived");
    EXPECT_EQ(ev.Log.count("status 110"), 5);
    EXPECT_TRUE(ev.Statuses.contains(
        "An HTTP request is about to automatically redirect the request to " + Url("/redirect/0")));
    for (const char* path : {"/redirect/6", "/loop", "/away"}) {
        SCOPED_TRACE(path);
        const TResult r = Get(http, Url(QString::fromLatin1(path)));
        EXPECT_EQ(r.Code, 12156);
        EXPECT_EQ(r.Text, "[12156] Http Redirect Failed.");
    }
    // A POST is not redirected: the 302 is its reply.
    EXPECT_EQ(Get(http, Url("/redirect/1"), ickhttpPost).Text, "302 Found");
}

// ---- abandoning --------------------------------------------------------------------------------

TEST_F(TickHttpTest, IdleDuringATrickleEndsAtOnceAndTheNextRequestIsClean)
{
    auto http = std::make_unique<TickHTTP>();
    TEvents ev;
    ev.Bind(*http);
    QElapsedTimer sinceIdle;
    http->OnTransfer = [&](TickWinInet*, qint64, const QByteArray& text) {
        ev.Body += text;
        if (!sinceIdle.isValid())
            QTimer::singleShot(0, [&] {
                sinceIdle.start();
                http->SetAction(ickhttpIdle);
            });
    };
    QElapsedTimer all;
    all.start();
    const TResult r = Get(*http, Url("/trickle?pieces=20&ms=400&size=10"));
    EXPECT_EQ(r.Code, 0);
    ASSERT_TRUE(sinceIdle.isValid());
    EXPECT_LT(sinceIdle.elapsed(), 200);   // before the server's next piece
    EXPECT_LT(all.elapsed(), 1500);
    EXPECT_EQ(ev.Body, QByteArray(10, 'a'));
    EXPECT_FALSE(http->Busy());

    // The next request sees only its own data.
    TEvents next;
    next.Bind(*http);
    ASSERT_EQ(Get(*http, Url("/echo/next")).Code, 0);
    EXPECT_TRUE(next.Body.startsWith("GET /echo/next HTTP/1.0")) << next.Body.toStdString();

    // Idle, then destroying the component at once.
    http->OnTransfer = [&](TickWinInet*, qint64, const QByteArray&) {
        QTimer::singleShot(0, [&] {
            http->SetAction(ickhttpIdle);
            http.reset();
        });
    };
    http->SetURL(Url("/trickle?pieces=20&ms=400&size=10"));
    TickHTTP* raw = http.get();
    raw->SetAction(ickhttpGet);   // returns without touching the destroyed component
    EXPECT_FALSE(http);
}

TEST_F(TickHttpTest, QuitAndClosingAWindowAbandonTheRequest)
{
    const struct {
        const char* name;
        std::function<void()> trigger;
    } cases[] = {
        {"quit", [] { QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection); }},
        {"window closed", [] {
             QWidget window;
             window.show();
             window.close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto http = std::make_unique<TickHTTP>();
        int pieces = 0;
        http->OnTransfer = [&](TickWinInet*, qint64, const QByteArray&) {
            if (++pieces == 1)
                QTimer::singleShot(0, c.trigger);
        };
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(Get(*http, Url("/trickle?pieces=20&ms=400&size=10")).Code, 0);
        EXPECT_LT(t.elapsed(), 1500);
        EXPECT_EQ(pieces, 1);
        EXPECT_FALSE(http->Busy());
        http.reset();   // right afterwards: clean
    }
}

// ---- hostile replies ------------------------------------------------------------------------------

TEST_F(TickHttpTest, HostileRepliesFailCleanly)
{
    const QByteArray okHead = "HTTP/1.0 200 OK\r\n";
    const struct {
        const char* name;
        TLoopbackPeer::Script script;
        int code;
        int receiveBufferSize;
    } cases[] = {
        {"no status line", [](TPeerConnection& c) { ReadRequest(c); c.Send("hello there\r\n\r\nbody"); }, 12152, 0},
        {"1 MB of headers", [&](TPeerConnection& c) {
             ReadRequest(c);
             c.Send(okHead);
             const QByteArray line = "X-Flood: " + QByteArray(1000, 'f') + "\r\n";
             for (int i = 0; i < 1000 && c.Send(line); ++i) {
             }
         }, 12152, 0},
        {"endless body", [&](TPeerConnection& c) {
             ReadRequest(c);
             c.Send(okHead + "\r\n");
             while (c.Send(QByteArray(65536, 'e'))) {
             }
         }, 154, 100000},
        {"short body", [&](TPeerConnection& c) {
             ReadRequest(c);
             c.Send(okHead + "Content-Length: 1000\r\n\r\n" + QByteArray(500, 's'));
         }, 12030, 0},
        {"reset mid-body", [&](TPeerConnection& c) {
             ReadRequest(c);
             c.Send(okHead + "Content-Length: 100000\r\n\r\n" + QByteArray(500, 'r'));
             ::linger l{1, 0};
             ::setsockopt(c.Fd(), SOL_SOCKET, SO_LINGER, &l, sizeof l);
         }, 12031, 0},
        {"bad chunk", [&](TPeerConnection& c) {
             ReadRequest(c);
             c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nnot-hex\r\n");
         }, 12152, 0},
        {"closed without a word", [](TPeerConnection& c) { ReadRequest(c); }, 12152, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoopbackPeer peer(c.script);
        TickHTTP http;
        http.ReceiveBufferSize = c.receiveBufferSize;
        const QString local = Dir.filePath("hostile.htm");
        QFile::remove(local);
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
        f.close();
        http.LocalFile = local;
        QElapsedTimer t;
        t.start();
        const TResult r = Get(http, QStringLiteral("http://127.0.0.1:%1/").arg(peer.Port()));
        EXPECT_EQ(r.Code, c.code) << r.Text.toStdString();
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(ReadFile(local), "kept");
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"hostile.htm"});
    }
}

TEST_F(TickHttpTest, ChunkedRepliesAreDecodedAndSilenceTimesOut)
{
    {
        TLoopbackPeer peer([](TPeerConnection& c) {
            ReadRequest(c);
            c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n");
        });
        TickHTTP http;
        TEvents ev;
        ev.Bind(http);
        ASSERT_EQ(Get(http, QStringLiteral("http://127.0.0.1:%1/").arg(peer.Port())).Code, 0);
        EXPECT_EQ(ev.Body, "Wikipedia");
    }
    // A server that never answers: the (shortened) time-out.
    TLoopbackPeer silent([](TPeerConnection& c) {
        ReadRequest(c);
        c.Read(1, 10000);   // until the client gives up
    });
    TickHTTP http;
    http.ReceiveTimeout = 300;
    QElapsedTimer t;
    t.start();
    const TResult r = Get(http, QStringLiteral("http://127.0.0.1:%1/").arg(silent.Port()));
    EXPECT_EQ(r.Code, 12002);
    EXPECT_EQ(r.Text, "[12002] Internet Timeout.");
    EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(TickHttpTest, HeaderValuesThatWouldSplitTheRequestAreRefused)
{
    TickHTTP http;
    for (QString TickHTTP::*field : {&TickHTTP::Referer, &TickHTTP::From, &TickHTTP::ContentType, &TickHTTP::Pragma}) {
        TickHTTP h;
        h.*field = QStringLiteral("x\r\nX-Injected: 1");
        const TResult r = Get(h, Url("/echo"));
        EXPECT_EQ(r.Code, 12153);
        EXPECT_EQ(r.Text, "[12153] Http Invalid Header.");
    }
    http.OtherHeaders = QStringLiteral("X-Fine: 1\r\n\r\nGET /smuggled HTTP/1.0");
    EXPECT_EQ(Get(http, Url("/echo")).Code, 12153);
    for (const QString& line : Peer->Log())
        EXPECT_FALSE(line.contains("smuggled"));
}

} // namespace
