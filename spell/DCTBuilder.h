#pragma once
// Producing ".DCT" dictionary files from a plain word list (one word a line). The program
// only reads dictionaries; the build runs this through tools/dictbuilder, and tests use it
// to make small dictionaries of their own.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace DctBuilder {
struct TWordLists;

// The form a dictionary stores `entry` in: code page 437 with A-Z lower-cased (the form the
// lookups ask for). Empty when a character is not a letter, digit or apostrophe, or when
// code page 437 cannot hold it.
QByteArray StoredForm(const QString& entry);
// Byte order, the order of every sibling group.
bool StoredLess(const QByteArray& a, const QByteArray& b);

// The words of a list as the dictionary stores them: trimmed, in code page 437 with A-Z
// lower-cased (the form the lookups ask for), sorted by byte value, without duplicates.
// Dropped: empty lines, possessives ending in "'s" (the lookups strip them), single
// letters other than "a" and "I", words of 50 characters or more, and words StoredForm
// refuses. This keeps every other entry as given (tests build their own dictionaries with
// it); the build sorts a general word list with SortWordList (DCTWordRules.h) instead.
std::vector<QByteArray> FilterWords(const QStringList& lines);

// The file image of a trie over `words` (sorted by byte value, unique, non-empty): the
// header with the signature, word and edge count and `sourceTag`, then the edges, each
// sibling group in byte order and the groups laid out depth first. Throws Exception when
// the list is empty, unsorted, or too large for 22-bit edge numbers.
QByteArray Build(const std::vector<QByteArray>& words, const QByteArray& sourceTag = QByteArray());

// The image of a dictionary that holds no word: the header and one edge that ends none.
QByteArray BuildEmpty(const QByteArray& sourceTag = QByteArray());

// Reads a UTF-8 word list, sorts it with SortWordList and writes the main dictionary to
// `dctPath` and the names dictionary beside it (NamesDictionaryPath), each atomically.
// Answers the sorted lists with their counts. Throws EInOutError / Exception.
TWordLists BuildFiles(const QString& wordListPath, const QString& dctPath, const QByteArray& sourceTag);

// Reads the lines of a UTF-8 text file (EInOutError when it cannot be read).
QStringList ReadLines(const QString& path);
}
