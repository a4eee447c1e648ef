#include "composer/reader/MainDataStores.h"
#include "composer/MainData.h"
#include "composer/reader/MetaReadResult.h"
#include "platform/Exception.h"

namespace {
const QString kKey = QStringLiteral(" WHERE \"Zazaza Site\" = :site AND \"Zazaza HTM File\" = :file");
}

TMainDataRecordStore::TMainDataRecordStore(TMainData& data, QString site, QString file)
    : FData(data), FSite(std::move(site)), FFile(std::move(file))
{
}

void TMainDataRecordStore::SetTitle(const QString& title)
{
    if (OnTitle) OnTitle(title);
}

void TMainDataRecordStore::SetDescription(const QString& text)
{
    FData.RunStatement(*FData.qafile, QStringLiteral("UPDATE TagMain SET Description = :v") + kKey,
                       {{"v", text}, {"site", FSite}, {"file", FFile}});
}

void TMainDataRecordStore::SetKeyWord(int slot, const QString& text)
{
    if (slot < 1 || slot > 10) throw EDatabaseError(QStringLiteral("Field 'Key Word %1' not found").arg(slot));
    FData.RunStatement(*FData.qafile, QStringLiteral("UPDATE TagKeyWords SET \"Key Word %1\" = :v").arg(slot) + kKey,
                       {{"v", text.isEmpty() ? QVariant() : QVariant(text)}, {"site", FSite}, {"file", FFile}});
}

void TMainDataRecordStore::SetSetting(const QString& field, const QString& text)
{
    // Only the known fields: the name becomes part of the statement.
    QStringList known = MetaOptionNames::Fields();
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

void TMainDataUpdateStamp::Stamp(const QString& site, const QString& path, const QString& date, const QString& time)
{
    // The date is shown as month/day/year and stored as ISO text.
    const QStringList parts = date.split(u'/');
    TDateTime day = 0;
    if (parts.size() != 3 || !TryEncodeDate(parts[2].toInt(), parts[0].toInt(), parts[1].toInt(), day))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(date));
    FData.RunStatement(*FData.qafile,
                       QStringLiteral("UPDATE TagMain SET \"Last Updated\" = :d, Timeu = :t") + kKey,
                       {{"d", DateToIso(day)}, {"t", time}, {"site", site}, {"file", path}});
}
