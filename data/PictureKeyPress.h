#pragma once
// A key typed into an edit whose field has a picture mask: the text with the key in place of
// the selection is rated and, when acceptable, taken with the rewritten text and a new
// caret. Works on the edit's state only, so edits and grid cells share it.
#include <QString>

struct TPictureEditState {
    QString Text;
    int SelStart = 0;    // 0-based caret / selection start
    int SelLength = 0;
};

struct TPictureKeyResult {
    bool Handled = false;   // the key was consumed (the edit must not insert it itself)
    bool Beep = false;      // the text cannot take the key
    TPictureEditState State;
};

// Not handled for control characters (below a blank) or when the selection does not reach
// the end of the text; otherwise always handled.
TPictureKeyResult ApplyPictureToKeyPress(const TPictureEditState& Edit, const QString& Mask, bool AutoFill,
                                         QChar Key);
