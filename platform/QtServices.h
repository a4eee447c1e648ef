#pragma once
// The real services: Qt message boxes, input and file dialogs, the override cursor, the
// system clock and the help window.
#include "platform/Services.h"

#include <memory>

class QPrinter;
class QPrintPreviewDialog;

class TQtServices : public IServices {
public:
    void ErrorBox(const QString& text) override;
    void ShowMessage(const QString& text) override;
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    QStringList OpenFiles(const QString& title, const QString& filter, const QString& dir, bool multiSelect) override;
    QString SaveFile(const QString& title, const QString& filter, const QString& dir, const QString& fileName) override;
    void Beep() override;
    void SetWaitCursor(bool on) override;
    void ShowHelp(int context) override;
    TDateTime Now() override;
    void ProcessMessages() override;
    void PrintPreview(QTextDocument& document, const QString& caption) override;
    bool FontDialog(QFont& font, QColor& color) override;
    bool PrintDialog(QPrinter& printer) override;
    bool PageSetup(TPageSetupData& data) override;
    bool OpenURL(const QUrl& url) override;
};

// The application's title ("Brevin 2.5"): the caption of the error and message boxes. It is
// not Qt's application display name, which the platform would append to every window title.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Converts a QDateTime (local time) into a day serial.
class QDateTime;
TDateTime DateTimeFromQt(const QDateTime& dt);

// The print preview PrintPreview shows (not yet shown): the printer's paper made the
// document's page, Print and "Save as PDF…" on its toolbar. `printer` and `document` must
// outlive it.
std::unique_ptr<QPrintPreviewDialog> CreatePrintPreview(QPrinter& printer, QTextDocument& document, const QString& caption,
                                                        QWidget* parent = nullptr);
