#pragma once
// The combo box's items as plain functions: each line is a display text, or with MapList
// a display text, a TAB and the stored value the field holds. Also the typing rules over
// the items: completion of a typed prefix, first-letter cycling, and the open list's
// typed prefix with its time window. No windows here; the combo box calls these.
#include "platform/StringList.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

// The display text of a line: up to its first TAB (the whole line without one).
QStringView ItemDisplayText(const QString& Line);
// The stored value of a line: its second TAB item (between the first TAB and the next one
// or the end); empty when the line has no TAB.
QStringView ItemStoredValue(const QString& Line);
bool ItemHasStoredValue(const QString& Line);

// With MapList the display text of the first line whose stored value equals Value exactly
// (an empty value, or a value no line holds, shows an empty text); without, Value itself.
QString ValueToDisplay(const TStringList& Items, bool MapList, const QString& Value);
// With MapList the stored value of the first line whose display text equals Text exactly
// (empty when none); without, Text itself.
QString DisplayToValue(const TStringList& Items, bool MapList, const QString& Text);
// First line whose stored value equals Value exactly (lines without a TAB hold none); -1.
int IndexOfStoredValue(const TStringList& Items, const QString& Value);
// First line whose display text equals Text (case-insensitive, as the list compares); -1.
int IndexOfDisplayText(const TStringList& Items, const QString& Text);

// The same searches as FindDisplayPrefix and IndexOfDisplayText through an index of the
// lines by the first character of their display text (ignoring case), built at the first
// search and again whenever the lines have changed (their revision). Over long lists a
// keystroke then looks only at the lines that begin with the right character.
class TComboItemIndex {
public:
    int FindPrefix(const TStringList& Items, const QString& Prefix, int Start);
    int IndexOfDisplayText(const TStringList& Items, const QString& Text);

private:
    void Update(const TStringList& Items);
    // The lines whose display text begins with Ch (ignoring case), ascending; null when the
    // character cannot be looked up this way.
    const std::vector<int>* Candidates(QChar Ch) const;

    bool FBuilt = false;
    quint64 FRevision = 0;
    int FCount = 0;
    QHash<char16_t, std::vector<int>> FByFirst;
    QHash<QString, int> FByText;   // case-folded display text -> its first line
};

// The text a typed character will produce: the text before the selection, the character,
// the text after the selection.
QString PredictTypedText(const QString& Text, int SelStart, int SelLength, QChar Ch);

// Starting at Start (0 when negative or past the end) and trying every line once in
// circular order: the first line whose display text begins with Prefix, ignoring case.
// -1 when none (and for an empty list).
int FindDisplayPrefix(const TStringList& Items, const QString& Prefix, int Start);

// The character a key cycles by: letters and digits are their own code, the numeric-pad
// keys 96..105 the digits 0..9; a null character for other keys.
QChar CycleCharOfKey(int Key);
// First-letter cycling: starting after Current and trying every line once in circular
// order, the first line whose display text begins with Ch, ignoring case; -1 when none.
int NextItemByFirstLetter(const TStringList& Items, QChar Ch, int Current);

// The prefix typed into the open list. Backspace and Esc clear it. In the owner-draw styles
// the characters add up while each follows the previous one within TypeAheadWindowMs
// (a pause starts a new prefix); in the other styles the prefix is the text the edit will
// hold after the character. It never grows past MaxTypeAheadLength characters.
class TListTypeAhead {
public:
    static constexpr qint64 TypeAheadWindowMs = 1500;
    static constexpr int MaxTypeAheadLength = 32;

    // Applies a typed character (8 and 27 clear; 32..255 type) at the tick count Now.
    // EditText, SelStart and SelLength are the combo's edit. Answers whether the list should
    // search again for Prefix().
    bool Type(QChar Ch, qint64 Now, bool OwnerDraw, const QString& EditText, int SelStart, int SelLength);
    const QString& Prefix() const { return FPrefix; }
    void Clear() { FPrefix.clear(); }

private:
    QString FPrefix;
    qint64 FLastTick = 0;
    bool FTyped = false;
};
