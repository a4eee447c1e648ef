// The one file writer: a file is either fully old or fully new, whatever happens on the way
// (a full disk, a file-size limit, a killed writer), and any failure carries the system's
// reason.
#include "platform/AtomicFile.h"
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returns the marker text "<missing>" when the file cannot be opened, so a vanished file fails a
// comparison instead of reading as empty.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Lists the names in folder, hidden dot files included, that IsAtomicTemporaryName accepts; an
// empty result shows that a write left no temporary behind.
QStringList Temporaries(const QString& folder)
{
    QStringList out;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (IsAtomicTemporaryName(name))
            out << name;
    return out;
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits, so a file of mode 0640 compares equal to mode_t(0640).
mode_t ModeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// The umask can only be read by setting it, so it is set to 0 and then restored at once to the
// value that call returned.
mode_t CurrentUmask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}
}

TEST(AtomicFile, ReplacesKeepingTheModeAndWritesThroughLinks)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("page.html");
    Put(page, "old");
    ::chmod(QFile::encodeName(page).constData(), 0640);
    TAtomicFile::WriteWhole(page, "new content");
    EXPECT_EQ(Read(page), "new content");
    EXPECT_EQ(ModeOf(page), mode_t(0640));

    const QString fresh = dir.filePath("fresh.txt");
    TAtomicFile::WriteWhole(fresh, QByteArray());
    EXPECT_EQ(Read(fresh), QByteArray());
    // A file that did not exist gets 0666 less the umask; with a umask of 022 that is 0644.
    EXPECT_EQ(ModeOf(fresh), mode_t(0666 & ~CurrentUmask()));

    // A link stays a link; its target gets the content.
    const QString link = dir.filePath("link.html");
    ASSERT_TRUE(QFile::link(page, link));
    TAtomicFile::WriteWhole(link, "through the link");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Read(page), "through the link");
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());

    // A folder is never replaced by a file.
    QDir().mkpath(dir.filePath("folder"));
    EXPECT_THROW(TAtomicFile::WriteWhole(dir.filePath("folder"), "x"), EFCreateError);
}

TEST(AtomicFile, NamesOfTheFullTwoHundredFiftyFiveBytes)
{
    QTemporaryDir dir;
    // 255 bytes in ASCII, and 255 bytes of UTF-8 (two-byte letters with one ASCII byte).
    const QString ascii = QString(250, u'a') + QStringLiteral(".html");
    // The accented letter takes two bytes, so 125 of them plus "a.html" make 256 bytes; dropping
    // the last character gives 255, and only that shortened name is used.
    const QString utf8 = QString(125, QChar(0x00E9)) + QStringLiteral("a.html") ;
    for (const QString& name : {ascii, utf8.left(utf8.size() - 1)}) {
        const QString path = dir.filePath(name);
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        ASSERT_GE(QFile::encodeName(name).size(), 254);
        TAtomicFile::WriteWhole(path, "first");
        TAtomicFile::WriteWhole(path, "second");
        EXPECT_EQ(Read(path), "second") << name.toStdString();
    }
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());
}

TEST(AtomicFile, AShortWriteLeavesTheOldFileAndSaysWhy)
{
    TSmallDisk disk(256 * 1024);
    const QString page = disk.Path() + QStringLiteral("/page.html");
    Put(page, "the old page");
    // Once the old page is stored, only 8192 bytes stay free, which is less than either pass of
    // the loop below tries to write.
    disk.LeaveFree(8192);

    // One buffer of 12,000 bytes, then a stream of pieces: both fail before the rename.
    for (int pieces : {1, 40}) {
        try {
            TAtomicFile f(page);
            f.Open();
            for (int i = 0; i < pieces; ++i)
                f.Write(QByteArray(12000 / pieces + 300, 'n'));
            f.Commit();
            ADD_FAILURE() << "a write beyond the free room succeeded";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot write file %1: %2").arg(page, disk.FullText()));
        }
        EXPECT_EQ(Read(page), "the old page");
        EXPECT_TRUE(Temporaries(disk.Path()).isEmpty());
    }
    // What fits is written whole.
    TAtomicFile::WriteWhole(page, QByteArray(2000, 's'));
    EXPECT_EQ(Read(page), QByteArray(2000, 's'));
}

TEST(AtomicFile, NewOnlyNeverReplaces)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pointer.htm");
    {
        TAtomicFile f(path);
        f.Open();
        f.Write("first");
        // CommitNew publishes the file only if nothing exists at the path yet, and returns whether
        // it did; the second writer gets false and the first content stays.
        EXPECT_TRUE(f.CommitNew());
    }
    TAtomicFile f(path);
    f.Open();
    f.Write("second");
    EXPECT_FALSE(f.CommitNew());
    EXPECT_EQ(Read(path), "first");
    EXPECT_TRUE(Temporaries(dir.path()).isEmpty());
}

TEST(AtomicFile, StaleTemporariesGoHeldOnesStay)
{
    // The rows fix the name rule: a leading dot, the prefix, exactly eight lowercase characters
    // and a final ".tmp"; uppercase, three or nine characters, a missing dot or a longer ending
    // are all refused.
    struct { const char* name; bool ours; } names[] = {
        {".brevin-abcd1234.tmp", true},  {".brevin-00000000.tmp", true},   {".brevin-ABCD1234.tmp", false},
        {".brevin-abc.tmp", false},      {"brevin-abcd1234.tmp", false},   {".brevin-abcd1234.tmpx", false},
        {"page.html.Xq3k9a", false},     {".brevin-abcd12345.tmp", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(IsAtomicTemporaryName(QString::fromLatin1(n.name)), n.ours) << n.name;

    QTemporaryDir dir;
    const QString stale = dir.filePath(".brevin-stale000.tmp"), held = dir.filePath(".brevin-held0000.tmp");
    const QString foreign = dir.filePath("page.html.Xq3k9a");
    Put(stale, "left by a killed writer");
    Put(held, "being written");
    Put(foreign, "not ours");
    // An exclusive flock on the held temporary stands for a writer still at work, so the cleanup
    // run by the next write must leave it in place.
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The first write into the folder clears what no living writer holds.
    TAtomicFile::WriteWhole(dir.filePath("page.html"), "page");
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(held));
    EXPECT_TRUE(QFile::exists(foreign));
    ::close(fd);
    // Once the lock is closed, the held file counts as stale too, and the call reports the one
    // file it removed.
    EXPECT_EQ(RemoveStaleTemporaryFiles(dir.path()), 1);
    EXPECT_EQ(Temporaries(dir.path()), QStringList());
}
