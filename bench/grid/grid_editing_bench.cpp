// The data grid's editing and selection on SQLite files, each next to its yardstick in the
// same run:
// - 1,000 cell write-backs through the grid's hooks (the cell's text set, written into the
//   field, the record posted), against QSqlTableModel::setData and submitAll of the same
//   values (QtSql only as the yardstick);
// - SelectAll over 10,000 records and a walk over the selection in its order, against the
//   list view's SelectAll and InvertSelection (TBookmarkDBListView) over the same query.
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "layout/DBListView.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QApplication>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kEdits = 1000;
constexpr int kRows = 10000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DbFile() { return Dir().filePath(QStringLiteral("bench.db")); }

// Custom tags (1,000, edited) and the files of one site (10,000, selected).
void MakeDatabase()
{
    TSqliteConnection c;
    c.Open(DbFile());
    c.Exec(QStringLiteral("CREATE TABLE Tags (Id INTEGER PRIMARY KEY, Tag VARCHAR(25), Value VARCHAR(55))"));
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Tags SELECT i, 'x-tag-' || i, 'value ' || i FROM n").arg(kEdits));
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

// A shown grid over a live query.
struct TGrid {
    TdaQuery Query;
    TdaDataSource Source;
    TdaDBGrid Grid;
    explicit TGrid(const char* sql)
    {
        Query.SetDatabaseName(QStringLiteral("benchdb"));
        Query.SetSessionName(QStringLiteral("BenchSession"));
        Query.SetSQLText(QString::fromLatin1(sql));
        Query.SetRequestLive(true);
        Source.SetDataSet(&Query);
        Grid.SetDataSource(&Source);
        Grid.resize(640, 480);
        Grid.show();
        Query.Open();
        QApplication::processEvents();
    }
};

// The hooks a typed cell goes through: CanEditModify (edit state), the editor's text
// (SetEditText), the write-back (UpdateData) and the post when the record is left. Arg 0:
// the grid paints each move at once, as a user sees it.
void BM_DBGrid_WriteBack1000(benchmark::State& state)
{
    TEngine engine;
    TGrid g("SELECT * FROM Tags");
    // Arg 1: the grid's window does not repaint (the hooks and the posts alone).
    if (state.range(0) == 1)
        g.Grid.viewport()->setUpdatesEnabled(false);
    const int valueCol = 2 + g.Grid.IndicatorOffset();
    int round = 0;
    for (auto _ : state) {
        ++round;
        g.Query.First();
        g.Grid.SelectColumn(2);
        for (int i = 0; i < kEdits; ++i) {
            g.Grid.CanEditModify();
            g.Grid.SetEditText(valueCol, g.Grid.Row(), QStringLiteral("round %1 value %2").arg(round).arg(i));
            g.Grid.UpdateData();
            g.Query.Post();
            g.Query.Next();
        }
        if (g.Query.FieldByName(QStringLiteral("Value"))->AsString() != QStringLiteral("round %1 value %2").arg(round).arg(kEdits - 1))
            state.SkipWithError("value not written");
    }
}

struct TSqlTable {
    QSqlDatabase Db;
    QSqlTableModel* Model = nullptr;
    QTableView View;
    TSqlTable()
    {
        Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        Db.setDatabaseName(DbFile());
        Db.open();
        Model = new QSqlTableModel(nullptr, Db);
        Model->setTable(QStringLiteral("Tags"));
        Model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        Model->select();
        while (Model->canFetchMore())
            Model->fetchMore();
        View.setModel(Model);
        View.verticalHeader()->hide();
        View.resize(640, 480);
        View.show();
        QApplication::processEvents();
    }
    // submitAll selects again, which fetches only the first 256 rows: the rest are fetched
    // so that every row can be edited again (the grid re-reads its row after each post).
    bool Submit()
    {
        if (!Model->submitAll())
            return false;
        while (Model->canFetchMore())
            Model->fetchMore();
        return true;
    }
    // What the file holds for the last tag.
    QString LastValue()
    {
        QSqlQuery q(QStringLiteral("SELECT Value FROM Tags WHERE Id = %1").arg(kEdits), Db);
        return q.next() ? q.value(0).toString() : QString();
    }
    ~TSqlTable()
    {
        View.setModel(nullptr);
        delete Model;
        Db.close();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    }
};

// The same values, each record submitted as the grid posts each record. Arg 1: the view
// repaints after each submit, as the grid shows each posted record at once.
void BM_QSqlTableModel_SetDataSubmitEach(benchmark::State& state)
{
    TSqlTable t;
    const bool shown = state.range(0) == 1;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kEdits; ++i) {
            if (!t.Model->setData(t.Model->index(i, 2), QStringLiteral("round %1 value %2").arg(round).arg(i)) || !t.Submit())
                state.SkipWithError("not written");
            if (shown) {
                t.View.setCurrentIndex(t.Model->index(std::min(i + 1, kEdits - 1), 2));
                t.View.viewport()->repaint();
            }
        }
        if (t.LastValue() != QStringLiteral("round %1 value %2").arg(round).arg(kEdits - 1))
            state.SkipWithError("value not written");
    }
}

