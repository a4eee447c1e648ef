/*
 * Table tests for two pure mappings between a dataset's scroll state and a list scroll bar.
 * ListScrollInfo builds the bar's range, page and position, and ThumbTarget turns a dropped thumb
 * position into a navigation action.
 */
#include "layout/ListScrollMapping.h"

#include <gtest/gtest.h>

TEST(ListScrollMapping, BarFollowsTheRecordNumberOrThreeSpots)
{
    // These are the previous bar values; the cases that keep their position must return its last
    // field, 7.
    const TListScrollInfo old{1, 10, 5, 7};
    struct Case { TListScrollState s; TListScrollInfo want; };
    // Sequenced rows expect a range of 1 to RecordCount + page - 1 (1000 + 20 - 1 = 1019).
    // Unsequenced rows get a five-spot bar, 0 to 4, whose position is 0, 2 or 4, chosen by the two
    // flags and the last two numbers.
    const Case cases[] = {
        {{true, 20, 1000, 1, dsBrowse}, {1, 1019, 20, 1}},
        {{true, 20, 1000, 640, dsEdit}, {1, 1019, 20, 640}},
        {{true, 20, 1000, 640, dsInsert}, {1, 1019, 20, 7}},     // position kept while inserting
        {{true, 20, 1000, 640, dsSetKey}, {1, 1019, 20, 7}},
        {{false, 20, 0, 0, dsBrowse, true, false, 0, 19}, {0, 4, 0, 0}},
        {{false, 20, 0, 0, dsBrowse, true, false, 3, 19}, {0, 4, 0, 2}},
        {{false, 20, 0, 0, dsBrowse, false, true, 19, 19}, {0, 4, 0, 4}},
        {{false, 20, 0, 0, dsBrowse, false, true, 18, 19}, {0, 4, 0, 2}},
        {{false, 20, 0, 0, dsBrowse, false, false, 0, 19}, {0, 4, 0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListScrollInfo(c.s, old), c.want) << c.s.Sequenced << " " << c.s.RecNo << " " << c.s.ActiveRow;
}

TEST(ListScrollMapping, ThumbPositions)
{
    struct Case { bool sequenced; int pos; TThumbTarget want; };
    // Sequenced positions become First at 1 or below and Last at the count 1000 or above.
    // Unsequenced positions map to one action per spot.
    const Case cases[] = {
        {true, -3, {TThumbAction::First, 0}},
        {true, 1, {TThumbAction::First, 0}},
        {true, 2, {TThumbAction::GotoRecNo, 2}},
        {true, 999, {TThumbAction::GotoRecNo, 999}},
        {true, 1000, {TThumbAction::Last, 0}},
        {true, 1019, {TThumbAction::Last, 0}},
        {false, 0, {TThumbAction::First, 0}},
        {false, 1, {TThumbAction::PageUp, 0}},
        {false, 2, {TThumbAction::Nothing, 0}},   // nothing at all, not even a focus update
        {false, 3, {TThumbAction::PageDown, 0}},
        {false, 4, {TThumbAction::Last, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbTarget(c.sequenced, c.pos, 1000), c.want) << c.sequenced << " " << c.pos;
}
