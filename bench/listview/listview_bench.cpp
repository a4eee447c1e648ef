// The data-aware list view over 10,000 file rows, from opening the query to the first
// painted picture and a scroll to the last row, next to a QTableView over QSqlQueryModel
// reading the same SQLite file. The pair to compare is OpenAndScroll: QSqlQueryModel reads
// its rows while the view scrolls, so an open alone leaves most of its reading out.
#include "layout/DBListView.h"
#include "platform/db/Database.h"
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
#include <QTreeView>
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

// The main window's file list: details view, every record loaded, three columns.
struct TFileList {
    TEngine& Engine;
    TQuery Query;
    TDataSource Source;
    TDBListView View;
    explicit TFileList(TEngine& e) : Engine(e)
    {
        Query.SetDatabaseName(QStringLiteral("benchdb"));
        Query.SetSessionName(QStringLiteral("BenchSession"));
        Query.SetSQLText(QString::fromLatin1(kSelect));
        Source.SetDataSet(&Query);
        View.SetViewStyle(vsReport);
        View.SetLoadAllRecords(true);
        View.SetMultiSelect(true);
        View.SetReadOnly(true);
        for (auto [field, caption, width] : {std::tuple{"Zazaza HTM File", "Web Document", 360},
                                             std::tuple{"Last Updated", "Last Date", 75},
                                             std::tuple{"Timeu", "Last Time", 75}}) {
            TDBListColumn* c = View.DBColumns().Add();
            c->SetDataField(QString::fromLatin1(field));
            c->SetCaption(QString::fromLatin1(caption));
            c->SetWidth(width);
        }
        View.SetDataSource(&Source);
        View.resize(640, 480);
        View.show();
    }
};

void BM_DBListView_OpenToFirstPaint(benchmark::State& state)
{
    TEngine engine;
    TFileList list(engine);
    for (auto _ : state) {
        list.Query.Close();
        list.Query.Open();
        benchmark::DoNotOptimize(list.View.grab());
        if (list.View.ItemCount() != kRows)
            state.SkipWithError("wrong item count");
    }
}

void BM_DBListView_ScrollToEnd(benchmark::State& state)
{
    TEngine engine;
    TFileList list(engine);
    list.Query.Open();
    QAbstractItemView* v = list.View.View();
    for (auto _ : state) {
        state.PauseTiming();
        v->scrollToTop();
        v->grab();
        state.ResumeTiming();
        v->scrollToBottom();
        benchmark::DoNotOptimize(list.View.grab());
    }
}

void BM_DBListView_CurrentRecordToEnd(benchmark::State& state)
{
    // The dataset jumps to its last record: the focus and the view follow.
    TEngine engine;
    TFileList list(engine);
    list.Query.Open();
    for (auto _ : state) {
        list.Query.First();
        list.Query.Last();
        benchmark::DoNotOptimize(list.View.grab());
    }
}

void BM_DBListView_SelectAllThenInvert(benchmark::State& state)
{
    // "Select All" and a flip of the whole selection over 10,000 files, items redrawn.
    TEngine engine;
    TFileList list(engine);
    list.Query.Open();
    for (auto _ : state) {
        list.View.SelectedRows().SelectAll();
        if (list.View.SelCount() != kRows)
            state.SkipWithError("not all selected");
        list.View.SelectedRows().InvertSelection();
        benchmark::DoNotOptimize(list.View.grab());
    }
}

void BM_TQuery_OpenAlone(benchmark::State& state)
{
    // The dataset engine's share: the query reads its 10,000 rows, no view attached.
    TEngine engine;
    TQuery q;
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
    // QSqlQueryModel fetches 256 rows at first: the other rows wait for the scroll.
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

// What a user waits for: the list opened and painted, then scrolled to its last row and
// painted again, on each side.
void BM_DBListView_OpenAndScroll(benchmark::State& state)
{
    TEngine engine;
    TFileList list(engine);
    QAbstractItemView* v = list.View.View();
    for (auto _ : state) {
        list.Query.Close();
        list.Query.Open();
        list.View.grab();
        v->scrollToBottom();
        benchmark::DoNotOptimize(list.View.grab());
        if (list.View.ItemCount() != kRows)
            state.SkipWithError("wrong item count");
    }
}

void BM_QTableView_OpenAndScroll(benchmark::State& state)
{
    TSqlTable t;
    for (auto _ : state) {
        t.Open(false);
        t.View.grab();
        while (t.Model.canFetchMore())
            t.Model.fetchMore();
        t.View.scrollToBottom();
        benchmark::DoNotOptimize(t.View.grab());
        if (t.Model.rowCount() != kRows)
            state.SkipWithError("wrong row count");
    }
}

} // namespace

BENCHMARK(BM_DBListView_OpenAndScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_OpenAndScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TQuery_OpenAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBListView_OpenToFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_OpenToFirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBListView_ScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_ScrollToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBListView_CurrentRecordToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBListView_SelectAllThenInvert)->Unit(benchmark::kMillisecond);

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
