#include "platform/Settings.h"
#include "platform/Exception.h"
#include "platform/ProgramHome.h"

#include <QSettings>

TRegistry::TRegistry() : FSettings(std::make_unique<QSettings>(FileName(), QSettings::IniFormat)) {}

TRegistry::~TRegistry() = default;

QString TRegistry::FileName() { return ProgramHome::Path() + QStringLiteral("brevin.ini"); }

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (k.startsWith(QLatin1Char('/')))
        k.remove(0, 1);
    if (k.startsWith(QLatin1String("Software/"), Qt::CaseInsensitive))
        k = k.mid(9);
    while (k.endsWith(QLatin1Char('/')))
        k.chop(1);
    if (!canCreate) {
        FSettings->beginGroup(k);
        bool exists = !FSettings->allKeys().isEmpty();
        FSettings->endGroup();
        if (!exists)
            return false;
    }
    FKey = k;
    return true;
}

void TRegistry::CloseKey()
{
    FSettings->sync();
    FKey.clear();
}

QString TRegistry::FullName(const QString& name) const { return FKey.isEmpty() ? name : FKey + QLatin1Char('/') + name; }

bool TRegistry::ValueExists(const QString& name) const { return FSettings->contains(FullName(name)); }

QString TRegistry::ReadString(const QString& name) const { return FSettings->value(FullName(name)).toString(); }

void TRegistry::WriteString(const QString& name, const QString& value) { FSettings->setValue(FullName(name), value); }

bool TRegistry::DeleteValue(const QString& name)
{
    if (!ValueExists(name))
        return false;
    FSettings->remove(FullName(name));
    return true;
}

void TRegistry::Flush()
{
    FSettings->sync();
    if (FSettings->status() != QSettings::NoError)
        throw EInOutError(QStringLiteral("Cannot write the settings file %1").arg(FileName()));
}
