#pragma once
// The two sort-arrow pictures of list-view column headers: 11 x 9 pixels on the button face
// colour, an arrow in a 7 x 8 box at the top left drawn with grey and white pen lines.
// One pair is shared by every list view (made on first use).
#include "layout/DBListColumns.h"

#include <QImage>
#include <QPalette>
#include <QPixmap>

namespace SortArrows {

inline constexpr int Width = 11;
inline constexpr int Height = 9;

// Draws the picture for lcsUp or lcsDown (lcsNone gives a null image).
QImage Render(TDBListColumnSort sort, const QPalette& palette);

// The shared picture over the application's palette.
const QPixmap& Picture(TDBListColumnSort sort);

// A pen line from (x1, y1) to (x2, y2) with the end point left out, as pen moves draw it.
void PenLine(QImage& image, int x1, int y1, int x2, int y2, QRgb color);

} // namespace SortArrows
