// The data grid over one 10,000-row SQLite file: from opening the query to the first
// painted picture, a scroll to the last row, and one full page painted, next to a
// QTableView over QSqlQueryModel reading the same file.
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 10000;
const char* const kSelect = "SELECT * FROM TagMain";

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DbFile() { return Dir().filePath(QStringLiteral("bench.db")); }

// The files table of one site: 10,000 pages.
void MakeDatabase()
{
    TSqliteConnection c;
    c.Open(DbFile());
    c.Exec(QStringLiteral("CREATE TABLE TagMain (\"Zazaza Site\" VARCHAR(50), \"Zazaza HTM File\" VARCHAR(255), "
                          "\"Last Updated\" DATE, Timeu TIME, Image INTEGER)"));
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO TagMain SELECT 'www.example.org', '/srv/www/example/section' || (i % 40) || "
                          "'/page' || i || '.html', '2026-03-' || printf('%02d', 1 + i % 28), "
                          "printf('%02d:%02d:%02d', i % 24, i % 60, (i * 7) % 60), i % 2 FROM n").arg(kRows));
}

struct TEngine {
    TSession Session;
    TDatabase Db;
    TEngine()
    {
        TDatabase::SetAliasPath(QStringLiteral("benchdb"), DbFile());
        Session.SetSessionName(QStringLiteral("BenchSession"));
        Db.SetAliasName(QStringLiteral("benchdb"));
        Db.SetDatabaseName(QStringLiteral("benchdb"));
        Db.SetSessionName(QStringLiteral("BenchSession"));
        Db.SetLoginPrompt(false);
        Db.Open();
    }
};

// The grid as a window shows it: 640 × 480, the dataset's fields as columns.
struct TGrid {
    TdaQuery Query;
    TdaDataSource Source;
    TdaDBGrid Grid;
    TGrid()
    {
        Query.SetDatabaseName(QStringLiteral("benchdb"));
        Query.SetSessionName(QStringLiteral("BenchSession"));
        Query.SetSQLText(QString::fromLatin1(kSelect));
        Source.SetDataSet(&Query);
        Grid.SetDataSource(&Source);
        Grid.resize(640, 480);
        Grid.show();
    }
};

void BM_DBGrid_OpenToFirstPaint(benchmark::State& state)
{
    TEngine engine;
    TGrid g;
    for (auto _ : state) {
        g.Query.Close();
        g.Query.Open();
        benchmark::DoNotOptimize(g.Grid.grab());
        if (g.Query.RecordCount() != kRows)
            state.SkipWithError("wrong record count");
    }
}

void BM_DBGrid_ScrollToEnd(benchmark::State& state)
{
    TEngine engine;
    TGrid g;
    g.Query.Open();
    for (auto _ : state) {
        state.PauseTiming();
        g.Query.First();
        g.Grid.grab();
        state.ResumeTiming();
        g.Query.Last();
        benchmark::DoNotOptimize(g.Grid.grab());
        if (g.Grid.verticalScrollBar()->value() != 200)
            state.SkipWithError("not at the end");
    }
}

void BM_DBGrid_PaintPage(benchmark::State& state)
{
    TEngine engine;
    TGrid g;
    g.Query.Open();
    g.Query.MoveBy(5000);
    QPixmap page(g.Grid.size());
    for (auto _ : state) {
        g.Grid.render(&page);
        benchmark::DoNotOptimize(page.cacheKey());
    }
}

void BM_TdaQuery_OpenAlone(benchmark::State& state)
{
    // The dataset engine's share: the query reads its 10,000 rows, no grid attached.
    TEngine engine;
    TdaQuery q;
    q.SetDatabaseName(QStringLiteral("benchdb"));
    q.SetSessionName(QStringLiteral("BenchSession"));
    q.SetSQLText(QString::fromLatin1(kSelect));
    for (auto _ : state) {
        q.Close();
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}

struct TSqlTable {
    QSqlDatabase Db;
    QSqlQueryModel Model;
    QTableView View;
    TSqlTable()
    {
        Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        Db.setDatabaseName(DbFile());
        Db.open();
        View.setModel(&Model);
        View.verticalHeader()->hide();
        View.resize(640, 480);
        View.show();
    }
    ~TSqlTable()
    {
        View.setModel(nullptr);
        Model.clear();
        Db.close();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    }
    void Open(bool fetchAll)
    {
        Model.setQuery(QSqlQuery(QString::fromLatin1(kSelect), Db));
        while (fetchAll && Model.canFetchMore())
            Model.fetchMore();
    }
};

void BM_QTableView_OpenToFirstPaint(benchmark::State& state)
{
    // QSqlQueryModel fetches 256 rows at first (Arg 0); Arg 1 fetches every row.
    TSqlTable t;
    for (auto _ : state) {
        t.Open(state.range(0) != 0);
        benchmark::DoNotOptimize(t.View.grab());
    }
}

void BM_QTableView_ScrollToEnd(benchmark::State& state)
{
    // From the first page to the last row: the rest of the rows are fetched on the way.
    TSqlTable t;
    for (auto _ : state) {
        state.PauseTiming();
        t.Open(false);
        t.View.grab();
        state.ResumeTiming();
        while (t.Model.canFetchMore())
            t.Model.fetchMore();
        t.View.scrollToBottom();
        benchmark::DoNotOptimize(t.View.grab());
        if (t.Model.rowCount() != kRows)
            state.SkipWithError("wrong row count");
    }
}

void BM_QTableView_PaintPage(benchmark::State& state)
{
    TSqlTable t;
    t.Open(true);
    t.View.scrollTo(t.Model.index(5000, 0));
    QPixmap page(t.View.size());
    for (auto _ : state) {
        t.View.render(&page);
        benchmark::DoNotOptimize(page.cacheKey());
    }
}

} // namespace

BENCHMARK(BM_TdaQuery_OpenAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBGrid_OpenToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_OpenToFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBGrid_ScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_ScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBGrid_PaintPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_PaintPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MakeDatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
