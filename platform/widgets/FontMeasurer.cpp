/*
 * Measures text with the measurer a scope has installed, and otherwise with Qt's font metrics.
 */
#include "platform/widgets/FontMeasurer.h"

#include <QFontMetrics>

namespace {
const IFontMeasurer* Installed = nullptr;
}

int TQtFontMeasurer::TextWidth(const QFont& font, const QString& text) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int TQtFontMeasurer::TextHeight(const QFont& font) const { return QFontMetrics(font).height(); }

const IFontMeasurer& FontMeasurer()
{
    static const TQtFontMeasurer qtMeasurer;
    return Installed ? *Installed : qtMeasurer;
}

// Scopes nest and each one restores the measurer that was in force before it; the measurer is not
// owned, so it must outlive the scope.
TFontMeasurerScope::TFontMeasurerScope(const IFontMeasurer& measurer) : FPrevious(Installed) { Installed = &measurer; }

TFontMeasurerScope::~TFontMeasurerScope() { Installed = FPrevious; }
