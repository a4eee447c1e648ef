#include "SpellTestSupport.h"

#include "platform/ProgramHome.h"
#include "spell/CaseMatch.h"
#include "spell/DCTWordRules.h"
#include "spell/DCTFile.h"
#include "spell/Dictionary.h"
#include "spell/DictionaryErrors.h"
#include "spell/ShippedDictionary.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QFileInfo>
#include <QThread>
#include <set>

namespace {
QStringList ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Dictionary : ::testing::Test {
    TScriptedScope scope;
    TDictFolder dir;
    QString main;
    void SetUp() override {
        main = dir.Build("brevin.dct", {"a", "lot", "dog", "the", "tea", "then", "there", "cat", "catalog",
                                        "category", "cater", "caterer", "cattle", "spelling", "spell",
                                        "caf\u00e9", "in", "to", "into", "at", "ate", "teh"});
    }
};
}

TEST_F(Dictionary, OnlyOneAtATime) {
    EXPECT_FALSE(TDictionary::Exists());
    {
        TDictionary d;
        EXPECT_TRUE(TDictionary::Exists());
        EXPECT_EQ(TDictionary::Current(), &d);
        try {
            TDictionary second;
            FAIL();
        } catch (const TEDictionaryInUse& e) {
            EXPECT_EQ(e.Message(), "Multiple Dictionaries not supported.");
        }
        EXPECT_EQ(scope.S.Errors, QStringList{"Programmer Error. Only one dictionary\robject can be initialized at once."});
        EXPECT_EQ(TDictionary::Current(), &d);
    }
    EXPECT_FALSE(TDictionary::Exists());
    EXPECT_EQ(TDictionary::Current(), nullptr);
}

TEST_F(Dictionary, OpenDictionaryFiles) {
    TDictionary d;
    EXPECT_FALSE(d.OpenDictionary(dir.Path("none.dct")));
    EXPECT_FALSE(d.IsOpen());
    ASSERT_TRUE(d.OpenDictionary(main));
    EXPECT_TRUE(d.OpenDictionary(dir.Folder() + "BREVIN.DCT"));   // same file name: not again
    EXPECT_EQ(d.FileCount(), 1);
    QByteArray bad(100, 'x');
    EXPECT_THROW(d.OpenDictionary(dir.Write("bad.dct", bad)), TEDictionaryCorrupt);
    const QString second = dir.Build("second.dct", {"zebra"});
    EXPECT_TRUE(d.OpenDictionary(second));
    EXPECT_TRUE(d.IsWord("zebra"));
    EXPECT_TRUE(d.IsWord("dog"));
    d.CloseAll();
    EXPECT_FALSE(d.IsOpen());
    EXPECT_FALSE(d.IsWord("dog"));
}

TEST_F(Dictionary, IsWordTable) {
    const QString excl = dir.Path("srexclude.txt");
    WriteBytes(excl, "Then\nteh\n");
    WriteBytes(dir.Path("CUSTOM.DCT"), "Brevin\n\nWebmoor\n");
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(main));
    ASSERT_TRUE(d.OpenUserDictionary("CUSTOM.DCT"));
    ASSERT_TRUE(d.LoadExclusionList("/nowhere/srexclude.txt"));   // found beside the dictionary
    struct Case { QString word; bool known; };
    const QString fifty = QString(50, QLatin1Char('d'));
    for (const Case& c : {Case{"dog", true}, Case{"Dog", true}, Case{"DOG", true}, Case{"dog's", true},
                          Case{"dog\u2019s", true}, Case{"'s", false}, Case{"s", false}, Case{"", false},
                          Case{"then", false}, Case{"THEN", false}, Case{"teh", false},
                          Case{"brevin", true}, Case{"BREVIN", true}, Case{"webmoor", true},
                          Case{"caf\u00e9", true}, Case{"CAF\u00e9", true}, Case{"cafe", false},
                          Case{"do", false}, Case{"dogs", false}, Case{"lot", true}, Case{"a", true},
                          Case{"\u0141ot", false}}) {
        EXPECT_EQ(d.IsWord(c.word), c.known) << qPrintable(c.word);
    }
    EXPECT_TRUE(d.IsWord("dog") && !d.IsWord(fifty));
    EXPECT_EQ(d.AddWord(fifty + "xyz"), 1);   // stored cut to 50
    EXPECT_TRUE(d.IsWord(fifty + "abc"));
}

