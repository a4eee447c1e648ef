/*
 * Moves page setup data between a rich-text control and Services().PageSetup. DataFor reads the
 * control's margins, units, paper and orientation; Execute shows the setup; Apply writes the
 * values back to the control and its printer.
 */
#include "controls/richedit/PageSetupDialog.h"

#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/PaperSizes.h"
#include "platform/Services.h"

#include <QPrinter>
#include <cmath>

namespace {
int Thousandths(double Margin)
{
    // Margins become whole thousandths, truncated, so 1.25 gives 1250. A NaN fails both bounds
    // and, not being positive, gives 0, as does anything below -1e9; anything above 1e9 gives
    // 1000000000.
    const double v = std::trunc(Margin * 1000.0);
    if (!(v > -1e9 && v < 1e9))
        return v > 0 ? 1000000000 : 0;
    return int(v);
}
}  // namespace

TPageSetupData TdaPageSetupDialog::DataFor(const TdaCustomRichEdit& RichEdit)
{
    TdaCustomRichEdit& e = const_cast<TdaCustomRichEdit&>(RichEdit);
    const QPrinter& printer = e.Printer();
    TPageSetupData d;
    const TdaPrintMargins& m = e.PrintMargins();
    d.MarginLeft = Thousandths(m.Left);
    d.MarginTop = Thousandths(m.Top);
    d.MarginRight = Thousandths(m.Right);
    d.MarginBottom = Thousandths(m.Bottom);
    d.Metric = e.MeasurementUnits() == muCentimeters;
    d.PaperEnabled = e.EditWidth() != rewWindowSize;
    const int printerPaper = PaperOfPageSize(printer.pageLayout().pageSize());
    // The control's own PaperSize is offered when it lays out at printer width, or when the
    // printer's page has no known code; otherwise the printer's current paper is offered.
    d.PaperSize = e.EditWidth() == rewPrinterSize || printerPaper == 0 ? e.PaperSize() : printerPaper;
    d.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    d.Papers = PaperChoices();
    return d;
}

void TdaPageSetupDialog::Apply(TdaCustomRichEdit& RichEdit, const TPageSetupData& Data)
{
    TdaPrintMargins& m = RichEdit.PrintMargins();
    m.Left = Data.MarginLeft / 1000.0;
    m.Top = Data.MarginTop / 1000.0;
    m.Right = Data.MarginRight / 1000.0;
    m.Bottom = Data.MarginBottom / 1000.0;
    QPrinter& printer = RichEdit.Printer();
    printer.setPageOrientation(Data.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    RichEdit.SetPaperSize(Data.PaperSize);
    RichEdit.ApplyPaperSize();
    RichEdit.UpdateEditRect();
}

bool TdaPageSetupDialog::Execute()
{
    if (!FRichEdit)
        return false;
    TPageSetupData d = DataFor(*FRichEdit);
    if (!Services().PageSetup(d))
        return false;
    Apply(*FRichEdit, d);
    return true;
}
