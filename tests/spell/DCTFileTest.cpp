#include "SpellTestSupport.h"

#include "platform/FileErrors.h"
#include "spell/DCTFile.h"
#include "spell/DCTWordRules.h"
#include "spell/DictionaryErrors.h"
#include "spell/SuggestList.h"

#include <QFileInfo>
#include <set>

namespace {
QByteArray B(const char* s) { return QByteArray(s); }
}

TEST(DCTBuilder, FilterKeepsWhatLookupsAskFor) {
    const QStringList lines = {" Paris ", "dog's", "dog", "B", "a", "I", "x", "caf\u00e9", "Z\u00fcrich",
                               "\u0141\u00f3d\u017a", "well-known", "", "don't", "ab'", "Dog",
                               QString(50, QLatin1Char('q')), QString(49, QLatin1Char('r'))};
    const std::vector<QByteArray> words = DctBuilder::FilterWords(lines);
    std::vector<QByteArray> expected = {B("a"), B("ab'"), B("caf\x82"), B("dog"), B("don't"), B("i"),
                                        B("paris"), QByteArray(49, 'r'), B("z\x81rich")};
    EXPECT_EQ(words, expected);
}

TEST(DCTBuilder, RefusesEmptyAndUnsortedLists) {
    EXPECT_THROW(DctBuilder::Build({}), Exception);
    EXPECT_THROW(DctBuilder::Build({B("b"), B("a")}), Exception);
    EXPECT_THROW(DctBuilder::Build({B("a"), B("a")}), Exception);
}

TEST(DCTFile, EveryWordOfTheProjectListIsFoundAndNoOtherPrefix) {
    TDictFolder dir;
    const QString path = dir.BuildFromList("small.dct", ProjectWordList());
    const std::vector<QByteArray> words = DctBuilder::FilterWords(DctBuilder::ReadLines(ProjectWordList()));
    ASSERT_GT(words.size(), 1000u);
    TDCTFile f(path);
    std::set<QByteArray> all(words.begin(), words.end());
    for (const QByteArray& w : words) {
        ASSERT_TRUE(f.ContainsWord(w)) << w.constData();
        for (qsizetype i = 1; i < w.size(); ++i) {
            if (!all.count(w.left(i))) {
                ASSERT_FALSE(f.ContainsWord(w.left(i))) << w.constData();
            }
        }
    }
    EXPECT_FALSE(f.ContainsWord(QByteArray()));
    EXPECT_FALSE(f.ContainsWord(B("zzzz")));      // a letter absent from a group
    EXPECT_FALSE(f.ContainsWord(B("theq")));      // runs past a word's last letter
    EXPECT_FALSE(f.ContainsWord(B("The")));       // stored lower-cased only
}

TEST(DCTFile, SiblingsAreInByteOrderAndGroupsDepthFirst) {
    TDictFolder dir;
    TDCTFile f(dir.Build("o.dct", {"b", "ab", "a", "ba", "\u00e9t\u00e9", "zed"}));
    // Top group: a, b, z, then the accented letter after z.
    const char top[] = {'a', 'b', 'z', char(0x82)};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(EdgeLetter(f.GetEdge(std::uint32_t(k))), top[k - 1]);
    EXPECT_TRUE(EdgeIsLastSibling(f.GetEdge(4)));
    EXPECT_FALSE(EdgeIsLastSibling(f.GetEdge(3)));
    EXPECT_EQ(EdgeChild(f.GetEdge(1)), 5u);   // a's group follows the top group
    EXPECT_TRUE(EdgeIsWordEnd(f.GetEdge(1)));
    EXPECT_FALSE(EdgeIsWordEnd(f.GetEdge(2)));   // the single letter b is dropped
    EXPECT_EQ(EdgeLetter(f.FindSibling(1, 'q')), char(0x82));   // absent: the group's last edge
    EXPECT_TRUE(f.ContainsWord(B("\x82t\x82")));
}

