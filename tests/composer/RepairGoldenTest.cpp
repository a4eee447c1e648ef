// Pages that were changed wrongly or refused: each page in tests/data/head/repairs is updated
// and compared with its expected bytes; a second identical Update changes nothing; the bytes
// after the old head end never change.
#include "composer/dublincore/DcBlock.h"
#include "composer/head/HeadExceptions.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

QString RepairFile(const QString& name) { return HeadTest::DataDir(QStringLiteral("head/repairs/")) + name; }

// When the BREVIN_UPDATE_GOLDEN environment variable holds a non-zero integer, the actual bytes
// overwrite the expected file first, so the comparison that follows passes and the file becomes
// the new expectation.
void CheckGolden(const QString& name, const QByteArray& actual)
{
    const QString path = RepairFile(name);
    if (qEnvironmentVariableIntValue("BREVIN_UPDATE_GOLDEN")) HeadTest::WriteBytes(path, actual);
    EXPECT_EQ(actual.toStdString(), HeadTest::ReadBytes(path).toStdString()) << name.toStdString();
}

// Updates the page `name`.in.html with `sources`: it must be written, match `name`.out.html,
// keep its body and stay as it is on a second Update. Returns the written bytes.
QByteArray UpdateGolden(const QString& name, const TTagSources& sources)
{
    TScriptedScope scope;
    TSite site;
    const QByteArray in = HeadTest::ReadBytes(RepairFile(name + QStringLiteral(".in.html")));
    // An empty read is reported with the page name so that a missing or empty fixture shows up as
    // such.
    EXPECT_FALSE(in.isEmpty()) << name.toStdString();
    const QString page = site.Add(name + QStringLiteral(".html"), in);
    TFaultyFiles fs;
    const auto rq = Request(site, {page}, sources);
    // The same request and file set are reused for the second run below, so both runs see the same
    // site and sources.
    const auto r = RunUpdate(rq, fs, nullptr, nullptr);
    // On failure the update's log lines are joined with newlines into the message.
    EXPECT_EQ(r.Succeeded, 1) << r.Log.join(u'\n').toStdString();
    const QByteArray once = HeadTest::ReadBytes(page);
    CheckGolden(name + QStringLiteral(".out.html"), once);
    // Each head end is found in its own bytes, because the head usually changes length; everything
    // from that offset onward must match byte for byte.
    EXPECT_EQ(in.mid(THeadNormaliser::HeadSectionEnd(in, page)).toStdString(),
              once.mid(THeadNormaliser::HeadSectionEnd(once, page)).toStdString());
    // The result of the second run is ignored: only the page bytes must stay as the first run left
    // them.
    RunUpdate(rq, fs, nullptr, nullptr);
    EXPECT_EQ(HeadTest::ReadBytes(page).toStdString(), once.toStdString()) << "second update";
    return once;
}

// The head of a page (through its end tag).
QByteArray HeadOf(const QByteArray& page) { return page.left(THeadNormaliser::HeadSectionEnd(page, QString())); }

// Well-formed XML: QXmlStreamReader always, and `xmllint --noout` where it is installed.
void ExpectWellFormed(const QByteArray& page, const char* what)
{
    // readNext is called until the end or the first error, so hasError reports the first XML fault
    // with its line.
    QXmlStreamReader xml(page);
    while (!xml.atEnd()) xml.readNext();
    EXPECT_FALSE(xml.hasError()) << what << ": " << xml.errorString().toStdString() << " at line " << xml.lineNumber();
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // With no xmllint on the PATH, only the Qt reader's check applies.
    if (xmllint.isEmpty()) return;
    QProcess p;
    // The "-" argument makes xmllint read the page from standard input, and --nonet keeps it from
    // fetching anything over the network.
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("-")});
    p.write(page);
    p.closeWriteChannel();
    // The wait is 20000 ms; an ASSERT failure returns from this helper only, not from the calling
    // test.
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << what << ": " << p.readAllStandardError().toStdString();
}

TEST(RepairGolden, Latin9PageGetsLatin9Bytes)
{
    TTagSources s = TypicalSources();
    // U+2013 is 8211 in decimal, which is the reference expected below; the other characters all
    // have single bytes in ISO-8859-15.
    s.Title = QStringLiteral("Prix 5 \u20ac \u2013 \u0152uvre");
    s.Description = QStringLiteral("Nouveau prix \u20ac, l'\u0153il \u00e0 \u0160");
    const QByteArray out = UpdateGolden(QStringLiteral("latin9"), s);
    const QByteArray head = HeadOf(out);
    // The euro sign is 0xA4 in ISO-8859-15 (never Windows-1252's 0x80), the dash has no place
    // there and becomes a reference (never 0x96).
    EXPECT_TRUE(head.contains("<title>Prix 5 \xa4 &#8211; \xbcuvre</title>"));
    // In ISO-8859-15 the lower-case oe ligature is 0xBD, a-grave is 0xE0 and S-caron is 0xA6.
    EXPECT_TRUE(head.contains("content=\"Nouveau prix \xa4, l'\xbdil \xe0 \xa6\""));
    EXPECT_FALSE(head.contains('\x80'));
    EXPECT_FALSE(head.contains('\x96'));
}

