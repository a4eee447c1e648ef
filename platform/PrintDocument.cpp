/*
 * Turns a laid-out text document into printed pages: FitPrinterToDocument gives the printer the
 * document's own page size with no margins, and PrintDocumentToPdf prints into a scratch file,
 * then replaces the target with it in one write.
 */
#include "platform/PrintDocument.h"
#include "platform/AtomicFile.h"
#include "platform/Exception.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

// An invalid or empty page size leaves the paper as it was, but margins are zeroed and full-page
// is set either way, so only the document's own margins show. For example 794 by 1123 layout
// pixels become 595.5 by 842.25 points, which FuzzyMatch may snap to a nearby standard size.
void FitPrinterToDocument(QPrinter& printer, const QTextDocument& document)
{
    const QSizeF page = document.pageSize();
    if (page.isValid() && page.width() > 0 && page.height() > 0) {
        // Layout pixels are 1/96 inch; the paper is given in points.
        const QSizeF points(page.width() * 72.0 / 96.0, page.height() * 72.0 / 96.0);
        printer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
        printer.setPageOrientation(points.width() > points.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setFullPage(true);
}

void PrintDocumentToPdf(QTextDocument& document, const QString& path)
{
    // The printer writes its own file; it is copied over the target in one piece.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EFCreateError(QStringLiteral("Cannot create file %1: %2").arg(path, scratch.errorString()));
    const QString printed = scratch.filePath(QStringLiteral("print.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setCreator(QStringLiteral("Brevin"));
        FitPrinterToDocument(printer, document);
        document.print(&printer);
        if (printer.printerState() == QPrinter::Error)
            throw EInOutError(QStringLiteral("Cannot write file %1: printing failed").arg(path));
    }
    QFile in(printed);
    if (!in.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot write file %1: %2").arg(path, in.errorString()));
    TAtomicFile::WriteWhole(path, in.readAll());
}
