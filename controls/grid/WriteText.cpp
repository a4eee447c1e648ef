/*
 * Paints a grid cell's text. WriteText optionally fills the cell, takes its text rectangle from
 * WriteTextRect and its Qt flags from WriteTextQtFlags, and shortens overlong lines itself when
 * asked. It then draws clipped to the text rectangle within the cell and restores the painter
 * afterwards.
 */
#include "controls/grid/WriteText.h"
#include "data/DrawHelpers.h"

#include <QFontMetrics>
#include <QPainter>

QRect WriteTextRect(const QRect& cell, int dx, int dy, TAlignment alignment)
{
    const int w = cell.width(), h = cell.height();
    int left = dx, right = w;
    if (alignment == taRightJustify)
        right = w - 2;
    else if (alignment == taCenter)
        left = dx < 4 ? 0 : 2;
    return QRect(cell.left() + left, cell.top() + dy, std::max(0, right - left), std::max(0, h - 1 - dy));
}

int WriteTextQtFlags(unsigned flags, TAlignment alignment, bool holdsOneLine)
{
    int f = Qt::AlignTop | Qt::TextExpandTabs;
    f |= alignment == taRightJustify ? Qt::AlignRight : alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    if (flags & wtPrefix)
        f |= Qt::TextShowMnemonic;
    if ((flags & wtWordBreak) && !(flags & wtEllipsis) && !holdsOneLine)
        f |= Qt::TextWordWrap;
    return f;
}

void WriteText(QPainter& p, const QRect& cell, int dx, unsigned flags, TAlignment alignment, const QString& text,
               int dy, const QFont& font, const QColor& fontColor, const QColor& brush)
{
    if (cell.isEmpty())
        return;
    p.save();
    if (!(flags & wtKeepPixels))
        p.fillRect(cell, brush);
    const QRect r = WriteTextRect(cell, dx, dy, alignment);
    const QFontMetrics fm(font);
    // The one-line test measures the whole cell, not the text rectangle.
    const int qtFlags = WriteTextQtFlags(flags, alignment, RectHoldsOneLine(fm, cell, Qt::AlignLeft));
    QString shown = text;
    if (flags & wtEllipsis) {
        // Every line that does not fit ends with an ellipsis.
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            QString visible = line;
            if (flags & wtPrefix)
                visible.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
            if (fm.horizontalAdvance(visible) > r.width())
                line = fm.elidedText(visible, Qt::ElideRight, r.width());
        }
        shown = lines.join(QLatin1Char('\n'));
    }
    // Intersecting with any existing clip keeps the text inside whatever area the caller had
    // already clipped to.
    p.setClipRect(r.intersected(cell), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setFont(font);
    p.setPen(fontColor);
    p.drawText(r, qtFlags, shown);
    p.restore();
}
