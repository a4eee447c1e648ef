// An Update killed at random moments (SIGKILL to a forked process doing the run, many
// times): no page is ever torn, every backup is the original page, and the next complete
// run leaves no temporary file behind.
#include "composer/MainData.h"
#include "composer/reader/MainDataStores.h"
#include "platform/db/Sqlite.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/TempHome.h"
#include "tests/support/ScriptedServices.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <csignal>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace UpdateTest;

namespace {
bool IsTmpfs(const QString& folder)
{
    struct statfs st {};
    return ::statfs(QFile::encodeName(folder).constData(), &st) == 0 && st.f_type == TMPFS_MAGIC
        && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// Runs the Update in a child process; kills it after `killAfterUs` (< 0: lets it finish).
// With `stamps` the child opens the program home's database and stamps every written page.
// Answers how long it ran, in microseconds.
qint64 RunChild(const TUpdateRequest& rq, qint64 killAfterUs, bool stamps = false)
{
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        TPageFileSystem files;
        if (stamps) {
            TMainData data(nullptr);
            data.Open();
            TMainDataUpdateStamp stamp(data);
            RunUpdate(rq, files, &stamp, nullptr);
        } else {
            RunUpdate(rq, files, nullptr, nullptr);
        }
        ::_exit(0);
    }
    if (pid < 0)
        return -1;
    if (killAfterUs >= 0) {
        ::usleep(useconds_t(killAfterUs));
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return clock.nsecsElapsed() / 1000;
}
}

TEST(UpdateKill, KilledRunsTearNoPageAndTheNextRunLeavesNoTemporaryFile)
{
    TScriptedScope scope;
    // In memory where the machine offers a tmpfs (/dev/shm): flushes to disk cost nothing
    // there, so the test stays quick; else in an ordinary temporary folder.
    const bool inMemory = IsTmpfs(QStringLiteral("/dev/shm"));
    QTemporaryDir dir((inMemory ? QStringLiteral("/dev/shm") : QDir::tempPath()) + QStringLiteral("/brevin-kill-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    TUpdateRequest rq;
    rq.Site = QStringLiteral("acme.example");
    rq.ProgramDir = dir.path() + QStringLiteral("/home/");
    QDir().mkpath(rq.ProgramDir + rq.Site);
    struct TKillPage { QString Path; QByteArray Original, Updated; };
    QList<TKillPage> pages;
    QStringList paths;
    // The page set, twice over in folders of their own where writes are quick, and a
    // large page in each copy so that kills also land in the middle of a write.
    // On a real disk every write waits for the device, so kills land inside writes anyway and
    // one copy without the large page keeps the test quick.
    QList<QPair<QString, QByteArray>> set = PageSet();
    if (inMemory)
        set.append({QStringLiteral("sized/large.html"),
                    "<html>\n<head>\n<title>Large</title>\n</head>\n<body>\n" + QByteArray(1 << 20, 'l') + "\n</body>\n</html>\n"});
    const int copies = inMemory ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy)
        for (const auto& [name, bytes] : set) {
            const QString path = dir.path() + QStringLiteral("/pages/") + QChar(u'a' + copy) + u'/' + name;
            QDir().mkpath(QFileInfo(path).absolutePath());
            HeadTest::WriteBytes(path, bytes);
            pages.append({path, bytes, {}});
            paths << path;
        }
    rq.SelectedFiles = paths;
    rq.CurrentFile = QStringLiteral("MULT");
    rq.Sources = TypicalSources();
    rq.Sources.MultipleFiles = true;
    rq.Tags = ComposeTags(rq.Sources);

    // A complete run shows what every page becomes and how long a run takes.
    const qint64 fullRunUs = RunChild(rq, -1);
    ASSERT_GT(fullRunUs, 0);
    int updatable = 0;
    for (TKillPage& p : pages) {
        const QByteArray now = HeadTest::ReadBytes(p.Path);
        if (now != p.Original) {
            p.Updated = now;
            ++updatable;
        }
        HeadTest::WriteBytes(p.Path, p.Original);
    }
    ASSERT_GT(updatable, 20 * copies);

    auto* random = QRandomGenerator::global();
    // At least 30 kills (15 on a real disk), and on until one of them fell into a write and
    // left a temporary file behind (at most 150).
    const int minimumKills = inMemory ? 30 : 15;
    int mixed = 0, withTemporaries = 0, kills = 0;
    for (; kills < 150 && (kills < minimumKills || withTemporaries == 0); ++kills) {
        const qint64 at = random->bounded(fullRunUs);
        SCOPED_TRACE("killed after " + std::to_string(at) + " us");
        RunChild(rq, at);
        int updated = 0;
        for (const TKillPage& p : pages) {
            const QByteArray now = HeadTest::ReadBytes(p.Path);
            const bool whole = now == p.Original || (!p.Updated.isEmpty() && now == p.Updated);
            EXPECT_TRUE(whole) << "torn page " << p.Path.toStdString() << " (" << now.size() << " bytes)";
            updated += !p.Updated.isEmpty() && now == p.Updated;
            const QString backup = BackupPathFor(rq.ProgramDir, rq.Site, p.Path);
            if (QFileInfo::exists(backup))
                EXPECT_TRUE(HeadTest::ReadBytes(backup) == p.Original) << "bad backup " << backup.toStdString();
            if (now != p.Original)
                HeadTest::WriteBytes(p.Path, p.Original);
        }
        mixed += updated > 0 && updated < updatable;
        withTemporaries += !TemporariesBelow(dir.path()).isEmpty();
        if (HasFailure())
            break;
    }
    // The kills fell in the middle of runs and of writes, not only before or after them.
    EXPECT_GT(mixed, 0);
    EXPECT_GT(withTemporaries, 0);

    // The next run completes and clears what the killed ones left behind.
    RunChild(rq, -1);
    EXPECT_EQ(TemporariesBelow(dir.path()), QStringList());
    for (const TKillPage& p : pages) {
        EXPECT_TRUE(HeadTest::ReadBytes(p.Path) == (p.Updated.isEmpty() ? p.Original : p.Updated)) << p.Path.toStdString();
        const QString backup = BackupPathFor(rq.ProgramDir, rq.Site, p.Path);
        if (!p.Updated.isEmpty())
            EXPECT_TRUE(HeadTest::ReadBytes(backup) == p.Original) << backup.toStdString();
    }
    RecordProperty("Kills", kills);
    RecordProperty("FullRunMicroseconds", QString::number(fullRunUs).toStdString());
    RecordProperty("KillsMidRun", mixed);
    RecordProperty("KillsLeavingTemporaries", withTemporaries);
}

TEST(UpdateKill, KilledRunsWithStampsKeepTheDatabaseWholeAndStampOnlyWrittenPages)
{
    // The stamps go to the database in batches: a kill may lose the stamps of the last pages,
    // but the database stays whole and a stamp never names a page that was not written.
    TScriptedScope scope;
    TTempHome home;
    const QString site = QStringLiteral("acme.example");
    QDir().mkpath(home.Path() + site);
    QList<QPair<QString, QByteArray>> pages;
    QStringList paths;
    for (const auto& [name, bytes] : PageSet()) {
        const QString path = home.Path() + QStringLiteral("pages/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        HeadTest::WriteBytes(path, bytes);
        pages.append({path, bytes});
        paths << path;
    }
    {
        TMainData data(nullptr);
        data.Open();
        for (const QString& path : paths)
            ASSERT_TRUE(data.RunStatement(*data.qafile,
                                          QStringLiteral("INSERT INTO TagMain (\"Zazaza Site\", \"Zazaza HTM File\") VALUES (:s, :f)"),
                                          {{"s", site}, {"f", path}}));
    }
    TUpdateRequest rq;
    rq.Site = site;
    rq.ProgramDir = home.Path();
    rq.SelectedFiles = paths;
    rq.CurrentFile = QStringLiteral("MULT");
    rq.CreateBackups = false;
    rq.Sources = TypicalSources();
    rq.Sources.MultipleFiles = true;
    rq.Tags = ComposeTags(rq.Sources);
    const QString dbFile = home.Path() + QStringLiteral("zazaza.db");
    auto stamped = [&] {
        TSqliteConnection c;
        c.Open(dbFile);
        TSqlStatement check(c.Handle(), QStringLiteral("PRAGMA integrity_check"));
        EXPECT_TRUE(check.Step());
        EXPECT_EQ(check.Column(0).toString(), QStringLiteral("ok"));
        QSet<QString> out;
        TSqlStatement st(c.Handle(), QStringLiteral("SELECT \"Zazaza HTM File\" FROM TagMain WHERE Timeu IS NOT NULL"));
        while (st.Step())
            out.insert(st.Column(0).toString());
        c.Exec(QStringLiteral("UPDATE TagMain SET Timeu = NULL, \"Last Updated\" = NULL"));
        return out;
    };
    const qint64 fullRunUs = RunChild(rq, -1, true);
    ASSERT_GT(fullRunUs, 0);
    QSet<QString> written;
    for (const auto& [path, original] : pages)
        if (HeadTest::ReadBytes(path) != original) {
            written.insert(path);
            HeadTest::WriteBytes(path, original);
        }
    ASSERT_GT(written.size(), 10);
    EXPECT_EQ(stamped(), written);   // a complete run stamps every written page

    auto* random = QRandomGenerator::global();
    for (int kill = 0; kill < 12 && !HasFailure(); ++kill) {
        const qint64 at = random->bounded(fullRunUs);
        SCOPED_TRACE("killed after " + std::to_string(at) + " us");
        RunChild(rq, at, true);
        const QSet<QString> stamps = stamped();
        for (const auto& [path, original] : pages) {
            const bool changed = HeadTest::ReadBytes(path) != original;
            EXPECT_FALSE(stamps.contains(path) && !changed) << "stamp of an unwritten page " << path.toStdString();
            if (changed)
                HeadTest::WriteBytes(path, original);
        }
    }
}
