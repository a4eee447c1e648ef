// Filtering a 100,000-row table, against SQLite doing the same selection on the same file:
//  - compiling and applying the filter text "Qty > 10 AND Price < 50" to an open TdaTable
//    (the view built again through the filter), against SELECT ... WHERE Qty > ? AND Price
//    < ? stepping every row;
//  - an OnFilter handler reading the same two fields (Refresh skipped: only the view is
//    built again), against the same statement.
#include "bench/support/BenchMain.h"
#include "data/DaTable.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
// Number of rows in Stock, used for both the generated table and the items-processed figure.
constexpr int kRows = 100000;

// One temporary SQLite file, built once, shared by the three benchmarks through Bench().
struct TBenchDb {
    QTemporaryDir Dir;
    TSession Session;
    TDatabase Db;
    TBenchDb()
    {
        TDatabase::SetAliasPath(QStringLiteral("fbench"), Dir.path() + QStringLiteral("/fbench.db"));
        Session.SetSessionName(QStringLiteral("FBenchSession"));
        Db.SetAliasName(QStringLiteral("fbench"));
        Db.SetDatabaseName(QStringLiteral("fbench"));
        Db.SetSessionName(QStringLiteral("FBenchSession"));
        Db.Open();
        // Qty is (i * 7919) mod 40, from 0 to 39, and Price is ((i * 104729) mod 10000) / 100,
        // from 0.00 to 99.99. Row 1 gets Qty 39 and Price 47.29, so it passes both tests.
        Db.Connection().Exec(QStringLiteral(
            "CREATE TABLE Stock (Id INTEGER PRIMARY KEY, Name VARCHAR(40), Qty INTEGER, Price FLOAT);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO Stock SELECT i, 'Item ' || i, (i * 7919) % 40, ((i * 104729) % 10000) / 100.0 FROM c;")
                                 .arg(kRows));
    }
};

TBenchDb& Bench()
{
    static TBenchDb db;
    return db;
}

// Each benchmark gets its own open table over the shared file.
std::unique_ptr<TdaTable> OpenStock()
{
    Bench();
    auto t = std::make_unique<TdaTable>();
    t->SetSessionName(QStringLiteral("FBenchSession"));
    t->SetDatabaseName(QStringLiteral("fbench"));
    t->SetTableName(QStringLiteral("Stock"));
    t->Open();
    return t;
}

// The reference count, taken after timing, that the library's filtered views must match.
int SqliteCount()
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Bench().Db.Connection().Handle(), "SELECT Id, Qty, Price FROM Stock WHERE Qty > ? AND Price < ?", -1,
                       &st, nullptr);
    // The same bounds as the filter text and the handler: Qty above 10, Price below 50.
    sqlite3_bind_int(st, 1, 10);
    sqlite3_bind_double(st, 2, 50);
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++n;
    sqlite3_finalize(st);
    return n;
}
}  // namespace

static void BM_FilterText_Library(benchmark::State& state)
{
    auto t = OpenStock();
    const QString text = QStringLiteral("Qty > 10 AND Price < 50");
    for (auto _ : state) {
        state.PauseTiming();
        // An empty filter text brings back the whole table before each timed run.
        t->SetdaFilterText(QString());   // back to the whole table; not counted
        state.ResumeTiming();
        t->SetdaFilterText(text);
        // Reading RecordCount makes the filtered view's size the result of the run.
        benchmark::DoNotOptimize(t->RecordCount());
    }
    // A count that differs from SQLite's marks the run as failed instead of reporting it.
    if (t->RecordCount() != SqliteCount())
        state.SkipWithError("the filtered view and SQLite disagree");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FilterText_Library)->Unit(benchmark::kMillisecond);

static void BM_OnFilterTwoFields_Library(benchmark::State& state)
{
    auto t = OpenStock();
    // The fields are fetched once; the handler captures these pointers and reads the record under
    // test through them.
    TField* qty = t->FieldByName(QStringLiteral("Qty"));
    TField* price = t->FieldByName(QStringLiteral("Price"));
    t->SetOnFilter([&](TdaTable*, bool& accept) { accept = qty->AsInteger() > 10 && price->AsFloat() < 50; });
    for (auto _ : state) {
        state.PauseTiming();
        // Switching the options off and back on, untimed, restores the full table before each
        // timed rebuild of the view.
        t->SetOnFilterOptions(DefaultOnFilterOptions & ~ofoEnabled);   // the whole table; not counted
        t->SetOnFilterOptions(DefaultOnFilterOptions);
        state.ResumeTiming();
        // Only the rebuild of the view through the handler is timed; Refresh is not called.
        t->RefilterView();
        benchmark::DoNotOptimize(t->RecordCount());
    }
    if (t->RecordCount() != SqliteCount())
        state.SkipWithError("the filtered view and SQLite disagree");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OnFilterTwoFields_Library)->Unit(benchmark::kMillisecond);

static void BM_FilterWhere_SQLite(benchmark::State& state)
{
    Bench();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Bench().Db.Connection().Handle(), "SELECT Id, Qty, Price FROM Stock WHERE Qty > ? AND Price < ?", -1,
                       &st, nullptr);
    for (auto _ : state) {
        // Binding is done inside the timed loop, as the library sets its filter on every run.
        sqlite3_bind_int(st, 1, 10);
        sqlite3_bind_double(st, 2, 50);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            ++n;
        // The reset lets the next run step the statement again from its first row.
        sqlite3_reset(st);
        benchmark::DoNotOptimize(n);
    }
    // Finalized once, after all runs.
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FilterWhere_SQLite)->Unit(benchmark::kMillisecond);

BREVIN_BENCHMARK_MAIN();
