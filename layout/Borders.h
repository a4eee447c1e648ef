#pragma once
// Border routines shared by the bordered panel, the toolbar and the splitter panes: the
// frame styles drawn with the platform's side lines (platform/widgets/Drawing.h), one colour
// for the upper-left sides and one for the lower-right sides. Every routine returns what is
// left inside the border, so that borders can be nested.
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <functional>

class QObject;
class QPainter;

enum TFrameStyle {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup
};
inline constexpr int FrameStyleCount = fsPopup + 1;

enum TOrientation { orHorizontal, orVertical };

// The splitter's veto event: set AllowChange false to refuse NewPos.
using TPositionChangingEvent = std::function<void(QObject* Sender, int NewPos, bool& AllowChange)>;

// The system colours the borders use come from platform/widgets/SystemColors.h.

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

QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                    const QPalette& palette);
QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides,
                 const QPalette& palette);
// The same with the application's palette.
QRect DrawBevelPair(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides);
QRect DrawBorder(QPainter& canvas, const QRect& rect, TFrameStyle style, TSides sides);

