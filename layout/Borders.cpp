/*
 * Draws framed borders in ten styles with a QPainter, turning each style's system colours into
 * real colours through a palette. DrawBorder chooses the drawing by style: a single
 * upper-left/lower-right line pair through DrawSides for fsFlat, fsStatus and fsPopup, two nested
 * one-pixel passes through DrawBevelPair for the four bevel styles, and two offset lines through
 * DrawGroove for fsGroove and fsBump. Each path returns the rectangle left inside what it drew,
 * and fsNone returns rect as it came. The overloads without a palette use the application's
 * palette.
 */
#include "layout/Borders.h"

#include <QGuiApplication>
#include <QPainter>

using enum TSysColor;

// Indexed directly by TFrameStyle, so the entries must stay in the enum's order. fsBump swaps
// fsGroove's colours, so the same DrawGroove gives a ridge instead of a groove.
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

// Example for fsRaised: the outer pass is clBtnFace upper-left and clBtnText lower-right, the
// inner pass clBtnHighlight and clBtnShadow. The default branch repeats the single-line pair for
// both passes; DrawBevelPair never reaches it because it checks IsBevelStyle first.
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

QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                    const QPalette& palette)
{
    // Any non-bevel style draws nothing here and hands rect back unchanged.
    if (!IsBevelStyle(style))
        return rect;
    const TBevelColors c = BevelColors(style);
    // The inner pass draws inside the rectangle that the outer pass returns, so the two passes
    // nest instead of overlapping.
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
    // The lower-right colour is drawn first, one pixel right and down; the upper-left colour is
    // drawn second, so where the two rectangles' lines cross, the upper-left colour wins.
    DrawSides(canvas, RectLTRB(l + 1, t + 1, r, b), lr, lr, sides);
    DrawSides(canvas, RectLTRB(l, t, r - 1, b - 1), ul, ul, sides);
    QRect inner = rect;
    // The result is shrunk by two on each chosen side, one for each of the two lines.
    ShrinkSides(inner, sides, 2);
    return inner;
}

} // namespace

QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                 const QPalette& palette)
{
    // The colours are looked up before the switch, so every style, bevel styles included, needs a
    // valid FrameColors entry.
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
    // Reached only for a value that matches none of the enum's cases.
    return rect;
}

// Uses the application's palette.
QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides)
{
    return DrawBevelPair(canvas, rect, style, sides, QGuiApplication::palette());
}

// Uses the application's palette.
QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides)
{
    return DrawBorder(canvas, rect, style, sides, QGuiApplication::palette());
}
