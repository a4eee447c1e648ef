// The Update run over real pages: every .html/.htm page under /usr/share/doc and the hostile
// pages of tests/data/head/hostile, copied into a temporary site and updated with a full
// composition (title, description and keywords with quotes, ampersands and accented letters,
// options, a PICS label, a LINK line and a Dublin Core block). For every page:
//  - it was written, or it failed with a logged reason and is byte for byte as it was;
//  - a written page keeps every byte after its old head end;
//  - its backup equals the original;
//  - a second identical Update leaves it byte for byte as it is;
//  - reading it back gives the values that were written.
// Skips the /usr/share/doc part when the machine has no such pages.
#include "composer/dublincore/DcBlock.h"
#include "composer/reader/KeyWords.h"
#include "composer/reader/PicsServices.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

// Values a user could type: quotes, ampersands (one that looks like an entity), angle
// brackets, letters outside ASCII and outside Windows-1252.
TTagSources RealisticSources()
{
    TTagSources s;
    s.Title = QStringLiteral("Caf\u00e9 \"Cr\u00e8me\" & Sons <Home> \u2013 \u03a9mega");
    s.Description = QStringLiteral("Fresh \"cr\u00e8me br\u00fbl\u00e9e\" & na\u00efve caf\u00e9 \u2014 it's 5 > 3; "
                                   "Tom &amp; Jerry's \u65e5\u672c");
    s.KeyWords = {QStringLiteral("cr\u00e8me"), QStringLiteral("widgets & gadgets"), QStringLiteral("\"quoted\""),
                  QStringLiteral("na\u00efve"), QStringLiteral("a<b"), "", "", "", "", ""};
    s.Generator = QStringLiteral("Wexa Brevin");
    s.Copyright = QStringLiteral("\u00a9 2026 Acme & Co");
    s.Author = QStringLiteral("Zo\u00eb O'Brien");
    s.Robots = QStringLiteral("index, follow");
    s.Language = QStringLiteral("fr-CA");
    s.Classification = QStringLiteral("Business");
    s.Revisit = QStringLiteral("14 days");
    s.Rsac = QStringLiteral("(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l gen true comment \"RSACi North America "
                            "Server\" for \"http://acme.example/\" on \"2026.01.02T03:04-0000\" r (n 0 s 0 v 0 l 0))");
    s.Ssurf = QStringLiteral("(PICS-1.1 \"http://www.classify.org/safesurf/\" l r (SS~~000 1 SS~~100 1))");
    s.Link = QStringLiteral("help HREF=\"help.htm\"");
    TDcLists dc;
    TDcEntry title;
    title.Content = QStringLiteral("Caf\u00e9 & \"Sons\"");
    dc.Add(DcElementIndex(QStringLiteral("Title")), title);
    TDcEntry creator;
    creator.Content = QStringLiteral("Zo\u00eb");
    creator.WebLink = QStringLiteral("REL=author HREF=\"http://z.example/\"");
    dc.Add(DcElementIndex(QStringLiteral("Creator")), creator);
    TDcEntry subject;
    subject.Content = QStringLiteral("widgets");
    dc.Add(DcElementIndex(QStringLiteral("Subject")), subject);
    s.DCLines = BuildDCTags(dc);
    return s;
}

// The option values the composition writes, by their record field.
QMap<QString, QString> WrittenOptions(const TTagSources& s)
{
    return {{QStringLiteral("Generator"), s.Generator}, {QStringLiteral("Copyright"), s.Copyright},
            {QStringLiteral("Author"), s.Author},       {QStringLiteral("Sbots"), s.Robots},
            {QStringLiteral("Language"), s.Language},   {QStringLiteral("Site Classification"), s.Classification},
            {QStringLiteral("RSAC"), s.Rsac},           {QStringLiteral("SSURF"), s.Ssurf}};
}

struct TPage {
    QString Name;     // where it came from
    QString Path;     // the copy in the site
    QByteArray Bytes; // the original bytes
};

QStringList DocPages()
{
    QStringList files;
    QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

// Pages made to be awkward, kept as files, and a few made here (too large to keep).
QList<QPair<QString, QByteArray>> HostilePages(bool withLarge = true)
{
    QList<QPair<QString, QByteArray>> out;
    QDirIterator it(HeadTest::DataDir(QStringLiteral("head/hostile")), QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        out.append({QFileInfo(f).fileName(), HeadTest::ReadBytes(f)});
    }
    if (!withLarge) return out;
    // A huge head: thousands of tags, one a line and all on one line.
    QByteArray lines, oneLine;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray tag = "<meta name=\"x-" + QByteArray::number(i) + "\" content=\"value " + QByteArray::number(i) + "\">";
        lines += tag + "\n";
        oneLine += tag;
    }
    out.append({QStringLiteral("huge_head_lines.html"), "<html>\n<head>\n<title>Huge</title>\n" + lines + "</head>\n<body>b</body>\n</html>\n"});
    // Thousands of comments and scripts sharing lines with tags.
    QByteArray opaque;
    for (int i = 0; i < 1000; ++i)
        opaque += "<meta name=\"y-" + QByteArray::number(i) + "\" content=\"v\"><!-- c " + QByteArray::number(i)
            + " --><script>var a" + QByteArray::number(i) + ";</script>";
    out.append({QStringLiteral("huge_head_opaque.html"), "<html><head><title>Opaque</title>" + opaque + "</head><body>b</body></html>"});
    out.append({QStringLiteral("huge_head_one_line.html"), "<html><head><title>Huge</title>" + oneLine + "</head><body>b</body></html>"});
    // A large body after a small head.
    out.append({QStringLiteral("large_body.html"),
                "<html>\n<head>\n<title>Body</title>\n</head>\n<body>\n" + QByteArray(2 << 20, 'x') + "\n</body>\n</html>\n"});
    return out;
}

