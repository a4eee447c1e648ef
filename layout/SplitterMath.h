#pragma once
// The splitter's arithmetic: clamping a bar position, converting between pixels and percent
// (rounding half to even, exactly), and the pane and bar rectangles. Plain functions that
// TLxSplitter calls and tests drive directly.
#include "layout/Borders.h"

#include <QRect>
#include <optional>

enum TSplitterStyle { ssStandard, ssGroove, ssBump };

// n / d rounded to the nearest integer, exact halves to the even one. d must be positive.
int RoundHalfEven(long long n, long long d);

// The extent a percentage refers to: extent - SplitterWidth / 2 (integer halving).
int PercentDivisor(int extent, int splitterWidth);

// Round(position / divisor x 100); nothing when the divisor is not positive (a collapsed
// splitter), so that the caller keeps its percentage.
std::optional<int> PercentOfPosition(int position, int extent, int splitterWidth);

// Round(percent / 100 x divisor).
int PositionOfPercent(int percent, int extent, int splitterWidth);

// 4 for the groove and bump bars, 0 for the standard one.
int StyleGap(TSplitterStyle style);

// The furthest the bar may go so the lower-right pane keeps its place:
// extent - SplitterWidth - 2 x BorderWidth - StyleGap.
int MaxPositionLimit(int extent, int splitterWidth, int borderWidth, TSplitterStyle style);

struct TSplitterClamp {
    bool UpperLeftVisible = true;
    bool LowerRightVisible = true;
    int PositionMin = -1;  // -1: no limit
    int PositionMax = -1;  // -1: no limit
    int Limit = 0;         // MaxPositionLimit
};
int ClampPosition(int position, const TSplitterClamp& clamp);

struct TPaneRects {
    QRect UpperLeft, Bar, LowerRight;
};
// Panes and bar inside the client rectangle for the bar at `position` (offset from the
// client rectangle's left, or top for orVertical). Negative sizes become 0.
TPaneRects LayoutPaneRects(const QRect& client, TOrientation orientation, int position, int splitterWidth,
                           bool upperLeftVisible, bool lowerRightVisible);
