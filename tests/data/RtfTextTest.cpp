// The rich-text reader that keeps only the text.
#include "data/RtfText.h"

#include <gtest/gtest.h>

namespace {

TEST(RtfTextTest, TextOfRichText)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 Hello \\b world\\b0\\par}",
         "Hello world"},
        {"{\\rtf1 one\\par two\\tab three\\line four}", "one\ntwo\tthree\nfour"},
        {"{\\rtf1 caf\\'e9 \\u8364?uro}", "caf\xC3\xA9 \xE2\x82\xACuro"},
        {"{\\rtf1\\uc2 x\\u8364??y}", "x\xE2\x82\xACy"},
        {"{\\rtf1 a{\\*\\generator Writer;}b}", "ab"},
        {"{\\rtf1 \\{braces\\} and \\\\ back}", "{braces} and \\ back"},
        {"{\\rtf1 {\\pict\\wmetafile8 0102ff}pic}", "pic"},
        {"{\\rtf1 unbalanced {group", "unbalanced group"},
        {"{\\rtf1 cut\\", "cut"},
        {"{\\rtf1 bad \\'zz hex}", "bad zz hex"},
        {"{\\rtf1 \\u-3913?}", "\xEF\x82\xB7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfToPlainText(QByteArray(c.rtf)), QString::fromUtf8(c.text)) << c.rtf;
}

TEST(RtfTextTest, PlainTextStaysAsItIs)
{
    // Rich text is recognised only by "{\rtf" at the very start, so a leading blank makes it
    // plain, and plain text passes through unchanged.
    EXPECT_TRUE(IsRichText(u"{\\rtf1 x}"));
    EXPECT_FALSE(IsRichText(u" {\\rtf1 x}"));
    EXPECT_EQ(RichTextToPlainText(QByteArray("just text")), QStringLiteral("just text"));
    EXPECT_EQ(RichTextToPlainText(QByteArray("{\\rtf1 rich\\par}")), QStringLiteral("rich"));
    // The first call converts like every later one.
    EXPECT_EQ(RichTextToPlainText(QByteArray("{\\rtf1 rich\\par}")), QStringLiteral("rich"));
}

}  // namespace
