#pragma once
// Where read values go: the file's records (TagMain Description, TagKeyWords, TagSettings)
// and the title box. The read commands talk to this small interface; the program's store
// writes through the datasets, tests use the memory store.
#include "composer/reader/MetaReadResult.h"
#include "platform/DateTime.h"

#include <QMap>
#include <QString>

class IMetaRecordStore {
public:
    virtual ~IMetaRecordStore() = default;
    // The title box of the keywords page (not a record field).
    virtual void SetTitle(const QString& title) = 0;
    // TagMain Description of the file.
    virtual void SetDescription(const QString& text) = 0;
    // TagKeyWords "Key Word <slot>" (1..10).
    virtual void SetKeyWord(int slot, const QString& text) = 0;
    // A TagSettings field by name; an empty text clears it. BullDate gets ISO "YYYY-MM-DD".
    virtual void SetSetting(const QString& field, const QString& text) = 0;
    // Custom schema working copy: the Value of the row whose Tag is `tag`.
    virtual void SetCustomValue(const QString& tag, const QString& value) = 0;
    // Posts the file's records (the end of every read, also after an error).
    virtual void Post() = 0;
};

// Keeps everything in maps (tests, and a detached working set).
class TMemoryMetaRecordStore : public IMetaRecordStore {
public:
    void SetTitle(const QString& title) override { Title = title; }
    void SetDescription(const QString& text) override { Description = text; }
    void SetKeyWord(int slot, const QString& text) override { KeyWords[slot] = text; }
    void SetSetting(const QString& field, const QString& text) override { Settings[field] = text; }
    void SetCustomValue(const QString& tag, const QString& value) override { Custom[tag] = value; }
    void Post() override { ++Posts; }

    QString Title;
    QString Description;
    QMap<int, QString> KeyWords;
    QMap<QString, QString> Settings;
    QMap<QString, QString> Custom;
    int Posts = 0;
};

// A date in the short date form (month/day/year, as FormatSettings says); EConvertError
// "'<text>' is not a valid date" otherwise.
TDateTime StrToShortDate(const QString& text);

// Store what a read found, in the written order. Title and keywords:
void SetKeyWords(const TMetaReadResult& result, IMetaRecordStore& store);
// The option values in the order generator ... expires; an invalid bulletin date raises
// EConvertError after the values before it were stored.
void SetMetaTags(const TMetaReadResult& result, IMetaRecordStore& store);
// RSAC, SSURF, WEBURBIA.
void SetPicsTags(const TMetaReadResult& result, IMetaRecordStore& store);
void SetCustomTags(const TMetaReadResult& result, IMetaRecordStore& store);
