// The keyword generator's analysis: body cut, tag stripping, word splitting and ranking.
#include "toolkit/KeywordAnalysis.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

#include <ostream>

using namespace KeywordAnalysis;

// Lets gtest print QString values as quoted text in failure messages.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// One body-cut case: the page and starting check count, then the expected result, body text and
// check count after the call.
struct TBodyCase {
    const char* name;
    const char* page;
    int checkCount;
    TBodyCut result;
    const char* body;
    int checkCountAfter;
};

// The body runs from <body> (any case), or else <frameset>, through the closing tag, then is cut
// to the check count. A shorter body shrinks the count: "<body>hi</body>" is 15. A frameset ends 7
// characters into "</frameset>": 17 + 13 + 7 = 37. On failure, or with a count of zero or less,
// the body is empty and the count is unchanged.
TEST(KeywordAnalysis, ExtractBody)
{
    const TBodyCase cases[] = {
        {"no body or frameset", "<html><p>words</p></html>", 5000, TBodyCut::NoBodyTag, "", 5000},
        {"body", "<html><body>hi</body></html>", 5000, TBodyCut::Found, "<body>hi</body>", 15},
        {"any case", "<HEAD></HEAD><BoDy x=1>hi</bOdY>", 5000, TBodyCut::Found, "<BoDy x=1>hi</bOdY>", 19},
        {"cut inside a word", "<body>information</body>", 10, TBodyCut::Found, "<body>info", 10},
        {"cut inside a tag", "<body>a<b>bold</b></body>", 9, TBodyCut::Found, "<body>a<b", 9},
        {"frameset ends seven characters into its closing tag",
         "<frameset cols=2><frame src=a></frameset>", 5000, TBodyCut::Found,
         "<frameset cols=2><frame src=a></frame", 37},
        {"body is taken before frameset", "<frameset></frameset><body>x</body>", 5000, TBodyCut::Found,
         "<body>x</body>", 14},
        {"no closing tag", "<body>hi", 5000, TBodyCut::NoClosingTag, "", 5000},
        {"closing tag only before the body", "</body><body>hi", 5000, TBodyCut::NoClosingTag, "", 5000},
        {"nothing to examine", "<body>hi</body>", 0, TBodyCut::Found, "", 0},
        {"negative amount", "<body>hi</body>", -3, TBodyCut::Found, "", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int count = c.checkCount;
        // Starting from "stale" shows the output is overwritten, even when the result is a
        // failure.
        QString body = QStringLiteral("stale");
        EXPECT_EQ(ExtractBody(QString::fromUtf8(c.page), count, body), c.result);
        EXPECT_EQ(body, QString::fromUtf8(c.body));
        EXPECT_EQ(count, c.checkCountAfter);
        // The cut over UTF-8 bytes gives the same.
        int bytesCount = c.checkCount;
        // Starting from a view of "stale" shows that the UTF-8 cut replaces its output as well.
        std::string_view bytesBody = "stale";
        EXPECT_EQ(ExtractBodyUtf8(c.page, bytesCount, bytesBody), c.result);
        EXPECT_EQ(QString::fromUtf8(bytesBody.data(), qsizetype(bytesBody.size())), QString::fromUtf8(c.body));
        EXPECT_EQ(bytesCount, c.checkCountAfter);
    }
}

// "<body>" takes 6 units and "café" 4 more, so a count of 10 ends after é, which is two bytes. The
// emoji takes units 12 and 13, so a count of 12 splits it. Both cuts report the same count.
TEST(KeywordAnalysis, ExtractBodyCountsCharactersNotBytes)
{
    // é is two bytes, the emoji four bytes and two UTF-16 units; the cut counts characters as
    // the text's units, and a character the cut would split is left out.
    const QByteArray page = "<p>caf\xc3\xa9</p><body>caf\xc3\xa9 \xf0\x9f\x98\x80 x</body>";
    for (int check : {0, 9, 10, 11, 12, 13, 14, 5000}) {
        SCOPED_TRACE(check);
        int qCount = check, bCount = check;
        QString qBody;
        std::string_view bBody;
        ASSERT_EQ(ExtractBody(QString::fromUtf8(page), qCount, qBody), TBodyCut::Found);
        ASSERT_EQ(ExtractBodyUtf8(std::string_view(page.constData(), size_t(page.size())), bCount, bBody), TBodyCut::Found);
        EXPECT_EQ(bCount, qCount);
        const QString fromBytes = QString::fromUtf8(bBody.data(), qsizetype(bBody.size()));
        if (check == 12)   // the cut falls inside the emoji: the bytes leave it out whole
            EXPECT_EQ(fromBytes, qBody.left(11));
        else
            EXPECT_EQ(fromBytes, qBody);
    }
    // A leading UTF-8 byte-order mark is dropped. Input that is not valid UTF-8 is re-encoded from
    // Windows-1252.
    EXPECT_EQ(PageTextUtf8("\xEF\xBB\xBFok \xc3\xa9"), QByteArray("ok \xc3\xa9"));
    EXPECT_EQ(PageTextUtf8("caf\xe9 \x93q\x94"), QByteArray("caf\xc3\xa9 \xe2\x80\x9cq\xe2\x80\x9d"));   // Windows-1252
}

// n stays below 20011, so the 60000 words repeat. Every fifth is upper-cased and every eleventh is
// followed by a comma. The map keyed by the case-folded form keeps the first spelling, because
// try_emplace never replaces an existing entry.
TEST(KeywordAnalysis, CountsManyWordsLikeAPlainMap)
{
    // Enough distinct words to grow the table many times, in mixed case and scripts; the
    // counts and the first spellings agree with a straightforward count.
    QString text;
    std::map<QString, std::pair<QString, int>> want;   // folded -> first spelling, count
    int total = 0;
    for (int i = 0; i < 60000; ++i) {
        const int n = (i * 7919) % 20011;
        QString w = (n % 3 == 0 ? QStringLiteral("W\u00c9rd%1") : n % 3 == 1 ? QStringLiteral("w\u00e9rd%1") : QStringLiteral("x%1-y"))
                        .arg(n);
        if (i % 5 == 0)
            w = w.toUpper();
        text += w + (i % 11 == 0 ? QStringLiteral(", ") : QStringLiteral(" "));
        auto [it, added] = want.try_emplace(w.toCaseFolded(), w, 0);
        ++it->second.second;
        ++total;
    }
    // With INT_MAX as the top count, no row is cut, so the rows match the distinct words one for
    // one.
    const auto r = RankText(text, {}, {}, INT_MAX);
    EXPECT_EQ(r.TotalWords, total);
    ASSERT_EQ(r.DistinctWords, int(want.size()));
    ASSERT_EQ(r.Rows.size(), want.size());
    for (const auto& row : r.Rows) {
        const auto it = want.find(row.Word.toCaseFolded());
        ASSERT_NE(it, want.end()) << row.Word.toStdString();
        EXPECT_EQ(row.Word, it->second.first);
        EXPECT_EQ(row.Count, it->second.second);
    }
}

TEST(KeywordAnalysis, LettersBeyondTheBasicPlaneAreWordCharacters)
{
    // Mathematical bold letters (four bytes each) make one word; an emoji separates.
    EXPECT_EQ(SplitWords(QString::fromUtf8("\xf0\x9d\x90\x80\xf0\x9d\x90\x81" "b \xf0\x9f\x98\x80" "x")),
              (QStringList{QString::fromUtf8("\xf0\x9d\x90\x80\xf0\x9d\x90\x81" "b"), "x"}));
}

// Tags, comments and processing instructions are dropped. An entity ends a run, and the next run
// starts with a blank in its place, so "&amp; world" gives "  world". Text after </body> is still
// returned, and a tag cut off at the end is dropped.
TEST(KeywordAnalysis, ParseBodyKeepsOnlyVisibleText)
{
    struct TCase {
        const char* name;
        const char* body;
        QStringList runs;
    } cases[] = {
        {"tags, comment and entity",
         "<body><p>Hello &amp; world</p><!-- hidden --><?pi?></body>",
         {"Hello ", "  world"}},
        {"line breaks stay inside runs", "<body>\none\ntwo\n</body>", {"\none\ntwo\n"}},
        {"numeric references are entities", "<body>don&#8217;t&#x2019;s</body>", {"don", " t", " s"}},
        {"entity ended by a blank", "<body>a &nbsp b</body>", {"a ", "  b"}},
        {"text after the end of the body", "<body>in</body>out<i>x</i>", {"in", "out", "x"}},
        {"non-ASCII text", "<body>caf\xc3\xa9 \xe2\x80\x94 na\xc3\xafve</body>", {QString::fromUtf8("caf\xc3\xa9 \xe2\x80\x94 na\xc3\xafve")}},
        {"body cut inside a tag", "<body>a<b", {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseBody(QString::fromUtf8(c.body)), c.runs);
    }
}

// Punctuation and whitespace separate words, and so does the underscore. Inner hyphens and
// apostrophes, including U+2019, stay inside a word. Leading and trailing hyphens and quotes are
// stripped, and digits count as word characters, so 12" gives "12".
TEST(KeywordAnalysis, SplitWords)
{
    struct TCase {
        const char* text;
        QStringList words;
    } cases[] = {
        {"Web, web. (web) 'web' \"web\"", {"Web", "web", "web", "web", "web"}},
        {"12\" display -- e-mail don't", {"12", "display", "e-mail", "don't"}},
        {"-dash- ''quoted'' a-", {"dash", "quoted", "a"}},
        {"tab\tline\nfeed\r\nend", {"tab", "line", "feed", "end"}},
        {"don\xe2\x80\x99t caf\xc3\xa9 \xc3\xbc" "ber_all", {QString::fromUtf8("don\xe2\x80\x99t"), QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("\xc3\xbc" "ber"), "all"}},
        {" ,;:!? ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitWords(QString::fromUtf8(c.text)), c.words);
    }
}

// One ranking case. Noise and chosen words default to empty.
struct TRankCase {
    const char* name;
    const char* text;
    int top;
    std::vector<std::tuple<const char*, int, const char*>> rows;
    int total;
    QStringList noise{};
    QStringList chosen{};
};

// Rows go by count descending, then by word descending without case, so C comes before a. The
// percent is the count over the total of words kept, to three decimals: 2/7 = 28.571. In the noise
// case, "the " still removes The and the. The total is then 7 - 2 - 2 = 3. A top count of zero
// gives no rows, but the total is still counted.
TEST(KeywordAnalysis, RankingTable)
{
    const TRankCase cases[] = {
        {"ties in descending word order", "b a c a b c d", 25,
         {{"c", 2, "28.571"}, {"b", 2, "28.571"}, {"a", 2, "28.571"}, {"d", 1, "14.286"}}, 7},
        {"case merged under the first spelling", "Web web WEB site", 25, {{"Web", 3, "75.000"}, {"site", 1, "25.000"}}, 4},
        {"three decimals", "x a a a a a a a", 25, {{"a", 7, "87.500"}, {"x", 1, "12.500"}}, 8},
        {"case-insensitive ties", "b B a C", 25, {{"b", 2, "50.000"}, {"C", 1, "25.000"}, {"a", 1, "25.000"}}, 4},
        {"noise and chosen words left out, any case", "The web the site Web SITE x", 25,
         {{"site", 2, "66.667"}, {"x", 1, "33.333"}}, 3, {"the ", ""}, {"WEB"}},
        {"top count cuts the list", "a a a b b c", 2, {{"a", 3, "50.000"}, {"b", 2, "33.333"}}, 6},
        {"top count zero", "a b", 0, {}, 2},
        {"no words", "", 25, {}, 0},
        {"all words excluded", "the a", 25, {}, 0, {"the", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = RankWords(SplitWords(QString::fromUtf8(c.text)), TStringList(c.noise), TStringList(c.chosen), c.top);
        std::vector<std::tuple<QString, int, QString>> got, want;
        for (const auto& row : r.Rows)
            got.emplace_back(row.Word, row.Count, row.Percent);
        for (const auto& [w, n, p] : c.rows)
            want.emplace_back(QString::fromUtf8(w), n, QString::fromUtf8(p));
        EXPECT_EQ(got, want);
        EXPECT_EQ(r.TotalWords, c.total);
        // The same text ranked straight from the string must give the same rows and total.
        const auto t = RankText(QString::fromUtf8(c.text), TStringList(c.noise), TStringList(c.chosen), c.top);
        std::vector<std::tuple<QString, int, QString>> direct;
        for (const auto& row : t.Rows)
            direct.emplace_back(row.Word, row.Count, row.Percent);
        EXPECT_EQ(direct, want);
        EXPECT_EQ(t.TotalWords, c.total);
    }
}

// Word i repeats (i % 7) + 1 times, so 40 distinct words rank to 25 rows. The count-7 words are
// w06, w13, w20, w27 and w34, and w34 is the highest of them. Ten distinct words are all listed
// under a top count of 25.
TEST(KeywordAnalysis, TopCountAgainstDistinctWords)
{
    QStringList forty, ten;
    for (int i = 0; i < 40; ++i)
        for (int k = 0; k <= i % 7; ++k)
            forty << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("t%1").arg(i);
    const auto r40 = RankWords(forty, {}, {}, 25);
    ASSERT_EQ(r40.Rows.size(), 25u);
    EXPECT_EQ(r40.DistinctWords, 40);
    for (size_t i = 1; i < r40.Rows.size(); ++i) {
        const auto& a = r40.Rows[i - 1];
        const auto& b = r40.Rows[i];
        EXPECT_TRUE(a.Count > b.Count || (a.Count == b.Count && a.Word > b.Word)) << i;
    }
    EXPECT_EQ(r40.Rows.front().Word, "w34");   // count 7, highest word among them
    EXPECT_EQ(RankWords(ten, {}, {}, 25).Rows.size(), 10u);
}

// The title, the comment and the href attribute add nothing. The noise words the and for are left
// out, giving a total of 11. The three-way tie spade, s and 12 is cut to spade by descending word
// order.
TEST(KeywordAnalysis, WholePipelineOnACraftedPage)
{
    const QString page = QStringLiteral(
        "<html><head><title>Title words are not body words</title></head>\n"
        "<body bgcolor=white>\n<h1>Garden tools</h1>\n<p>Garden&nbsp;tools for the garden. "
        "Tools&#8217;s garden: <a href=\"garden.html\">GARDEN</a>, 12\" spade</p>\n"
        "<!-- garden garden garden -->\n</body></html>");
    int check = 5000;
    QString body;
    ASSERT_EQ(ExtractBody(page, check, body), TBodyCut::Found);
    // ParseBodyText equals the runs of ParseBody joined with newlines.
    EXPECT_EQ(ParseBodyText(body), ParseBody(body).join(QLatin1Char('\n')));
    const QStringList words = SplitWords(ParseBodyText(body));
    const auto r = RankWords(words, TStringList(QStringList{"the", "for"}), {}, 3);
    ASSERT_EQ(r.Rows.size(), 3u);
    EXPECT_EQ(r.Rows[0].Word, "Garden");
    EXPECT_EQ(r.Rows[0].Count, 5);
    EXPECT_EQ(r.Rows[1].Word, "tools");
    EXPECT_EQ(r.Rows[1].Count, 3);
    EXPECT_EQ(r.Rows[2].Word, "spade");
    EXPECT_EQ(r.TotalWords, 11);   // Garden x5, tools x3, s, 12, spade
}

}

namespace {

// A frameset page counts only text inside it. A body inside noframes is taken first. Text after
// </frameset> lies beyond the cut, which ends inside that closing tag.
TEST(KeywordAnalysis, FramesetPages)
{
    struct TCase {
        const char* name;
        const char* page;
        QStringList words;   // ranked words of the page
    } cases[] = {
        {"frames only", "<html><frameset cols=\"50%,50%\"><frame src=a.html><frame src=b.html></frameset></html>", {}},
        {"no-frames text inside the frameset",
         "<frameset rows=2><frame src=a><noframes>Frames needed frames</noframes></frameset>",
         {"Frames", "needed"}},
        {"a body inside no-frames is taken first",
         "<frameset><noframes><body>Body text text</body></noframes></frameset>", {"text", "Body"}},
        {"text after the closing frameset tag is not examined",
         "<frameset><frame src=a></frameset><p>after</p>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int check = 5000;
        QString body;
        ASSERT_EQ(ExtractBody(QString::fromUtf8(c.page), check, body), TBodyCut::Found);
        QStringList got;
        for (const auto& row : RankText(ParseBodyText(body), {}, {}, 25).Rows)
            got << row.Word;
        EXPECT_EQ(got, c.words);
    }
}

}
