/*
 * Implements the item-line helpers and typing rules the combo box calls. Each line splits at its
 * first TAB into a display text and a stored value, and the free functions search the lines by
 * stored value, by display text or by a display-text prefix. TComboItemIndex caches two maps:
 * case-folded first characters to ascending line numbers, and case-folded display texts to their
 * first line. Update rebuilds both only when the list's revision or count differs from what it
 * recorded. TListTypeAhead keeps the open list's prefix between keystrokes, timed by the tick
 * count the caller passes.
 */
#include "controls/combo/ComboItems.h"

#include <algorithm>

QStringView ItemDisplayText(const QString& Line)
{
    const qsizetype tab = Line.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QStringView(Line) : QStringView(Line).left(tab);
}

bool ItemHasStoredValue(const QString& Line) { return Line.contains(QLatin1Char('\t')); }

QStringView ItemStoredValue(const QString& Line)
{
    const qsizetype tab = Line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return QStringView();
    // Worked example: for "Red\tR1\tx", tab is 3 and next is 6, so rest is "R1\tx" and
    // rest.left(6-3-1 = 2) gives "R1"; anything after a second TAB is dropped.
    const qsizetype next = Line.indexOf(QLatin1Char('\t'), tab + 1);
    const QStringView rest = QStringView(Line).mid(tab + 1);
    return next < 0 ? rest : rest.left(next - tab - 1);
}

int IndexOfStoredValue(const TStringList& Items, const QString& Value)
{
    const int n = Items.Count();
    for (int i = 0; i < n; ++i) {
        const QString& line = Items[i];
        // The TAB check matters: a line without one yields an empty view, so an empty Value would
        // otherwise match every untabbed line.
        if (ItemHasStoredValue(line) && ItemStoredValue(line) == Value)
            return i;
    }
    return -1;
}

