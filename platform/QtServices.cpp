/*
 * Carries out IServices with Qt widgets. Each dialog is modal, is parented to the active window
 * when there is one, and writes back through the caller's references only when confirmed. The
 * boxes take their caption from the title SetApplicationTitle stores, falling back to Qt's
 * application name. CreatePrintPreview wires a preview to a document and adds a PDF export;
 * PrintPreview shows that preview on a printer of its own.
 */
#include "platform/QtServices.h"
#include "platform/HelpWindow.h"
#include "platform/MessageDialog.h"
#include "platform/Command.h"
#include "platform/PrintDocument.h"
#include "platform/FontColorDialog.h"
#include "platform/PageSetupForm.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QPrintDialog>
#include <QUrl>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolBar>
#include <QTimeZone>

namespace {
// This may be null when no window is active; the dialogs then open without a parent.
QWidget* ActiveWindow() { return QApplication::activeWindow(); }

QString& TitleText()
{
    static QString title;
    return title;
}

QString Title()
{
    if (!TitleText().isEmpty()) return TitleText();
    return QApplication::applicationName().isEmpty() ? QStringLiteral("Brevin") : QApplication::applicationName();
}

// Message texts use CR (sometimes CR LF) for line breaks.
QString Lines(const QString& text)
{
    QString t = text;
    // CR LF is replaced before a lone CR, so "a\r\nb" gives one line break, not two.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}

void SetApplicationTitle(const QString& title) { TitleText() = title; }

QString ApplicationTitle() { return Title(); }

void TQtServices::ErrorBox(const QString& text)
{
    TMessageDialog box(Title(), Lines(text), TMsgDlgType::mtError, mbOK, ActiveWindow());
    box.Run();
}

void TQtServices::ShowMessage(const QString& text)
{
    TMessageDialog box(Title(), Lines(text), TMsgDlgType::mtInformation, mbOK, ActiveWindow());
    box.Run();
}

// The help context argument is not used. The caption follows the type, and mtCustom takes the
// application title.
int TQtServices::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    QString title;
    switch (type) {
    case TMsgDlgType::mtWarning: title = QStringLiteral("Warning"); break;
    case TMsgDlgType::mtError: title = QStringLiteral("Error"); break;
    case TMsgDlgType::mtInformation: title = QStringLiteral("Information"); break;
    case TMsgDlgType::mtConfirmation: title = QStringLiteral("Confirm"); break;
    case TMsgDlgType::mtCustom: title = Title(); break;
    }
    // The box never grows past the screen: a long text scrolls, the buttons stay in view.
    TMessageDialog box(title, Lines(text), type, buttons, ActiveWindow());
    return box.Run();
}

bool TQtServices::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    bool ok = false;
    QString v = QInputDialog::getText(ActiveWindow(), caption, prompt, QLineEdit::Normal, value, &ok);
    // On Cancel, `value` keeps what the caller passed in.
    if (ok)
        value = v;
    return ok;
}

QStringList TQtServices::OpenFiles(const QString& title, const QString& filter, const QString& dir, bool multiSelect)
{
    if (multiSelect)
        return QFileDialog::getOpenFileNames(ActiveWindow(), title, dir, QtFileFilter(filter));
    QString f = QFileDialog::getOpenFileName(ActiveWindow(), title, dir, QtFileFilter(filter));
    // A cancelled single-file dialog returns an empty name, which becomes the empty list IServices
    // promises for a cancel.
    return f.isEmpty() ? QStringList() : QStringList{f};
}

QString TQtServices::SaveFile(const QString& title, const QString& filter, const QString& dir, const QString& fileName)
{
    QString start = dir;
    // With dir "/docs" and fileName "a.txt" the dialog starts at "/docs/a.txt"; with no dir it
    // starts at "a.txt" alone.
    if (!fileName.isEmpty())
        start = dir.isEmpty() ? fileName : dir + QLatin1Char('/') + fileName;
    return QFileDialog::getSaveFileName(ActiveWindow(), title, start, QtFileFilter(filter));
}

void TQtServices::Beep() { QApplication::beep(); }

void TQtServices::SetWaitCursor(bool on)
{
    // The override cursor needs a widget application; under a plain QCoreApplication the call does
    // nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Qt stacks override cursors, so every on must be matched by an off before the normal cursor
    // returns.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TQtServices::ShowHelp(int context) { THelpWindow::ShowContext(context); }

TDateTime TQtServices::Now() { return DateTimeFromQt(QDateTime::currentDateTime()); }

void TQtServices::ProcessMessages()
{
    // User input is held back so clicks and keys cannot start other commands in the middle of a
    // long one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::unique_ptr<QPrintPreviewDialog> CreatePrintPreview(QPrinter& printer, QTextDocument& document, const QString& caption,
                                                        QWidget* parent)
{
    FitPrinterToDocument(printer, document);
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    dialog->setObjectName(QStringLiteral("PrintPreview"));
    dialog->setWindowTitle(caption);
    // Each repaint of the preview prints the document again onto the preview's printer. The
    // document is captured by reference, hence the rule that it must outlive the dialog.
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&document](QPrinter* p) { document.print(p); });
    // The PDF action is added only when the dialog has a toolbar to put it on.
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Save as PDF\u2026"));
        pdf->setObjectName(QStringLiteral("SaveAsPdf"));
        QObject::connect(pdf, &QAction::triggered, dialog.get(), [&document, caption] {
            // The save runs inside RunCommand. It offers the documents folder and the caption plus
            // ".pdf"; an empty path means the save dialog was cancelled, and nothing is written.
            RunCommand([&document, caption] {
                const QString path = Services().SaveFile(
                    QStringLiteral("Save as PDF"), QStringLiteral("PDF Files|*.pdf"),
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), caption + QStringLiteral(".pdf"));
                if (!path.isEmpty())
                    PrintDocumentToPdf(document, path);
            });
        });
    }
    return dialog;
}

void TQtServices::PrintPreview(QTextDocument& document, const QString& caption)
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog is a temporary destroyed at the end of this statement, after exec returns, so it
    // never outlives the local printer.
    CreatePrintPreview(printer, document, caption, ActiveWindow())->exec();
}

TDateTime DateTimeFromQt(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Takes the date and time fields as they stand in `dt`, milliseconds included, and adds the
    // two encoded parts.
    TDateTime date = EncodeDate(d.year(), d.month(), d.day());
    TDateTime time = EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
    return date + time;
}

bool TQtServices::FontDialog(QFont& font, QColor& color)
{
    TFontColorDialog dialog(font, color, ActiveWindow());
    // `font` and `color` change only when the dialog is accepted.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.SelectedFont();
    color = dialog.SelectedColor();
    return true;
}

bool TQtServices::PrintDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, ActiveWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

bool TQtServices::PageSetup(TPageSetupData& data)
{
    TPageSetupForm form(data, ActiveWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    // `data` is replaced only on OK, so a cancelled setup leaves the caller's values untouched.
    data = form.Data();
    return true;
}

bool TQtServices::OpenURL(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
