// Printing rich text: the margin rectangle and its clamps, the paper table, printing to PDF
// page by page, refusals that print nothing, and page setup.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/PageSetupDialog.h"
#include "controls/richedit/PaperSizes.h"
#include "controls/richedit/PrintMargins.h"
#include "controls/richedit/RichEditPrinter.h"
#include "tests/support/ScriptedServices.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextBlock>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

// The expected rectangles are in twips from the printable origin. Letter at 100 dpi is 12240 by
// 15840 twips, and offset (25, 50) pixels is 360 by 720 twips, so one-inch margins give 1440 − 360
// = 1080 left and 14400 − 720 = 13680 bottom. Edges are clamped to the page less the offset on
// each side: negative margins give 12240 − 720 = 11520 right, a left margin of 144 twips inside a
// 360 offset becomes 0, and a right edge left of the left edge is pulled to it.
TEST(RichPrintMargins, MarginRectangleClamps)
{
    struct Case {
        const char* Name;
        QSize Page;
        QPoint Offset;
        TdaPrintMargins Margins;   // Left, Top, Right, Bottom
        TdaMeasurementUnits Units;
        int Dpi;
        TdaTwipsRect Rect;
    };
    // Letter at 100 dpi: 850 x 1100 pixels = 12240 x 15840 twips.
    const QSize letter(850, 1100);
    const Case cases[] = {
        {"one inch all round", letter, {0, 0}, {1, 1, 1, 1}, muInches, 100, {1440, 1440, 10800, 14400}},
        {"printable offset", letter, {25, 50}, {1, 1, 1, 1}, muInches, 100, {1080, 720, 10440, 13680}},
        {"left margin inside the offset prints from the printable edge", letter, {25, 25}, {0.1, 1, 1, 1}, muInches, 100,
         {0, 1080, 10440, 14040}},
        {"margins larger than the page collapse at the edge", letter, {0, 0}, {9, 12, 9, 12}, muInches, 100,
         {12240, 15840, 12240, 15840}},
        {"right margin past the left edge", letter, {0, 0}, {1, 1, 8, 1}, muInches, 100, {1440, 1440, 1440, 14400}},
        {"negative margins stay in the printable area", letter, {25, 25}, {-3, -3, -3, -3}, muInches, 100,
         {0, 0, 11520, 15120}},
        {"zero margins", letter, {0, 0}, {0, 0, 0, 0}, muInches, 100, {0, 0, 12240, 15840}},
        {"centimetres at 2.537 to the inch", letter, {0, 0}, {2.537, 2.537, 2.537, 2.537}, muCentimeters, 100,
         {1440, 1440, 10800, 14400}},
        {"other dpi", QSize(2550, 3300), {0, 0}, {0.5, 0.5, 0.5, 0.5}, muInches, 300, {720, 720, 11520, 15120}},
        {"huge margins", letter, {0, 0}, {1e300, 1e300, 1e300, 1e300}, muInches, 100, {12240, 15840, 12240, 15840}},
    };
    // The same dpi is passed for both directions.
    for (const Case& c : cases)
        EXPECT_EQ(MarginRectTwips(c.Page, c.Offset, c.Margins, c.Units, c.Dpi, c.Dpi), c.Rect) << c.Name;
}

// Each listed code maps to its page size and back. Codes outside the table give an invalid page
// size.
TEST(RichPaperSizes, CodesAndPageSizes)
{
    struct Case { int Code; QPageSize::PageSizeId Id; };
    const Case cases[] = {{1, QPageSize::Letter}, {5, QPageSize::Legal},   {7, QPageSize::Executive},
                          {8, QPageSize::A3},     {9, QPageSize::A4},      {11, QPageSize::A5},
                          {13, QPageSize::JisB5}, {20, QPageSize::Comm10E}, {27, QPageSize::DLE},
                          {66, QPageSize::A2},    {70, QPageSize::A6}};
    for (const Case& c : cases) {
        EXPECT_EQ(PageSizeOfPaper(c.Code).id(), c.Id) << c.Code;
        EXPECT_EQ(PaperOfPageSize(QPageSize(c.Id)), c.Code) << c.Code;
    }
    EXPECT_FALSE(PageSizeOfPaper(0).isValid());
    EXPECT_FALSE(PageSizeOfPaper(-5).isValid());
    EXPECT_FALSE(PageSizeOfPaper(9999).isValid());
    // 123 by 45 millimetres matches no paper in the table, so the reverse lookup returns 0.
    EXPECT_EQ(PaperOfPageSize(QPageSize(QSizeF(123, 45), QPageSize::Millimeter)), 0);
    // Every code once, every page size once.
    QSet<int> codes;
    QSet<int> ids;
    // The table must hold no code or page size twice, or the lookups in one direction would have
    // more than one answer.
    for (const TdaPaperSize& p : PaperSizes()) {
        EXPECT_FALSE(codes.contains(p.Code)) << p.Code;
        EXPECT_FALSE(ids.contains(p.Id)) << p.Code;
        codes.insert(p.Code);
        ids.insert(p.Id);
    }
}

