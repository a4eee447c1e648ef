/*
 * Helpers that name and build pointer pages. An extension is matched case-insensitively against
 * the names of "type=http path" lines, and the type's folder is taken from the list's own
 * spelling. The page path is made from the domain's pointer folder, the type and the file's stem.
 * New pages start from a fixed ten-line skeleton. FillPointerLists builds the name=value lists
 * that PointerTypeOf reads.
 */
#include "composer/files/PointerFiles.h"

#include <QFileInfo>

QString GetExt(const QString& path)
{
    // Only the file name is searched, so a dot in a folder name is never taken for an extension.
    // For example, "a.tar.gz" gives "gz" and ".profile" gives "profile".
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString PointerTypeOf(const QString& path, const TStringList& pointerPaths)
{
    const QString ext = GetExt(path);
    if (ext.isEmpty())
        return {};
    for (int i = 0; i < pointerPaths.Count(); ++i)
        if (pointerPaths.Names(i).compare(ext, Qt::CaseInsensitive) == 0)
            return pointerPaths.Names(i);
    return {};
}

bool IsPointerFileType(const QString& path, const TStringList& pointerPaths) { return !PointerTypeOf(path, pointerPaths).isEmpty(); }

QString GetPointerFileType(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 also gives empty. For example, "/a.pdf" gives "", "/site/pdf/a.pdf" gives
    // "pdf" and "pdf/a.pdf" gives "pdf", because lastIndexOf returns -1 and mid starts at 0.
    if (slash <= 0)
        return {};
    const QString folder = path.left(slash);
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

QString PointerFolderFor(const QString& programDir, const QString& site)
{
    QString dir = programDir;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("P.") + site + QLatin1Char('/');
}

QString PointerPagePath(const QString& pointerFolder, const QString& type, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is replaced: pointer folder "/home/P.site/", type "pdf" and
    // "/docs/report.v2.pdf" give "/home/P.site/pdf/report.v2.htm".
    const QString stem = dot < 0 ? name : name.left(dot);
    QString folder = pointerFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + type + QLatin1Char('/') + stem + QStringLiteral(".htm");
}

QStringList PointerSkeleton()
{
    return {
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY>"),
        QStringLiteral("<!-- Start Brevin Pointer File Description - Do Not Modify Here -->"),
        QStringLiteral("<!-- End Brevin Pointer File Description - Do Not Modify Here -->"),
        QStringLiteral("<!-- Start Brevin Pointer File Link - Do Not Modify Here -->"),
        QStringLiteral("<!-- End Brevin Pointer File Link - Do Not Modify Here -->"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
}

QByteArray PointerSkeletonBytes()
{
    QByteArray out;
    for (const QString& line : PointerSkeleton())
        out += line.toLatin1() + "\r\n";
    return out;
}

QString FileDialogFilter(const QList<TPointerType>& types)
{
    // The filter is written as description|pattern pairs. With types "pdf" and "doc", the pointer
    // pair reads "Pointer Files|*.pdf;*.doc".
    if (types.isEmpty())
        return QStringLiteral("Web Documents|*.htm;*.html;*.asp|All Files|*.*");
    QString pattern;
    for (const TPointerType& t : types) {
        if (!pattern.isEmpty())
            pattern += QLatin1Char(';');
        pattern += QStringLiteral("*.") + t.FileType.trimmed();
    }
    return QStringLiteral("Web Documents|*.htm;*.html;*.asp|Pointer Files|") + pattern + QStringLiteral("|All Files|*.*");
}

void FillPointerLists(const QList<TPointerType>& types, TStringList& pointerPaths, TStringList& pointerBodyTags)
{
    // Both lists are emptied first, so they hold only the given rows, one line per row in row
    // order, with duplicates kept.
    pointerPaths.Clear();
    pointerBodyTags.Clear();
    for (const TPointerType& t : types) {
        const QString type = t.FileType.trimmed();
        pointerBodyTags.Add(type + QLatin1Char('=') + t.BodyTextTag.trimmed());
        pointerPaths.Add(type + QLatin1Char('=') + t.HTTPPath.trimmed());
    }
}
