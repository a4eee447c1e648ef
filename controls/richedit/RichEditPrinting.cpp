// Printing the rich-text control's text and the paper it prints on.
#include "controls/richedit/CustomRichEdit.h"

#include "controls/richedit/PaperSizes.h"
#include "controls/richedit/PrintMargins.h"
#include "controls/richedit/RichEditPrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <memory>

namespace {
// The process's printer lives as long as the application object.
class TPrinterHolder : public QObject {
public:
    // The application object owns the holder, so the printer is destroyed with it; HighResolution
    // makes the printer work at the device's own resolution.
    TPrinterHolder() : QObject(QCoreApplication::instance()), Printer(QPrinter::HighResolution) {}
    QPrinter Printer;
};
}  // namespace

QPrinter& RichEditPrinter()
{
    // QPointer clears itself when the application deletes the holder, so a later call creates a
    // fresh printer instead of using a deleted one.
    static QPointer<TPrinterHolder> holder;
    if (!holder)
        holder = new TPrinterHolder;
    return holder->Printer;
}

TdaPrintArea PrintArea(const QPrinter& Printer, const TdaPrintMargins& Margins, TdaMeasurementUnits Units)
{
    const int res = Printer.resolution();
    const QPageLayout layout = Printer.pageLayout();
    QPageLayout printable = layout;
    // The printable layout uses the printer's minimum margins; the corner of its paint rectangle
    // is the unprintable border.
    printable.setMargins(layout.minimumMargins());
    TdaPrintArea a;
    a.Dpi = res;
    a.Page = layout.fullRectPixels(res).size();
    a.Offset = printable.paintRectPixels(res).topLeft();
    a.Twips = MarginRectTwips(a.Page, a.Offset, Margins, Units, res, res);
    // Twips become device pixels as twips x dpi / 1440, computed in 64 bits so the product cannot
    // overflow int. Example: a 1440-twip left margin at 600 dpi lands 600 pixels right of the
    // offset.
    a.Device = QRect(a.Offset.x() + int(qint64(a.Twips.Left) * res / kTwipsPerInch),
                     a.Offset.y() + int(qint64(a.Twips.Top) * res / kTwipsPerInch),
                     int(qint64(a.Twips.Width()) * res / kTwipsPerInch),
                     int(qint64(a.Twips.Height()) * res / kTwipsPerInch));
    return a;
}

std::unique_ptr<QTextDocument> LayOutForPrinting(const QTextDocument& Document, const TdaTwipsRect& Area)
{
    if (Area.Width() <= 0 || Area.Height() <= 0)
        throw EPrintError(QStringLiteral("Margins leave no room to print"));
    // Layout works on a clone so the control's own document keeps its page size and margin.
    std::unique_ptr<QTextDocument> doc(Document.clone());
    const double dpi = DocumentDpi(*doc);
    // A zero document margin lets the margin rectangle alone decide the text area. Example: 9360
    // twips (6.5 inches) wide at 96 dpi gives pages 624 pixels wide.
    doc->setDocumentMargin(0);
    const QSizeF page(Area.Width() * dpi / kTwipsPerInch, Area.Height() * dpi / kTwipsPerInch);
    doc->setPageSize(page);
    // Every line must fit on a page: a line taller than the page would be cut at every page
    // break and the text would never get onto paper whole.
    doc->documentLayout()->documentSize();
    // The documentSize call above forces a full layout, so each block's QTextLayout has its lines
    // before their heights are read.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        for (int i = 0; l && i < l->lineCount(); ++i)
            if (l->lineAt(i).height() > page.height())
                throw EPrintError(QStringLiteral("The page is too small to print the text: a line is taller than the "
                                                 "space between the margins"));
    }
    return doc;
}

int PrintLaidOut(QTextDocument& Document, QPrinter& Printer, const QRect& Device)
{
    QPainter painter;
    // The error names the output file when printing to one, and the printer otherwise.
    if (!painter.begin(&Printer))
        throw EPrintError(QStringLiteral("Cannot start printing on \"%1\"")
                              .arg(Printer.outputFileName().isEmpty() ? Printer.printerName() : Printer.outputFileName()));
    try {
        const QSizeF page = Document.pageSize();
        const double dpi = DocumentDpi(Document);
        const int pages = Document.pageCount();
        for (int i = 0; i < pages; ++i) {
            // Every page after the first needs newPage; the first prints on the page that begin
            // opened.
            if (i > 0 && !Printer.newPage())
                throw EPrintError(QStringLiteral("Cannot start page %1").arg(i + 1));
            painter.save();
            painter.translate(Device.topLeft());
            // Each page maps one band of the document: scale from document to printer resolution,
            // then shift up by i page heights. Example: pages 864 pixels high at 96 dpi on a 600
            // dpi printer scale by 6.25, and at i = 1 the document's y 864..1728 is drawn at the
            // top of the margin rectangle.
            painter.scale(Printer.resolution() / dpi, Printer.resolution() / dpi);
            painter.translate(0, -i * page.height());
            Document.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
            painter.restore();
        }
        // A failed end, or an error state left on the printer, also counts as a failed job.
        if (!painter.end() || Printer.printerState() == QPrinter::Error)
            throw EPrintError(QStringLiteral("Printing failed"));
        return pages;
    } catch (...) {
        // Any failure aborts the job and closes a still-open painter before the exception is
        // passed on.
        Printer.abort();
        if (painter.isActive())
            painter.end();
        throw;
    }
}

// ---- the control --------------------------------------------------------------------------------

QPrinter& TdaCustomRichEdit::Printer() const { return FPrinter ? *FPrinter : RichEditPrinter(); }

void TdaCustomRichEdit::SetPaperSize(int Code)
{
    // Codes are kept within the signed 16-bit range.
    FPaperSize = std::clamp(Code, -32768, 32767);
    // The paper applies at once only when the edit width follows the printer; otherwise Print
    // applies it.
    if (FEditWidth == rewPrinterSize) {
        ApplyPaperSize();
        UpdateEditRect();
    }
}

void TdaCustomRichEdit::ApplyPaperSize()
{
    const QPageSize size = PageSizeOfPaper(FPaperSize);
    // A code with no known page size leaves the printer and the control's page size unchanged.
    if (!size.isValid())
        return;
    QPrinter& printer = Printer();
    printer.setPageSize(size);
    // The full paper rectangle in inches, read after the size is set, becomes the control's page
    // size.
    const QRectF inches = printer.pageLayout().fullRect(QPageLayout::Inch);
    SetPageSizeInches(inches.width(), inches.height());
}

int TdaCustomRichEdit::Print(const QString& JobTitle)
{
    if (FEditWidth == rewPrinterSize)
        ApplyPaperSize();
    QPrinter& printer = Printer();
    // Full-page mode measures from the paper's corner, which is the origin PrintArea's Device
    // rectangle uses.
    printer.setFullPage(true);
    printer.setDocName(JobTitle);
    const TdaPrintArea area = PrintArea(printer, FPrintMargins, FMeasurementUnits);
    const std::unique_ptr<QTextDocument> doc = LayOutForPrinting(*document(), area.Twips);
    return PrintLaidOut(*doc, printer, area.Device);
}
