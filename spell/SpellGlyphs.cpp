/*
 * Paints each button picture of the spelling dialogs into a transparent 16 by 16 antialiased
 * pixmap and wraps it in a QIcon. Nothing is cached, so every SpellGlyph call paints the picture
 * again. Two helpers draw the tick and chevron strokes that the paired pictures repeat at shifted
 * positions.
 */
#include "spell/SpellGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
constexpr int kSize = 16;

// Draws a tick whose points are offset from `at`: down to (3,7), then up to (9,0). With `at` =
// (3,4) the tick spans x 3 to 12 and y 4 to 11, inside the 16-pixel square.
void Check(QPainter& p, QPointF at, const QColor& color) {
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(at + QPointF(0, 4));
    path.lineTo(at + QPointF(3, 7));
    path.lineTo(at + QPointF(9, 0));
    p.drawPath(path);
}

// Draws a right-pointing chevron spanning y 4 to 12, with its point 4 pixels right of `x`. For
// example, x = 6 puts the point at x 10.
void Arrow(QPainter& p, qreal x, const QColor& color) {
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path(QPointF(x, 4));
    path.lineTo(QPointF(x + 4, 8));
    path.lineTo(QPointF(x, 12));
    p.drawPath(path);
}

QPixmap Draw(TSpellGlyph glyph) {
    QPixmap pm(kSize, kSize);
    // The fill is needed because a new QPixmap's pixels are undefined, and they would show around
    // the strokes.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x1E, 0x8A, 0x2E), blue(0x1F, 0x5F, 0xBF), red(0xC4, 0x1E, 0x1E), dark(0x40, 0x40, 0x40);
    switch (glyph) {
    case TSpellGlyph::Replace:
        Check(p, {3, 4}, green);
        break;
    // The second tick is shifted by (4,5) from the first. It ends at (14,7) and bottoms at y 14,
    // so both ticks stay inside the square.
    case TSpellGlyph::ReplaceAll:
        Check(p, {1, 2}, green);
        Check(p, {5, 7}, green);
        break;
    case TSpellGlyph::Add:
        p.setPen(QPen(blue, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case TSpellGlyph::Skip:
        Arrow(p, 6, blue);
        break;
    // The two chevrons are 6 pixels apart, with points at x 7 and 13.
    case TSpellGlyph::SkipAll:
        Arrow(p, 3, blue);
        Arrow(p, 9, blue);
        break;
    case TSpellGlyph::Suggest:
        p.setPen(QPen(dark, 1));
        p.setBrush(QColor(0xF5, 0xD0, 0x3A));
        p.drawEllipse(QRectF(3.5, 1.5, 9, 9));
        p.setBrush(dark);
        p.drawRect(QRectF(6, 11, 4, 3));
        break;
    case TSpellGlyph::Close:
        p.setPen(QPen(red, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case TSpellGlyph::AutoCorrect: {
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(blue);
        // The letter is kept to the left 10 by 12 area so that the tick drawn from (7,8) sits at
        // its lower right.
        p.drawText(QRectF(0, 0, 10, 12), Qt::AlignCenter, QStringLiteral("A"));
        Check(p, {7, 8}, green);
        break;
    }
    case TSpellGlyph::Options:
        p.setPen(QPen(dark, 1.5));
        for (int y : {4, 8, 12}) p.drawLine(QPointF(2, y), QPointF(14, y));
        p.setBrush(blue);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(5, 4), 2, 2);
        p.drawEllipse(QPointF(11, 8), 2, 2);
        p.drawEllipse(QPointF(7, 12), 2, 2);
        break;
    case TSpellGlyph::Undo: {
        p.setPen(QPen(blue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path(QPointF(4, 7));
        path.cubicTo(QPointF(6, 2), QPointF(14, 3), QPointF(12, 11));
        p.drawPath(path);
        p.drawLine(QPointF(4, 7), QPointF(3, 3));
        p.drawLine(QPointF(4, 7), QPointF(8, 7));
        break;
    }
    case TSpellGlyph::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QFont f = p.font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    }
    return pm;
}
}

QIcon SpellGlyph(TSpellGlyph glyph) { return QIcon(Draw(glyph)); }
