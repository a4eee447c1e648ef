// The grid base as a widget: cells drawn through DrawCell into its image, lines, the
// current cell moved with or without the anchor and without scrolling, scrolling by whole
// columns with its hook, and column sizing with the mouse at a title border.
#include "controls/grid/CustomGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {
class TTestGrid : public TCustomGrid {
public:
    TTestGrid()
    {
        SetColCount(6);
        SetRowCount(20);
        SetDefaultColWidth(50);
        SetDefaultRowHeight(20);
        resize(200 + frameWidth() * 2, 150 + frameWidth() * 2);
    }
    int TopLeftCalls = 0;
    int WidthCalls = 0;
    std::vector<std::pair<int, int>> Drawn;

protected:
    void DrawCell(int col, int row, const QRect& rect, TGridDrawState state) override
    {
        Drawn.push_back({col, row});
        QColor c = (state & gdFixed) ? QColor(Qt::gray) : (state & gdSelected) ? QColor(Qt::blue) : QColor(Qt::white);
        Canvas()->fillRect(rect, c);
    }
    void TopLeftChanged() override { ++TopLeftCalls; }
    void ColWidthsChanged() override
    {
        ++WidthCalls;
        TCustomGrid::ColWidthsChanged();
    }
};

void Mouse(QWidget* w, QEvent::Type type, QPoint p)
{
    QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
}

TEST(CustomGrid, DrawsCellsAndLinesIntoItsImage)
{
    TTestGrid g;
    g.SetScrollBars(TScrollStyle::ssNone);
    g.show();
    const QImage img = g.viewport()->grab().toImage();
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::gray));           // fixed corner
    EXPECT_EQ(img.pixelColor(50, 5), QColor(Qt::black));         // line after the fixed column
    EXPECT_EQ(img.pixelColor(60, 30), QColor(Qt::blue));         // the current cell (1, 1) is selected
    EXPECT_EQ(img.pixelColor(101, 30), QColor(192, 192, 192));   // line between data cells
    EXPECT_EQ(img.pixelColor(110, 30), QColor(Qt::white));
    EXPECT_EQ(img, g.PaintImage());
    // Only what is seen is drawn: four columns (the fourth cut) and eight rows.
    int maxCol = 0, maxRow = 0;
    for (auto [c, r] : g.Drawn) {
        maxCol = std::max(maxCol, c);
        maxRow = std::max(maxRow, r);
    }
    EXPECT_EQ(maxCol, 3);
    EXPECT_EQ(maxRow, 7);
}

TEST(CustomGrid, CurrentCellAndScrolling)
{
    TTestGrid g;
    g.SetGridOptions(g.GridOptions() | goRangeSelect);
    g.show();
    // Moved without the anchor and without scrolling: the view stays.
    g.FocusCell(4, 15, false, false);
    EXPECT_EQ(g.Col(), 4);
    EXPECT_EQ(g.Row(), 15);
    EXPECT_EQ(g.Anchor(), QPoint(1, 1));
    EXPECT_EQ(g.Selection(), QRect(QPoint(1, 1), QPoint(4, 15)));
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_EQ(g.LeftCol(), 1);
    EXPECT_EQ(g.TopLeftCalls, 0);
    // Moved with the anchor and shown: the grid scrolls so the cell is whole.
    g.FocusCell(5, 15, true, true);
    EXPECT_EQ(g.Anchor(), QPoint(5, 15));
    EXPECT_TRUE(g.Geometry().CellFullyVisible(5, 15));
    EXPECT_GT(g.LeftCol(), 1);
    EXPECT_GT(g.TopRow(), 1);
    EXPECT_GE(g.TopLeftCalls, 1);
    // Scrolling by the horizontal bar moves whole columns and calls the hook.
    const int calls = g.TopLeftCalls;
    g.horizontalScrollBar()->setValue(0);
    EXPECT_EQ(g.LeftCol(), 1);
    EXPECT_EQ(g.TopLeftCalls, calls + 1);
    EXPECT_EQ(g.horizontalScrollBar()->maximum(), g.Geometry().Cols.MaxFirst() - 1);
    // Without range selection the anchor follows the current cell.
    g.SetGridOptions(g.GridOptions() & ~goRangeSelect);
    g.FocusCell(3, 12, false, false);
    EXPECT_EQ(g.Selection(), QRect(3, 12, 1, 1));
    // Row selection selects whole rows; the current column is the first scrolling one.
    g.SetGridOptions(g.GridOptions() | goRowSelect);
    g.FocusCell(3, 15, true, false);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Selection(), QRect(QPoint(1, 15), QPoint(5, 15)));
}

TEST(CustomGrid, ColumnSizingAtATitleBorder)
{
    TTestGrid g;
    g.SetGridOptions(g.GridOptions() | goColSizing);
    g.show();
    QWidget* vp = g.viewport();
    const int border = g.CellRect(1, 0).right() + 1;   // the line after column 1
    int sized = -1;
    QObject::connect(&g, &TCustomGrid::ColumnSized, [&](int c) { sized = c; });
    g.WidthCalls = 0;
    Mouse(vp, QEvent::MouseButtonPress, {border + 1, 5});
    Mouse(vp, QEvent::MouseMove, {border + 21, 5});
    EXPECT_EQ(g.ColWidths(1), 70);    // follows the mouse while it moves
    EXPECT_EQ(g.WidthCalls, 0);       // told once, when the mouse is let go
    Mouse(vp, QEvent::MouseButtonRelease, {border + 21, 5});
    EXPECT_EQ(g.ColWidths(1), 70);
    EXPECT_EQ(g.WidthCalls, 1);
    EXPECT_EQ(sized, 1);

    // Borders in the data rows do not size columns; dragging shut keeps one pixel.
    Mouse(vp, QEvent::MouseButtonPress, {g.CellRect(2, 1).right() + 1, 30});
    Mouse(vp, QEvent::MouseMove, {g.CellRect(2, 1).right() + 40, 30});
    Mouse(vp, QEvent::MouseButtonRelease, {g.CellRect(2, 1).right() + 40, 30});
    EXPECT_EQ(g.ColWidths(2), 50);
    const int b2 = g.CellRect(2, 0).right() + 1;
    Mouse(vp, QEvent::MouseButtonPress, {b2, 5});
    Mouse(vp, QEvent::MouseMove, {b2 - 200, 5});
    Mouse(vp, QEvent::MouseButtonRelease, {b2 - 200, 5});
    EXPECT_EQ(g.ColWidths(2), 1);
}
