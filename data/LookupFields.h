#pragma once
// Calculated lookup fields: each LookupFields line names a calculated field of the dataset,
// a lookup table and its display field; the LookupLinks line of the same index pairs the
// dataset's master fields with the lookup table's key fields. The dataset owns one
// read-only lookup TdaTable per (database, table, link), opened on first use.
#include <QString>
#include <QVariant>
#include <functional>

class TDataSet;
class TField;
class TStringList;
class TdaLookupTables;
class TdaTable;

// Gives a master field's value when the record is not the dataset's current one.
using TdaFieldValueGetter = std::function<QVariant(const QString& FieldName)>;

// Fills the calculated fields of the current record: the lookup table is sought by the
// master values; the display field's value is shown, or the field cleared when no record
// matches. A line whose table cannot be opened is skipped for this pass; a master field
// the dataset lacks hides the calculated field and ends the pass.
void ComputeLookupFields(TDataSet* DataSet, TStringList& LookupFields, TStringList& LookupLinks,
                         TdaLookupTables& LookupTables);
// DropEntriesOfMissingFields for the datasets' calculation step: skipped while the lists are
// as they were when last pruned (an open dataset's fields do not change).
void PruneMissingFieldEntries(TDataSet* DataSet, TStringList& LookupFields, TStringList& LookupLinks,
                              TStringList& ControlType, TdaLookupTables& State);
// Positions LookupTable for the dataset's field FieldName (its LookupFields line names a
// table of the same name): sets the line's index and seeks the master record. False when
// nothing matches or a master field is missing (which hides the field).
bool SyncLookupTable(TDataSet* DataSet, TdaTable* LookupTable, const QString& FieldName, QString& MasterField);
// The field that holds Field's shown value in its lookup table, for the master values the
// getter gives (null getter: the master's current record); null when not found, and while
// another such search runs.
TField* FindLookupResultField(TDataSet* DataSet, TField* Field, const TdaFieldValueGetter& ValueGetter);
// Seeks the lookup table of a calculated field to the current text of its first master
// field: KeyText is that text, LookupField the display field (Field itself when there is
// none). True when a lookup record was found.
bool FindLookupRecordForField(TField* Field, QString& KeyText, TField*& LookupField);
