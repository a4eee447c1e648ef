#pragma once
// Small stateless text routines used to take apart settings lines, filter texts, SQL texts
// and date texts: token scanners, splitting into a string list, trims, character replace
// and count. Positions are 1-based character positions, as the callers count them.
#include <QString>
#include <QStringView>
#include <bitset>

class TStringList;

// A set of character codes 0..255 (trim sets, token delimiters). Characters above 255
// never belong to a set.
class TCharSet {
public:
    TCharSet() = default;
    explicit TCharSet(QStringView chars);
    TCharSet& Include(QChar c);
    bool Contains(QChar c) const { return c.unicode() < 256 && FBits.test(c.unicode()); }
private:
    std::bitset<256> FBits;
};

// Token at Pos up to Delimiter. A one-character Delimiter is searched exactly; a longer one
// is searched as a blank-surrounded word ignoring case (" AND "). Pos advances past the
// delimiter, or becomes -1 when no delimiter is left (the rest is the token). Pos <= 0
// does nothing; Pos past the end gives '' and -1.
void GetTokenAt(const QString& S, const QString& Delimiter, int& Pos, QString& Token);

// Clears List and adds the pieces of S between Delimiter occurrences, empty ones included
// (the empty text gives one empty line, "a;" gives "a" and an empty line). A longer
// delimiter is skipped whole.
void SplitToStringList(const QString& S, const QString& Delimiter, TStringList& List);

void TrimBlanksAndTabs(QString& S);
void TrimLeadingChars(QString& S, const TCharSet& Set);
void TrimTrailingChars(QString& S, const TCharSet& Set);

QString RemoveChar(const QString& S, QChar Ch);
QString ReplaceChar(const QString& S, QChar OldChar, QChar NewChar);
// Every Ch replaced by Replacement; the inserted text is not scanned again.
QString ReplaceCharWithText(const QString& S, QChar Ch, const QString& Replacement);
bool TextEqualsNoCase(const QString& A, const QString& B);   // ASCII case only
int CountCharOccurrences(const QString& S, QChar Ch);
QString TextAfterChar(const QString& S, QChar Ch);            // '' when Ch does not occur
inline int IntMax(int A, int B) { return A > B ? A : B; }

// Options of ScanNextToken.
enum : int {
    sntSkipBlanks = 1,    // skip leading blanks and TABs
    sntQuotedString = 2,  // a string in double quotes is one token
    sntStripQuotes = 4,   // ... without its quotes
    sntBlanksInToken = 8, // blanks belong to the token
};
// Next token at Pos: a word up to a control character, a delimiter or (without option 8) a
// blank; such a stopping character alone when it stands at Pos. Pos moves past the token.
void ScanNextToken(const QString& S, int& Pos, int Options, const TCharSet& Delimiters, QString& Token);

// Next token of an upper-cased SQL text: a quoted string (both quote kinds), a run of
// "$", ".", digits, "A".."Z" and "_", or one other character. An unclosed quote gives ''
// and moves Pos past the end, so a caller's loop always ends.
void ScanNextSQLToken(const QString& Text, int& Pos, QString& Token);
