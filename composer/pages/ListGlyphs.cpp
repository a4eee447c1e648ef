/*
 * Draws the list icons with QPainter at any square size and packs them into image lists.
 * NewSiteImages holds three globes that differ only in colour, at indices 0 to 2. NewFileImages
 * holds a plain page at index 0 and a pointer page at index 1, so callers pick a glyph by its
 * index.
 */
#include "composer/pages/ListGlyphs.h"
#include "platform/ImageList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
QPixmap Globe(int size, QColor color)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    // The pen width grows with the size: size / 16 + 0.5, which gives 1.5 at 16 pixels.
    p.setPen(QPen(color.darker(160), size / 16.0 + 0.5));
    p.setBrush(color.lighter(130));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    // The inner ellipse is narrowed by 28% of the size on each side; with the two centre lines, it
    // draws the globe's grid.
    p.drawEllipse(r.adjusted(size * 0.28, 0, -size * 0.28, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    return pm;
}

// A sheet with a folded corner; a pointer page carries an arrow.
QPixmap Page(int size, bool pointer)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet is 72% of the size wide and centred, and the fold is 25% of the size. At 16 pixels
    // this gives w = 11.52, left = 2.24 and fold = 4.
    const qreal w = size * 0.72, left = (size - w) / 2, fold = size * 0.25;
    QPainterPath sheet;
    sheet.moveTo(left, 1);
    sheet.lineTo(left + w - fold, 1);
    sheet.lineTo(left + w, 1 + fold);
    sheet.lineTo(left + w, size - 1);
    sheet.lineTo(left, size - 1);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(pointer ? QColor(255, 246, 214) : QColor(250, 250, 255));
    p.drawPath(sheet);
    p.drawLine(QPointF(left + w - fold, 1), QPointF(left + w - fold, 1 + fold));
    p.drawLine(QPointF(left + w - fold, 1 + fold), QPointF(left + w, 1 + fold));
    if (pointer) {
        // The arrow's pen width also scales with the size; the line spans 20% to 80% of the
        // sheet's width at 62% of its height.
        p.setPen(QPen(QColor(200, 110, 20), size / 10.0 + 0.5, Qt::SolidLine, Qt::RoundCap));
        const qreal y = size * 0.62, x0 = left + w * 0.2, x1 = left + w * 0.8;
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
        p.drawLine(QPointF(x1, y), QPointF(x1 - size * 0.15, y - size * 0.13));
        p.drawLine(QPointF(x1, y), QPointF(x1 - size * 0.15, y + size * 0.13));
    } else {
        p.setPen(QPen(QColor(120, 140, 190), 1));
        // Ruled lines start at 45% of the height, are spaced size / 8 apart, and stop before the
        // last 4 pixels.
        for (qreal y = size * 0.45; y < size - 4; y += size / 8.0)
            p.drawLine(QPointF(left + 3, y), QPointF(left + w - 3, y));
    }
    return pm;
}
}

TImageList* NewSiteImages(int size, QObject* owner)
{
    auto* list = new TImageList(size, size, owner);
    // The order of the colours fixes which index draws which globe.
    for (QColor c : {QColor(40, 110, 200), QColor(140, 140, 140), QColor(40, 160, 80)})
        list->Add(Globe(size, c));
    return list;
}

TImageList* NewFileImages(int size, QObject* owner)
{
    auto* list = new TImageList(size, size, owner);
    list->Add(Page(size, false));
    list->Add(Page(size, true));
    return list;
}
