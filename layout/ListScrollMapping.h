#pragma once
// The scroll bar of a list view that holds only a page of records: where the bar stands
// for the dataset's position, and what a thumb position asks the dataset to do.
#include "platform/db/DbTypes.h"

struct TListScrollInfo {
    int Min = 0;
    int Max = 0;
    int Page = 0;
    int Pos = 0;
    bool operator==(const TListScrollInfo&) const = default;
};

struct TListScrollState {
    bool Sequenced = true;      // the dataset numbers its records
    int LinkRecordCount = 0;    // records in the page
    int RecordCount = 0;        // records in the dataset
    int RecNo = 0;              // 1-based number of the current record
    TDataSetState State = dsBrowse;
    bool Bof = false, Eof = false;
    int ActiveRow = 0, LastRow = 0;
};

// With record numbers: 1 .. page + count - 1, page = the page's records, position = the
// record number (kept from `old` while the dataset is in a state other than inactive,
// browse or edit). Without: 0 .. 4, position 0 at the start, 4 at the end, 2 between.
TListScrollInfo ListScrollInfo(const TListScrollState& s, const TListScrollInfo& old);

enum class TThumbAction { Nothing, First, PageUp, PageDown, Last, GotoRecNo };

struct TThumbTarget {
    TThumbAction Action = TThumbAction::Nothing;
    int RecNo = 0;
    bool operator==(const TThumbTarget&) const = default;
};

// A dragged thumb's position p: with record numbers p <= 1 is the first record, p from 2
// below the count that record, p at or above the count the last; without, 0 .. 4 mean
// first, page up, nothing, page down, last.
TThumbTarget ThumbTarget(bool sequenced, int position, int recordCount);
