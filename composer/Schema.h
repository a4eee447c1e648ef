#pragma once
// The program's database schema: every table of the "zazaza" database with its keys, and
// the rows a new user needs (robots, rating, distribution and site-classification texts,
// the Dublin Core types and formats, the checker's 'Default' settings row). Tables are
// created when missing; rows are seeded only into tables created now, so a second start
// adds nothing.
#include <QString>
#include <QStringList>

class TDatabase;
class TSqliteConnection;

namespace Schema {
// Creates the missing tables and seeds them, in one transaction, and gives an older
// database the keys it lacks. Throws EDBEngineError when the file is not a usable database.
// Answers the notices for the user (rows that keep a key from being added), usually none.
QStringList Create(TDatabase& db);
// The key (SchemaName, Tag) of the custom schema table as a unique index, for a database
// whose table was made without it. Rows that name a tag twice keep the index from being
// made: they are left as they are and answered ("schema: tag (n rows)").
QStringList AddSchemaTagKey(TSqliteConnection& conn);
// The one message that names such rows.
QString SchemaTagDuplicatesNotice(const QStringList& duplicates);
// The tables Create makes, in creation order.
QStringList TableNames();
// The CREATE TABLE statement of one table (for tests and tools).
QString CreateStatement(const QString& table);
}
