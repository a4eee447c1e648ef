// The Update run: failures per file (each page fully old or fully new), backups, the exact
// "Log Report", refusals, pointer pages and the busy flag.
#include "composer/head/HeadExceptions.h"
#include "composer/files/CopyFile.h"
#include "composer/files/PointerFiles.h"
#include "composer/writer/PointerFill.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

// A minimal page with a closed title and a closed head, so any change to its bytes means the
// Update wrote it.
const QByteArray kGood = "<html>\n<head>\n<title>Good</title>\n</head>\n<body>body</body>\n</html>\n";

// Wraps a head fragment between "<head>\n" and "\n</head>", so cases differ only in their head;
// for example PageWithHead("<title>A</title>") gives a page whose only head content is that title
// line.
QByteArray PageWithHead(const QByteArray& head) { return "<html>\n<head>\n" + head + "\n</head>\n<body>b</body>\n</html>\n"; }

// Eight pages that each fail for a different reason sit between two good pages; each must stay
// byte for byte old, while the good pages are written, so one failure does not stop the run or
// spoil the others.
TEST(UpdateRun, FailureMatrixLeavesEachPageOldOrNew)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    struct TCase {
        QString name;
        QByteArray page;
        // Only a substring is matched, searched within 400 characters after the page's fail line.
        QString reason; // part of the log's fail line
    };
    const QList<TCase> cases = {
        {"readonly.html", kGood, "the file is read-only"},
        {"nohead_end.html", "<html><head><title>x</title><body></head></body></html>", "Missing '</HEAD>' Tag"},
        {"empty_title.html", PageWithHead("<title></title>"), "Title Tag used improperly"},
        {"improper_title.html", PageWithHead("<title>a <b>b</b></title>"), "Title Tag improperly ended. Another tag"},
        {"open_title.html", PageWithHead("<title>x\n<meta name=\"a\" content=\"b\">"), "Missing '</title>' tag"},
        {"open_script.html", PageWithHead("<title>t</title><script>x"), "Missing '</SCRIPT>' Tag"},
        {"backup_fails.html", kGood, "the backup failed"},
        {"disk_full.html", kGood, "No space left on device"},
    };
    QStringList paths;
    QList<QByteArray> before;
    for (const auto& c : cases) {
        paths << site.Add(c.name, c.page);
        before << c.page;
    }
    const QString good1 = site.Add(QStringLiteral("a/good.html"), kGood);
    const QString good2 = site.Add(QStringLiteral("z/good.html"), kGood);
    // Prepending good1 shifts every case by one, which is why the checks below read paths[i + 1]
    // for cases[i].
    paths.prepend(good1);
    paths << good2;
    // paths[1] is readonly.html; dropping every write bit gives the read-only failure.
    QFile::setPermissions(paths[1], QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Faults are keyed by full page path under site.Pages(), so only these two pages see a failed
    // backup or a failed write.
    fs.FailBackup << site.Pages() + QStringLiteral("backup_fails.html");
    fs.FailWrite << site.Pages() + QStringLiteral("disk_full.html");
    TMemoryUpdateStamp stamp;
    // The stamp store gets one entry for each page written, so two stamps match the two good
    // pages.
    const auto r = RunUpdate(Request(site, paths, TypicalSources()), fs, &stamp, nullptr);
    // 10 = 8 failing cases + 2 good pages.
    EXPECT_EQ(r.Total, 10);
    EXPECT_EQ(r.Succeeded, 2);
    EXPECT_EQ(r.Failed, 8);
    EXPECT_EQ(stamp.Stamps.size(), 2);
    const QString log = r.Log.join(u'\n');
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        EXPECT_EQ(HeadTest::ReadBytes(paths[i + 1]), before[i]);
        const qsizetype at = log.indexOf(paths[i + 1] + QStringLiteral(" : fail, "));
        ASSERT_GE(at, 0);
        EXPECT_TRUE(log.mid(at, 400).contains(cases[i].reason)) << log.mid(at, 400).toStdString();
        // A failed page must not also be reported as a success.
        EXPECT_FALSE(log.contains(paths[i + 1] + QStringLiteral(" : Success")));
    }
    EXPECT_NE(HeadTest::ReadBytes(good1), kGood);
    // Both good pages start with the same bytes and get the same sources, so their folders do not
    // change the output.
    EXPECT_EQ(HeadTest::ReadBytes(good1), HeadTest::ReadBytes(good2));
    EXPECT_TRUE(log.contains(good2 + QStringLiteral(" : Success, 1/2/2026 3:04:05 AM")));
    EXPECT_TRUE(r.Log.contains(QStringLiteral("Failed To Write Tags To 8 Files")));
    // The read-only page kept its mode; the others theirs.
    EXPECT_FALSE(QFileInfo(paths[1]).permissions() & QFileDevice::WriteOwner);
}