TEST_F(Dictionary, AddWordAndSaveMergesAtomically) {
    const QString user = dir.Path("CUSTOM.DCT");
    WriteBytes(user, "Brevin\n");
    {
        TDictionary d;
        ASSERT_TRUE(d.OpenDictionary(main));
        ASSERT_TRUE(d.OpenUserDictionary("CUSTOM.DCT"));
        EXPECT_EQ(d.UserListPath(), user);
        EXPECT_EQ(d.AddWord("dog"), 0);      // a dictionary word
        EXPECT_EQ(d.AddWord("BREVIN"), 0);   // a user word already
        EXPECT_FALSE(d.IsDirty());
        EXPECT_EQ(d.AddWord("Zazaza"), 1);
        EXPECT_EQ(d.AddWord(""), 0);
        EXPECT_TRUE(d.IsDirty());
        EXPECT_TRUE(d.IsWord("zazaza"));
        // Another program rewrites the list meanwhile.
        QThread::msleep(20);
        WriteBytes(user, "Brevin\nwexa\n");
        d.SaveUserDictionary();
        EXPECT_FALSE(d.IsDirty());
        EXPECT_EQ(ReadAll(user), (QStringList{"Brevin", "wexa", "zazaza"}));
        EXPECT_TRUE(d.IsWord("wexa"));
        EXPECT_EQ(d.AddWord("pellucor"), 1);
    }   // destruction saves the added word
    EXPECT_EQ(ReadAll(user), (QStringList{"Brevin", "pellucor", "wexa", "zazaza"}));
    // No temporary files are left beside the list.
    EXPECT_EQ(QDir(dir.Folder()).entryList(QDir::Files).filter("CUSTOM").size(), 1);
}

TEST_F(Dictionary, MissingUserListIsCreatedOnSave) {
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(main));
    EXPECT_FALSE(d.OpenUserDictionary("custom.dic"));
    EXPECT_EQ(d.UserListPath(), dir.Path("custom.dic"));
    const QString elsewhere = dir.Path("sub/words.txt");
    EXPECT_FALSE(d.OpenUserDictionary(elsewhere));   // a name with a folder is used as given
    EXPECT_EQ(d.UserListPath(), elsewhere);
    EXPECT_FALSE(d.OpenUserDictionary("CUSTOM.DIC"));
    EXPECT_EQ(d.UserListPath(), dir.Path("CUSTOM.DIC"));
    EXPECT_EQ(d.AddWord("qwerty"), 1);
    d.CloseAll();
    EXPECT_EQ(ReadAll(dir.Path("CUSTOM.DIC")), QStringList{"qwerty"});
    EXPECT_FALSE(d.LoadExclusionList(dir.Path("nothing.txt")));
    EXPECT_FALSE(d.HasExclusionList());
}

TEST_F(Dictionary, SaveFailureLeavesTheListAndReports) {
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(main));
    d.OpenUserDictionary(dir.Path("no/such/folder/list.txt"));
    d.AddWord("qwerty");
    EXPECT_THROW(d.SaveUserDictionary(), EInOutError);
    EXPECT_TRUE(d.IsDirty());   // the added word is still waiting to be saved
}

TEST(MatchCase, Table) {
    struct Case { QString pattern, candidate, result; };
    for (const Case& c : {Case{"Teh", "the", "The"}, Case{"TEH", "the", "THE"}, Case{"teh", "the", "the"},
                          Case{"T", "the", "THE"}, Case{"t", "the", "the"}, Case{"", "tHe", "tHe"},
                          Case{"tEH", "the", "THE"}, Case{"Teh", "THE", "The"}, Case{"Alot", "a lot", "A lot"},
                          Case{"1x", "the", "The"}, Case{"D'oh", "d'oh", "D'OH"},
                          Case{"CAFE", "caf\u00e9", "CAF\u00c9"}, Case{"CAFE", "\u00e2", "A"},
                          Case{"Cafe", "\u00e9t\u00e9", "\u00c9t\u00e9"}, Case{"XX", "\u00f9", "\u00f9"},
                          Case{"XX", "\u0142\u00f3d\u017a", "\u0142OD\u017a"}}) {
        EXPECT_EQ(MatchCase(c.pattern, c.candidate), c.result) << qPrintable(c.pattern + " " + c.candidate);
    }
}

