// Ranking the words of a 1 MB page body (parse, split, count, top 25) next to the shell
// pipeline tr | tr | sort | uniq -c | sort -rn | head on the same text.
#include "platform/StringList.h"
#include "toolkit/KeywordAnalysis.h"

#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr qsizetype BodySize = 1 << 20;

// The first megabyte of the HTML pages under /usr/share/doc, else generated text.
const QByteArray& Body()
{
    static const QByteArray body = [] {
        QByteArray out;
        QStringList files;
        QDirIterator it(QStringLiteral("/usr/share/doc"), {QStringLiteral("*.html")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString& path : files) {
            QFile f(path);
            if (out.size() >= BodySize)
                break;
            if (QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly))
                out += f.readAll();
        }
        for (int i = 0; out.size() < BodySize; ++i)
            out += "<p>word" + QByteArray::number(i % 5000) + " common text of the page</p>\n";
        out.truncate(BodySize);
        return out;
    }();
    return body;
}

void Ranking(benchmark::State& state)
{
    const QString text = QString::fromUtf8(Body());
    const TStringList noise(QStringList{"the", "a", "and", "of", "to"});
    size_t rows = 0;
    for (auto _ : state) {
        rows += KeywordAnalysis::RankText(KeywordAnalysis::ParseBodyText(text), noise, {}, 25).Rows.size();
    }
    benchmark::DoNotOptimize(rows);
    state.SetBytesProcessed(int64_t(state.iterations()) * BodySize);
}

void ShellPipeline(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("body.html"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Body()) != Body().size()) {
        state.SkipWithError("cannot write the text");
        return;
    }
    f.close();
    const std::string command = "LC_ALL=C tr -cs A-Za-z '\\n' < '" + path.toStdString() +
                                "' | tr A-Z a-z | sort | uniq -c | sort -rn | head > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the pipeline failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * BodySize);
}

}

BENCHMARK(Ranking)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShellPipeline)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
