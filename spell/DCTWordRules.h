#pragma once
// What a speller's dictionary takes from a general word list (such as Debian's
// american-english), and why the rest is left out. The main dictionary holds the words a
// writer uses in lower case; capitalised names go to a second, names dictionary, which the
// engine accepts only for a word written with a capital and never splits into. Both store
// lower case, as every dictionary file does.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace DctBuilder {

// Why an entry of the list went where it did.
enum class TEntryFate {
    Word,             // kept in the main dictionary
    Name,             // kept in the names dictionary (with "I")
    CapitalisedWord,  // a capitalised form of a lower-case entry ("Bill" beside "bill")
    Duplicate,        // the same stored form as an entry met before
    Possessive,       // ends in "'s": the lookups strip it
    SingleLetter,     // one letter other than "a" and "I"
    TwoLetters,       // two letters that are not an English word ("ch", "WI", "Ac")
    Abbreviation,     // all capitals, or capitals then an ending ("ING", "ABCs", "OKed")
    TooLong,          // 50 characters or more
    OtherCharacters,  // a character that is not a letter, digit or apostrophe, or that
                      // code page 437 cannot hold
    Blank,            // an empty line
    Count
};

// One line of the builder's report for a fate.
QString FateText(TEntryFate fate);

struct TWordLists {
    std::vector<QByteArray> Words;   // stored form, sorted by byte value, unique
    std::vector<QByteArray> Names;   // the same, none of them also in Words
    std::array<int, size_t(TEntryFate::Count)> Entries{};   // entries of the list by fate
    int Of(TEntryFate fate) const { return Entries[size_t(fate)]; }
    // "kept ..." and "left out ..." lines, one for every fate that occurred.
    QStringList Report() const;
};

// The two-letter English words the main dictionary keeps (lower case, sorted).
const QStringList& EnglishTwoLetterWords();
// The two-letter abbreviations of titles and places, written with a capital ("Mr", "St"),
// kept among the names.
const QStringList& TwoLetterTitles();

// Sorts the entries of a word list into the main and the names dictionary.
TWordLists SortWordList(const QStringList& lines);
}
