/*
 * Stateless text helpers: token scanners that walk a string by 1-based position, subtract 1 for
 * QString's 0-based index and hand back the position for the next call, plus splitting, trimming
 * with a 256-bit character set, and per-character replace and count. Case-insensitive comparisons
 * fold only ASCII letters.
 */
#include "data/StringHelpers.h"

#include "platform/StringList.h"

namespace {

QChar AsciiUpper(QChar c)
{
    // Only a-z is folded; other characters compare as they are.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ? QChar(c.unicode() - 32) : c;
}

bool IsBlankOrTab(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

TCharSet::TCharSet(QStringView chars)
{
    for (QChar c : chars)
        Include(c);
}

TCharSet& TCharSet::Include(QChar c)
{
    // Codes of 256 and above cannot be stored and are left out.
    if (c.unicode() < 256)
        FBits.set(c.unicode());
    return *this;
}

namespace {

// First position (0-based, from `from` on) where Word stands in S, ASCII case ignored.
qsizetype IndexOfNoCase(const QString& S, const QString& Word, qsizetype from)
{
    // Last start where Word still fits; when Word is longer than S it is negative and nothing
    // matches.
    const qsizetype last = S.size() - Word.size();
    for (qsizetype i = from; i <= last; ++i) {
        qsizetype k = 0;
        while (k < Word.size() && AsciiUpper(S[i + k]) == AsciiUpper(Word[k]))
            ++k;
        if (k == Word.size())
            return i;
    }
    return -1;
}

} // namespace

void GetTokenAt(const QString& S, const QString& Delimiter, int& Pos, QString& Token)
{
    Token.clear();
    // Pos <= 0 is the state a previous call leaves after the last token, so Pos stays as it is.
    if (Pos <= 0)
        return;
    if (Pos > S.size()) {
        Pos = -1;
        return;
    }
    const qsizetype from = Pos - 1;
    qsizetype found = -1;
    qsizetype searchedLength = 0;
    if (Delimiter.size() == 1) {
        found = S.indexOf(Delimiter[0], from);
        searchedLength = 1;
    } else if (Delimiter.size() > 1) {
        // A longer delimiter must stand as a word: "and" is sought as " and ", ignoring case.
        const QString word = QLatin1Char(' ') + Delimiter + QLatin1Char(' ');
        found = IndexOfNoCase(S, word, from);
        searchedLength = word.size();
    }
    // An empty delimiter is never found: the rest is the last token (no endless loop).
    if (found < 0) {
        Token = S.mid(from);
        Pos = -1;
        return;
    }
    Token = S.mid(from, found - from);
    // found is 0-based; adding the searched length and 1 gives the 1-based position after it: "a
    // AND b" with "and" from Pos 1 finds 1, yields "a" and Pos 7, at 'b'.
    Pos = int(found + searchedLength) + 1;
}

void SplitToStringList(const QString& S, const QString& Delimiter, TStringList& List)
{
    List.Clear();
    // No delimiter means the whole text is one line.
    if (Delimiter.isEmpty()) {
        List.Add(S);
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = S.indexOf(Delimiter, from);
        if (at < 0)
            break;
        List.Add(S.mid(from, at - from));
        // The search goes on after the whole delimiter: "a;;;b" with ";;" gives "a" and ";b".
        from = at + Delimiter.size();
    }
    // The piece after the last delimiter is always added, even when empty.
    List.Add(S.mid(from));
}

void TrimBlanksAndTabs(QString& S)
{
    static const TCharSet blanks(u" \t");
    TrimLeadingChars(S, blanks);
    TrimTrailingChars(S, blanks);
}

void TrimLeadingChars(QString& S, const TCharSet& Set)
{
    qsizetype i = 0;
    while (i < S.size() && Set.Contains(S[i]))
        ++i;
    // Everything counted is removed in one step.
    S.remove(0, i);
}

void TrimTrailingChars(QString& S, const TCharSet& Set)
{
    qsizetype n = S.size();
    while (n > 0 && Set.Contains(S[n - 1]))
        --n;
    S.truncate(n);
}

QString RemoveChar(const QString& S, QChar Ch)
{
    QString out;
    out.reserve(S.size());
    for (QChar c : S)
        if (c != Ch)
            out += c;
    return out;
}

QString ReplaceChar(const QString& S, QChar OldChar, QChar NewChar)
{
    QString out = S;
    for (QChar& c : out)
        if (c == OldChar)
            c = NewChar;
    return out;
}

QString ReplaceCharWithText(const QString& S, QChar Ch, const QString& Replacement)
{
    QString out;
    out.reserve(S.size());
    for (QChar c : S) {
        if (c == Ch)
            out += Replacement;
        else
            out += c;
    }
    return out;
}

bool TextEqualsNoCase(const QString& A, const QString& B)
{
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (AsciiUpper(A[i]) != AsciiUpper(B[i]))
            return false;
    return true;
}

int CountCharOccurrences(const QString& S, QChar Ch)
{
    return int(S.count(Ch));
}

QString TextAfterChar(const QString& S, QChar Ch)
{
    const qsizetype at = S.indexOf(Ch);
    // Only the text after the first occurrence.
    return at < 0 ? QString() : S.mid(at + 1);
}

void ScanNextToken(const QString& S, int& Pos, int Options, const TCharSet& Delimiters, QString& Token)
{
    Token.clear();
    const int length = int(S.size());
    // An out-of-range Pos leaves Token empty and Pos unchanged.
    if (Pos < 1 || Pos > length)
        return;
    if (Options & sntSkipBlanks)
        while (Pos <= length && IsBlankOrTab(S[Pos - 1]))
            ++Pos;
    if (Pos > length)
        return;

    const QChar quote = QLatin1Char('"');
    if ((Options & sntQuotedString) && S[Pos - 1] == quote) {
        // Pos - 1 is the opening quote, so searching from index Pos starts right after it.
        const qsizetype close = S.indexOf(quote, Pos);   // 0-based search from the next character
        if (close < 0) {
            Token = S.mid(Pos - 1);
            Pos = length + 1;
        } else {
            // Token keeps both quotes and Pos lands after the closing one: for "ab" x from Pos 1,
            // close is 3, Token is the four characters with quotes, Pos 5.
            Token = S.mid(Pos - 1, close - (Pos - 1) + 1);
            Pos = int(close) + 2;
        }
        if (Options & sntStripQuotes) {
            Token.remove(0, 1);
            // The last character goes only when it is a quote, so an unclosed string keeps its
            // final character.
            if (!Token.isEmpty() && (Token.back() == quote || Token.back() == QLatin1Char('\'')))
                Token.chop(1);
        }
        return;
    }

    const bool blanksInToken = Options & sntBlanksInToken;
    auto stops = [&](QChar c) {
        // Characters below 32 stop a token in every mode.
        return c.unicode() < 32 || (!blanksInToken && c == QLatin1Char(' ')) || Delimiters.Contains(c);
    };
    int end = Pos;
    while (end <= length && !stops(S[end - 1]))
        ++end;
    if (end == Pos) {          // the stopping character itself is the token
        Token = S[Pos - 1];
        ++Pos;
    } else {
        Token = S.mid(Pos - 1, end - Pos);
        Pos = end;
    }
}

void ScanNextSQLToken(const QString& Text, int& Pos, QString& Token)
{
    Token.clear();
    const int length = int(Text.size());
    if (Pos < 1 || Pos > length)
        return;
    // Blanks and TABs before a token are always skipped.
    while (Pos <= length && IsBlankOrTab(Text[Pos - 1]))
        ++Pos;
    if (Pos > length)
        return;

    const QChar first = Text[Pos - 1];
    if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
        const qsizetype close = Text.indexOf(first, Pos);
        if (close < 0) {
            Pos = length + 1;   // unclosed: nothing is a token, and the scan ends
        } else {
            Token = Text.mid(Pos - 1, close - (Pos - 1) + 1);
            Pos = int(close) + 2;
        }
        return;
    }
    // Only upper-case letters join a word, so in lower-case text each letter becomes its own
    // token.
    auto inWord = [](QChar c) {
        return c == QLatin1Char('$') || c == QLatin1Char('.') || c == QLatin1Char('_') ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    int end = Pos;
    while (end <= length && inWord(Text[end - 1]))
        ++end;
    // Any other character, e.g. '(' or '=', is a one-character token.
    if (end == Pos) {
        Token = first;
        ++Pos;
    } else {
        Token = Text.mid(Pos - 1, end - Pos);
        Pos = end;
    }
}
