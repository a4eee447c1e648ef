#pragma once
// Whether the database holds a domain of a given name (exactly as stored).
#include <QString>

class TSqliteConnection;

bool DomainIsStored(TSqliteConnection& connection, const QString& name);
