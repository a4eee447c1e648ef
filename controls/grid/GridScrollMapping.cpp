/*
 * Converts between the dataset's place and the scroll bar's position, and decides what Esc does to
 * a pending change.
 */
#include "controls/grid/GridScrollMapping.h"

#include <algorithm>

int GridScrollMax(bool sequenced) { return sequenced ? kSequencedScrollMax : kUnsequencedScrollMax; }

int GridScrollPosition(const TGridScrollState& s)
{
    if (s.Bof)
        return 0;
    if (s.Eof)
        return GridScrollMax(s.Sequenced);
    // Without record numbers, the thumb sits in the middle whenever it is not at either end.
    if (!s.Sequenced)
        return kUnsequencedScrollMax / 2;
    const int n = s.RecordCount;
    const int p = n >= 0 ? s.RecNo : 0;
    // This scales RecNo onto 0..200, and max(n, 2) avoids dividing by zero. Record 51 of 101 gives
    // 50 * 200 / 100 = 100. An unknown count gives p 0, so -200, which clamps to 0.
    const int pos = (long long)(p - 1) * kSequencedScrollMax / (std::max(n, 2) - 1);
    return std::clamp(pos, 0, kSequencedScrollMax);
}

TGridThumbAction GridThumbAction(bool sequenced, int position, int recordCount)
{
    if (sequenced) {
        if (position <= 0)
            return {TGridThumbMove::First, 0};
        if (position >= kSequencedScrollMax)
            return {TGridThumbMove::Last, 0};
        // For example, 100 records at position 50 give 100 * 50 / 200 + 1 = 26.
        return {TGridThumbMove::ToRecNo, int((long long)recordCount * position / kSequencedScrollMax) + 1};
    }
    switch (position) {
    case 0: return {TGridThumbMove::First, 0};
    case 1: return {TGridThumbMove::PageUp, 0};
    case 3: return {TGridThumbMove::PageDown, 0};
    case 4: return {TGridThumbMove::Last, 0};
    default: return {TGridThumbMove::None, 0};
    }
}

TGridResetAction GridResetDecision(bool cellModified, bool editing, bool recordModified)
{
    if (cellModified)
        return TGridResetAction::RepaintRecord;
    if (editing && recordModified)
        return TGridResetAction::AskThenCancel;
    return TGridResetAction::Cancel;
}
