// The rich-text control: paragraph formats on Qt's block formats, bullets, tab stops, the
// Lines facade, loading rich text (with its plain-text retry), writing it back, search and
// paste rules.
#include "controls/richedit/CustomRichEdit.h"
#include "data/Intl.h"
#include "data/RtfDocument.h"
#include "tests/support/ScriptedServices.h"

#include <QFile>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

// Reads a test data file whole. A failed open is recorded as a test failure, but the function
// still returns the empty array that readAll gives, so the later comparisons fail instead of the
// test stopping here.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Re-exports insertFromMimeData, which is protected in QTextEdit, so the paste test can hand it
// prepared mime data without going through the clipboard.
struct TPasteEdit : TdaCustomRichEdit {
    using TdaCustomRichEdit::insertFromMimeData;
};

// Every test gets a fresh control. Scripted is declared before Edit, so it is constructed first
// and destroyed last, and it spans the control's whole life.
class RichEditTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    TdaCustomRichEdit Edit;
    // Expected block-format values go through TwipsToDocPixels at the document's own resolution,
    // so the assertions do not depend on the screen the test runs on.
    double Dpi() const { return DocumentDpi(*Edit.document()); }
    // SetParaFormat takes its alignment as a dialog caption. Passing the left caption keeps the
    // alignment fixed while the other members are under test.
    QString LeftText() const { return GlobalIntl()->RichEdit()->ParagraphDialog()->AlignLeft; }
    void SelectAll()
    {
        QTextCursor c = Edit.textCursor();
        c.select(QTextCursor::Document);
        Edit.setTextCursor(c);
    }
    // A cursor built on a block sits at that block's start. Block numbers count from 0.
    void CaretToBlock(int n) { Edit.setTextCursor(QTextCursor(Edit.document()->findBlockByNumber(n))); }
};

// Each case gives start, offset and right in twips. The block format is expected to hold
// leftMargin = start + offset and textIndent = -offset, so the first line begins at start. For
// {720, 360, 0} that is a margin of 1080 and an indent of -360. For {1440, -360, 720} it is a
// margin of 1080 and an indent of +360, so the first line still begins at 1440.
TEST_F(RichEditTest, IndentsRoundTripThroughTheBlockFormat)
{
    struct Case {
        int start, offset, right;
    };
    const Case cases[] = {{720, 360, 0}, {0, 720, 0}, {1440, -360, 720}, {360, 0, 1440}, {0, 0, 0}};
    Edit.setPlainText(QStringLiteral("one paragraph"));
    for (const Case& c : cases) {
        // The arguments after the caption and the flag are start, right, offset, the tab count and
        // the tab list. The mask decides which of them are applied.
        Edit.SetParaFormat(pmStartIndent | pmOffset | pmRightIndent, LeftText(), false, c.start, c.right, c.offset, 0,
                           {}, 0, 0, 0, 0);
        // Starting at -1 makes a getter that leaves an output unset show up as a mismatch.
        int offset = -1, right = -1, start = -1;
        Edit.GetIndents(offset, right, start);
        EXPECT_EQ(offset, c.offset) << c.start << "/" << c.offset;
        EXPECT_EQ(right, c.right) << c.start << "/" << c.offset;
        EXPECT_EQ(start, c.start) << c.start << "/" << c.offset;
        const QTextBlockFormat f = Edit.textCursor().blockFormat();
        EXPECT_DOUBLE_EQ(f.leftMargin(), TwipsToDocPixels(c.start + c.offset, Dpi()));
        EXPECT_DOUBLE_EQ(f.textIndent(), TwipsToDocPixels(-c.offset, Dpi()));
        EXPECT_DOUBLE_EQ(f.rightMargin(), TwipsToDocPixels(c.right, Dpi()));
    }
    // One member changes alone.
    Edit.SetParaFormat(pmStartIndent | pmOffset | pmRightIndent, LeftText(), false, 720, 0, 360, 0, {}, 0, 0, 0, 0);
    // Only pmRightIndent is in the mask, so the zero start and zero offset passed here must be
    // ignored. The check expects 720 and 360 from the call before.
    Edit.SetParaFormat(pmRightIndent, LeftText(), false, 0, 100, 0, 0, {}, 0, 0, 0, 0);
    int offset = 0, right = 0, start = 0;
    // GetParagraphIndents is the second name of GetIndents, with the same output order: offset,
    // right, start.
    Edit.GetParagraphIndents(offset, right, start);
    EXPECT_EQ(offset, 360);
    EXPECT_EQ(right, 100);
    EXPECT_EQ(start, 720);
}