// The Dublin Core block of a page, read into the lists and built again.
QStringList ReadDcBlock(const QByteArray& page)
{
    THeadContext ctx;
    TPageBuffer buf;
    buf.LoadFromBytes(page);
    THeadNormaliser n(buf, ctx);
    n.ExtractHeadSection();
    n.SetCRLFLineBreaks();
    n.SetUpMetaLines();
    TDcLists lists;
    ReadDCTags(buf, TPageCodec::Detect(page), lists, {}, QString());
    return BuildDCTags(lists);
}

// One page through Update twice and a read; returns whether the first Update wrote it.
bool CheckPage(const TSite& site, const TPage& page, const TTagSources& sources)
{
    SCOPED_TRACE(page.Name.toStdString());
    TFaultyFiles fs;
    TUpdateRequest rq = Request(site, {page.Path}, sources);
    const TUpdateReport first = RunUpdate(rq, fs, nullptr, nullptr);
    const QByteArray once = HeadTest::ReadBytes(page.Path);
    const QString log = first.Log.join(u'\n');
    EXPECT_EQ(first.Succeeded + first.Failed, 1) << log.toStdString();
    // (e) The backup holds the original bytes.
    EXPECT_TRUE(HeadTest::ReadBytes(BackupPathFor(site.Home(), site.Site, page.Path)) == page.Bytes);
    if (first.Succeeded != 1) {
        // (a) A failed page names its reason and is unchanged.
        EXPECT_TRUE(log.contains(page.Path + QStringLiteral(" : fail, "))) << log.toStdString();
        EXPECT_TRUE(once == page.Bytes);
        if (qEnvironmentVariableIsSet("BREVIN_SHOW_REFUSED"))
            qInfo("%s", qPrintable(log.mid(log.indexOf(page.Path + QStringLiteral(" : fail, ")), 300).section(u'\n', 0, 0)));
        return false;
    }
    // BREVIN_DUMP_DIR keeps a copy of every written page for a look.
    if (const QString dump = qEnvironmentVariable("BREVIN_DUMP_DIR"); !dump.isEmpty()) {
        const QString target = dump + u'/' + page.Name;
        QDir().mkpath(QFileInfo(target).absolutePath());
        HeadTest::WriteBytes(target, once);
    }
    // (b) Nothing after the old head end changed.
    const qsizetype oldEnd = THeadNormaliser::HeadSectionEnd(page.Bytes, page.Path);
    const qsizetype newEnd = THeadNormaliser::HeadSectionEnd(once, page.Path);
    EXPECT_TRUE(QByteArrayView(page.Bytes).sliced(oldEnd) == QByteArrayView(once).sliced(newEnd));
    // (c) A second identical Update changes nothing.
    const TUpdateReport second = RunUpdate(rq, fs, nullptr, nullptr);
    EXPECT_EQ(second.Succeeded, 1) << second.Log.join(u'\n').toStdString();
    const QByteArray twice = HeadTest::ReadBytes(page.Path);
    if (twice != once) {
        qsizetype at = 0;
        while (at < once.size() && at < twice.size() && once[at] == twice[at]) ++at;
        ADD_FAILURE() << "second update changed the page at byte " << at << ":\n"
                      << once.mid(std::max<qsizetype>(0, at - 200), 400).toStdString() << "\n---- became ----\n"
                      << twice.mid(std::max<qsizetype>(0, at - 200), 400).toStdString();
    }
    // (d) The written values read back.
    TMemoryMetaRecordStore store;
    TReadHtmlRequest read;
    read.Kind = TReadHtmlKind::All;
    read.CurrentFile = page.Path;
    read.SelectedFiles = {page.Path};
    read.Store = &store;
    EXPECT_TRUE(RunReadHtml(read));
    EXPECT_EQ(store.Title, sources.Title);
    EXPECT_EQ(store.Description, sources.Description);
    QStringList expectedSlots;
    ParseKeyWords(JoinKeyWords(sources.KeyWords), expectedSlots);
    for (int i = 0; i < KeyWordSlots; ++i) EXPECT_EQ(store.KeyWords.value(i + 1), expectedSlots[i]) << "keyword " << i + 1;
    const auto options = WrittenOptions(sources);
    for (auto it = options.begin(); it != options.end(); ++it)
        EXPECT_EQ(store.Settings.value(it.key()), it.value()) << it.key().toStdString();
    // The Dublin Core block reads back into the lists it was built from.
    EXPECT_EQ(ReadDcBlock(twice), sources.DCLines);
    return true;
}

