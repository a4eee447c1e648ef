#include "SpellTestSupport.h"

#include "spell/DCTWordRules.h"

#include <algorithm>

using DctBuilder::TEntryFate;

namespace {
bool Holds(const std::vector<QByteArray>& list, const char* word) {
    return std::find(list.begin(), list.end(), QByteArray(word)) != list.end();
}
}

// Every entry goes to the words, to the names, or is left out for one reason.
TEST(DCTWordRules, SortsEntriesByWhatTheyAre) {
    struct Case { QString entry; TEntryFate fate; };
    const std::vector<Case> cases = {
        {"dog", TEntryFate::Word},          {"a", TEntryFate::Word},
        {"ox", TEntryFate::Word},           {"OK", TEntryFate::Word},   // "ok", an English word in capitals
        {"don't", TEntryFate::Word},        {"caf\u00e9", TEntryFate::Word},
        {"I", TEntryFate::Name},            {"Ming", TEntryFate::Name},
        {"Zwingli", TEntryFate::Name},      {"McCarthy", TEntryFate::Name},
        {"O'Brien", TEntryFate::Name},      {"eBay", TEntryFate::Name},
        {"Mr", TEntryFate::Name},           {"I'm", TEntryFate::Name},
        {"ING", TEntryFate::Abbreviation},  {"ABCs", TEntryFate::Abbreviation},
        {"OKed", TEntryFate::Abbreviation}, {"WI", TEntryFate::TwoLetters},
        {"ch", TEntryFate::TwoLetters},     {"Ac", TEntryFate::TwoLetters},
        {"b", TEntryFate::SingleLetter},    {"dog's", TEntryFate::Possessive},
        {"well-known", TEntryFate::OtherCharacters},
        {"\u0141\u00f3d\u017a", TEntryFate::OtherCharacters},
        {QString(50, QLatin1Char('q')), TEntryFate::TooLong}};
    for (const Case& c : cases) {
        const DctBuilder::TWordLists one = DctBuilder::SortWordList({c.entry});
        EXPECT_EQ(one.Of(c.fate), 1) << qPrintable(c.entry) << ": " << qPrintable(one.Report().join(" / "));
        const QByteArray stored = DctBuilder::StoredForm(c.entry);
        EXPECT_EQ(Holds(one.Words, stored.constData()), c.fate == TEntryFate::Word) << qPrintable(c.entry);
        EXPECT_EQ(Holds(one.Names, stored.constData()), c.fate == TEntryFate::Name) << qPrintable(c.entry);
    }
}

TEST(DCTWordRules, ANameThatIsAlsoAWordStaysAWordAndRepeatsCountOnce) {
    const DctBuilder::TWordLists lists =
        DctBuilder::SortWordList({"Bill", "bill", "Cross", "cross", "dog", "dog", "Paris", "OK", "ok", "", "zebra", ""});
    EXPECT_EQ(lists.Words, (std::vector<QByteArray>{"bill", "cross", "dog", "ok", "zebra"}));
    EXPECT_EQ(lists.Names, std::vector<QByteArray>{"paris"});
    EXPECT_EQ(lists.Of(TEntryFate::CapitalisedWord), 2);
    EXPECT_EQ(lists.Of(TEntryFate::Duplicate), 2);   // the second dog, the second "ok"
    EXPECT_EQ(lists.Of(TEntryFate::Word), 5);
    EXPECT_EQ(lists.Of(TEntryFate::Blank), 1);       // the last line's end is no blank line
    // The report has a line for each fate met, and the kept counts always.
    const QStringList report = lists.Report();
    EXPECT_TRUE(report.filter("kept as words").value(0).contains(" 5 ")) << qPrintable(report.join('\n'));
    EXPECT_TRUE(report.filter("kept as names").value(0).contains(" 1 "));
    EXPECT_EQ(report.filter("abbreviation").size(), 0);
}

// The two-letter words kept are English words, never the halves of junk splits such as
// "wi ch" for "wich".
TEST(DCTWordRules, TwoLetterWordsAreAShortEnglishList) {
    const QStringList& two = DctBuilder::EnglishTwoLetterWords();
    for (const char* w : {"an", "as", "at", "be", "by", "do", "go", "he", "if", "in", "is", "it", "me", "my",
                          "no", "of", "ok", "on", "or", "so", "to", "up", "us", "we"})
        EXPECT_TRUE(two.contains(QLatin1String(w))) << w;
    for (const char* w : {"wi", "ch", "ac", "ed", "em", "cs", "ii", "re", "mi", "ts"})
        EXPECT_FALSE(two.contains(QLatin1String(w))) << w;
}