TEST_F(RichEditTest, AlignmentComesFromTheDialogCaption)
{
    struct Case {
        QString caption;
        Qt::Alignment alignment;
    };
    const auto* texts = GlobalIntl()->RichEdit()->ParagraphDialog();
    // Only the left and right captions pick those alignments. Both a literal "Center" and an empty
    // caption are expected to yield centring.
    const Case cases[] = {
        {texts->AlignRight, Qt::AlignRight},
        {texts->AlignLeft, Qt::AlignLeft},
        {QStringLiteral("Center"), Qt::AlignHCenter},
        {QString(), Qt::AlignHCenter},
    };
    Edit.setPlainText(QStringLiteral("x"));
    for (const Case& c : cases) {
        Edit.SetParaFormat(pmAlignment, c.caption, false, 0, 0, 0, 0, {}, 0, 0, 0, 0);
        EXPECT_TRUE(Edit.textCursor().blockFormat().alignment() & c.alignment) << c.caption.toStdString();
    }
}

TEST_F(RichEditTest, BulletsOnAndOff)
{
    Edit.setPlainText(QStringLiteral("before\nfirst\nsecond\nafter"));
    QTextCursor c(Edit.document()->findBlockByNumber(1));
    // The selection runs from the start of paragraph 1 to two characters into paragraph 2. Bullets
    // must cover every paragraph it touches, even partly, and leave paragraphs 0 and 3 alone.
    c.setPosition(Edit.document()->findBlockByNumber(2).position() + 2, QTextCursor::KeepAnchor);
    Edit.setTextCursor(c);
    Edit.SetBullets(true);

    const QTextDocument* doc = Edit.document();
    EXPECT_EQ(doc->findBlockByNumber(0).textList(), nullptr);
    QTextList* list = doc->findBlockByNumber(1).textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(doc->findBlockByNumber(2).textList(), list);
    EXPECT_EQ(doc->findBlockByNumber(3).textList(), nullptr);
    TdaParaFormat f;
    Edit.GetParaFormat(f);
    EXPECT_TRUE(f.Bullet);
    EXPECT_EQ(f.Offset, kBulletOffset);
    EXPECT_EQ(f.StartIndent, 0);
    // The bullet hangs in the offset: the text starts at start + offset on every line.
    EXPECT_DOUBLE_EQ(doc->findBlockByNumber(1).blockFormat().leftMargin(), TwipsToDocPixels(720, Dpi()));
    // A plain hanging indent has a textIndent of -offset, but a bulleted paragraph keeps
    // textIndent 0 because the list marker fills the hang. With start 0, the margin equals the
    // bullet offset, which the assertion puts at 720 twips.
    EXPECT_DOUBLE_EQ(doc->findBlockByNumber(1).blockFormat().textIndent(), 0.0);

    // A bullet on the paragraph after joins the same list.
    CaretToBlock(3);
    // Block 3 is chosen because it directly follows the list's last paragraph. The bullet must
    // join that existing list, not start a new one.
    Edit.SetBullet(true);
    EXPECT_EQ(doc->findBlockByNumber(3).textList(), list);

    // Off: no list, start indent 0.
    SelectAll();
    // Turning bullets off must not touch the text, which the final comparison checks.
    Edit.SetBullets(false);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(doc->findBlockByNumber(i).textList(), nullptr) << i;
        CaretToBlock(i);
        Edit.GetParaFormat(f);
        EXPECT_FALSE(f.Bullet) << i;
        EXPECT_EQ(f.StartIndent, 0) << i;
    }
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("before\nfirst\nsecond\nafter"));
}

TEST_F(RichEditTest, TabStopsAreCappedAt32)
{
    QList<int> tabs;
    for (int i = 1; i <= 40; ++i)
        tabs.append(i * 360);
    struct Case {
        int tabCount;
        int kept;
    };
    // The tab count passed, not the list length, decides how many stops are taken, capped at 32.
    // That is why 100 with a 40-entry list keeps 32 and 0 keeps none.
    const Case cases[] = {{40, 32}, {32, 32}, {5, 5}, {0, 0}, {100, 32}};
    Edit.setPlainText(QStringLiteral("a\tb"));
    for (const Case& c : cases) {
        Edit.SetParaFormat(pmTabStops, LeftText(), false, 0, 0, 0, c.tabCount, tabs, 0, 0, 0, 0);
        TdaParaFormat f;
        Edit.GetParaFormat(f);
        EXPECT_EQ(f.Tabs, tabs.mid(0, c.kept)) << c.tabCount;
    }
}