TEST_F(Dictionary, SuggestSplitsFirstThenSimilarWords) {
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(main));
    EXPECT_EQ(d.Suggest("alot", 5).value(0), "a lot");
    EXPECT_EQ(d.Suggest("Alot", 5).value(0), "A lot");
    EXPECT_EQ(d.Suggest("intothe", 1), QStringList{"into the"});   // N splits end the search
    const QStringList s = d.Suggest("Teh", 5);
    EXPECT_TRUE(s.contains("The")) << qPrintable(s.join(','));
    EXPECT_TRUE(d.Suggest("TEH", 5).contains("THE"));
    EXPECT_EQ(d.Suggest("x", 5), QStringList{});   // no split, no x words
    EXPECT_EQ(d.Suggest("teh", 0), QStringList{});
    EXPECT_LE(d.Suggest("cat", 2).size(), 2);
    // A word in the exclusion list is never suggested; user words are.
    WriteBytes(dir.Path("x.txt"), "teh\n");
    ASSERT_TRUE(d.LoadExclusionList(dir.Path("x.txt")));
    EXPECT_FALSE(d.Suggest("teh", 10).contains("teh"));
    d.OpenUserDictionary("CUSTOM.DCT");
    d.AddWord("tehran");
    EXPECT_FALSE(d.Suggest("tehr", 10).isEmpty());
    EXPECT_TRUE(d.Suggest("tehrn", 10).contains("tehran"));
}

TEST_F(Dictionary, CompleteListsLongerWordsInOrder) {
    TDictionary d;
    EXPECT_EQ(d.Complete("cat", 5), QStringList{});   // no file open
    ASSERT_TRUE(d.OpenDictionary(main));
    EXPECT_EQ(d.Complete("cat", 10), (QStringList{"catalog", "category", "cater", "caterer", "cattle"}));
    EXPECT_EQ(d.Complete("cat", 2), (QStringList{"catalog", "category"}));
    EXPECT_EQ(d.Complete("Cat", 3), (QStringList{"Catalog", "Category", "Cater"}));
    EXPECT_EQ(d.Complete("CATE", 3), (QStringList{"CATEGORY", "CATER", "CATERER"}));
    EXPECT_EQ(d.Complete("caterer", 3), QStringList{});   // a word without longer words
    EXPECT_EQ(d.Complete("cx", 3), QStringList{});
    EXPECT_EQ(d.Complete("", 3), QStringList{});
    EXPECT_EQ(d.Complete("ca", 1), QStringList{"caf\u00e9"});   // f comes before t
}

// A names dictionary beside the main one: a name is a word with its capital only, keeps
// its capital in suggestions, and is never the half of a two-word split.
TEST_F(Dictionary, NamesBesideTheDictionary) {
    const QString words = dir.Build("en.dct", {"com", "coming", "ring", "their", "there", "thief", "a", "lot"});
    dir.Build("en-names.dct", {"ming", "zwingli", "thieu", "paris"});
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(words));
    EXPECT_EQ(d.FileCount(), 1);
    EXPECT_EQ(d.NamesFileCount(), 1);
    for (const char* w : {"Ming", "MING", "Zwingli", "Zwingli's", "Paris", "coming", "Coming"})
        EXPECT_TRUE(d.IsWord(w)) << w;
    for (const char* w : {"ming", "zwingli", "zwingli's", "paris"}) EXPECT_FALSE(d.IsWord(w)) << w;

    const QStringList comming = d.Suggest("comming", 5);
    EXPECT_EQ(comming.value(0), "coming") << qPrintable(comming.join(','));
    EXPECT_FALSE(comming.contains("com ming"));
    EXPECT_EQ(d.Suggest("Zwingly", 5).value(0), "Zwingli");
    EXPECT_EQ(d.Suggest("zwingly", 5).value(0), "Zwingli");   // no word looks as much like it
    EXPECT_EQ(d.Suggest("ZWINGLY", 5).value(0), "ZWINGLI");
    EXPECT_EQ(d.Suggest("paris", 5).value(0), "Paris");
    // In lower case a name must look more like the word than every word does: Thieu (80)
    // only ties there and thief (80). Written with a capital, names are ranked with the
    // words, after those of the same score.
    const QStringList thier = d.Suggest("thier", 5);
    EXPECT_TRUE(thier.contains("their")) << qPrintable(thier.join(','));
    EXPECT_FALSE(thier.contains("Thieu"));
    EXPECT_EQ(d.Suggest("Thier", 5).mid(0, 3), (QStringList{"There", "Thief", "Thieu"}));

    // The exclusion list holds for names too.
    WriteBytes(dir.Path("x.txt"), "Zwingli\n");
    ASSERT_TRUE(d.LoadExclusionList(dir.Path("x.txt")));
    EXPECT_FALSE(d.IsWord("Zwingli"));
    EXPECT_FALSE(d.Suggest("Zwingly", 5).contains("Zwingli"));
    d.CloseAll();
    EXPECT_EQ(d.NamesFileCount(), 0);
    EXPECT_FALSE(d.IsWord("Ming"));
}

