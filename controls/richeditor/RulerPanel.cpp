/*
 * A panel that owns three drag markers and keeps them in step with the editing control's current
 * paragraph. ComputeDrawRect runs at construction and on every resize and sets the drawing
 * rectangle, the markers' heights and their ranges. UpdateRulerMarkers moves the markers from the
 * paragraph's indents. A finished drag comes back through ApplyRulerMarker, which snaps the
 * markers, moves them and writes the indents to the control. The markers' own positions are the
 * only marker state, and ReadMarkers and WriteMarkers copy them to and from RulerMath's structs.
 */
#include "controls/richeditor/RulerPanel.h"

#include "controls/richedit/CustomRichEdit.h"

#include <QPainter>
#include <cmath>

TdaRulerPanel::TdaRulerPanel(QWidget* Parent) : TLxPanel(Parent)
{
    setObjectName(QStringLiteral("Ruler"));
    SetBorderOuter(fsNone);
    SetBorderInner(fsNone);
    // The markers are children of the panel, so they are deleted with it. Each one reports the end
    // of its drag to ApplyRulerMarker, passing itself as Sender.
    auto marker = [this](const char* Name, const char* Bitmap) {
        auto* m = new TdaTrackIcon(this);
        m->setObjectName(QLatin1String(Name));
        m->SetBitmapName(QLatin1String(Bitmap));
        m->OnEndDrag = [this](TdaTrackIcon* Sender) { ApplyRulerMarker(Sender); };
        return m;
    };
    FLeftMarker = marker("LeftIndentMarker", "daRulerUp");
    FRightMarker = marker("RightIndentMarker", "daRulerUp");
    FFirstMarker = marker("FirstLineMarker", "daRulerDown");
    // Must run after the markers exist, since it moves them and sets their ranges.
    ComputeDrawRect();
}

void TdaRulerPanel::SetEditor(TdaCustomRichEdit* Editor)
{
    FEditor = Editor;
    update();
}

// FEditor is a QPointer, so once the control is destroyed this falls back to 96.
int TdaRulerPanel::PixelsPerInch() const { return FEditor ? FEditor->ScreenPixelsPerInch() : 96; }

void TdaRulerPanel::ComputeDrawRect()
{
    // Insets 6 pixels left and right and 4 top and bottom: a 636×25 panel gives x 6 to 629 (624
    // wide) and y 4 to 20.
    FDrawRect = QRect(QPoint(6, 4), QPoint(width() - 6 - 1, height() - 4 - 1));
    for (TdaTrackIcon* m : {FLeftMarker, FRightMarker})
        m->move(m->x(), FDrawRect.bottom() + 1 - m->height() + 4);
    FFirstMarker->move(FFirstMarker->x(), FDrawRect.top() - 2);
    UpdateMarkerRanges();
}

void TdaRulerPanel::resizeEvent(QResizeEvent* event)
{
    TLxPanel::resizeEvent(event);
    ComputeDrawRect();
}

void TdaRulerPanel::UpdateMarkerRanges()
{
    TRulerMarkers m = ReadMarkers();
    SetRulerMarkerRanges(m, FDrawRect);
    for (auto [icon, marker] : {std::pair{FLeftMarker, &m.LeftIndent}, std::pair{FRightMarker, &m.RightIndent},
                                std::pair{FFirstMarker, &m.FirstLine}}) {
        icon->SetMinValue(marker->MinValue);
        icon->SetMaxValue(marker->MaxValue);
    }
}

TRulerMarkers TdaRulerPanel::ReadMarkers() const
{
    auto read = [](const TdaTrackIcon* icon) {
        TRulerMarker m;
        m.Left = icon->x();
        m.Width = icon->width();
        m.MinValue = icon->MinValue();
        m.MaxValue = icon->MaxValue();
        return m;
    };
    // The brace order must match TRulerMarkers' members: LeftIndent, RightIndent, FirstLine.
    return {read(FLeftMarker), read(FRightMarker), read(FFirstMarker)};
}

void TdaRulerPanel::WriteMarkers(const TRulerMarkers& M)
{
    FLeftMarker->move(M.LeftIndent.Left, FLeftMarker->y());
    FRightMarker->move(M.RightIndent.Left, FRightMarker->y());
    FFirstMarker->move(M.FirstLine.Left, FFirstMarker->y());
}

void TdaRulerPanel::FitRulerToPage()
{
    if (!FEditor)
        return;
    // Adding 12 leaves a drawing rectangle exactly PrinterLineWidth wide, as FitRulerWidth does.
    resize(FEditor->PrinterLineWidth() + 12, height());
    ComputeDrawRect();
}