TEST_F(RichEditTest, SpacingAndLineSpacingRoundTrip)
{
    struct Case {
        int before, after, rule, spacing;
    };
    // Rules 0 to 2 are given spacing 0 and rules 3 to 5 a value. Every member must read back
    // unchanged.
    const Case cases[] = {{0, 0, 0, 0}, {120, 240, 1, 0}, {0, 60, 2, 0}, {15, 0, 3, 300}, {0, 0, 4, 285}, {0, 0, 5, 50}};
    Edit.setPlainText(QStringLiteral("spaced"));
    for (const Case& c : cases) {
        // This name takes rule, spacing, after and before right after the caption, with the flag
        // last, unlike SetParaFormat.
        Edit.SetParagraphFormat(pmSpaceBefore | pmSpaceAfter | pmLineSpacing, LeftText(), c.rule, c.spacing, c.after,
                                c.before, {}, 0, 0, 0, 0, false);
        TdaParaFormat f;
        Edit.GetParagraphFormat(f);
        EXPECT_EQ(f.SpaceBefore, c.before) << c.rule;
        EXPECT_EQ(f.SpaceAfter, c.after) << c.rule;
        EXPECT_EQ(f.LineSpacingRule, c.rule) << c.rule;
        EXPECT_EQ(f.LineSpacing, c.spacing) << c.rule;
    }
}

