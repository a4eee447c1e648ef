// The library's datasets against SQLite doing the same work in one statement:
//  - FindFieldValue, an anywhere match that finds nothing, over 100,000 rows, against
//    SELECT rowid ... WHERE Name LIKE ? LIMIT 1 (the same full scan);
//  - IncrementalSeek per keystroke on an indexed TdaTable of 100,000 rows, against
//    SELECT ... WHERE K >= ? ORDER BY K LIMIT 1 on the same index;
//  - opening a 10,000-row TdaQuery with one LookupFields line and reading the calculated
//    field on every row, against a LEFT JOIN of the same two tables.
#include "bench/support/BenchMain.h"
#include "data/DaQuery.h"
#include "data/DaTable.h"
#include "data/IncrementalSeek.h"
#include "data/LocateFieldValue.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

namespace {
// Row count of People, the table scanned and sought.
constexpr int kPeople = 100000;
// Row count of Orders, the table read with its lookup.
constexpr int kOrders = 10000;
// Category ids run from 1 to this value, the range that Orders.CatId draws from.
constexpr int kCats = 1000;

// One temporary SQLite file with the three tables, built once and shared by every benchmark here
// through Bench().
struct TBenchDb {
    // Declared first, so the folder exists before Session and Db are built and before the
    // constructor body uses its path.
    QTemporaryDir Dir;
    TSession Session;
    TDatabase Db;
    // Every prefix comes from a key that exists in People, so each seek has a match.
    std::vector<QString> Prefixes;   // what a user types, one keystroke each
    TBenchDb()
    {
        TDatabase::SetAliasPath(QStringLiteral("bench"), Dir.path() + QStringLiteral("/bench.db"));
        Session.SetSessionName(QStringLiteral("BenchSession"));
        Db.SetAliasName(QStringLiteral("bench"));
        Db.SetDatabaseName(QStringLiteral("bench"));
        Db.SetSessionName(QStringLiteral("BenchSession"));
        Db.Open();
        // K is 'k' plus (i * 7919) mod kPeople padded to eight digits; i = 1 gives 'k00007919'.
        // Since 7919 shares no factor with 100,000, the keys are all distinct and unrelated to Id
        // order. CatId is 1 + (i * 613) mod kCats; 613 shares no factor with 1,000, so each
        // category gets exactly ten orders and every lookup finds its row. QString::arg replaces
        // every occurrence of a marker.
        Db.Connection().Exec(QStringLiteral(
            "CREATE TABLE People (Id INTEGER PRIMARY KEY, Name VARCHAR(40), K VARCHAR(12));"
            "CREATE INDEX PeopleK ON People (K);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1) "
            "INSERT INTO People SELECT i, 'Person number ' || i || ' of the town', "
            "printf('k%08d', (i * 7919) % %1) FROM c;"
            "CREATE TABLE Cats (CatId INTEGER PRIMARY KEY, Title VARCHAR(30));"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %2) "
            "INSERT INTO Cats SELECT i, 'Category ' || i FROM c;"
            "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, CatId INTEGER, Qty INTEGER, Note VARCHAR(30));"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %3) "
            "INSERT INTO Orders SELECT i, 1 + (i * 613) % %2, i % 17, 'order ' || i FROM c;")
                                 .arg(kPeople)
                                 .arg(kCats)
                                 .arg(kOrders));
        // A fixed seed gives the same prefixes on every run, so the figures stay comparable.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> key(0, kPeople - 1);
        // 200 keys times 8 prefix lengths, from 2 to 9 characters, give 1,600 prefixes; a key such
        // as k00012345 yields k0, k00 and so on up to the full key.
        for (int i = 0; i < 200; ++i) {
            // Padding to eight digits with '0' reproduces the printf('k%08d') format used to fill
            // the table.
            const QString k = QStringLiteral("k%1").arg(key(rng), 8, 10, QLatin1Char('0'));
            for (int len = 2; len <= k.size(); ++len)
                Prefixes.push_back(k.left(len));
        }
    }
    // The raw handle of the library's own connection, so the SQLite peers read the same file
    // through the same connection.
    sqlite3* Handle() { return Db.Connection().Handle(); }
};

TBenchDb& Bench()
{
    // Built lazily on the first call and kept until the program exits.
    static TBenchDb db;
    return db;
}

template <typename T>
std::unique_ptr<T> Connect(std::unique_ptr<T> ds)
{
    // Called only for its side effect: the alias and the session must exist before the dataset
    // names them.
    Bench();
    ds->SetSessionName(QStringLiteral("BenchSession"));
    ds->SetDatabaseName(QStringLiteral("bench"));
    return ds;
}

// One prepared statement, stepped to its first row (or all rows) per run.
struct TPeer {
    // Prepared on the shared connection when built and finalized when destroyed.
    sqlite3_stmt* St = nullptr;
    explicit TPeer(const char* sql) { sqlite3_prepare_v2(Bench().Handle(), sql, -1, &St, nullptr); }
    ~TPeer() { sqlite3_finalize(St); }
};

// No Name contains this text, so both sides have to scan all kPeople rows before giving up.
const QString kMissing = QStringLiteral("nobody by this name");

}  // namespace

