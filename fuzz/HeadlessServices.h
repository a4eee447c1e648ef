#pragma once
// Services for a fuzz target: no windows, a fixed clock. Include it in exactly one source of
// a target that links code calling Services() (it defines that function), and list
// platform/ServicesDefaults.cpp among the target's sources.
#include "platform/Services.h"

class THeadlessServices : public IServices {
public:
    void ErrorBox(const QString&) override {}
    void ShowMessage(const QString&) override {}
    int MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, int) override { return 0; }
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
    QStringList OpenFiles(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString SaveFile(const QString&, const QString&, const QString&, const QString&) override { return {}; }
    void Beep() override {}
    void SetWaitCursor(bool) override {}
    void ShowHelp(int) override {}
    TDateTime Now() override { return 46024.12780092593; }   // 2026-01-02 03:04:02
    void ProcessMessages() override {}
};

// The optional services (defined with the platform's services, which a fuzz target does not
// link) answer "not done"; defining them here also gives IServices its type information.
void IServices::PrintPreview(QTextDocument&, const QString&) {}
bool IServices::FontDialog(QFont&, QColor&) { return false; }
bool IServices::PrintDialog(QPrinter&) { return false; }
bool IServices::PageSetup(TPageSetupData&) { return false; }
bool IServices::OpenURL(const QUrl&) { return false; }

IServices& Services()
{
    static THeadlessServices services;
    return services;
}
