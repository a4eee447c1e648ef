// Dataset engine: opening and walking a 100,000-row table, and Locate on it.
#include "bench/support/BenchMain.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace {
constexpr int kRows = 100000;

struct TBenchDb {
    QTemporaryDir Dir;
    TSession Session;
    TDatabase Db;
    TBenchDb()
    {
        TDatabase::SetAliasPath(QStringLiteral("bench"), Dir.path() + QStringLiteral("/bench.db"));
        Session.SetSessionName(QStringLiteral("BenchSession"));
        Db.SetAliasName(QStringLiteral("bench"));
        Db.SetDatabaseName(QStringLiteral("bench"));
        Db.SetSessionName(QStringLiteral("BenchSession"));
        Db.Open();
        Db.Connection().Exec(QStringLiteral(
            "CREATE TABLE TagMain (\"Zazaza Site\" VARCHAR(255) NOT NULL, \"Zazaza HTM File\" VARCHAR(255) NOT NULL, "
            "Description TEXT, \"Last Updated\" DATE, Timeu VARCHAR(10), Image SMALLINT, "
            "PRIMARY KEY (\"Zazaza Site\", \"Zazaza HTM File\"));"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO TagMain SELECT 'site' || (i % 50) || '.example.com', '/home/user/sites/page' || i || '.html', "
            "'A description of page ' || i, '2026-01-02', '3:04:05', i % 2 FROM c").arg(kRows));
    }
};

TBenchDb& Bench()
{
    static TBenchDb db;
    return db;
}

std::unique_ptr<TTable> OpenTable()
{
    Bench(); // the database exists whichever benchmark runs first
    auto t = std::make_unique<TTable>();
    t->SetSessionName(QStringLiteral("BenchSession"));
    t->SetDatabaseName(QStringLiteral("bench"));
    t->SetTableName(QStringLiteral("TagMain"));
    t->Open();
    return t;
}

double ResidentMB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void PeakMemory(benchmark::State& state)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_MB"] = double(u.ru_maxrss) / 1024.0;
}
}

static void BM_OpenTable100k(benchmark::State& state)
{
    Bench();
    // Memory one open table holds, measured on the first open of the process.
    static const double snapshotMB = [] {
        const double before = ResidentMB();
        auto t = OpenTable();
        return ResidentMB() - before;
    }();
    for (auto _ : state) {
        auto t = OpenTable();
        benchmark::DoNotOptimize(t->RecordCount());
    }
    state.counters["snapshot_MB"] = snapshotMB;
    PeakMemory(state);
}
BENCHMARK(BM_OpenTable100k)->Unit(benchmark::kMillisecond);

static void BM_OpenQuery100k(benchmark::State& state)
{
    Bench();
    for (auto _ : state) {
        TQuery q;
        q.SetSessionName(QStringLiteral("BenchSession"));
        q.SetDatabaseName(QStringLiteral("bench"));
        q.SetSQLText(QStringLiteral("Select * from TagMain"));
        q.SetRequestLive(true);
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
    PeakMemory(state);
}
BENCHMARK(BM_OpenQuery100k)->Unit(benchmark::kMillisecond);

static void BM_WalkWithLinkedGrid100k(benchmark::State& state)
{
    auto t = OpenTable();
    TDataSource src;
    src.SetDataSet(t.get());
    TDataLink link;
    link.SetBufferCount(30);
    link.SetDataSource(&src);
    TField* file = t->FieldByName(QStringLiteral("Zazaza HTM File"));
    for (auto _ : state) {
        qint64 chars = 0;
        for (t->First(); !t->Eof(); t->Next())
            chars += file->AsString().size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WalkWithLinkedGrid100k)->Unit(benchmark::kMillisecond);

static void BM_LocateLastRow100k(benchmark::State& state)
{
    auto t = OpenTable();
    for (auto _ : state) {
        t->First();
        const bool found = t->Locate(QStringLiteral("Zazaza HTM File"), QStringLiteral("/home/user/sites/page99999.html"), 0);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LocateLastRow100k)->Unit(benchmark::kMillisecond);

static void BM_LocatePartialCaseInsensitive100k(benchmark::State& state)
{
    auto t = OpenTable();
    for (auto _ : state) {
        t->First();
        const bool found = t->Locate(QStringLiteral("Description"), QStringLiteral("A DESCRIPTION OF PAGE 99998"),
                                     loCaseInsensitive | loPartialKey);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LocatePartialCaseInsensitive100k)->Unit(benchmark::kMillisecond);

static void BM_FindKey100k(benchmark::State& state)
{
    auto t = OpenTable();
    int i = 0;
    for (auto _ : state) {
        const bool found = t->FindKey({QStringLiteral("site%1.example.com").arg(i % 50),
                                       QStringLiteral("/home/user/sites/page%1.html").arg(i % kRows + 1)});
        benchmark::DoNotOptimize(found);
        ++i;
    }
}
BENCHMARK(BM_FindKey100k)->Unit(benchmark::kMicrosecond);

static void BM_RefreshKeepingBookmark100k(benchmark::State& state)
{
    auto t = OpenTable();
    t->MoveBy(50000);
    for (auto _ : state)
        t->Refresh();
}
BENCHMARK(BM_RefreshKeepingBookmark100k)->Unit(benchmark::kMillisecond);

BREVIN_BENCHMARK_MAIN()
