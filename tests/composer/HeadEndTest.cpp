// Where a page's head ends: the first "</head>" before the body, unless that "</head>" is
// only text of a comment, a script or an attribute value that goes on past it. Such a page is
// refused (and left as it is) rather than having tags written into that text.
#include "composer/head/HeadExceptions.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

struct THeadEndCase {
    const char* name;
    QByteArray page;
    qsizetype end; // -1: refused
};

const QList<THeadEndCase>& HeadEndCases()
{
    static const QList<THeadEndCase> cases = {
        {"plain", "<html><head><title>t</title></head><body>", 35},
        {"comment before head", "<!-- </x> --><head></head><body>", 26},
        {"closed comment in head", "<head><!-- a --></head><body>", 23},
        {"in a comment", "<head><!-- the </head> is below --></head><body>", -1},
        {"in a later script", "<head><script></script><script>x=\"</head>\";</script></head><body>", -1},
        {"in a style", "<head><style>/* </head> */</style></head><body>", -1},
        {"in an attribute", "<head><meta name=\"a\" content=\"</head>\"></head><body>", -1},
        {"in a single-quoted attribute", "<head><meta content='x </head>' name=a></head><body>", -1},
        // a later script never closed before the body runs to "</head>" as before
        {"unclosed later script", "<head><script></script><script src=a.js></head><body><script></script>", 47},
        {"unclosed comment", "<head><!-- open </head><body>", 23},
        {"quote in text", "<head><title>It's</title></head><body>", 32},
    };
    return cases;
}

TEST(HeadSectionEnd, FindsTheHeadEndOutsideCommentsScriptsAndValues)
{
    for (const auto& c : HeadEndCases()) {
        SCOPED_TRACE(c.name);
        if (c.end < 0) {
            EXPECT_THROW(THeadNormaliser::HeadSectionEnd(c.page, QStringLiteral("p.html")), EInvalidHTMLFile);
        } else {
            EXPECT_EQ(THeadNormaliser::HeadSectionEnd(c.page, QStringLiteral("p.html")), c.end);
        }
    }
}

TEST(UpdateRun, AHeadEndInsideAScriptFailsThePageAndLeavesIt)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    const QByteArray page = "<html>\n<head>\n<title>S</title>\n<script src=\"a.js\"></script>\n<script>\nvar tail = \"</head>\";\n"
                            "</script>\n</head>\n<body>b</body>\n</html>\n";
    const QString p = site.Add(QStringLiteral("s.html"), page);
    auto rq = Request(site, {p}, TypicalSources());
    rq.CreateBackups = false;
    const auto r = RunUpdate(rq, fs, nullptr, nullptr);
    EXPECT_EQ(r.Failed, 1);
    EXPECT_EQ(HeadTest::ReadBytes(p), page);
    EXPECT_TRUE(r.Log.join(u'\n').contains(QStringLiteral("Missing '</HEAD>' Tag")));
}

}
