#pragma once
// What a speed button draws where, without a window: the picture of its image strip for the
// button's state, and the rectangles of glyph and caption. A strip holds, from ImageIndex
// on: normal, disabled, pressed, hot (NumGlyphs says how many of them the button owns).
#include <QRect>
#include <QSize>

// The image of the strip for a state: disabled +1 (NumGlyphs > 1), else pressed +2
// (NumGlyphs > 2), else hot +3 (NumGlyphs > 3). -1 stays -1 (no glyph).
int SpeedButtonGlyphIndex(int ImageIndex, int NumGlyphs, bool Enabled, bool Pressed, bool MouseInside);

struct TSpeedButtonGeometry {
    QRect Content;        // the client rectangle inside the frame, after margin and press shift
    QRect Glyph;          // its top-left corner is where the glyph is drawn
    QRect Caption;        // the caption is centred in it on one line
    bool ShowCaption = false;
    int PressShift = 0;   // 2 framed, 1 flat (applied only while pressed)
};

struct TSpeedButtonLook {
    QRect Client;               // the button's client rectangle
    bool Flat = false;
    bool Pressed = false;
    int Margin = -1;            // -1 centres glyph and caption
    int Spacing = 4;
    QSize ImageSize;            // the image list's size; invalid when there is no list
    bool GlyphDrawn = false;    // an image list is set and the state's glyph index is not -1
    QSize CaptionSize;          // the caption's text width and height in the button's font
    bool CaptionShown = false;  // caption not empty and ShowText
};

// The framed look takes 2 pixels of frame off every side; the flat look draws its edge over
// the client rectangle without taking room.
TSpeedButtonGeometry SpeedButtonGeometry(const TSpeedButtonLook& Look);
