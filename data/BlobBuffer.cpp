#include "data/BlobBuffer.h"
#include "data/Intl.h"
#include "platform/db/DataSet.h"

#include <algorithm>

QByteArray ReadBlobIntoBuffer(TDataSet* DataSet, int ViewPos, int MaxSize, const TField* Field)
{
    if (!DataSet || !Field)
        return QByteArray();
    const QVariant v = DataSet->FieldDataAt(Field, ViewPos);
    if (!v.isValid() || v.isNull())
        return QByteArray();
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    const int limit = std::max(0, std::min(MaxSize, GetFilterMemoSize() - 1));
    return bytes.left(limit);
}
