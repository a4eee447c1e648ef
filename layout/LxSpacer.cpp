/*
 * Implements a spacer that paints nothing unless grooved. A groove is a shadow line followed by a
 * highlight line through the middle. The groove is horizontal when the spacer is wider than high,
 * otherwise vertical.
 */
#include "layout/LxSpacer.h"

#include "layout/Borders.h"

#include <QPainter>

TLxSpacer::TLxSpacer(QWidget* parent) : QWidget(parent)
{
    resize(8, 29);
}

void TLxSpacer::SetGrooved(bool value)
{
    if (FGrooved == value) return;
    FGrooved = value;
    update();
}

void TLxSpacer::Paint(QPainter& canvas)
{
    if (!FGrooved)
        return;
    const QColor shadow = SysColor(TSysColor::clBtnShadow, palette());
    const QColor highlight = SysColor(TSysColor::clBtnHighlight, palette());
    const int l = 0, t = 0, r = width(), b = height();
    if (width() > height()) {
        const int y = t + (b - t) / 2 - 1;
        DrawLineExclusive(canvas, l + 1, y, r, y, shadow);
        DrawLineExclusive(canvas, l + 1, y + 1, r, y + 1, highlight);
    } else {
        // Example: at the default width 8, x is 3, so the shadow is drawn at x 3 and the highlight
        // at x 4.
        const int x = l + (r - l) / 2 - 1;
        DrawLineExclusive(canvas, x, t + 1, x, b, shadow);
        DrawLineExclusive(canvas, x + 1, t + 1, x + 1, b, highlight);
    }
}

void TLxSpacer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Paint(p);
}
