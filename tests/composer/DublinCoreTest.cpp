// The Dublin Core model: line composition, the block, reading it back with its merges, and
// writing it into a shaped head.
#include "composer/dublincore/DcBlock.h"
#include "composer/head/HeadExceptions.h"
#include "tests/composer/HeadTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Turns an element name into the index DcElementIndex gives it, so cases can name elements as text
// while TDcLists and ComposeDCMetaLine work by index.
int El(const char* name) { return DcElementIndex(QLatin1String(name)); }

TEST(DublinCore, ComposeLines)
{
    // Entries are written by position as content, modifier, scheme and web link, as the Date and
    // Creator cases show; line is the whole expected output, empty when nothing is composed.
    struct TCase {
        const char* element;
        TDcEntry entry;
        const char* line;
    };
    // Outcomes shown: content of only spaces yields no line; padded content is trimmed; a modifier
    // and scheme become a "DC.Date.Created" name plus a scheme attribute; Title drops its
    // modifier; a spaced "REL = author HREF = …" link is tightened and its HREF quoted on a second
    // line joined by "\n", while HREF before REL adds no line; quotes and angle brackets become
    // entities.
    const TCase cases[] = {
        {"Title", {"Acme"}, R"(<meta name="DC.Title" content="Acme">)"},
        {"Title", {"  "}, ""},
        {"Date", {" 2001-07-18 ", "Created", "W3CDTF"}, R"(<meta name="DC.Date.Created" scheme="W3CDTF" content="2001-07-18">)"},
        {"Title", {"T", "Alt", "  "}, R"(<meta name="DC.Title" content="T">)"}, // Title has no modifier
        {"Creator", {"Jane", "  ", "  ", "REL = author HREF = http://j.example/"},
         "<meta name=\"DC.Creator\" content=\"Jane\">\n<LINK REL=author HREF=\"http://j.example/\">"},
        {"Creator", {"Jane", "  ", "  ", "HREF=x REL=y"}, R"(<meta name="DC.Creator" content="Jane">)"},
        {"Rights", {"say \"hi\" <now>"}, R"(<meta name="DC.Rights" content="say &quot;hi&quot; &lt;now&gt;">)"},
    };
    for (const auto& c : cases) {
        // The expected line identifies a failing case; the blank-content case traces as an empty
        // string.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ComposeDCMetaLine(El(c.element), c.entry).toStdString(), c.line);
    }
    // An empty HREF is still written as a quoted empty value; "REL=HREF=x", with no value for REL,
    // yields the literal "Error"; whitespace yields a null string; lower-case keys keep their
    // spelling and an already quoted href is not quoted again.
    EXPECT_EQ(ComposeDCLinkLine(QStringLiteral("REL=a HREF=")), QStringLiteral("<LINK REL=a HREF=\"\">"));
    EXPECT_EQ(ComposeDCLinkLine(QStringLiteral("REL=HREF=x")), QStringLiteral("Error"));
    EXPECT_EQ(ComposeDCLinkLine(QStringLiteral("  ")), QString());
    EXPECT_EQ(ComposeDCLinkLine(QStringLiteral("rel=a href=\"x\"")), QStringLiteral("<LINK rel=a href=\"x\">"));
}

// Empty lists build no block at all. Otherwise the block is the start marker, the generated-by
// marker, one line per entry, the schema line and the end marker, here 3 + 4 = 7 lines; Title
// comes before both Subject lines though Subject was added first, and the two Subject entries keep
// insertion order b then c.
TEST(DublinCore, BlockOrderAndEmptyBlock)
{
    TDcLists l;
    EXPECT_TRUE(BuildDCTags(l).isEmpty());
    l.Add(El("Subject"), {"b"});
    l.Add(El("Title"), {"a"});
    l.Add(El("Subject"), {"c"});
    const QStringList block = BuildDCTags(l);
    ASSERT_EQ(block.size(), 7);
    EXPECT_EQ(block[0], QLatin1String(DublinCoreMarkers::Start));
    EXPECT_EQ(block[1], QLatin1String(DublinCoreMarkers::GeneratedBy));
    EXPECT_TRUE(block[2].contains(QLatin1String("DC.Title")));
    EXPECT_TRUE(block[3].contains(QLatin1String("content=\"b\"")));
    EXPECT_TRUE(block[4].contains(QLatin1String("content=\"c\"")));
    EXPECT_EQ(block[5], DcText::SchemaLine());
    EXPECT_EQ(block[6], QLatin1String(DublinCoreMarkers::End));
    // ClearDCLists must bring the lists back to the IsEmpty state of a fresh TDcLists.
    l.ClearDCLists();
    EXPECT_TRUE(l.IsEmpty());
}