// Each page's backup sits at its own path under the site's backup root and holds the original
// bytes; a missing page fails alone with its message and error text, and copying a backup back
// restores the page.
TEST(UpdateRun, BackupsMirrorPathsAndEqualTheOriginals)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QByteArray a = PageWithHead("<title>A</title>"), b = PageWithHead("<title>B</title>");
    const QString pa = site.Add(QStringLiteral("index.html"), a);
    const QString pb = site.Add(QStringLiteral("about/index.html"), b);
    // Never created, so it is the one failure and triggers both texts checked below.
    const QString missing = site.Pages() + QStringLiteral("gone.html");
    const auto r = RunUpdate(Request(site, {pa, pb, missing}, TypicalSources()), fs, nullptr, nullptr);
    EXPECT_EQ(r.Succeeded, 2);
    EXPECT_EQ(r.Failed, 1);
    const QString ba = BackupPathFor(site.Home(), site.Site, pa), bb = BackupPathFor(site.Home(), site.Site, pb);
    EXPECT_NE(ba, bb);
    // Backups live under Home() + Site + '/'.
    EXPECT_TRUE(ba.startsWith(site.Home() + site.Site + u'/'));
    EXPECT_EQ(HeadTest::ReadBytes(ba), a);
    EXPECT_EQ(HeadTest::ReadBytes(bb), b);
    EXPECT_NE(HeadTest::ReadBytes(pa), a);
    EXPECT_TRUE(scope.S.Messages.contains(QStringLiteral("Selected File does not exist to restore from: Cannot Complete Backup!")));
    EXPECT_TRUE(scope.S.Errors.contains(QStringLiteral("File : ") + missing
                                        + QStringLiteral(" Could Not be Opened\nCheck to Make Sure File Exists and update list "
                                                         "accordingly.\nProcess Will Continue With Next File.")));
    // Restoring through the same mapping gives each page its own bytes back.
    for (const auto& [page, original] : {std::pair{pa, a}, std::pair{pb, b}}) {
        CopyFileTo(BackupPathFor(site.Home(), site.Site, page), page);
        EXPECT_EQ(HeadTest::ReadBytes(page), original);
    }
}

// Removing Home() + Site, where backups go, makes the backup impossible; the page then fails and
// keeps its bytes.
TEST(UpdateRun, MissingBackupFolderFailsEveryPageAndWritesNone)
{
    TScriptedScope scope;
    TSite site;
    QDir(site.Home() + site.Site).removeRecursively();
    TFaultyFiles fs;
    const QString p = site.Add(QStringLiteral("x.html"), kGood);
    const auto r = RunUpdate(Request(site, {p}, TypicalSources()), fs, nullptr, nullptr);
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(HeadTest::ReadBytes(p), kGood);
}

// The whole report is compared line by line, so any change in wording, blank lines or order of the
// report breaks this test.
TEST(UpdateRun, LogReportForTwoFiles)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QString p1 = site.Add(QStringLiteral("one.html"), kGood);
    const QString p2 = site.Add(QStringLiteral("two.html"), kGood);
    TTagSources s;
    s.Description = QStringLiteral("D");
    const auto rq = Request(site, {p1, p2}, s);
    const auto r = RunUpdate(rq, fs, nullptr, nullptr);
    // Both pages sit at the site root, so both "Backing Up" lines name p1's backup folder.
    const QString folder1 = QFileInfo(BackupPathFor(site.Home(), site.Site, p1)).absolutePath();
    // Only the description is set, yet resource-type and revisit-after lines appear, so those come
    // from defaults in the sources or the request.
    const QStringList expected = {
        "[ Transaction/Update Report ]", "", "Domain= acme.example", "Total Files = 2",
        "Report Date and time = 1/2/2026 3:04:05 AM", "", "[ Listing of meta tag elements to be added or changed ]", "",
        "<meta name=\"resource-type\" content=\"document\">", "<meta name=\"revisit-after\" content=\"30 days\">",
        "<meta name=\"description\" content=\"D\">", "", "", "[ File processes Listing /exception listing]", "",
        "Backing Up " + p1 + " to " + folder1, "Backing Up " + p2 + " to " + folder1,
        p1 + " : Success, 1/2/2026 3:04:05 AM", p2 + " : Success, 1/2/2026 3:04:05 AM", "", "[ Summary ]", "",
        "Total Files To Write Tags to : 2", "Successfully Wrote Tags To 2 Files", "Failed To Write Tags To 0 Files",
        "******* End of Report", ""};
    EXPECT_EQ(r.Log, expected);
}

