/*
 * Answers whether TagSite holds a row whose site equals `name` exactly, judging by whether the
 * select steps onto a row.
 */
#include "composer/sites/StoredDomain.h"
#include "platform/db/Sqlite.h"

bool DomainIsStored(TSqliteConnection& connection, const QString& name)
{
    TSqlStatement statement(connection.Handle(), QStringLiteral("SELECT 1 FROM TagSite WHERE \"Zazaza Site\" = :site"));
    statement.Bind(1, name);
    return statement.Step();
}
