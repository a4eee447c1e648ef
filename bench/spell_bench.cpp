// Spelling engine: word lookups per second, and suggestion quality and latency on the
// project's list of common misspellings (bench/spell/misspellings.txt): the share whose
// intended word is the first suggestion (top-1) and among the first five (top-5), and the
// median and p99 time per word. The same list goes through hunspell and aspell (pipe mode,
// one word at a time) when they are installed, in the same run.
//   SPELL_BENCH_MISSES=1 prints, for each checker, the words it missed;
//   SPELL_BENCH_LIST=<file> measures another list of the same form.
#include "bench/support/BenchMain.h"
#include "platform/ProgramHome.h"
#include "spell/DCTBuilder.h"
#include "spell/DCTWordRules.h"
#include "spell/DCTFile.h"
#include "spell/Dictionary.h"
#include "spell/SuggestList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

namespace {

struct TMisspelling { QString wrong, right; };

// "typed=intended" lines; "#" starts a heading.
const std::vector<TMisspelling>& Table() {
    static const std::vector<TMisspelling> table = [] {
        std::vector<TMisspelling> out;
        QString path = qEnvironmentVariable("SPELL_BENCH_LIST");
        if (path.isEmpty()) path = QStringLiteral(BREVIN_SOURCE_DIR "/bench/spell/misspellings.txt");
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) qFatal("%s cannot be read", qPrintable(path));
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || eq <= 0) continue;
            out.push_back({line.left(eq), line.mid(eq + 1)});
        }
        return out;
    }();
    return table;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// A program home seeded with the dictionaries compiled into the program.
struct THome {
    QTemporaryDir dir;
    THome() {
        ProgramHome::SetPath(dir.path());
        ProgramHome::Ensure();
    }
    QString Dictionary() const { return ProgramHome::Path() + "brevin.dct"; }
};

THome& Home() {
    static THome home;
    return home;
}

std::vector<QByteArray> SampleWords(size_t n) {
    const QString system = "/usr/share/dict/american-english";
    const QString list = QFileInfo::exists(system) ? system : QStringLiteral(BREVIN_SOURCE_DIR "/tools/dictbuilder/words-en.txt");
    std::vector<QByteArray> words = DctBuilder::SortWordList(DctBuilder::ReadLines(list)).Words;
    std::mt19937 rng(12345);
    std::shuffle(words.begin(), words.end(), rng);
    if (words.size() > n) words.resize(n);
    return words;
}

void BM_ContainsWord(benchmark::State& state) {
    TDCTFile file(Home().Dictionary());
    const std::vector<QByteArray> words = SampleWords(20000);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += file.ContainsWord(words[i]);
        if (++i == words.size()) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["page_reads_per_lookup"] = double(file.PageReads()) / double(state.iterations());
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_ContainsWord);

void BM_IsWord(benchmark::State& state) {
    TDictionary dict;
    dict.OpenDictionary(Home().Dictionary());
    const std::vector<QByteArray> raw = SampleWords(20000);
    QStringList words;
    for (const QByteArray& w : raw) words.append(QString::fromLatin1(w));
    qsizetype i = 0;
    size_t found = 0;
    for (auto _ : state) {
        found += dict.IsWord(words[i]);
        if (++i == words.size()) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_IsWord);

// Runs the whole table through `suggest` (the first five suggestions of a word) once per
// iteration and reports the hit rates and the time per word.
void MeasureTable(benchmark::State& state, const char* checker,
                  const std::function<QStringList(const QString&)>& suggest) {
    std::vector<double> ms;
    int hits = 0, top1 = 0, total = 0;
    QStringList misses, notFirst;
    for (auto _ : state) {
        hits = top1 = total = 0;
        misses.clear();
        notFirst.clear();
        for (const TMisspelling& m : Table()) {
            const auto t0 = std::chrono::steady_clock::now();
            const QStringList s = suggest(m.wrong).mid(0, 5);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++total;
            const bool hit = s.contains(m.right);
            const bool first = !s.isEmpty() && s.front() == m.right;
            hits += hit;
            top1 += first;
            if (!hit) misses.append(m.wrong + "->" + m.right + " [" + s.join(',') + "]");
            else if (!first) notFirst.append(m.wrong + "->" + m.right + " [" + s.join(',') + "]");
        }
    }
    if (qEnvironmentVariableIsSet("SPELL_BENCH_MISSES")) {
        std::fprintf(stderr, "%s, not in the first five (%lld):\n  %s\n", checker, qlonglong(misses.size()),
                     qPrintable(misses.join("\n  ")));
        std::fprintf(stderr, "%s, not first (%lld):\n  %s\n", checker, qlonglong(notFirst.size()),
                     qPrintable(notFirst.join("\n  ")));
    }
    state.counters["words"] = total;
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["top1_pct"] = 100.0 * top1 / std::max(total, 1);
    state.counters["top5_pct"] = 100.0 * hits / std::max(total, 1);
}

// One iteration = the whole table; latency per word in milliseconds.
void BM_SuggestTable(benchmark::State& state) {
    TDictionary dict;
    dict.OpenDictionary(Home().Dictionary());
    MeasureTable(state, "engine", [&](const QString& w) { return dict.Suggest(w, 5); });
}
BENCHMARK(BM_SuggestTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// A checker speaking the ispell pipe protocol ("^word" in, "& word n offset: s1, s2" out,
// a blank line after each word), started once and asked one word at a time.
void MeasurePipePeer(benchmark::State& state, const char* checker, const QString& program,
                     const QStringList& args) {
    QProcess peer;
    peer.start(program, args);
    if (!peer.waitForStarted(3000) || !peer.waitForReadyRead(3000)) {
        state.SkipWithError((program + " with an American English dictionary is not installed").toUtf8().constData());
        return;
    }
    peer.readAll();   // the banner line
    MeasureTable(state, checker, [&](const QString& word) {
        peer.write("^" + word.toUtf8() + "\n");
        QByteArray reply;
        while (!reply.endsWith("\n\n") && peer.waitForReadyRead(5000)) reply += peer.readAll();
        QStringList s;
        const qsizetype colon = reply.indexOf(':');
        if (reply.startsWith('&') && colon > 0)
            for (const QByteArray& part : reply.mid(colon + 1).trimmed().split(','))
                s.append(QString::fromUtf8(part.trimmed()));
        return s;
    });
    peer.closeWriteChannel();
    peer.waitForFinished(3000);
}

void BM_HunspellTable(benchmark::State& state) {
    MeasurePipePeer(state, "hunspell", "hunspell", {"-a", "-d", "en_US"});
}
BENCHMARK(BM_HunspellTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AspellTable(benchmark::State& state) {
    MeasurePipePeer(state, "aspell", "aspell", {"-a", "--lang=en_US", "--encoding=utf-8"});
}
BENCHMARK(BM_AspellTable)->Unit(benchmark::kMillisecond)->Iterations(5);
}

BREVIN_BENCHMARK_MAIN()
