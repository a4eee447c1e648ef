// Update with backups and Restore of real pages on a disk that fills up (a small tmpfs of the test's own,
// or a file-size limit where the test may not mount). At every fill level, every page is
// either byte for byte as it was or fully rewritten, every backup is the original page,
// every failure is logged with the system's reason, and no short page is logged "Success".
#include "composer/files/RestoreFiles.h"
#include "platform/AtomicFile.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {
struct TDiskPage {
    QString Path;
    QByteArray Original;
    QByteArray Updated;   // the bytes an Update with room writes; empty when it refuses the page
};

// The log line of one page ("<path> : Success, ..." or "<path> : fail, ...").
QString LineOf(const QStringList& log, const QString& path)
{
    for (const QString& line : log)
        if (line.startsWith(path + QStringLiteral(" : ")))
            return line;
    return {};
}
}

TEST(FullDisk, UpdateAndRestoreLeaveEveryFileWholeAndSayWhy)
{
    TScriptedScope scope;
    TSmallDisk disk(16 << 20);
    const QString root = disk.Path();
    const QString home = root + QStringLiteral("/home/"), pages = root + QStringLiteral("/pages/");
    const QString site = QStringLiteral("acme.example");
    QDir().mkpath(home + site);

    // The test pages, and real pages from /usr/share/doc where the machine has them.
    QList<QPair<QString, QByteArray>> pageSet = PageSet();
    QStringList docs;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f).size() <= 65536)
            docs << f;
    }
    docs.sort();
    // (Fewer where the disk is a real one: every write there is flushed to the device.)
    for (const QString& f : docs.mid(0, disk.Mounted() ? 40 : 8))
        pageSet.append({QStringLiteral("doc/") + QString(f).mid(15).replace(u'/', u'_'), HeadTest::ReadBytes(f)});
    QList<TDiskPage> set;
    QStringList paths;
    for (const auto& [name, bytes] : pageSet) {
        const QString path = pages + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        HeadTest::WriteBytes(path, bytes);
        set.append({path, bytes, {}});
        paths << path;
    }
    TTagSources sources = TypicalSources();
    sources.MultipleFiles = true;
    TUpdateRequest rq;
    rq.Site = site;
    rq.ProgramDir = home;
    rq.SelectedFiles = paths;
    rq.CurrentFile = QStringLiteral("MULT");
    rq.Sources = sources;
    rq.Tags = ComposeTags(sources);
    TPageFileSystem files;

    // With room: what each page becomes.
    const TUpdateReport roomy = RunUpdate(rq, files, nullptr, nullptr);
    for (TDiskPage& p : set)
        if (LineOf(roomy.Log, p.Path).contains(QLatin1String(" : Success, ")))
            p.Updated = HeadTest::ReadBytes(p.Path);
    ASSERT_GT(roomy.Succeeded, 20);
    const QString reason = disk.FullText();
    auto reset = [&] {
        disk.Release();
        QDir(home + site).removeRecursively();
        QDir().mkpath(home + site);
        for (const TDiskPage& p : set)
            HeadTest::WriteBytes(p.Path, p.Original);
    };

    int sawWritten = 0, sawBackupFailed = 0, sawWriteFailed = 0;
    // Free room going down to none on a tmpfs; as a file-size limit, three levels tell the
    // outcomes apart (every write there is flushed to the device, which takes its time).
    const QList<qint64> levels = disk.Mounted() ? QList<qint64>{qint64(1) << 20, 200000, 130000, 60000, 16384, 8192, 0}
                                                : QList<qint64>{qint64(1) << 20, 16384, 0};
    for (qint64 free : levels) {
        SCOPED_TRACE("free " + std::to_string(free));
        reset();
        disk.LeaveFree(free);
        const TUpdateReport r = RunUpdate(rq, files, nullptr, nullptr);
        int succeeded = 0;
        for (const TDiskPage& p : set) {
            const QString line = LineOf(r.Log, p.Path);
            const QByteArray now = HeadTest::ReadBytes(p.Path);
            const QString backupPath = BackupPathFor(home, site, p.Path);
            // A backup is the original page, or it is not there at all.
            if (QFileInfo::exists(backupPath))
                EXPECT_TRUE(HeadTest::ReadBytes(backupPath) == p.Original) << backupPath.toStdString();
            if (line.contains(QLatin1String(" : Success, "))) {
                ++succeeded;
                ++sawWritten;
                EXPECT_TRUE(!p.Updated.isEmpty() && now == p.Updated) << "short page logged Success: " << line.toStdString();
                EXPECT_TRUE(QFileInfo::exists(backupPath)) << line.toStdString();
                continue;
            }
            EXPECT_TRUE(now == p.Original) << "failed page changed: " << line.toStdString();
            if (p.Updated.isEmpty())
                continue; // refused with room too: not a disk failure
            EXPECT_TRUE(line.contains(QLatin1String(" : fail, ")) && line.contains(reason)) << line.toStdString();
            (line.contains(QLatin1String("the backup failed")) ? sawBackupFailed : sawWriteFailed)++;
        }
        EXPECT_EQ(succeeded, r.Succeeded);
        EXPECT_EQ(TemporariesBelow(root), QStringList());
        for (const QString& e : scope.S.Errors)
            EXPECT_FALSE(e.contains(QLatin1String("Unknown error"))) << e.toStdString();
    }
    // Every kind of outcome was met on the way down.
    EXPECT_GT(sawWritten, 0);
    EXPECT_GT(sawBackupFailed, 0);
    EXPECT_GT(sawWriteFailed, 0);

    // Restore onto a full disk: the pages with a backup were all updated; each one is then
    // either back to its original or still its updated self, and a failure says why.
    reset();
    ASSERT_EQ(RunUpdate(rq, files, nullptr, nullptr).Succeeded, roomy.Succeeded);
    QStringList withBackup;
    for (const TDiskPage& p : set)
        if (!p.Updated.isEmpty())
            withBackup << p.Path;
    for (qint64 free : disk.Mounted() ? QList<qint64>{16384, 8192, 0} : QList<qint64>{16384, 0}) {
        SCOPED_TRACE("restore, free " + std::to_string(free));
        for (const TDiskPage& p : set)
            if (!p.Updated.isEmpty())
                HeadTest::WriteBytes(p.Path, p.Updated);
        disk.LeaveFree(free);
        scope.S.Errors.clear();
        const TRestoreResult r = RestoreFiles(withBackup, home, site, true);
        disk.Release();
        int restored = 0;
        for (const TDiskPage& p : set) {
            if (p.Updated.isEmpty())
                continue;
            const QByteArray now = HeadTest::ReadBytes(p.Path);
            EXPECT_TRUE(now == p.Original || now == p.Updated) << p.Path.toStdString();
            restored += now == p.Original;
        }
        EXPECT_EQ(r.Restored, restored);
        EXPECT_EQ(r.Failed, withBackup.size() - restored);
        EXPECT_EQ(scope.S.Errors.size(), r.Failed);
        for (const QString& e : scope.S.Errors)
            EXPECT_TRUE(e.contains(reason)) << e.toStdString();
        EXPECT_EQ(TemporariesBelow(root), QStringList());
        if (free == 0)
            EXPECT_EQ(r.Restored, 0);
    }
}

