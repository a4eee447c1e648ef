#pragma once
// Reading a memo or blob value of a record into a bounded buffer (the filter's value
// reader and the record search compare such buffers).
#include <QByteArray>

class TDataSet;
class TField;

// The bytes of Field in the record at view position ViewPos (memos as UTF-8), at most
// MaxSize and at most GlobalIntl's FilterMemoSize - 1 of them; the dataset does not move.
QByteArray ReadBlobIntoBuffer(TDataSet* DataSet, int ViewPos, int MaxSize, const TField* Field);
// The same for the record the dataset's fields read now (the record under test while a
// filter looks at it).
QByteArray ReadBlobIntoBuffer(TDataSet* DataSet, int MaxSize, const TField* Field);
