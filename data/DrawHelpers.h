#pragma once
// Small drawing routines of the grid and the edits, over QPainter: the ellipsis and
// drop-down buttons of a cell, the focused cell's frame, and the measures they rely on.
#include "platform/widgets/SystemMetrics.h"

#include <QRect>

class QFontMetrics;
class QPainter;

// Bit of a control's state word: the control is being painted as an image (inside a grid
// cell) rather than as a live window.
constexpr unsigned csPaintCopy = 0x80;
inline bool IsPaintingCopy(unsigned ControlState) { return (ControlState & csPaintCopy) != 0; }

// Button states of the cell buttons: 0 up, 1 hot, 2 down.
enum : int { cbsUp = 0, cbsHot = 1, cbsDown = 2 };

// A raised button face (flat when down and not painted as a copy) with three black squares
// of side (width + 1) / 8, at least 1, on the centre line, two sides apart, one pixel up
// and left unless down.
void DrawEllipsisButton(QPainter& Canvas, const QRect& Rect, int ButtonState, bool Enabled, unsigned ControlState);
// The drop-down arrow button: inactive (grey arrow) when not enabled; raised when up or
// painted as a copy; otherwise flat and pushed.
void DrawComboArrowButton(QPainter& Canvas, const QRect& Rect, int ButtonState, bool Enabled, unsigned ControlState);
// The rectangle in the highlight colour with no fill, then a focus rectangle; the pen and
// brush are as they were afterwards.
void DrawCellFocusFrame(QPainter& Canvas, const QRect& Rect);
// Whether one line of text (measured as a blank with these text flags), plus two border
// heights (SM_CYBORDER) and 3 pixels, is at least as high as the rectangle.
bool RectHoldsOneLine(const QFontMetrics& Metrics, const QRect& Rect, int Flags);
// The desktop's area not taken by panels and docks (the system metrics' work area).
QRect GetDesktopWorkArea();
// ScaleByPixelsPerInch is the system metrics' (platform/widgets/SystemMetrics.h).
