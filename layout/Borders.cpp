#include "layout/Borders.h"

#include <QGuiApplication>
#include <QPainter>

QColor SysColor(TSysColor color, const QPalette& palette)
{
    switch (color) {
    case TSysColor::clWindow: return palette.color(QPalette::Base);
    case TSysColor::clWindowFrame: return palette.color(QPalette::Shadow);
    case TSysColor::clBtnFace: return palette.color(QPalette::Button);
    case TSysColor::clBtnShadow: return palette.color(QPalette::Dark);
    case TSysColor::clBtnHighlight: return palette.color(QPalette::Light);
    case TSysColor::clBtnText: return palette.color(QPalette::ButtonText);
    }
    return palette.color(QPalette::Button);
}

using enum TSysColor;

const TFrameColors FrameColors[FrameStyleCount] = {
    {clWindow, clWindow},             // fsNone
    {clWindowFrame, clWindowFrame},   // fsFlat
    {clBtnShadow, clBtnHighlight},    // fsGroove
    {clBtnHighlight, clBtnShadow},    // fsBump
    {clBtnShadow, clBtnHighlight},    // fsLowered (drawn as a bevel)
    {clBtnText, clBtnHighlight},      // fsButtonDown (drawn as a bevel)
    {clBtnHighlight, clBtnShadow},    // fsRaised (drawn as a bevel)
    {clBtnHighlight, clBtnText},      // fsButtonUp (drawn as a bevel)
    {clBtnShadow, clBtnHighlight},    // fsStatus
    {clBtnHighlight, clBtnShadow},    // fsPopup
};

bool IsBevelStyle(TFrameStyle style)
{
    return style == fsRaised || style == fsLowered || style == fsButtonUp || style == fsButtonDown;
}

TBevelColors BevelColors(TFrameStyle style)
{
    switch (style) {
    case fsRaised: return {{clBtnFace, clBtnText}, {clBtnHighlight, clBtnShadow}};
    case fsLowered: return {{clBtnShadow, clBtnHighlight}, {clBtnText, clBtnFace}};
    case fsButtonUp: return {{clBtnHighlight, clBtnText}, {clBtnFace, clBtnShadow}};
    case fsButtonDown: return {{clBtnText, clBtnHighlight}, {clBtnShadow, clBtnFace}};
    default: return {FrameColors[style], FrameColors[style]};
    }
}

void ShrinkSides(QRect& rect, TSides sides, int amount)
{
    int l = rect.left(), t = rect.top(), r = RectRight(rect), b = RectBottom(rect);
    if (sides.Contains(sdLeft)) l += amount;
    if (sides.Contains(sdTop)) t += amount;
    if (sides.Contains(sdRight)) r -= amount;
    if (sides.Contains(sdBottom)) b -= amount;
    rect = RectLTRB(l, t, r, b);
}

void DrawLineExclusive(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color)
{
    // Pixel runs rather than pen strokes: exact at any pen or render hint setting.
    if (y1 == y2) {
        if (x2 == x1) return;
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
    if (sides.Contains(sdLeft)) DrawLineExclusive(canvas, l, t, l, b, upperLeft);
    if (sides.Contains(sdTop)) DrawLineExclusive(canvas, l, t, r, t, upperLeft);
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
    for (int i = 0; i < width; ++i)
        r = DrawSides(canvas, r, upperLeft, lowerRight, sides);
    return r;
}

QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                    const QPalette& palette)
{
    if (!IsBevelStyle(style))
        return rect;
    const TBevelColors c = BevelColors(style);
    QRect r = DrawSidesWidth(canvas, rect, SysColor(c.Outer.UpperLeft, palette),
                             SysColor(c.Outer.LowerRight, palette), 1, sides);
    return DrawSidesWidth(canvas, r, SysColor(c.Inner.UpperLeft, palette),
                          SysColor(c.Inner.LowerRight, palette), 1, sides);
}

namespace {

QRect DrawGroove(QPainter& canvas, const QRect& rect, const QColor& ul, const QColor& lr, TSides sides)
{
    const int l = rect.left(), t = rect.top(), r = RectRight(rect), b = RectBottom(rect);
    const bool left = sides.Contains(sdLeft), top = sides.Contains(sdTop);
    const bool right = sides.Contains(sdRight), bottom = sides.Contains(sdBottom);
    auto pixel = [&](int x, int y, const QColor& c) { canvas.fillRect(QRect(x, y, 1, 1), c); };
    // Corner pixels where a chosen side meets one that is not drawn.
    if (right) pixel(r - 1, t, lr);
    if (top && !right) pixel(r - 1, t, ul);
    if (bottom) pixel(l, b - 1, lr);
    if (left && !bottom) pixel(l, b - 1, ul);
    if (top && !left) pixel(l, t + 1, lr);
    if (left && !top) pixel(l + 1, t, lr);
    if (bottom && !right) pixel(r - 1, b - 2, ul);
    if (right && !bottom) pixel(r - 2, b - 1, ul);
    DrawSides(canvas, RectLTRB(l + 1, t + 1, r, b), lr, lr, sides);
    DrawSides(canvas, RectLTRB(l, t, r - 1, b - 1), ul, ul, sides);
    QRect inner = rect;
    ShrinkSides(inner, sides, 2);
    return inner;
}

} // namespace

QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                 const QPalette& palette)
{
    const QColor ul = SysColor(FrameColors[style].UpperLeft, palette);
    const QColor lr = SysColor(FrameColors[style].LowerRight, palette);
    switch (style) {
    case fsNone: return rect;
    case fsFlat:
    case fsStatus:
    case fsPopup: return DrawSides(canvas, rect, ul, lr, sides);
    case fsLowered:
    case fsRaised:
    case fsButtonDown:
    case fsButtonUp: return DrawBevelPair(canvas, rect, style, sides, palette);
    case fsGroove:
    case fsBump: return DrawGroove(canvas, rect, ul, lr, sides);
    }
    return rect;
}

QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides)
{
    return DrawBevelPair(canvas, rect, style, sides, QGuiApplication::palette());
}

QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides)
{
    return DrawBorder(canvas, rect, style, sides, QGuiApplication::palette());
}
