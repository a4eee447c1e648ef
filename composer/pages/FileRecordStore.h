#pragma once
// Where a read on file selection puts what it found: the current file's rows as the main
// window's queries hold them (descg: TagMain Description, descw: TagKeyWords, tssq:
// TagSettings) and the custom schema working copy (SQUE). The title goes to the window.
#include "composer/reader/MetaRecordStore.h"

#include <functional>

class TDataSet;
class TTable;

class TFileRecordStore : public IMetaRecordStore {
public:
    TFileRecordStore(TDataSet* descg, TDataSet* descw, TDataSet* tssq, TTable* custom,
                     std::function<void(const QString&)> setTitle);
    void SetTitle(const QString& title) override;
    void SetDescription(const QString& text) override;
    void SetKeyWord(int slot, const QString& text) override;
    void SetSetting(const QString& field, const QString& text) override;
    void SetCustomValue(const QString& tag, const QString& value) override;
    void Post() override;

private:
    static void Write(TDataSet* ds, const QString& field, const QString& text);

    TDataSet* FDescg;
    TDataSet* FDescw;
    TDataSet* FTssq;
    TTable* FCustom;
    std::function<void(const QString&)> FSetTitle;
};
