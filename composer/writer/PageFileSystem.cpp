/*
 * Implements IPageFileSystem on the real disk and maps each page to its backup path. Reading
 * throws EFOpenError when the file cannot be opened and EInOutError when reading fails. Writing
 * refuses an existing file that lacks write permission, then TAtomicFile replaces it. A backup
 * needs its root folder, creates the mirrored folder and copies the file.
 */
#include "composer/writer/PageFileSystem.h"
#include "composer/files/CopyFile.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

bool TPageFileSystem::Exists(const QString& path) { return QFileInfo(path).isFile(); }

QByteArray TPageFileSystem::ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw EFOpenError(QStringLiteral("Cannot open file ") + path);
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file %1: %2").arg(path, f.errorString()));
    return bytes;
}

void TPageFileSystem::WriteFile(const QString& path, const QByteArray& bytes)
{
    const QFileInfo fi(path);
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A missing file passes the check and is created. An existing file is refused when it is not
    // writable or when it has none of the owner, group or other write bits.
    if (fi.exists() && (!fi.isWritable() || !(fi.permissions() & writeBits)))
        throw EFCreateError(QStringLiteral("Cannot create file %1: the file is read-only").arg(path));
    TAtomicFile::WriteWhole(path, bytes);
}

void TPageFileSystem::Backup(const QString& source, const QString& destination, const QString& root)
{
    if (!QFileInfo(root).isDir())
        throw EFCreateError(QStringLiteral("Cannot create file %1: the backup folder %2 does not exist").arg(destination, root));
    const QString dir = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(dir)) throw EFCreateError(QStringLiteral("Cannot create folder ") + dir);
    CopyFileTo(source, destination);
}

bool IsFileError(const std::exception& e)
{
    // Only exceptions derived from EInOutError match; every other std::exception gives false.
    return dynamic_cast<const EInOutError*>(&e) != nullptr;
}

QString BackupFolderFor(const QString& programDir, const QString& site)
{
    QString dir = programDir;
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir + site;
}

QString BackupPathFor(const QString& programDir, const QString& site, const QString& path)
{
    // Example: program home "/opt/app", site "s" and page "/var/www/a.html" give
    // "/opt/app/s/var/www/a.html". The leading slashes are stripped so the join has a single
    // slash.
    QString abs = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (abs.startsWith(u'/')) abs.remove(0, 1);
    return BackupFolderFor(programDir, site) + u'/' + abs;
}
