/*
 * Works out which glyph of a speed button's image strip fits its state, and where the glyph and
 * caption go inside the client rectangle; paintEvent calls both pure functions on each repaint.
 */
#include "controls/navigator/SpeedButtonLayout.h"

int SpeedButtonGlyphIndex(int ImageIndex, int NumGlyphs, bool Enabled, bool Pressed, bool MouseInside)
{
    if (ImageIndex == -1)
        return -1;
    // Disabled beats pressed, which beats hover; each state has its own image only when NumGlyphs
    // reaches it. Example: ImageIndex 4 with NumGlyphs 2 gives 5 when disabled and 4 when pressed.
    if (!Enabled)
        return NumGlyphs > 1 ? ImageIndex + 1 : ImageIndex;
    if (Pressed)
        return NumGlyphs > 2 ? ImageIndex + 2 : ImageIndex;
    if (MouseInside)
        return NumGlyphs > 3 ? ImageIndex + 3 : ImageIndex;
    return ImageIndex;
}

namespace {
// The rectangle shrunk on both sides to Size, half of the difference (rounded toward zero)
// taken from the left and top.
QRect Centred(const QRect& r, QSize size)
{
    // Example: width 21 holding width 18 starts at left + 1.
    const int left = r.left() + (r.width() - size.width()) / 2;
    const int top = r.top() + (r.height() - size.height()) / 2;
    return QRect(left, top, size.width(), size.height());
}
} // namespace

TSpeedButtonGeometry SpeedButtonGeometry(const TSpeedButtonLook& Look)
{
    TSpeedButtonGeometry g;
    QRect r = Look.Client;
    g.PressShift = Look.Flat ? 1 : 2;
    if (!Look.Flat)
        r.adjust(2, 2, -2, -2);   // inside the push-button frame
    if (Look.Margin != -1)
        r.translate(Look.Margin, Look.Margin);
    if (Look.Pressed)
        r.translate(g.PressShift, g.PressShift);
    g.Content = r;

    QRect glyph = (Look.Margin == -1 && Look.ImageSize.isValid()) ? Centred(r, Look.ImageSize) : r;
    if (glyph.width() % 2 != 0)
        glyph.translate(1, 0);
    glyph.translate(0, 1);

    g.ShowCaption = Look.CaptionShown;
    // The glyph moves up and the caption down by half the caption height plus half the spacing:
    // height 13 and spacing 4 give 8.
    const int captionShift = Look.CaptionSize.height() / 2 + Look.Spacing / 2;
    if (g.ShowCaption)
        glyph.translate(0, -captionShift);
    g.Glyph = glyph;

    QRect caption = Look.Margin == -1 ? Centred(r, Look.CaptionSize) : r;
    if (Look.GlyphDrawn)
        caption.translate(0, captionShift);
    g.Caption = caption;
    return g;
}
