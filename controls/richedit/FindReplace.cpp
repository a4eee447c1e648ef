/*
 * Implements plain-text find and replace over a TWorkText, which keeps the already processed text,
 * replacements included, in FDone and reads the rest from FRest starting at FPos. FindReplace
 * loops: it replaces the selection when that selection is exactly a match, searches from the end
 * of the selection, wraps once to 0 with matches capped at the origin, and then returns the new
 * selection or, for Replace All, goes round again. FindTextIn runs a single search, and
 * InitialFindText picks the dialog's opening text. The cached QStringMatcher is rebuilt only when
 * the pattern or the case sensitivity changes.
 */
#include "controls/richedit/FindReplace.h"

#include <QStringMatcher>

#include <algorithm>
#include <optional>

namespace {

// Combining marks count as word characters, so an accent does not end a word.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark(); }

// The text while a Replace All runs through it: the part already passed (with its
// replacements) and the rest of the source, so replacing at increasing positions costs the
// length of the text once, not once per replacement.
class TWorkText {
public:
    explicit TWorkText(const QString& Text) : FRest(Text) {}

    // Example: FDone "ab", FRest "xyz12" and FPos 2 give 2 + 5 - 2 = 5 characters, "abz12".
    int Length() const { return int(FDone.size() + FRest.size() - FPos); }
    QChar At(int I) const { return I < FDone.size() ? FDone[I] : FRest[FPos + (I - FDone.size())]; }

    // Whether What matches at I (case and whole words as the options say).
    bool MatchesAt(const QString& What, int I, TFindOptions Options)
    {
        const qsizetype n = What.size();
        if (I < FDone.size())
            Flatten();
        const qsizetype at = FPos + (I - FDone.size());
        // A match that would run past the end of the text fails.
        if (at < FPos || at + n > FRest.size())
            return false;
        const Qt::CaseSensitivity cs = (Options & frMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (QStringView(FRest).mid(at, n).compare(What, cs) != 0)
            return false;
        return !(Options & frWholeWord) || IsWholeWord(What, I);
    }

    int Find(const QString& What, int From, TFindOptions Options)
    {
        if (From < FDone.size())
            Flatten();
        const Qt::CaseSensitivity cs = (Options & frMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        qsizetype at = FPos + (From - FDone.size());
        for (;;) {
            // The matcher is kept across the searches of one Replace All run.
            if (!FMatcher || FMatcher->pattern() != What || FMatcher->caseSensitivity() != cs)
                FMatcher.emplace(What, cs);
            at = FMatcher->indexIn(FRest, at);
            if (at < 0)
                return -1;
            const int pos = int(FDone.size() + (at - FPos));
            if (!(Options & frWholeWord) || IsWholeWord(What, pos))
                return pos;
            // A match that fails the whole-word test is skipped one character on, so overlapping
            // candidates are still tried.
            ++at;
        }
    }

    bool IsWholeWord(const QString& What, int Pos) const
    {
        const qsizetype n = What.size();
        // A boundary matters only where the searched text's own edge is a word character:
        // searching "-x" still matches inside "a-x".
        const bool startOk = Pos == 0 || !IsWordChar(At(Pos - 1)) || !IsWordChar(What.front());
        const bool endOk = Pos + n >= Length() || !IsWordChar(At(int(Pos + n))) || !IsWordChar(What.back());
        return startOk && endOk;
    }

    void Replace(int Start, int Count, const QString& With)
    {
        if (Start < FDone.size())
            Flatten();
        const qsizetype from = FPos + (Start - FDone.size());
        // Example: with FPos 0, Replace(4, 3, "dog") on "the cat sat" appends "the " and "dog" to
        // FDone and sets FPos to 7.
        FDone.append(QStringView(FRest).mid(FPos, from - FPos));
        FDone.append(With);
        FPos = from + Count;
    }

    QString Text() const
    {
        QString all = FDone;
        all.append(QStringView(FRest).mid(FPos));
        return all;
    }

private:
    void Flatten()
    {
        FRest = Text();
        FDone.clear();
        FPos = 0;
    }

    QString FDone;
    QString FRest;
    qsizetype FPos = 0;
    std::optional<QStringMatcher> FMatcher;   // set up once for a run of searches
};

}  // namespace

int FindTextIn(const QString& Text, const QString& FindText, int From, TFindOptions Options)
{
    // Empty search text or an out-of-range From finds nothing; From equal to the length is allowed
    // and finds nothing.
    if (FindText.isEmpty() || From < 0 || From > Text.size())
        return -1;
    TWorkText work(Text);
    return work.Find(FindText, From, Options);
}

QString InitialFindText(const QString& Selection, const QString& LastSearch)
{
    const bool lineBreak = Selection.contains(QLatin1Char('\n')) || Selection.contains(QLatin1Char('\r')) ||
                           Selection.contains(QChar(0x2029)) || Selection.contains(QChar(0x2028));
    return Selection.isEmpty() || lineBreak ? LastSearch : Selection;
}

TFindResult FindReplace(const QString& Text, int SelStart, int SelLength, TFindState State, TFindOptions Options,
                        const QString& FindText, bool Replacing, const QString& Replacement)
{
    TFindResult r;
    TWorkText work(Text);
    // Clamping keeps a stale selection inside the text: SelStart 50 on 10 characters becomes 10,
    // with length 0.
    int selStart = std::clamp(SelStart, 0, int(Text.size()));
    int selLength = std::clamp(SelLength, 0, int(Text.size()) - selStart);
    const int findLength = int(FindText.size());
    auto finish = [&] {
        r.SelStart = selStart;
        r.SelLength = selLength;
        r.State = State;
        r.Text = work.Text();
        return r;
    };
    if (FindText.isEmpty()) {
        r.NoMoreMatches = true;
        State = {selStart, false};
        return finish();
    }
    for (;;) {
        // Replace acts only when the selection is exactly a match; otherwise it behaves like Find
        // Next.
        if (Replacing && selLength == findLength && work.MatchesAt(FindText, selStart, Options)) {
            work.Replace(selStart, selLength, Replacement);
            r.Edits.append({selStart, selLength, Replacement});
            if (State.Wrapped)
                State.Origin += int(Replacement.size()) - findLength;
            selStart += int(Replacement.size());
            selLength = 0;
        }
        const int from = selStart + selLength;
        int found = work.Find(FindText, from, Options);
        if (found >= 0 && State.Wrapped && found >= State.Origin)
            found = -1;
        // The search wraps only once, and not when it started at 0, because that search already
        // covered the whole text.
        if (found < 0 && !State.Wrapped && from > 0) {
            State.Wrapped = true;
            // After the wrap only the text before the origin is searched.
            found = State.Origin > 0 ? work.Find(FindText, 0, Options) : -1;
            if (found >= State.Origin)
                found = -1;
        }
        if (found < 0) {
            r.NoMoreMatches = true;
            // The state restarts with its origin at the current selection, ready for the next
            // search.
            State = {selStart, false};
            return finish();
        }
        selStart = found;
        selLength = findLength;
        // A single find or replace stops at one match. Replace All goes round again, and the next
        // pass replaces the match just selected.
        if (!(Options & frReplaceAll))
            return finish();
    }
}