// One word whose edges sit at 127, 128 (last of page 0), 129 (first of page 1) and 256
// (last of page 1).
TEST(DCTFile, PageBoundaries) {
    std::vector<std::uint32_t> edges(256, 0);
    for (int k = 1; k <= 126; ++k) edges[size_t(k - 1)] = MakeEdge(static_cast<unsigned char>(0x80 + k), false, false, 0);
    edges[126] = MakeEdge('w', true, false, 128);
    edges[127] = MakeEdge('o', true, false, 129);
    edges[128] = MakeEdge('r', true, true, 256);
    edges[255] = MakeEdge('d', true, true, 0);
    TDictFolder dir;
    TDCTFile f(dir.Write("pages.dct", RawDictionary(edges)));
    EXPECT_EQ(f.EdgeCount(), 256u);
    EXPECT_EQ(EdgeLetter(f.GetEdge(128)), 'o');
    EXPECT_EQ(EdgeLetter(f.GetEdge(129)), 'r');
    EXPECT_EQ(EdgeLetter(f.GetEdge(256)), 'd');
    EXPECT_EQ(EdgeLetter(f.GetEdge(1)), char(0x81));
    struct Case { const char* word; bool found; };
    for (const Case& c : {Case{"word", true}, Case{"wor", true}, Case{"wo", false}, Case{"w", false},
                          Case{"words", false}, Case{"x", false}, Case{"word", true}}) {
        EXPECT_EQ(f.ContainsWord(B(c.word)), c.found) << c.word;
    }
    // 50 characters are looked at, no more.
    EXPECT_TRUE(f.ContainsWord(B("wor")));
}

TEST(DCTFile, LongWordsAreCutToFifty) {
    TDictFolder dir;
    const QString w49(49, QLatin1Char('m'));
    TDCTFile f(dir.Build("long.dct", {w49}));
    EXPECT_TRUE(f.ContainsWord(w49.toLatin1()));
    EXPECT_FALSE(f.ContainsWord((w49 + "mm").toLatin1()));   // 50 m's: not stored
}

TEST(DCTFile, OpenFailures) {
    TDictFolder dir;
    const QString good = dir.Build("g.dct", {"cat", "dog"});
    QFile gf(good);
    ASSERT_TRUE(gf.open(QIODevice::ReadOnly));
    const QByteArray image = gf.readAll();

    try {
        TDCTFile f(dir.Path("missing.dct"));
        FAIL();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Dictionary not found : " + dir.Path("missing.dct"));
    }
    // Any differing signature byte is refused; the free header bytes are not examined.
    for (int at = 0; at < Dct::HeaderSize; ++at) {
        QByteArray bad = image;
        bad[at] = char(bad[at] ^ 0x5A);
        const QString p = dir.Write("sig.dct", bad);
        if (at >= Dct::SignatureOffset && at < Dct::SignatureOffset + Dct::SignatureSize) {
            try {
                TDCTFile f(p);
                ADD_FAILURE() << at;
            } catch (const TEDictionaryCorrupt& e) {
                EXPECT_EQ(e.Message(), "Dictionary Corrupt.");
            }
        } else {
            TDCTFile f(p);
            EXPECT_TRUE(f.ContainsWord(B("dog"))) << at;
        }
    }
    EXPECT_THROW(TDCTFile(dir.Write("short.dct", image.left(82))), EInOutError);
    EXPECT_THROW(TDCTFile(dir.Write("empty.dct", QByteArray())), EInOutError);
    EXPECT_THROW(TDCTFile(dir.Write("head.dct", image.left(Dct::HeaderSize))), TEDictionaryCorrupt);
    EXPECT_THROW(TDCTFile(dir.Write("partial.dct", image.left(Dct::HeaderSize + 3))), TEDictionaryCorrupt);
}