int IndexOfDisplayText(const TStringList& Items, const QString& Text)
{
    const int n = Items.Count();
    for (int i = 0; i < n; ++i)
        if (ItemDisplayText(Items[i]).compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ValueToDisplay(const TStringList& Items, bool MapList, const QString& Value)
{
    if (!MapList)
        return Value;
    // An empty value shows empty text at once, instead of the display text of a line such as "A\t"
    // whose stored value is empty.
    if (Value.isEmpty())
        return QString();
    const int i = IndexOfStoredValue(Items, Value);
    return i < 0 ? QString() : ItemDisplayText(Items[i]).toString();
}

QString DisplayToValue(const TStringList& Items, bool MapList, const QString& Text)
{
    if (!MapList)
        return Text;
    // Unlike IndexOfDisplayText this match is case-sensitive, and a matching line with no TAB
    // answers an empty stored value.
    const int n = Items.Count();
    for (int i = 0; i < n; ++i)
        if (ItemDisplayText(Items[i]) == Text)
            return ItemStoredValue(Items[i]).toString();
    return QString();
}

QString PredictTypedText(const QString& Text, int SelStart, int SelLength, QChar Ch)
{
    const int n = int(Text.size());
    const int start = qBound(0, SelStart, n);
    // Both ends are clamped into the text and a negative length counts as zero. Example: Text
    // "abcd", SelStart 1, SelLength 2, Ch 'x' gives start 1, end 3 and the result "axd".
    const int end = qBound(start, start + qMax(0, SelLength), n);
    return Text.left(start) + Ch + Text.mid(end);
}

int FindDisplayPrefix(const TStringList& Items, const QString& Prefix, int Start)
{
    const int n = Items.Count();
    if (n == 0)
        return -1;
    if (Start < 0 || Start >= n)
        Start = 0;
    for (int k = 0; k < n; ++k) {
        // The modulo wraps around, so with five lines and Start 2 the lines are tried in the order
        // 2, 3, 4, 0, 1.
        const int i = (Start + k) % n;
        if (ItemDisplayText(Items[i]).startsWith(Prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

namespace {
// Keys are case-folded UTF-16 units, so 'a' and 'A' share one bucket of FByFirst.
char16_t FoldedKey(QChar Ch) { return Ch.toCaseFolded().unicode(); }
} // namespace

void TComboItemIndex::Update(const TStringList& Items)
{
    // A rebuild happens only when the lines have changed; the count check also catches a change
    // that leaves the revision equal.
    if (FBuilt && FRevision == Items.Revision() && FCount == Items.Count())
        return;
    FByFirst.clear();
    FByText.clear();
    const int n = Items.Count();
    FByText.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QStringView display = ItemDisplayText(Items[i]);
        // A line with an empty display text gets no first-character bucket, but it still enters
        // FByText under the empty key.
        if (!display.isEmpty())
            FByFirst[FoldedKey(display.front())].push_back(i);
        QString key = display.toString().toCaseFolded();
        if (!FByText.contains(key))   // the first line of a text answers
            FByText.insert(std::move(key), i);
    }
    FBuilt = true;
    FRevision = Items.Revision();
    FCount = n;
}

const std::vector<int>* TComboItemIndex::Candidates(QChar Ch) const
{
    // Halves of surrogate pairs fold as whole characters: those take the plain search.
    if (Ch.isSurrogate())
        return nullptr;
    // A character with no lines answers this static empty list, not null, so FindPrefix reports no
    // match instead of falling back to the plain search.
    static const std::vector<int> none;
    const auto it = FByFirst.constFind(FoldedKey(Ch));
    return it == FByFirst.constEnd() ? &none : &*it;
}

int TComboItemIndex::FindPrefix(const TStringList& Items, const QString& Prefix, int Start)
{
    // An empty prefix has no first character to look up, so the plain circular search handles it.
    if (Prefix.isEmpty())
        return FindDisplayPrefix(Items, Prefix, Start);
    Update(Items);
    const std::vector<int>* list = Candidates(Prefix.front());
    if (!list)
        return FindDisplayPrefix(Items, Prefix, Start);
    const int n = Items.Count();
    if (Start < 0 || Start >= n)
        Start = 0;
    // Each bucket is ascending, so lower_bound finds the first candidate at or after Start. The
    // two loops keep FindDisplayPrefix's circular order: with candidates {1,4,7} and Start 5, the
    // order is 7, then 1, then 4.
    const auto from = std::lower_bound(list->begin(), list->end(), Start);
    for (auto it = from; it != list->end(); ++it)
        if (ItemDisplayText(Items[*it]).startsWith(Prefix, Qt::CaseInsensitive))
            return *it;
    for (auto it = list->begin(); it != from; ++it)
        if (ItemDisplayText(Items[*it]).startsWith(Prefix, Qt::CaseInsensitive))
            return *it;
    return -1;
}

int TComboItemIndex::IndexOfDisplayText(const TStringList& Items, const QString& Text)
{
    Update(Items);
    // The text is folded the same way as the keys, so the lookup ignores case; a text no line has
    // answers -1.
    return FByText.value(Text.toCaseFolded(), -1);
}

QChar CycleCharOfKey(int Key)
{
    // Example: key 0x63 gives '0' + 3, which is '3'.
    if (Key >= 0x60 && Key <= 0x69)
        return QChar(u'0' + (Key - 0x60));
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z'))
        return QChar(Key);
    return QChar();
}

int NextItemByFirstLetter(const TStringList& Items, QChar Ch, int Current)
{
    const int n = Items.Count();
    if (n == 0 || Ch.isNull())
        return -1;
    const int start = Current < 0 || Current >= n ? 0 : Current + 1;
    const QString prefix(Ch);
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        if (ItemDisplayText(Items[i]).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool TListTypeAhead::Type(QChar Ch, qint64 Now, bool OwnerDraw, const QString& EditText, int SelStart, int SelLength)
{
    const ushort k = Ch.unicode();
    // Backspace and Esc clear the prefix and return false, so no new search is asked for.
    if (k == 8 || k == 27) {
        FPrefix.clear();
        return false;
    }
    // Other control codes and characters above 255 leave the prefix, FTyped and FLastTick
    // untouched.
    if (k < 32 || k > 255)
        return false;
    if (OwnerDraw) {
        // The pause is measured only once a character has been typed, so the first keystroke is
        // never judged against the initial zero tick.
        if (FTyped && Now - FLastTick > TypeAheadWindowMs)
            FPrefix.clear();
    }
    else
        FPrefix = EditText;
    FTyped = true;
    FLastTick = Now;
    // A prefix already at the limit stays as it is, but the keystroke still updates the timer and
    // asks for a search.
    if (FPrefix.size() < MaxTypeAheadLength) {
        // Owner-drawn lists have no edit text to type into: the character goes at the end of
        // what was typed so far. Otherwise the prefix is what the edit will show.
        FPrefix = OwnerDraw ? FPrefix + Ch : PredictTypedText(EditText, SelStart, SelLength, Ch);
        // In the edit styles the predicted text can already exceed the limit, so it is cut back
        // here.
        if (FPrefix.size() > MaxTypeAheadLength)
            FPrefix.truncate(MaxTypeAheadLength);
    }
    return true;
}
