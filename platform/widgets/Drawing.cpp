/*
 * Implements the pixel-exact frame primitives declared in Drawing.h. DrawLineExclusive is the only
 * routine that paints lines, and it does so with one-pixel fillRect runs. DrawSides draws up to
 * four such lines and then shrinks the rectangle with ShrinkSides. DrawSidesWidth and DrawEdge
 * repeat DrawSides, passing each result on as the next rectangle, so their frames nest inward and
 * the final inner rectangle is returned.
 */
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QPainter>

void ShrinkSides(QRect& rect, TSides sides, int amount)
{
    // Right and bottom are taken as exclusive edges, so each chosen side loses exactly `amount`
    // pixels; QRect(0, 0, 10, 10) shrunk by 1 on all sides gives l=1, t=1, r=9, b=9, an 8×8
    // rectangle at (1, 1).
    int l = rect.left(), t = rect.top(), r = RectRight(rect), b = RectBottom(rect);
    if (sides.Contains(sdLeft)) l += amount;
    if (sides.Contains(sdTop)) t += amount;
    if (sides.Contains(sdRight)) r -= amount;
    if (sides.Contains(sdBottom)) b -= amount;
    rect = RectLTRB(l, t, r, b);
}

void DrawLineExclusive(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color)
{
    // Only horizontal and vertical lines are drawn; a diagonal one paints nothing, and so does a
    // zero-length one.
    if (y1 == y2) {
        if (x2 == x1) return;
        // Drawing leftward includes x1 and excludes x2 by starting at x2 + 1: x1=5, x2=2 fills
        // 3..5, while x1=2, x2=5 fills 2..4.
        const int from = x2 > x1 ? x1 : x2 + 1;
        const int to = x2 > x1 ? x2 - 1 : x1;
        canvas.fillRect(QRect(from, y1, to - from + 1, 1), color);
    } else if (x1 == x2) {
        const int from = y2 > y1 ? y1 : y2 + 1;
        const int to = y2 > y1 ? y2 - 1 : y1;
        canvas.fillRect(QRect(x1, from, 1, to - from + 1), color);
    }
}

QRect DrawSides(QPainter& canvas, const QRect& rect, const QColor& upperLeft, const QColor& lowerRight,
                TSides sides)
{
    const int l = rect.left(), t = rect.top(), r = RectRight(rect), b = RectBottom(rect);
    // Left and top are painted first, so the right and bottom lines, painted later, overwrite the
    // shared top-right and bottom-left pixels; that order is what gives lowerRight those corners.
    if (sides.Contains(sdLeft)) DrawLineExclusive(canvas, l, t, l, b, upperLeft);
    if (sides.Contains(sdTop)) DrawLineExclusive(canvas, l, t, r, t, upperLeft);
    // Right and bottom lines sit one pixel inside the exclusive edges, on the rectangle's last
    // column and row.
    if (sides.Contains(sdRight)) DrawLineExclusive(canvas, r - 1, t, r - 1, b, lowerRight);
    if (sides.Contains(sdBottom)) DrawLineExclusive(canvas, l, b - 1, r, b - 1, lowerRight);
    QRect inner = rect;
    ShrinkSides(inner, sides, 1);
    return inner;
}

QRect DrawSidesWidth(QPainter& canvas, const QRect& rect, const QColor& upperLeft,
                     const QColor& lowerRight, int width, TSides sides)
{
    QRect r = rect;
    // Each pass moves one pixel inward, so width 2 draws two nested one-pixel frames; a width of 0
    // or less returns the rectangle unchanged.
    for (int i = 0; i < width; ++i)
        r = DrawSides(canvas, r, upperLeft, lowerRight, sides);
    return r;
}

QRect DrawEdge(QPainter& canvas, const QRect& rect, unsigned edges, TSides sides, const QPalette& palette)
{
    using enum TSysColor;
    QRect r = rect;
    auto pass = [&](TSysColor ul, TSysColor lr) { r = DrawSides(canvas, r, SysColor(ul, palette), SysColor(lr, palette), sides); };
    // When both the raised and the sunken bit of an edge are set, raised wins.
    if (edges & edRaisedOuter)
        pass(cl3DLight, cl3DDkShadow);
    else if (edges & edSunkenOuter)
        pass(clBtnShadow, clBtnHighlight);
    if (edges & edRaisedInner)
        pass(clBtnHighlight, clBtnShadow);
    else if (edges & edSunkenInner)
        pass(cl3DDkShadow, cl3DLight);
    return r;
}

void DrawFocusRect(QPainter& canvas, const QRect& rect, const QColor& color)
{
    if (rect.isEmpty())
        return;
    // These right() and bottom() are inclusive, unlike the exclusive edges used elsewhere in this
    // file.
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    auto dot = [&](int x, int y) {
        // The parity of the distance from the top-left corner decides each pixel, so that corner
        // is always painted and the dots stay in step around the corners.
        if (((x - l) + (y - t)) % 2 == 0)
            canvas.fillRect(QRect(x, y, 1, 1), color);
    };
    for (int x = l; x <= r; ++x) {
        dot(x, t);
        // A one-row rectangle paints its row only once; the loop below skips the top and bottom
        // rows already drawn.
        if (b != t)
            dot(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        dot(l, y);
        if (r != l)
            dot(r, y);
    }
}
