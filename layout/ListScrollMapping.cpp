/*
 * Translates between the dataset's position and the data scroll bar. ListScrollInfo gives the
 * range, page and thumb for a dataset state, and ThumbTarget turns a released thumb back into a
 * dataset move. Without record numbers, five positions stand for start, before, middle, after and
 * end.
 */
#include "layout/ListScrollMapping.h"

TListScrollInfo ListScrollInfo(const TListScrollState& s, const TListScrollInfo& old)
{
    TListScrollInfo r;
    if (s.Sequenced) {
        r.Min = 1;
        // Example: a 10-record page of a 100-record dataset gives the range 1..109 with page 10.
        r.Max = s.LinkRecordCount + s.RecordCount - 1;
        r.Page = s.LinkRecordCount;
        const bool readable = s.State == dsInactive || s.State == dsBrowse || s.State == dsEdit;
        r.Pos = readable ? s.RecNo : old.Pos;
        return r;
    }
    r.Min = 0;
    r.Max = 4;
    r.Page = 0;
    if (s.Bof && s.ActiveRow == 0)
        r.Pos = 0;
    else if (s.Eof && s.ActiveRow == s.LastRow)
        r.Pos = 4;
    else
        r.Pos = 2;
    return r;
}

TThumbTarget ThumbTarget(bool sequenced, int position, int recordCount)
{
    if (sequenced) {
        if (position <= 1)
            return {TThumbAction::First, 0};
        if (position < recordCount)
            return {TThumbAction::GotoRecNo, position};
        return {TThumbAction::Last, 0};
    }
    switch (position) {
    case 0: return {TThumbAction::First, 0};
    case 1: return {TThumbAction::PageUp, 0};
    case 3: return {TThumbAction::PageDown, 0};
    case 4: return {TThumbAction::Last, 0};
    default: return {TThumbAction::Nothing, 0};
    }
}
