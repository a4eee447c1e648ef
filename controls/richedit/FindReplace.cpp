#include "controls/richedit/FindReplace.h"

#include <algorithm>

namespace {

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark(); }

// The text while a Replace All runs through it: the part already passed (with its
// replacements) and the rest of the source, so replacing at increasing positions costs the
// length of the text once, not once per replacement.
class TWorkText {
public:
    explicit TWorkText(const QString& Text) : FRest(Text) {}

    int Length() const { return int(FDone.size() + FRest.size() - FPos); }
    QChar At(int I) const { return I < FDone.size() ? FDone[I] : FRest[FPos + (I - FDone.size())]; }

    int Find(const QString& What, int From, TFindOptions Options)
    {
        if (From < FDone.size())
            Flatten();
        const Qt::CaseSensitivity cs = (Options & frMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        qsizetype at = FPos + (From - FDone.size());
        const qsizetype n = What.size();
        for (;;) {
            at = FRest.indexOf(What, at, cs);
            if (at < 0)
                return -1;
            const int pos = int(FDone.size() + (at - FPos));
            if (!(Options & frWholeWord))
                return pos;
            const bool startOk = pos == 0 || !IsWordChar(At(pos - 1)) || !IsWordChar(What.front());
            const bool endOk = pos + n >= Length() || !IsWordChar(At(int(pos + n))) || !IsWordChar(What.back());
            if (startOk && endOk)
                return pos;
            ++at;
        }
    }

    void Replace(int Start, int Count, const QString& With)
    {
        if (Start < FDone.size())
            Flatten();
        const qsizetype from = FPos + (Start - FDone.size());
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
};

}  // namespace

int FindTextIn(const QString& Text, const QString& FindText, int From, TFindOptions Options)
{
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
        if (Replacing && selLength == findLength && work.Find(FindText, selStart, Options) == selStart) {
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
        if (found < 0 && !State.Wrapped && from > 0) {
            State.Wrapped = true;
            found = work.Find(FindText, 0, Options);
            if (found >= State.Origin)
                found = -1;
        }
        if (found < 0) {
            r.NoMoreMatches = true;
            State = {selStart, false};
            return finish();
        }
        selStart = found;
        selLength = findLength;
        if (!(Options & frReplaceAll))
            return finish();
    }
}
