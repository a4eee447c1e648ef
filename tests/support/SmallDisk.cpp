/*
 * Gives a test folder where writes fail as they do on a full disk. As root, and with
 * BREVIN_NO_TMPFS unset, the constructor mounts a tmpfs of the requested size inside a private
 * mount namespace; otherwise the folder stays ordinary. LeaveFree then either pads the tmpfs with
 * a ballast file or lowers RLIMIT_FSIZE with SIGXFSZ ignored; Release undoes either, and the
 * destructor also unmounts.
 */
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
// A private mount namespace for this thread, once: mounts made in it vanish with the
// process and are never seen by the rest of the machine.
bool PrivateMounts()
{
    // The static runs its lambda once, so repeated disks reuse one namespace; without root it
    // returns false before trying.
    static const bool ok = [] {
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
            return false;
        // Marking every mount under the root private keeps the later tmpfs mount from spreading
        // outside this namespace.
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return ok;
}
}

TSmallDisk::TSmallDisk(qint64 bytes)
{
    FMount = FDir.path() + QStringLiteral("/disk");
    QDir().mkpath(FMount);
    if (qgetenv("BREVIN_NO_TMPFS").isEmpty() && PrivateMounts()) {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
        FMounted = ::mount("brevin-test", QFile::encodeName(FMount).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           options.constData())
            == 0;
    }
}

void TSmallDisk::Release()
{
    // Restores the limit and SIGXFSZ handling saved by the first LeaveFree.
    if (FLimited) {
        ::setrlimit(RLIMIT_FSIZE, &FSavedLimit);
        ::signal(SIGXFSZ, FSavedSignal);
        FLimited = false;
    }
    if (FMounted)
        QFile::remove(FMount + QStringLiteral("/ballast"));
}

TSmallDisk::~TSmallDisk()
{
    Release();
    if (FMounted) {
        // Empty it first, so QTemporaryDir finds nothing of the mount left to remove.
        QDir(FMount).removeRecursively();
        ::umount2(QFile::encodeName(FMount).constData(), MNT_DETACH);
    }
}

// The text follows the mode: ENOSPC for the tmpfs, EFBIG for the file-size limit.
QString TSmallDisk::FullText() const { return QString::fromLocal8Bit(std::strerror(FMounted ? ENOSPC : EFBIG)); }

qint64 TSmallDisk::FreeBytes() const
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(FMount).constData(), &st) != 0)
        return -1;
    // f_bavail counts blocks open to unprivileged writers; multiplied by the fragment size it
    // gives bytes. A failed statvfs answers -1.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

void TSmallDisk::LeaveFree(qint64 free)
{
    if (FMounted) {
        const QByteArray ballast = QFile::encodeName(FMount + QStringLiteral("/ballast"));
        const int fd = ::open(ballast.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const QByteArray chunk(4096, 'b');
        while (FreeBytes() > free) {
            // Each pass writes at most one chunk and never more than the excess: 10000 free bytes
            // down to 0 writes 4096, 4096, then 1808.
            const qint64 want = std::min<qint64>(chunk.size(), FreeBytes() - free);
            if (::write(fd, chunk.constData(), size_t(want)) <= 0)
                break;
        }
        ::close(fd);
        return;
    }
    // Saving only on the first call keeps a second LeaveFree from recording the already lowered
    // limit as the one to restore.
    if (!FLimited) {
        ::getrlimit(RLIMIT_FSIZE, &FSavedLimit);
        FSavedSignal = ::signal(SIGXFSZ, SIG_IGN);
        FLimited = true;
    }
    rlimit limit = FSavedLimit;
    // Only the soft limit changes; the hard limit stays, so Release can raise it again.
    limit.rlim_cur = rlim_t(free);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}
