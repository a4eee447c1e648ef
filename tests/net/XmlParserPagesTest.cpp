// The push parser on the real HTML pages of this machine (/usr/share/doc): the events do not
// depend on how a page is split, and the links found equal those Python's html.parser finds.
// Skips when the machine has no such pages.
#include "net/TickXMLp.h"
#include "tests/net/XmlEventLog.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QProcess>
#include <gtest/gtest.h>

#include <random>

namespace {

// Readable .html and .htm files anywhere below /usr/share/doc, sorted so that the page order, and
// with it the seeds each page gets, is the same on every run.
QStringList DocPages()
{
    QStringList pages;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isFile() && QFileInfo(path).isReadable())
            pages << path;
    }
    pages.sort();
    return pages;
}

// An unopenable file gives an empty array, which parses to no events.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Mode 0 feeds the page whole, mode 1 one byte at a time, and any other mode in pieces of 0 to 700
// bytes drawn from a generator seeded with seed, so a failing split can be replayed. The
// Reset(true) before parsing starts clean; the one after delivers any text still held back.
std::vector<std::string> Events(const QByteArray& page, int mode, unsigned seed)
{
    TickXMLp p;
    TXmlEventLog log;
    log.Attach(p);
    p.Reset(true);
    const std::string_view all(page.constData(), size_t(page.size()));
    if (mode == 0) {
        p.Input(all);
    } else if (mode == 1) {
        for (size_t i = 0; i < all.size(); ++i)
            p.Input(all.substr(i, 1));
    } else {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<size_t> len(0, 700);
        // Pieces of length 0 are fed too. The last piece may ask for more bytes than remain;
        // substr clamps it, and i then passes the end and stops the loop.
        for (size_t i = 0; i < all.size();) {
            const size_t n = len(rng);
            p.Input(all.substr(i, n));
            i += n;
        }
    }
    p.Reset(true);
    return log.Lines;
}

TEST(TickXMLpPages, SameEventsHoweverAPageIsSplit)
{
    const QStringList pages = DocPages();
    if (pages.isEmpty())
        GTEST_SKIP() << "no HTML pages under /usr/share/doc";
    // The seed keeps counting across pages, so each page gets two different random splits.
    unsigned seed = 1;
    for (const QString& path : pages) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray page = ReadAll(path);
        const auto whole = Events(page, 0, 0);
        EXPECT_EQ(Events(page, 1, 0), whole);
        EXPECT_EQ(Events(page, 2, seed++), whole);
        EXPECT_EQ(Events(page, 2, seed++), whole);
    }
}

// The raw href of every start tag named "a" (any case), as the parser reports them.
QStringList Hrefs(const QByteArray& page)
{
    QStringList hrefs;
    TickXMLp p;
    // Only an element named exactly "a" or "A" counts. The first attribute named href in any case
    // is taken, and later ones on the same tag are ignored.
    auto take = [&](TickXMLp* s, std::string_view e) {
        if (e.size() != 1 || (e[0] != 'a' && e[0] != 'A'))
            return;
        for (int i = 1; i <= s->AttributeCount(); ++i) {
            if (QString::fromLatin1(s->AttributeName(i)).compare(QLatin1String("href"), Qt::CaseInsensitive) == 0) {
                hrefs << QString::fromLatin1(s->AttributeValue(i));
                break;
            }
        }
    };
    p.OnBeginElement = take;
    p.OnEmptyElement = take;
    p.Input(std::string_view(page.constData(), size_t(page.size())));
    p.Reset(true);
    return hrefs;
}

TEST(TickXMLpPages, LinksEqualPythonHtmlParser)
{
    const QStringList pages = DocPages();
    if (pages.isEmpty())
        GTEST_SKIP() << "no HTML pages under /usr/share/doc";
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable())
        GTEST_SKIP() << "no /usr/bin/python3";
    QProcess proc;
    // The script gets every page path in one run and must print a JSON object that maps each path
    // to its array of hrefs; the wait allows up to 300000 ms, that is five minutes.
    proc.start(python, QStringList{QStringLiteral(BREVIN_TEST_DATA "/parser/hrefs.py")} + pages);
    ASSERT_TRUE(proc.waitForFinished(300000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    const QJsonObject reference = QJsonDocument::fromJson(proc.readAllStandardOutput()).object();
    // A size mismatch means the script's object lacks some paths or holds extra keys.
    ASSERT_EQ(reference.size(), pages.size());
    int links = 0;
    for (const QString& path : pages) {
        SCOPED_TRACE(path.toStdString());
        QStringList expected;
        for (const auto& v : reference.value(path).toArray())
            expected << v.toString();
        const QStringList got = Hrefs(ReadAll(path));
        EXPECT_EQ(got, expected);
        links += int(got.size());
    }
    // The total number of links found is written into the test's XML report.
    RecordProperty("links", links);
}

}
