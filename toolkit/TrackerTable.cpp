#include "toolkit/TrackerTable.h"
#include "data/DaTable.h"
#include "data/FieldSettingsLists.h"

namespace {
const char* const kBooleanPicture = "{True,False}";
const char* const kBooleanFields[] = {"Adult Sites", "Commercial Sites Only"};

std::vector<TFieldDef> FieldDefs()
{
    return {
        {QStringLiteral("Site Name"), ftString, 255},
        {QStringLiteral("Site Url"), ftString, 255},
        {QStringLiteral("URL For Submission"), ftString, 255},
        {QStringLiteral("Description"), ftString, 255},
        {QStringLiteral("Adult Sites"), ftBoolean, 0},
        {QStringLiteral("Commercial Sites Only"), ftBoolean, 0},
        {QStringLiteral("Last Submit Date"), ftDate, 0},
        {QStringLiteral("UserName"), ftString, 100},
        {QStringLiteral("Password"), ftString, 100},
        {QStringLiteral("Other Comments"), ftMemo, 0},
    };
}
} // namespace

namespace TrackerTable {

QString FileName() { return QStringLiteral("manurls.DB"); }

QStringList FieldNames()
{
    QStringList names;
    for (const TFieldDef& d : FieldDefs())
        names << d.Name;
    return names;
}

void Open(TdaTable& table)
{
    table.Close();
    table.SetSessionName(QStringLiteral("ZazazaSession"));
    table.SetDatabaseName(QStringLiteral("zazaza"));
    table.SetTableName(FileName());
    if (!table.Exists())
        table.CreateTable(FieldDefs());
    for (const char* field : kBooleanFields)
        SetFieldPictureMask(&table, QString::fromLatin1(field), QString::fromLatin1(kBooleanPicture), true, true, true,
                            true, true);
    table.SetValidateWithMask(true);
    table.Open();
}

}
