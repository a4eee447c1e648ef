/*
 * Keeps a growable array of dataset field positions, one per data column. Append checks for room,
 * then allocates or grows the array and stores the position in the next free slot; Clear frees the
 * array.
 */
#include "controls/grid/GridFieldMap.h"
#include "controls/grid/GridOptions.h"

#include <algorithm>

void TGridFieldMap::CheckRoom() const
{
    // The message names 256 columns, as it always has; the limit is 16380.
    if (FFieldCount >= kMaxMapSize)
        throw EInvalidGridOperation(QStringLiteral("Grid requested to display more than 256 columns"));
}

void TGridFieldMap::Append(int fieldIndex)
{
    CheckRoom();
    if (FMapSize == 0) {
        FMapSize = 8;
        FMap = std::make_unique<int[]>(size_t(FMapSize));
    } else if (FMapSize == FFieldCount) {
        int newSize = 2 * FMapSize;
        // Doubling 8192 gives 16384, which is past the limit, so the last growth stops at 16380.
        if (newSize > kMaxMapSize || newSize < FFieldCount)
            newSize = kMaxMapSize;
        auto grown = std::make_unique<int[]>(size_t(newSize));
        std::copy_n(FMap.get(), FFieldCount, grown.get());
        FMap = std::move(grown);
        FMapSize = newSize;
    }
    FMap[size_t(FFieldCount++)] = fieldIndex;
}

void TGridFieldMap::Clear()
{
    FMap.reset();
    FMapSize = 0;
    FFieldCount = 0;
}
