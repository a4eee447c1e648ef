// Text standing loose in a head (template placeholders, stray words) keeps lines of its own:
// a tag written next to it is not glued to it on the next Update, and replacing a tag's line
// never takes the text with it.
#include "composer/head/TagCleaner.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

TEST(TagCleaner, LooseTextStandsOnItsOwnLines)
{
    struct TCase {
        QByteArray joined;
        QList<QByteArray> lines;
    };
    const QList<TCase> cases = {
        {"__CSS__ <LINK REL=help HREF=\"h.htm\">", {"__CSS__", "<LINK REL=help HREF=\"h.htm\">"}},
        {"<meta name=\"a\" content=\"b\"> loose words <base href=x>",
         {"<meta name=\"a\" content=\"b\">", "loose words", "<base href=x>"}},
        {"<title>Price = 5</title>", {"<title>Price = 5</title>"}},
        {"<title>a</title> b", {"<title>a</title>", "b"}},
        // an unclosed title keeps what follows it (writing such a page fails)
        {"<title>My page <meta name=\"d\" content=\"x\">", {"<title>My page<meta name=\"d\" content=\"x\">"}},
        {"a < b", {"a< b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TagCleaner::CleanJoined(c.joined), c.lines) << c.joined.constData();
}

TEST(UpdateRun, LooseHeadTextIsKeptAndASecondUpdateChangesNothing)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QByteArray page = "<html>\n<head>\n<title>t</title>\n<meta name=\"description\" content=\"old\"> keep me\n"
                            "<!-- c -->\n__JS_FLAVORED_DYNAMIC_CSS__\n<!-- d -->\n</head>\n<body>b</body>\n</html>\n";
    const QString p = site.Add(QStringLiteral("loose.html"), page);
    TTagSources s = TypicalSources();
    s.Link = QStringLiteral("help HREF=\"help.htm\"");
    auto rq = Request(site, {p}, s);
    rq.CreateBackups = false;
    ASSERT_EQ(RunUpdate(rq, fs, nullptr, nullptr).Succeeded, 1);
    const QByteArray once = HeadTest::ReadBytes(p);
    EXPECT_TRUE(once.contains("\nkeep me\n")) << once.constData();
    EXPECT_TRUE(once.contains("\n__JS_FLAVORED_DYNAMIC_CSS__\n")) << once.constData();
    ASSERT_EQ(RunUpdate(rq, fs, nullptr, nullptr).Succeeded, 1);
    EXPECT_EQ(HeadTest::ReadBytes(p), once);
    EXPECT_EQ(once.count("<LINK REL=help"), 1);
}

}
