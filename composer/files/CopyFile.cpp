/*
 * Copies a file by streaming it through a TAtomicFile in 64 KiB blocks, committing only after the
 * whole source has been read. The device and inode of the source and the resolved destination are
 * compared first, so a file is never copied onto itself. HasFileAttr separately tests permission
 * bits.
 */
#include "composer/files/CopyFile.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace {
// Compares device and inode numbers, so two different paths to one file, such as a hard link,
// match. If either stat fails, for example because the destination does not exist yet, the answer
// is false.
bool SameFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
}

QString CopyFileTo(const QString& source, const QString& destination)
{
    QString dest = QFileInfo(destination).absoluteFilePath();
    // A folder destination gets the source's name, e.g. "/backup" and "a/site.db" give
    // "/backup/site.db".
    if (QFileInfo(dest).isDir()) {
        if (!dest.endsWith(QLatin1Char('/')))
            dest += QLatin1Char('/');
        dest += QFileInfo(source).fileName();
    }
    if (SameFile(source, dest))
        throw EFCreateError(QStringLiteral("Cannot copy file %1 onto itself").arg(source));

    QFile in(source);
    // A folder source is refused even when it opens.
    if (!in.open(QIODevice::ReadOnly) || QFileInfo(source).isDir())
        throw EFOpenError(QStringLiteral("Cannot open file %1").arg(source));
    TAtomicFile out(dest);
    out.Open();

    constexpr qint64 kBuffer = 64 * 1024;
    QByteArray buffer(kBuffer, Qt::Uninitialized);
    for (;;) {
        // Only a zero-byte read ends the loop. A negative read throws before Commit, so nothing is
        // committed.
        const qint64 got = in.read(buffer.data(), kBuffer);
        if (got < 0)
            throw EInOutError(QStringLiteral("Cannot read file %1: %2").arg(source, in.errorString()));
        if (got == 0)
            break;
        out.Write(buffer.constData(), got);
    }
    out.Commit();
    return dest;
}

bool HasFileAttr(const QString& path, unsigned permissions)
{
    QFileInfo info(path);
    if (!info.exists())
        return false;
    // Every requested bit must be set: masking by the request must give back the whole request. A
    // request of 0 is true for any existing file.
    return (unsigned(info.permissions()) & permissions) == permissions;
}
