#pragma once
// Shared helpers of the head tests: reading test files and running the normaliser.
#include "composer/head/HeadNormaliser.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace HeadTest {

inline QString DataDir(const QString& sub) { return QStringLiteral(BREVIN_TEST_DATA "/") + sub; }

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Normalises a page and puts the shaped head back: the page as the writer would save it
// without any tag changes. Log lines go to `log`.
inline QByteArray ShapePage(const QByteArray& page, QStringList* log = nullptr, const QString& file = QStringLiteral("page.html"))
{
    TLogLines lines;
    THeadContext ctx;
    ctx.CurrentFile = file;
    ctx.Log = &lines;
    ctx.NowText = [] { return QStringLiteral("1/2/2026 3:04:05 AM"); };
    TPageBuffer buf;
    buf.LoadFromBytes(page);
    THeadNormaliser n(buf, ctx);
    n.ExtractHeadSection();
    n.SetCRLFLineBreaks();
    n.SetUpMetaLines();
    const QByteArray out = n.ReplaceHeadSection(page, file);
    if (log) *log = lines.Lines;
    return out;
}

}
