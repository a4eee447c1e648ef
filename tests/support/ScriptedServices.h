#pragma once
// A services double for tests: records every message shown and answers dialogs from
// queues the test fills. Nothing blocks; an unscripted question answers Cancel / empty.
#include "platform/Services.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <optional>

class TScriptedServices : public IServices {
public:
    TScriptedServices();

    // What was shown, in order: "error: <text>", "message: <text>", "dialog: <text>",
    // "input: <prompt>", "open: <title>", "save: <title>", "help: <n>", "beep".
    QStringList Log;
    QStringList Errors;    // error box texts
    QStringList Messages;  // ShowMessage and MessageDlg texts
    std::deque<int> DialogAnswers;          // MessageDlg results
    std::deque<QString> InputAnswers;       // InputQuery values; "\x1b" = Cancel
    QStringList InputCaptions;              // each InputQuery's caption
    QStringList InputDefaults;              // and the value it offered
    std::deque<QStringList> OpenAnswers;    // OpenFiles results
    QStringList OpenDirs;                   // the folder each OpenFiles started in
    std::deque<QString> SaveAnswers;        // SaveFile results
    int WaitCursorDepth = 0;
    int MaxWaitCursorDepth = 0;
    QList<int> HelpContexts;
    TDateTime Clock = 0;   // fixed time answered by Now(); 0 = 2026-01-02 03:04:05
    int ProcessMessagesCalls = 0;
    // Print previews ("preview: <caption>" in the log): each document's caption, plain text
    // and page count. With PreviewPdfFolder set, each is also printed into
    // "<folder>/preview-<n>.pdf" (n from 1), listed in PreviewPdfs.
    QStringList PreviewCaptions;
    QStringList PreviewTexts;
    QList<int> PreviewPageCounts;
    QString PreviewPdfFolder;
    QStringList PreviewPdfs;

    // Font dialog ("font: <family>" in the log): the font and colour offered, and the answers
    // (nullopt = Cancel; an empty queue answers Cancel).
    struct TFontAnswer { QFont Font; QColor Color; };
    std::deque<std::optional<TFontAnswer>> FontAnswers;
    QList<QFont> FontsOffered;
    QList<QColor> ColorsOffered;
    // Print dialog ("print dialog" in the log): answers with copies and collate set on the
    // printer (nullopt = Cancel; an empty queue answers Cancel). PrintFileName, when set, makes
    // the printer print into that PDF file.
    struct TPrintAnswer { int Copies = 1; bool Collate = false; };
    std::deque<std::optional<TPrintAnswer>> PrintAnswers;
    QString PrintFileName;
    // Page setup ("page setup" in the log): what was offered, and the answers (nullopt =
    // Cancel; an empty queue answers Cancel).
    QList<TPageSetupData> PageSetupsOffered;
    std::deque<std::optional<TPageSetupData>> PageSetupAnswers;
    // Addresses opened ("open url: <address>" in the log); OpenURLResult is answered.
    QList<QUrl> OpenedURLs;
    bool OpenURLResult = true;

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

// Installs a TScriptedServices for the scope of a test.
class TScriptedScope {
public:
    TScriptedScope() : FScope(&S) {}
    TScriptedServices S;
private:
    TServicesScope FScope;
};
