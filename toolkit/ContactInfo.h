#pragma once
// The contact information of a domain: one row of table "ainfo" per "Zazaza Site" (company,
// address, name, e-mail, phone numbers). "Contact Info" selects the domain's row into a live
// query, adding an empty row for the domain first when it has none, and shows it in the
// "Contact Information" record-view dialog, which posts the user's changes.
#include <QString>

class TQuery;

namespace ContactInfo {
// Names the queries reach the tables by (the main window's session and database).
void PrepareQueries(TQuery& row, TQuery& spare);
// Selects the row of `site` into `row` (a live query), inserting {site} through `spare`
// when there is none. An empty site selects nothing and answers false.
bool SelectRow(TQuery& row, TQuery& spare, const QString& site);
// Selects the row of `site` into `row` as it is (none when the domain has no contact row).
void OpenRow(TQuery& row, const QString& site);
// The e-mail address of `site`'s contact row, read afresh through `row`; empty when none.
QString Email(TQuery& row, const QString& site);
}
