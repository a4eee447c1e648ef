#pragma once
// Helpers for the Dublin Core lookup tests: a program database on a temp home, and the rows
// of a table as text.
#include "composer/MainData.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"

#include <QStringList>
#include <memory>

namespace dc_test {

// A temp program home with the program's database open (as the main window opens it).
struct Db {
    TTempHome home;
    TScriptedScope scope;
    std::unique_ptr<TMainData> data;
    Db() : data(std::make_unique<TMainData>(nullptr)) { data->Open(); }
    void Run(const QString& sql, const TSqlArgs& args = {}) { data->RunStatement(*data->qafile, sql, args); }
};

// The rows of `sql`, each as its fields joined by '|'.
inline QStringList Rows(const QString& sql)
{
    TQuery q;
    q.SetSessionName(QStringLiteral("ZazazaSession"));
    q.SetDatabaseName(QStringLiteral("zazaza"));
    q.SetSQLText(sql);
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList fields;
        for (int i = 0; i < q.FieldCount(); ++i)
            fields << q.Fields(i)->AsString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The three element lookup tables, each row "table|tag|value|desc", in key order.
inline QStringList LookupRows()
{
    QStringList all;
    const char* tables[][2] = {{"DCModifiers", "DCTagModifier"}, {"DCSchemes", "DCTagScheme"}, {"DCWeblinks", "DCTagWebLink"}};
    for (const auto& t : tables)
        for (const QString& r : Rows(QStringLiteral("SELECT * FROM %1 ORDER BY DCTagName, %2").arg(QLatin1String(t[0]), QLatin1String(t[1]))))
            all << QLatin1String(t[0]) + u'|' + r;
    return all;
}

} // namespace dc_test
