#pragma once
// Free routines that the datasets, the controls and the dialogs share: class and field
// tests, checks of texts against fields, parameters from fields, and the settings other
// routines read "from any component that has them" (DatabaseName, SQL, Params,
// DataSource, DataField...). A component without a setting reads as '', null or False and
// writes to it are skipped.
#include "data/DataSetInterfaces.h"
#include "platform/db/DbTypes.h"

#include <QString>

class QMetaObject;
class TDataSet;
class TField;
class TParam;
class TParams;
class TStringList;

// The library's datasets (and anything with a ControlType list); False for null.
bool IsExtendedDataSet(const QObject* DataSet);
// Whether the class or one of its ancestors is named Name (ignoring case).
bool ClassNameInChain(const QMetaObject* ClassType, const QString& Name);
bool ClassNameInChain(const QObject* Object, const QString& Name);
bool IsCalcOrLookupField(const TField* Field);
// Calculated or lookup, or a field no dataset reads from its records.
bool IsCalcLookupOrNonBDEField(const TField* Field);
// False for null or a non-dataset; names compared ignoring case.
bool DataSetHasField(const QObject* DataSet, const QString& FieldName);
// A TdaTable whose active index has at least one field.
bool IsIndexedTable(QObject* DataSet);
// A TdaTable whose Query has at least one line.
bool IsTableWithQuery(const QObject* DataSet);
// The picture a TdaTable's own table defines for the field (none do in SQLite); ''.
void GetTablePictureMask(QObject* DataSet, const QString& FieldName, QString& Mask);
// True for an empty text; otherwise whether the mask (without auto-fill) rates it complete.
bool IsTextValidForMask(const QString& Mask, const QString& Text);
bool IsValidTextForField(const TField* Field, const QString& Text);
// Whether a string field can hold Text at all (not longer than its size); True for other
// types. A longer text cannot be a key of the field, so a search for it finds nothing.
bool TextFitsField(const TField* Field, const QString& Text);
// As above, but False for a null field, and empty text is no value of a number, date or
// time field.
bool IsValidNonEmptyTextForField(const TField* Field, const QString& Text);
bool IsNumericFieldType(int FieldType);      // smallint, integer, word, float, currency, auto-increment
bool IsSearchableFieldType(int FieldType);   // all but bytes, var-bytes, blob and graphic
// Gives Param the field's current value with the field's type; a null field gives ''.
// Other types (bytes, blobs) leave the parameter as it was.
void SetParamFromField(const TField* Field, TParam& Param);
// The first field whose display label is Label ("~" read as a blank on both sides); ''.
void GetFieldNameForDisplayLabel(TDataSet* DataSet, const QString& Label, QString& FieldName);
// The first line equal to Text ignoring ASCII case; -1.
int IndexOfTextNoCase(const TStringList& List, const QString& Text);
// All lines joined by a blank (WithBlank) or CR LF.
QString JoinLinesToPChar(const TStringList& List, bool WithBlank);
// Whether the ';'-separated fields are the leading fields of the dataset's current order
// (text compared with case only when CaseSensitive).
bool FieldsMapToIndex(TDataSet* DataSet, const QString& FieldNames, bool CaseSensitive);

// Settings of datasets.
void GetDataSetDatabaseName(QObject* DataSet, QString& Name);
void SetDataSetDatabaseName(QObject* DataSet, const QString& Name);
void GetDataSetSessionName(QObject* DataSet, QString& Name);
TDataSource* GetDataSetDataSource(QObject* DataSet);
TDataSource* GetDataSetMasterSource(QObject* DataSet);
TParams* GetDataSetParams(QObject* DataSet);
bool SetDataSetParams(QObject* DataSet, const TParams& Params);
bool SetDataSetSQL(QObject* DataSet, const TStringList& SQL);

// DataField and DataSource of data-aware controls.
bool GetControlDataField(QObject* Control, QString& FieldName);
bool SetControlDataField(QObject* Control, const QString& FieldName);
bool SetControlDataSource(QObject* Control, TDataSource* DataSource);

// The first owner up the chain that is a window (the topmost owner when none is).
QObject* GetOwnerForm(QObject* Component);
// Nothing is ever designed here.
inline void MarkDesignerModified(QObject*) {}
inline int IntMin(int A, int B) { return A < B ? A : B; }
// The dataset's bookmark comparison: -1, 0 or 1.
int CompareDataSetBookmarks(TDataSet* DataSet, const TBookmark& B1, const TBookmark& B2);
// Asked before a search: memory never runs out in the sense the search checks.
inline bool IsOutOfMemory() { return false; }
