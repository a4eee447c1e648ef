// Spelling engine: word lookups per second, and suggestion latency (median, p99) with the
// share of a table of common misspellings whose intended word is among the first five
// suggestions; the same table through "hunspell -a" (when installed) for comparison.
#include "bench/support/BenchMain.h"
#include "platform/ProgramHome.h"
#include "spell/DCTBuilder.h"
#include "spell/DCTFile.h"
#include "spell/Dictionary.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

struct TMisspelling { const char* wrong; const char* right; };

// Common misspellings written for this benchmark (wrong, intended).
const TMisspelling kTable[] = {
    {"abbout", "about"}, {"accross", "across"}, {"acheive", "achieve"}, {"accomodate", "accommodate"},
    {"adress", "address"}, {"agian", "again"}, {"allready", "already"}, {"alwasy", "always"},
    {"aparent", "apparent"}, {"arguement", "argument"}, {"becuase", "because"}, {"becasue", "because"},
    {"begining", "beginning"}, {"beleive", "believe"}, {"bussiness", "business"}, {"calender", "calendar"},
    {"cemetary", "cemetery"}, {"cheif", "chief"}, {"comming", "coming"}, {"commited", "committed"},
    {"comittee", "committee"}, {"concious", "conscious"}, {"definately", "definitely"}, {"dissapear", "disappear"},
    {"embarass", "embarrass"}, {"enviroment", "environment"}, {"existance", "existence"}, {"familar", "familiar"},
    {"finaly", "finally"}, {"foriegn", "foreign"}, {"freind", "friend"}, {"goverment", "government"},
    {"grammer", "grammar"}, {"gaurd", "guard"}, {"happend", "happened"}, {"harrass", "harass"},
    {"hieght", "height"}, {"immediatly", "immediately"}, {"independant", "independent"}, {"knowlege", "knowledge"},
    {"libary", "library"}, {"lisence", "license"}, {"maintainance", "maintenance"}, {"millenium", "millennium"},
    {"neccessary", "necessary"}, {"noticable", "noticeable"}, {"occassion", "occasion"}, {"occured", "occurred"},
    {"occurence", "occurrence"}, {"peice", "piece"}, {"posession", "possession"}, {"prefered", "preferred"},
    {"priviledge", "privilege"}, {"publically", "publicly"}, {"recieve", "receive"}, {"recomend", "recommend"},
    {"refered", "referred"}, {"relevent", "relevant"}, {"resturant", "restaurant"}, {"rythm", "rhythm"},
    {"seperate", "separate"}, {"sieze", "seize"}, {"succesful", "successful"}, {"suprise", "surprise"},
    {"tomorow", "tomorrow"}, {"truely", "truly"}, {"untill", "until"}, {"wierd", "weird"},
    {"teh", "the"}, {"thier", "their"}, {"wich", "which"}, {"wiht", "with"},
    {"yuor", "your"}, {"taht", "that"}, {"jsut", "just"}, {"wnat", "want"},
    {"adn", "and"}, {"becomeing", "becoming"}, {"buisness", "business"}, {"collegue", "colleague"},
    {"comparision", "comparison"}, {"concensus", "consensus"}, {"curiousity", "curiosity"}, {"develope", "develop"},
    {"dilema", "dilemma"}, {"ecstacy", "ecstasy"}, {"exagerate", "exaggerate"}, {"facinate", "fascinate"},
    {"fourty", "forty"}, {"glamourous", "glamorous"}, {"guarentee", "guarantee"}, {"humerous", "humorous"},
    {"ignorence", "ignorance"}, {"intresting", "interesting"}, {"judgement", "judgment"}, {"liason", "liaison"},
    {"mischievious", "mischievous"}, {"mispell", "misspell"}, {"neice", "niece"}, {"paralell", "parallel"},
    {"persistant", "persistent"}, {"playwrite", "playwright"}, {"posible", "possible"}, {"questionaire", "questionnaire"},
    {"recieved", "received"}, {"sentance", "sentence"}, {"speach", "speech"}, {"threshhold", "threshold"},
    {"tounge", "tongue"}, {"vacum", "vacuum"}, {"vegatable", "vegetable"}, {"writting", "writing"},
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// A program home seeded with the dictionary compiled into the program.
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
    std::vector<QByteArray> words = DctBuilder::FilterWords(DctBuilder::ReadLines(list));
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

// One iteration = the whole table; latency per word in milliseconds.
void BM_SuggestTable(benchmark::State& state) {
    TDictionary dict;
    dict.OpenDictionary(Home().Dictionary());
    std::vector<double> ms;
    int hits = 0, top1 = 0, total = 0;
    QStringList misses;
    for (auto _ : state) {
        hits = top1 = total = 0;
        misses.clear();
        for (const TMisspelling& m : kTable) {
            const auto t0 = std::chrono::steady_clock::now();
            const QStringList s = dict.Suggest(QString::fromLatin1(m.wrong), 5);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++total;
            const bool hit = s.contains(QString::fromLatin1(m.right));
            hits += hit;
            top1 += !s.isEmpty() && s.front() == QString::fromLatin1(m.right);
            if (!hit) misses.append(QString::fromLatin1(m.wrong) + "->" + m.right);
        }
    }
    if (qEnvironmentVariableIsSet("SPELL_BENCH_MISSES"))
        std::fprintf(stderr, "not in the first five: %s\n", qPrintable(misses.join(' ')));
    state.counters["words"] = total;
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["top5_hit_pct"] = 100.0 * hits / std::max(total, 1);
    state.counters["top1_hit_pct"] = 100.0 * top1 / std::max(total, 1);
}
BENCHMARK(BM_SuggestTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same table through "hunspell -a -d en_US", one word at a time.
void BM_HunspellTable(benchmark::State& state) {
    QProcess hun;
    hun.start("hunspell", {"-a", "-d", "en_US"});
    if (!hun.waitForStarted(3000) || !hun.waitForReadyRead(3000)) {
        state.SkipWithError("hunspell with en_US is not installed");
        return;
    }
    hun.readAll();   // the banner line
    std::vector<double> ms;
    int hits = 0, top1 = 0, total = 0;
    for (auto _ : state) {
        hits = top1 = total = 0;
        for (const TMisspelling& m : kTable) {
            const auto t0 = std::chrono::steady_clock::now();
            hun.write(QByteArray("^") + m.wrong + "\n");
            QByteArray reply;
            while (!reply.endsWith("\n\n") && hun.waitForReadyRead(5000)) reply += hun.readAll();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            ++total;
            // "& word count offset: s1, s2, ..." lists suggestions; "*" means correct.
            QStringList s;
            const qsizetype colon = reply.indexOf(':');
            if (reply.startsWith('&') && colon > 0)
                for (const QByteArray& part : reply.mid(colon + 1).trimmed().split(','))
                    s.append(QString::fromUtf8(part.trimmed()));
            s = s.mid(0, 5);
            hits += s.contains(QString::fromLatin1(m.right));
            top1 += !s.isEmpty() && s.front() == QString::fromLatin1(m.right);
        }
    }
    hun.closeWriteChannel();
    hun.waitForFinished(3000);
    state.counters["words"] = total;
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = Percentile(ms, 1.0);
    state.counters["top5_hit_pct"] = 100.0 * hits / std::max(total, 1);
    state.counters["top1_hit_pct"] = 100.0 * top1 / std::max(total, 1);
}
BENCHMARK(BM_HunspellTable)->Unit(benchmark::kMillisecond)->Iterations(5);
}

BREVIN_BENCHMARK_MAIN()
