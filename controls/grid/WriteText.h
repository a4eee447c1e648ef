#pragma once
// WriteText: the one text writer of the grid and of the self-painting masked edit. It fills
// the cell with the brush and draws the text into a rectangle that depends on the
// alignment, optionally letting "&" mark a mnemonic, word-breaking, or ending a cut line
// with an ellipsis. Cell rectangles count Right and Bottom as one past the last pixel.
#include "platform/db/DbTypes.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

enum TWriteTextFlag : unsigned {
    wtPrefix = 1u << 0,       // "&" marks a mnemonic (otherwise shown as it is)
    wtEllipsis = 1u << 1,     // a cut line ends with "…"; no word-break
    wtWordBreak = 1u << 2,    // break lines at words when the cell holds more than one line
    wtKeepPixels = 1u << 3,   // leave what the cell shows under the text instead of filling it
};

// The text rectangle inside `cell`, as the alignment places it: left (DX, DY, W, H − 1),
// right (DX, DY, W − 2, H − 1), centre (0 when DX < 4 else 2, DY, W, H − 1), relative to
// the cell's corner.
QRect WriteTextRect(const QRect& cell, int dx, int dy, TAlignment alignment);
// Qt's text flags for the writer's flags; `holdsOneLine` drops the word-break.
int WriteTextQtFlags(unsigned flags, TAlignment alignment, bool holdsOneLine);

void WriteText(QPainter& p, const QRect& cell, int dx, unsigned flags, TAlignment alignment, const QString& text,
               int dy, const QFont& font, const QColor& fontColor, const QColor& brush);