void TdaRulerPanel::UpdateRulerMarkers()
{
    if (!FEditor)
        return;
    int offset = 0, right = 0, start = 0;
    // GetIndents fills offset, right and start in that order, while PlaceRulerMarkers takes start,
    // offset and right.
    FEditor->GetIndents(offset, right, start);
    TRulerMarkers m = ReadMarkers();
    PlaceRulerMarkers(m, FDrawRect, start, offset, right, PixelsPerInch());
    WriteMarkers(m);
}

void TdaRulerPanel::ApplyRulerMarker(TdaTrackIcon* Marker)
{
    if (!FEditor)
        return;
    const TRulerMarkerKind kind = Marker == FRightMarker   ? TRulerMarkerKind::RightIndent
                                  : Marker == FFirstMarker ? TRulerMarkerKind::FirstLine
                                                           : TRulerMarkerKind::LeftIndent;
    TRulerMarkers m = ReadMarkers();
    SnapRulerMarkers(m, kind, FDrawRect, PixelsPerInch(), FEditor->MeasurementUnits());
    // The snapped positions are written back before the indents are read, so the paragraph matches
    // where the markers now show.
    WriteMarkers(m);
    const TRulerIndents indents = RulerMarkersToIndents(m, FDrawRect, PixelsPerInch());
    // The right marker sets only the right indent. A left marker sets start indent and offset
    // together, and the value of the marker not dragged reads back unchanged because placing and
    // reading are inverse.
    if (kind == TRulerMarkerKind::RightIndent)
        FEditor->SetParaFormat(pmRightIndent, QString(), false, 0, indents.RightIndent, 0, 0, {}, 0, 0, 0, 0);
    else
        FEditor->SetParaFormat(pmStartIndent | pmOffset, QString(), false, indents.StartIndent, 0, indents.Offset, 0,
                               {}, 0, 0, 0, 0);
}

void TdaRulerPanel::Paint(QPainter& Canvas)
{
    TLxPanel::Paint(Canvas);
    const QPalette& pal = palette();
    const int L = FDrawRect.left(), T = FDrawRect.top();
    const int R = FDrawRect.right() + 1, B = FDrawRect.bottom() + 1;
    Canvas.fillRect(QRect(QPoint(L, T), QPoint(R - 1, B - 1)), Qt::white);
    auto line = [&](const QColor& c, QPoint a, QPoint b, QPoint d) {
        Canvas.setPen(c);
        Canvas.drawLine(a, b);
        Canvas.drawLine(b, d);
    };
    // Dark and then black lines on the left and top, with button-colour and then light lines on
    // the bottom and right, give the white strip a sunken frame.
    line(pal.color(QPalette::Dark), {L - 1, B}, {L - 1, T}, {R + 1, T});
    line(Qt::black, {L, B}, {L, T + 1}, {R + 1, T + 1});
    line(pal.color(QPalette::Button), {L - 1, B}, {R + 1, B}, {R + 1, T});
    line(pal.color(QPalette::Light), {L - 1, B + 1}, {R + 2, B + 1}, {R + 2, T});

    const TdaMeasurementUnits units = FEditor ? FEditor->MeasurementUnits() : muInches;
    const int ppi = PixelsPerInch();
    const bool printer = FEditor && FEditor->EditWidth() == rewPrinterSize;
    // In printer-width mode the extent is the printable line width in inches: the control's pixel
    // line width divided by the scale.
    const double printable = FEditor ? double(FEditor->PrinterLineWidth()) / ppi : 0.0;
    const int editWidth = FEditor ? FEditor->width() : width();
    const double ppu = RulerPixelsPerUnit(ppi, units);
    const TRulerMarks marks = RulerMarks(RulerExtent(printer, printable, editWidth, ppi, units), ppu,
                                         RulerSteps(units), FDrawRect);
    Canvas.setPen(Qt::black);
    QFont small = font();
    // The number font is 6 pixels shorter than the rectangle and at least 7 pixels: a 17-pixel
    // rectangle gives 11.
    small.setPixelSize(std::max(7, FDrawRect.height() - 6));
    Canvas.setFont(small);
    const QFontMetrics fm(small);
    for (const TRulerNumber& n : marks.Numbers) {
        const QString text = QString::number(n.Value);
        const int x = int(std::trunc(n.CentreX - fm.horizontalAdvance(text) / 2));
        Canvas.drawText(x, T + 3 + fm.ascent() - 2, text);
    }
    for (const TRulerTick& t : marks.Ticks)
        Canvas.drawLine(t.X, t.Top, t.X, t.Bottom);
}
