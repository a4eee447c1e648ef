// The readiness checker on a 5 MB page with the body check covering the whole body: the whole
// report (settings, keywords, body counts of ten keywords) next to counting the same keywords
// in the same region with one QRegularExpression each, and next to grep -oiw | wc -l per
// keyword on the page file.
#include "composer/checker/ReadinessChecker.h"

#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr qsizetype PageSize = 5 << 20;
const QStringList Keywords{"garden", "tools", "html", "the", "debian", "package", "file", "free", "software", "zzqxj"};

// A page whose body is the HTML pages under /usr/share/doc (their text and tags), else
// generated paragraphs, 5 MB in all.
const QByteArray& Page()
{
    static const QByteArray page = [] {
        QByteArray body;
        QStringList files;
        QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString& path : files) {
            if (body.size() >= PageSize)
                break;
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                body += f.readAll().replace("</body>", "").replace("</BODY>", "").replace("<body", "<div").replace("<BODY", "<div");
        }
        for (int i = 0; body.size() < PageSize; ++i)
            body += "<p>garden tools number " + QByteArray::number(i) + " for the free software garden</p>\n";
        body.truncate(PageSize);
        return "<html><head><title>Big page</title></head>\n<body>" + body + "</body></html>\n";
    }();
    return page;
}

TCheckerInputs Inputs()
{
    TCheckerInputs in;
    in.Site = QStringLiteral("site.org");
    in.CurrentFile = QStringLiteral("'/w/big.html'");
    in.KeywordText = Keywords.join(QStringLiteral(", "));
    in.Description = QStringLiteral("Garden tools and free software");
    in.Title = QStringLiteral("Big page");
    for (auto* flag : {&in.Settings.KeyWords, &in.Settings.Description, &in.Settings.Title, &in.Settings.BodyChk})
        *flag = true;
    in.Settings.KeyWordMin = 10;
    in.Settings.KeyWordMax = 1000;
    in.Settings.KeyWordRepeats = 6;
    in.Settings.CkAmt = int(PageSize) * 2;
    in.Page = TCheckerPage::Loaded;
    in.PageBytes = Page();
    return in;
}

void Checker(benchmark::State& state)
{
    const TCheckerInputs in = Inputs();
    qsizetype lines = 0;
    for (auto _ : state)
        lines += RunReadinessCheck(in).size();
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(int64_t(state.iterations()) * Page().size());
}

void RegexPerKeyword(benchmark::State& state)
{
    // The region as the checker cuts it, decoded once outside the loop (the peer gets that
    // for free); then one case-insensitive whole-word expression per keyword.
    const QString region = ReadinessCheck::BodyRegion(Page(), int(PageSize) * 2, QStringLiteral("'/w/big.html'"));
    qint64 total = 0;
    for (auto _ : state) {
        for (const QString& word : Keywords) {
            const QRegularExpression re(QStringLiteral("(?<![\\p{L}\\p{N}_])") + QRegularExpression::escape(word)
                                            + QStringLiteral("(?![\\p{L}\\p{N}_])"),
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
            for (auto it = re.globalMatch(region); it.hasNext(); it.next())
                ++total;
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetBytesProcessed(int64_t(state.iterations()) * Page().size());
}

void GrepPerKeyword(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.html"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Page()) != Page().size()) {
        state.SkipWithError("cannot write the page");
        return;
    }
    f.close();
    for (auto _ : state) {
        for (const QString& word : Keywords) {
            const std::string command = "LC_ALL=C grep -oiw -- '" + word.toStdString() + "' '" + path.toStdString() + "' | wc -l > /dev/null";
            if (std::system(command.c_str()) != 0) {
                state.SkipWithError("grep failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Page().size());
}

} // namespace

BENCHMARK(Checker)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RegexPerKeyword)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GrepPerKeyword)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
