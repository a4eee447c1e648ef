#pragma once
// A key typed into an edit whose field has a picture mask: the text with the key in place of
// the selection is rated and, when acceptable, taken with the rewritten text and a new
// caret. Works on the edit's state only, so edits and grid cells share it.
//
// Two scopes:
// - AtEnd (the key-press helper): only a key typed with the selection reaching the end of
//   the text is rated; anything else is left to the edit.
// - Anywhere (the masked edit and the grid's cell editor): the key may go anywhere. A key
//   that would pass MaxLength while lengthening the text is left to the edit's own limit;
//   a picture error in the middle of the text lets the key through, reported as failing.
// The caret after a key that leaves the text incomplete: at the end when the whole old text
// was selected; else moved by the growth of the text when nothing was selected, and
// otherwise by one (OnePastSelection) or by the growth as well (Growth, the cell editor).
#include <QString>

struct TPictureEditState {
    QString Text;
    int SelStart = 0;    // 0-based caret / selection start
    int SelLength = 0;
};

enum class TPictureKeyScope { AtEnd, Anywhere };
enum class TPictureCaretRule { OnePastSelection, Growth };

struct TPictureKeyOptions {
    bool AutoFill = true;
    TPictureKeyScope Scope = TPictureKeyScope::AtEnd;
    int MaxLength = 0;   // 0 = none; Anywhere only
    TPictureCaretRule IncompleteCaret = TPictureCaretRule::OnePastSelection;
};

struct TPictureKeyResult {
    bool Handled = false;     // the key was consumed (the edit must not insert it itself)
    bool Beep = false;        // the text cannot take the key
    TPictureEditState State;  // the edit's text and selection afterwards
    int Code = -1;            // the validator's answer (prComplete ...), -1 when not rated
    bool CheckValue = false;  // the edit reports the check (its OnCheckValue) with Passes
    bool Passes = true;
};

TPictureKeyResult PictureKeyPress(const TPictureEditState& Edit, const QString& Mask, QChar Key,
                                  const TPictureKeyOptions& Options);

// The key-press helper: scope AtEnd. Not handled for control characters (below a blank) or
// when the selection does not reach the end of the text; otherwise always handled.
TPictureKeyResult ApplyPictureToKeyPress(const TPictureEditState& Edit, const QString& Mask, bool AutoFill,
                                         QChar Key);

// The text a backspace at `caret` would leave: the character before the caret removed (a
// selection is not considered).
QString TextAfterBackspace(const QString& Text, int Caret);
