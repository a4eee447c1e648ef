/*
 * Measures text with the font's own metrics; DefaultGridMeasurer hands out one shared instance
 * created on first use.
 */
#include "controls/grid/GridMeasurer.h"

#include <QFontMetrics>

int TFontGridMeasurer::TextWidth(const QFont& font, const QString& text) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int TFontGridMeasurer::TextHeight(const QFont& font, const QString&) const { return QFontMetrics(font).height(); }

IGridMeasurer& DefaultGridMeasurer()
{
    static TFontGridMeasurer measurer;
    return measurer;
}
