// Restore without a window: each page gets its own backup back; missing or unreadable
// backups and pages that cannot be replaced are counted as failed and the run goes on.
#include "composer/files/RestoreFiles.h"
#include "composer/writer/PageFileSystem.h"
#include "tests/composer/SitesTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace sites_test;

TEST(RestoreFiles, CountsRestoredAndFailedAndGoesOn)
{
    TScriptedScope scope;
    QTemporaryDir home, web;
    const QString a = web.filePath("a/index.html"), b = web.filePath("b/index.html"), c = web.filePath("c.html");
    WriteFile(BackupPathFor(home.path(), "s", a), "backup of a");
    WriteFile(BackupPathFor(home.path(), "s", c), "backup of c");
    WriteFile(a, "edited a");
    WriteFile(b, "edited b");
    WriteFile(c, "edited c");
    // c's folder refuses a new file (unless the tests run as root, which ignores it).
    QFile::setPermissions(web.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool folderLocked = ::geteuid() != 0;

    QList<std::pair<int, int>> progress;
    const TRestoreResult r = RestoreFiles({a, b, c}, home.path(), "s", true,
                                          [&](int n, int total) { progress.append({n, total}); });
    QFile::setPermissions(web.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(ReadFile(a), "backup of a");
    EXPECT_EQ(ReadFile(b), "edited b");
    EXPECT_EQ(scope.S.Messages, QStringList{"Selected File does not exist to restore from"});
    if (folderLocked) {
        EXPECT_EQ(r.Restored, 1);
        EXPECT_EQ(r.Failed, 2);
        EXPECT_EQ(ReadFile(c), "edited c"); // a failed restore leaves the page as it was
        EXPECT_EQ(scope.S.Errors.size(), 1);
    } else {
        EXPECT_EQ(r.Restored, 2);
        EXPECT_EQ(r.Failed, 1);
    }
}

TEST(RestoreFiles, UnreadableBackupSaysSoAndWhetherTheRunGoesOn)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir home, web;
    const QString a = web.filePath("a.html");
    const QString backup = BackupPathFor(home.path(), "s", a);
    WriteFile(backup, "backup");
    WriteFile(a, "page");
    QFile::setPermissions(backup, QFileDevice::Permissions());
    for (bool several : {false, true}) {
        TScriptedScope scope;
        const TRestoreResult r = RestoreFiles({a}, home.path(), "s", several);
        EXPECT_EQ(r.Failed, 1);
        QString expected = "File : " + backup + " Could Not be Opened\nCheck to Make Sure File Exists and update list accordingly.";
        if (several)
            expected += "\nProcess Will Continue With Next File.";
        EXPECT_EQ(scope.S.Errors, QStringList{expected});
        EXPECT_EQ(ReadFile(a), "page");
    }
}
