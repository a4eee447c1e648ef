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

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <vector>

namespace {
// Rows generated into TagMain; FindKey's page numbers are also taken modulo this.
constexpr int kRows = 100000;

// A temporary database holding one table, TagMain; it is built once, through Bench(), and shared
// by every benchmark.
struct TBenchDb {
    QTemporaryDir Dir;
    TSession Session;
    TDatabase Db;
    TBenchDb()
    {
        // The alias maps "bench" to a file in the temporary directory; the session and database
        // names set here are the ones every table and query below must use.
        TDatabase::SetAliasPath(QStringLiteral("bench"), Dir.path() + QStringLiteral("/bench.db"));
        Session.SetSessionName(QStringLiteral("BenchSession"));
        Db.SetAliasName(QStringLiteral("bench"));
        Db.SetDatabaseName(QStringLiteral("bench"));
        Db.SetSessionName(QStringLiteral("BenchSession"));
        Db.Open();
        // One Exec creates the table and fills it from a recursive counter i from 1 to kRows:
        // sites cycle over 50 names by i % 50 and Image alternates 0 and 1; e.g. i = 51 gives
        // site1.example.com with page51.html.
        Db.Connection().Exec(QStringLiteral(
            "CREATE TABLE TagMain (\"Zazaza Site\" VARCHAR(255) NOT NULL, \"Zazaza HTM File\" VARCHAR(255) NOT NULL, "
            "Description TEXT, \"Last Updated\" DATE, Timeu VARCHAR(10), Image SMALLINT, "
            "PRIMARY KEY (\"Zazaza Site\", \"Zazaza HTM File\"));"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO TagMain SELECT 'site' || (i % 50) || '.example.com', '/home/user/sites/page' || i || '.html', "
            "'A description of page ' || i, '2026-01-02', '3:04:05', i % 2 FROM c").arg(kRows));
    }
};

// A function-local static, built on the first call whichever benchmark runs first and kept until
// exit.
TBenchDb& Bench()
{
    static TBenchDb db;
    return db;
}

// Each call opens a new table over TagMain, owned by the caller.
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

// The second field of /proc/self/statm is resident pages; multiplied by the page size and divided
// by 1024 twice, it gives MiB.
double ResidentMB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MB; it is the peak of the whole
// process, not of one benchmark.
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
        state.PauseTiming();   // closing is not opening: both sides free their rows untimed
        t.reset();
        state.ResumeTiming();
    }
    state.counters["snapshot_MB"] = snapshotMB;
    PeakMemory(state);
}
BENCHMARK(BM_OpenTable100k)->Unit(benchmark::kMillisecond);

// The peer: a C loop over sqlite3_step reading the rows the table reads and copying every
// value of every row into memory of its own (no order: the table's primary-key order is its
// own extra work).
static void BM_CLoopCopy100k(benchmark::State& state)
{
    Bench();
    // The raw SQLite handle of the same connection the tables use.
    sqlite3* db = Bench().Db.Connection().Handle();
    struct TValue {
        int type;
        sqlite3_int64 i;
        double d;
        char* text;
        int bytes;
    };
    for (auto _ : state) {
        std::vector<std::vector<TValue>> rows;
        sqlite3_stmt* st = nullptr;
        // Selects rowid plus every column, as the table reads them.
        sqlite3_prepare_v2(db, "SELECT rowid AS \"__rowid__\", * FROM \"TagMain\"",
                           -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Each text or blob value is copied into a malloc'd buffer with a trailing zero, so a
            // 20-byte text takes 21 bytes; integers and floats are stored in place, and NULLs keep
            // only their type.
            std::vector<TValue> row(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                TValue& v = row[size_t(i)];
                v.type = sqlite3_column_type(st, i);
                if (v.type == SQLITE_INTEGER) {
                    v.i = sqlite3_column_int64(st, i);
                } else if (v.type == SQLITE_FLOAT) {
                    v.d = sqlite3_column_double(st, i);
                } else if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB) {
                    const void* p = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, i)) : sqlite3_column_blob(st, i);
                    v.bytes = sqlite3_column_bytes(st, i);
                    v.text = static_cast<char*>(std::malloc(size_t(v.bytes) + 1));
                    std::memcpy(v.text, p, size_t(v.bytes));
                    v.text[v.bytes] = 0;
                }
            }
            rows.push_back(std::move(row));
        }
        // Finalizing is inside the timed part.
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.size());
        // Freeing is untimed, as closing is for the table.
        state.PauseTiming();
        for (auto& row : rows)
            for (auto& v : row)
                if (v.type == SQLITE_TEXT || v.type == SQLITE_BLOB)
                    std::free(v.text);
        rows.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CLoopCopy100k)->Unit(benchmark::kMillisecond);

static void BM_OpenQuery100k(benchmark::State& state)
{
    Bench();
    for (auto _ : state) {
        // q is destroyed at the end of each step, inside the timing, unlike the table benchmark.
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
    // A data link with 30 buffers stays attached through the source while the table is walked.
    TDataLink link;
    link.SetBufferCount(30);
    link.SetDataSource(&src);
    // The field is looked up once, outside the loop; each row adds the length of its text.
    TField* file = t->FieldByName(QStringLiteral("Zazaza HTM File"));
    for (auto _ : state) {
        qint64 chars = 0;
        for (t->First(); !t->Eof(); t->Next())
            chars += file->AsString().size();
        benchmark::DoNotOptimize(chars);
    }
    // Items are rows: iterations times 100,000.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WalkWithLinkedGrid100k)->Unit(benchmark::kMillisecond);

static void BM_LocateLastRow100k(benchmark::State& state)
{
    auto t = OpenTable();
    for (auto _ : state) {
        // Each step starts at the first row, so every search covers the same rows.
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
        // With both options, the upper-case text has to match the start of a description when case
        // is ignored.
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
        // The counter advances each step, so every lookup asks for a different key.
        ++i;
    }
}
BENCHMARK(BM_FindKey100k)->Unit(benchmark::kMicrosecond);

static void BM_RefreshKeepingBookmark100k(benchmark::State& state)
{
    auto t = OpenTable();
    // The cursor moves 50,000 rows from the first before the loop, so each Refresh starts
    // mid-table.
    t->MoveBy(50000);
    for (auto _ : state)
        t->Refresh();
}
BENCHMARK(BM_RefreshKeepingBookmark100k)->Unit(benchmark::kMillisecond);

BREVIN_BENCHMARK_MAIN()
