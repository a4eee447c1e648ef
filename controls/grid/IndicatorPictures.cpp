/*
 * Loads indicator pictures from resources and caches each by name. Recolours a picture so that
 * white becomes the background and black becomes yellow.
 */
#include "controls/grid/IndicatorPictures.h"

#include <QColor>
#include <QHash>

QImage IndicatorPicture(const QString& name)
{
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end()) {
        QImage img(QStringLiteral(":/grid/%1.png").arg(name));
        // A missing resource is cached as a null image, so later calls do not try to load it
        // again.
        it = pictures.insert(name, img.isNull() ? img : img.convertToFormat(QImage::Format_RGB32));
    }
    return it.value();
}

QImage YellowIndicator(const QImage& picture, const QColor& background)
{
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QRgb bg = background.rgb(), yellow = qRgb(255, 255, 0);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is forced to opaque so that only the colour is compared.
            const QRgb p = line[x] | 0xff000000u;
            if (p == white)
                line[x] = bg;
            else if (p == black)
                line[x] = yellow;
        }
    }
    return out;
}
