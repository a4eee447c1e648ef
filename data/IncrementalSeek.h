#pragma once
// Type-ahead search on a table's index, and switching a table to another index.
#include <QString>

class TDataSet;
struct TIndexDef;

// Moves the table to the nearest record for Text in field FieldIndex of its active index
// (the earlier index fields keep the current record's values) and answers whether the
// record reached matches: a float equal to Text, another number whose text is Text, or a
// text that begins with Text ignoring case. A text that cannot be a value of the field
// answers False without moving. With the table's NarrowSearch the table shows only the
// keys that begin with Text (an empty Text shows all again). Tables that are no TdaTable,
// or have no index, get a warning and False; other datasets False.
bool IncrementalSeek(TDataSet* Table, const QString& Text, int FieldIndex);
// Makes the index active (on an SQL server by reopening on it and applying a range from the
// current record's key); datasets that are no table are left alone.
void SwitchToIndexDef(TDataSet* DataSet, const TIndexDef& IndexDef);
