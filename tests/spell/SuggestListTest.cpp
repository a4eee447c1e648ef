#include "SpellTestSupport.h"

#include "platform/Exception.h"
#include "spell/DCTFile.h"
#include "spell/Similarity.h"
#include "spell/StartLetters.h"
#include "spell/SuggestList.h"

namespace {
QByteArray B(const char* s) { return QByteArray(s); }
}

TEST(SoundKey, Table) {
    struct Case { const char* word; bool pad; const char* key; };
    for (const Case& c : {Case{"letter", true, "L360"}, Case{"later", true, "L360"},
                          Case{"Tymczak", true, "T520"}, Case{"Pfister", true, "P123"},
                          Case{"Lee", true, "L000"}, Case{"Lee", false, "L"},
                          Case{"Robert", true, "R163"}, Case{"Rupert", true, "R163"},
                          Case{"a", false, "A"}, Case{"garçon", true, "G625"},
                          Case{"", true, "0000"}}) {
        QByteArray w(c.word);
        if (QByteArray(c.word) == "garçon") w = B("gar\x87on");
        EXPECT_EQ(TSuggestList::SoundKey(w, c.pad), B(c.key)) << c.word;
    }
    // Characters outside the table count as the NUL code, kept like a consonant.
    EXPECT_EQ(TSuggestList::SoundKey(B("b4b"), true), QByteArray("B\0" "1", 3) + "0");
}

TEST(SimilarityScore, Table) {
    struct Case { const char* a; const char* b; int score; };
    for (const Case& c : {Case{"spelling", "spelling", 100}, Case{"ab", "ab", 100}, Case{"a", "a", 0},
                          Case{"abc", "xyz", 0}, Case{"ab", "ba", 50}, Case{"teh", "the", 66},
                          Case{"speling", "spelling", 93}, Case{"", "", 0}, Case{"", "abc", 0},
                          // A common run after a shorter one found first still counts in full.
                          Case{"seperate", "separate", 87}, Case{"recieve", "receive", 85},
                          Case{"thier", "their", 60}, Case{"abcd", "xbcd", 75}}) {
        EXPECT_EQ(SimilarityScore(B(c.a), B(c.b)), c.score) << c.a << " / " << c.b;
    }
    // Only the first 50 characters count.
    EXPECT_EQ(SimilarityScore(QByteArray(60, 'x'), QByteArray(50, 'x') + "yyyyyyyyyy"), 100);
}

TEST(SuggestList, RankedAndCapped) {
    TSuggestList l;
    l.SetCap(3);
    l.SetWord(B("teh"));
    l.AddCandidate(B("teh"), B("tan"));    // 33
    l.AddCandidate(B("teh"), B("the"));    // 66
    l.AddCandidate(B("teh"), B("tea"));    // 66, after the first 66
    l.AddCandidate(B("teh"), B("ten"));    // 66: list full, below none lower? 33 drops
    EXPECT_EQ(l.Words(), (QList<QByteArray>{B("the"), B("tea"), B("ten")}));
    l.AddCandidate(B("teh"), B("tet"));    // 66 again: full, nothing lower, discarded
    l.AddCandidate(B("teh"), B("the"));    // listed already
    EXPECT_EQ(l.Count(), 3);
    l.AddCandidate(B("teh"), B("teh"));    // 100 goes first, the last drops
    EXPECT_EQ(l.Words(), (QList<QByteArray>{B("teh"), B("the"), B("tea")}));

    TSuggestList one;
    one.SetCap(1);
    one.AddCandidate(B("teh"), B("tea"));
    one.AddCandidate(B("teh"), B("the"));   // equal score: the first met stays
    EXPECT_EQ(one.Words(), QList<QByteArray>{B("tea")});
    TSuggestList none;
    none.AddCandidate(B("teh"), B("the"));  // cap 0 takes nothing
    EXPECT_EQ(none.Count(), 0);
}

