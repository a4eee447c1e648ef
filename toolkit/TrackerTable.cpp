/*
 * Defines the tracker table's ten fields and opens a TdaTable on its file. The file is created
 * from those fields when it does not exist. The two Boolean fields get their {True,False} picture
 * before the table is opened.
 */
#include "toolkit/TrackerTable.h"
#include "data/DaTable.h"
#include "data/FieldSettingsLists.h"

namespace {
const char* const kBooleanPicture = "{True,False}";
const char* const kBooleanFields[] = {"Adult Sites", "Commercial Sites Only"};

// The size stays 0 for fields that are not strings: Boolean, date and memo.
TFieldDef Def(const char* name, TFieldType type, int size = 0)
{
    TFieldDef d;
    d.Name = QString::fromLatin1(name);
    d.DataType = type;
    d.Size = size;
    return d;
}

// The same list serves for creating the table and for FieldNames, so the form order and the
// creation order cannot drift apart.
std::vector<TFieldDef> FieldDefs()
{
    return {
        Def("Site Name", ftString, 255),    Def("Site Url", ftString, 255),
        Def("URL For Submission", ftString, 255), Def("Description", ftString, 255),
        Def("Adult Sites", ftBoolean),      Def("Commercial Sites Only", ftBoolean),
        Def("Last Submit Date", ftDate),    Def("UserName", ftString, 100),
        Def("Password", ftString, 100),     Def("Other Comments", ftMemo),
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
    // The table is closed first, so the session, database and table names are set on a closed
    // table whatever state it was in.
    table.Close();
    table.SetSessionName(QStringLiteral("ZazazaSession"));
    table.SetDatabaseName(QStringLiteral("zazaza"));
    table.SetTableName(FileName());
    // The table is created only when missing. An existing file keeps the fields it already has.
    if (!table.Exists())
        table.CreateTable(FieldDefs());
    // The masks are set on every open, not only when the file is created, because they are not
    // part of the field definitions passed to CreateTable.
    for (const char* field : kBooleanFields)
        SetFieldPictureMask(&table, QString::fromLatin1(field), QString::fromLatin1(kBooleanPicture), true, true, true,
                            true, true);
    // Mask validation is switched on after the masks are set and before Open.
    table.SetValidateWithMask(true);
    table.Open();
}

}
