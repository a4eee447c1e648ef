// "Read Html" on pages 3 and 4 and the read on file selection: the current file's tags go
// into its records (one statement a value), the title into the title box, and the pages
// show what was read.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/head/HeadSinks.h"
#include "composer/reader/MainDataStores.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "data/DaTable.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QLineEdit>

void TForm1::Button15Click()
{
    FData->RequireOpen();
    ReadPageTags(TReadHtmlKind::KeyWords);
}

void TForm1::ReadPageTags(TReadHtmlKind kind)
{
    TMainDataRecordStore store(*FData, CurrentSite, SelectedFiles.IsEmpty() ? QString() : SelectedFiles[0]);
    store.OnTitle = [this](const QString& title) { Titlebox->setText(title); };
    store.OnCustomValue = [this](const QString& tag, const QString& value) {
        // The custom schema's working copy: the row of that tag gets the value.
        TTable* work = FData->SQUE;
        if (!work->Active() || !work->Locate(QStringLiteral("Tag"), tag))
            return;
        work->Edit();
        work->FieldByName(QStringLiteral("Value"))->SetAsString(value);
        work->Post();
    };
    bool reopened = false;
    auto showStored = [this, &reopened] {
        // The file's bound rows show what was read (values typed and not saved give way).
        for (TQuery* q : {static_cast<TQuery*>(FData->descg), static_cast<TQuery*>(FData->descw),
                          static_cast<TQuery*>(FData->tssq)})
            if (q->Active()) {
                q->Close();
                q->Open();
            }
        ShowFileDescription();
        reopened = true;
    };
    store.OnPost = showStored;
    TFunctionStatusPanels status([this](int panel, const QString& text) { SetStatus(panel, text); });
    TReadHtmlRequest request;
    request.Kind = kind;
    request.CurrentFile = CurrentFile;
    request.SelectedFiles = SelectedFiles.ToQStringList();
    request.Store = &store;
    request.Status = &status;
    // The options read posts nothing itself: its values were stored one by one. A read that
    // stopped on an invalid value keeps what it stored before it.
    bool read = false;
    try {
        read = RunReadHtml(request);
    } catch (...) {
        if (!reopened)
            showStored();
        throw;
    }
    if (read && !reopened)
        showStored();
}
