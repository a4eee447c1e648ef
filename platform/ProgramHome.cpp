/*
 * Finds and fills the program's home folder. Path picks a test override first, then the
 * environment variable, then a folder under the user's home, always with a trailing slash. Ensure
 * and SeedFile copy shipped resources under ":/seed" into that folder, but only where no file of
 * that name exists yet.
 */
#include "platform/ProgramHome.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

namespace {
// A function-local static, so the override exists on first use; empty means no override.
QString& Override()
{
    static QString path;
    return path;
}

QString WithSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

void CopyResource(const QString& resource, const QString& target)
{
    QFile in(resource);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read %1").arg(resource));
    TAtomicFile::WriteWhole(target, in.readAll());
    // The copy gets owner read-write and read-only for group and others.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}
}

QString ProgramHome::Path()
{
    if (!Override().isEmpty())
        return WithSlash(Override());
    const QByteArray env = qgetenv("BREVIN_HOME");
    if (!env.isEmpty())
        return WithSlash(QDir::cleanPath(QString::fromLocal8Bit(env)));
    return WithSlash(QDir::homePath() + QStringLiteral("/.local/share/Brevin"));
}

void ProgramHome::SetPath(const QString& path) { Override() = path; }

void ProgramHome::Ensure()
{
    const QString home = Path();
    if (!QDir().mkpath(home))
        throw EInOutError(QStringLiteral("Cannot create the program folder %1").arg(home));
    if (!QDir().mkpath(home + QStringLiteral("cache")))
        throw EInOutError(QStringLiteral("Cannot create the folder %1cache").arg(home));
    QDirIterator it(QStringLiteral(":/seed"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString res = it.next();
        // The resource ":/seed/dict/a.txt" gives "dict/a.txt", written to home + "dict/a.txt"
        // after its folders are made.
        const QString rel = res.mid(QStringLiteral(":/seed/").size());
        const QString target = home + rel;
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        CopyResource(res, target);
    }
}

bool ProgramHome::SeedFile(const QString& name)
{
    const QString target = Path() + name;
    if (QFileInfo::exists(target))
        return true;
    const QString res = QStringLiteral(":/seed/") + name;
    if (!QFile::exists(res))
        return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    CopyResource(res, target);
    return true;
}