static void BM_FindFieldValueAnywhere_Library(benchmark::State& state)
{
    auto t = Connect(std::make_unique<TdaTable>());
    t->SetTableName(QStringLiteral("People"));
    t->Open();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFieldValue(t.get(), kMissing, QStringLiteral("Name"), mtPartialMatchAny, false));
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_FindFieldValueAnywhere_Library)->Unit(benchmark::kMillisecond);

static void BM_FindFieldValueAnywhere_SQLite(benchmark::State& state)
{
    TPeer peer("SELECT rowid FROM People WHERE Name LIKE ? LIMIT 1");
    // The pattern is built outside the loop; with SQLITE_STATIC, SQLite does not copy the bytes,
    // so they must stay alive while the statement runs.
    const QByteArray pattern = (QLatin1Char('%') + kMissing + QLatin1Char('%')).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(peer.St, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        // With no match, the single step returns SQLITE_DONE only after the full scan; the reset
        // readies the statement for the next run.
        benchmark::DoNotOptimize(sqlite3_step(peer.St));
        sqlite3_reset(peer.St);
    }
    state.SetItemsProcessed(state.iterations() * kPeople);
}
BENCHMARK(BM_FindFieldValueAnywhere_SQLite)->Unit(benchmark::kMillisecond);

static void BM_IncrementalSeek_Library(benchmark::State& state)
{
    auto t = Connect(std::make_unique<TdaTable>());
    t->SetTableName(QStringLiteral("People"));
    // Naming the index makes the table's order follow K, the column the prefixes are sought on.
    t->SetIndexName(QStringLiteral("PeopleK"));
    t->Open();
    const auto& prefixes = Bench().Prefixes;
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IncrementalSeek(t.get(), prefixes[i], 0));
        // Cycles through the prefixes, one keystroke per iteration, and wraps back to the first
        // prefix after the 1,600th.
        i = (i + 1) % prefixes.size();
    }
}
BENCHMARK(BM_IncrementalSeek_Library)->Unit(benchmark::kMicrosecond);

static void BM_IncrementalSeek_SQLite(benchmark::State& state)
{
    // Returns the first key not below the prefix, which is the first key starting with it when one
    // exists; here one always does.
    TPeer peer("SELECT Id, Name, K FROM People WHERE K >= ? ORDER BY K LIMIT 1");
    // Converted to UTF-8 once, so the conversion is not timed and the buffers outlive the
    // SQLITE_STATIC bindings.
    std::vector<QByteArray> prefixes;
    for (const QString& p : Bench().Prefixes)
        prefixes.push_back(p.toUtf8());
    size_t i = 0;
    for (auto _ : state) {
        sqlite3_bind_text(peer.St, 1, prefixes[i].constData(), int(prefixes[i].size()), SQLITE_STATIC);
        if (sqlite3_step(peer.St) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(peer.St, 2));
        sqlite3_reset(peer.St);
        i = (i + 1) % prefixes.size();
    }
}
BENCHMARK(BM_IncrementalSeek_SQLite)->Unit(benchmark::kMicrosecond);

static void BM_LookupFieldOnEveryRow_Library(benchmark::State& state)
{
    auto q = Connect(std::make_unique<TdaQuery>());
    q->SetSQLText(QStringLiteral("SELECT * FROM Orders"));
    // The calculated field is declared before the lookup line that names it.
    q->AddCalcField(QStringLiteral("CatTitle"), ftString, 30);
    q->LookupFields().Add(QStringLiteral("CatTitle;bench;Cats;Title;"));
    // Links Orders.CatId to the CatId column of the lookup table.
    q->LookupLinks().Add(QStringLiteral("CatId;CatId"));
    for (auto _ : state) {
        // Each run opens the query (and, at the first calculated value, its lookup table)
        // and reads every row; closing the previous run's rows is not counted.
        state.PauseTiming();
        // Closing is untimed, so each timed part is an Open followed by a full read.
        q->Close();
        state.ResumeTiming();
        q->Open();
        // Looked up after each Open, once per run, outside the row loop.
        TField* title = q->FieldByName(QStringLiteral("CatTitle"));
        qsizetype chars = 0;
        // Summing the title lengths forces the lookup value of every row to be produced.
        for (q->First(); !q->Eof(); q->Next())
            chars += title->AsString().size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_LookupFieldOnEveryRow_Library)->Unit(benchmark::kMillisecond);

static void BM_LookupFieldOnEveryRow_SQLite(benchmark::State& state)
{
    TPeer peer("SELECT o.*, c.Title FROM Orders o LEFT JOIN Cats c ON c.CatId = o.CatId");
    for (auto _ : state) {
        qsizetype chars = 0;
        while (sqlite3_step(peer.St) == SQLITE_ROW) {
            // Columns 0 to 3 are Orders' four columns and column 4 is Title; each value is fetched
            // to match the library reading every field.
            for (int c = 0; c < 4; ++c)
                benchmark::DoNotOptimize(sqlite3_column_value(peer.St, c));
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(peer.St, 4))).size();
        }
        // The reset is needed after SQLITE_DONE so the next run starts again from the first row.
        sqlite3_reset(peer.St);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_LookupFieldOnEveryRow_SQLite)->Unit(benchmark::kMillisecond);

BREVIN_BENCHMARK_MAIN();
