/*
 * Ruler arithmetic with no widget: scale, extent, tick and number positions, and the round trip
 * between paragraph indents in twips and marker lefts in pixels. Positions count from DrawRect's
 * left edge, and the right indent counts back from its exclusive right edge. SetCentre keeps every
 * centre inside the range SetRulerMarkerRanges gives. A finished drag runs SnapRulerMarkers and
 * then RulerMarkersToIndents, while PlaceRulerMarkers goes the other way.
 */
#include "controls/richeditor/RulerMath.h"

#include <algorithm>
#include <cmath>

namespace {

int RectRightEdge(const QRect& R) { return R.right() + 1; }

// A bound of 0 means no bound on that side: Clamp(-5, 0, 10) stays -5, while Clamp(-5, 2, 10)
// gives 2.
int Clamp(int Value, int MinValue, int MaxValue)
{
    if (MinValue != 0 && Value < MinValue)
        Value = MinValue;
    if (MaxValue != 0 && Value > MaxValue)
        Value = MaxValue;
    return Value;
}

// Uses the same Width / 2 as TRulerMarker::Centre, so when nothing is clamped it round-trips:
// width 9 and centre 50 give left 46, and Centre() is then 46 + 4 = 50.
void SetCentre(TRulerMarker& M, int Centre) { M.Left = Clamp(Centre - M.Width / 2, M.MinValue, M.MaxValue); }

}  // namespace

int RulerHeight(int PixelsPerInch) { return PixelsPerInch < 97 ? 25 : 27; }

double RulerPixelsPerUnit(int PixelsPerInch, TdaMeasurementUnits Units)
{
    return Units == muCentimeters ? PixelsPerInch / kCmPerInch : double(PixelsPerInch);
}

int RulerSteps(TdaMeasurementUnits Units) { return Units == muCentimeters ? 4 : 8; }

double PrintableWidthInches(double PageWidthInches, double LeftMargin, double RightMargin)
{
    return std::max(0.0, PageWidthInches - LeftMargin - RightMargin);
}

double RulerExtent(bool PrinterWidth, double PrintableInches, int EditWidth, int PixelsPerInch,
                   TdaMeasurementUnits Units)
{
    if (PrinterWidth)
        return Units == muCentimeters ? PrintableInches * kCmPerInch : PrintableInches;
    // The 12 pixels are the drawing rectangle's 6-pixel inset on each side. At 96 pixels per inch,
    // an editing area 780 wide shows (780 − 12) / 96 = 8 inches.
    return std::max(0, EditWidth - 12) / RulerPixelsPerUnit(PixelsPerInch, Units);
}

int FitRulerWidth(int PixelsPerInch, double PrintableInches)
{
    return int(std::trunc(PixelsPerInch * PrintableInches)) + 12;
}

TRulerMarks RulerMarks(double Extent, double Ppu, int Steps, const QRect& DrawRect)
{
    TRulerMarks marks;
    const int L = DrawRect.left();
    const int T = DrawRect.top();
    const int B = DrawRect.bottom() + 1;   // the rectangle's bottom edge (exclusive)
    if (Extent <= 0 || Ppu <= 0 || Steps <= 0)
        return marks;
    const int last = int(std::trunc(Extent)) + 1;
    // i < Extent is the limit that binds, and whole units get a number but no tick. With Extent
    // 2.3 and 8 steps, i = 0 gives seven ticks, and i = 1 gives number 1 and seven ticks. Then i =
    // 2 gives number 2 and ticks at 2.125 and 2.25, and 2.375 ends it.
    for (int i = 0; i <= last && i < Extent; ++i) {
        if (i >= 1)
            marks.Numbers.push_back({i, i * Ppu + L});
        for (int j = 1; j < Steps; ++j) {
            const double at = i + double(j) / Steps;
            if (!(at < Extent))
                break;
            const int x = int(std::trunc(at * Ppu)) + L;
            // Steps / 2 is the half unit, so it gets the longer tick.
            if (j == Steps / 2)
                marks.Ticks.push_back({x, T + 7, B - 5});
            else
                marks.Ticks.push_back({x, T + 8, B - 7});
        }
    }
    return marks;
}

int RulerTwipsToPixels(int Twips, int PixelsPerInch)
{
    return int(std::lround(double(Twips) * PixelsPerInch / kTwipsPerInch));
}

