/*
 * Gives the grid its named colours from the application's current palette. The palette is read
 * anew on each call, so a palette change shows at the next paint.
 */
#include "controls/grid/GridCanvas.h"

#include <QApplication>
#include <QPalette>

namespace GridColors {
namespace {
QPalette Pal() { return QApplication::palette(); }
}
QColor BtnFace() { return Pal().color(QPalette::Button); }
QColor BtnHighlight() { return Pal().color(QPalette::Light); }
QColor BtnShadow() { return Pal().color(QPalette::Dark); }
QColor Light3D() { return Pal().color(QPalette::Midlight); }
QColor Highlight() { return Pal().color(QPalette::Highlight); }
QColor HighlightText() { return Pal().color(QPalette::HighlightedText); }
QColor Window() { return Pal().color(QPalette::Base); }
QColor WindowText() { return Pal().color(QPalette::Text); }
// Only GrayText reads the Disabled group; the other colours use the palette's current group.
QColor GrayText() { return Pal().color(QPalette::Disabled, QPalette::Text); }
QColor InactiveBorder() { return Pal().color(QPalette::Window); }
QColor InactiveCaption() { return Pal().color(QPalette::Dark); }
}
