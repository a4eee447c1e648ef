#pragma once
// The data grid's map from data columns to dataset fields: entry i is the position in the
// dataset's field list of the field shown in data column i. The map grows 0, 8, 16, 32 …
// 8192 and then 16380 entries, and holds at most 16380.
#include <memory>

class TGridFieldMap {
public:
    static constexpr int kMaxMapSize = 16380;

    int MapSize() const { return FMapSize; }
    int FieldCount() const { return FFieldCount; }
    int operator[](int i) const { return FMap[size_t(i)]; }
    // Raises EInvalidGridOperation when the map is full (asked before anything else, so
    // also for a field that does not exist).
    void CheckRoom() const;
    // Appends a field position, growing the map as needed.
    void Append(int fieldIndex);
    void Clear();

private:
    std::unique_ptr<int[]> FMap;
    int FMapSize = 0;
    int FFieldCount = 0;
};
