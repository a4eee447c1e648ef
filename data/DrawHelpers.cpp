#include "data/DrawHelpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QApplication>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

namespace {

QPalette Palette() { return QGuiApplication::palette(); }

// A raised (or, pushed, sunken) button face filling Rect.
void ButtonFace(QPainter& c, const QRect& r, bool pushed, bool flat)
{
    const QPalette pal = Palette();
    if (flat) {
        c.fillRect(r, pal.button());
        qDrawShadeRect(&c, r, pal, true, 1);
        return;
    }
    qDrawWinButton(&c, r, pal, pushed, &pal.button());
}

}  // namespace

void DrawEllipsisButton(QPainter& Canvas, const QRect& Rect, int ButtonState, bool Enabled, unsigned ControlState)
{
    const bool down = ButtonState == cbsDown;
    ButtonFace(Canvas, Rect, false, down && !IsPaintingCopy(ControlState));
    const int side = std::max(1, (Rect.width() + 1) / 8);
    const int offset = down ? 0 : 1;
    const int y = Rect.top() + (Rect.height() - side) / 2 - offset;
    const int total = 5 * side;   // three squares, two gaps of one side each
    int x = Rect.left() + (Rect.width() - total) / 2 - offset;
    const QColor ink = Enabled ? QColor(Qt::black) : Palette().color(QPalette::Disabled, QPalette::WindowText);
    for (int i = 0; i < 3; ++i, x += 2 * side)
        Canvas.fillRect(QRect(x, y, side, side), ink);
}

void DrawComboArrowButton(QPainter& Canvas, const QRect& Rect, int ButtonState, bool Enabled, unsigned ControlState)
{
    const bool plain = ButtonState == cbsUp || IsPaintingCopy(ControlState);
    ButtonFace(Canvas, Rect, !plain, !plain);
    // A small downward triangle in the middle (shifted by a pixel when pushed).
    const int w = std::max(3, (Rect.width() / 3) | 1);
    const int h = (w + 1) / 2;
    const int shift = plain ? 0 : 1;
    const int left = Rect.left() + (Rect.width() - w) / 2 + shift;
    const int top = Rect.top() + (Rect.height() - h) / 2 + shift;
    const QColor ink = Enabled ? Palette().color(QPalette::Active, QPalette::ButtonText)
                               : Palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (int row = 0; row < h; ++row)
        Canvas.fillRect(QRect(left + row, top + row, w - 2 * row, 1), ink);
}

void DrawCellFocusFrame(QPainter& Canvas, const QRect& Rect)
{
    Canvas.save();
    Canvas.setPen(Palette().color(QPalette::Highlight));
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
    Canvas.restore();
    Canvas.save();
    QPen dotted(Palette().color(QPalette::Text));
    dotted.setStyle(Qt::DotLine);
    Canvas.setPen(dotted);
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(Rect.adjusted(0, 0, -1, -1));
    Canvas.restore();
}

bool RectHoldsOneLine(const QFontMetrics& Metrics, const QRect& Rect, int Flags, int BorderHeight)
{
    const QRect line = Metrics.boundingRect(QRect(Rect.left(), Rect.top(), Rect.width(), 0), Flags, QStringLiteral(" "));
    return line.height() + 2 * BorderHeight + 3 >= Rect.height();
}

QRect GetDesktopWorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
