#pragma once
// Size and place of the picker's drop-down calendar, as a pure function of rectangles:
// below the picker overlapping its bottom edge by one pixel, above it when the work area's
// bottom is in the way and there is room above, aligned left, right (its right edge on the
// button's left edge) or centred, and moved left to end at the picker's right edge when it
// would pass the screen's right edge.
#include "controls/datetime/DateTimeTypes.h"

#include <QRect>
#include <QSize>

// The popup's size: the wanted width and height when not below the minimum, else the minimum.
QSize PopupCalendarSize(const QSize& minimum, int popupWidth, int popupHeight);

// The popup's rectangle (global coordinates) for a picker at `picker` (its top-left and
// size), the work area, the screen's width and the button's width.
QRect PopupCalendarRect(const QRect& picker, const QSize& size, const QRect& workArea, int screenWidth,
                        TdaDTCalAlignment alignment, int buttonWidth);
