/*
 * Draws the editor's toolbar glyphs as 16×16 pixmaps in code and hands them out in one shared
 * image list. EditorGlyphs builds the list on its first call by drawing each value from egNew to
 * egColor in enum order, so a glyph's position in the list follows that order. Later calls return
 * the same list, which is never deleted.
 */
#include "controls/richeditor/EditorGlyphs.h"

#include "platform/ImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Draw(TEditorGlyph Glyph)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Antialiasing stays off so lines and rectangles fall on whole pixels; only undo and redo turn
    // it on, for their curve.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0, 0, 0);
    const QColor paper(255, 255, 255);
    const QColor blue(0, 0, 160);
    // A white rectangle with a black outline. With the pen it covers w + 1 by h + 1 pixels, so
    // page(3, 1, 10, 13) spans x 3..13 and y 1..14.
    auto page = [&](int x, int y, int w, int h) {
        p.setPen(ink);
        p.setBrush(paper);
        p.drawRect(x, y, w, h);
    };
    auto lines = [&](int x, const int* widths, int n, int y0) {
        p.setPen(ink);
        for (int i = 0; i < n; ++i)
            p.drawLine(x, y0 + 3 * i, x + widths[i] - 1, y0 + 3 * i);
    };
    // Draws one letter centered in the top 16×14 area, leaving row 14 for the underline or the
    // colour bar.
    auto letter = [&](const QString& text, bool bold, bool italic, bool underline) {
        QFont f(QStringLiteral("Serif"));
        f.setPixelSize(13);
        f.setBold(bold);
        f.setItalic(italic);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRect(0, 0, 16, 14), Qt::AlignCenter, text);
        if (underline)
            p.drawLine(4, 14, 11, 14);
    };
    switch (Glyph) {
    case egNew:
        page(3, 1, 10, 13);
        break;
    case egLoad:
        p.setPen(ink);
        p.setBrush(QColor(224, 192, 64));
        p.drawRect(1, 5, 13, 9);
        p.drawRect(1, 3, 5, 2);
        break;
    case egSaveAs:
        p.setPen(ink);
        p.setBrush(blue);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(paper);
        p.drawRect(4, 1, 7, 5);
        p.drawRect(4, 9, 7, 5);
        break;
    case egPrint:
        page(4, 1, 7, 6);
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(1, 7, 13, 5);
        page(4, 11, 7, 3);
        break;
    case egFind:
        p.setPen(QPen(ink, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(2, 2, 7, 7);
        p.drawLine(9, 9, 13, 13);
        break;
    case egCut:
        p.setPen(ink);
        p.drawLine(4, 1, 10, 10);
        p.drawLine(11, 1, 5, 10);
        p.drawEllipse(2, 10, 4, 4);
        p.drawEllipse(9, 10, 4, 4);
        break;
    case egCopy:
        page(1, 1, 8, 10);
        page(6, 4, 8, 10);
        break;
    case egUndo:
    case egRedo: {
        p.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath arc;
        arc.moveTo(3, 7);
        arc.cubicTo(5, 2, 12, 2, 13, 9);
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::NoBrush);
        // Redo is undo mirrored: the translate and scale map x to 16 - x, arrowhead included.
        if (Glyph == egRedo) {
            p.translate(16, 0);
            p.scale(-1, 1);
        }
        p.drawPath(arc);
        p.setBrush(blue);
        p.setPen(Qt::NoPen);
        // The arrowhead sits at the arc's starting end near (3, 7), pointing down.
        p.drawPolygon(QPolygon({QPoint(0, 4), QPoint(6, 4), QPoint(3, 10)}));
        break;
    }
    case egPaste:
        p.setPen(ink);
        p.setBrush(QColor(160, 112, 48));
        p.drawRect(1, 2, 10, 12);
        page(6, 6, 8, 8);
        break;
    case egBold:
        letter(QStringLiteral("B"), true, false, false);
        break;
    case egUnderline:
        letter(QStringLiteral("U"), false, false, true);
        break;
    case egItalic:
        letter(QStringLiteral("I"), false, true, false);
        break;
    case egLeft: {
        const int w[] = {12, 8, 12, 8};
        lines(2, w, 4, 3);
        break;
    }
    case egCenter: {
        p.setPen(ink);
        const int w[] = {12, 8, 12, 8};
        // Lines are centered on x = 8: width 12 spans 2..13 and width 8 spans 4..11.
        for (int i = 0; i < 4; ++i)
            p.drawLine(8 - w[i] / 2, 3 + 3 * i, 8 + w[i] / 2 - 1, 3 + 3 * i);
        break;
    }
    case egRight: {
        p.setPen(ink);
        const int w[] = {12, 8, 12, 8};
        // Right edges sit at x 13, so width 12 spans 2..13 and width 8 spans 6..13.
        for (int i = 0; i < 4; ++i)
            p.drawLine(14 - w[i], 3 + 3 * i, 13, 3 + 3 * i);
        break;
    }
    case egBullet: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Three 2×2 squares at y 3, 7 and 11, each with a line one row lower from x 6 to 14.
        for (int i = 0; i < 3; ++i)
            p.drawRect(2, 3 + 4 * i, 2, 2);
        const int w[] = {8, 8, 8};
        p.setPen(ink);
        for (int i = 0; i < 3; ++i)
            p.drawLine(6, 4 + 4 * i, 6 + w[i], 4 + 4 * i);
        break;
    }
    case egColor:
        letter(QStringLiteral("A"), true, false, false);
        // fillRect uses no pen, so the red bar covers exactly 12×3 pixels on the bottom rows,
        // under the letter.
        p.fillRect(2, 13, 12, 3, QColor(255, 0, 0));
        break;
    }
    return pm;
}

}  // namespace

TImageList* EditorGlyphs()
{
    // A function-local static, so the drawing runs only on the first call; C++ runs its
    // initializer once, even when first calls overlap.
    static TImageList* list = [] {
        auto* l = new TImageList(16, 16);
        for (int g = egNew; g <= egColor; ++g)
            l->Add(Draw(TEditorGlyph(g)));
        return l;
    }();
    return list;
}