namespace {
// The printer writes a PDF into a temporary folder, so whether anything was printed shows in
// whether the file exists.
class RichPrintTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    QTemporaryDir Dir;
    QPrinter Printer{QPrinter::HighResolution};
    TdaCustomRichEdit Edit;
    QString Pdf;
    void SetUp() override
    {
        Pdf = Dir.filePath(QStringLiteral("out.pdf"));
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(Pdf);
        Printer.setPageSize(QPageSize(QPageSize::Letter));
        Edit.SetPrinter(&Printer);
    }
    // Lines of 12-point text: about 6 lines to the inch.
    void Lines(int n)
    {
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QStringLiteral("Line %1").arg(i + 1);
        Edit.setPlainText(lines.join(QLatin1Char('\n')));
        QFont f = Edit.document()->defaultFont();
        f.setPointSize(12);
        Edit.document()->setDefaultFont(f);
    }
    // How many lines fit on one page between the margins.
    int LinesPerPage()
    {
        const TdaPrintArea a = PrintArea(Printer, Edit.PrintMargins(), Edit.MeasurementUnits());
        // This replaces the edit's text with a single line, so callers set their own text after
        // calling it.
        Lines(1);
        auto doc = LayOutForPrinting(*Edit.document(), a.Twips);
        const qreal line = doc->documentLayout()->blockBoundingRect(doc->firstBlock()).height();
        // The page height divided by one line's height, truncated, is the number of whole lines
        // that fit on a page.
        return int(doc->pageSize().height() / line);
    }
};
}  // namespace

// Print returns the page count: perPage lines fill one page, one more starts a second, and 2 ×
// perPage + 1 needs a third. The ASSERT makes sure a page holds enough lines for these counts to
// mean something.
TEST_F(RichPrintTest, OnePageAndTwoPages)
{
    const int perPage = LinesPerPage();
    ASSERT_GT(perPage, 10);
    Lines(perPage);
    EXPECT_EQ(Edit.Print(QStringLiteral("Job one")), 1);
    EXPECT_EQ(Printer.docName(), "Job one");
    EXPECT_TRUE(QFile::exists(Pdf));
    Lines(perPage + 1);
    EXPECT_EQ(Edit.Print(QStringLiteral("Job two")), 2);
    Lines(2 * perPage + 1);
    EXPECT_EQ(Edit.Print(QStringLiteral("Job three")), 3);
}

// Left and right margins of 5 inches add up to 10, more than the 8.5-inch letter width, so there
// is no room. The refusal comes before any PDF file is created.
TEST_F(RichPrintTest, MarginsThatLeaveNoRoomPrintNothing)
{
    Lines(3);
    for (double m : {5.0, 100.0}) {
        Edit.PrintMargins() = {m, 1, m, 1};
        try {
            Edit.Print(QStringLiteral("refused"));
            ADD_FAILURE() << "printed with margins " << m;
        } catch (const EPrintError& e) {
            EXPECT_EQ(e.Message(), "Margins leave no room to print");
        }
        EXPECT_FALSE(QFile::exists(Pdf));
    }
    // 5.5 + 5.5 inches is the whole 11-inch height, leaving zero height to print in.
    Edit.PrintMargins() = {1, 5.5, 1, 5.5};
    EXPECT_THROW(Edit.Print(QStringLiteral("refused")), EPrintError);
    EXPECT_FALSE(QFile::exists(Pdf));
}

