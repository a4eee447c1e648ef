/*
 * Two database stores for reading and updating pages. `TMainDataRecordStore` writes each value
 * read for one site and file as its own UPDATE on `qafile`, keyed by site and file. The title,
 * custom values and `Post` go to callbacks the caller sets. `TMainDataUpdateStamp` stamps written
 * files through one prepared statement inside a transaction, which it commits once its clock shows
 * `kCommitEveryMs` since the batch began, and also on `Finish` or destruction.
 */
#include "composer/reader/MainDataStores.h"
#include "composer/MainData.h"
#include "composer/reader/MetaReadResult.h"
#include "platform/Exception.h"
#include "platform/Services.h"
#include "platform/db/Sqlite.h"

#include <QElapsedTimer>

namespace {
// Appended to every record-store statement; binds `:site` and `:file`.
const QString kKey = QStringLiteral(" WHERE \"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file");
}

TMainDataRecordStore::TMainDataRecordStore(TMainData& data, QString site, QString file)
    : FData(data), FSite(std::move(site)), FFile(std::move(file))
{
}

void TMainDataRecordStore::SetTitle(const QString& title)
{
    // The title is not stored here. Without an `OnTitle` callback it is dropped.
    if (OnTitle) OnTitle(title);
}

void TMainDataRecordStore::SetDescription(const QString& text)
{
    FData.RunStatement(*FData.qafile, QStringLiteral("UPDATE TagMain SET Description = :v") + kKey,
                       {{"v", text}, {"site", FSite}, {"file", FFile}});
}

void TMainDataRecordStore::SetKeyWord(int slot, const QString& text)
{
    // The slot number becomes part of the column name, so only 1 to 10 are accepted.
    if (slot < 1 || slot > 10) throw EDatabaseError(QStringLiteral("Field 'Key Word %1' not found").arg(slot));
    FData.RunStatement(*FData.qafile, QStringLiteral("UPDATE TagKeyWords SET \"Key Word %1\" = :v").arg(slot) + kKey,
                       {{"v", text.isEmpty() ? QVariant() : QVariant(text)}, {"site", FSite}, {"file", FFile}});
}

void TMainDataRecordStore::SetSetting(const QString& field, const QString& text)
{
    // Only the known fields: the name becomes part of the statement.
    QStringList known = MetaOptionNames::Fields();
    // The three PICS label fields are accepted besides the option fields.
    known << QStringLiteral("RSAC") << QStringLiteral("SSURF") << QStringLiteral("WEBURBIA");
    if (!known.contains(field)) throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    FData.RunStatement(*FData.qafile, QStringLiteral("UPDATE TagSettings SET \"%1\" = :v").arg(field) + kKey,
                       {{"v", text.isEmpty() ? QVariant() : QVariant(text)}, {"site", FSite}, {"file", FFile}});
}

void TMainDataRecordStore::SetCustomValue(const QString& tag, const QString& value)
{
    if (OnCustomValue) OnCustomValue(tag, value);
}

void TMainDataRecordStore::Post()
{
    if (OnPost) OnPost();
}

TMainDataUpdateStamp::TMainDataUpdateStamp(TMainData& data, std::function<qint64()> clockMs)
    : FData(data), FClock(std::move(clockMs))
{
    // Without a clock, an elapsed timer started at construction is used. It is held by a
    // `shared_ptr`, so copies of the lambda share one timer.
    if (!FClock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        FClock = [timer] { return timer->elapsed(); };
    }
}

TMainDataUpdateStamp::~TMainDataUpdateStamp()
{
    // A destructor must not throw, so a commit error is shown in an error box instead.
    try {
        Finish();
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
    }
}

void TMainDataUpdateStamp::Stamp(const QString& site, const QString& path, const QString& date, const QString& time)
{
    // The date is shown as month/day/year and stored as ISO text.
    const QStringList parts = date.split(u'/');
    TDateTime day = 0;
    // A bad date throws before the database is touched, and outside the try below, so it reaches
    // the caller.
    if (parts.size() != 3 || !TryEncodeDate(parts[2].toInt(), parts[0].toInt(), parts[1].toInt(), day))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(date));
    FData.RequireOpen();
    try {
        // Prepared on the first stamp and reused for the rest of the run until `Finish`.
        if (!FUpdate)
            FUpdate = std::make_unique<TSqlStatement>(
                FData.Connection().Handle(),
                QStringLiteral("UPDATE TagMain SET \"Last Updated\" = ?1, Timeu = ?2 WHERE \"Zazaza Site\" = ?3 AND \"Zazaza HTM File\" = ?4"));
        // The first stamp after a commit opens a new transaction and restarts the batch clock.
        if (!FBatch) {
            FBatch = std::make_unique<TTransaction>(FData.Connection());
            FBatchStart = FClock();
        }
        FUpdate->Reset();
        FUpdate->Bind(1, DateToIso(day));
        FUpdate->Bind(2, time);
        FUpdate->Bind(3, site);
        FUpdate->Bind(4, path);
        FUpdate->Step();
        FUpdate->Reset();
        // With the batch started at 200 ms, a stamp at 1250 ms gives 1050 ≥ 1000 and commits. The
        // next stamp opens a new batch.
        if (FClock() - FBatchStart >= kCommitEveryMs)
            Commit();
    } catch (const EDatabaseError& e) {
        // As every statement of the window: the engine's message in an error box, and on.
        Services().ErrorBox(e.Message());
    }
}

void TMainDataUpdateStamp::Finish()
{
    FUpdate.reset();   // no statement outlives the run
    Commit();
}

void TMainDataUpdateStamp::Commit()
{
    if (!FBatch)
        return;
    // `FBatch` is emptied before committing, so even a failed commit leaves no batch behind, and
    // the next `Stamp` opens a fresh one.
    std::unique_ptr<TTransaction> batch = std::move(FBatch);
    batch->Commit();   // a failure rolls the batch back as `batch` goes
}
