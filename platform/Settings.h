#pragma once
// The settings file "brevin.ini" in the program home, in place of a registry: one group per
// key ("Wexa/Brevin", "Pellucor/Webmoor", ...), string values under the names the windows use.
// Reads see the file as it is now (another object's flushed changes included) with this
// object's pending changes on top; changes are written back (merged with what is in the file
// by then) by Flush, CloseKey or the destructor, always whole or not at all.
#include "platform/IniFile.h"

#include <QSet>
#include <QString>

class TRegistry {
public:
    TRegistry();
    // Writes pending changes; a failure is reported as a warning, never thrown.
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Opens a key such as "Wexa/Brevin" (a leading "\Software\" is dropped, '\' becomes '/').
    // With `canCreate` false a key with no values yet fails to open.
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    QString CurrentKey() const { return FKey; }

    bool ValueExists(const QString& name) const;
    // A missing value reads as empty.
    QString ReadString(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    bool DeleteValue(const QString& name);
    // Writes pending changes to disk now; throws EInOutError when the file cannot be written.
    void Flush();

    // Path of the settings file.
    static QString FileName();

private:
    QString FullName(const QString& name) const;
    // Reads the file again when it was replaced since it was read last.
    void Refresh() const;
    mutable IniFile::TValues FValues;
    mutable QByteArray FStamp;   // identity of the file as read last
    IniFile::TValues FChanged;   // written since the last flush
    QSet<QString> FDeleted;      // deleted since the last flush
    QString FKey;
};
