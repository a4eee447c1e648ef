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

IServices& Services()
{
    static THeadlessServices services;
    return services;
}