// 72-point text is about one inch high, far taller than the 0.2 inch left, so the line fits on no
// page and nothing is written.
TEST_F(RichPrintTest, ALineTallerThanThePageIsRefused)
{
    Edit.PrintMargins() = {1, 5.4, 1, 5.4};   // 0.2 inch of height
    Edit.setHtml(QStringLiteral("<p style='font-size:72pt'>Huge</p>"));
    EXPECT_THROW(Edit.Print(QStringLiteral("huge")), EPrintError);
    EXPECT_FALSE(QFile::exists(Pdf));
}

// The output folder does not exist, so the printer cannot start and Print throws EPrintError.
TEST_F(RichPrintTest, APrinterThatCannotStartIsReported)
{
    Printer.setOutputFileName(Dir.filePath(QStringLiteral("missing/folder/out.pdf")));
    Lines(3);
    EXPECT_THROW(Edit.Print(QStringLiteral("nowhere")), EPrintError);
}

// With the text width following the printer, a known paper code changes the printer's paper. An
// unknown code is stored but leaves the printer as it was, and codes above 32767 are clamped to
// that value.
TEST_F(RichPrintTest, PaperAndPrinterWidth)
{
    Edit.SetEditWidth(rewPrinterSize);
    Edit.SetPaperSize(9);   // A4
    EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::A4);
    Edit.SetPaperSize(4711);   // unknown: kept, the printer's paper stays
    EXPECT_EQ(Edit.PaperSize(), 4711);
    EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::A4);
    Edit.SetPaperSize(100000);
    EXPECT_EQ(Edit.PaperSize(), 32767);
}

// A std::nullopt answer makes the scripted page setup cancel, so margins, paper and orientation
// stay. The offered data is not metric and gives margins in thousandths of an inch, so 0.5 inch
// becomes 500, with code 1 for letter.
TEST_F(RichPrintTest, PageSetupCancelChangesNothing)
{
    Edit.PrintMargins() = {0.5, 0.75, 1.25, 1};
    TdaPageSetupDialog dialog;
    dialog.SetRichEdit(&Edit);
    Scripted.S.PageSetupAnswers.push_back(std::nullopt);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(Edit.PrintMargins().Left, 0.5);
    EXPECT_EQ(Edit.PrintMargins().Right, 1.25);
    EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(Printer.pageLayout().orientation(), QPageLayout::Portrait);
    ASSERT_EQ(Scripted.S.PageSetupsOffered.size(), 1);
    const TPageSetupData& offered = Scripted.S.PageSetupsOffered[0];
    EXPECT_EQ(offered.MarginLeft, 500);
    EXPECT_EQ(offered.MarginTop, 750);
    EXPECT_EQ(offered.MarginRight, 1250);
    EXPECT_EQ(offered.MarginBottom, 1000);
    EXPECT_FALSE(offered.Metric);
    EXPECT_FALSE(offered.PaperEnabled) << "no paper choice while the text follows the window";
    EXPECT_EQ(offered.PaperSize, 1);
}

// In centimetres the dialog data is metric, in hundredths of a millimetre: 2.5 cm is 25 mm, giving
// 2500. The answer's 1800 and 3000 come back as 1.8 and 3.0 cm, untouched margins keep their
// values, and code 9 with landscape reaches the printer.
TEST_F(RichPrintTest, PageSetupConfirmCopiesMarginsPaperAndOrientation)
{
    Edit.SetMeasurementUnits(muCentimeters);
    Edit.SetEditWidth(rewPrinterSize);
    Edit.PrintMargins() = {2.5, 2.5, 2.5, 2.5};
    TdaPageSetupDialog dialog;
    dialog.SetRichEdit(&Edit);
    TPageSetupData answer = TdaPageSetupDialog::DataFor(Edit);
    EXPECT_TRUE(answer.Metric);
    EXPECT_TRUE(answer.PaperEnabled);
    EXPECT_EQ(answer.MarginLeft, 2500) << "hundredths of a millimetre";
    answer.MarginLeft = 1800;
    answer.MarginBottom = 3000;
    answer.PaperSize = 9;
    answer.Landscape = true;
    Scripted.S.PageSetupAnswers.push_back(answer);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_DOUBLE_EQ(Edit.PrintMargins().Left, 1.8);
    EXPECT_DOUBLE_EQ(Edit.PrintMargins().Bottom, 3.0);
    EXPECT_DOUBLE_EQ(Edit.PrintMargins().Top, 2.5);
    EXPECT_EQ(Edit.PaperSize(), 9);
    EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(Printer.pageLayout().orientation(), QPageLayout::Landscape);
}
