// The push parser's events on small documents: each case is checked fed whole, byte by
// byte and in pieces of three, and must give the same event log every time.
#include "net/TickXMLp.h"
#include "tests/net/XmlEventLog.h"

#include <gtest/gtest.h>

namespace {

// The options Parse applies when a case gives none: line flushing on, white space not preserved,
// no extra name or space characters, entities left as they are.
struct TParseOptions {
    bool flushOnEOL = true;
    bool preserveWhiteSpace = false;
    const char* extraName = "";
    const char* extraSpace = "";
    const char* entityValue = nullptr;
};

// piece 0 feeds doc in one call; otherwise doc goes in pieces of piece bytes, the last one
// shorter. For example, 7 bytes in pieces of 3 go in as 3, 3 and 1.
std::vector<std::string> Parse(std::string_view doc, size_t piece, const TParseOptions& o = {})
{
    TickXMLp p;
    p.SetFlushOnEOL(o.flushOnEOL);
    p.SetPreserveWhiteSpace(o.preserveWhiteSpace);
    p.SetExtraNameChars(o.extraName);
    p.SetExtraSpaceChars(o.extraSpace);
    TXmlEventLog log;
    log.EntityValue = o.entityValue;
    log.Attach(p);
    p.Reset(true);
    if (piece == 0)
        p.Input(doc);
    else
        for (size_t i = 0; i < doc.size(); i += piece)
            p.Input(doc.substr(i, piece));
    // Reset(true) at the end delivers any text the parser still holds, such as a trailing run
    // without a line feed.
    p.Reset(true);
    return log.Lines;
}

// One table row: a name shown by SCOPED_TRACE, the input, the exact expected log and the parser
// options.
struct TCase {
    const char* name;
    std::string doc;
    std::vector<std::string> events;
    TParseOptions options{};
};

const std::vector<TCase>& Cases()
{
    // Built once on first use. The designated initializers in a row set only the named options and
    // leave the rest at their defaults. Each row pins the parser's behaviour on one input,
    // including lenient handling of broken markup.
    static const std::vector<TCase> cases = {
        {"anchor", R"(<a href="x.html">Go</a>)", {"B:a [href=x.html]", "T:Go", "E:a"}},
        {"empty br", "<br/>", {"M:br"}},
        {"empty br with blank", "<br />", {"M:br"}},
        {"img unquoted up to slash", "<img src=pic.gif/>", {"M:img [src=pic.gif]"}},
        {"entity without handler", "a &amp b", {"T:a ", "N:amp|&amp", "T:&amp b"}},
        {"entity with blank handler", "a &amp b", {"T:a ", "N:amp|&amp", "T:  b"}, {.entityValue = " "}},
        {"entity ended by semicolon", "x&lt;y", {"T:x", "N:lt|&lt;", "T:&lt;y"}},
        {"comment", "<!-- note -->", {"C: note "}},
        {"empty comment", "<!---->", {"C:"}},
        {"comment closed at once", "<!-->x", {"C:", "T:x"}},
        {"comment holding hyphens", "<!-- a-b - c -->", {"C: a-b - c "}},
        {"processing instruction", R"(<?xml version="1.0"?>)", {R"(P:xml version="1.0")"}},
        {"empty processing instruction", "<?>", {"P:"}},
        {"document type", "<!DOCTYPE html>", {"D:DOCTYPE html"}},
        {"declaration with quotes and brackets",
         R"(<!DOCTYPE x [<!ENTITY a ">">] 'y>'>z)",
         {R"(D:DOCTYPE x [<!ENTITY a ">">] 'y>')", "T:z"}},
        {"less-than and blank is text", "a < b", {"T:a ", "T:< b"}},
        {"less-than and equals is text", "a<=b", {"T:a", "T:<=b"}},
        {"less-than and digit opens a tag", "a<3>b", {"T:a", "B:3", "T:b"}},
        {"CDATA section", "<![CDATA[x<y]]>z", {"S:CDATA|x<y", "T:z"}},
        {"attribute kinds", R"(<x a b=1 c='2' d="3" e=>)", {"B:x [a=] [b=1] [c=2] [d=3]"}},
        {"blank then equals opens a nameless value", "<x a =b>", {"B:x [a=] [=b]"}},
        {"attribute name holds odd characters", "<x a:b-c.d=1>", {"B:x [a:b-c.d=1]"}},
        {"upper case kept", R"(<A HREF="X">)", {"B:A [HREF=X]"}},
        {"entity in a quoted value", R"(<a href="?a=1&amp;b=2">)", {"N:amp|&amp;", "B:a [href=?a=1&amp;b=2]"}},
        {"quote after an entity is kept literally", R"(<x v="&amp">y">)", {"N:amp|&amp", R"(B:x [v=&amp">y])"}},
        {"entity in a single-quoted value", "<x v='a&b c'>", {"N:b|&b", "B:x [v=a&b c]"}},
        {"entity in an unquoted value", "<x v=a&b;c>", {"N:b|&b;", "B:x [v=a&b;c]"}},
        {"end tag with junk", "</a b>t", {"E:a", "T:t"}},
        {"nameless tags", "<>x</>", {"B:", "T:x", "E:"}},
        {"unclosed tag is never reported", "x<3", {"T:x"}},
        {"line per text event", "a\nb\n<p>c</p>", {"T:a\n", "T:b\n", "B:p", "T:c", "E:p"}},
        {"line feeds around tags dropped", "<p>\n\nText\n</p>\n", {"B:p", "T:Text", "E:p"}},
        {"line feed before a start tag kept", "a\n<b>", {"T:a\n", "B:b"}},
        {"carriage return is text", "<p>\r\nx</p>", {"B:p", "T:\r\n", "T:x", "E:p"}},
        {"without line flushing", "a\nb<br>c\n</p>", {"T:a\nb", "B:br", "T:c", "E:p"}, {.flushOnEOL = false}},
        {"preserving white space", "<p>\nx\n</p>", {"B:p", "T:\n", "T:x\n", "E:p"},
         {.preserveWhiteSpace = true}},
        {"preserving without flushing", "<p>\nx\n</p>", {"B:p", "T:\nx\n", "E:p"},
         {.flushOnEOL = false, .preserveWhiteSpace = true}},
        {"numeric reference with # as name character", "don&#8217;t &#x2019;",
         {"T:don", "N:#8217|&#8217;", "T:&#8217;t ", "N:#x2019|&#x2019;", "T:&#x2019;"}, {.extraName = "#"}},
        {"numeric reference by default", "a&#38;b", {"T:a", "N:|&", "T:&#38;b"}},
        {"extra space characters", "<x|a=1|b=2>", {"B:x [a=1] [b=2]"}, {.extraSpace = "|"}},
        {"NUL ends the document", std::string("a\0<b>c", 6), {"T:a"}},
        {"slash at the start of an attribute", "<x a />", {"M:x [a=] [/=]"}},
    };
    return cases;
}

// The whole parse must match the table. The byte-by-byte and three-byte parses are compared with
// the whole parse, so a difference points at state lost at a piece boundary.
TEST(TickXMLp, EventTable)
{
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto whole = Parse(c.doc, 0, c.options);
        EXPECT_EQ(whole, c.events);
        EXPECT_EQ(Parse(c.doc, 1, c.options), whole);
        EXPECT_EQ(Parse(c.doc, 3, c.options), whole);
    }
}

