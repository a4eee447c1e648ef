/*
 * Paints the small buttons and frames that grid cells and edits draw themselves, using system
 * colours from the application palette. Both cell buttons first lay a face through ButtonFace and
 * then centre their glyph in the same rectangle. A button painted as a copy (csPaintCopy) always
 * draws a raised face, whatever its state.
 */
#include "data/DrawHelpers.h"
#include "platform/widgets/Drawing.h"
#include "platform/widgets/SystemColors.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

// A button face filling Rect: raised, or flat (a one-pixel shadow frame); answers the
// inside.
QRect ButtonFace(QPainter& c, const QRect& r, bool flat)
{
    // The palette is read on each call, so a palette change shows on the next paint.
    const QPalette pal = QGuiApplication::palette();
    c.fillRect(r, SysColor(TSysColor::clBtnFace, pal));
    if (flat)
        return DrawSides(c, r, SysColor(TSysColor::clBtnShadow, pal), SysColor(TSysColor::clBtnShadow, pal), AllSides);
    return DrawEdge(c, r, edRaised, AllSides, pal);
}

}  // namespace

void DrawEllipsisButton(QPainter& Canvas, const QRect& Rect, int ButtonState, bool Enabled, unsigned ControlState)
{
    const bool down = ButtonState == cbsDown;
    ButtonFace(Canvas, Rect, down && !IsPaintingCopy(ControlState));
    // For a 16 by 16 rectangle: side = 17 / 8 = 2 and total = 10, so x = left + 3 - 1. The squares
    // start at x, x + 4 and x + 8, and y = top + 7 - 1.
    const int side = std::max(1, (Rect.width() + 1) / 8);
    const int offset = down ? 0 : 1;
    const int y = Rect.top() + (Rect.height() - side) / 2 - offset;
    const int total = 5 * side;   // three squares and the two gaps between them
    int x = Rect.left() + (Rect.width() - total) / 2 - offset;
    const QColor ink = Enabled ? QColor(Qt::black) : SysColor(TSysColor::clGrayText);
    for (int i = 0; i < 3; ++i, x += 2 * side)
        Canvas.fillRect(QRect(x, y, side, side), ink);
}

void DrawComboArrowButton(QPainter& Canvas, const QRect& Rect, int ButtonState, bool Enabled, unsigned ControlState)
{
    const bool plain = ButtonState == cbsUp || IsPaintingCopy(ControlState);
    ButtonFace(Canvas, Rect, !plain);
    // A small downward triangle in the middle, a pixel down and right when pushed.
    const int w = std::max(3, (Rect.width() / 3) | 1);
    const int h = (w + 1) / 2;
    const int shift = plain ? 0 : 1;
    const int left = Rect.left() + (Rect.width() - w) / 2 + shift;
    const int top = Rect.top() + (Rect.height() - h) / 2 + shift;
    const QColor ink = Enabled ? SysColor(TSysColor::clBtnText) : SysColor(TSysColor::clGrayText);
    for (int row = 0; row < h; ++row)
        Canvas.fillRect(QRect(left + row, top + row, w - 2 * row, 1), ink);
}

void DrawCellFocusFrame(QPainter& Canvas, const QRect& Rect)
{
    const QColor highlight = SysColor(TSysColor::clHighlight);
    DrawSides(Canvas, Rect, highlight, highlight, AllSides);
    // The dotted focus rectangle over it shows as alternating pixels.
    DrawFocusRect(Canvas, Rect, SysColor(TSysColor::clHighlightText));
}

bool RectHoldsOneLine(const QFontMetrics& Metrics, const QRect& Rect, int Flags)
{
    // A zero-height rectangle with a single blank gives the height of one line in this font under
    // these flags, whatever text is shown.
    const QRect line = Metrics.boundingRect(QRect(Rect.left(), Rect.top(), Rect.width(), 0), Flags, QStringLiteral(" "));
    return line.height() + 2 * GetSystemMetrics(SM_CYBORDER) + 3 >= Rect.height();
}

QRect GetDesktopWorkArea() { return SystemMetrics().WorkArea; }
