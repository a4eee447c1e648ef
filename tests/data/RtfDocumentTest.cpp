// The rich-text reader and writer: hand-written files with their expected text, the
// formatting read from them, write -> read giving the same document, and hostile input.
#include "data/RtfDocument.h"
#include "data/RtfText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened only records a non-fatal failure naming the path, so the calling
// test goes on with whatever readAll gives.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QString RtfDir() { return QStringLiteral(BREVIN_TEST_DATA "/rtf"); }

QStringList RtfFiles() { return QDir(RtfDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name); }

// Each .rtf file is paired with the .txt of the same base name. The text-only reader is held to
// that golden text for every file, the full reader only for files whose names do not begin with
// "broken".
TEST(RtfDocumentTest, FilesGiveTheirGoldenText)
{
    const QStringList files = RtfFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const QByteArray rtf = ReadFile(RtfDir() + QLatin1Char('/') + name);
        // name is const and QString::replace works in place, so a copy is changed; "formatted.rtf"
        // gives "formatted.txt".
        QString golden = QString::fromUtf8(ReadFile(RtfDir() + QLatin1Char('/') + QString(name).replace(".rtf", ".txt")));
        EXPECT_EQ(RtfToPlainText(rtf), golden) << name.toStdString();
        if (!name.startsWith(QLatin1String("broken")))
            EXPECT_EQ(ReadRtf(rtf).PlainText(), golden) << name.toStdString();
    }
}