// For n = 2 this gives "<t a1=1 a2=2>after<u x=1>"; the trailing text and the second tag show
// whether parsing goes on normally after a long tag.
std::string TagWithAttributes(int n)
{
    std::string s = "<t";
    for (int i = 1; i <= n; ++i)
        s += " a" + std::to_string(i) + "=" + std::to_string(i);
    return s + ">after<u x=1>";
}

TEST(TickXMLp, SixtyThreeAttributesAreKeptAndLaterOnesDropped)
{
    // 63 is exactly the limit, while 64 and 200 go past it. Every run must still report 63
    // attributes on the first tag, without throwing, and then parse "after" and the second tag
    // normally.
    for (int n : {63, 64, 200}) {
        SCOPED_TRACE(n);
        TickXMLp p;
        std::vector<int> counts;
        std::string last;
        p.OnBeginElement = [&](TickXMLp* s, std::string_view) {
            counts.push_back(s->AttributeCount());
            // last is overwritten by every begin event, so in the end it holds the second tag's
            // only attribute.
            last = s->AttributeName(s->AttributeCount()) + "=" + s->AttributeValue(s->AttributeCount());
        };
        std::string text;
        p.OnText = [&](TickXMLp*, std::string_view t) { text += t; };
        EXPECT_NO_THROW(p.Input(TagWithAttributes(n)));
        EXPECT_EQ(counts, (std::vector<int>{63, 1}));
        EXPECT_EQ(text, "after");
        EXPECT_EQ(last, "x=1");
    }
}