void RunPages(const QList<TPage>& pages, int& written, int& failed)
{
    TScriptedScope scope;
    TSite site;
    const TTagSources sources = RealisticSources();
    written = failed = 0;
    for (const auto& p : pages) {
        TPage copy = p;
        copy.Path = site.Add(p.Name, p.Bytes);
        (CheckPage(site, copy, sources) ? written : failed)++;
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(UpdateRealPages, HostilePagesAreWrittenOrLeftAlone)
{
    QList<TPage> pages;
    for (const auto& [name, bytes] : HostilePages()) pages.append({name, {}, bytes});
    ASSERT_FALSE(pages.isEmpty());
    QElapsedTimer timer;
    timer.start();
    int written = 0, failed = 0;
    RunPages(pages, written, failed);
    RecordProperty("written", written);
    RecordProperty("failed", failed);
    RecordProperty("ms", int(timer.elapsed()));
    EXPECT_GT(written, 0);
}

// All pages in one run (several files: no title is written) and, one page a run, with the
// blank tags removed: each page written or left alone, and a second run changes nothing.
TEST(UpdateRealPages, HostilePagesInOneRunAndWithBlanksRemoved)
{
    TScriptedScope scope;
    const auto hostile = HostilePages(false);
    TTagSources sources = RealisticSources();
    for (bool removeBlanks : {false, true}) {
        SCOPED_TRACE(removeBlanks ? "blanks removed" : "one run");
        TSite site;
        TFaultyFiles fs;
        QStringList paths;
        QList<QByteArray> before;
        for (const auto& [name, bytes] : hostile) {
            paths << site.Add(name, bytes);
            before << bytes;
        }
        QList<TUpdateRequest> runs;
        if (removeBlanks) {
            sources.Copyright.clear(); // its tag goes
            sources.Robots.clear();
            for (const auto& p : paths) {
                TUpdateRequest rq = Request(site, {p}, sources);
                rq.RemoveBlanks = true;
                runs << rq;
            }
        } else {
            runs << Request(site, paths, sources);
        }
        for (const auto& rq : runs) ASSERT_FALSE(RunUpdate(rq, fs, nullptr, nullptr).Refused);
        QList<QByteArray> once;
        for (int i = 0; i < paths.size(); ++i) {
            SCOPED_TRACE(paths[i].toStdString());
            once << HeadTest::ReadBytes(paths[i]);
            EXPECT_TRUE(HeadTest::ReadBytes(BackupPathFor(site.Home(), site.Site, paths[i])) == before[i]);
            if (once[i] == before[i]) continue;
            const qsizetype oldEnd = THeadNormaliser::HeadSectionEnd(before[i], paths[i]);
            const qsizetype newEnd = THeadNormaliser::HeadSectionEnd(once[i], paths[i]);
            EXPECT_TRUE(QByteArrayView(before[i]).sliced(oldEnd) == QByteArrayView(once[i]).sliced(newEnd));
            EXPECT_EQ(once[i].contains("name=\"copyright\""), !removeBlanks);
        }
        for (const auto& rq : runs) RunUpdate(rq, fs, nullptr, nullptr);
        for (int i = 0; i < paths.size(); ++i) EXPECT_TRUE(HeadTest::ReadBytes(paths[i]) == once[i]) << paths[i].toStdString();
    }
}

TEST(UpdateRealPages, DocPagesAreWrittenOrLeftAlone)
{
    const QStringList files = DocPages();
    if (files.isEmpty()) GTEST_SKIP() << "no HTML pages under /usr/share/doc";
    // A spread sample within a byte budget keeps the sanitizer run to a few seconds.
    const qsizetype budget = qEnvironmentVariableIsSet("BREVIN_ALL_DOC_PAGES") ? qsizetype(1) << 40 : 6 << 20;
    QList<TPage> pages;
    qsizetype bytes = 0;
    for (const auto& f : files) {
        const QByteArray b = HeadTest::ReadBytes(f);
        if (bytes + b.size() > budget) continue;
        bytes += b.size();
        QString name = f.mid(QStringLiteral("/usr/share/doc/").size());
        pages.append({name, {}, b});
    }
    QElapsedTimer timer;
    timer.start();
    int written = 0, failed = 0;
    RunPages(pages, written, failed);
    RecordProperty("pages", int(pages.size()));
    RecordProperty("written", written);
    RecordProperty("failed", failed);
    RecordProperty("ms", int(timer.elapsed()));
    EXPECT_GT(written, 0);
}

}