TEST(SuggestList, SearchHonoursKeyLengthAndStartLetter) {
    TDictFolder dir;
    TDCTFile f(dir.Build("s.dct", {"the", "then", "there", "theme", "thermometer", "tea", "to", "ah", "teeth"}));
    TSuggestList l;
    l.Search(f, 20, B("teh"));
    const QList<QByteArray> words = l.Words();
    // The key of teh is T000: only t followed by vowels and h sounds alike, at most 5 long.
    EXPECT_TRUE(words.contains(B("the")));
    EXPECT_TRUE(words.contains(B("tea")));
    EXPECT_TRUE(words.contains(B("to")));
    EXPECT_FALSE(words.contains(B("then")));          // key T500
    EXPECT_FALSE(words.contains(B("thermometer")));   // too long
    // tea and the score alike; tea comes first in the walk (e before h) and stays first.
    EXPECT_EQ(words.mid(0, 2), (QList<QByteArray>{B("tea"), B("the")}));

    TSuggestList len;
    len.Search(f, 20, B("thre"));   // T600: there (5 letters) fits, thermometer does not
    EXPECT_TRUE(len.Words().contains(B("there")));
    EXPECT_FALSE(len.Words().contains(B("thermometer")));

    TSuggestList other;
    other.Search(f, 20, B("xyz"));  // no top-level x
    EXPECT_EQ(other.Count(), 0);
    other.Search(f, 20, B("ah"));   // a has a child group; "ah" itself found
    EXPECT_EQ(other.Words(), QList<QByteArray>{B("ah")});
    TSuggestList cap1;
    cap1.Search(f, 1, B("teh"));
    EXPECT_EQ(cap1.Words(), QList<QByteArray>{B("tea")});
}

TEST(SuggestList, SearchOnADamagedFileEnds) {
    TDictFolder dir;
    // A group whose last edge is missing runs into the end of the file and raises.
    TDCTFile open(dir.Write("open.dct", RawDictionary({MakeEdge('t', true, false, 2), MakeEdge('h', false, true, 0)})));
    TSuggestList m;
    EXPECT_THROW(m.Search(open, 10, B("tih")), Exception);
    // (Loops and child numbers beyond the end are refused when the file is opened.)
}

TEST(StartLetters, OtherSpellingsOfTheFirstSound) {
    struct Case { const char* word; std::vector<const char*> alternatives; };
    for (const Case& c : {Case{"fonetic", {"phonetic"}}, Case{"phonetic", {"fonetic"}},
                          Case{"nife", {"knife", "gnife"}}, Case{"knowlege", {"cnowlege", "chnowlege", "nowlege", "gnowlege"}},
                          Case{"rong", {"wrong"}}, Case{"wistle", {"whistle"}}, Case{"sychology", {"cychology", "psychology"}},
                          Case{"sertain", {"certain", "psertain"}}, Case{"kaos", {"caos", "chaos"}},
                          Case{"xebra", {"zebra"}}, Case{"teh", {}}, Case{"f", {}}, Case{"ph", {}}}) {
        QList<QByteArray> got;
        for (const TStartAlternative& a : StartAlternatives(B(c.word))) {
            got.append(a.Word);
            // The start spelling is the part that differs from the typed word.
            EXPECT_EQ(a.Word.mid(a.StartLength), B(c.word).mid(a.StartLength - a.Word.size() + B(c.word).size())) << c.word;
        }
        QList<QByteArray> expected;
        for (const char* a : c.alternatives) expected.append(B(a));
        EXPECT_EQ(got, expected) << c.word;
    }
}

