// The search-engine submission without a window: request addresses as a table, the
// engines' rules, hosts from the settings, requests opened through the browser seam and
// read back by a local HTTP server standing in for the engine.
#include "net/TickHTTP.h"
#include "platform/Settings.h"
#include "tests/support/HttpPeer.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/toolkit/support/ToolkitTestKit.h"
#include "toolkit/BrowserLaunch.h"
#include "toolkit/SubmissionAddress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Submission;

namespace {
// Writes the host under the engine's own setting name in the program's key, then calls Flush so
// the value is written out before the run that follows reads its host.
void SetEngineHost(int engine, const QString& host)
{
    TRegistry reg;
    reg.OpenKey(QStringLiteral("Pellucor/Webmoor"), true);
    reg.WriteString(Engine(engine).HostSetting, host);
    reg.Flush();
}

// Records every callback RunSubmit makes, so a test can check the status lines, the page addresses
// shown and the site lookups. The Open sink goes through OpenURLInBrowser and QDesktopServices, so
// the fixture's TUrlCatcher receives it. Clearing siteAddress makes the lookup fail.
struct TRunLog {
    QStringList status, shown, messages;
    QStringList lookups;
    QString siteAddress = QStringLiteral("192.0.2.7");
    TSubmitSinks Sinks()
    {
        TSubmitSinks s;
        // Each status is kept as "<position>:<text>", so Status(3, "Done") becomes "3:Done", the
        // form the tests compare against.
        s.Status = [this](int p, const QString& t) { status << QString::number(p) + ":" + t; };
        s.ShowAddress = [this](const QString& t) { shown << t; };
        s.Open = [](const QString& a) { return OpenURLInBrowser(a); };
        // Logs each site asked for. When siteAddress is empty it sets error to "Host not found:
        // <site>" and returns the empty address, which is the failure RunSubmit reports.
        s.LookupSite = [this](const QString& site, QString& error) {
            lookups << site;
            if (siteAddress.isEmpty())
                error = QStringLiteral("Host not found: ") + site;
            return siteAddress;
        };
        s.Message = [this](const QString& t) { messages << t; };
        return s;
    }
};

// name -> decoded value of one request the server recorded.
QMap<QString, QString> QueryOf(const QJsonObject& request)
{
    QMap<QString, QString> out;
    for (const QJsonValue& pair : request.value("query").toArray())
        out.insert(pair.toArray().at(0).toString(), pair.toArray().at(1).toString());
    return out;
}

struct SubmissionFixture : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    TUrlCatcher Catcher;
};
} // namespace

