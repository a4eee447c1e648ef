/*
 * Tests the string helpers: walking delimited tokens, splitting into a string list, trimming and
 * replacing characters, and the two scanners that read one token at a time. The walkers and
 * scanners share one protocol. A 1-based position goes in and the token comes out. The position is
 * moved past what was read, and -1 or a value past the end marks the end. The local helpers loop
 * on that position under a guard count, so a scanner that stops moving ends the test instead of
 * hanging it.
 */
#include "data/StringHelpers.h"
#include "platform/StringList.h"
#include "tests/data/QtPrint.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Step { QString token; int pos; };

// Calls GetTokenAt from pos until it drops to zero or below, keeping each token with the position
// left behind; the guard caps the walk at 100 steps.
std::vector<Step> TokensAt(const QString& s, const QString& delimiter, int pos = 1)
{
    std::vector<Step> out;
    for (int guard = 0; pos > 0 && guard < 100; ++guard) {
        QString token;
        GetTokenAt(s, delimiter, pos, token);
        out.push_back({token, pos});
    }
    return out;
}

} // namespace

TEST(GetTokenAt, WalksTokensAndPositions)
{
    struct Case { QString s, delimiter; std::vector<Step> steps; };
    // Positions are 1-based and point at the next token: in "x AND y" the y is character 7.
    // Delimiters match regardless of case, a word delimiter counts only between blanks, and those
    // blanks are not part of the tokens.
    const Case cases[] = {
        {"a;b;c", ";", {{"a", 3}, {"b", 5}, {"c", -1}}},
        {"x AND y", "and", {{"x", 7}, {"y", -1}}},
        {"x and y Or z", "OR", {{"x and y", 12}, {"z", -1}}},
        {"band", "and", {{"band", -1}}},                 // only a blank-surrounded word
        {"a;", ";", {{"a", 3}, {"", -1}}},                 // past the end: '' and -1
        {";x", ";", {{"", 2}, {"x", -1}}},
        {"abc", "", {{"abc", -1}}},                        // an empty delimiter ends the scan
    };
    for (const auto& c : cases) {
        const auto steps = TokensAt(c.s, c.delimiter);
        ASSERT_EQ(steps.size(), c.steps.size()) << c.s.toStdString();
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].token, c.steps[i].token) << c.s.toStdString() << " step " << i;
            EXPECT_EQ(steps[i].pos, c.steps[i].pos) << c.s.toStdString() << " step " << i;
        }
    }
}

TEST(GetTokenAt, PositionZeroOrBelowDoesNothing)
{
    for (int start : {0, -1, -7}) {
        int pos = start;
        QString token = "old";
        GetTokenAt("a;b", ";", pos, token);
        EXPECT_EQ(pos, start);
        EXPECT_EQ(token, "");
    }
}