TEST(RepairGolden, XhtmlPageStaysWellFormed)
{
    // The input is checked first, so a failure after the update can only come from what the update
    // wrote.
    const QByteArray in = HeadTest::ReadBytes(RepairFile(QStringLiteral("xhtml.in.html")));
    ExpectWellFormed(in, "before");
    TTagSources s = TypicalSources();
    s.Title = QStringLiteral("Tom & Jerry's Caf\u00e9 <Home>");
    s.Description = QStringLiteral("Cats & mice");
    s.Author = QStringLiteral("A & B");
    // The link and rel sources carry unquoted, upper-case attributes and a raw ampersand, which
    // the XHTML output must turn into quoted, lower-case, escaped form.
    s.Link = QStringLiteral("help HREF=help.html?a=1&b=2");
    s.Rel = QStringLiteral("alternate HREF=\"fr.html\" hreflang=fr");
    s.Rsac = QStringLiteral("(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0 s 0 v 0 l 0))");
    TDcLists dc;
    TDcEntry title{QStringLiteral("Tom & Jerry")};
    title.WebLink = QStringLiteral("REL=home HREF=\"http://example.org/?a=1&b=2\"");
    dc.Add(DcElementIndex(QStringLiteral("Title")), title);
    dc.Add(DcElementIndex(QStringLiteral("Creator")), TDcEntry{QStringLiteral("Jane Doe")});
    s.DCLines = BuildDCTags(dc);
    const QByteArray out = UpdateGolden(QStringLiteral("xhtml"), s);
    ExpectWellFormed(out, "after");
    // The e-acute appears as the UTF-8 bytes C3 A9; &, < and > become entities, while the
    // apostrophe stays as typed.
    EXPECT_TRUE(out.contains("<title>Tom &amp; Jerry's Caf\xc3\xa9 &lt;Home&gt;</title>"));
    // "help HREF=help.html?a=1&b=2" becomes rel="help", a quoted lower-case href with &amp;, and
    // an XHTML self-closing " />".
    EXPECT_TRUE(out.contains("<link rel=\"help\" href=\"help.html?a=1&amp;b=2\" />"));
    EXPECT_TRUE(out.contains("<meta name=\"DC.Title\" content=\"Tom &amp; Jerry\" />"));
}

TEST(RepairGolden, AmpersandsAreWrittenAsEntitiesOnEveryPage)
{
    TTagSources s = TypicalSources();
    s.Title = QStringLiteral("Fish & Chips");
    // The user typed "&amp;" literally, so its & is escaped once more, giving "&amp;amp;".
    s.Description = QStringLiteral("Salt & vinegar &amp; more");
    const QByteArray head = HeadOf(UpdateGolden(QStringLiteral("ampersand"), s));
    EXPECT_TRUE(head.contains("<title>Fish &amp; Chips</title>"));
    // "&amp;" typed by the user is text, not an entity: it reads back as typed. A plain
    // HTML page keeps the HTML form of the tag.
    EXPECT_TRUE(head.contains("<meta name=\"description\" content=\"Salt &amp; vinegar &amp;amp; more\">"));
}

TEST(RepairGolden, TemplateContentStaysInsideTheTemplate)
{
    const QByteArray out = UpdateGolden(QStringLiteral("template"), TypicalSources());
    const QByteArray head = HeadOf(out);
    // The template block must survive verbatim, including its own description and keywords tags.
    const QByteArray templ = "<template id=\"card\">\n  <meta name=\"description\" content=\"A card's own description\">\n"
                             "  <meta name=\"keywords\" content=\"card\">\n  <div class=\"card\"></div>\n</template>";
    EXPECT_TRUE(head.contains(templ));
    // The page's own tags are written outside it: the old keywords line is replaced.
    EXPECT_TRUE(head.contains("<meta name=\"keywords\" content=\"widgets, acme\">"));
    EXPECT_FALSE(head.contains("content=\"old\""));
    // There are two descriptions, one inside the template and the page's own one outside it.
    EXPECT_EQ(head.count("name=\"description\""), 2);
}