TEST_F(RichEditTest, LinesAreParagraphs)
{
    enum Op { Insert, Put, Delete };
    struct Case {
        const char* text;
        Op op;
        int index;
        const char* s;
        const char* result;
        int count;
    };
    // Count ignores an empty last paragraph, yet an Insert at that index goes in before it. An
    // Insert at Count appends. Any index past that, or a Put out of range, changes nothing.
    // Deleting the last line also removes the separator before it.
    const Case cases[] = {
        {"a\nb", Insert, 0, "x", "x\na\nb", 3},
        {"a\nb", Insert, 1, "x", "a\nx\nb", 3},
        {"a\nb", Insert, 2, "x", "a\nb\nx", 3},       // past the last line: after it
        {"a\n", Insert, 1, "x", "a\nx\n", 2},         // the empty last paragraph is a line to insert before
        {"a\n", Insert, 2, "x", "a\n", 1},            // past the last line after an empty line: nothing
        {"", Insert, 1, "x", "", 0},
        {"", Insert, 0, "x", "x\n", 1},
        {"a\nb", Insert, 5, "x", "a\nb", 2},          // no previous line: nothing
        {"a\nb\nc", Put, 1, "new", "a\nnew\nc", 3},
        {"a\nb", Put, 7, "new", "a\nb", 2},
        {"a\nb\nc", Delete, 1, "", "a\nc", 2},
        {"a\nb\nc", Delete, 2, "", "a\nb", 2},
        {"a", Delete, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        Edit.setPlainText(QString::fromLatin1(c.text));
        switch (c.op) {
        case Insert: Edit.Lines().Insert(c.index, QString::fromLatin1(c.s)); break;
        case Put: Edit.Lines().Put(c.index, QString::fromLatin1(c.s)); break;
        case Delete: Edit.Lines().Delete(c.index); break;
        }
        EXPECT_EQ(Edit.toPlainText(), QString::fromLatin1(c.result)) << c.text << " op " << c.op << " at " << c.index;
        EXPECT_EQ(Edit.Lines().Count(), c.count) << c.text << " op " << c.op << " at " << c.index;
    }
    // The trailing newline makes no line of its own. Get returns an empty string past the end
    // instead of failing.
    Edit.setPlainText(QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(Edit.Lines().ToStringList(), (QStringList{"one", "two"}));
    EXPECT_EQ(Edit.Lines().Get(1), QStringLiteral("two"));
    EXPECT_EQ(Edit.Lines().Get(9), QString());
}

TEST_F(RichEditTest, StreamInTextLoadsRichPlainOrNothing)
{
    struct Case {
        QByteArray data;
        const char* text;
        bool bold;   // the first character
    };
    // Data starting with rich-text markup loads formatted. Other data is plain text, where CR LF
    // and a lone CR each end a paragraph. Markup that fails to parse is loaded again as plain
    // text.
    const Case cases[] = {
        {"{\\rtf1 \\b bold\\b0  text\\par}", "bold text", true},
        {"plain\r\ntext\rlines", "plain\ntext\nlines", false},
        // Broken rich text is loaded again as the text it is.
        {"{\\rtf1 \\b cut off", "{\\rtf1 \\b cut off", false},
        {"{\\rtf", "{\\rtf", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        Edit.StreamInText(c.data);
        EXPECT_EQ(Edit.toPlainText(), QString::fromLatin1(c.text)) << c.data.toStdString();
        QTextCursor at(Edit.document());
        // charFormat reports the character before the cursor, so one step forward reads the first
        // character's format.
        at.movePosition(QTextCursor::NextCharacter);
        EXPECT_EQ(at.charFormat().fontWeight() >= QFont::Bold, c.bold) << c.data.toStdString();
    }
    // Data that is no text loads neither way; the text shown stays.
    Edit.StreamInText("kept");
    // The explicit length 11 keeps the embedded NUL that the literal would otherwise end at. With
    // the NUL, and with the binary image header, neither way of loading succeeds. Each is expected
    // to raise EOutOfResources and leave "kept" on screen.
    for (const QByteArray& bad : {QByteArray("{\\rtf1 a\0b}", 11), QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)}) {
        try {
            Edit.StreamInText(bad);
            ADD_FAILURE() << "no error";
        } catch (const EOutOfResources& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Failed to Load Stream"));
        }
        EXPECT_EQ(Edit.toPlainText(), QStringLiteral("kept"));
    }
    // Plain-text mode loads rich text as its markup.
    Edit.SetPlainText(true);
    Edit.StreamInText("{\\rtf1 \\b x\\par}");
    EXPECT_EQ(Edit.toPlainText(), QStringLiteral("{\\rtf1 \\b x\\par}"));
    EXPECT_EQ(Edit.RichText(), QByteArray("{\\rtf1 \\b x\\par}"));
}

TEST_F(RichEditTest, PreviewShowsThePlainTextOfTheStart)
{
    QByteArray rtf = "{\\rtf1 first\\par ";
    // The blob is grown past 200 KiB with "LAST" at its very end. Passing true must show plain
    // text from the start without reaching that marker and without any markup.
    while (rtf.size() < 200 * 1024)
        rtf += "more text in a long blob\\par ";
    rtf += "LAST}";
    Edit.StreamInText(rtf, true);
    const QString shown = Edit.toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("first\nmore text"))) << shown.left(40).toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("LAST")));
    EXPECT_FALSE(shown.contains(QLatin1Char('\\')));
}

TEST_F(RichEditTest, RichTextFilesSurviveTheControl)
{
    // Each file is parsed directly and again after a trip through the control, and the paragraph
    // formats and runs are compared. A run that names no font is expected to come back with the
    // document's default family.
    for (const char* name : {"formatted.rtf", "wordpad.rtf", "skipped.rtf"}) {
        const QByteArray rtf = ReadFile(QStringLiteral(BREVIN_TEST_DATA "/rtf/") + QLatin1String(name));
        const TRtfDocument original = ReadRtf(rtf);
        Edit.StreamInText(rtf);
        const TRtfDocument back = ReadRtf(Edit.RichText());
        ASSERT_EQ(back.Paragraphs.size(), original.Paragraphs.size()) << name;
        for (qsizetype i = 0; i < original.Paragraphs.size(); ++i) {
            EXPECT_EQ(back.Paragraphs[i].Format, original.Paragraphs[i].Format) << name << " paragraph " << i;
            const QList<TRtfRun>& a = original.Paragraphs[i].Runs;
            const QList<TRtfRun>& b = back.Paragraphs[i].Runs;
            ASSERT_EQ(b.size(), a.size()) << name << " paragraph " << i;
            for (qsizetype r = 0; r < a.size(); ++r) {
                EXPECT_EQ(b[r].Text, a[r].Text) << name << " paragraph " << i;
                TRtfCharFormat expected = a[r].Format;
                if (expected.FontName.isEmpty())
                    expected.FontName = Edit.document()->defaultFont().family();
                EXPECT_EQ(b[r].Format, expected) << name << " paragraph " << i << " run " << r;
            }
        }
    }
}