TEST(RtfDocumentTest, FormattingOfTheFormattedFile)
{
    const TRtfDocument doc = ReadRtf(ReadFile(RtfDir() + QStringLiteral("/formatted.rtf")));
    ASSERT_EQ(doc.Paragraphs.size(), 6);
    EXPECT_EQ(doc.DefaultFont, QStringLiteral("Arial"));

    const TRtfParagraph& title = doc.Paragraphs[0];
    EXPECT_EQ(title.Format.Alignment, TRtfAlignment::Center);
    // Spacing and indents are in twips, 1440 to the inch, and font sizes in half-points, so the 32
    // below is a 16-point title.
    EXPECT_EQ(title.Format.SpaceBefore, 120);
    EXPECT_EQ(title.Format.SpaceAfter, 240);
    ASSERT_EQ(title.Runs.size(), 1);
    EXPECT_EQ(title.Runs[0].Format.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(title.Runs[0].Format.HalfPoints, 32);
    EXPECT_TRUE(title.Runs[0].Format.Bold);

    const TRtfParagraph& styles = doc.Paragraphs[1];
    EXPECT_EQ(styles.Format.LeftIndent, 360);
    EXPECT_EQ(styles.Format.RightIndent, 720);
    // A negative first-line indent hangs from the left indent: the first line starts at 0, the
    // following lines at 360.
    EXPECT_EQ(styles.Format.FirstIndent, -360);
    EXPECT_EQ(styles.Format.Tabs, (QList<int>{1440, 2880}));
    struct Expect {
        const char* text;
        bool bold, italic, underline, strike, hasColor;
        uint32_t color;
        int halfPoints;
    };
    const Expect runs[] = {
        {"Plain, ", false, false, false, false, false, 0, 20},
        {"bold", true, false, false, false, false, 0, 20},
        {"italic", false, true, false, false, false, 0, 20},
        {"underlined", false, false, true, false, false, 0, 20},
        {"gone", false, false, false, true, false, 0, 20},
        {"red", false, false, false, false, true, 0xFF0000, 20},
        {"large navy", false, false, false, false, true, 0x000080, 28},
    };
    // Runs are found by their text, not their index, so the test does not depend on how the reader
    // groups the spaces between the styled words; a missing run stops the test.
    for (const Expect& e : runs) {
        const auto it = std::find_if(styles.Runs.begin(), styles.Runs.end(),
                                     [&](const TRtfRun& r) { return r.Text == QLatin1String(e.text); });
        ASSERT_NE(it, styles.Runs.end()) << e.text;
        const TRtfCharFormat& f = it->Format;
        EXPECT_EQ(f.Bold, e.bold) << e.text;
        EXPECT_EQ(f.Italic, e.italic) << e.text;
        EXPECT_EQ(f.Underline, e.underline) << e.text;
        EXPECT_EQ(f.StrikeOut, e.strike) << e.text;
        EXPECT_EQ(f.HasColor, e.hasColor) << e.text;
        if (e.hasColor)
            EXPECT_EQ(f.Color, e.color) << e.text;
        EXPECT_EQ(f.HalfPoints, e.halfPoints) << e.text;
        EXPECT_EQ(f.FontName, QStringLiteral("Arial")) << e.text;
    }

    for (int i : {2, 3}) {
        EXPECT_TRUE(doc.Paragraphs[i].Format.Bullet) << i;
        EXPECT_EQ(doc.Paragraphs[i].Format.LeftIndent, 720) << i;
        EXPECT_EQ(doc.Paragraphs[i].Format.FirstIndent, -720) << i;
    }
    EXPECT_FALSE(doc.Paragraphs[1].Format.Bullet);
    EXPECT_EQ(doc.Paragraphs[4].Format.Alignment, TRtfAlignment::Right);
    // With LineMultiple, 360 is a multiple of 240, one and a half lines; without it, a negative
    // value such as -300 means exactly 300 twips.
    EXPECT_EQ(doc.Paragraphs[4].Format.LineSpacing, 360);
    EXPECT_TRUE(doc.Paragraphs[4].Format.LineMultiple);
    EXPECT_FALSE(doc.Paragraphs[4].Format.Bullet);
    EXPECT_EQ(doc.Paragraphs[5].Format.Alignment, TRtfAlignment::Justify);
    EXPECT_EQ(doc.Paragraphs[5].Format.LineSpacing, -300);
    EXPECT_FALSE(doc.Paragraphs[5].Format.LineMultiple);
}

// For every file not named "broken…", the paragraphs and default font read back from the writer's
// output must equal the first reading, and a failure prints the written RTF.
TEST(RtfDocumentTest, WriteThenReadGivesTheSameDocument)
{
    for (const QString& name : RtfFiles()) {
        if (name.startsWith(QLatin1String("broken")))
            continue;
        const TRtfDocument first = ReadRtf(ReadFile(RtfDir() + QLatin1Char('/') + name));
        const QByteArray written = WriteRtf(first);
        const TRtfDocument second = ReadRtf(written);
        EXPECT_EQ(second.Paragraphs, first.Paragraphs) << name.toStdString() << "\n" << written.toStdString();
        EXPECT_EQ(second.DefaultFont, first.DefaultFont) << name.toStdString();
        // Writing is stable: the second writing is the first.
        EXPECT_EQ(WriteRtf(second), written) << name.toStdString();
    }
}

// The run holds every kind of character the writer must escape: a backslash, braces, a tab,
// U+2028, é, the euro sign and an emoji beyond 16 bits, which QString stores as a surrogate pair.
TEST(RtfDocumentTest, WriterEscapesWhatTheTextHolds)
{
    TRtfDocument doc;
    TRtfParagraph p;
    TRtfCharFormat f;
    f.FontName = QStringLiteral("Odd;{Font}");
    p.Runs.append(TRtfRun{QStringLiteral("a\\b{c}d\te\u2028f \u00e9 \u20ac \U0001F600 9"), f});
    // The empty paragraph between two full ones must survive the round trip, so three paragraphs
    // come back.
    doc.Paragraphs = {p, TRtfParagraph(), p};
    const QByteArray rtf = WriteRtf(doc);
    for (char c : rtf)
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "not 7-bit: " << rtf.toStdString();
    const TRtfDocument back = ReadRtf(rtf);
    ASSERT_EQ(back.Paragraphs.size(), 3);
    EXPECT_EQ(back.Paragraphs[0].Text(), p.Runs[0].Text);
    EXPECT_EQ(back.Paragraphs[1].Text(), QString());
    // A semicolon ends a name in the font table, so it is lost on reading while the braces come
    // back.
    EXPECT_EQ(back.Paragraphs[0].Runs[0].Format.FontName, QStringLiteral("Odd{Font}"));
}

// Every case is malformed: the strict reader must throw ERtfError, while the lenient reader and
// the text-only reader must both give the same salvaged text.
TEST(RtfDocumentTest, BrokenRichTextIsAnErrorWhenStrictAndTextWhenLenient)
{
    struct Case {
        QByteArray rtf;
        const char* lenientText;
    };
    // The braces balance, 10001 opening against 10001 closing, so nothing but the depth makes this
    // case malformed. The lenient text is "deepx" because the blank after \rtf1 only ends the
    // control word.
    QByteArray nested = "{\\rtf1 deep";
    for (int i = 0; i < 10000; ++i)
        nested += '{';
    nested += "x";
    for (int i = 0; i < 10000; ++i)
        nested += '}';
    nested += '}';
    const Case cases[] = {
        {"{\\rtf", ""},
        {"{\\rtf1 truncated text", "truncated text"},
        {"{\\rtf1 {unbalanced}", "unbalanced"},
        {"{\\rtf1 cut\\", "cut"},
        {"plain text", "plain text"},
        {nested, "deepx"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(ReadRtf(c.rtf, true), ERtfError) << c.rtf.left(40).toStdString();
        EXPECT_EQ(ReadRtf(c.rtf, false).PlainText(), QString::fromUtf8(c.lenientText)) << c.rtf.left(40).toStdString();
        EXPECT_EQ(RtfToPlainText(c.rtf), QString::fromUtf8(c.lenientText)) << c.rtf.left(40).toStdString();
    }
}

// Out-of-range values are clamped rather than wrapped: \li99999999999 becomes 31680 (22 inches)
// and \fi its negative, a negative \sb becomes 0, and \fs999999 becomes 3276 half-points. Tab
// stops at -5 and 0 are dropped.
TEST(RtfDocumentTest, HostileValuesStayInRange)
{
    const TRtfDocument doc = ReadRtf(QByteArray(
        "{\\rtf1{\\colortbl;\\red999\\green-5\\blue300;}\\li99999999999\\fi-99999999999\\sb-40\\fs999999"
        "\\cf1\\cf77\\u99999999?\\u-99999999?\\uc99999 x\\tx-5\\tx0\\tx100 y\\par}"));
    ASSERT_EQ(doc.Paragraphs.size(), 1);
    const TRtfParaFormat& p = doc.Paragraphs[0].Format;
    EXPECT_EQ(p.LeftIndent, 31680);
    EXPECT_EQ(p.FirstIndent, -31680);
    EXPECT_EQ(p.SpaceBefore, 0);
    EXPECT_EQ(p.Tabs, QList<int>{100});
    const TRtfRun& r = doc.Paragraphs[0].Runs[0];
    EXPECT_EQ(r.Format.HalfPoints, 3276);
    EXPECT_FALSE(r.Format.HasColor);   // colour 77 does not exist
    EXPECT_TRUE(r.Text.startsWith(QChar(QChar::ReplacementCharacter)));
    EXPECT_TRUE(r.Text.endsWith(QLatin1String("y")));
}

// Forty stops from 100 to 4000 twips are given; the first kRtfMaxTabs are kept and the rest
// dropped, so with 32 the last kept stop is 3200.
TEST(RtfDocumentTest, TabStopsAreCappedAt32)
{
    QByteArray rtf = "{\\rtf1\\pard";
    for (int i = 1; i <= 40; ++i)
        rtf += "\\tx" + QByteArray::number(i * 100);
    rtf += " x\\par}";
    const TRtfDocument doc = ReadRtf(rtf);
    ASSERT_EQ(doc.Paragraphs.size(), 1);
    EXPECT_EQ(doc.Paragraphs[0].Format.Tabs.size(), kRtfMaxTabs);
    EXPECT_EQ(doc.Paragraphs[0].Format.Tabs.last(), 3200);
}

TEST(RtfDocumentTest, TenMegabytesReadAndWritten)
{
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}";
    const QByteArray line = "\\pard\\li720\\b Bold\\b0  words of a long document \\'e9\\u8364?\\par\r\n";
    while (rtf.size() < 10 * 1024 * 1024)
        rtf += line;
    rtf += '}';
    const TRtfDocument doc = ReadRtf(rtf);
    EXPECT_GT(doc.Paragraphs.size(), 100000);
    EXPECT_EQ(doc.Paragraphs.last().Text(), QString::fromUtf8("Bold words of a long document \xc3\xa9\xe2\x82\xac"));
    EXPECT_EQ(ReadRtf(WriteRtf(doc)).Paragraphs.size(), doc.Paragraphs.size());
}

}  // namespace
