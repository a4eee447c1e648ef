#pragma once
// The three pictures of the grid's indicator column, black on white: "DADBGARROW" (the
// current record), "DADBEDIT" (edit state) and "DADBINSERT" (insert state). Loaded once
// from the program's resources.
#include <QImage>
#include <QString>

QImage IndicatorPicture(const QString& name);
// A copy in which white becomes `background` and black becomes yellow.
QImage YellowIndicator(const QImage& picture, const QColor& background);
