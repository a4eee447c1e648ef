/*
 * Builds, once, the image list of default navigator glyphs: for every style before nbsCustom an
 * enabled then a disabled 18 x 18 picture, loaded from the resources that NavGlyphResourceName
 * names.
 */
#include "controls/navigator/NavGlyphs.h"

#include "platform/ImageList.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

QString NavGlyphResourceName(TdaNavButtonStyle Style, bool Enabled)
{
    return QStringLiteral("DA_DBN_") + NavButtonStyleShortName(Style).toUpper() +
           (Enabled ? QStringLiteral("_ENABLED") : QStringLiteral("_DISABLED"));
}

TImageList* NavDefaultGlyphs()
{
    static TImageList* glyphs = [] {
        auto* list = new TImageList(18, 18);
        for (int s = nbsFirst; s < nbsCustom; ++s)
            for (bool enabled : {true, false}) {
                const QString file =
                    QStringLiteral(":/navigator/%1.xpm").arg(NavGlyphResourceName(TdaNavButtonStyle(s), enabled));
                QPixmap picture(file);
                if (picture.isNull()) {   // a build without the pictures: an empty, transparent one
                    picture = QPixmap(18, 18);
                    picture.fill(Qt::transparent);
                }
                // Added even when the picture is missing, so style s keeps its pictures at 2s and
                // 2s + 1.
                list->Add(picture);
            }
        return list;
    }();
    return glyphs;
}
