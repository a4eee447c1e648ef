// Renders the rich-text control's popup menu, its find and replace dialogs, the tab and
// paragraph dialogs, the page setup and the first page printed into a PDF to PNG files:
// richcommands_shots <folder>. The printed page is rendered from the PDF with pdftoppm.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/FindReplaceDialog.h"
#include "controls/richedit/PageSetupDialog.h"
#include "controls/richedit/RichEditPopupMenu.h"
#include "controls/richedit/RichParagraphDialog.h"
#include "controls/richedit/RichTabDialog.h"
#include "platform/PageSetupForm.h"
#include "platform/Services.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <cstdio>

namespace {
void Save(QWidget* w, const QString& file)
{
    // Five event-loop passes so that showing, layout and painting finish before the grab; the path
    // is printed for each picture saved.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w->grab().save(file);
    std::printf("%s\n", qPrintable(file));
}
}  // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is set, so the pictures are made without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    TdaCustomRichEdit edit;
    edit.resize(480, 300);
    edit.SetPopupOptions(0x3FFF);
    edit.setHtml(QStringLiteral(
        "<h2>Site notes</h2><p>The <b>description</b> of every page is kept with its keywords. See "
        "http://www.example.org/notes for the list.</p><ul><li>one</li><li>two</li></ul>"
        "<p style='margin-left:40px'>An indented paragraph with a tab\tstop.</p>"));
    edit.SetAutoURLDetect(true);
    edit.show();
    QTextCursor c = edit.textCursor();
    // Selects "description". The heading "Site notes" takes positions 0–9 and the block break
    // takes 10. "The " takes 11–14, so 15 to 26 spans its eleven letters.
    c.setPosition(15);
    c.setPosition(26, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
    Save(&edit, out + QStringLiteral("/richcommands_edit.png"));

    // The popup menu as a context-menu request opens it.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(40, 40), edit.viewport()->mapToGlobal(QPoint(40, 40)));
    // The event is sent straight to the viewport at local point (40, 40), with the matching global
    // point, as a right-click would deliver it.
    QApplication::sendEvent(edit.viewport(), &menuEvent);
    // The menu is checked for null before it is grabbed, then hidden so it is gone from later
    // pictures.
    if (TdaRichEditPopupMenu* menu = edit.PopupMenu()) {
        Save(menu, out + QStringLiteral("/richcommands_popup.png"));
        menu->hide();
    }
    // The same request made in read-only mode gives the second menu picture; editing is turned
    // back on afterwards.
    edit.SetReadOnly(true);
    QApplication::sendEvent(edit.viewport(), &menuEvent);
    if (TdaRichEditPopupMenu* menu = edit.PopupMenu()) {
        Save(menu, out + QStringLiteral("/richcommands_popup_readonly.png"));
        menu->hide();
    }
    edit.SetReadOnly(false);

    edit.ExecuteFindDialog();
    Save(edit.FindDialog(), out + QStringLiteral("/richcommands_find.png"));
    // Each dialog is hidden after its grab so that the next picture starts without it.
    edit.FindDialog()->hide();
    edit.ExecuteReplaceDialog();
    edit.ReplaceDialog()->SetReplaceText(QStringLiteral("summary"));
    Save(edit.ReplaceDialog(), out + QStringLiteral("/richcommands_replace.png"));
    edit.ReplaceDialog()->hide();

    TdaParaFormat tabs;
    tabs.Mask = pmTabStops;
    tabs.Tabs = {720, 1440, 2880};
    // Three tab stops are applied to the current paragraph before the tab dialog is prepared over
    // it.
    edit.ApplyParaFormat(tabs);
    TdaRichTabDialog tabDialog(&edit);
    tabDialog.Prepare();
    // A value typed into the entry field so that the picture shows one filled in.
    tabDialog.Edit1->setText(QStringLiteral("2.5''"));
    tabDialog.show();
    Save(&tabDialog, out + QStringLiteral("/richcommands_tabs.png"));

    TdaRichParagraphDialog paragraphDialog(&edit);
    paragraphDialog.Prepare();
    paragraphDialog.show();
    Save(&paragraphDialog, out + QStringLiteral("/richcommands_paragraph.png"));

    edit.SetEditWidth(rewPrinterSize);
    // The page setup data is taken while the edit width follows the printer size.
    TPageSetupForm pageSetup(TdaPageSetupDialog::DataFor(edit));
    pageSetup.show();
    Save(&pageSetup, out + QStringLiteral("/richcommands_pagesetup.png"));

    // The first printed page, from the PDF.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    edit.SetPrinter(&printer);
    // Back to window width before printing the first page into the temporary PDF.
    edit.SetEditWidth(rewWindowSize);
    edit.Print(QStringLiteral("Site notes"));
    const QString png = out + QStringLiteral("/richcommands_printed");
    // -r 60 renders at 60 dots per inch, and -f 1 starts at page 1. -singlefile writes one image
    // named from png plus ".png", with no page number, which is why the line below adds the
    // suffix.
    const int rc = QProcess::execute(QStringLiteral("pdftoppm"),
                                     {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
    // QProcess::execute returns 0 only when pdftoppm ran and exited with 0. It returns -2 when
    // pdftoppm could not be started.
    if (rc == 0)
        std::printf("%s.png\n", qPrintable(png));
    else
        std::printf("pdftoppm not available: the printed page was not rendered\n");
    return 0;
}
