#pragma once
// Capitalisation of suggested words after the word the user typed.
#include <QString>

// The capital of a code page 437 byte: the listed accented letters map to their partner,
// a-z to A-Z, every other byte to itself.
unsigned char CapitalOf(unsigned char b);
QChar CapitalOf(QChar c);

// Gives `candidate` the capitalisation of `pattern`: all capitals when the pattern's second
// character (or its only one) has no separate capital; otherwise lower case, with a capital
// first letter when the pattern starts with one. An empty pattern changes nothing.
QString MatchCase(const QString& pattern, const QString& candidate);

// A stored replacement (auto-correct, Replace All) in the letter case of the word it
// replaces: through MatchCase when the word has a capital ("Teh" -> "The", "TEH" -> "THE");
// as stored when the word is in lower case, so a replacement such as "iPhone" keeps its own.
QString ReplacementInCaseOf(const QString& word, const QString& replacement);
