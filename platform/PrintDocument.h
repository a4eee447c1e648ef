#pragma once
// Printing a paginated text document: the printer's page is made the document's page (no
// extra margins, the document keeps its own), so every page prints as it was laid out.
#include <QString>

class QPrinter;
class QTextDocument;

// Sets the printer's paper to the document's page size, without margins.
void FitPrinterToDocument(QPrinter& printer, const QTextDocument& document);
// Prints the document into a PDF file at `path` (replaced as a whole, or left as it was
// when printing fails: EInOutError / EFCreateError with the reason).
void PrintDocumentToPdf(QTextDocument& document, const QString& path);
