/*
 * Answers where grid cells lie on screen from each axis's extents, line width, fixed count, first
 * scrolled cell and client extent. Setters that change extents or line width mark the axis dirty,
 * and queries rebuild the prefix sums only then. The fixed cells keep their unscrolled offsets,
 * and the scrolled cells are shifted so that cell First starts at FixedBoundary.
 */
#include "controls/grid/GridGeometry.h"

#include <algorithm>

void TGridAxis::SetExtents(std::vector<int> extents)
{
    FExtents = std::move(extents);
    FDirty = true;
}

void TGridAxis::SetExtent(int index, int extent)
{
    // An out-of-range index is ignored, and an unchanged extent keeps the prefix sums valid.
    if (index < 0 || index >= Count() || FExtents[size_t(index)] == extent)
        return;
    FExtents[size_t(index)] = extent;
    FDirty = true;
}

void TGridAxis::Resize(int count, int extent)
{
    if (count == Count())
        return;
    FExtents.resize(size_t(std::max(0, count)), extent);
    FDirty = true;
}

void TGridAxis::Fill(int extent)
{
    std::fill(FExtents.begin(), FExtents.end(), extent);
    FDirty = true;
}

void TGridAxis::SetLineWidth(int width)
{
    if (width != FLineWidth) {
        FLineWidth = width;
        FDirty = true;
    }
}

void TGridAxis::Rebuild() const
{
    if (!FDirty)
        return;
    FPrefix.assign(FExtents.size() + 1, 0);
    long long sum = 0;
    for (size_t i = 0; i < FExtents.size(); ++i) {
        FPrefix[i] = sum;
        sum += FExtents[i] + FLineWidth;
    }
    FPrefix[FExtents.size()] = sum;
    FDirty = false;
}

int TGridAxis::Offset(int index) const
{
    Rebuild();
    // Clamping lets Offset(Count()) give the total and keeps any index inside the prefix array.
    return int(FPrefix[size_t(std::clamp(index, 0, Count()))]);
}

int TGridAxis::FixedBoundary() const { return Offset(std::min(FFixed, Count())); }

int TGridAxis::TotalExtent() const { return Offset(Count()); }

int TGridAxis::Start(int index) const
{
    if (index < 0 || index >= Count())
        return -1;
    int s;
    // For example, with a fixed boundary of 21, First's offset at 100 and cell First + 1 at 130,
    // that cell starts at 21 + 130 - 100 = 51.
    if (index < FFixed)
        s = Offset(index);
    else if (index >= FFirst)
        s = FixedBoundary() + Offset(index) - Offset(FFirst);
    else
        return -1;
    return s < FClient ? s : -1;
}

int TGridAxis::CellAt(int pixel) const
{
    if (pixel < 0 || pixel >= FClient || Count() == 0)
        return -1;
    Rebuild();
    const int fixedEnd = std::min(FFixed, Count());
    long long abs;
    int from, to;
    // A pixel in the fixed area is searched among the fixed cells only; any other pixel becomes an
    // unscrolled offset and is searched from First on.
    if (pixel < FixedBoundary()) {
        abs = pixel;
        from = 0;
        to = fixedEnd;
    } else {
        if (FFirst >= Count())
            return -1;
        abs = pixel - FixedBoundary() + FPrefix[size_t(FFirst)];
        from = FFirst;
        to = Count();
    }
    // The last cell of [from, to) that starts at or before abs.
    auto begin = FPrefix.begin() + from, end = FPrefix.begin() + to;
    auto it = std::upper_bound(begin, end, abs);
    if (it == begin)
        return -1;
    const int i = int(it - FPrefix.begin()) - 1;
    // Since each prefix step includes the line, a pixel on a cell's trailing line maps to that
    // cell.
    return abs < FPrefix[size_t(i) + 1] ? i : -1;
}

int TGridAxis::LastVisible() const
{
    if (FFirst >= Count())
        return FFirst - 1;
    Rebuild();
    const long long limit = (long long)FClient - FixedBoundary() + FPrefix[size_t(FFirst)];
    auto begin = FPrefix.begin() + FFirst, end = FPrefix.begin() + Count();
    auto it = std::lower_bound(begin, end, limit);   // first start at or past the limit
    return int(it - FPrefix.begin()) - 1;
}

int TGridAxis::LastFullVisible() const
{
    if (FFirst >= Count())
        return FFirst;
    Rebuild();
    // Cell i is whole when its end with the line lies within the client area + one line.
    const long long limit = (long long)FClient + FLineWidth - FixedBoundary() + FPrefix[size_t(FFirst)];
    auto begin = FPrefix.begin() + FFirst + 1, end = FPrefix.end();
    auto it = std::upper_bound(begin, end, limit);   // first end past the limit
    const int k = int(it - FPrefix.begin()) - 1;     // last end within it (index of the end)
    // k indexes the end, which is one past the cell, so k - 1 is the cell; the max keeps at least
    // First.
    return std::max(FFirst, k - 1);
}

bool TGridAxis::FullyVisible(int index) const
{
    const int s = Start(index);
    return s >= 0 && s + Extent(index) <= FClient;
}

int TGridAxis::MaxFirst() const
{
    if (Count() <= FFixed)
        return FFixed;
    Rebuild();
    // Smallest i >= Fixed whose cells up to the end fit in the scrolled area.
    const long long room = (long long)FClient + FLineWidth - FixedBoundary();
    const long long total = FPrefix[size_t(Count())];
    int lo = FFixed, hi = Count() - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (total - FPrefix[size_t(mid)] <= room)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

QRect TGridGeometry::CellRect(int col, int row) const
{
    const int x = Cols.Start(col), y = Rows.Start(row);
    if (x < 0 || y < 0)
        return QRect();
    return QRect(x, y, Cols.Extent(col), Rows.Extent(row));
}

QPoint TGridGeometry::MouseCoord(int x, int y) const
{
    const int c = Cols.CellAt(x), r = Rows.CellAt(y);
    if (c < 0 || r < 0)
        return QPoint(-1, -1);
    return QPoint(c, r);
}
