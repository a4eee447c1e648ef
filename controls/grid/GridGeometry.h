#pragma once
// TGridGeometry: where the cells of a grid lie, without a window.
//
// A grid has columns and rows, each with its extent in pixels; the first Fixed ones of each
// axis stay put, the others scroll so that cell First is the first shown after the fixed
// ones (LeftCol, TopRow). A grid line of LineWidth pixels follows every cell of an axis
// that draws lines. Cell rectangles leave the line out: a cell spans [start, start +
// extent); a pixel on the line after a cell still belongs to that cell. Prefix sums make
// every question O(log n) after an O(n) rebuild when extents change.
#include <QPoint>
#include <QRect>
#include <vector>

class TGridAxis {
public:
    void SetExtents(std::vector<int> extents);
    void SetExtent(int index, int extent);
    // Keeps the first `count` extents; new cells get `extent`.
    void Resize(int count, int extent);
    // Every cell gets `extent`.
    void Fill(int extent);
    int Extent(int index) const { return FExtents[size_t(index)]; }
    const std::vector<int>& Extents() const { return FExtents; }
    int Count() const { return int(FExtents.size()); }
    void SetFixed(int fixed) { FFixed = fixed; }
    int Fixed() const { return FFixed; }
    void SetLineWidth(int width);
    int LineWidth() const { return FLineWidth; }
    void SetFirst(int first) { FFirst = first; }
    int First() const { return FFirst; }
    void SetClientExtent(int extent) { FClient = extent; }
    int ClientExtent() const { return FClient; }

    // Pixels taken by the fixed cells with their lines.
    int FixedBoundary() const;
    // Where cell `index` starts on the screen; -1 when it is scrolled out of view (before
    // First) or lies past the client area.
    int Start(int index) const;
    // The cell under a pixel (its line included); -1 outside every cell.
    int CellAt(int pixel) const;
    // The last cell shown at least in part; First - 1 when none after the fixed ones is.
    int LastVisible() const;
    // The last cell shown whole (its line may be cut); at least First, as the platform
    // grid counts it, so that a grid smaller than one cell still shows one.
    int LastFullVisible() const;
    // Cells after the fixed ones shown whole (at least 1 when there are such cells).
    int VisibleCount() const { return LastFullVisible() - FFirst + 1; }
    bool FullyVisible(int index) const;
    // The largest First that still fills the client area to the last cell.
    int MaxFirst() const;
    // Sum of all extents and lines.
    int TotalExtent() const;

private:
    void Rebuild() const;
    // Absolute start of cell i when nothing is scrolled: sum of extents and lines before it.
    int Offset(int index) const;

    std::vector<int> FExtents;
    int FFixed = 0;
    int FLineWidth = 0;
    int FFirst = 0;
    int FClient = 0;
    mutable std::vector<long long> FPrefix;   // FPrefix[i] = offset of cell i; size Count + 1
    mutable bool FDirty = true;
};

class TGridGeometry {
public:
    TGridAxis Cols;
    TGridAxis Rows;

    // The cell's rectangle on the screen (its line left out); empty when the cell is not
    // shown. A cell cut by the client edge keeps its whole size.
    QRect CellRect(int col, int row) const;
    // The cell under a point; (-1, -1) when there is none.
    QPoint MouseCoord(int x, int y) const;
    bool CellFullyVisible(int col, int row) const { return Cols.FullyVisible(col) && Rows.FullyVisible(row); }
};
