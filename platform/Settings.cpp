/*
 * Backs TRegistry with the settings file. Reads go through Refresh, which reloads the file only
 * when its stamp changed and then lays this object's pending writes and deletions over it. Flush
 * merges those pending changes into the file as it is at that moment and writes the result whole.
 * FChanged and FDeleted hold what has not reached the disk, FValues the merged view, and FStamp
 * the file version that view came from.
 */
#include "platform/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"

#include <QFile>
#include <QtGlobal>
#include <sys/stat.h>

namespace {
// Every write replaces the file, so its inode, size and time tell a new version apart.
QByteArray FileStamp(const QString& path)
{
    // The stamp joins device, inode, size and modification time to the nanosecond; a file that
    // cannot be stat'ed stamps as "none".
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArrayLiteral("none");
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino)) + ':'
        + QByteArray::number(qlonglong(st.st_size)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

// The file as it is now; empty when there is none. EInOutError when it exists but cannot
// be read, so a write never replaces settings it could not see.
IniFile::TValues ReadSettings(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read the settings file %1: %2").arg(path, f.errorString()));
    const QByteArray text = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read the settings file %1: %2").arg(path, f.errorString()));
    return IniFile::Parse(text);
}
}

TRegistry::TRegistry() { Refresh(); }

void TRegistry::Refresh() const
{
    const QByteArray stamp = FileStamp(FileName());
    if (stamp == FStamp)
        return;
    // The stamp is stored before reading, so a file that fails to read is not tried again until it
    // changes.
    FStamp = stamp;
    try {
        FValues = ReadSettings(FileName());
    } catch (const std::exception& e) {
        // Unreadable settings read as none; Flush refuses to overwrite them.
        qWarning("%s", e.what());
        FValues.clear();
    }
    // Pending changes go back on top, so this object's unflushed writes and deletions stay visible
    // after another writer's file is loaded.
    for (auto it = FChanged.cbegin(); it != FChanged.cend(); ++it)
        FValues.insert(it.key(), it.value());
    for (const QString& key : FDeleted)
        FValues.remove(key);
}

TRegistry::~TRegistry()
{
    try {
        Flush();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
}

QString TRegistry::FileName() { return ProgramHome::Path() + QStringLiteral("brevin.ini"); }

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    // "\Software\A\B\" becomes "A/B": backslashes become slashes, leading slashes and "Software/"
    // in any case are dropped, and trailing slashes are cut.
    if (k.startsWith(QLatin1String("Software/"), Qt::CaseInsensitive))
        k = k.mid(9);
    while (k.endsWith(QLatin1Char('/')))
        k.chop(1);
    if (!canCreate) {
        Refresh();
        const QString prefix = k + QLatin1Char('/');
        // lowerBound gives the first key not before "A/B/"; unless that key starts with the
        // prefix, no value lives under the key.
        auto it = FValues.lowerBound(prefix);
        if (it == FValues.end() || !it.key().startsWith(prefix))
            return false;
    }
    FKey = k;
    return true;
}

void TRegistry::CloseKey()
{
    // A failed flush keeps the pending changes, because they are cleared only after the write, so
    // a later Flush or the destructor tries again; the key is closed anyway.
    try {
        Flush();
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
    }
    FKey.clear();
}

QString TRegistry::FullName(const QString& name) const { return FKey.isEmpty() ? name : FKey + QLatin1Char('/') + name; }

bool TRegistry::ValueExists(const QString& name) const
{
    Refresh();
    return FValues.contains(FullName(name));
}

QString TRegistry::ReadString(const QString& name) const
{
    Refresh();
    return FValues.value(FullName(name));
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    const QString key = FullName(name);
    FValues.insert(key, value);
    FChanged.insert(key, value);
    FDeleted.remove(key);
}

bool TRegistry::DeleteValue(const QString& name)
{
    const QString key = FullName(name);
    // Refreshed first, so a value flushed by another object also counts as existing.
    Refresh();
    if (!FValues.contains(key))
        return false;
    FValues.remove(key);
    FChanged.remove(key);
    FDeleted.insert(key);
    return true;
}

void TRegistry::Flush()
{
    if (FChanged.isEmpty() && FDeleted.isEmpty())
        return;
    // What another writer put in the file meanwhile stays; our changes go on top.
    IniFile::TValues merged = ReadSettings(FileName());
    for (auto it = FChanged.cbegin(); it != FChanged.cend(); ++it)
        merged.insert(it.key(), it.value());
    for (const QString& key : FDeleted)
        merged.remove(key);
    TAtomicFile::WriteWhole(FileName(), IniFile::Format(merged));
    // Recording the new stamp keeps the next Refresh from reading back this object's own write.
    FStamp = FileStamp(FileName());
    FValues = merged;
    FChanged.clear();
    FDeleted.clear();
}