TEST_F(RichEditTest, CharacterFormatsOfTheSelection)
{
    Edit.setPlainText(QStringLiteral("abc def"));
    QTextCursor c(Edit.document());
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    // The selection covers "def", positions 4 to 7. Later calls win: italic is set and then
    // cleared.
    Edit.setTextCursor(c);
    Edit.SetSelBold(true);
    Edit.SetSelItalic(true);
    Edit.SetSelUnderline(true);
    Edit.SetSelItalic(false);
    // SetSelFont's style set replaces the earlier bold and underline, so underline reads back off.
    // The name is cut to 32 characters, and 14 points are written as 28 half-points.
    Edit.SetSelFont(QStringLiteral("A font name longer than thirty-two characters"), 14, QColor(0, 128, 0),
                    fsBold | fsStrikeOut);
    const TRtfDocument doc = ReadRtf(Edit.RichText());
    ASSERT_EQ(doc.Paragraphs.size(), 1);
    ASSERT_EQ(doc.Paragraphs[0].Runs.size(), 2);
    const TRtfCharFormat& f = doc.Paragraphs[0].Runs[1].Format;
    EXPECT_EQ(doc.Paragraphs[0].Runs[1].Text, QStringLiteral("def"));
    EXPECT_EQ(f.FontName, QStringLiteral("A font name longer than thirty-t"));   // 32 characters
    EXPECT_EQ(f.HalfPoints, 28);
    EXPECT_TRUE(f.Bold);
    EXPECT_FALSE(f.Italic);
    EXPECT_FALSE(f.Underline);
    EXPECT_TRUE(f.StrikeOut);
    EXPECT_TRUE(f.HasColor);
    EXPECT_EQ(f.Color, 0x008000u);
    EXPECT_FALSE(doc.Paragraphs[0].Runs[0].Format.Bold);
    // The format changes are on the undo stack, and undoing one makes redo possible.
    EXPECT_TRUE(Edit.CanUndo());
    EXPECT_FALSE(Edit.CanRedo());
    Edit.undo();
    EXPECT_TRUE(Edit.CanRedo());
}

TEST_F(RichEditTest, SearchTextWithinItsRange)
{
    Edit.setPlainText(QStringLiteral("Word word sword\nWORD"));
    struct Case {
        const char* text;
        int start;
        unsigned options;
        int length;
        int found;
    };
    // In "Word word sword\nWORD", the matches start at 0, 5, 11 (inside sword) and 16. Searching
    // is case-blind by default, and a length of -1 runs to the end. From 6 with length 8 the range
    // ends at 14, but the match at 11 ends at 15, so nothing is found. Length 9 is enough. An
    // empty pattern finds nothing.
    const Case cases[] = {
        {"word", 0, 0, -1, 0},
        {"word", 0, stMatchCase, -1, 5},
        {"word", 6, 0, -1, 11},
        {"word", 6, stWholeWord, -1, 16},
        {"word", 6, stWholeWord | stMatchCase, -1, -1},
        {"word", 6, 0, 8, -1},        // the match ends past start + length
        {"word", 6, 0, 9, 11},
        {"", 0, 0, -1, -1},
        {"absent", 0, 0, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edit.SearchText(QString::fromLatin1(c.text), c.start, c.options, c.length), c.found)
            << c.text << " from " << c.start;
}

TEST_F(RichEditTest, PasteRulesFollowTheClipboardFormats)
{
    struct Case {
        const char* format;
        QByteArray data;
        bool canPaste;
    };
    // Plain text, HTML and both rich-text types can be pasted, while images and unknown types
    // cannot. A null pointer is also refused.
    const Case cases[] = {
        {"text/plain", "x", true},
        {"text/html", "<b>x</b>", true},
        {"text/rtf", "{\\rtf1 x}", true},
        {"application/rtf", "{\\rtf1 x}", true},
        {"image/png", "\x89PNG", false},
        {"application/x-unknown", "x", false},
    };
    for (const Case& c : cases) {
        QMimeData data;
        data.setData(QString::fromLatin1(c.format), c.data);
        EXPECT_EQ(TdaCustomRichEdit::CanPasteMimeData(&data), c.canPaste) << c.format;
    }
    EXPECT_FALSE(TdaCustomRichEdit::CanPasteMimeData(nullptr));

    // Rich text from the clipboard keeps its formatting; plain-text mode takes only text.
    QMimeData rich;
    // The mime data carries both rich text and different plain text. The default control must take
    // the bold rich text, while plain-text mode takes only the text entry.
    rich.setData(QStringLiteral("text/rtf"), "{\\rtf1 \\b pasted\\par}");
    rich.setText(QStringLiteral("pasted text"));
    TPasteEdit edit;
    edit.insertFromMimeData(&rich);
    QTextCursor at(edit.document());
    at.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("pasted"));
    EXPECT_TRUE(at.charFormat().fontWeight() >= QFont::Bold);
    TPasteEdit plain;
    plain.SetPlainText(true);
    plain.insertFromMimeData(&rich);
    EXPECT_EQ(plain.toPlainText(), QStringLiteral("pasted text"));
}