TEST_F(Dictionary, ADamagedNamesFileIsReportedLikeTheDictionary) {
    const QString words = dir.Build("en.dct", {"dog"});
    dir.Write("en-names.dct", QByteArray(Dct::HeaderSize + 8, 'x'));
    TDictionary d;
    EXPECT_THROW(d.OpenDictionary(words), TEDictionaryCorrupt);
    EXPECT_EQ(d.FileCount(), 0);
    EXPECT_FALSE(d.IsOpen());
}

TEST_F(Dictionary, ALoopingFileIsRefused) {
    // t -> h -> e, e's child the top group again.
    const QString loop = dir.Write("loop.dct", RawDictionary({MakeEdge('t', true, false, 2), MakeEdge('h', true, false, 3),
                                                             MakeEdge('e', true, true, 1)}));
    TDictionary d;
    EXPECT_THROW(d.OpenDictionary(loop), TEDictionaryCorrupt);
    EXPECT_FALSE(d.IsOpen());
}

// The dictionaries compiled into the program seed the program home and hold every word and
// name the build took from the list it was built from.
TEST(ShippedDictionary, SeedsTheHomeAndHoldsEveryWord) {
    TTempHome home;
    ProgramHome::Ensure();
    for (const char* name : {"brevin.dct", "brevin-names.dct", "CUSTOM.DCT", "autofix.txt", "srexclude.txt"})
        EXPECT_TRUE(QFileInfo::exists(home.File(name))) << name;
    EXPECT_EQ(QFileInfo(home.File("CUSTOM.DCT")).size(), 0);
    TDCTFile f(home.File("brevin.dct"));
    TDCTFile names(home.File("brevin-names.dct"));
    const bool system = QFileInfo::exists(SystemWordList());
    const QString source = system ? SystemWordList() : ProjectWordList();
    const DctBuilder::TWordLists lists = DctBuilder::SortWordList(DctBuilder::ReadLines(source));
    const std::vector<QByteArray>& words = lists.Words;
    std::set<QByteArray> all(words.begin(), words.end());
    std::set<QByteArray> prefixes;
    for (const QByteArray& w : words) {
        ASSERT_TRUE(f.ContainsWord(w)) << w.constData();
        for (qsizetype i = 1; i < w.size(); ++i)
            if (!all.count(w.left(i))) prefixes.insert(w.left(i));
    }
    for (const QByteArray& p : prefixes) ASSERT_FALSE(f.ContainsWord(p)) << p.constData();
    for (const QByteArray& n : lists.Names) {
        ASSERT_TRUE(names.ContainsWord(n)) << n.constData();
        ASSERT_FALSE(f.ContainsWord(n)) << n.constData();
    }
    EXPECT_TRUE(f.ContainsWord("a"));
    EXPECT_FALSE(f.ContainsWord("i"));   // "I" is written with its capital only
    EXPECT_TRUE(names.ContainsWord("i"));
    if (system) {
        EXPECT_GT(words.size(), 60000u);
        EXPECT_GT(lists.Names.size(), 8000u);
        EXPECT_FALSE(f.ContainsWord("b"));   // stray single letters are dropped
        for (const char* junk : {"ing", "wi", "ch", "ming", "chang", "bavarian", "zwingli", "ac", "com"})
            EXPECT_FALSE(f.ContainsWord(junk)) << junk;
        for (const char* name : {"ming", "chang", "bavarian", "zwingli", "mr"})
            EXPECT_TRUE(names.ContainsWord(name)) << name;
    }
}

// Common misspellings find the intended word among the first suggestions of the shipped
// dictionary (whichever word list it was built from).
TEST(ShippedDictionary, SuggestsTheIntendedWord) {
    TTempHome home;
    TScriptedScope scope;
    ProgramHome::Ensure();
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(home.File("brevin.dct")));
    EXPECT_EQ(d.NamesFileCount(), 1);
    struct Case { const char* wrong; const char* right; };
    for (const Case& c : {Case{"recieve", "receive"}, Case{"beleive", "believe"}, Case{"seperate", "separate"},
                          Case{"becuase", "because"}, Case{"occured", "occurred"}, Case{"wierd", "weird"}, Case{"neccessary", "necessary"},
                          Case{"begining", "beginning"}, Case{"goverment", "government"}, Case{"Teh", "The"},
                          Case{"Recieve", "Receive"}, Case{"ACHEIVE", "ACHIEVE"}, Case{"knowlege", "knowledge"},
                          Case{"suprise", "surprise"}, Case{"wich", "which"}}) {
        const QStringList s = d.Suggest(c.wrong, 15);
        EXPECT_TRUE(s.contains(c.right)) << c.wrong << ": " << qPrintable(s.join(", "));
    }
    EXPECT_EQ(d.Suggest("alot", 5).value(0), "a lot");
    EXPECT_TRUE(d.IsWord("necessary"));
    EXPECT_FALSE(d.IsWord("neccessary"));
    // The intended word first where the split into junk words came first before.
    for (const Case& c : {Case{"begining", "beginning"}, Case{"accross", "across"}, Case{"comming", "coming"}}) {
        const QStringList s = d.Suggest(c.wrong, 15);
        EXPECT_EQ(s.value(0), c.right) << c.wrong << ": " << qPrintable(s.join(", "));
    }
}

