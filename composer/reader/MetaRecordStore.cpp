/*
 * Parses short dates and copies a TMetaReadResult into an IMetaRecordStore, with one function per
 * kind of read. Each Set function looks at its own part of the result and calls the matching store
 * setter. SetKeyWords and SetMetaTags return without storing when their optional parts are empty.
 * SetPicsTags stores three settings whenever PICS values are present. SetMetaTags can throw
 * part-way through, leaving the earlier settings already stored.
 */
#include "composer/reader/MetaRecordStore.h"
#include "platform/Exception.h"

#include <QRegularExpression>

TDateTime StrToShortDate(const QString& text)
{
    const auto& fs = FormatSettings();
    // The separator is escaped so that a "." or "/" from the format settings matches only itself.
    const QString sep = QRegularExpression::escape(QString(fs.DateSeparator));
    // The three groups are the first number, the second number and a year of two or four digits.
    // With "/" as the separator, "3/7/24" captures 3, 7 and 24.
    const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})%1(\\d{1,2})%1(\\d{2}|\\d{4})\\s*$").arg(sep));
    const auto m = re.match(text);
    TDateTime result = 0;
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        // Two-digit years go to the 2000s, so "24" becomes 2024 and "99" becomes 2099.
        if (m.captured(3).size() == 2) year += 2000;
        if (TryEncodeDate(year, m.captured(1).toInt(), m.captured(2).toInt(), result)) return result;
    }
    // Reached when the text does not match, or when TryEncodeDate rejects the numbers, for example
    // 2/30/2024.
    throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
}

void SetKeyWords(const TMetaReadResult& r, IMetaRecordStore& store)
{
    if (r.Title) store.SetTitle(*r.Title);
    if (r.Description) store.SetDescription(*r.Description);
    if (r.KeyWords)
        for (int i = 0; i < r.KeyWords->size() && i < 10; ++i) store.SetKeyWord(i + 1, r.KeyWords->at(i));
}

void SetMetaTags(const TMetaReadResult& r, IMetaRecordStore& store)
{
    if (!r.Options) return;
    const auto names = MetaOptionNames::Names();
    const auto fields = MetaOptionNames::Fields();
    // The loop stops at the shorter of the field list and the option values. The names list is
    // indexed in step with the fields.
    for (int i = 0; i < fields.size() && i < r.Options->size(); ++i) {
        QString value = r.Options->at(i);
        // A blank bulletin date is stored as it stands, which clears the setting. Any other text
        // becomes ISO and throws EConvertError if it is not a valid date.
        if (names[i] == QLatin1String("bulletin-date") && !value.trimmed().isEmpty())
            value = DateToIso(StrToShortDate(value));
        store.SetSetting(fields[i], value);
    }
}

void SetPicsTags(const TMetaReadResult& r, IMetaRecordStore& store)
{
    if (!r.Pics) return;
    // QList::value returns an empty string for a missing index, so an absent label clears that
    // setting.
    store.SetSetting(QStringLiteral("RSAC"), r.Pics->value(0));
    store.SetSetting(QStringLiteral("SSURF"), r.Pics->value(1));
    store.SetSetting(QStringLiteral("WEBURBIA"), r.Pics->value(2));
}

void SetCustomTags(const TMetaReadResult& r, IMetaRecordStore& store)
{
    for (const auto& [tag, value] : r.Custom) store.SetCustomValue(tag, value);
}
