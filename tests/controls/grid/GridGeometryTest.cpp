// Where cells lie: rectangles, the cell under a point, visible and fully visible cells,
// and how far the grid can scroll, with fixed cells and lines.
#include "controls/grid/GridGeometry.h"

#include <gtest/gtest.h>

namespace {
// Columns: an 11-pixel fixed indicator, then 50, 60, 70, 80; lines of 1 pixel; 200 wide.
// Rows: a 20-pixel fixed title, then nine rows of 15; 100 high.
TGridGeometry Grid(int leftCol = 1, int topRow = 1)
{
    TGridGeometry g;
    g.Cols.SetExtents({11, 50, 60, 70, 80});
    g.Cols.SetFixed(1);
    g.Cols.SetLineWidth(1);
    g.Cols.SetFirst(leftCol);
    g.Cols.SetClientExtent(200);
    g.Rows.SetExtents({20, 15, 15, 15, 15, 15, 15, 15, 15, 15});
    g.Rows.SetFixed(1);
    g.Rows.SetLineWidth(1);
    g.Rows.SetFirst(topRow);
    g.Rows.SetClientExtent(100);
    return g;
}
}

TEST(GridGeometry, CellRectangles)
{
    struct Case {
        int leftCol, col, row;
        QRect expected;
    } cases[] = {
        {1, 0, 0, QRect(0, 0, 11, 20)},     // the corner
        {1, 1, 1, QRect(12, 21, 50, 15)},   // first data cell right after the fixed ones
        {1, 2, 1, QRect(63, 21, 60, 15)},
        {1, 4, 5, QRect(195, 85, 80, 15)},  // cut by the right edge: keeps its whole size
        {1, 4, 6, QRect()},                 // below the client area
        {3, 3, 2, QRect(12, 37, 70, 15)},   // scrolled: column 3 follows the indicator
        {3, 1, 1, QRect()},                 // scrolled out
        {3, 0, 2, QRect(0, 37, 11, 15)},    // the fixed column stays
    };
    for (const Case& c : cases) {
        const TGridGeometry g = Grid(c.leftCol);
        EXPECT_EQ(g.CellRect(c.col, c.row), c.expected) << c.leftCol << " " << c.col << "," << c.row;
    }
}

TEST(GridGeometry, CellUnderAPoint)
{
    struct Case {
        int leftCol, x, y;
        QPoint expected;
    } cases[] = {
        {1, 5, 5, {0, 0}},
        {1, 11, 20, {0, 0}},      // the line after a cell belongs to it
        {1, 12, 21, {1, 1}},
        {1, 62, 36, {1, 1}},
        {1, 63, 37, {2, 2}},
        {1, 199, 99, {4, 5}},
        {1, 200, 5, {-1, -1}},    // outside the client area
        {1, -1, 5, {-1, -1}},
        {3, 20, 30, {3, 1}},
        {3, 190, 30, {-1, -1}},   // past the last column
    };
    for (const Case& c : cases)
        EXPECT_EQ(Grid(c.leftCol).MouseCoord(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(GridGeometry, VisibleAndFullyVisibleCells)
{
    TGridGeometry g = Grid();
    EXPECT_EQ(g.Cols.LastVisible(), 4);
    EXPECT_EQ(g.Cols.LastFullVisible(), 3);
    EXPECT_EQ(g.Cols.VisibleCount(), 3);
    EXPECT_EQ(g.Rows.LastFullVisible(), 5);   // row 5 ends exactly at the bottom
    EXPECT_EQ(g.Rows.VisibleCount(), 5);
    EXPECT_TRUE(g.CellFullyVisible(3, 5));
    EXPECT_FALSE(g.CellFullyVisible(4, 1));
    EXPECT_FALSE(g.CellFullyVisible(1, 6));
    EXPECT_TRUE(g.CellFullyVisible(0, 0));

    // A grid smaller than one cell still counts one visible row.
    g.Rows.SetClientExtent(25);
    EXPECT_EQ(g.Rows.VisibleCount(), 1);
    EXPECT_FALSE(g.CellFullyVisible(1, 1));
}

TEST(GridGeometry, HowFarTheGridScrolls)
{
    TGridGeometry g = Grid();
    // Columns 3 and 4 (152 pixels with lines) fit in the 189 after the indicator; 2-4 do not.
    EXPECT_EQ(g.Cols.MaxFirst(), 3);
    g.Cols.SetClientExtent(1000);
    EXPECT_EQ(g.Cols.MaxFirst(), 1);
    g.Cols.SetClientExtent(50);    // not even the last column fits
    EXPECT_EQ(g.Cols.MaxFirst(), 4);
    EXPECT_EQ(g.Cols.TotalExtent(), 276);
    EXPECT_EQ(g.Cols.FixedBoundary(), 12);
}

TEST(GridGeometry, ExtentChangesAreSeen)
{
    TGridGeometry g = Grid();
    g.Cols.SetExtent(1, 100);
    EXPECT_EQ(g.CellRect(2, 1).left(), 113);
    g.Cols.SetLineWidth(0);
    EXPECT_EQ(g.CellRect(2, 1).left(), 111);
}
