// ParseMetaTag, the entity rules and ParseKeyWords as tables.
#include "composer/head/HeadExceptions.h"
#include "composer/reader/KeyWords.h"
#include "composer/reader/MetaTagParser.h"

#include <gtest/gtest.h>

namespace {

struct TParseCase {
    const char* line;
    const char* kind;
    const char* name;
    const char* content;
};

TEST(ParseMetaTag, ReadsNameKindAndContent)
{
    const TParseCase cases[] = {
        {R"(<meta name="description" content="Foo bar">)", "name", "description", "Foo bar"},
        {R"(<meta name="description" content="Foo bar" />)", "name", "description", "Foo bar"},
        {R"(<meta name="robots" content=noindex>)", "name", "robots", "noindex"},
        {R"(<meta name='author' content='me'>)", "name", "author", "me"},
        {R"(<meta content="Some text" name="description">)", "name", "description", "Some text"},
        {R"(<meta name=description content="x">)", "name", "description", "x"},
        {R"(<META NAME="GENERATOR" CONTENT="Hand Coded">)", "NAME", "GENERATOR", "Hand Coded"},
        {R"(<meta http-equiv="refresh" content="5; url=http://a/">)", "http-equiv", "refresh", "5; url=http://a/"},
        {R"(<meta content="x" lang="en" name="keywords">)", "name", "keywords", "x"},
        {R"(<meta name="description" content="x" lang="en">)", "name", "description", "x"},
        {R"(<meta name="d" content="say &quot;hi&quot; &amp; &lt;b&gt; &#65;&#x42; &copy;">)", "name", "d",
         "say \"hi\" & <b> AB \u00a9"},
        // every named entity of HTML is read; other "&" text stays as it is
        {R"(<meta name="d" content="caf&eacute; &euro;5 &bogus; &ampx &Eacute;">)", "name", "d",
         "caf\u00e9 \u20ac5 &bogus; &ampx \u00c9"},
        {R"(<meta name="d" content="it's fine">)", "name", "d", "it's fine"},
        {R"(<meta name="d" content="a > b">)", "name", "d", "a > b"},
        {R"(  <meta   name = "spaced"   content = "  v  " >  )", "name", "spaced", "v"},
        {R"(<meta name="e" content="">)", "name", "e", ""},
        {R"(<meta http-equiv="PICS-Label" content='(PICS-1.1 "http://x/" l r (n 0))'>)", "http-equiv", "PICS-Label",
         "(PICS-1.1 \"http://x/\" l r (n 0))"},
        {R"(<meta name="open" content="no end)", "name", "open", "no end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QString kind, content, name;
        // The arguments run kind, strip flag, content, name, so content comes before name. Each
        // result is compared as std::string so that gtest prints readable text on a mismatch.
        ParseMetaTag(QString::fromUtf8(c.line), kind, true, content, name);
        EXPECT_EQ(kind.toStdString(), c.kind);
        EXPECT_EQ(name.toStdString(), c.name);
        EXPECT_EQ(content.toStdString(), c.content);
    }
}

TEST(ParseMetaTag, WithoutStripGivesTheValuesAsWritten)
{
    QString kind, content, name;
    // With strip off, the values keep their quotes and their entities are not decoded. Here name
    // reads as "\"a\"" and content as "'b &amp; c'", where with strip on they would read as a and
    // b & c.
    ParseMetaTag(QStringLiteral("<meta name=\"a\" content='b &amp; c'>"), kind, false, content, name);
    EXPECT_EQ(name, QStringLiteral("\"a\""));
    EXPECT_EQ(content, QStringLiteral("'b &amp; c'"));
}

TEST(ParseMetaTag, RefusesWhatIsNoMetaTag)
{
    // Each line must throw EInvalidMetaTag with that message. The lines are: a link tag, a
    // charset-only meta, a name with no content, a content with no name, a tag whose name only
    // begins with "meta", an empty line, and text without a leading "<". If the parse returns
    // normally, ADD_FAILURE records it and the loop goes on to the next line.
    for (const char* line : {"<link rel=stylesheet href=a.css>", "<meta charset=\"utf-8\">", "<meta name=\"a\">",
                             "<meta content=\"x\">", "<metadata name=\"a\" content=\"b\">", "", "meta name=a content=b"}) {
        SCOPED_TRACE(line);
        QString k, c, n;
        try {
            ParseMetaTag(QString::fromUtf8(line), k, true, c, n);
            ADD_FAILURE() << "parsed";
        } catch (const EInvalidMetaTag& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("not valid meta tag"));
        }
    }
}

// Each value passes through EscapeValue, is placed inside content="...", and is parsed back. It
// must come back as it was, except that line breaks become spaces and the outer whitespace is
// trimmed.
TEST(EscapeValue, ReadsBackAsWritten)
{
    const QString values[] = {QStringLiteral("The \"best\" widgets"), QStringLiteral("a < b > c"),
                              QStringLiteral("AT&T &copy; &amp; &lt; &#65;"), QStringLiteral("two\r\nlines\nhere"),
                              QStringLiteral("Caf\u00e9 \u20ac")};
    for (const auto& v : values) {
        const QString escaped = EscapeValue(v);
        // With no double quote and no "<" left in the escaped text, the value cannot end the
        // attribute early or open a new tag.
        EXPECT_FALSE(escaped.contains(u'"'));
        EXPECT_FALSE(escaped.contains(u'<'));
        QString expected = v;
        // "\r\n" is replaced before "\n" so that a CRLF becomes one space. Done the other way
        // round, the "\r" would be left in the expected text.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
        QString k, c, n;
        ParseMetaTag(QStringLiteral("<meta name=\"x\" content=\"") + escaped + QStringLiteral("\">"), k, true, c, n);
        EXPECT_EQ(c, expected.trimmed());
    }
    // every "&" is written as "&amp;", so XHTML pages stay well-formed
    EXPECT_EQ(EscapeValue(QStringLiteral("AT&T")), QStringLiteral("AT&amp;T"));
}

// Builds "k1" to "kn" and, when width is set, pads each on the right with 'x' to that length. For
// example, Numbered(2, 5) gives "k1xxx" and "k2xxx". leftJustified does not cut longer words, so
// "k10" stays as it is at width 3.
QStringList Numbered(int n, int width = 0)
{
    QStringList out;
    for (int i = 1; i <= n; ++i) {
        QString k = QStringLiteral("k%1").arg(i);
        if (width) k = k.leftJustified(width, u'x');
        out << k;
    }
    return out;
}

TEST(ParseKeyWords, SplitsIntoTenSlots)
{
    struct TCase {
        QString text;
        QStringList slotList;
    };
    // The list always has ten slots. Spaces around keywords are trimmed, an empty keyword between
    // commas keeps its own slot, and a trailing comma adds none. Past ten keywords, the front
    // slots take several, joined by commas: 11 gives "k1,k2" and then nine single keywords, while
    // 25 gives seven slots of three, then "k22,k23", then two singles.
    const TCase cases[] = {
        {QString(), QStringList(10, QString())},
        {QStringLiteral(" a , b "), QStringList{"a", "b"} + QStringList(8, QString())},
        {QStringLiteral("a,,b"), QStringList{"a", "", "b"} + QStringList(7, QString())},
        {QStringLiteral("a,b,"), QStringList{"a", "b"} + QStringList(8, QString())},
        {Numbered(10).join(u','), Numbered(10)},
        {Numbered(25).join(u','),
         {"k1,k2,k3", "k4,k5,k6", "k7,k8,k9", "k10,k11,k12", "k13,k14,k15", "k16,k17,k18", "k19,k20,k21", "k22,k23",
          "k24", "k25"}},
        {Numbered(11).join(u','), {"k1,k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10", "k11"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QStringList list;
        // In every row the keywords fit, so the call must report true.
        EXPECT_TRUE(ParseKeyWords(c.text, list));
        EXPECT_EQ(list, c.slotList);
    }
}

TEST(ParseKeyWords, LongKeywordsStayWithinTheSlotWidthOrWarn)
{
    struct TCase {
        int count;
        int width;
        bool fits;
    };
    // Whether a slot fits depends on its joined length against 255 characters. 12 keywords of 100
    // put two in a slot, giving 100+1+100 = 201, which fits. At 128 the same slot is 257, which
    // does not. 25 keywords of 80 put three in a slot, giving 242, which fits, while at 90 it is
    // 272.
    for (const TCase c : {TCase{12, 100, true}, TCase{25, 80, true}, TCase{12, 128, false}, TCase{25, 90, false}, TCase{11, 200, false}, TCase{30, 200, false},
                          TCase{1, 300, false}, TCase{400, 3, true}, TCase{2000, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.width);
        const QStringList words = Numbered(c.count, c.width);
        QStringList list;
        EXPECT_EQ(ParseKeyWords(words.join(u','), list), c.fits);
        // The ten slots are filled even when the call reports that the keywords do not fit.
        ASSERT_EQ(list.size(), 10);
        // Nothing lost, nothing reordered.
        QStringList back;
        // Splitting the filled slots on commas must give back every word in order. That check
        // holds only because Numbered's words contain no comma and none is empty.
        for (const auto& s : list)
            if (!s.isEmpty()) back << s.split(u',');
        EXPECT_EQ(back, words);
        // Only the last slot may take more than 255 characters (or a single longer keyword).
        for (int i = 0; i < (c.fits ? 10 : 9); ++i) EXPECT_LE(list[i].size(), std::max(c.width, 255));
    }
}

TEST(KeyWordText, JoinsTheFilledSlots)
{
    // Empty slots are skipped and the rest are joined with ", ". "0" counts as filled, and
    // all-empty slots give an empty string.
    EXPECT_EQ(JoinKeyWords({"a", "", "b", "0", ""}), QStringLiteral("a, b, 0"));
    EXPECT_EQ(JoinKeyWords({"", ""}), QString());
    QStringList l{"x"};
    // AddDescText puts the text in front of what the list already holds.
    AddDescText(QStringLiteral("desc"), l);
    EXPECT_EQ(l, (QStringList{"desc", "x"}));
}

}
