#pragma once
// The record stores of the read commands and the Update run over the main window's database:
// each value is one parameterised statement on the spare query, so a database error is shown
// in an error box and the command goes on (a value longer than its field is refused there).
#include "composer/reader/MetaRecordStore.h"
#include "composer/writer/UpdateRun.h"

#include <functional>
#include <memory>

class TSqlStatement;
class TTransaction;

class TMainData;

class TMainDataRecordStore : public IMetaRecordStore {
public:
    // `site`, `file`: the record's key. `setTitle`: the title box; `setCustom`: the custom
    // schema's working copy (Tag, Value); `post`: refreshes the window's bound datasets.
    TMainDataRecordStore(TMainData& data, QString site, QString file);
    std::function<void(const QString&)> OnTitle;
    std::function<void(const QString&, const QString&)> OnCustomValue;
    std::function<void()> OnPost;

    void SetTitle(const QString& title) override;
    void SetDescription(const QString& text) override;
    void SetKeyWord(int slot, const QString& text) override;
    void SetSetting(const QString& field, const QString& text) override;
    void SetCustomValue(const QString& tag, const QString& value) override;
    void Post() override;

private:
    TMainData& FData;
    QString FSite, FFile;
};

// Stamps TagMain "Last Updated" and timeu of a written file. The stamps of a run go in
// transactions of about a second each (one prepared statement for the run): a page costs one
// UPDATE instead of a commit with its flushes, and a crash loses at most the stamps of the
// last second's pages; a page, or the database, never (see platform/db/README.md). Finish,
// and the destructor, commit what is pending.
class TMainDataUpdateStamp : public IUpdateStamp {
public:
    // `clockMs`: a monotonic clock in milliseconds (tests pass their own).
    explicit TMainDataUpdateStamp(TMainData& data, std::function<qint64()> clockMs = {});
    ~TMainDataUpdateStamp() override;
    void Stamp(const QString& site, const QString& path, const QString& date, const QString& time) override;
    void Finish() override;
    static constexpr qint64 kCommitEveryMs = 1000;

private:
    void Commit();
    TMainData& FData;
    std::function<qint64()> FClock;
    std::unique_ptr<TSqlStatement> FUpdate;
    std::unique_ptr<TTransaction> FBatch;
    qint64 FBatchStart = 0;
};