// The sound-key walk meets every word of the file that starts with the typed letter, lies in
// the length window and sounds alike: the candidates of the other starts and the near misses
// come on top, never instead.
TEST(SuggestList, SearchMeetsEverySoundAlikeWord) {
    TDictFolder dir;
    const std::vector<QByteArray> words = DctBuilder::FilterWords(DctBuilder::ReadLines(ProjectWordList()));
    TDCTFile f(dir.BuildFromList("small.dct", ProjectWordList()));
    for (const char* typed : {"teh", "recieve", "seperate", "goverment", "knowlege", "wich", "begining", "adress",
                              "fysics", "tomorow", "bussiness", "a", "zz"}) {
        TSuggestList l;
        l.Search(f, 255, B(typed));
        const QList<QByteArray> found = l.Words();
        TSuggestList key;
        key.SetWord(B(typed));
        const int length = int(qstrlen(typed));
        for (const QByteArray& w : words) {
            if (w[0] != typed[0] || w.size() > length + 2 || w.size() < length - 2 || !key.SoundsAlike(w)) continue;
            if (w.size() == 1) continue;   // the start letter alone is never a candidate
            EXPECT_TRUE(found.contains(w)) << typed << ": " << w.constData();
        }
        EXPECT_LE(l.EdgesVisited, TSuggestList::EdgeLimit(f, B(typed))) << typed;
    }
}

TEST(SuggestList, OtherStartsComeAfterTheTypedLetter) {
    TDictFolder dir;
    TDCTFile f(dir.Build("s.dct", {"phonetic", "fanatic", "frenetic", "photo", "knife", "nice", "wrong", "ring", "rung",
                                   "cat", "kay"}));
    TSuggestList l;
    l.Search(f, 10, B("fonetic"));
    EXPECT_EQ(l.Words().value(0), B("phonetic"));   // 80 against fanatic's 71
    TSuggestList n;
    n.Search(f, 10, B("nife"));
    EXPECT_TRUE(n.Words().contains(B("knife")));
    TSuggestList r;
    r.Search(f, 10, B("rong"));
    EXPECT_EQ(r.Words().value(0), B("wrong"));
    // Equal scores (66): the typed letter's word keeps its place before the other start's.
    TSuggestList k;
    k.Search(f, 10, B("kat"));
    EXPECT_EQ(k.Words(), (QList<QByteArray>{B("kay"), B("cat")}));
}

// Words one edit away that the sound key misses: a letter dropped, added, changed, or two
// neighbours exchanged; the first letter stays as typed.
TEST(SuggestList, NearMissesOfOneEdit) {
    TDictFolder dir;
    TDCTFile f(dir.Build("s.dct", {"knowledge", "across", "surprise", "twelfth", "their", "that", "batch", "yacht",
                                   "table", "tablet", "then", "the"}));
    struct Case { const char* typed; const char* found; };
    for (const Case& c : {Case{"knowlege", "knowledge"}, Case{"suprise", "surprise"}, Case{"twelth", "twelfth"},
                          Case{"accross", "across"}, Case{"thier", "their"}, Case{"taht", "that"},
                          Case{"tabel", "table"}, Case{"tablex", "tablet"}, Case{"tble", "table"},
                          Case{"hte", "the"}, Case{"yahct", "yacht"}}) {
        TSuggestList l;
        l.Search(f, 10, B(c.typed));
        EXPECT_TRUE(l.Words().contains(B(c.found))) << c.typed << ": " << l.Words().join(',').constData();
    }
    TSuggestList y;
    y.Search(f, 10, B("yatch"));
    EXPECT_FALSE(y.Words().contains(B("batch")));   // only by changing the first letter
    TSuggestList x;
    x.Search(f, 10, B("xthe"));
    EXPECT_FALSE(x.Words().contains(B("the")));      // only by dropping the first letter
}

TEST(SuggestList, NamesAreListedWithTheirCapital) {
    TDictFolder dir;
    TDCTFile f(dir.Build("n.dct", {"ming", "zwingli"}));
    TSuggestList l;
    l.FoundAreNames = true;
    l.Search(f, 10, B("zwingly"));
    EXPECT_EQ(l.Words(), QList<QByteArray>{B("Zwingli")});
}
