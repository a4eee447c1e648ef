#pragma once
// The navigator's default glyphs: one image list shared by every navigator, 18 x 18, two
// pictures per style but nbsCustom in style order (style s: 2s enabled, 2s + 1 disabled),
// read from the pictures "DA_DBN_" + upper-case short style name + "_ENABLED" / "_DISABLED".
#include "controls/navigator/NavTypes.h"

class TImageList;

// Built at first use; lives until the program ends.
TImageList* NavDefaultGlyphs();
// The resource name of a style's picture: "DA_DBN_PRIORPAGE_ENABLED".
QString NavGlyphResourceName(TdaNavButtonStyle Style, bool Enabled);
