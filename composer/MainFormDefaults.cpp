// The main window's settings in brevin.ini: read at start, saved on request.
#include "composer/MainForm.h"
#include "controls/RadioGroup.h"
#include "platform/Settings.h"

#include <QAction>
#include <QCheckBox>

namespace {
// The one key that SeedDefaultSettings, GetDefaults and SetDefaults all open, so the three read
// and write the same values.
const QString kKey = QStringLiteral("Wexa/Brevin");
}

void TForm1::SeedDefaultSettings()
{
    // A fresh install gets the form's own defaults, so "Set current settings as default"
    // (which only rewrites values that exist) has values to keep.
    TRegistry reg;
    // Opening without create succeeds only when the key exists, so an existing install keeps its
    // stored values and nothing is seeded.
    if (reg.OpenKey(kKey, false))
        return;
    reg.OpenKey(kKey, true);
    reg.WriteString(QStringLiteral("backup"), QStringLiteral("1"));
    reg.WriteString(QStringLiteral("removeblanks"), QStringLiteral("0"));
    reg.WriteString(QStringLiteral("readhtml"), QStringLiteral("0"));
    reg.WriteString(QStringLiteral("custom"), QString());
    reg.Flush();
}

void TForm1::GetDefaults()
{
    // Seeding first makes backup, removeblanks, readhtml and custom exist before they are read
    // here, and before SetDefaults checks ValueExists on them.
    SeedDefaultSettings();
    TRegistry reg;
    reg.OpenKey(kKey, true);
    if (reg.ValueExists(QStringLiteral("dview"))) {
        bool ok = false;
        const int style = reg.ReadString(QStringLiteral("dview")).trimmed().toInt(&ok);
        // Only 0 to 3 are taken, the four view styles of the domain list; text that does not
        // parse, or a value such as 7, leaves the current style as it is.
        if (ok && style >= 0 && style <= 3)
            ApplyDomainViewStyle(style);
    }
    if (reg.ValueExists(QStringLiteral("backup")))
        CheckBox2->setChecked(reg.ReadString(QStringLiteral("backup")) == QLatin1String("1"));
    if (reg.ValueExists(QStringLiteral("removeblanks")))
        CheckBox4->setChecked(reg.ReadString(QStringLiteral("removeblanks")) == QLatin1String("1"));
    // Unlike its neighbours this is set without a ValueExists check; only a stored "1" checks the
    // entry.
    GetMetaTagsonFileSelect1->setChecked(reg.ReadString(QStringLiteral("readhtml")) == QLatin1String("1"));
    if (reg.ValueExists(QStringLiteral("custom")))
        LastSchema = reg.ReadString(QStringLiteral("custom"));
    // A stored "1" turns administration off and any other stored value allows it; with no value,
    // AdminAllowed keeps what it already held.
    if (reg.ValueExists(QStringLiteral("noadmin")))
        AdminAllowed = reg.ReadString(QStringLiteral("noadmin")) != QLatin1String("1");
}

void TForm1::SetDefaults()
{
    TRegistry reg;
    reg.OpenKey(kKey, true);
    // ItemIndex is negative when no view is chosen; then the stored dview is left unchanged.
    if (RadioGroup1->ItemIndex() >= 0)
        reg.WriteString(QStringLiteral("dview"), QString::number(RadioGroup1->ItemIndex()));
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    if (reg.ValueExists(QStringLiteral("backup")))
        reg.WriteString(QStringLiteral("backup"), flag(CheckBox2->isChecked()));
    if (reg.ValueExists(QStringLiteral("removeblanks")))
        reg.WriteString(QStringLiteral("removeblanks"), flag(CheckBox4->isChecked()));
    if (reg.ValueExists(QStringLiteral("readhtml")))
        reg.WriteString(QStringLiteral("readhtml"), flag(GetMetaTagsonFileSelect1->isChecked()));
    // An empty schema choice never overwrites the stored custom schema name.
    if (reg.ValueExists(QStringLiteral("custom")) && !SchemaChoice().isEmpty())
        reg.WriteString(QStringLiteral("custom"), SchemaChoice());
    reg.Flush();
}

void TForm1::getTip()
{
    // The tip-of-the-day key is opened (and created) and its value read; it changes nothing.
    TRegistry reg;
    reg.OpenKey(QStringLiteral("Wexa/VQ/TIPS/Tipoftheday"), true);
    (void)reg.ReadString(QStringLiteral("ShowTips"));
}
