#pragma once
// A services double for tests: records every message shown and answers dialogs from
// queues the test fills. Nothing blocks; an unscripted question answers Cancel / empty.
#include "platform/Services.h"

#include <QStringList>
#include <deque>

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
};

// Installs a TScriptedServices for the scope of a test.
class TScriptedScope {
public:
    TScriptedScope() : FScope(&S) {}
    TScriptedServices S;
private:
    TServicesScope FScope;
};
