#pragma once
// "manurls.DB", the manual submission tracker's table: a SQLite file of its own in the
// program home, one table "manurls" of the engines and directories a site is submitted to by
// hand. It is created on first open. "Adult Sites" and "Commercial Sites Only" are Boolean
// fields shown as True or False and take only those (picture {True,False}); "Last Submit
// Date" is a date; "Other Comments" a memo.
#include <QString>
#include <QStringList>

class TdaTable;

namespace TrackerTable {
QString FileName();   // "manurls.DB"
// The fields in form order.
QStringList FieldNames();
// Points `table` at "manurls.DB" of the main database, creates the file when it is missing,
// gives the two Boolean fields their picture and opens it.
void Open(TdaTable& table);
}
