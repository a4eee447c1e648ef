#pragma once
// Shared helpers of the writer and update tests: a temporary site with pages, a file system
// seam that can fail on demand, and the page values of a typical update.
#include "composer/writer/UpdateRun.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "tests/composer/HeadTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace UpdateTest {

// The real files, with failures on demand.
class TFaultyFiles : public TPageFileSystem {
public:
    QSet<QString> FailWrite;   // "No space left on device"
    QSet<QString> FailBackup;
    void WriteFile(const QString& path, const QByteArray& bytes) override
    {
        if (FailWrite.contains(path)) throw EInOutError(QStringLiteral("Cannot write file %1: No space left on device").arg(path));
        TPageFileSystem::WriteFile(path, bytes);
    }
    void Backup(const QString& source, const QString& destination, const QString& root) override
    {
        if (FailBackup.contains(source)) throw EInOutError(QStringLiteral("Cannot create file ") + destination);
        TPageFileSystem::Backup(source, destination, root);
    }
};

// A program home with the site's backup folder, and a folder of pages.
struct TSite {
    QTemporaryDir Dir;
    QString Home() const { return Dir.path() + QStringLiteral("/home/"); }
    QString Pages() const { return Dir.path() + QStringLiteral("/pages/"); }
    QString Site = QStringLiteral("acme.example");
    TSite()
    {
        QDir().mkpath(Home() + Site);
        QDir().mkpath(Pages());
    }
    QString Add(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Pages() + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        HeadTest::WriteBytes(path, bytes);
        return path;
    }
};

// The values of the typical update: title, description, keywords, generator, revisit.
inline TTagSources TypicalSources()
{
    TTagSources s;
    s.Title = QStringLiteral("Acme Widgets Home");
    s.Description = QStringLiteral("New description");
    s.KeyWords = {QStringLiteral("widgets"), QStringLiteral("acme"), "", "", "", "", "", "", "", ""};
    s.Generator = QStringLiteral("Wexa Brevin");
    s.Revisit = QStringLiteral("30 days");
    return s;
}

inline TUpdateRequest Request(const TSite& site, const QStringList& files, const TTagSources& sources)
{
    TUpdateRequest rq;
    rq.Site = site.Site;
    rq.ProgramDir = site.Home();
    rq.SelectedFiles = files;
    rq.CurrentFile = files.size() > 1 ? QStringLiteral("MULT") : files.value(0);
    rq.Sources = sources;
    rq.Sources.MultipleFiles = files.size() > 1;
    rq.Tags = ComposeTags(rq.Sources);
    return rq;
}

// The test pages (golden inputs and hostile pages, by folder/name), and pages of a few
// sizes between 6,000 and 120,000 bytes.
inline QList<QPair<QString, QByteArray>> PageSet()
{
    QList<QPair<QString, QByteArray>> out;
    for (const char* folder : {"head/golden", "head/hostile"}) {
        QDirIterator it(HeadTest::DataDir(QString::fromLatin1(folder)), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.endsWith(QLatin1String(".out.html")) && !f.endsWith(QLatin1String(".log")))
                out.append({QString::fromLatin1(folder).section(u'/', 1) + u'/' + QFileInfo(f).fileName(), HeadTest::ReadBytes(f)});
        }
    }
    for (int size : {6000, 12000, 16300, 40000, 120000}) {
        const QByteArray head = "<html>\n<head>\n<title>Sized page</title>\n</head>\n<body>\n";
        const QByteArray tail = "\n</body>\n</html>\n";
        out.append({QStringLiteral("sized/page%1.html").arg(size), head + QByteArray(size - head.size() - tail.size(), 'x') + tail});
    }
    return out;
}

// The writer's temporary files anywhere below a folder.
inline QStringList TemporariesBelow(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (IsAtomicTemporaryName(QFileInfo(f).fileName()))
            out << f;
    }
    return out;
}

}
