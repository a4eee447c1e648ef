#pragma once
// The program's database schema: every table of the "zazaza" database with its keys, and
// the rows a new user needs (robots, rating, distribution and site-classification texts,
// the Dublin Core types and formats, the checker's 'Default' settings row). Tables are
// created when missing; rows are seeded only into tables created now, so a second start
// adds nothing.
#include <QString>
#include <QStringList>

class TDatabase;

namespace Schema {
// Creates the missing tables and seeds them, in one transaction. Throws EDBEngineError when
// the file is not a usable database.
void Create(TDatabase& db);
// The tables Create makes, in creation order.
QStringList TableNames();
// The CREATE TABLE statement of one table (for tests and tools).
QString CreateStatement(const QString& table);
}
