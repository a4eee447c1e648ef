#pragma once
// A data grid over a real SQLite-backed query of ten rows, measured with fixed figures
// ("0" 7 pixels wide, lines 13 high: data rows 16, the title 17), shown offscreen.
#include "controls/grid/DBGrid.h"
#include "platform/widgets/FontMeasurer.h"
#include "data/DaDataSource.h"
#include "data/DaQuery.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedServices.h"

#include <QApplication>
#include <QScrollBar>

// A grid that counts its paints and cell drawings and lets tests reach protected steps.
class TProbeGrid : public TdaDBGrid {
public:
    using TdaCustomDBGrid::ColumnMoved;
    using TdaCustomDBGrid::VertScrollAction;
    using TdaCustomDBGrid::VertThumbReleased;
    int Paints = 0;
    int CellsDrawn = 0;
    // Sets the title cell held down as a button (the grid's editing does this on a click).
    void PressTitle(int col)
    {
        FPressedColumn = col;
        FPressedRow = col < 0 ? -1 : 0;
    }

protected:
    void Paint() override
    {
        ++Paints;
        TdaDBGrid::Paint();
    }
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override
    {
        ++CellsDrawn;
        TdaDBGrid::DrawCell(col, row, rect, state);
    }
};

class GridTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Exec(QStringLiteral("CREATE TABLE Items (N INTEGER PRIMARY KEY, Name VARCHAR(20), Born TIMESTAMP, "
                            "Flag VARCHAR(5), Pic BLOB)"));
        Exec(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 10) "
                            "INSERT INTO Items SELECT i, 'row' || i, '2026-01-' || printf('%02d', i) || ' 10:30:00', "
                            "CASE WHEN i % 2 = 1 THEN 'True' ELSE 'False' END, NULL FROM c"));
        Grid = std::make_unique<TProbeGrid>();
        // Four whole data rows: 18 for the title and its line, 17 for each row and line.
        Grid->resize(600, 90 + 2 * Grid->frameWidth());
    }
    void TearDown() override
    {
        Grid.reset();
        Q.reset();
        DbTest::TearDown();
    }
    // The library's query over the test database.
    std::unique_ptr<TdaQuery> DaQuery(const QString& sql, bool live = true)
    {
        auto q = std::make_unique<TdaQuery>();
        q->SetDatabaseName(QStringLiteral("testdb"));
        q->SetSessionName(QStringLiteral("TestSession"));
        q->SetSQLText(sql);
        q->SetRequestLive(live);
        return q;
    }
    // Opens `sql` (live) under the shown grid.
    void Open(const QString& sql = QStringLiteral("SELECT * FROM Items ORDER BY N"))
    {
        Q = DaQuery(sql);
        Src.SetDataSet(Q.get());
        Grid->SetDataSource(&Src);
        Grid->show();
        Q->Open();
        QApplication::processEvents();
    }
    // What the table holds, read back through SQLite.
    QStringList Stored()
    {
        QStringList rows;
        auto q = Query(QStringLiteral("SELECT N, Name, Born, Flag, quote(Pic) FROM Items ORDER BY N"));
        q->Open();
        for (; !q->Eof(); q->Next())
            rows << q->Fields(0)->AsString() + QLatin1Char('|') + q->Fields(1)->AsString() + QLatin1Char('|')
                        + q->Fields(2)->AsString() + QLatin1Char('|') + q->Fields(3)->AsString() + QLatin1Char('|')
                        + q->Fields(4)->AsString();
        return rows;
    }
    QImage Shot()
    {
        Grid->viewport()->repaint();
        return Grid->PaintImage();
    }

    TScriptedScope Scripted;
    TFixedFontMeasurer Measure{7, 13};
    TFontMeasurerScope MeasureScope{Measure};
    TdaDataSource Src;
    std::unique_ptr<TdaQuery> Q;
    std::unique_ptr<TProbeGrid> Grid;
};
