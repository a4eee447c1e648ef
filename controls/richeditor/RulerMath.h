#pragma once
// The ruler's arithmetic: its height, scale, ticks and numbers, its width fitted to the
// printed page, and the three indent markers between paragraph indents (twips) and marker
// positions (pixels).
//
// A position on the ruler is measured from the left edge of its drawing rectangle, which
// stands for the left edge of the text. A marker's centre shows its indent: the first-line
// marker the start indent, the left marker start + offset, the right marker the right
// indent counted back from the rectangle's right edge. Placing the markers from a paragraph
// and reading a paragraph back from the markers are inverse to each other, so touching a
// marker without moving it changes no indent.
#include "controls/richedit/RichEditMeasures.h"

#include <QRect>
#include <vector>

// The ruler is 25 pixels high below 97 pixels per inch, else 27.
int RulerHeight(int PixelsPerInch);
// Pixels per unit: per inch, or per centimetre (2.537 to the inch).
double RulerPixelsPerUnit(int PixelsPerInch, TdaMeasurementUnits Units);
// Grid steps per unit: 8 per inch, 4 per centimetre.
int RulerSteps(TdaMeasurementUnits Units);

// The page's printable width in inches: the page width less the left and right margins
// (inches).
double PrintableWidthInches(double PageWidthInches, double LeftMargin, double RightMargin);
// The extent the ruler shows, in units: the printable width under rewPrinterSize, else the
// editing area's width less 12 pixels.
double RulerExtent(bool PrinterWidth, double PrintableInches, int EditWidth, int PixelsPerInch,
                   TdaMeasurementUnits Units);
// The ruler's width fitted to the page: the printable width in pixels plus 12.
int FitRulerWidth(int PixelsPerInch, double PrintableInches);

struct TRulerNumber {
    int Value;       // 1, 2, ...
    double CentreX;  // where the number is centred
};
struct TRulerTick {
    int X;
    int Top;
    int Bottom;
    bool operator==(const TRulerTick&) const = default;
};
struct TRulerMarks {
    std::vector<TRulerNumber> Numbers;
    std::vector<TRulerTick> Ticks;
};
// Numbers at every whole unit from 1 on and ticks between them, all below the extent: the
// middle tick from Top + 7 to Bottom - 5, the others from Top + 8 to Bottom - 7.
TRulerMarks RulerMarks(double Extent, double PixelsPerUnit, int Steps, const QRect& DrawRect);

// A marker control's place and range on the ruler.
struct TRulerMarker {
    int Left = 0;
    int Width = 9;
    int MinValue = 0;
    int MaxValue = 0;
    int Centre() const { return Left + Width / 2; }
};

// The three markers; DrawRect is the ruler's drawing rectangle.
struct TRulerMarkers {
    TRulerMarker LeftIndent;   // bottom edge, start + offset
    TRulerMarker RightIndent;  // bottom edge, right indent
    TRulerMarker FirstLine;    // top edge, start indent
};

enum class TRulerMarkerKind { LeftIndent, RightIndent, FirstLine };

// Twips <-> ruler pixels.
int RulerTwipsToPixels(int Twips, int PixelsPerInch);
int RulerPixelsToTwips(int Pixels, int PixelsPerInch);

// Sets MinValue and MaxValue of each marker: the rectangle's left and right less half the
// marker's width.
void SetRulerMarkerRanges(TRulerMarkers& Markers, const QRect& DrawRect);
// UpdateRulerMarkers: the markers' lefts from a paragraph's indents (twips), kept within
// their ranges.
void PlaceRulerMarkers(TRulerMarkers& Markers, const QRect& DrawRect, int StartIndent, int Offset, int RightIndent,
                       int PixelsPerInch);
// SnapRulerMarkers for the marker just dragged: its centre snaps to the grid (1/8 inch or
// 1/4 cm), then keeps 48 pixels from the marker(s) on the other side: a left marker at
// least 48 pixels left of the right marker, the right marker at least 48 pixels right of
// the further left marker. Other markers stay.
void SnapRulerMarkers(TRulerMarkers& Markers, TRulerMarkerKind Dragged, const QRect& DrawRect, int PixelsPerInch,
                      TdaMeasurementUnits Units);

// The paragraph the markers stand for (twips).
struct TRulerIndents {
    int StartIndent = 0;
    int Offset = 0;
    int RightIndent = 0;
    bool operator==(const TRulerIndents&) const = default;
};
TRulerIndents RulerMarkersToIndents(const TRulerMarkers& Markers, const QRect& DrawRect, int PixelsPerInch);

// A dragged marker's new left: the cursor's move from the press point, kept at or above a
// non-zero MinValue and at or below a non-zero MaxValue.
int TrackIconDragLeft(int Left, int PressX, int CursorX, int MinValue, int MaxValue);
