/*
 * Sorts the lines of a general word list into a main word list and a names list, and counts every
 * entry under the fate it met. SortWordList trims each line, drops it by the first failing test
 * (blank, possessive, too long, characters the stored form cannot hold), then picks Word, Name or
 * a left-out fate by length and capitals. Afterwards SortUnique sorts and dedupes each list, and
 * names that also occur as words are removed. Each removal moves its count from one fate to
 * another, so the totals keep matching the lines seen. Report turns those totals into text through
 * FateText.
 */
#include "spell/DCTWordRules.h"

#include "spell/DCTBuilder.h"
#include "spell/DCTFormat.h"

#include <algorithm>
#include <set>

namespace {
using DctBuilder::TEntryFate;

bool IsCapital(QChar c) { return c.isLetter() && c.isUpper(); }

bool HasCapital(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return IsCapital(c); });
}

bool ByteLess(const QByteArray& a, const QByteArray& b) { return DctBuilder::StoredLess(a, b); }

// Sorts `words` and removes repeats, counting each repeat as a duplicate instead of `fate`.
void SortUnique(std::vector<QByteArray>& words, DctBuilder::TWordLists& lists, TEntryFate fate) {
    std::sort(words.begin(), words.end(), ByteLess);
    const auto end = std::unique(words.begin(), words.end());
    const int repeats = int(words.end() - end);
    words.erase(end, words.end());
    // Three lines of "cat" count Word 3 at first; here repeats is 2, leaving Word 1 and Duplicate
    // 2.
    lists.Entries[size_t(fate)] -= repeats;
    lists.Entries[size_t(TEntryFate::Duplicate)] += repeats;
}
}

namespace DctBuilder {

const QStringList& EnglishTwoLetterWords() {
    static const QStringList words = {
        "ad", "ah", "am", "an", "as", "at", "aw", "ax", "ay", "be", "by", "do", "eh", "ex",
        "go", "ha", "he", "hi", "ho", "id", "if", "in", "is", "it", "lo", "ma", "me", "my",
        "no", "of", "oh", "ok", "on", "or", "ow", "ox", "pa", "pi", "so", "to", "uh", "um",
        "up", "us", "we", "ye", "yo"};
    return words;
}

const QStringList& TwoLetterTitles() {
    static const QStringList words = {"Dr", "Jr", "Mr", "Ms", "Mt", "St"};
    return words;
}

QString FateText(TEntryFate fate) {
    switch (fate) {
    case TEntryFate::Word: return QStringLiteral("kept as words");
    case TEntryFate::Name: return QStringLiteral("kept as names");
    case TEntryFate::CapitalisedWord: return QStringLiteral("left out, capitalised form of a lower-case word");
    case TEntryFate::Duplicate: return QStringLiteral("left out, same as an entry before");
    case TEntryFate::Possessive: return QStringLiteral("left out, possessive ending in 's");
    case TEntryFate::SingleLetter: return QStringLiteral("left out, single letter other than a and I");
    case TEntryFate::TwoLetters: return QStringLiteral("left out, two letters that are not an English word");
    case TEntryFate::Abbreviation: return QStringLiteral("left out, abbreviation in capitals");
    case TEntryFate::TooLong: return QStringLiteral("left out, 50 characters or more");
    case TEntryFate::OtherCharacters: return QStringLiteral("left out, characters a word cannot hold");
    case TEntryFate::Blank: return QStringLiteral("left out, blank line");
    case TEntryFate::Count: break;
    }
    return {};
}

QStringList TWordLists::Report() const {
    QStringList out;
    for (size_t f = 0; f < Entries.size(); ++f)
        if (Entries[f] > 0 || f <= size_t(TEntryFate::Name))
            out.append(QStringLiteral("%1 %2").arg(Entries[f], 7).arg(FateText(TEntryFate(f))));
    return out;
}

TWordLists SortWordList(const QStringList& lines) {
    TWordLists lists;
    auto count = [&](TEntryFate f) { ++lists.Entries[size_t(f)]; };
    for (const QString& raw : lines) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty()) {
            // A final newline is not a blank line of the list.
            if (&raw != &lines.back()) count(TEntryFate::Blank);
            continue;
        }
        if (entry.endsWith(QLatin1String("'s"))) { count(TEntryFate::Possessive); continue; }
        // The test is >=, so an entry of exactly 50 characters is already too long.
        if (entry.size() >= Dct::MaxWordLength) { count(TEntryFate::TooLong); continue; }
        const QByteArray stored = StoredForm(entry);
        // An empty stored form from a non-empty entry marks a character it cannot hold.
        if (stored.isEmpty()) { count(TEntryFate::OtherCharacters); continue; }

        TEntryFate fate = TEntryFate::Word;
        if (entry.size() == 1) {
            // "I" is written with its capital only, like a name (so "i" is no split half).
            if (entry == QLatin1String("I")) fate = TEntryFate::Name;
            else if (entry != QLatin1String("a")) fate = TEntryFate::SingleLetter;
        } else if (entry.size() == 2) {
            // The test ignores case, so "OK" is a Word, while "Mr" falls through to a Name and
            // "WI" to TwoLetters.
            if (EnglishTwoLetterWords().contains(entry.toLower())) fate = TEntryFate::Word;
            else if (TwoLetterTitles().contains(entry)) fate = TEntryFate::Name;
            else fate = TEntryFate::TwoLetters;
        } else if (IsCapital(entry[0]) && IsCapital(entry[1])) {
            fate = TEntryFate::Abbreviation;
        } else if (HasCapital(entry)) {
            fate = TEntryFate::Name;
        }
        count(fate);
        if (fate == TEntryFate::Word) lists.Words.push_back(stored);
        else if (fate == TEntryFate::Name) lists.Names.push_back(stored);
    }
    SortUnique(lists.Words, lists, TEntryFate::Word);
    SortUnique(lists.Names, lists, TEntryFate::Name);
    // A name that is also a lower-case word is accepted as that word already.
    const std::set<QByteArray> words(lists.Words.begin(), lists.Words.end());
    // Names and Words are both unique by now, so each removed name matches one word. Example:
    // "bill" and "Bill" give both = 1, moving one count from Name to CapitalisedWord.
    const auto kept = std::remove_if(lists.Names.begin(), lists.Names.end(),
                                     [&](const QByteArray& n) { return words.count(n) > 0; });
    const int both = int(lists.Names.end() - kept);
    lists.Names.erase(kept, lists.Names.end());
    lists.Entries[size_t(TEntryFate::Name)] -= both;
    lists.Entries[size_t(TEntryFate::CapitalisedWord)] += both;
    return lists;
}
}