// Wraps the fragment in a minimal page and runs the normaliser's extract step, then its meta-line
// step, giving the head layout ReadDCTags and WriteDCTags are tested on; the context is static, so
// every call shares one.
TPageBuffer Shaped(const QByteArray& head)
{
    static THeadContext ctx;
    TPageBuffer b;
    b.LoadFromBytes("<html><head><title>t</title>\n" + head + "\n</head><body></body></html>");
    THeadNormaliser n(b, ctx);
    n.ExtractHeadSection();
    n.SetUpMetaLines();
    return b;
}

// Here element names match without regard to case; scheme may come before or after content; a
// "(SCHEME=x) " prefix in content goes to Scheme; Title.Alternative and Audience have no place and
// are kept verbatim in Unparsed, in page order; the LINK after the Creator line becomes its
// WebLink with REL first and HREF quoted; the schema LINK becomes no entry.
TEST(DublinCore, ReadsEntriesKeepsWhatItCannotPlaceAndMerges)
{
    const TPageBuffer b = Shaped(
        "<meta name=\"dc.date.Created\" scheme=\"W3CDTF\" content=\"2001-07-18\">\n"
        "<meta name=\"DC.Date\" content=\"2002\" scheme=\"ISO\">\n"
        "<meta name=\"DC.Title\" content=\"(SCHEME=x) Text\">\n"
        "<meta name=\"DC.Title.Alternative\" content=\"Alt\">\n"
        "<meta name=\"DC.Audience\" content=\"kids\">\n"
        "<meta name=\"DC.Creator\" content=\"Jane\">\n<LINK HREF=\"http://j/\" REL=author>\n"
        "<meta name=\"DC.Subject\" content=\"Widgets\">\n"
        "<LINK REL=SCHEMA.dc HREF=\"http://purl.org/dc/elements/1.1/\">");
    TDcLists l;
    // The keywords and description merge in: "widgets" adds nothing beside the read "Widgets", the
    // empty keyword adds nothing, "new" becomes the second Subject, and the description fills
    // Description.
    ReadDCTags(b, TPageCodec(), l, {"widgets", "", "new"}, QStringLiteral("A description"));
    const auto& date = l.Entries[El("Date")];
    ASSERT_EQ(date.size(), 2);
    EXPECT_EQ(date[0].Modifier, QStringLiteral("Created"));
    EXPECT_EQ(date[0].Scheme, QStringLiteral("W3CDTF"));
    EXPECT_EQ(date[1].Scheme, QStringLiteral("ISO"));
    // A date read without a modifier carries the DcNone() value, not an empty string.
    EXPECT_EQ(date[1].Modifier, DcNone());
    const auto& title = l.Entries[El("Title")];
    ASSERT_EQ(title.size(), 1);
    EXPECT_EQ(title[0].Content, QStringLiteral("Text"));
    EXPECT_EQ(title[0].Scheme, QStringLiteral("x"));
    EXPECT_EQ(l.Entries[El("Creator")].value(0).WebLink, QStringLiteral("REL=author HREF=\"http://j/\""));
    EXPECT_EQ(l.Unparsed, (QStringList{"<meta name=\"DC.Title.Alternative\" content=\"Alt\">", "<meta name=\"DC.Audience\" content=\"kids\">"}));
    const auto& subject = l.Entries[El("Subject")];
    ASSERT_EQ(subject.size(), 2);
    EXPECT_EQ(subject[1].Content, QStringLiteral("new"));
    EXPECT_EQ(l.Entries[El("Description")].value(0).Content, QStringLiteral("A description"));
}