int RulerPixelsToTwips(int Pixels, int PixelsPerInch)
{
    return PixelsPerInch > 0 ? int(std::lround(double(Pixels) * kTwipsPerInch / PixelsPerInch)) : 0;
}

void SetRulerMarkerRanges(TRulerMarkers& Markers, const QRect& DrawRect)
{
    for (TRulerMarker* m : {&Markers.LeftIndent, &Markers.RightIndent, &Markers.FirstLine}) {
        // A centre can reach exactly either edge: with left 6 and width 9, MinValue is 2, and that
        // left puts the centre at 6.
        m->MinValue = DrawRect.left() - m->Width / 2;
        m->MaxValue = RectRightEdge(DrawRect) - m->Width / 2;
    }
}

void PlaceRulerMarkers(TRulerMarkers& Markers, const QRect& DrawRect, int StartIndent, int Offset, int RightIndent,
                       int Ppi)
{
    const int L = DrawRect.left();
    SetCentre(Markers.FirstLine, L + RulerTwipsToPixels(StartIndent, Ppi));
    SetCentre(Markers.LeftIndent, L + RulerTwipsToPixels(StartIndent + Offset, Ppi));
    SetCentre(Markers.RightIndent, RectRightEdge(DrawRect) - RulerTwipsToPixels(RightIndent, Ppi));
}

void SnapRulerMarkers(TRulerMarkers& Markers, TRulerMarkerKind Dragged, const QRect& DrawRect, int Ppi,
                      TdaMeasurementUnits Units)
{
    const double ppu = RulerPixelsPerUnit(Ppi, Units);
    const int steps = RulerSteps(Units);
    const int L = DrawRect.left();
    const int R = RectRightEdge(DrawRect);
    // Left markers snap from the rectangle's left edge, the right marker (a right indent)
    // from its right edge; either way towards its edge.
    auto snapDistance = [&](int Pixels) {
        // Turns a pixel distance into thousandths of a unit and drops the part below one grid step
        // (125 or 250 thousandths), then rounds back to pixels. At 96 pixels per inch, 70 pixels
        // is 729, which snaps to 625 and comes back as 60.
        long long v = (long long)std::trunc(Pixels / ppu * 1000.0);
        v -= v % (1000 / steps);
        return int(std::lround(ppu * (double(v) / 1000.0)));
    };
    auto snapped = [&](const TRulerMarker& m) {
        if (&m == &Markers.RightIndent)
            return R - snapDistance(std::max(0, R - m.Centre()));
        return L + snapDistance(std::max(0, m.Centre() - L));
    };
    switch (Dragged) {
    case TRulerMarkerKind::LeftIndent:
        SetCentre(Markers.LeftIndent, std::min(snapped(Markers.LeftIndent), Markers.RightIndent.Centre() - 48));
        break;
    case TRulerMarkerKind::FirstLine:
        SetCentre(Markers.FirstLine, std::min(snapped(Markers.FirstLine), Markers.RightIndent.Centre() - 48));
        break;
    case TRulerMarkerKind::RightIndent: {
        const int further = std::max(Markers.LeftIndent.Centre(), Markers.FirstLine.Centre());
        SetCentre(Markers.RightIndent, std::max(snapped(Markers.RightIndent), further + 48));
        break;
    }
    }
}

TRulerIndents RulerMarkersToIndents(const TRulerMarkers& Markers, const QRect& DrawRect, int Ppi)
{
    const int L = DrawRect.left();
    const int first = RulerPixelsToTwips(Markers.FirstLine.Centre() - L, Ppi);
    const int left = RulerPixelsToTwips(Markers.LeftIndent.Centre() - L, Ppi);
    TRulerIndents r;
    r.StartIndent = first;
    // A left marker that sits left of the first-line marker gives a negative offset, and
    // PlaceRulerMarkers reads such an offset back the same way.
    r.Offset = left - first;
    r.RightIndent = std::max(0, RulerPixelsToTwips(RectRightEdge(DrawRect) - Markers.RightIndent.Centre(), Ppi));
    return r;
}

int TrackIconDragLeft(int Left, int PressX, int CursorX, int MinValue, int MaxValue)
{
    // With left 40, a press at 45 and the cursor at 60, the result is 55 before clamping.
    return Clamp(CursorX + Left - PressX, MinValue, MaxValue);
}
