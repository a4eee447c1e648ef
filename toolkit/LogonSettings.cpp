/*
 * Reads and writes the three remembered logon values in one settings key, and moves them between
 * those values and the registered edit boxes. Read creates the key with empty values when it is
 * missing. Write overwrites only values that already exist, so Read must have run once before
 * anything typed is saved.
 */
#include "toolkit/LogonSettings.h"
#include "platform/Settings.h"

#include <QLineEdit>

namespace {
const QString kKey = QStringLiteral("Pellucor/Webmoor");
const QString kUserName = QStringLiteral("User Name");
const QString kDirName = QStringLiteral("Dir Name");
const QString kHost = QStringLiteral("Host");

std::optional<QString> ReadValue(const TRegistry& reg, const QString& name)
{
    if (!reg.ValueExists(name))
        return std::nullopt;
    return reg.ReadString(name);
}

void FillPair(const std::optional<QString>& value, QLineEdit* publisher, QLineEdit* ftp)
{
    // The boxes are QPointers, so a box that is not yet registered, or already destroyed, is null
    // and skipped.
    if (publisher && value)
        publisher->setText(*value);
    if (ftp)
        ftp->setText(value.value_or(QString()));
}

std::optional<QString> BoxText(QLineEdit* box)
{
    if (!box)
        return std::nullopt;
    return box->text();
}
}

namespace LogonSettings {

TLogonValues Read()
{
    TRegistry reg;
    if (!reg.OpenKey(kKey, false)) {
        reg.OpenKey(kKey, true);
        for (const QString& name : {kUserName, kDirName, kHost})
            reg.WriteString(name, QString());
        reg.Flush();
    }
    return {ReadValue(reg, kUserName), ReadValue(reg, kDirName), ReadValue(reg, kHost)};
}

void Write(const TLogonValues& values)
{
    TRegistry reg;
    reg.OpenKey(kKey, true);
    const struct { const QString& name; const std::optional<QString>& value; } rows[] = {
        {kUserName, values.UserName}, {kDirName, values.DirName}, {kHost, values.Host}};
    for (const auto& row : rows)
        if (row.value && reg.ValueExists(row.name))
            reg.WriteString(row.name, *row.value);
    reg.Flush();
}

}

void TLogonBoxes::Fill(const TLogonValues& values) const
{
    FillPair(values.UserName, Edit1, tUser);
    FillPair(values.DirName, Edit4, eRemotePath);
    FillPair(values.Host, Edit3, Edit9);
}

// A null box yields an absent value, which Write then leaves untouched.
TLogonValues TLogonBoxes::Values() const { return {BoxText(Edit1), BoxText(Edit4), BoxText(Edit3)}; }