// What the system word list gives: abbreviations and names are no words in lower case,
// names keep their capital, and the other spellings of a first sound are searched.
TEST(ShippedDictionary, NamesAbbreviationsAndFirstSounds) {
    if (!QFileInfo::exists(SystemWordList())) GTEST_SKIP() << "built from the project's word list";
    TTempHome home;
    TScriptedScope scope;
    ProgramHome::Ensure();
    TDictionary d;
    ASSERT_TRUE(d.OpenDictionary(home.File("brevin.dct")));
    for (const char* w : {"ING", "WI", "ing", "wi", "ch", "bavarian", "zwingli", "ming", "i", "im"})
        EXPECT_FALSE(d.IsWord(w)) << w;
    for (const char* w : {"Bavarian", "Zwingli", "Ming", "I", "I'm", "OK", "ok", "Mr", "February", "Shakespeare"})
        EXPECT_TRUE(d.IsWord(w)) << w;
    struct Case { const char* wrong; const char* right; };
    for (const Case& c : {Case{"fonetic", "phonetic"}, Case{"knowlege", "knowledge"}, Case{"nowledge", "knowledge"},
                          Case{"sychology", "psychology"}, Case{"rong", "wrong"}, Case{"wistle", "whistle"},
                          Case{"kemistry", "chemistry"}, Case{"twelth", "twelfth"}, Case{"febuary", "February"},
                          Case{"Febuary", "February"}, Case{"shakespear", "Shakespeare"}, Case{"zwingly", "Zwingli"}}) {
        const QStringList s = d.Suggest(c.wrong, 5);
        EXPECT_TRUE(s.contains(c.right)) << c.wrong << ": " << qPrintable(s.join(", "));
    }
    // No name is ever half of a split, and no split of an abbreviation is offered.
    for (const char* w : {"comming", "begining", "wich", "accross", "mingle", "changs", "bavariana"}) {
        for (const QString& s : d.Suggest(w, 15)) {
            if (!s.contains(QLatin1Char(' '))) continue;
            for (const QString& half : s.split(QLatin1Char(' ')))
                EXPECT_TRUE(d.IsWord(half.toLower())) << w << ": " << qPrintable(s);
        }
    }
}

// Only an older build of a shipped dictionary in the program home is replaced; a user's own
// file, one as new, and every file elsewhere stay as they are.
TEST(ShippedDictionary, RenewsOnlyAnOlderBuildInTheHome) {
    TTempHome home;
    ProgramHome::Ensure();
    QFile res(":/seed/brevin.dct");
    ASSERT_TRUE(res.open(QIODevice::ReadOnly));
    const QByteArray shipped = res.readAll();
    const QString main = home.File("brevin.dct");
    QByteArray old = DctBuilder::Build({"ming", "wi"});
    old[0] = char(1);
    auto contents = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    WriteBytes(main, old);
    QFile::remove(home.File("brevin-names.dct"));
    EXPECT_EQ(ShippedDictionary::Renew(main), 2);
    EXPECT_EQ(contents(main), shipped);
    EXPECT_TRUE(QFileInfo::exists(home.File("brevin-names.dct")));

    for (const QByteArray& kept : {DctBuilder::Build({"dog"}), QByteArray("not a dictionary at all")}) {
        WriteBytes(main, kept);
        EXPECT_EQ(ShippedDictionary::Renew(main), 0);
        EXPECT_EQ(contents(main), kept);
    }
    TDictFolder dir;
    const QString elsewhere = dir.Write("brevin.dct", old);
    EXPECT_EQ(ShippedDictionary::Renew(elsewhere), 0);
    EXPECT_EQ(contents(elsewhere), old);
    EXPECT_EQ(ShippedDictionary::Renew(home.File("other.dct")), 0);   // nothing shipped by that name
}
