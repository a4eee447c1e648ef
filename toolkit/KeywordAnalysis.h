#pragma once
// The keyword generator's analysis, free of windows: cut the body out of a page, strip its
// tags through the push parser, split the visible text into words, and rank the words by
// how often they occur, leaving out noise words and words already chosen.
#include "platform/StringList.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>
#include <vector>

class TickXMLp;

namespace KeywordAnalysis {

enum class TBodyCut {
    Found,          // body holds the text from "<BODY" (or "<FRAMESET") on
    NoBodyTag,      // neither "<BODY" nor "<FRAMESET": the caller says so
    NoClosingTag,   // no "</BODY>" nor "</FRAMESET>" after it: the body stays empty
};

// Cuts the body out of `page`. The body runs from "<BODY" (else "<FRAMESET") to 7 characters
// past the start of "</BODY>" (else "</FRAMESET>"), searched without regard to case.
// When that length is below `bodyCheckCount` it lowers `bodyCheckCount`; `body` gets at most
// `bodyCheckCount` characters (the cut may fall inside a word or a tag).
TBodyCut ExtractBody(const QString& page, int& bodyCheckCount, QString& body);
// The same cut over a page's UTF-8 bytes (`body` views into `page`), counting characters as
// the text's UTF-16 units; a character that the cut would split is left out.
TBodyCut ExtractBodyUtf8(std::string_view page, int& bodyCheckCount, std::string_view& body);
// A page file's bytes as UTF-8 text: a byte-order mark dropped, UTF-8 kept as it is, anything
// else read as Windows-1252 (as DecodeText reads it).
QByteArray PageTextUtf8(const QByteArray& bytes);

// The visible text of a body as the runs the parser delivers between tags and entities, each
// with its line breaks; tags, comments and declarations are removed, every entity (numeric
// references included) becomes one blank at the start of the following run, and parsing
// starts over after the end tag of BODY.
QStringList ParseBody(const QString& body);
// The same runs joined by line breaks.
QString ParseBodyText(const QString& body);
// The same from and to UTF-8 bytes (the form the parser and the word count work in).
QByteArray ParseBodyUtf8(const QByteArray& body);
// Sets `parser` up the way ParseBody uses it (no flush at line ends, white space kept, '#'
// a name character, entities made blanks, a fresh start after </BODY>); each text run goes
// to `onRun` as UTF-8 bytes.
void PrepareBodyParser(TickXMLp& parser, std::function<void(std::string_view)> onRun);

// The words of a text: runs of letters, digits, apostrophes and hyphens, with leading and
// trailing apostrophes and hyphens stripped; everything else separates words.
QStringList SplitWords(const QString& text);

struct TKeywordRow {
    QString Word;      // the first spelling met
    int Count = 0;
    QString Percent;   // Count / TotalWords * 100 as "%.3f"; empty when there are no words
};

struct TKeywordRanking {
    std::vector<TKeywordRow> Rows;   // at most topCount, highest count first
    int DistinctWords = 0;           // distinct words counted (case merged)
    int TotalWords = 0;              // words counted, repeats included
};

// Ranks `words`: a word listed in `noiseWords` or `chosenWords` (any case) is left out; the
// rest are counted without regard to case under the spelling met first, then listed by
// count (highest first) and, among equal counts, by word in descending order, at most
// `topCount` rows.
TKeywordRanking RankWords(const QStringList& words, const TStringList& noiseWords,
                          const TStringList& chosenWords, int topCount);
// RankWords over SplitWords(text), without building the word list. Words are counted in a
// table of our own keyed by their folded UTF-8 bytes, so neither the order nor the cost
// depends on the process's hash seed.
TKeywordRanking RankText(const QString& text, const TStringList& noiseWords, const TStringList& chosenWords,
                         int topCount);
// The same over UTF-8 text.
TKeywordRanking RankUtf8(std::string_view text, const TStringList& noiseWords, const TStringList& chosenWords,
                         int topCount);

}
