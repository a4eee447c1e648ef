/*
 * Draws the two column-header sort arrows as pen-style polylines on the button colour and keeps
 * one pixmap of each for the whole application.
 */
#include "layout/SortArrows.h"

#include <QApplication>
#include <cstdlib>

namespace SortArrows {

void PenLine(QImage& image, int x1, int y1, int x2, int y2, QRgb color)
{
    const int dx = x2 - x1, dy = y2 - y1;
    // The longer axis sets the number of steps; a zero-length line draws nothing, and because i
    // stops before steps the end point is never drawn.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Step along the major axis; the minor coordinate is rounded, halves away from the start.
    for (int i = 0; i < steps; ++i) {
        const int num = 2 * i * (std::abs(dx) < std::abs(dy) ? dx : dy);
        // Example with dx 3 and dy 6: steps is 6, and at i = 1, num is 6 and (6 + 6) / 12 gives 1,
        // so the midpoint value 0.5 rounds to x1 + 1, away from the start.
        const int rounded = (num >= 0 ? num + steps : num - steps) / (2 * steps);
        const int x = std::abs(dx) >= std::abs(dy) ? x1 + (dx > 0 ? i : -i) : x1 + rounded;
        const int y = std::abs(dx) >= std::abs(dy) ? y1 + rounded : y1 + (dy > 0 ? i : -i);
        // Points outside the image are skipped.
        if (image.rect().contains(x, y))
            image.setPixel(x, y, color);
    }
}

namespace {
struct P { int x, y; };

void Poly(QImage& img, std::initializer_list<P> pts, QRgb c)
{
    const P* prev = nullptr;
    for (const P& p : pts) {
        if (prev)
            PenLine(img, prev->x, prev->y, p.x, p.y, c);
        // The pointer refers into the initializer list, which lives for the whole call.
        prev = &p;
    }
}
} // namespace

QImage Render(TDBListColumnSort sort, const QPalette& palette)
{
    if (sort == lcsNone)
        return {};
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(palette.color(QPalette::Button));
    const QRgb gray = qRgb(128, 128, 128), white = qRgb(255, 255, 255);
    // Arrow size: the height rounded down to even (8); box width 7, half width 3.
    if (sort == lcsUp) {
        Poly(img, {{0, 7}, {3, 1}, {4, 0}}, gray);
        Poly(img, {{0, 8}, {7, 8}, {7, 7}, {4, 1}}, white);
    } else {
        Poly(img, {{7, 1}, {4, 7}, {5, 8}}, white);
        Poly(img, {{7, 0}, {0, 0}, {0, 1}, {4, 7}}, gray);
    }
    return img;
}

const QPixmap& Picture(TDBListColumnSort sort)
{
    // Function-local statics are built once, on the first call, from the palette in effect at that
    // moment.
    static const QPixmap up = QPixmap::fromImage(Render(lcsUp, QApplication::palette()));
    static const QPixmap down = QPixmap::fromImage(Render(lcsDown, QApplication::palette()));
    static const QPixmap none;
    // Any other value, lcsNone included, returns the null pixmap.
    return sort == lcsUp ? up : sort == lcsDown ? down : none;
}

} // namespace SortArrows
