#pragma once
// The rectangle the rich text is printed in: the page less the print margins, in twips from
// the printable area's top-left corner, kept inside the printable area.
#include "controls/richedit/RichEditMeasures.h"

#include <QPoint>
#include <QSize>

struct TdaPrintMargins;

// A rectangle in twips by its edges (Right - Left is the width).
struct TdaTwipsRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TdaTwipsRect&) const = default;
};

// PhysicalPage: the paper in device pixels; PrintableOffset: where the printable area begins
// (the same on the opposite sides); Dpi: device pixels per inch. Each margin is taken from the
// printable area's edge: a margin inside the unprintable border prints from the printable edge,
// margins larger than the page collapse the rectangle to no width (or height) at the page's
// edge. Margins convert as the control converts typed measures (MeasureToTwips of the
// margin's decimal text); one too large for that counts as larger than any page.
TdaTwipsRect MarginRectTwips(QSize PhysicalPage, QPoint PrintableOffset, const TdaPrintMargins& Margins,
                      TdaMeasurementUnits Units, int DpiX, int DpiY);

// Device pixels in twips, truncated.
int PixelsToTwips(int Pixels, int Dpi);