TEST_F(RichEditTest, DefaultsAndTheTwoNamesOfEachOperation)
{
    // The default option sets are pinned as whole numbers, and the checks confirm the bold, italic
    // and underline popup entries and load and save-as are off.
    EXPECT_EQ(Edit.PopupOptions(), 16271u);
    EXPECT_FALSE(Edit.PopupOptions() & (rpoPopupBold | rpoPopupItalic | rpoPopupUnderline));
    EXPECT_EQ(Edit.EditorOptions(), 8188u);
    EXPECT_FALSE(Edit.EditorOptions() & (reoShowLoad | reoShowSaveAs));
    EXPECT_EQ(Edit.EditorCaption(), QStringLiteral("Edit Rich Text"));
    EXPECT_EQ(Edit.MeasurementUnits(), muInches);
    EXPECT_EQ(Edit.EditWidth(), rewWindowSize);
    EXPECT_TRUE(Edit.WordWrap());
    EXPECT_EQ(Edit.lineWrapMode(), QTextEdit::WidgetWidth);

    // ParseMeasure and MeasureToTwips are two names for the same conversion. 1440 twips make one
    // inch, and so 2.54 centimetres.
    EXPECT_EQ(Edit.ParseMeasure(QStringLiteral("1''")), Edit.MeasureToTwips(QStringLiteral("1''")));
    EXPECT_EQ(Edit.TwipsToUnits(1440), 1.0);
    Edit.SetMeasurementUnits(muCentimeters);
    EXPECT_EQ(Edit.TwipsToUnits(1440), 2.54);
    EXPECT_EQ(Edit.FormatMeasureRounded(0, 1.0), QStringLiteral("1 cm"));
    // Find-next is only possible once a search text is stored.
    EXPECT_FALSE(Edit.CanFindNext());
    Edit.SetLastSearchText(QStringLiteral("x"));
    EXPECT_TRUE(Edit.CanFindNext());

    // Printer width: the page less the margins, in screen pixels.
    Edit.SetMeasurementUnits(muInches);
    Edit.SetPageSizeInches(8.5, 11);
    Edit.SetEditWidth(rewPrinterSize);
    EXPECT_EQ(Edit.lineWrapMode(), QTextEdit::FixedPixelWidth);
    // An 8.5 inch page leaves 6.5 inches of text, so the margins total 2 inches. The wrap width
    // adds the left text margin and 4 to that width in screen pixels.
    EXPECT_EQ(Edit.lineWrapColumnOrWidth(), Edit.LeftTextMargin() + 4 + int(6.5 * Edit.ScreenPixelsPerInch()));
    Edit.SetEditWidth(rewWindowSize);
    EXPECT_EQ(Edit.lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST_F(RichEditTest, AssignRichTextCopiesTheFormattedText)
{
    Edit.StreamInText("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\pard\\qc\\cf1\\b red title\\par}");
    TdaCustomRichEdit target;
    target.setPlainText(QStringLiteral("old"));
    // The target's old text is replaced. The parsed paragraphs must match, and the centring is
    // also checked straight on the target's first block.
    Edit.AssignRichText(&target);
    EXPECT_EQ(target.toPlainText(), QStringLiteral("red title"));
    EXPECT_EQ(ReadRtf(target.RichText()).Paragraphs, ReadRtf(Edit.RichText()).Paragraphs);
    EXPECT_TRUE(target.document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
}

}  // namespace
