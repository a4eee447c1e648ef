// Pages the normaliser must refuse, each with its exact message; the page bytes are never
// changed by a refused shaping (nothing is written).
#include "composer/head/HeadExceptions.h"
#include "tests/composer/HeadTestSupport.h"

#include <gtest/gtest.h>

using namespace HeadTest;

namespace {

// The class name is compared with Exception::ClassName() and the message with Message(), both
// exactly.
struct TErrorCase {
    const char* label;
    QByteArray page;
    const char* exceptionClass;
    QString message;
};

// ShapePage is called here with no file name, yet the expected text names 'page.html'; the reason
// goes in parentheses on a second line.
QString Invalid(const char* reason)
{
    return QStringLiteral("The File 'page.html' is not a valid HTML 3.2 File\n(%1)").arg(QLatin1String(reason));
}

TEST(HeadErrors, StructuralFaultsRaiseTheirMessage)
{
    // The byte-array cases pass an explicit size so their embedded NUL bytes stay in the page. The
    // UTF-16, binary and empty pages all end with the missing-body message. A <header> tag is not
    // taken for <head>.
    const TErrorCase cases[] = {
        {"empty title", "<html><head><title></title></head><body></body></html>", "EInvalidMetaTag",
         HeadMessages::TitleEmpty(QStringLiteral("page.html"))},
        {"tag in title", "<html><head><title>a <b>b</b></title></head><body></body></html>", "EInvalidMetaTag",
         QStringLiteral("Title Tag improperly ended. Another tag starts before '</title>' tag")},
        {"open script", "<html><head><title>t</title><script>var a;\n</head><body></body></html>", "EInvalidHTMLFile",
         Invalid(HeadMessages::MissingScriptEnd)},
        {"open style", "<html><head><title>t</title><style>p{}\n</head><body></body></html>", "EInvalidHTMLFile",
         Invalid(HeadMessages::MissingStyleEnd)},
        {"no head tag", "<html><title>t</title></head><body></body></html>", "EInvalidHTMLFile",
         Invalid(HeadMessages::MissingHead)},
        {"header is no head", "<html><header><title>t</title></head><body></body></html>", "EInvalidHTMLFile",
         Invalid(HeadMessages::MissingHead)},
        {"head end after body", "<html><head><title>t</title><body></head></body></html>", "EInvalidHTMLFile",
         Invalid(HeadMessages::MissingHeadEnd)},
        {"no body or frameset", "<html><head><title>t</title></head></html>", "EInvalidHTMLFile",
         Invalid(HeadMessages::MissingBody)},
        {"utf-16 page", QByteArray("\xFF\xFE<\0h\0e\0a\0d\0>\0<\0/\0h\0e\0a\0d\0>\0<\0b\0o\0d\0y\0>\0", 34),
         "EInvalidHTMLFile", Invalid(HeadMessages::MissingBody)},
        {"binary", QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0<HEA", 16), "EInvalidHTMLFile", Invalid(HeadMessages::MissingBody)},
        {"empty file", QByteArray(), "EInvalidHTMLFile", Invalid(HeadMessages::MissingBody)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The copy is compared after shaping to show that the refused page's bytes were left as
        // they were.
        const QByteArray before = c.page;
        try {
            ShapePage(c.page);
            // This is reached only when ShapePage returns instead of throwing.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.ClassName().toStdString(), c.exceptionClass);
            EXPECT_EQ(e.Message().toStdString(), c.message.toStdString());
        }
        EXPECT_EQ(before, c.page);
    }
}

TEST(HeadErrors, OnlyTheFirstScriptMustBeClosedAndLaterOnesStayOpaque)
{
    // A later unclosed script swallows the rest of the head: nothing after it is moved.
    const QByteArray page = "<html><head><title>t</title><script>a</script>\n<script>b\n<meta name=\"x\" content=\"y\">\n"
                            "</head><body></body></html>";
    // The second script is never closed, so the meta after it is part of that script's text and
    // must stay where it is instead of being moved with the other tags.
    const QByteArray out = ShapePage(page);
    EXPECT_TRUE(out.contains("<script>b\n<meta name=\"x\" content=\"y\">\n</head>")) << out.constData();
}

TEST(HeadErrors, ScriptInACommentIsNoScript)
{
    // A "<script>" inside a comment opens no script, so there is no missing-script-end refusal.
    const QByteArray page = "<html><head><title>t</title><!-- <script> --></head><body></body></html>";
    EXPECT_NO_THROW(ShapePage(page));
}

}

namespace {

TEST(HeadErrors, HostileHeadsStayLinear)
{
    // Many tag starts without a ">", many blanks before "</head>", many unclosed quotes.
    const QByteArray heads[] = {QByteArray(100000, '<'), "<a" + QByteArray(100000, 'a'), QByteArray(100000, ' '),
                                QByteArray(50000, '=') + QByteArray(50000, '"'), QByteArray(25000, '<').replace("<", "<a =\"")};
    // Each head is about 100000 bytes or more, and the last one is 25000 copies of "<a =\"", which
    // leaves tags and quotes open. No time is measured: the test only needs every shaping to
    // finish.
    for (const auto& h : heads) {
        const QByteArray page = "<html><head><title>t</title>" + h + "</head><body></body></html>";
        try {
            // Any Exception is swallowed, because refusing is as acceptable here as shaping.
            HeadTest::ShapePage(page);
        } catch (const Exception&) {
        }
    }
    SUCCEED();
}

}
