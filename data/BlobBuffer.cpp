/*
 * Reads a field's value as bytes, either at a given view position or at the current record. Byte
 * arrays come back as they are, other values as UTF-8 text, and null or invalid values as empty.
 */
#include "data/BlobBuffer.h"
#include "data/Intl.h"
#include "platform/db/DataSet.h"

#include <algorithm>

namespace {
QByteArray BoundedBytes(const QVariant& v, int MaxSize)
{
    if (!v.isValid() || v.isNull())
        return QByteArray();
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    // The limit is the smaller of MaxSize and GetFilterMemoSize() − 1, never below 0: MaxSize 100
    // with a memo size of 50 keeps 49 bytes.
    const int limit = std::max(0, std::min(MaxSize, GetFilterMemoSize() - 1));
    return bytes.left(limit);
}
}

QByteArray ReadBlobIntoBuffer(TDataSet* DataSet, int ViewPos, int MaxSize, const TField* Field)
{
    if (!DataSet || !Field)
        return QByteArray();
    return BoundedBytes(DataSet->FieldDataAt(Field, ViewPos), MaxSize);
}

QByteArray ReadBlobIntoBuffer(TDataSet* DataSet, int MaxSize, const TField* Field)
{
    if (!DataSet || !Field)
        return QByteArray();
    return BoundedBytes(DataSet->GetFieldData(Field), MaxSize);
}
