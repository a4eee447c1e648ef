#pragma once
// Arithmetic of the bordered panel: how far frame, borders and border width reach in, and
// where the caption goes. Plain functions, shared by the panel, the toolbar and the splitter.
#include "layout/Borders.h"

#include <QRect>

enum TAlignmentVertical { avTop, avCenter, avBottom };

// The border settings of a bordered panel.
struct TBorderSpec {
    TSides FrameSides;                 // black one-pixel frame
    TSides BorderSides = AllSides;     // sides the outer and inner borders are drawn on
    TFrameStyle BorderOuter = fsRaised;
    TFrameStyle BorderInner = fsNone;
    int BorderWidth = 0;
    int BevelWidth = 1;
};

// Thickness of one border of the given style: 0 for fsNone, 1 for fsFlat, BevelWidth for
// fsStatus and fsPopup, 2 for the others.
int BorderThickness(TFrameStyle style, int bevelWidth);

// Shrinks rect by the frame, (with withBorderWidth) the border width on all four sides, the
// outer border and the inner border.
void AdjustBorderRect(QRect& rect, const TBorderSpec& spec, bool withBorderWidth);

// The rectangle a caption of the given text height is drawn in, inside the panel's
// remaining rectangle r (whose left edge moves in by one first).
QRect CaptionRect(QRect r, int textHeight, TAlignmentVertical alignment);
