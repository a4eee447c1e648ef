// Keyword ranking of one large page, the way the keyword generator's command runs it (read
// the file, decode it, cut the body, strip the tags through the push parser, count and rank
// the words), next to the shell pipeline tr | tr | sort | uniq -c | sort -rn | head on the
// same file, at 1, 10 and 100 MB.
//
// The page is made of the bodies of the HTML pages under a folder (`--pages=DIR`, default
// /usr/share/doc), cycled, inside one <body>. Other modes, for timing whole processes:
//   keyword_ranking --make-page=MB --out=FILE [--pages=DIR]   writes such a page
// and `keyword_rank FILE` (bench/keyword) ranks such a page as a process of its own.
#include "bench/keyword/RankFile.h"
#include "bench/support/BenchPages.h"
#include "platform/StringList.h"
#include "toolkit/KWGenForm.h"
#include "toolkit/KeywordAnalysis.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// A page of `size` bytes: <html><head>…</head><body> the input pages' bodies, cycled </body></html>.
QByteArray MakePage(qint64 size)
{
    QList<QByteArray> bodies;
    for (const auto& page : BenchPages::Load()) {
        const QByteArray lower = page.Bytes.toLower();
        qsizetype open = lower.indexOf("<body");
        open = open < 0 ? -1 : lower.indexOf('>', open);
        const qsizetype close = lower.lastIndexOf("</body>");
        // Each page in its own encoding, the whole in UTF-8 as a real page would be.
        if (open >= 0 && close > open)
            bodies << KeywordAnalysis::PageTextUtf8(page.Bytes.mid(open + 1, close - open - 1));
    }
    if (bodies.isEmpty())
        for (int i = 0; i < 5000; ++i)
            bodies << "<p>word" + QByteArray::number(i) + " common text of the page, with <b>some</b> more words</p>\n";
    const QByteArray head = "<html><head><title>Words</title></head>\n<body>\n";
    const QByteArray tail = "\n</body></html>\n";
    QByteArray out = head;
    out.reserve(size + 65536);
    // Whole bodies only, so no tag or comment is left open: the page ends a little short.
    for (qsizetype i = 0, misses = 0; misses < bodies.size(); ++i) {
        const QByteArray& body = bodies[i % bodies.size()];
        if (out.size() + body.size() + tail.size() > size) {
            ++misses;
            continue;
        }
        misses = 0;
        out += body;
    }
    return out + tail;
}

const TStringList& Noise()
{
    static const TStringList noise(QStringList{"the", "a", "and", "of", "to"});
    return noise;
}

struct TPageFile {
    QTemporaryDir Dir;
    QString Path;
};

const TPageFile& PageFile(int megabytes)
{
    static std::map<int, TPageFile> files;
    TPageFile& f = files[megabytes];
    if (f.Path.isEmpty()) {
        f.Path = f.Dir.filePath(QStringLiteral("page.html"));
        QFile out(f.Path);
        if (out.open(QIODevice::WriteOnly))
            out.write(MakePage(qint64(megabytes) << 20));
    }
    return f;
}

void BM_Ranking(benchmark::State& state)
{
    const QString path = PageFile(int(state.range(0))).Path;
    size_t rows = 0;
    for (auto _ : state)
        rows += RankFile(path, Noise()).Rows.size();
    if (rows == 0)
        state.SkipWithError("no words ranked");
    state.SetBytesProcessed(int64_t(state.iterations()) * (state.range(0) << 20));
}

void BM_ShellPipeline(benchmark::State& state)
{
    const QString path = PageFile(int(state.range(0))).Path;
    const std::string command = "LC_ALL=C tr -cs A-Za-z '\\n' < '" + path.toStdString() +
                                "' | tr A-Z a-z | sort | uniq -c | sort -rn | head -25 > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the pipeline failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (state.range(0) << 20));
}

// The keyword generator window's command on the same page: the hidden text pages filled, the
// list view filled.
void BM_Window(benchmark::State& state)
{
    const QString path = PageFile(int(state.range(0))).Path;
    int argc = 1;
    char name[] = "keyword_ranking";
    char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    TKWGenForm form;
    form.NoiseWords.Assign(Noise());
    for (auto _ : state) {
        form.BodyCheckCount = INT_MAX;
        form.GenerateKeyWords(path);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (state.range(0) << 20));
}

const char* Option(int argc, char** argv, const char* name)
{
    const size_t n = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, n) == 0)
            return argv[i] + n;
    return nullptr;
}

}

BENCHMARK(BM_Ranking)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShellPipeline)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Window)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    BenchPages::TakePagesArgument(argc, argv);
    if (const char* mb = Option(argc, argv, "--make-page=")) {
        const char* out = Option(argc, argv, "--out=");
        QFile f(QString::fromLocal8Bit(out ? out : "page.html"));
        const QByteArray page = MakePage(qint64(std::atoi(mb)) << 20);
        return f.open(QIODevice::WriteOnly) && f.write(page) == page.size() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
