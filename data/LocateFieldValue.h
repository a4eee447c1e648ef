#pragma once
// The record search behind the locate dialog, FindFieldValue and the lookup controls: the
// next (or first) record whose field matches a value exactly, at its beginning or anywhere,
// with or without case.
//
// Where the dataset is a table searched on the first field of its active index, the index
// answers (FindKey, FindNearest). Otherwise the records are read one after another without
// moving the dataset (calculated and lookup fields: by moving record by record); the
// dataset moves only to the record found, and stays where it was when nothing is found.
#include <QString>
#include <QVariant>

class TDataSet;
class TField;

enum TdaLocateMatchType { mtExactMatch, mtPartialMatchStart, mtPartialMatchAny };

bool LocateFieldValue(bool FromBeginning, TDataSet* DataSet, const QString& FieldName, const QString& SearchValue,
                      TdaLocateMatchType MatchType, bool CaseSensitive);
// True at once when the current record's field text equals Value (ignoring case unless
// CaseSensitive); otherwise the search from the first record.
bool FindFieldValue(TDataSet* DataSet, const QString& Value, const QString& FieldName, TdaLocateMatchType MatchType,
                    bool CaseSensitive);

// Helpers of the search.
// Value against Search (already upper-cased when not CaseSensitive).
bool MatchFieldText(const QString& Value, const QString& Search, TdaLocateMatchType MatchType, bool CaseSensitive);
// The text the search compares for a stored value of the field: strings as they are,
// numbers and Booleans as numbers and "True"/"False", dates and date-times as short dates,
// times as times; other types ''.
QString FieldBufferToText(const TField* Field, const QVariant& Storage);
bool IsActiveIndexCaseSensitive(TDataSet* DataSet);
bool ActiveIndexFirstFieldExists(TDataSet* DataSet);
bool IsFloatField(const TField* Field);   // float, currency, BCD
// The text of Field in the next record: for data fields read at view position ScanPos + 1
// without moving (ScanPos advances); calculated and lookup fields move the dataset on by
// one. False at the end of the data.
bool ReadNextFieldText(TDataSet* DataSet, TField* Field, int& ScanPos, QString& Text);
// Makes the record at view position ScanPos the dataset's current record.
void SyncToEngineCursor(TDataSet* DataSet, int ScanPos);