TEST(UpdateRun, RemoveBlanksRefusesSeveralFilesAndRemovesForOne)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    // Two description tags and an author tag; the sources set only Author.
    const QByteArray page = PageWithHead("<title>t</title>\n<meta name=\"description\" content=\"old\">\n"
                                         "<meta name=\"description\" content=\"second\">\n<meta name=\"author\" content=\"me\">");
    const QString p1 = site.Add(QStringLiteral("one.html"), page);
    const QString p2 = site.Add(QStringLiteral("two.html"), page);
    TTagSources s;
    s.Author = QStringLiteral("me");
    auto rq = Request(site, {p1, p2}, s);
    rq.RemoveBlanks = true;
    // With RemoveBlanks and two files the run is refused before any work: the log is empty, the
    // page untouched and a message shown.
    const auto refused = RunUpdate(rq, fs, nullptr, nullptr);
    EXPECT_TRUE(refused.Refused);
    EXPECT_TRUE(refused.Log.isEmpty());
    EXPECT_EQ(HeadTest::ReadBytes(p1), page);
    EXPECT_EQ(scope.S.Messages.last(), QStringLiteral("Brevin cannot remove meta tags when multiple files are selected. Please select only one file or uncheck the Remove Blanks checkbox"));

    // With one file the removal goes through: the first description tag ("old") goes, the second
    // ("second") stays, and author stays because it has a value.
    rq = Request(site, {p1}, s);
    rq.RemoveBlanks = true;
    // No backup is made, so the backup folder is not involved.
    rq.CreateBackups = false;
    EXPECT_EQ(RunUpdate(rq, fs, nullptr, nullptr).Succeeded, 1);
    const QByteArray out = HeadTest::ReadBytes(p1);
    EXPECT_FALSE(out.contains("content=\"old\""));
    EXPECT_TRUE(out.contains("content=\"second\""));
    EXPECT_TRUE(out.contains("name=\"author\""));
}

// The latin page holds a lone 0xE9 byte, the utf page the UTF-8 pair 0xC3 0xA9; the written value
// must use the same encoding as each page, with quotes and angle brackets turned into entities.
TEST(UpdateRun, ValuesAreEscapedAndEncodedInThePagesCharset)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QString latin = site.Add(QStringLiteral("latin.html"), "<html><head><title>x</title></head><body>\xe9</body></html>");
    const QString utf = site.Add(QStringLiteral("utf.html"), "<html><head><title>x</title></head><body>\xc3\xa9</body></html>");
    TTagSources s;
    s.Description = QStringLiteral("Caf\u00e9 \"best\" <b>");
    s.Revisit.clear();
    for (const auto& p : {latin, utf}) {
        auto rq = Request(site, {p}, s);
        rq.CreateBackups = false;
        RunUpdate(rq, fs, nullptr, nullptr);
    }
    EXPECT_TRUE(HeadTest::ReadBytes(latin).contains("content=\"Caf\xe9 &quot;best&quot; &lt;b&gt;\""));
    EXPECT_TRUE(HeadTest::ReadBytes(utf).contains("content=\"Caf\xc3\xa9 &quot;best&quot; &lt;b&gt;\""));

    // A page of plain ASCII with no charset gets a character reference.
    const QString ascii = site.Add(QStringLiteral("ascii.html"), kGood);
    auto rq = Request(site, {ascii}, s);
    rq.CreateBackups = false;
    RunUpdate(rq, fs, nullptr, nullptr);
    // 233 is 0xE9, the code point of é, written as a reference because the page has no bytes
    // beyond ASCII and no charset.
    EXPECT_TRUE(HeadTest::ReadBytes(ascii).contains("content=\"Caf&#233; &quot;best&quot; &lt;b&gt;\""));
}

TEST(UpdateRun, LinkLinesAreNotDuplicated)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QString p = site.Add(QStringLiteral("l.html"), kGood);
    TTagSources s;
    // Spaces around '=' must not stop the second run from seeing the line it wrote, so the file
    // stays the same and holds one LINK line.
    s.Link = QStringLiteral("help HREF = \"help.htm\"");
    auto rq = Request(site, {p}, s);
    rq.CreateBackups = false;
    RunUpdate(rq, fs, nullptr, nullptr);
    const QByteArray once = HeadTest::ReadBytes(p);
    RunUpdate(rq, fs, nullptr, nullptr);
    EXPECT_EQ(HeadTest::ReadBytes(p), once);
    EXPECT_EQ(once.count("<LINK REL=help"), 1);
}

