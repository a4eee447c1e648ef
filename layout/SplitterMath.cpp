/*
 * Pure geometry helpers for a two-pane splitter. Pixel positions and percentages convert through
 * one divisor, extent minus half the bar width, with exact half-to-even rounding in 64-bit
 * arithmetic. A raw position is clamped against optional bounds and a caller-supplied limit. The
 * resulting position then lays out three rectangles, for the two panes and the bar.
 */
#include "layout/SplitterMath.h"

#include <algorithm>

int RoundHalfEven(long long n, long long d)
{
    // C++ division truncates toward zero, so a negative remainder is folded back to turn q and r
    // into floor quotient and non-negative remainder; e.g. -250 / 100 gives q -3, r 50.
    long long q = n / d;
    long long r = n % d;
    if (r < 0) {  // floor division
        r += d;
        --q;
    }
    // Ties go to the even neighbour: 250 / 100 gives q 2, r 50 and stays 2, while 350 / 100 rounds
    // up to 4, and -250 / 100 rises from -3 to -2.
    if (2 * r > d || (2 * r == d && (q & 1) != 0))
        ++q;
    return int(q);
}

int PercentDivisor(int extent, int splitterWidth)
{
    return extent - splitterWidth / 2;
}

std::optional<int> PercentOfPosition(int position, int extent, int splitterWidth)
{
    // With extent 400 and bar 6, d is 397, so position 200 gives 20000 / 397, about 50.38, and the
    // result is 50.
    const int d = PercentDivisor(extent, splitterWidth);
    if (d <= 0)
        return std::nullopt;
    return RoundHalfEven(100LL * position, d);
}

int PositionOfPercent(int percent, int extent, int splitterWidth)
{
    // The product is formed in 64 bits so that large percent values cannot overflow int before
    // rounding.
    return RoundHalfEven(static_cast<long long>(percent) * PercentDivisor(extent, splitterWidth), 100);
}

int StyleGap(TSplitterStyle style)
{
    return style == ssStandard ? 0 : 4;
}

int MaxPositionLimit(int extent, int splitterWidth, int borderWidth, TSplitterStyle style)
{
    return extent - splitterWidth - 2 * borderWidth - StyleGap(style);
}

int ClampPosition(int p, const TSplitterClamp& c)
{
    // The lower bound is applied only while the upper-left pane shows; PositionMin wins over the
    // zero floor when set.
    if (c.UpperLeftVisible) {
        if (c.PositionMin != -1 && p < c.PositionMin)
            p = c.PositionMin;
        else if (p < 0)
            p = 0;
    }
    if (!c.LowerRightVisible)
        return p;
    // A set PositionMax is returned as is, without also checking Limit; only when it is -1 does
    // Limit cap the position.
    if (c.PositionMax != -1 && p > c.PositionMax)
        return c.PositionMax;
    return std::min(p, c.Limit);
}

TPaneRects LayoutPaneRects(const QRect& client, TOrientation orientation, int position, int splitterWidth,
                           bool upperLeftVisible, bool lowerRightVisible)
{
    // Worked out for side-by-side panes; the vertical split exchanges x and y.
    const bool vertical = orientation == orVertical;
    const int x = vertical ? client.top() : client.left();
    const int y = vertical ? client.left() : client.top();
    const int w = vertical ? client.height() : client.width();
    const int h = vertical ? client.width() : client.height();
    const int p = position, s = splitterWidth;
    // ax is the offset along the split direction and along the length there; make swaps the axes
    // back for vertical splits and floors negative lengths at 0.
    auto make = [&](int ax, int along) {
        along = std::max(along, 0);
        return vertical ? QRect(y, ax, h, along) : QRect(ax, y, along, h);
    };
    const bool both = upperLeftVisible && lowerRightVisible;
    TPaneRects r;
    // A hidden pane gets zero length and the visible one takes the whole length w; e.g. client
    // 400x300, p 100, s 6 gives panes (0,0,100,300), bar (100,0,6,300), lower-right
    // (106,0,294,300).
    if (!upperLeftVisible)
        r.UpperLeft = make(x, 0);
    else if (!lowerRightVisible)
        r.UpperLeft = make(x, w);
    else
        r.UpperLeft = make(x, p);
    // The bar only has width when both panes show; otherwise it collapses to zero length at the
    // start.
    r.Bar = both ? make(x + p, s) : make(x, 0);
    if (!upperLeftVisible)
        r.LowerRight = make(x, w);
    else if (!lowerRightVisible)
        r.LowerRight = make(x, 0);
    else
        r.LowerRight = make(x + p + s, w - p - s);
    return r;
}
