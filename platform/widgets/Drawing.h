#pragma once
// Drawing helpers with the platform's pixel rules. Rectangles are QRects whose exclusive
// right/bottom edge is right() + 1 / bottom() + 1 (RectLTRB, RectRight, RectBottom); lines
// exclude their end point, as pen lines do there; every frame routine returns what is left
// inside it, so frames can be nested. Pixels are filled as runs, so results are exact
// whatever the painter's pen or render hints.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <cstdint>
#include <initializer_list>

class QPainter;

enum TSide { sdLeft, sdTop, sdRight, sdBottom };

// A set of sides, stored in one byte: left 1, top 2, right 4, bottom 8.
class TSides {
public:
    constexpr TSides() = default;
    constexpr TSides(std::initializer_list<TSide> sides)
    {
        for (TSide s : sides)
            FBits = std::uint8_t(FBits | Bit(s));
    }
    static constexpr TSides FromByte(std::uint8_t bits)
    {
        TSides r;
        r.FBits = std::uint8_t(bits & 0x0F);
        return r;
    }
    constexpr std::uint8_t Byte() const { return FBits; }
    constexpr bool Contains(TSide s) const { return (FBits & Bit(s)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool operator==(const TSides&) const = default;

private:
    static constexpr std::uint8_t Bit(TSide s) { return std::uint8_t(1u << unsigned(s)); }
    std::uint8_t FBits = 0;
};
inline constexpr TSides AllSides{sdLeft, sdTop, sdRight, sdBottom};

inline QRect RectLTRB(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
inline int RectRight(const QRect& r) { return r.right() + 1; }
inline int RectBottom(const QRect& r) { return r.bottom() + 1; }

// Adds Amount to Left and Top and subtracts it from Right and Bottom, chosen sides only.
void ShrinkSides(QRect& rect, TSides sides, int amount);

// A horizontal or vertical line from (x1, y1) towards (x2, y2), end point excluded.
void DrawLineExclusive(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color);

// One-pixel lines on the chosen sides: left and top in upperLeft, right and bottom in
// lowerRight (which owns the top-right and bottom-left corners).
QRect DrawSides(QPainter& canvas, const QRect& rect, const QColor& upperLeft, const QColor& lowerRight,
                TSides sides);
QRect DrawSidesWidth(QPainter& canvas, const QRect& rect, const QColor& upperLeft,
                     const QColor& lowerRight, int width, TSides sides);

// Edges of a 3-D frame as a bit set; a raised edge is light at the top left, a sunken one
// dark.
enum TEdgeBits : unsigned {
    edRaisedOuter = 1, edSunkenOuter = 2, edRaisedInner = 4, edSunkenInner = 8,
    edRaised = edRaisedOuter | edRaisedInner,    // a button
    edSunken = edSunkenOuter | edSunkenInner,    // an edit's well
    edEtched = edSunkenOuter | edRaisedInner,
    edBump = edRaisedOuter | edSunkenInner,
};
// The outer then the inner edge: raised outer cl3DLight / cl3DDkShadow, raised inner
// clBtnHighlight / clBtnShadow, sunken outer clBtnShadow / clBtnHighlight, sunken inner
// cl3DDkShadow / cl3DLight. Answers the rectangle inside.
QRect DrawEdge(QPainter& canvas, const QRect& rect, unsigned edges, TSides sides, const QPalette& palette);

// The dotted focus rectangle: every other pixel of the rectangle's outline, starting at its
// top-left corner.
void DrawFocusRect(QPainter& canvas, const QRect& rect, const QColor& color);
