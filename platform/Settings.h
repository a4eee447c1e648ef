#pragma once
// The settings file "brevin.ini" in the program home, in place of a registry: one group per
// key ("Wexa/Brevin", "Pellucor/Webmoor", ...), string values under the names the windows use.
#include <QString>
#include <memory>

class QSettings;

class TRegistry {
public:
    TRegistry();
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
    std::unique_ptr<QSettings> FSettings;
    QString FKey;
};
