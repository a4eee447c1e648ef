/*
 * Fills the link and description regions of a pointer page, and creates empty pointer pages.
 * FillPointerPage edits the page bytes in memory after the head is written. The page's pointer
 * type picks an HTTP prefix from pointerPaths and a tag name from pointerBodyTags. Each region,
 * from its start marker through its end marker, is then rebuilt, and each outcome is logged
 * through the context. CreatePointerPage writes the skeleton only where no file exists yet.
 */
#include "composer/writer/PointerFill.h"
#include "composer/files/PointerFiles.h"
#include "composer/head/HeadText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

using namespace HeadText;

namespace {
// Replaces from the start marker through the end marker; false (and a notice) when missing.
bool ReplaceRegion(QByteArray& page, const char* start, const char* end, const QByteArray& with, qsizetype& at)
{
    at = FindCI(page, start);
    if (at < 0) return false;
    const qsizetype e = FindCI(page, end, at);
    // The end marker is searched from the start marker on. When it is missing, at becomes -2 so
    // the caller can tell this case from a missing start, where at keeps FindCI's negative result.
    if (e < 0) { at = -2; return false; }
    // The replaced length runs from the start marker through the last byte of the end marker, so
    // both markers are replaced along with the content.
    page.replace(at, e + qstrlen(end) - at, with);
    return true;
}
}

void FillPointerPage(QByteArray& page, const QString& path, TPageCodec codec, const QByteArray& lb,
                     const TStringList& pointerPaths, const TStringList& pointerBodyTags, const QStringList& preview,
                     const THeadContext& ctx)
{
    try {
        const QString type = GetPointerFileType(path);
        // A type that is absent from pointerPaths ends the fill before either region, so a body
        // tag set for that type is not used either.
        if (type.isEmpty() || pointerPaths.IndexOfName(type) < 0) return;
        const QString http = pointerPaths.Values(type);
        if (http.isEmpty()) {
            ctx.AddLog(QStringLiteral("NOTICE: Default HTTP path for Pointer File ") + path
                       + QStringLiteral(" is not defined. Anchor tag not created.") + ctx.Now());
        } else {
            const QString n = QFileInfo(path).completeBaseName();
            // Example: an HTTP value "docs/", a page base name "report" and type "pdf" give the
            // target "docs/report.pdf". It is used both as the href and as the link text.
            const QString target = http + n + u'.' + type;
            const QByteArray anchor = codec.Encode(QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + target + QStringLiteral("</a>"));
            // The new content is wrapped in the same markers, so the next update finds the region
            // again.
            const QByteArray with = QByteArray(PointerMarkers::LinkStart) + lb + anchor + lb + PointerMarkers::LinkEnd;
            qsizetype at;
            if (ReplaceRegion(page, PointerMarkers::LinkStart, PointerMarkers::LinkEnd, with, at))
                ctx.AddLog(QStringLiteral("Brevin Pointer Anchor tag created for Pointer File :") + path + u'.' + ctx.Now());
            else if (at == -1)
                ctx.AddLog(QStringLiteral("NOTICE: Brevin Start Link Comment for Pointer File ") + path
                           + QStringLiteral(" was not found. Anchor tag not created.") + ctx.Now());
            else
                ctx.AddLog(QStringLiteral("NOTICE: Brevin End Link Comment for Pointer File ") + path
                           + QStringLiteral(" was not found. Anchor tag not created.") + ctx.Now());
        }
        const QString bodyTag = pointerBodyTags.Values(type);
        if (bodyTag.isEmpty()) return;
        // Both description markers are checked before the preview is searched. A page that lacks
        // either marker is logged and left unchanged.
        const qsizetype ds = FindCI(page, PointerMarkers::DescStart);
        if (ds < 0) {
            ctx.AddLog(QStringLiteral("NOTICE: Brevin Start Description Comment for Pointer File ") + path
                       + QStringLiteral(" was not found. Body Text Not Updated.") + ctx.Now());
            return;
        }
        if (FindCI(page, PointerMarkers::DescEnd, ds) < 0) {
            ctx.AddLog(QStringLiteral("NOTICE: Brevin End Description Comment for Pointer File ") + path
                       + QStringLiteral(" was not found. Body Text Not Updated.") + ctx.Now());
            return;
        }
        // The body text comes from the composed preview lines, not from the page. It is the
        // content of the first META line, matched without case, whose name is the body tag.
        const QString text = preview.join(u'\n');
        const QString key = QStringLiteral("<meta name=\"") + bodyTag + QStringLiteral("\" content=\"");
        const qsizetype k = text.indexOf(key, 0, Qt::CaseInsensitive);
        if (k < 0) {
            ctx.AddLog(QStringLiteral("NOTICE: Brevin Pointer File Description Body Text Tag Not used for this update. ") + bodyTag
                       + QStringLiteral(" was not found. Body Text Not Updated.") + ctx.Now());
            return;
        }
        // The content runs up to the first quote followed by ">" after the key.
        const qsizetype close = text.indexOf(QLatin1String("\">"), k + key.size());
        if (close < 0) {
            ctx.AddLog(QStringLiteral("ERROR: Internal Error. Body Text Not Updated for file : ") + path + QStringLiteral(". ") + ctx.Now());
            return;
        }
        const QString body = text.mid(k + key.size(), close - k - key.size());
        const QByteArray with = QByteArray(PointerMarkers::DescStart) + lb
            + codec.Encode(QStringLiteral("<!-- Brevin Pointer File Description based on ") + bodyTag + QStringLiteral(" meta tag -->")) + lb
            + codec.Encode(body) + lb + PointerMarkers::DescEnd;
        qsizetype at;
        // Both markers were found just above, so the result is not needed here.
        ReplaceRegion(page, PointerMarkers::DescStart, PointerMarkers::DescEnd, with, at);
        ctx.AddLog(QStringLiteral("Updated Brevin Pointer File Description Body Text for Pointer File :") + path + u'.' + ctx.Now());
    } catch (...) {
        // a pointer fill never fails the page
    }
}

bool CreatePointerPage(const QString& pagePath)
{
    const QFileInfo fi(pagePath);
    // An existing file returns false without being opened.
    if (fi.exists()) return false;
    if (!QDir().mkpath(fi.absolutePath()))
        throw EInOutError(QStringLiteral("Cannot create folder ") + fi.absolutePath());
    // Created whole or not at all, and never over a page that appeared meanwhile.
    TAtomicFile f(pagePath);
    f.Open();
    f.Write(PointerSkeletonBytes());
    return f.CommitNew();
}