// The block sits after </head>, outside the head, so nothing is read from it.
TEST(DublinCore, NoBlockInTheHeadReadsNothing)
{
    TPageBuffer b;
    b.SetText("<html>\n<head>\n<title>t</title>\n</head>\n<!-- Start Dublin Core - Do Not Modify Tags in This Block -->\n"
              "<meta name=\"DC.Title\" content=\"x\">\n<!-- End Dublin Core - Do Not Modify This Block -->");
    TDcLists l;
    ReadDCTags(b, TPageCodec(), l, {"k"}, QString());
    EXPECT_TRUE(l.IsEmpty());
}

// With an empty list, a shaped head with no DC lines ends up with no block, only the title and a
// blank line; a head holding a DC line is left byte for byte; two lines are written one per line
// before </head>.
TEST(DublinCore, WriteReplacesRemovesOrKeepsTheBlock)
{
    TPageBuffer b = Shaped(QByteArray());
    TPageBuffer kept = Shaped("<meta name=\"DC.Title\" content=\"x\">");
    const QByteArray keptBefore = kept.Text();
    WriteDCTags(kept, TPageCodec(), {});
    EXPECT_EQ(kept.Text(), keptBefore);
    WriteDCTags(b, TPageCodec(), {});
    EXPECT_EQ(b.Text(), QByteArray("<html>\n<head>\n<title>t</title>\n\n</head>\n"));
    TPageBuffer c = Shaped(QByteArray());
    WriteDCTags(c, TPageCodec(), {"A", "B"});
    EXPECT_EQ(c.Text(), QByteArray("<html>\n<head>\n<title>t</title>\n\nA\nB\n\n</head>\n"));

    // Each page lacks the next thing WriteDCTags looks for, in the order head, </head>, block
    // start, block end, and must throw EInvalidMetaTag with that message.
    struct TCase {
        QByteArray text;
        const char* message;
    };
    const TCase cases[] = {
        {"<html>\n<title>t</title>\n</head>\n", "Unable to locate <HEAD> tag"},
        {"<head>\n<title>t</title>\n", "Unable to locate </HEAD> tag"},
        {"<head>\n<title>t</title>\n</head>\n", "Unable to locate Dublin Core Section Start"},
        {"<head>\n<!-- Start Dublin Core - Do Not Modify Tags in This Block -->\n</head>\n", "Unable to locate Dublin Core Section end"},
    };
    for (const auto& k : cases) {
        TPageBuffer e;
        e.SetText(k.text);
        try {
            WriteDCTags(e, TPageCodec(), {"x"});
            ADD_FAILURE() << k.message;
        } catch (const EInvalidMetaTag& ex) {
            EXPECT_EQ(ex.Message().toStdString(), k.message);
        }
        // A failed write must leave the page text exactly as it was.
        EXPECT_EQ(e.Text(), k.text);
    }
}

}

#include "composer/dublincore/DcDefaults.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

namespace {

// DcDefaultsRequest copies the current request but points SelectedFiles at dcdef.htm in the
// program directory, leaving current's own list as it was; the update writes that page once, and
// LoadDcDefaults reading it back must compose the same block as the lists written.
TEST(DublinCoreDefaults, WriteThenLoadRoundTrips)
{
    TScriptedScope scope;
    TTempHome home;
    TDcLists lists;
    lists.Add(El("Publisher"), {"Acme Inc.", "Corporate", "  ", "  "});
    lists.Add(El("Language"), {"en", "  ", "ISO639-1"});
    TUpdateRequest current;
    current.Site = QStringLiteral("s");
    current.ProgramDir = home.Path();
    current.SelectedFiles = {QStringLiteral("/elsewhere/page.html")};
    current.CreateBackups = false;
    const TUpdateRequest rq = DcDefaultsRequest(current, lists);
    EXPECT_EQ(rq.SelectedFiles, QStringList{home.File(QStringLiteral("dcdef.htm"))});
    EXPECT_EQ(current.SelectedFiles, QStringList{"/elsewhere/page.html"});
    TPageFileSystem fs;
    TBusyFlag busy;
    const auto r = RunUpdateCommand(rq, fs, nullptr, nullptr, busy);
    EXPECT_EQ(r.Succeeded, 1) << r.Log.join(u'\n').toStdString();
    TDcLists loaded;
    LoadDcDefaults(loaded, {}, QString());
    EXPECT_EQ(BuildDCTags(loaded), BuildDCTags(lists));
}

}
