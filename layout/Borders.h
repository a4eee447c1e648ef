#pragma once
// Border routines shared by the bordered panel, the toolbar and the splitter panes.
// A border is made of one-pixel lines on chosen sides of a rectangle, one colour for the
// upper-left sides and one for the lower-right sides. Lines exclude their end point, as the
// pen lines they model do. Every routine returns what is left inside the border, so that
// borders can be nested. Rectangles are QRects; their exclusive right/bottom edge is
// right() + 1 / bottom() + 1.
#include <QColor>
#include <QPalette>
#include <QRect>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;
class QPainter;

enum TFrameStyle {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup
};
inline constexpr int FrameStyleCount = fsPopup + 1;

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

enum TOrientation { orHorizontal, orVertical };

// The splitter's veto event: set AllowChange false to refuse NewPos.
using TPositionChangingEvent = std::function<void(QObject* Sender, int NewPos, bool& AllowChange)>;

// The system colours the borders use, taken from a palette:
// clWindow = Base, clWindowFrame = Shadow, clBtnFace = Button, clBtnShadow = Dark,
// clBtnHighlight = Light, clBtnText = ButtonText.
enum class TSysColor { clWindow, clWindowFrame, clBtnFace, clBtnShadow, clBtnHighlight, clBtnText };
QColor SysColor(TSysColor color, const QPalette& palette);

struct TFrameColors {
    TSysColor UpperLeft;
    TSysColor LowerRight;
};
// Single-line colours by style (the four bevel styles have entries that are never used).
extern const TFrameColors FrameColors[FrameStyleCount];

struct TBevelColors {
    TFrameColors Outer;
    TFrameColors Inner;
};
bool IsBevelStyle(TFrameStyle style);
// Outer and inner pass colours of fsRaised, fsLowered, fsButtonUp and fsButtonDown.
TBevelColors BevelColors(TFrameStyle style);

// Plain pixel arithmetic on exclusive-edge rectangles.
inline QRect RectLTRB(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
inline int RectRight(const QRect& r) { return r.right() + 1; }
inline int RectBottom(const QRect& r) { return r.bottom() + 1; }

// Adds Amount to Left and Top and subtracts it from Right and Bottom, chosen sides only.
void ShrinkSides(QRect& rect, TSides sides, int amount);

QRect DrawSides(QPainter& canvas, const QRect& rect, const QColor& upperLeft, const QColor& lowerRight,
                TSides sides);
QRect DrawSidesWidth(QPainter& canvas, const QRect& rect, const QColor& upperLeft,
                     const QColor& lowerRight, int width, TSides sides);
QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                    const QPalette& palette);
QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                 const QPalette& palette);
// The same with the application's palette.
QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides);
QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides);

// A horizontal or vertical pen line from (x1, y1) towards (x2, y2), end point excluded.
void DrawLineExclusive(QPainter& canvas, int x1, int y1, int x2, int y2, const QColor& color);