TEST(TickXMLp, AttributeAccessOutOfRange)
{
    TickXMLp p;
    auto expectError = [&](int index, const char* text) {
        try {
            p.AttributeName(index);
            ADD_FAILURE() << "no exception for " << index;
        } catch (const EXMLp& e) {
            // Both failures use code 101. Only the message tells "no attributes at all" from
            // "index outside 1..AttributeCount".
            EXPECT_EQ(e.Code(), 101);
            EXPECT_EQ(e.Text(), text);
        }
    };
    EXPECT_EQ(p.AttributeCount(), 0);
    expectError(1, "No attributes available.");
    int seen = 0;
    p.OnBeginElement = [&](TickXMLp* s, std::string_view) {
        seen = s->AttributeCount();
        // Inside the event there are two attributes, so 0 and 3 both fall outside 1..2.
        expectError(0, "Invalid attribute index.");
        expectError(3, "Invalid attribute index.");
        EXPECT_THROW(s->AttributeValue(-1), EXMLp);
    };
    p.Input("<x a=1 b=2>");
    EXPECT_EQ(seen, 2);
    // Outside an event the count reads 0, so attributes can only be read from within a handler.
    EXPECT_EQ(p.AttributeCount(), 0);   // cleared right after the event
}

TEST(TickXMLp, ResetDeliversPendingTextAndStartsOver)
{
    TickXMLp p;
    TXmlEventLog log;
    log.Attach(p);
    // The input stops inside a quoted attribute value, so only "text " is reported yet.
    p.Input("text <b attr=\"half");
    p.Reset(false);   // no effect
    // Because Reset(false) kept the half-read tag, this piece completes the value as "half value".
    p.Input(" value\">x");
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"T:text ", "B:b [attr=half value]"}));
    // Reset(true) delivers the pending "x" as text.
    p.Reset(true);
    EXPECT_EQ(log.Lines.back(), "T:x");
    // An unclosed tag dropped by Reset(true) yields no event, and the next input is parsed from a
    // clean state.
    p.Input("<i a=\"never closed");
    p.Reset(true);
    p.Input("plain<br>");
    EXPECT_EQ(log.Lines.back(), "B:br");
    EXPECT_EQ(log.Lines[log.Lines.size() - 2], "T:plain");
}

TEST(TickXMLp, HandlerMayResetInsideAnEvent)
{
    // The keyword generator resets at </body>; text after it starts a fresh run.
    TickXMLp p;
    // With line flushing off, "one" is held until the end tag arrives, so it is delivered just
    // before </body> resets the parser.
    p.SetFlushOnEOL(false);
    TXmlEventLog log;
    log.Attach(p);
    // A copy of the logging handler is taken before it is replaced, so the wrapper can still log
    // end tags.
    auto logEnd = p.OnEndElement;
    p.OnEndElement = [&](TickXMLp* s, std::string_view e) {
        logEnd(s, e);
        if (e == "body")
            s->Reset(true);
    };
    p.OnText = [&](TickXMLp* s, std::string_view t) {
        log.Lines.push_back("T:" + std::string(t));
        // Resetting while a text event is being delivered must not deliver that same text a second
        // time, so "two" appears once before "B:i".
        s->Reset(true);   // must not deliver the same run again
    };
    p.Input("<body>one</body>two<i>");
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"B:body", "T:one", "E:body", "T:two", "B:i"}));
}

TEST(TickXMLp, CloneCopiesSettingsAndHandlers)
{
    TickXMLp a;
    a.SetExtraNameChars("#");
    a.SetExtraSpaceChars("|");
    a.SetFlushOnEOL(false);
    a.SetPreserveWhiteSpace(true);
    TXmlEventLog log;
    log.Attach(a);
    TickXMLp b;
    // b gets a's handlers as well as its settings, so b's events land in a's log.
    b.CloneFromComponent(&a);
    EXPECT_EQ(b.ExtraNameChars(), "#");
    EXPECT_EQ(b.ExtraSpaceChars(), "|");
    EXPECT_FALSE(b.FlushOnEOL());
    EXPECT_TRUE(b.PreserveWhiteSpace());
    b.Input("<p>\nx&#1;</p>");
    // With no flushing and white space kept, "\nx" arrives as one text. With '#' as a name
    // character, "#1" becomes the entity name, and the entity text stays in the following text
    // run.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"B:p", "T:\nx", "N:#1|&#1;", "T:&#1;", "E:p"}));
}

}

namespace {
TEST(TickXMLp, ResetAfterANulByteReadsAgain)
{
    TickXMLp p;
    TXmlEventLog log;
    log.Attach(p);
    // Input stops at the NUL byte: "b" is never reported, and neither is the next input.
    p.Input(std::string_view("a\0b", 3));
    p.Input("<lost>");
    // Only Reset(true) makes the parser read again after a NUL byte.
    p.Reset(true);
    p.Input("<kept>");
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"T:a", "B:kept"}));
}
}