// Damaged files never hang and never answer from stale bytes: a trie whose child numbers
// point back or past the end is refused when it is opened, naming the file.
TEST(DCTFile, DamagedTriesAreRefusedOrRaiseInsteadOfHanging) {
    TDictFolder dir;
    // A group whose last edge is missing runs to the end of the file.
    TDCTFile open(dir.Write("open.dct", RawDictionary({MakeEdge('a', false, true, 0), MakeEdge('b', false, true, 0)})));
    EXPECT_TRUE(open.ContainsWord(B("a")));
    EXPECT_THROW(open.ContainsWord(B("c")), TEDictionaryCorrupt);
    EXPECT_THROW(open.GetEdge(0), TEDictionaryCorrupt);
    EXPECT_THROW(open.GetEdge(3), TEDictionaryCorrupt);

    const QString full = dir.BuildFromList("full.dct", ProjectWordList());
    QFile ff(full);
    ASSERT_TRUE(ff.open(QIODevice::ReadOnly));
    const QByteArray image = ff.readAll();
    struct { const char* name; QByteArray bytes; const char* says; } rows[] = {
        // t -> h -> e, and e leads back to the top group: a cycle in 12 bytes of edges.
        {"cycle.dct", RawDictionary({MakeEdge('t', true, false, 2), MakeEdge('h', true, false, 3), MakeEdge('e', true, true, 1)}),
         "edge 3 leads to edge 1, which comes before it."},
        {"self.dct", RawDictionary({MakeEdge('a', true, false, 1)}), "edge 1 leads to edge 1, which comes before it."},
        {"beyond.dct", RawDictionary({MakeEdge('a', true, false, 1000)}), "edge 1 leads to edge 1000, beyond the end of the file."},
        // A real dictionary cut in half: its upper groups lead past the cut.
        {"cut.dct", image.left(Dct::HeaderSize + (image.size() - Dct::HeaderSize) / 2 + 2), "beyond the end of the file."},
    };
    for (const auto& r : rows) {
        const QString path = dir.Write(r.name, r.bytes);
        try {
            TDCTFile f(path);
            ADD_FAILURE() << r.name << " was opened";
        } catch (const TEDictionaryCorrupt& e) {
            EXPECT_TRUE(e.Message().startsWith("Dictionary Corrupt. \"" + path + "\": ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QLatin1String(r.says))) << e.Message().toStdString();
        }
    }
}

// Groups shared by many edges (every child leads forward, so the file opens) would make a
// walk take exponential time; the suggestion search and the completion stop after as many
// steps as the file has edges.
TEST(DCTFile, SharedGroupsBoundTheWalks) {
    // Level i: the vowels a and e, both leading to level i + 1; 40 levels.
    std::vector<std::uint32_t> edges;
    edges.push_back(MakeEdge('b', true, false, 2));
    constexpr int kLevels = 40;
    for (int i = 0; i < kLevels; ++i) {
        const std::uint32_t next = i + 1 < kLevels ? std::uint32_t(2 + 2 * (i + 1)) : 0;
        edges.push_back(MakeEdge('a', false, true, next));
        edges.push_back(MakeEdge('e', true, true, next));
    }
    TDictFolder dir;
    TDCTFile f(dir.Write("shared.dct", RawDictionary(edges)));
    TSuggestList list;
    const QByteArray word = B("baaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    list.Search(f, 10, word);
    EXPECT_LE(list.EdgesVisited, TSuggestList::EdgeLimit(f, word));
    EXPECT_FALSE(list.Words().isEmpty());
}

// Pages that share a cache slot replace each other without serving the other's bytes.
TEST(DCTFile, PagesSharingACacheSlot) {
    const std::uint32_t far = TDCTFile::CacheSlots * Dct::EdgesPerPage + 1;   // first edge of page CacheSlots
    std::vector<std::uint32_t> edges(far, 0);
    edges[0] = MakeEdge('a', false, false, far);
    edges[1] = MakeEdge('c', true, false, 3);
    edges[2] = MakeEdge('d', true, true, 0);
    edges[far - 1] = MakeEdge('b', true, true, 0);
    TDictFolder dir;
    TDCTFile f(dir.Write("slots.dct", RawDictionary(edges)));
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(f.ContainsWord(B("ab")));
        EXPECT_EQ(f.CurrentPage(), TDCTFile::CacheSlots);
        EXPECT_TRUE(f.ContainsWord(B("cd")));
        EXPECT_FALSE(f.ContainsWord(B("ad")));
        EXPECT_FALSE(f.ContainsWord(B("cb")));
    }
}

// The build writes a dictionary and its names beside it; a list without names still gets a
// names file, one that holds no word.
TEST(DCTBuilder, BuildFilesWritesTheWordsAndTheNames) {
    TDictFolder dir;
    WriteBytes(dir.Path("list.txt"), "dog\nZwingli\nING\nwi\n");
    const DctBuilder::TWordLists lists = DctBuilder::BuildFiles(dir.Path("list.txt"), dir.Path("en.dct"), "test");
    EXPECT_EQ(lists.Words, std::vector<QByteArray>{B("dog")});
    TDCTFile words(dir.Path("en.dct"));
    TDCTFile names(dir.Path("en-names.dct"));
    EXPECT_TRUE(words.ContainsWord(B("dog")));
    EXPECT_FALSE(words.ContainsWord(B("zwingli")));
    EXPECT_TRUE(names.ContainsWord(B("zwingli")));
    EXPECT_EQ(words.Header()[0], Dct::BuilderVersion);

    WriteBytes(dir.Path("plain.txt"), "dog\ncat\n");
    DctBuilder::BuildFiles(dir.Path("plain.txt"), dir.Path("plain.dct"), "test");
    TDCTFile none(dir.Path("plain-names.dct"));
    for (const char* w : {"a", "dog", "cat", ""}) EXPECT_FALSE(none.ContainsWord(B(w))) << w;
    TSuggestList l;
    l.Search(none, 10, B("a"));
    EXPECT_EQ(l.Count(), 0);
}
