/*
 * Computes how far a bordered panel's frame, border width and borders reach inward, and where a
 * caption sits inside the rectangle that remains.
 */
#include "layout/PanelGeometry.h"

int BorderThickness(TFrameStyle style, int bevelWidth)
{
    switch (style) {
    case fsNone: return 0;
    case fsFlat: return 1;
    case fsStatus:
    case fsPopup: return bevelWidth;
    default: return 2;
    }
}

void AdjustBorderRect(QRect& rect, const TBorderSpec& spec, bool withBorderWidth)
{
    // The frame takes 1 pixel on its own sides, then come the border width on all four sides and
    // the outer and inner borders on BorderSides. With the defaults (fsRaised is 2), a 100 x 30
    // rectangle becomes 96 x 26.
    ShrinkSides(rect, spec.FrameSides, 1);
    if (withBorderWidth)
        ShrinkSides(rect, AllSides, spec.BorderWidth);
    ShrinkSides(rect, spec.BorderSides, BorderThickness(spec.BorderOuter, spec.BevelWidth));
    ShrinkSides(rect, spec.BorderSides, BorderThickness(spec.BorderInner, spec.BevelWidth));
}

QRect CaptionRect(QRect r, int textHeight, TAlignmentVertical alignment)
{
    int left = r.left() + 1, top = r.top(), right = RectRight(r), bottom = RectBottom(r);
    switch (alignment) {
    case avCenter:
        // Halving floors, so a caption taller than the panel stays centred on it.
        top = (bottom + top - textHeight) >> 1;
        bottom = top + textHeight;
        break;
    case avBottom:
        // The caption's bottom stays at the panel's bottom, with one pixel left below the text
        // height.
        top = bottom - textHeight - 1;
        break;
    case avTop:
        break;
    }
    return RectLTRB(left, top, right, bottom);
}
