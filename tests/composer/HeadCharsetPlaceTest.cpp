// The META tag declaring a page's charset stays right after the title: browsers look for it
// in the first 1024 bytes only, and PICS labels and other tags placed before it could push it
// out (the page would then be read in the wrong charset).
#include "composer/reader/PicsServices.h"
#include "tests/composer/UpdateTestSupport.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

using namespace UpdateTest;

namespace {

TEST(HeadShaping, TheCharsetDeclarationFollowsTheTitle)
{
    // Everything after the head is the same in every case, so only the head differs and the shaped
    // lines before it can be indexed.
    const QByteArray tail = "\n</head>\n<body>b</body>\n</html>\n";
    struct TCase {
        QByteArray head, charsetLine;
    };
    // Three declaration spellings are covered: an HTML5 meta charset behind another meta, an
    // HTTP-EQUIV Content-Type in capitals and single quotes placed before the title, and an
    // unquoted http-equiv behind a PICS label. The second field is the exact line the declaration
    // must come out as.
    const QList<TCase> cases = {
        {"<title>t</title>\n<meta name=\"a\" content=\"b\">\n<meta charset=\"utf-8\">", "<meta charset=\"utf-8\">"},
        {"<meta name=\"a\" content=\"b\"><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=iso-8859-1'><title>t</title>",
         "<META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=iso-8859-1'>"},
        {"<title>t</title>\n<meta http-equiv=\"PICS-Label\" content='(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0))'>\n"
         "<meta http-equiv=content-type content=\"text/html; charset=utf-8\">",
         "<meta http-equiv=content-type content=\"text/html; charset=utf-8\">"},
    };
    for (const auto& c : cases) {
        // The input always opens with "<html>" and "<head>" on their own lines, so the title and
        // the declaration are expected at the next two lines, 2 and 3.
        const QByteArray out = HeadTest::ShapePage("<html>\n<head>\n" + c.head + tail);
        const QList<QByteArray> lines = out.split('\n');
        // Five lines at least keep lines[3] in range; on failure the whole shaped page is printed.
        ASSERT_GT(lines.size(), 4) << out.constData();
        EXPECT_TRUE(lines[2].startsWith("<title>")) << out.constData();
        // The declaration must be the line right after the title even when it stood before the
        // title or behind other metas.
        EXPECT_EQ(lines[3], c.charsetLine) << out.constData();
    }
    // A description that merely mentions a charset is no declaration.
    const QByteArray plain = HeadTest::ShapePage("<html>\n<head>\n<title>t</title>\n<meta name=\"a\" content=\"b\">\n"
                                                 "<meta name=\"description\" content=\"about charset=utf-8\">" + tail);
    // The description keeps its place after meta "a" instead of being moved up behind the title as
    // a declaration would be.
    EXPECT_TRUE(plain.contains("<meta name=\"a\" content=\"b\">\n<meta name=\"description\"")) << plain.constData();
}

TEST(UpdateRun, LabelsOfAllThreeServicesKeepTheCharsetInTheFirstKilobyte)
{
    TScriptedScope scope;
    TSite site;
    TFaultyFiles fs;
    // The page declares utf-8 before an old title and has non-ASCII UTF-8 bytes in its body, so a
    // charset pushed out of the first kilobyte would change how the body is read.
    const QByteArray page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Old</title>\n</head>\n"
                            "<body>\xc3\xa9t\xc3\xa9</body>\n</html>\n";
    const QString p = site.Add(QStringLiteral("c.html"), page);
    TTagSources s = TypicalSources();
    s.Title = QStringLiteral("A title of some length for the home page of a shop of widgets");
    const QString rating = QStringLiteral(" l gen true comment \"a rating label with a comment of some length, as the rating services wrote them into the labels they handed out to the sites they rated\" for "
                                          "\"http://acme.example/\" on \"2026.01.02T03:04-0000\" r (n 0 s 0 v 0 l 0))");
    // The prefixes are indexed 0 to 2, one for each service field. Each label is its prefix, a
    // quote and the same long rating text, so the three labels together are long enough to push
    // the declaration out if they were placed before it.
    const auto prefixes = PicsServices::LabelPrefixes();
    s.Rsac = prefixes[0] + u'"' + rating;
    s.Ssurf = prefixes[1] + u'"' + rating;
    s.Weburbia = prefixes[2] + u'"' + rating;
    auto rq = Request(site, {p}, s);
    // With backups off, the page itself is the only file the run writes.
    rq.CreateBackups = false;
    ASSERT_EQ(RunUpdate(rq, fs, nullptr, nullptr).Succeeded, 1);
    const QByteArray out = HeadTest::ReadBytes(p);
    const qsizetype at = out.indexOf("<meta charset=\"utf-8\">");
    EXPECT_GE(at, 0);
    // 22 is the length of <meta charset="utf-8">, so at + 22 is the offset just past the tag, and
    // the whole tag must end within the first 1024 bytes.
    EXPECT_LT(at + 22, 1024) << out.constData();
    // Each of the three services' labels is written once, with no duplicate and none dropped.
    EXPECT_EQ(out.count("PICS-Label"), 3);
}

}
