// One incremental-search keystroke over a 100,000-row keyword list: the search edit's search
// (DoSearch) on a TdaQuery over the whole list, and Locate with a partial key on the same
// query, from the first row to a keyword near the end. The yardstick in the same run:
// SQLite finding the same keyword by a parameterised full scan,
// SELECT KeyWords FROM Keywordlist WHERE KeyWords LIKE ? LIMIT 1 (no index), prepared once.
#include "controls/lookupdialog/IncrementalSearch.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
constexpr int kRows = 100000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DbFile() { return Dir().filePath(QStringLiteral("keywords.db")); }

// Keywords "keyword 000001 term" ... in a shuffled order, so no order helps anyone.
void MakeDatabase()
{
    TSqliteConnection c;
    c.Open(DbFile());
    c.Exec(QStringLiteral("CREATE TABLE Keywordlist (KeyWords VARCHAR(255))"));
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Keywordlist SELECT 'keyword ' || printf('%06d', (i * 7919) % %1) || ' term' FROM n")
               .arg(kRows));
}

// The prefix typed: a keyword that stands near the end of the list.
const QString& Target()
{
    static const QString t = QStringLiteral("keyword %1 te").arg((kRows - 3) * 7919 % kRows, 6, 10, QLatin1Char('0'));
    return t;
}

struct TSearch {
    TSession Session;
    TDatabase Db;
    TdaQuery Query;
    TdaDataSource Source;
    TdaIncrementalSearch Edit;
    TSearch()
    {
        TDatabase::SetAliasPath(QStringLiteral("kwdb"), DbFile());
        Session.SetSessionName(QStringLiteral("KwSession"));
        Db.SetAliasName(QStringLiteral("kwdb"));
        Db.SetDatabaseName(QStringLiteral("kwdb"));
        Db.SetSessionName(QStringLiteral("KwSession"));
        Db.SetLoginPrompt(false);
        Db.Open();
        Query.SetDatabaseName(QStringLiteral("kwdb"));
        Query.SetSessionName(QStringLiteral("KwSession"));
        Query.SetSQLText(QStringLiteral("SELECT * FROM Keywordlist"));
        Query.Open();
        Source.SetDataSet(&Query);
        Edit.SetDataSource(&Source);
        Edit.setText(Target());
    }
    ~TSearch() { Edit.SetDataSource(nullptr); }
    bool Found() { return Query.Fields(0)->AsString().startsWith(Target()); }
};

void BM_IncrementalSearch_Keystroke(benchmark::State& state)
{
    TSearch s;
    for (auto _ : state) {
        state.PauseTiming();
        s.Query.First();
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.Edit.DoSearch());
        state.PauseTiming();
        if (!s.Found())
            state.SkipWithError("the search did not find the keyword");
        state.ResumeTiming();
    }
}

void BM_Locate_PartialKey(benchmark::State& state)
{
    TSearch s;
    for (auto _ : state) {
        state.PauseTiming();
        s.Query.First();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            s.Query.Locate(QStringLiteral("KeyWords"), Target(), loPartialKey | loCaseInsensitive));
        state.PauseTiming();
        if (!s.Found())
            state.SkipWithError("Locate did not find the keyword");
        state.ResumeTiming();
    }
}

void BM_Sqlite_LikeScan(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(qPrintable(DbFile()), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT KeyWords FROM Keywordlist WHERE KeyWords LIKE ? LIMIT 1", -1, &st, nullptr);
    const QByteArray pattern = (Target() + QLatin1Char('%')).toUtf8();
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("SQLite did not find the keyword");
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

BENCHMARK(BM_IncrementalSearch_Keystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Locate_PartialKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_LikeScan)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    MakeDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