// The list is cleared first, so "stale" never shows. n delimiters always give n+1 pieces, empty
// ones included, and a tab stays inside a piece unless it is the delimiter.
TEST(SplitToStringList, KeepsEveryEmptyPiece)
{
    struct Case { QString s; QStringList lines; };
    const Case cases[] = {
        {"", {""}},
        {"a;", {"a", ""}},
        {"a;;b", {"a", "", "b"}},
        {";", {"", ""}},
        {"one", {"one"}},
        {"x\ty;z", {"x\ty", "z"}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.Add("stale");
        SplitToStringList(c.s, ";", list);
        EXPECT_EQ(list.ToQStringList(), c.lines) << c.s.toStdString();
    }
    TStringList tabs;
    SplitToStringList("Name\t12\tTitle", "\t", tabs);
    EXPECT_EQ(tabs.ToQStringList(), QStringList({"Name", "12", "Title"}));
    TStringList lines;
    SplitToStringList("a\r\nb\r\n", "\r\n", lines);
    EXPECT_EQ(lines.ToQStringList(), QStringList({"a", "b", ""}));
}

TEST(TrimAndReplace, Table)
{
    QString s = " \t a b \t";
    TrimBlanksAndTabs(s);
    EXPECT_EQ(s, "a b");
    QString all = "\t \t";
    TrimBlanksAndTabs(all);
    EXPECT_EQ(all, "");

    // Characters in the set are stripped from the end, so "1.5 cm" loses "m", "c" and the blank.
    // Leading stripping stops at the first character not in the set, keeping the final "m" of
    // "mm12m".
    const TCharSet units(u" 'cCmM");
    QString measure = "1.5 cm";
    TrimTrailingChars(measure, units);
    EXPECT_EQ(measure, "1.5");
    QString lead = "mm12m";
    TrimLeadingChars(lead, units);
    EXPECT_EQ(lead, "12m");
    EXPECT_FALSE(TCharSet(u"a").Contains(QChar(0x161)));   // never above 255

    EXPECT_EQ(RemoveChar("a-b--c", '-'), "abc");
    EXPECT_EQ(ReplaceChar("a~b~", '~', ' '), "a b ");
    EXPECT_EQ(ReplaceCharWithText("a/b", '/', "%2F"), "a%2Fb");
    EXPECT_EQ(ReplaceCharWithText("//", '/', "//"), "////");   // inserted text is not scanned again
    EXPECT_EQ(ReplaceCharWithText("a", '/', "x"), "a");
    EXPECT_TRUE(TextEqualsNoCase("Zazaza Site", "ZAZAZA site"));
    EXPECT_FALSE(TextEqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(TextEqualsNoCase(QString::fromUtf8("é"), QString::fromUtf8("É")));   // ASCII only
    EXPECT_EQ(CountCharOccurrences("a;b;;c", ';'), 3);
    EXPECT_EQ(TextAfterChar("key=value=x", '='), "value=x");
    EXPECT_EQ(TextAfterChar("novalue", '='), "");
    EXPECT_EQ(IntMax(-3, 2), 2);
}

namespace {

// Scans from position 1 until the position leaves 1..size, collecting every token and, when asked,
// the position after each call.
QStringList ScanAll(const QString& s, int options, const TCharSet& delimiters, QList<int>* positions = nullptr)
{
    QStringList out;
    int pos = 1;
    for (int guard = 0; pos >= 1 && pos <= s.size() && guard < 200; ++guard) {
        QString token;
        ScanNextToken(s, pos, options, delimiters, token);
        out << token;
        if (positions)
            *positions << pos;
    }
    return out;
}

} // namespace

TEST(ScanNextToken, OptionTable)
{
    const TCharSet comma(u",");
    const TCharSet ops(u"=<>()");
    struct Case { QString s; int options; TCharSet delimiters; QStringList tokens; };
    // Without options each delimiter and each blank is a token of its own. sntSkipBlanks drops
    // blanks and sntBlanksInToken keeps them inside a token. sntQuotedString reads a double-quoted
    // string as one token, and sntStripQuotes removes its quotes.
    const Case cases[] = {
        {"a,b", 0, comma, {"a", ",", "b"}},
        {"ab,c", 0, comma, {"ab", ",", "c"}},
        {"a b", 0, comma, {"a", " ", "b"}},                              // a blank stops and is a token
        {"  a b", sntSkipBlanks, comma, {"a", "b"}},
        {"a b,c", sntBlanksInToken, comma, {"a b", ",", "c"}},
        {"a\tb", sntBlanksInToken, comma, {"a", "\t", "b"}},              // control characters always stop
        {"\"x y\",z", sntQuotedString, comma, {"\"x y\"", ",", "z"}},
        {"\"x y\",z", sntQuotedString | sntStripQuotes, comma, {"x y", ",", "z"}},
        {"\"open", sntQuotedString, comma, {"\"open"}},                   // unclosed: the rest
        {"\"open'", sntQuotedString | sntStripQuotes, comma, {"open"}},  // a closing single quote is dropped
        {"\"", sntQuotedString | sntStripQuotes, comma, {""}},
        {"\"x\"", 0, comma, {"\"x\""}},                                  // quotes are plain without option 2
        {"Name=Smith", 0, ops, {"Name", "=", "Smith"}},
        {"(a)", 0, ops, {"(", "a", ")"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanAll(c.s, c.options, c.delimiters), c.tokens) << c.s.toStdString() << " options " << c.options;
}

TEST(ScanNextToken, PositionsAndBounds)
{
    QList<int> positions;
    EXPECT_EQ(ScanAll("ab,c", 0, TCharSet(u","), &positions), QStringList({"ab", ",", "c"}));
    // After "ab" the position is 3, at the comma; after "c" it is 5, one past the end, which ends
    // the loop.
    EXPECT_EQ(positions, QList<int>({3, 4, 5}));
    // Positions below 1 or past the end (4 for "abc") give an empty token and leave the position
    // unchanged.
    for (int bad : {0, -1, 4}) {
        int pos = bad;
        QString token = "old";
        ScanNextToken("abc", pos, 0, TCharSet(), token);
        EXPECT_EQ(token, "");
        EXPECT_EQ(pos, bad);
    }
    int pos = 1;
    QString token;
    ScanNextToken("   ", pos, sntSkipBlanks, TCharSet(), token);   // nothing but blanks
    EXPECT_EQ(token, "");
}

// Each call must move the position forward, so a stuck scanner fails at once. A qualified name
// stays whole, while a quoted identifier after "TAGSITE." is separate. "<>" splits in two, a
// doubled quote ends one string and starts another, and lower-case letters come out one by one.
TEST(ScanNextSQLToken, RealisticStatementAndProgress)
{
    struct Case { QString text; QStringList tokens; };
    const Case cases[] = {
        {"SELECT T1.NAME,X", {"SELECT", "T1.NAME", ",", "X"}},
        {"SELECT * FROM TAGSITE WHERE TAGSITE.\"ZAZAZA SITE\" = 'A B' ORDER BY $1_X",
         {"SELECT", "*", "FROM", "TAGSITE", "WHERE", "TAGSITE.", "\"ZAZAZA SITE\"", "=", "'A B'", "ORDER", "BY", "$1_X"}},
        {"A\t<>  B", {"A", "<", ">", "B"}},
        {"'IT''S'", {"'IT'", "'S'"}},
        {"X = 'UNCLOSED", {"X", "=", ""}},           // unclosed quote: '' and the scan ends
        {"\"A", {""}},
        {"select", {"s", "e", "l", "e", "c", "t"}},   // the text must be upper-cased first
    };
    for (const auto& c : cases) {
        QStringList out;
        int pos = 1;
        int guard = 0;
        while (pos >= 1 && pos <= c.text.size() && guard++ < 100) {
            const int before = pos;
            QString token;
            ScanNextSQLToken(c.text, pos, token);
            ASSERT_GT(pos, before) << c.text.toStdString();
            // Empty tokens are kept only once the position has passed the end, which is how an
            // unclosed quote shows up as a final empty token.
            if (!token.isEmpty() || pos > c.text.size())
                out << token;
        }
        EXPECT_EQ(out, c.tokens) << c.text.toStdString();
    }
}
