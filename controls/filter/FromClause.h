#pragma once
// The tables a query reads, from the FROM clause of its SQL text: table references
// separated by ",", each a name (quoted or not, a "schema." prefix dropped) with an
// optional alias (AS optional). A reference without an alias is its own alias. The list
// ends at the first token that continues neither.
#include <QList>
#include <QString>

struct TFromTable {
    QString Table;   // without quotes
    QString Alias;   // without quotes; the table name when none was given
};

QList<TFromTable> ParseFromTables(const QString& Sql);
