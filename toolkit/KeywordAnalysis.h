#pragma once
// The keyword generator's analysis, free of windows: cut the body out of a page, strip its
// tags through the push parser, split the visible text into words, and rank the words by
// how often they occur, leaving out noise words and words already chosen.
#include "platform/StringList.h"

#include <QString>
#include <QStringList>
#include <functional>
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

// The visible text of a body as the runs the parser delivers between tags and entities, each
// with its line breaks; tags, comments and declarations are removed, every entity (numeric
// references included) becomes one blank at the start of the following run, and parsing
// starts over after the end tag of BODY.
QStringList ParseBody(const QString& body);
// The same runs joined by line breaks.
QString ParseBodyText(const QString& body);
// Sets `parser` up the way ParseBody uses it (no flush at line ends, white space kept, '#'
// a name character, entities made blanks, a fresh start after </BODY>); each text run goes
// to `onRun`.
void PrepareBodyParser(TickXMLp& parser, std::function<void(const QString&)> onRun);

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
// RankWords over SplitWords(text), without building the word list.
TKeywordRanking RankText(const QString& text, const TStringList& noiseWords, const TStringList& chosenWords,
                         int topCount);

}