// The same values, submitted once at the end (one transaction's worth of updates).
void BM_QSqlTableModel_SetDataSubmitOnce(benchmark::State& state)
{
    TSqlTable t;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kEdits; ++i)
            if (!t.Model->setData(t.Model->index(i, 2), QStringLiteral("round %1 value %2").arg(round).arg(i)))
                state.SkipWithError("not set");
        if (!t.Submit() || t.LastValue() != QStringLiteral("round %1 value %2").arg(round).arg(kEdits - 1))
            state.SkipWithError("value not written");
    }
}

// "Select All" on 10,000 files and the walk a publisher makes over them in selection order.
void BM_DBGrid_SelectAllAndWalk(benchmark::State& state)
{
    TEngine engine;
    TGrid g("SELECT * FROM TagMain");
    g.Grid.SetOptions(g.Grid.Options() | dgMultiSelect);
    TField* file = g.Query.FieldByName(QStringLiteral("Zazaza HTM File"));
    for (auto _ : state) {
        g.Grid.SelectAll();
        if (g.Grid.SelectedCount() != kRows)
            state.SkipWithError("not all selected");
        qint64 length = 0;
        g.Query.DisableControls();
        const TBookmark back = g.Query.GetBookmark();
        for (const TBookmark& b : g.Grid.SelectedInOrder()) {
            g.Query.GotoBookmark(b);
            length += file->AsString().size();
        }
        g.Query.GotoBookmark(back);
        g.Query.EnableControls();
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(g.Grid.grab());
    }
}

// The list view of the main window over the same query.
struct TFileList {
    TQuery Query;
    TDataSource Source;
    TDBListView View;
    TFileList()
    {
        Query.SetDatabaseName(QStringLiteral("benchdb"));
        Query.SetSessionName(QStringLiteral("BenchSession"));
        Query.SetSQLText(QStringLiteral("SELECT * FROM TagMain"));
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
        Query.Open();
    }
};

void BM_DBListView_SelectAll(benchmark::State& state)
{
    TEngine engine;
    TFileList list;
    for (auto _ : state) {
        list.View.SelectedRows().SelectAll();
        if (list.View.SelCount() != kRows)
            state.SkipWithError("not all selected");
        benchmark::DoNotOptimize(list.View.grab());
    }
}

void BM_DBListView_SelectAllThenInvert(benchmark::State& state)
{
    TEngine engine;
    TFileList list;
    for (auto _ : state) {
        list.View.SelectedRows().SelectAll();
        if (list.View.SelCount() != kRows)
            state.SkipWithError("not all selected");
        list.View.SelectedRows().InvertSelection();
        benchmark::DoNotOptimize(list.View.grab());
    }
}

} // namespace

BENCHMARK(BM_DBGrid_WriteBack1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSqlTableModel_SetDataSubmitEach)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QSqlTableModel_SetDataSubmitOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBGrid_SelectAllAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DBListView_SelectAll)->Unit(benchmark::kMillisecond);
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