// A page whose name takes the file system's whole 255 bytes is backed up, updated and
// restored like any other.
TEST(FullDisk, PagesNamedWithTwoHundredFiftyFiveBytesUpdateAndRestore)
{
    TScriptedScope scope;
    TSite site;
    const QByteArray original = "<html>\n<head>\n<title>Long</title>\n</head>\n<body>b</body>\n</html>\n";
    const QString ascii = site.Add(QString(250, u'n') + QStringLiteral(".html"), original);
    const QString utf8 = site.Add(QString(124, QChar(0x00E9)) + QStringLiteral("a.html"), original);   // 254 bytes
    const QStringList both{ascii, utf8};
    for (const QString& p : both)
        ASSERT_GE(QFile::encodeName(QFileInfo(p).fileName()).size(), 254);
    TPageFileSystem files;
    const TUpdateReport r = RunUpdate(Request(site, both, TypicalSources()), files, nullptr, nullptr);
    EXPECT_EQ(r.Succeeded, 2) << r.Log.join(u'\n').toStdString();
    for (const QString& p : both) {
        EXPECT_TRUE(HeadTest::ReadBytes(p).contains("<meta name=\"description\" content=\"New description\">"));
        EXPECT_TRUE(HeadTest::ReadBytes(BackupPathFor(site.Home(), site.Site, p)) == original);
    }
    const TRestoreResult restored = RestoreFiles(both, site.Home(), site.Site, true);
    EXPECT_EQ(restored.Restored, 2);
    EXPECT_EQ(restored.Failed, 0);
    for (const QString& p : both)
        EXPECT_TRUE(HeadTest::ReadBytes(p) == original);
    EXPECT_EQ(TemporariesBelow(site.Dir.path()), QStringList());
}
