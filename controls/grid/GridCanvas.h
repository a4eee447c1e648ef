#pragma once
// What the grid draws a cell with: the painter of the grid's image and the font, font
// colour, brush and pen of the moment, which the drawing events may change.
#include <QColor>
#include <QFont>

class QPainter;

struct TGridCanvas {
    QPainter* Painter = nullptr;
    QFont Font;
    QColor FontColor;
    QColor Brush;
    QColor Pen;
};
