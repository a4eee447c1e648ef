// Where a listed entry is downloaded to: names from the server are cut to their last
// component and checked, and the result stays inside the folder.
#include "platform/Exception.h"
#include "toolkit/DownloadPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(DownloadPath, EntriesBecomeNamesInsideTheFolderOrAreRefused)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/dl";
    // The "dl" level does not exist yet, so this call must create it.
    EnsureDownloadFolder(folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QString longName(3000, QLatin1Char('x'));
    // Each row holds an entry as a server lists it, the expected name inside the folder (empty
    // means refused), and text the refusal reason must contain. Accepted entries keep only their
    // last path component, so "a/../../b" gives "b". Entries whose last component is "..", "." or
    // empty are refused.
    const struct { QString entry; QString name; const char* why; } rows[] = {
        {"page.htm", "page.htm", ""},
        {"../evil", "evil", ""},
        {"/abs/x", "x", ""},
        {"a/../../b", "b", ""},
        {"dir/sub/ü file.htm", "ü file.htm", ""},
        {"..", "", "names a folder"},
        {"a/..", "", "names a folder"},
        {".", "", "names a folder"},
        {"", "", "empty"},
        {"dir/", "", "empty"},
        {"a\\..\\..\\b", "", "backslash"},
        {"evil\r\n", "", "control character"},
        {"tab\there", "", "control character"},
        {QString("nul") + QChar(0) + "x", "", "NUL"},
        {QString("c1") + QChar(0x85), "", "control character"},
        {longName, "", "longer than 255 bytes"},
        {QString(130, QChar(0x00E9)) + "x", "", "longer than 255 bytes"},   // 131 characters, 261 bytes
        {QString("lone") + QChar(0xD800), "", "not valid text"},
    };
    for (const auto& row : rows) {
        QString why;
        const QString target = DownloadTarget(folder, row.entry, &why);
        // A refused entry yields an empty target with a reason. An accepted one yields the
        // folder's absolute path plus the name, and the reason stays empty.
        if (row.name.isEmpty()) {
            // Entries are cut to 40 characters in failure output because one row is 3000
            // characters long.
            EXPECT_TRUE(target.isEmpty()) << row.entry.left(40).toStdString();
            EXPECT_TRUE(why.contains(QLatin1String(row.why))) << row.entry.left(40).toStdString() << " " << why.toStdString();
        } else {
            EXPECT_EQ(target, QDir(folder).absolutePath() + "/" + row.name) << row.entry.toStdString();
            EXPECT_TRUE(why.isEmpty());
        }
    }
    // The default folder is "download" under the given base, whether or not the base ends with a
    // slash.
    EXPECT_EQ(DefaultDownloadFolder("/home/u/.local/share/Brevin/"), "/home/u/.local/share/Brevin/download");
    EXPECT_EQ(DefaultDownloadFolder("/h"), "/h/download");
}

TEST(DownloadPath, LinksAndFoldersInTheFolderAreNotFollowedOut)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/dl";
    QDir().mkpath(folder + "/sub");
    // "dangling" points to a file that never exists, "out" points to a real file outside the
    // folder, and "alias" points to a file inside it.
    QFile::link(dir.path() + "/outside.txt", folder + "/dangling");
    QFile outside(dir.path() + "/real.txt");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    QFile::link(dir.path() + "/real.txt", folder + "/out");
    QFile inside(folder + "/in.txt");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    QFile::link(folder + "/in.txt", folder + "/alias");

    QString why;
    // A link is refused even when its target is missing.
    EXPECT_TRUE(DownloadTarget(folder, "dangling", &why).isEmpty());
    EXPECT_TRUE(why.contains("link")) << why.toStdString();
    // "x/out" is cut to "out", which is refused because it is the link to a file outside the
    // folder.
    EXPECT_TRUE(DownloadTarget(folder, "x/out", &why).isEmpty());
    // A name that is an existing subfolder is refused as a folder.
    EXPECT_TRUE(DownloadTarget(folder, "sub", &why).isEmpty());
    EXPECT_TRUE(why.contains("folder")) << why.toStdString();
    // A link whose target lies inside the folder is accepted, and the target returned is the
    // link's own path. The reason pointer can be left out.
    EXPECT_EQ(DownloadTarget(folder, "alias"), folder + "/alias");

    // A download folder that cannot be made is an error with the path.
    if (::geteuid() != 0) {
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_THROW(EnsureDownloadFolder(dir.path() + "/new"), EInOutError);
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QFile plain(dir.path() + "/plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // A plain file standing where a folder is needed also makes creation fail with EInOutError.
    EXPECT_THROW(EnsureDownloadFolder(dir.path() + "/plain/x"), EInOutError);
}