// Drives every engine against a local HTTP peer. It checks the exact encoded request handed to the
// browser and what the server decodes from it.
TEST_F(SubmissionFixture, RequestAddressesAsATableAndWhatTheEngineReads)
{
    THttpPeer peer;
    // Without a running local server there is nothing to read the requests back, so the test is
    // skipped rather than failed.
    if (!peer.Running())
        GTEST_SKIP() << peer.Failure().toStdString();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(peer.Port());
    // Every engine's host points at the peer, so each opened request lands on it.
    for (int e = 0; e < EngineCount; ++e)
        SetEngineHost(e, host);
    // One path per engine, each answered with "thanks".
    for (const char* path : {"cgi-bin/newurl", "addurl.html", "AddURL/addurl", "cgi-bin/spider_now.pl"})
        peer.Put(QString::fromLatin1(path), "thanks");

    const QString site = QStringLiteral("www.example.org");
    const QString email = QStringLiteral("ann+web@example.org");
    const QString P = QStringLiteral("http%3A%2F%2Fwww.example.org%2Ftest%2F");
    // Only the file name of the stored path is kept, whether the path uses backslashes or slashes.
    // For example, "C:\sites\example\index.htm" becomes ".../test/index.htm". The rows cover &,
    // space, #, + and ?, each of which must be percent-encoded inside the query, and é, which goes
    // out as its UTF-8 bytes %C3%A9.
    const struct { int engine; QString stored; QString page; QString request; } rows[] = {
        {Altavista, "C:\\sites\\example\\index.htm", "http://www.example.org/test/index.htm",
         "/cgi-bin/newurl?ad=1&q=" + P + "index.htm"},
        {Altavista, "D:\\web\\a&b c.htm", "http://www.example.org/test/a&b c.htm",
         "/cgi-bin/newurl?ad=1&q=" + P + "a%26b%20c.htm"},
        {HotBot, "/srv/site/x#1+2.htm", "http://www.example.org/test/x#1+2.htm",
         "/addurl.html?ip=192.0.2.7&redirect=http%3A%2F%2F" + QString(host).replace(":", "%3A")
             + "%2Faddurl2.html&newurl=" + P + "x%231%2B2.htm&email=ann%2Bweb%40example.org&send.x=19&send.y=9"},
        {Infoseek, "C:\\s\\caf\u00e9.htm", "http://www.example.org/test/caf\u00e9.htm",
         "/AddURL/addurl?sv=IS&lk=noframes&nh=10&url=" + P + "caf%C3%A9.htm&CAT=Add%2FUpdate+URL&pg=URL.html"},
        {Lycos, "C:\\s\\q?.htm", "http://www.example.org/test/q?.htm",
         "/cgi-bin/spider_now.pl?query=" + P + "q%3F.htm&email=ann%2Bweb%40example.org&&opt-in=on"},
    };
    // The catcher and the peer log are cleared for each row, so the counts of one refer to that
    // row alone.
    for (const auto& row : rows) {
        Catcher.Opened.clear();
        peer.ClearLog();
        TRunLog log;
        const TSubmitResult r = RunSubmit(row.engine, site, QStringLiteral("test"), {row.stored}, email, log.Sinks());
        ASSERT_TRUE(r.Stopped.isEmpty()) << r.Stopped.toStdString();
        ASSERT_EQ(Catcher.Opened.size(), 1) << row.stored.toStdString();
        // toEncoded gives the percent-encoded bytes, so the comparison is against the exact
        // request text.
        const QString opened = QString::fromLatin1(Catcher.Opened[0].toEncoded());
        EXPECT_EQ(opened, "http://" + host + row.request) << row.stored.toStdString();
        EXPECT_EQ(r.Opened, QStringList{"http://" + host + row.request});
        // The address shown to the user is the unencoded page address.
        EXPECT_EQ(log.shown.value(0), row.page);
        EXPECT_EQ(log.status.last(), "3:Done");
        EXPECT_TRUE(log.status.contains("3:Processing files: 1 of 1"));
        // Only HotBot looks up the site's host; its address fills HotBot's ip field.
        EXPECT_EQ(log.lookups, row.engine == HotBot ? QStringList{site} : QStringList{});

        // The engine (here the local server) reads back the page's address and the e-mail.
        TickHTTP http;
        http.SetURL(opened);
        http.SetAction(ickhttpGet);
        const QStringList requests = peer.DecodedRequests();
        // Exactly one request must reach the peer for each opened address.
        ASSERT_EQ(requests.size(), 1);
        const QJsonObject got = QJsonDocument::fromJson(requests[0].toUtf8()).object();
        const QMap<QString, QString> q = QueryOf(got);
        // This list and paths below are indexed by the engine's number, so their order must follow
        // the engine constants.
        const QString pageKey = QStringList{"q", "newurl", "url", "query"}[row.engine];
        EXPECT_EQ(q.value(pageKey), row.page) << row.stored.toStdString();
        if (row.engine == HotBot || row.engine == Lycos) {
            EXPECT_EQ(q.value("email"), email);
        }
        if (row.engine == HotBot) {
            EXPECT_EQ(q.value("ip"), "192.0.2.7");
            // The redirect points back at the configured host, because the engine host was set to
            // the peer.
            EXPECT_EQ(q.value("redirect"), "http://" + host + "/addurl2.html");
        }
        if (row.engine == Infoseek) {
            EXPECT_EQ(q.value("CAT"), "Add/Update URL");
        }
        const QStringList paths{"/cgi-bin/newurl", "/addurl.html", "/AddURL/addurl", "/cgi-bin/spider_now.pl"};
        EXPECT_EQ(got.value("path").toString(), paths[row.engine]);
    }
    // No row may raise a message dialog.
    EXPECT_TRUE(Scope.S.Messages.isEmpty()) << Scope.S.Messages.join("; ").toStdString();
}