// Pointer pages live in Home() + "P." + Site + "/"; the filled skeleton gets an anchor and a
// description, while a page without the start comment is still written but logs a notice.
TEST(UpdateRun, PointerPageRegionsAreFilled)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QString folder = site.Home() + QStringLiteral("P.") + site.Site + u'/';
    QDir().mkpath(folder + QStringLiteral("pdf"));
    const QString p = folder + QStringLiteral("pdf/report.htm");
    HeadTest::WriteBytes(p, PointerSkeletonBytes());
    const QString bare = folder + QStringLiteral("pdf/bare.htm");
    HeadTest::WriteBytes(bare, "<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    TTagSources s;
    s.Description = QStringLiteral("Annual report");
    for (const auto& page : {p, bare}) {
        auto rq = Request(site, {page}, s);
        rq.CreateBackups = false;
        rq.PointerFolder = folder;
        rq.PointerPaths.Add(QStringLiteral("pdf=http://example.com/files/"));
        // Puts the Description value into the body region after its marker comment, as checked at
        // the end.
        rq.PointerBodyTags.Add(QStringLiteral("pdf=Description"));
        const auto r = RunUpdate(rq, fs, nullptr, nullptr);
        EXPECT_EQ(r.Succeeded, 1);
        if (page == bare) {
            EXPECT_TRUE(r.Log.contains(QStringLiteral("NOTICE: Brevin Start Link Comment for Pointer File ") + bare
                                       + QStringLiteral(" was not found. Anchor tag not created.1/2/2026 3:04:05 AM")));
        } else {
            EXPECT_TRUE(r.Log.contains(QStringLiteral("Brevin Pointer Anchor tag created for Pointer File :") + p
                                       + QStringLiteral(".1/2/2026 3:04:05 AM")));
        }
    }
    const QByteArray out = HeadTest::ReadBytes(p);
    EXPECT_TRUE(out.contains("<!-- Start Brevin Pointer File Link - Do Not Modify Here -->\r\n"
                             "<a href=\"http://example.com/files/report.pdf\">http://example.com/files/report.pdf</a>\r\n"
                             "<!-- End Brevin Pointer File Link - Do Not Modify Here -->"))
        << out.constData();
    EXPECT_TRUE(out.contains("<!-- Brevin Pointer File Description based on Description meta tag -->\r\nAnnual report\r\n"));
}

TEST(UpdateRun, BusyFlagRefusesASecondRun)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    TBusyFlag busy;
    // While the hold lives the flag is set, so the command refuses even an empty request.
    TBusyFlag::Hold hold(busy);
    const auto r = RunUpdateCommand(Request(site, {}, TTagSources()), fs, nullptr, nullptr, busy);
    EXPECT_TRUE(r.Refused);
}

}

namespace {

// A rewrite must keep the page's permission bits.
TEST(UpdateRun, RewriteKeepsTheFileMode)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QString p = site.Add(QStringLiteral("mode.html"), kGood);
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(p, mode);
    auto rq = Request(site, {p}, TypicalSources());
    rq.CreateBackups = false;
    EXPECT_EQ(RunUpdate(rq, fs, nullptr, nullptr).Succeeded, 1);
    EXPECT_NE(HeadTest::ReadBytes(p), kGood);
    // The User bits are masked out so that only the owner and group bits are compared.
    EXPECT_EQ(QFileInfo(p).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser), mode);
}

}

namespace {

// Values containing "</head>" must be escaped, so the page keeps exactly one head end, its tail
// after the head is unchanged, and a second run changes nothing.
TEST(UpdateRun, ValuesMentioningTheHeadEndCannotCutTheHead)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QString p = site.Add(QStringLiteral("h.html"), kGood);
    TTagSources s = TypicalSources();
    s.Link = QStringLiteral("x HREF=\"</head><body>\"");
    s.Author = QStringLiteral("</head>");
    auto rq = Request(site, {p}, s);
    rq.CreateBackups = false;
    EXPECT_EQ(RunUpdate(rq, fs, nullptr, nullptr).Succeeded, 1);
    const QByteArray once = HeadTest::ReadBytes(p);
    EXPECT_EQ(once.count("</head>"), 1) << once.constData();
    EXPECT_TRUE(once.endsWith("</head>\n<body>body</body>\n</html>\n"));
    RunUpdate(rq, fs, nullptr, nullptr);
    EXPECT_EQ(HeadTest::ReadBytes(p), once);
}

}

namespace {

// The first call creates the skeleton, along with the P.site/pdf folders, and returns true; once
// the page exists the call returns false and leaves the page's contents alone.
TEST(PointerPage, AnExistingPageIsNeverReplacedByTheSkeleton)
{
    QTemporaryDir dir;
    const QString page = dir.path() + QStringLiteral("/P.site/pdf/report.htm");
    EXPECT_TRUE(CreatePointerPage(page));
    EXPECT_EQ(HeadTest::ReadBytes(page), PointerSkeletonBytes());
    HeadTest::WriteBytes(page, "filled");
    EXPECT_FALSE(CreatePointerPage(page));
    EXPECT_EQ(HeadTest::ReadBytes(page), QByteArray("filled"));
}

}
