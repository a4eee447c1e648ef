/*
 * Turns an FTP listing entry into a local file path. LocalNameOfEntry keeps only the entry's last
 * component and refuses names that cannot be a plain file name. DownloadTarget joins that name to
 * the absolute folder and checks that the cleaned result sits directly in the folder. For an
 * existing link, it also checks that the resolved file lies in the folder. A refusal comes back as
 * an empty string, with the reason in the optional out-parameter.
 */
#include "toolkit/DownloadPath.h"
#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The longest file name the file systems take, in bytes.
constexpr int kNameMax = 255;

// Returning empty lets callers refuse in one statement; a null `refusal` just drops the reason.
QString Refuse(QString* refusal, const QString& why)
{
    if (refusal)
        *refusal = why;
    return {};
}

// True only for a direct child: the path must start with the folder plus '/' and hold no further
// '/'. With folder "/d", "/d/a" passes, while "/d/x/a" and "/dx/a" fail.
bool IsInside(const QString& folder, const QString& path)
{
    const QString f = QDir::cleanPath(folder);
    return path.startsWith(f + QLatin1Char('/')) && path.indexOf(QLatin1Char('/'), f.size() + 1) < 0;
}
} // namespace

QString DefaultDownloadFolder(const QString& programHome)
{
    QString home = programHome;
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home + QStringLiteral("download");
}

void EnsureDownloadFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder))
        throw EInOutError(QStringLiteral("Cannot create the download folder %1").arg(folder));
}

QString LocalNameOfEntry(const QString& entry, QString* refusal)
{
    // lastIndexOf gives -1 when there is no '/', so mid(0) keeps the whole entry. "pub/a.txt"
    // gives "a.txt", and "pub/" gives "", which is refused next.
    const QString name = entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return Refuse(refusal, QStringLiteral("the name is empty"));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return Refuse(refusal, QStringLiteral("\"%1\" names a folder").arg(name));
    for (const QChar c : name) {
        if (c == QLatin1Char('\\'))
            return Refuse(refusal, QStringLiteral("the name holds a backslash"));
        if (c.unicode() == 0)
            return Refuse(refusal, QStringLiteral("the name holds a NUL character"));
        if (c.category() == QChar::Other_Control)
            return Refuse(refusal, QStringLiteral("the name holds a control character"));
    }
    if (!name.isValidUtf16())
        return Refuse(refusal, QStringLiteral("the name is not valid text"));
    // The limit is counted in UTF-8 bytes, not characters: 128 two-byte characters make 256 bytes
    // and are refused.
    if (name.toUtf8().size() > kNameMax)
        return Refuse(refusal, QStringLiteral("the name is longer than %1 bytes").arg(kNameMax));
    return name;
}

QString DownloadTarget(const QString& folder, const QString& entry, QString* refusal)
{
    const QString name = LocalNameOfEntry(entry, refusal);
    if (name.isEmpty())
        return {};
    // Cleaning the absolute folder drops "." and ".." parts and trailing slashes, so the prefix
    // test in IsInside compares like with like.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (!IsInside(base, target))
        return Refuse(refusal, QStringLiteral("the name leads out of the folder"));
    const QFileInfo info(target);
    if (info.isSymLink()) {
        // The file writer follows a link: it must lead to a file inside the folder.
        const QString canonicalBase = QFileInfo(base).canonicalFilePath();
        const QString resolved = info.canonicalFilePath();
        // canonicalFilePath is empty when the link's target does not exist, so a dangling link is
        // refused as well.
        if (resolved.isEmpty() || canonicalBase.isEmpty() || !resolved.startsWith(canonicalBase + QLatin1Char('/')))
            return Refuse(refusal, QStringLiteral("a link of that name in the folder leads out of it"));
    }
    // An existing directory under that name cannot be written as a file, so it is refused.
    if (info.isDir())
        return Refuse(refusal, QStringLiteral("a folder of that name is there"));
    return target;
}