TEST_F(SubmissionFixture, EngineRulesStopTheRunBeforeOpening)
{
    for (int e = 0; e < EngineCount; ++e)
        SetEngineHost(e, QStringLiteral("127.0.0.1:9"));
    const QStringList two{"/s/a.htm", "/s/b.htm"};
    const QStringList three{"/s/a.htm", "/s/b.htm", "/s/c.htm"};
    // HotBot and Infoseek refuse more than one file. HotBot and Lycos require an e-mail, and a
    // blank "  " counts as none. An empty file list stops with "No files selected". When a run is
    // allowed, it opens one request per file.
    const struct { int engine; QStringList files; QString email; QString stop; int opened; } rows[] = {
        {HotBot, two, "a@example.org", "Multi File Submitting Not Supported on HotBot...", 0},
        {Infoseek, two, "", "Multi File Submitting Not Supported on Infoseek...", 0},
        {HotBot, {"/s/a.htm"}, "", "You must fill in your email address in Contact Info!", 0},
        {Lycos, three, "  ", "You must fill in your email address in Contact Info!", 0},
        {Lycos, three, "a@example.org", "", 3},
        {Altavista, three, "", "", 3},
        {Infoseek, {"/s/a.htm"}, "", "", 1},
        {Altavista, {}, "", "No files selected", 0},
    };
    for (const auto& row : rows) {
        Catcher.Opened.clear();
        TRunLog log;
        const TSubmitResult r = RunSubmit(row.engine, "example.org", "", row.files, row.email, log.Sinks());
        EXPECT_EQ(r.Stopped, row.stop) << row.engine;
        EXPECT_EQ(Catcher.Opened.size(), row.opened) << row.engine;
        // The last status is "3:" followed by the stop text, or by "Done" when nothing stopped the
        // run.
        EXPECT_EQ(log.status.last(), "3:" + (row.stop.isEmpty() ? QStringLiteral("Done") : row.stop)) << row.engine;
    }
    // Three files to engine 0 open three requests in turn, one per page.
    Catcher.Opened.clear();
    TRunLog log;
    RunSubmit(Altavista, "example.org", "", three, "", log.Sinks());
    ASSERT_EQ(Catcher.Opened.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Catcher.Opened[i].toEncoded().endsWith("example.org%2F" + QByteArray("abc").mid(i, 1) + ".htm"));
    EXPECT_EQ(log.status.filter("Processing files").size(), 3);
    // "Done" is the last status, so the one before it is the final progress line.
    EXPECT_EQ(log.status.value(log.status.size() - 2), "3:Processing files: 3 of 3");

    // A failed lookup of the site's host stops HotBot with the lookup's description.
    TRunLog failing;
    // With the lookup failing, the stop text is the lookup's own error, unchanged.
    failing.siteAddress.clear();
    Catcher.Opened.clear();
    const TSubmitResult r = RunSubmit(HotBot, "nowhere.invalid", "", {"/s/a.htm"}, "a@b.org", failing.Sinks());
    EXPECT_EQ(r.Stopped, "Host not found: nowhere.invalid");
    EXPECT_EQ(failing.status.last(), "3:Host not found: nowhere.invalid");
    EXPECT_TRUE(Catcher.Opened.isEmpty());
}

TEST_F(SubmissionFixture, EnginesWithoutAUsableHostOpenNothing)
{
    // Missing, empty and blank hosts all count as not set. A path with a query, user info, or a
    // port above 65535 each fail the host-name check.
    const struct { const char* host; const char* message; } rows[] = {
        {nullptr, "No submission address is set for this engine."},
        {"", "No submission address is set for this engine."},
        {"   ", "No submission address is set for this engine."},
        {"evil.example/path?x", "is not a host name"},
        {"user@host", "is not a host name"},
        {"host:99999", "is not a host name"},
    };
    for (const auto& row : rows) {
        TTempHome home;
        if (row.host)
            SetEngineHost(Altavista, QString::fromLatin1(row.host));
        Catcher.Opened.clear();
        TRunLog log;
        const TSubmitResult r = RunSubmit(Altavista, "example.org", "", {"/s/a.htm"}, "", log.Sinks());
        EXPECT_TRUE(r.Stopped.contains(QLatin1String(row.message))) << (row.host ? row.host : "(none)");
        // Each refused run shows exactly one message.
        EXPECT_EQ(log.messages.size(), 1);
        EXPECT_TRUE(Catcher.Opened.isEmpty());
    }
    EXPECT_TRUE(IsValidEngineHost("search.example.org"));
    EXPECT_TRUE(IsValidEngineHost("127.0.0.1:8080"));
    EXPECT_EQ(PageAddress("example.org", " /a\\b/ ", "x.htm"), "http://example.org/a/b/x.htm");
}
