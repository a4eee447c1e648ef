#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kPrefix[] = ".brevin-";
constexpr char kSuffix[] = ".tmp";
constexpr int kRandomChars = 8;

QString SystemText(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QStringLiteral(".");
    if (slash == 0) return QStringLiteral("/");
    return path.left(slash);
}

QString RandomName()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = QLatin1String(kPrefix);
    for (int i = 0; i < kRandomChars; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return name + QLatin1String(kSuffix);
}

// The first write into a folder in this process clears the folder's stale temporary files.
void CleanFolderOnce(const QString& folder)
{
    static QMutex mutex;
    static QSet<QString> cleaned;
    {
        QMutexLocker lock(&mutex);
        if (cleaned.contains(folder)) return;
        cleaned.insert(folder);
    }
    RemoveStaleTemporaryFiles(folder);
}

int CloseChecked(int fd)
{
    // A close interrupted by a signal has still released the descriptor on Linux.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}
}

bool IsAtomicTemporaryName(const QString& fileName)
{
    const qsizetype prefix = qsizetype(sizeof kPrefix - 1), suffix = qsizetype(sizeof kSuffix - 1);
    if (fileName.size() != prefix + kRandomChars + suffix || !fileName.startsWith(QLatin1String(kPrefix))
        || !fileName.endsWith(QLatin1String(kSuffix)))
        return false;
    for (qsizetype i = prefix; i < prefix + kRandomChars; ++i) {
        const QChar c = fileName[i];
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return false;
    }
    return true;
}

int RemoveStaleTemporaryFiles(const QString& folder)
{
    const QByteArray dirName = Native(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(dirName.constData());
    if (!dir) return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsAtomicTemporaryName(name)) continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A writer holds its lock until it renames or removes the file: a lock we can take
        // means the writer is gone. Where locks are not supported nothing is removed.
        struct stat open {}, named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &open) == 0 && S_ISREG(open.st_mode)
            && ::fstatat(::dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == open.st_ino
            && named.st_dev == open.st_dev && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

TAtomicFile::TAtomicFile(const QString& path) : FPath(path), FTarget(path)
{
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty()) FTarget = resolved;
    }
}

TAtomicFile::~TAtomicFile() { Cancel(); }

void TAtomicFile::Open()
{
    Cancel();
    FSize = 0;
    FKeepMode = -1;
    struct stat st {};
    if (::stat(Native(FTarget).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw EFCreateError(QStringLiteral("Cannot create file %1: %2").arg(FPath, SystemText(EISDIR)));
        FKeepMode = int(st.st_mode & 07777);
    }
    const QString folder = FolderOf(FTarget);
    CleanFolderOnce(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = folder + u'/' + RandomName();
        // 0666 less the umask: the mode a new file gets; an existing file's mode is put
        // back before the rename.
        const int fd = ::open(Native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw EFCreateError(QStringLiteral("Cannot create file %1: %2").arg(FPath, SystemText(errno)));
        }
        // The lock tells a cleaner that this file is being written. A cleaner that took the
        // file between its creation and the lock has removed it: start again.
        int locked;
        do locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat own {};
        if (::fstat(fd, &own) != 0 || own.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        FFd = fd;
        FTemp = temp;
        return;
    }
    throw EFCreateError(QStringLiteral("Cannot create file %1: %2").arg(FPath, SystemText(EEXIST)));
}

void TAtomicFile::Fail(int error)
{
    Cancel();
    throw EInOutError(QStringLiteral("Cannot write file %1: %2").arg(FPath, SystemText(error)));
}

void TAtomicFile::Write(const char* data, qint64 length)
{
    if (FFd < 0) Fail(EBADF);
    while (length > 0) {
        const ssize_t n = ::write(FFd, data, size_t(std::min<qint64>(length, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        // No progress at all is a full device, whatever the call says.
        if (n == 0) Fail(ENOSPC);
        data += n;
        length -= n;
        FSize += n;
    }
}

bool TAtomicFile::Finish(TReplace replace)
{
    if (FFd < 0) Fail(EBADF);
    if (FKeepMode >= 0 && ::fchmod(FFd, mode_t(FKeepMode)) != 0) Fail(errno);
    // Data that only reaches the disk now can still fail: a delayed write error counts.
    if (::fsync(FFd) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
    // The rename happens while the lock is held, so no cleaner can take the file meanwhile.
    const QByteArray temp = Native(FTemp), target = Native(FTarget);
    if (replace == TReplace::Always) {
        if (::rename(temp.constData(), target.constData()) != 0) Fail(errno);
    } else if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        int error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system without the no-replace rename: a hard link fails the same way
            // when the name is taken.
            error = ::link(temp.constData(), target.constData()) == 0 ? 0 : errno;
            if (error == 0) ::unlink(temp.constData());
        }
        if (error == EEXIST) {
            Cancel();
            return false;
        }
        if (error != 0) Fail(error);
    }
    FTemp.clear();
    const int fd = FFd;
    FFd = -1;
    // Everything reached the disk (fsync above): a failing close is still reported.
    if (const int error = CloseChecked(fd))
        throw EInOutError(QStringLiteral("Cannot write file %1: %2").arg(FPath, SystemText(error)));
    return true;
}

void TAtomicFile::Commit() { Finish(TReplace::Always); }

bool TAtomicFile::CommitNew() { return Finish(TReplace::Never); }

void TAtomicFile::Cancel()
{
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (!FTemp.isEmpty()) {
        ::unlink(Native(FTemp).constData());
        FTemp.clear();
    }
}

void TAtomicFile::WriteWhole(const QString& path, const QByteArray& bytes)
{
    TAtomicFile f(path);
    f.Open();
    f.Write(bytes);
    f.Commit();
}
