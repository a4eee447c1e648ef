/*
 * Stands in for the program's services without ever blocking: each call adds a tagged line to Log,
 * records what it was given in public lists, and takes its reply from the front of a queue the
 * test filled beforehand. An empty queue gives the cancelling answer (false, an empty string or
 * list, or a result chosen from the buttons), so an unscripted question never waits. Now() answers
 * the fixed Clock, and the wait cursor is only counted.
 */
#include "tests/support/ScriptedServices.h"
#include "platform/PrintDocument.h"

#include <QPrinter>
#include <QTextDocument>

#include <QCoreApplication>

// Clock is set once here, so every Now() answers the same moment until the test assigns another.
TScriptedServices::TScriptedServices() { Clock = EncodeDate(2026, 1, 2) + EncodeTime(3, 4, 5, 0); }

void TScriptedServices::ErrorBox(const QString& text)
{
    Log << QStringLiteral("error: ") + text;
    Errors << text;
}

void TScriptedServices::ShowMessage(const QString& text)
{
    Log << QStringLiteral("message: ") + text;
    Messages << text;
}

int TScriptedServices::MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons, int)
{
    Log << QStringLiteral("dialog: ") + text;
    Messages << text;
    if (!DialogAnswers.empty()) {
        int a = DialogAnswers.front();
        DialogAnswers.pop_front();
        return a;
    }
    // With no scripted answer the buttons decide, Cancel first, then No, then Ok: buttons
    // mbYes|mbNo|mbCancel give mrCancel, mbYes|mbNo gives mrNo, and mbOk alone gives mrOk.
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    return mrOk;
}

bool TScriptedServices::InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    Log << QStringLiteral("input: ") + prompt;
    InputCaptions << caption;
    // The offered value is recorded before any answer overwrites it.
    InputDefaults << value;
    if (InputAnswers.empty())
        return false;
    QString a = InputAnswers.front();
    InputAnswers.pop_front();
    // The Cancel marker, like an empty queue, returns false and leaves value as it was.
    if (a == QLatin1String("\x1b"))
        return false;
    value = a;
    return true;
}

QStringList TScriptedServices::OpenFiles(const QString& title, const QString&, const QString& dir, bool)
{
    Log << QStringLiteral("open: ") + title;
    OpenDirs << dir;
    if (OpenAnswers.empty())
        return {};
    QStringList a = OpenAnswers.front();
    OpenAnswers.pop_front();
    return a;
}

QString TScriptedServices::SaveFile(const QString& title, const QString&, const QString&, const QString&)
{
    Log << QStringLiteral("save: ") + title;
    if (SaveAnswers.empty())
        return {};
    QString a = SaveAnswers.front();
    SaveAnswers.pop_front();
    return a;
}

void TScriptedServices::Beep() { Log << QStringLiteral("beep"); }

void TScriptedServices::SetWaitCursor(bool on)
{
    // Each true adds one and each false takes one away; the maximum keeps the deepest nesting
    // reached, so a test can check both that the calls paired back to zero and how deep they went.
    WaitCursorDepth += on ? 1 : -1;
    MaxWaitCursorDepth = std::max(MaxWaitCursorDepth, WaitCursorDepth);
}

void TScriptedServices::ShowHelp(int context)
{
    Log << QStringLiteral("help: %1").arg(context);
    HelpContexts << context;
}

TDateTime TScriptedServices::Now() { return Clock; }

void TScriptedServices::ProcessMessages()
{
    ++ProcessMessagesCalls;
    // Pending Qt events other than user input still run here, so queued calls and zero-time timers
    // fire during the code under test.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TScriptedServices::PrintPreview(QTextDocument& document, const QString& caption)
{
    Log << QStringLiteral("preview: ") + caption;
    PreviewCaptions << caption;
    PreviewTexts << document.toPlainText();
    PreviewPageCounts << document.pageCount();
    if (!PreviewPdfFolder.isEmpty()) {
        // Files are numbered from the count already written: the first preview goes to
        // preview-1.pdf, the second to preview-2.pdf.
        const QString path = PreviewPdfFolder + QStringLiteral("/preview-%1.pdf").arg(PreviewPdfs.size() + 1);
        PrintDocumentToPdf(document, path);
        PreviewPdfs << path;
    }
}

bool TScriptedServices::FontDialog(QFont& font, QColor& color)
{
    Log << QStringLiteral("font: ") + font.family();
    FontsOffered << font;
    ColorsOffered << color;
    if (FontAnswers.empty())
        return false;
    const std::optional<TFontAnswer> a = FontAnswers.front();
    FontAnswers.pop_front();
    // A nullopt entry is consumed and counts as Cancel, so the next dialog takes the following
    // entry.
    if (!a)
        return false;
    font = a->Font;
    color = a->Color;
    return true;
}

bool TScriptedServices::PrintDialog(QPrinter& printer)
{
    Log << QStringLiteral("print dialog");
    if (PrintAnswers.empty())
        return false;
    const std::optional<TPrintAnswer> a = PrintAnswers.front();
    PrintAnswers.pop_front();
    if (!a)
        return false;
    printer.setCopyCount(a->Copies);
    printer.setCollateCopies(a->Collate);
    // Output goes to a PDF file only when PrintFileName is set; otherwise the printer keeps its
    // own output settings.
    if (!PrintFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintFileName);
    }
    return true;
}

bool TScriptedServices::PageSetup(TPageSetupData& data)
{
    Log << QStringLiteral("page setup");
    PageSetupsOffered << data;
    if (PageSetupAnswers.empty())
        return false;
    const std::optional<TPageSetupData> a = PageSetupAnswers.front();
    PageSetupAnswers.pop_front();
    if (!a)
        return false;
    data = *a;
    return true;
}

bool TScriptedServices::OpenURL(const QUrl& url)
{
    Log << QStringLiteral("open url: ") + url.toString();
    OpenedURLs << url;
    return OpenURLResult;
}
