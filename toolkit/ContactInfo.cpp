/*
 * Reads a domain's row in table ainfo, and adds one when it is missing, through queries the caller
 * owns. Every lookup goes through OpenFor, which closes the query, sets the select text and binds
 * the site. When the select finds nothing, SelectRow inserts through the second query and selects
 * again, so `row` ends on the new row.
 */
#include "toolkit/ContactInfo.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM ainfo WHERE \"Zazaza Site\" = :site");
const QString kInsert = QStringLiteral("INSERT INTO ainfo (\"Zazaza Site\") VALUES (:site)");

// Closing first lets the SQL text be replaced even while the query is still open from an earlier
// site.
void OpenFor(TQuery& row, const QString& site)
{
    row.Close();
    row.SetSQLText(kSelect);
    row.ParamByName(QStringLiteral("site")).SetAsString(site);
    row.Open();
}
}

namespace ContactInfo {

void PrepareQueries(TQuery& row, TQuery& spare)
{
    for (TQuery* q : {&row, &spare}) {
        q->SetSessionName(QStringLiteral("ZazazaSession"));
        q->SetDatabaseName(QStringLiteral("zazaza"));
    }
    row.SetRequestLive(true);
}

void OpenRow(TQuery& row, const QString& site) { OpenFor(row, site); }

QString Email(TQuery& row, const QString& site)
{
    if (site.isEmpty())
        return {};
    OpenFor(row, site);
    return row.IsEmpty() ? QString() : row.FieldByName(QStringLiteral("Email"))->AsString();
}

bool SelectRow(TQuery& row, TQuery& spare, const QString& site)
{
    if (site.isEmpty())
        return false;
    OpenFor(row, site);
    if (row.IsEmpty()) {
        spare.Close();
        spare.SetSQLText(kInsert);
        spare.ParamByName(QStringLiteral("site")).SetAsString(site);
        spare.ExecSQL();
        // Reopening is what makes the inserted row visible in `row`; without it the dialog would
        // get an empty data set.
        OpenFor(row, site);
    }
    return true;
}

}