TEST(RepairGolden, HeadEndWithBlanksAndBodyMentionedInTheHeadAreUpdated)
{
    // The first page is checked only through UpdateGolden's checks; its returned bytes are not
    // used.
    UpdateGolden(QStringLiteral("head_end_blank"), TypicalSources());
    const QByteArray out = UpdateGolden(QStringLiteral("body_in_head"), TypicalSources());
    // The script text and the attribute that mention <body> inside the head stay as they were.
    EXPECT_TRUE(out.contains("document.write(\"<body class='late'>\");"));
    EXPECT_TRUE(out.contains("<meta name=\"x-note\" content=\"<body> comes later\">"));
}

TEST(RepairGolden, WhereTheHeadEnds)
{
    struct TCase {
        const char* name;
        QByteArray page;
        // For a page that is accepted, end is the offset just past the '>' that closes the head
        // end tag; in the first case 6 (<head>) + 7 (<title>) + 1 (t) + 8 (</title>) + 8 (</head
        // >) gives 30.
        qsizetype end; // -1: refused
    };
    // "</HEAD\r\n>" is 9 bytes, so that case ends at 31; upper case is accepted too. In the <bodyx
    // case, 6 + 7 + 7 gives 20.
    const QList<TCase> cases = {
        {"blank before >", "<head><title>t</title></head ><body>", 30},
        {"line break before >", "<head><title>t</title></HEAD\r\n><body>", 31},
        {"<body in a head comment", "<head><!-- <body> --></head><body>", 28},
        {"<body in a head script", "<head><script>w('<body>')</script></head><body>", 41},
        {"<body in a head style", "<head><style>/*<body>*/</style></head><body>", 38},
        {"<body in an attribute", "<head><meta content=\"<body>\"></head><body>", 36},
        {"<body in a template", "<head><template><body></template></head><body>", 40},
        {"<bodyx is no body", "<head><bodyx></head><body>", 20},
        {"frameset", "<head><!-- <frameset> --></head><frameset>", 32},
        // no head end before the body: refused as before
        {"no head end", "<head><title>t</title><body></head>", -1},
        {"head end split by text", "<head></head x><body>", -1},
        {"no body", "<head></head>", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.end < 0) {
            // A refused page throws EInvalidHTMLFile rather than returning an offset.
            EXPECT_THROW(THeadNormaliser::HeadSectionEnd(c.page, QStringLiteral("p.html")), EInvalidHTMLFile);
        } else {
            EXPECT_EQ(THeadNormaliser::HeadSectionEnd(c.page, QStringLiteral("p.html")), c.end);
        }
    }
}

TEST(RepairGolden, DublinCoreWithATwoLineDescriptionStaysTheSameSize)
{
    TScriptedScope scope;
    TSite site;
    // This test starts from the typical32 golden input, not from the repairs folder.
    const QByteArray in = HeadTest::ReadBytes(HeadTest::DataDir(QStringLiteral("head/golden/typical32.in.html")));
    const QString page = site.Add(QStringLiteral("dc.html"), in);
    TFaultyFiles fs;
    TTagSources s = TypicalSources();
    // The description holds a CRLF line break, so it spans two lines.
    s.Description = QStringLiteral("First line of the description\r\nsecond line");
    QByteArray first;
    // Read the block (with the keyword and description merges) and update with what was read.
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        const QByteArray bytes = HeadTest::ReadBytes(page);
        THeadContext ctx;
        TPageBuffer buf;
        // The buffer is prepared through these normaliser steps, in this order, before the Dublin
        // Core tags are read from it.
        buf.LoadFromBytes(bytes);
        THeadNormaliser n(buf, ctx);
        n.ExtractHeadSection();
        n.SetCRLFLineBreaks();
        n.SetUpMetaLines();
        TDcLists read;
        // The codec is detected from the current bytes, and the sources' keywords and description
        // are passed in for the merges.
        ReadDCTags(buf, TPageCodec::Detect(bytes), read, s.KeyWords, s.Description);
        auto withDc = s;
        withDc.DCLines = BuildDCTags(read);
        RunUpdate(Request(site, {page}, withDc), fs, nullptr, nullptr);
        const QByteArray now = HeadTest::ReadBytes(page);
        if (cycle == 0) {
            first = now;
            CheckGolden(QStringLiteral("dc_description.out.html"), now);
            // The two-line description must produce a single DC.Description tag.
            EXPECT_EQ(now.count("DC.Description"), 1);
        } else {
            // Every later cycle is compared with cycle 0's bytes, not with the golden file.
            EXPECT_EQ(now.toStdString(), first.toStdString());
        }
    }
}

}
