#pragma once
// TdaRulerPanel: the editor window's ruler over the editing area. It draws a white strip with
// a sunken frame, numbers at every inch or centimetre and ticks between them (8 per inch, 4
// per centimetre), and carries three indent markers: the first-line marker on the top edge,
// the left-indent and right-indent markers on the bottom edge. Dragging a marker snaps it to
// the grid and sets the current paragraph's indents (RulerMath.h has the arithmetic).
#include "controls/richeditor/RulerMath.h"
#include "controls/richeditor/TrackIcon.h"
#include "layout/LxPanel.h"

#include <QPointer>

class TdaCustomRichEdit;

class TdaRulerPanel : public TLxPanel {
    Q_OBJECT
public:
    explicit TdaRulerPanel(QWidget* Parent = nullptr);

    // The editing control whose paragraphs the ruler shows; its screen pixels per inch are
    // the ruler's scale.
    void SetEditor(TdaCustomRichEdit* Editor);
    TdaCustomRichEdit* Editor() const { return FEditor; }
    int PixelsPerInch() const;

    // The drawing rectangle: 6 and 4 pixels inside the panel's edges.
    QRect DrawRect() const { return FDrawRect; }
    void ComputeDrawRect();

    TdaTrackIcon* LeftIndentMarker() const { return FLeftMarker; }
    TdaTrackIcon* RightIndentMarker() const { return FRightMarker; }
    TdaTrackIcon* FirstLineMarker() const { return FFirstMarker; }

    // The markers' ranges from the drawing rectangle; the right marker's MaxValue is also
    // where a right indent of 0 sits.
    void UpdateMarkerRanges();
    // Width fitted to the printed page's printable width (rewPrinterSize).
    void FitRulerToPage();
    // The markers from the editing control's current paragraph.
    void UpdateRulerMarkers();
    // The end of a marker's drag: snap it, then set the paragraph's start indent and offset
    // (left markers) or right indent (right marker).
    void ApplyRulerMarker(TdaTrackIcon* Marker);

    void Paint(QPainter& Canvas) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TRulerMarkers ReadMarkers() const;
    void WriteMarkers(const TRulerMarkers& Markers);

    QPointer<TdaCustomRichEdit> FEditor;
    QRect FDrawRect;
    TdaTrackIcon* FLeftMarker;
    TdaTrackIcon* FRightMarker;
    TdaTrackIcon* FFirstMarker;
};
