// One full page (40 rows) of the data grid painted with a check-box, an image-index and a
// memo column over a 10,000-row query, next to a QTableView whose QStyledItemDelegate
// draws check states and decorations over the same rows of the same SQLite file.
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "platform/ImageList.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/Sqlite.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 10000;
constexpr int kPageRows = 40;
const char* const kSelect = "SELECT Id, Page, Published, Site, Notes FROM Pages ORDER BY Id";

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

QString DbFile() { return Dir().filePath(QStringLiteral("cells.db")); }

void MakeDatabase()
{
    TSqliteConnection c;
    c.Open(DbFile());
    c.Exec(QStringLiteral("CREATE TABLE Pages (Id INTEGER PRIMARY KEY, Page VARCHAR(60), Published VARCHAR(5), "
                          "Site INTEGER, Notes MEMO)"));
    c.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO Pages SELECT i, '/section' || (i % 40) || '/page' || i || '.html', "
                          "CASE WHEN i % 3 = 0 THEN 'False' ELSE 'True' END, i % 3, "
                          "'Notes on page ' || i || char(13, 10) || 'second line' FROM n")
               .arg(kRows));
}

QPixmap Swatch(const QColor& colour)
{
    QPixmap p(16, 16);
    p.fill(colour);
    return p;
}

struct TEngine {
    TSession Session;
    TDatabase Db;
    TEngine()
    {
        TDatabase::SetAliasPath(QStringLiteral("cellsdb"), DbFile());
        Session.SetSessionName(QStringLiteral("CellsSession"));
        Db.SetAliasName(QStringLiteral("cellsdb"));
        Db.SetDatabaseName(QStringLiteral("cellsdb"));
        Db.SetSessionName(QStringLiteral("CellsSession"));
        Db.SetLoginPrompt(false);
        Db.Open();
    }
};

struct TGrid {
    TdaQuery Query;
    TdaDataSource Source;
    TImageList Images{16, 16};
    TdaDBGrid Grid;
    TGrid()
    {
        for (const QColor& c : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)})
            Images.Add(Swatch(c));
        Query.SetDatabaseName(QStringLiteral("cellsdb"));
        Query.SetSessionName(QStringLiteral("CellsSession"));
        Query.SetSQLText(QString::fromLatin1(kSelect));
        Query.ControlType().Add(QStringLiteral("Published;CheckBox;True;False"));
        Query.ControlType().Add(QStringLiteral("Site;ImageIndex;Stretch"));
        Source.SetDataSet(&Query);
        Grid.SetImageList(&Images);
        Grid.SetDataSource(&Source);
        Grid.show();
        Query.Open();
        // Exactly a page of 40 whole data rows (the title row not counted).
        int height = 100;
        do {
            Grid.resize(640, ++height);
            QApplication::processEvents();
        } while (Grid.VisibleRowCount() < kPageRows && height < 4000);
        Query.MoveBy(5000);
        QApplication::processEvents();
    }
};

// The peer's model: the same query with check states for Published, a decoration for Site
// and the memo shown as "(Memo)".
class TCellsModel : public QSqlQueryModel {
public:
    QPixmap Swatches[3] = {Swatch(Qt::red), Swatch(Qt::green), Swatch(Qt::blue)};
    QVariant data(const QModelIndex& index, int role) const override
    {
        switch (index.column()) {
        case 2:
            if (role == Qt::CheckStateRole)
                return QSqlQueryModel::data(index, Qt::DisplayRole).toString() == QLatin1String("True") ? Qt::Checked
                                                                                                         : Qt::Unchecked;
            if (role == Qt::DisplayRole)
                return QVariant();
            break;
        case 3:
            if (role == Qt::DecorationRole)
                return Swatches[std::clamp(QSqlQueryModel::data(index, Qt::DisplayRole).toInt(), 0, 2)];
            if (role == Qt::DisplayRole)
                return QVariant();
            break;
        case 4:
            if (role == Qt::DisplayRole)
                return QStringLiteral("(Memo)");
            break;
        }
        return QSqlQueryModel::data(index, role);
    }
};

// The grid's page height and data row height, for the peer to show the same 40 rows.
struct TPage {
    int Height = 0;
    int Row = 0;
};
const TPage& GridPage()
{
    static TPage page = [] {
        TEngine engine;
        TGrid g;
        // A row's pitch: its height and its line.
        const int t = g.Grid.TitleOffset();
        return TPage{g.Grid.height(), g.Grid.CellRect(1, t + 1).top() - g.Grid.CellRect(1, t).top()};
    }();
    return page;
}
int RowHeight() { return GridPage().Row; }

struct TTable {
    QSqlDatabase Db;
    TCellsModel Model;
    QStyledItemDelegate Delegate;
    QTableView View;
    TTable(int height)
    {
        Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cells"));
        Db.setDatabaseName(DbFile());
        Db.open();
        Model.setQuery(QSqlQuery(QString::fromLatin1(kSelect), Db));
        while (Model.canFetchMore())
            Model.fetchMore();
        View.setModel(&Model);
        View.setItemDelegate(&Delegate);
        View.verticalHeader()->hide();
        View.verticalHeader()->setMinimumSectionSize(1);
        View.verticalHeader()->setDefaultSectionSize(RowHeight());
        View.resize(640, height);
        View.show();
        View.scrollTo(Model.index(5000, 0), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
    }
    ~TTable()
    {
        View.setModel(nullptr);
        Model.clear();
        Db.close();
        Db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cells"));
    }
};



void BM_DBGrid_PaintPageWithCustomCells(benchmark::State& state)
{
    TEngine engine;
    TGrid g;
    QPixmap page(g.Grid.size());
    for (auto _ : state) {
        g.Grid.render(&page);
        benchmark::DoNotOptimize(page.cacheKey());
    }
    state.counters["rows"] = g.Grid.VisibleRowCount();
    if (g.Grid.VisibleRowCount() != kPageRows)
        state.SkipWithError("not a page of 40 rows");
}

void BM_QTableView_PaintPageWithChecksAndDecorations(benchmark::State& state)
{
    TTable t(GridPage().Height);
    QPixmap page(t.View.size());
    for (auto _ : state) {
        t.View.render(&page);
        benchmark::DoNotOptimize(page.cacheKey());
    }
    // Whole rows shown, as the grid counts them.
    const int rows = t.View.viewport()->height() / t.View.rowHeight(0);
    state.counters["rows"] = rows;
    if (rows < kPageRows)
        state.SkipWithError("fewer than 40 rows shown");
}

} // namespace

BENCHMARK(BM_DBGrid_PaintPageWithCustomCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableView_PaintPageWithChecksAndDecorations)->Unit(benchmark::kMillisecond);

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
