#pragma once
// Find and replace over plain text, as a state machine the rich-text control drives: given
// the text, the selection, the search state (origin and wrapped flag) and the dialog's
// options, it answers the edits to make, the new selection, the new state and whether the
// search ran out of matches. It never touches a window, so every case is a table row.
//
// A search goes forward from the caret to the end, then wraps once to the start and stops at
// the origin (where the dialog was opened): a match at or after the origin after the wrap
// counts as none. A match is searched from the end of the selection (from the caret when
// nothing is selected), so a match at the caret is found and a selected match is skipped.
#include <QList>
#include <QString>

// The find and replace dialog's options.
enum TFindOption : unsigned {
    frMatchCase = 1u << 0,
    frWholeWord = 1u << 1,
    frReplace = 1u << 2,      // the Replace button was pressed
    frReplaceAll = 1u << 3,   // the Replace All button was pressed: replace up to the origin
    frHideUpDown = 1u << 4,   // no direction choice (the search always goes down)
};
using TFindOptions = unsigned;

struct TFindState {
    int Origin = 0;        // where the search began
    bool Wrapped = false;  // the search went past the end and restarted at 0
    bool operator==(const TFindState&) const = default;
};

// Replace Length characters at Start (positions at the time of this edit) by Text.
struct TFindEdit {
    int Start = 0;
    int Length = 0;
    QString Text;
    bool operator==(const TFindEdit&) const = default;
};

struct TFindResult {
    QList<TFindEdit> Edits;   // in order; each applies to the text the previous left
    int SelStart = 0;
    int SelLength = 0;
    TFindState State;
    bool NoMoreMatches = false;
    QString Text;             // the text after the edits
};

// One Find Next (Replacing false) or Replace / Replace All (Replacing true).
TFindResult FindReplace(const QString& Text, int SelStart, int SelLength, TFindState State, TFindOptions Options,
                        const QString& FindText, bool Replacing, const QString& Replacement);

// The first match of FindText at or after From, or -1 (matching case and whole words as the
// options say; a word is letters, digits and underscores).
int FindTextIn(const QString& Text, const QString& FindText, int From, TFindOptions Options);

// The text a find dialog opens with: the selection unless it is empty or holds a line break,
// else the last search text.
QString InitialFindText(const QString& Selection, const QString& LastSearch);
