#pragma once
// Producing ".DCT" dictionary files from a plain word list (one word a line). The program
// only reads dictionaries; the build runs this through tools/dictbuilder, and tests use it
// to make small dictionaries of their own.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace DctBuilder {
// The words of a list as the dictionary stores them: trimmed, in code page 437 with A-Z
// lower-cased (the form the lookups ask for), sorted by byte value, without duplicates.
// Dropped: empty lines, possessives ending in "'s" (the lookups strip them), single
// letters other than "a" and "I", words of 50 characters or more, and words with any
// character that is not a letter, digit or apostrophe or that code page 437 cannot hold.
std::vector<QByteArray> FilterWords(const QStringList& lines);

// The file image of a trie over `words` (sorted by byte value, unique, non-empty): the
// header with the signature, word and edge count and `sourceTag`, then the edges, each
// sibling group in byte order and the groups laid out depth first. Throws Exception when
// the list is empty, unsorted, or too large for 22-bit edge numbers.
QByteArray Build(const std::vector<QByteArray>& words, const QByteArray& sourceTag = QByteArray());

// Reads a UTF-8 word list, filters it and writes the dictionary atomically. Answers the
// number of words written. Throws EInOutError / Exception.
int BuildFile(const QString& wordListPath, const QString& dctPath, const QByteArray& sourceTag);

// Reads the lines of a UTF-8 text file (EInOutError when it cannot be read).
QStringList ReadLines(const QString& path);
}
