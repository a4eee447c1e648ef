#pragma once
// Printing rich text: the process's printer, the printable area inside the print margins, and
// the text laid out on it page by page. The control's Print puts these together.
#include "controls/richedit/PrintMargins.h"

#include <QRect>
#include <memory>

class QPrinter;
class QTextDocument;

// The printer the rich-text controls print on unless given their own (lives as long as the
// application object).
QPrinter& RichEditPrinter();

struct TdaPrintArea {
    int Dpi = 0;
    QSize Page;           // the paper in device pixels
    QPoint Offset;        // the unprintable border
    TdaTwipsRect Twips;   // the margin rectangle, from the printable corner
    QRect Device;         // the same in device pixels from the paper's corner
};

// The margin rectangle of the printer's paper (the printer's page layout, full page).
TdaPrintArea PrintArea(const QPrinter& Printer, const TdaPrintMargins& Margins, TdaMeasurementUnits Units);
// A copy of Document laid out in pages of the rectangle's size (at the document's own
// resolution). EPrintError "Margins leave no room to print" for an empty rectangle, and when
// a line is taller than a page.
std::unique_ptr<QTextDocument> LayOutForPrinting(const QTextDocument& Document, const TdaTwipsRect& Area);
// Renders the laid-out document page by page into Device on the printer; returns the pages
// printed. A failure aborts the job and raises EPrintError.
int PrintLaidOut(QTextDocument& Document, QPrinter& Printer, const QRect& Device);
