// The data grid's editing rules without a window: the key map, the Tab walk over tab stops,
// whether a cell may be changed, and the column drag's threshold, image and drop clamping.
#include "controls/grid/ColumnDrag.h"
#include "controls/grid/GridEditRules.h"
#include "controls/grid/GridKeyMap.h"

#include <gtest/gtest.h>

namespace {
using A = TGridKeyAction;

// Maps each TGridKeyAction to its enumerator's name, so EXPECT_STREQ reports a mismatch as two
// readable action names instead of two numbers; any value the switch does not list comes back as
// "?".
const char* Name(A a)
{
    switch (a) {
    case A::None: return "None";
    case A::Swallow: return "Swallow";
    case A::FirstVisibleRecord: return "FirstVisibleRecord";
    case A::LastVisibleRecord: return "LastVisibleRecord";
    case A::FirstRecord: return "FirstRecord";
    case A::LastRecord: return "LastRecord";
    case A::FirstColumn: return "FirstColumn";
    case A::LastColumn: return "LastColumn";
    case A::DeleteRecord: return "DeleteRecord";
    case A::DeleteRecordAsk: return "DeleteRecordAsk";
    case A::MoveFieldForward: return "MoveFieldForward";
    case A::MoveFieldBackward: return "MoveFieldBackward";
    case A::Reset: return "Reset";
    case A::PageUp: return "PageUp";
    case A::PageDown: return "PageDown";
    case A::PriorColumn: return "PriorColumn";
    case A::NextColumn: return "NextColumn";
    case A::PriorRow: return "PriorRow";
    case A::NextRow: return "NextRow";
    case A::InsertRecord: return "InsertRecord";
    case A::ShowEditor: return "ShowEditor";
    }
    return "?";
}

// Facts of a plain editable grid over a three-field dataset.
TGridKeyFacts Plain()
{
    // Only FieldCount is set and every other fact keeps its default. The cases below depend on
    // those defaults: plain Ctrl+Delete gives DeleteRecordAsk, and Insert and F2 act. FieldCount 3
    // matters because with one field End becomes LastRecord instead of LastColumn.
    TGridKeyFacts f;
    f.FieldCount = 3;
    return f;
}
}

TEST(GridKeyMap, KeysWithAndWithoutCtrl)
{
    // One row of the key table: a key code, its shift state and the action expected under Plain()
    // facts.
    struct Case {
        int key;
        TShiftState shift;
        A action;
    };
    // Keys that must fall through (Ctrl+C, Ctrl+Tab, Alt+Tab, Enter, plain Delete, letters, Space)
    // are listed as None, so a new mapping that catches them fails here. Shift+Up maps the same as
    // Up.
    const Case cases[] = {
        // With Ctrl: records and columns at the ends; Delete asks with dgConfirmDelete.
        {VK_UP, ssCtrl, A::FirstVisibleRecord},    {VK_PRIOR, ssCtrl, A::FirstVisibleRecord},
        {VK_DOWN, ssCtrl, A::LastVisibleRecord},   {VK_NEXT, ssCtrl, A::LastVisibleRecord},
        {VK_HOME, ssCtrl, A::FirstRecord},         {VK_END, ssCtrl, A::LastRecord},
        {VK_LEFT, ssCtrl, A::FirstColumn},         {VK_RIGHT, ssCtrl, A::LastColumn},
        {VK_DELETE, ssCtrl, A::DeleteRecordAsk},   {'C', ssCtrl, A::None},
        {VK_TAB, ssCtrl, A::None},
        // Without Ctrl.
        {VK_TAB, 0, A::MoveFieldForward},          {VK_TAB, ssShift, A::MoveFieldBackward},
        {VK_TAB, ssAlt, A::None},                  {VK_RETURN, 0, A::None},
        {VK_ESCAPE, 0, A::Reset},                  {VK_PRIOR, 0, A::PageUp},
        {VK_NEXT, 0, A::PageDown},                 {VK_HOME, 0, A::FirstColumn},
        {VK_END, 0, A::LastColumn},                {VK_LEFT, 0, A::PriorColumn},
        {VK_RIGHT, 0, A::NextColumn},              {VK_UP, 0, A::PriorRow},
        {VK_DOWN, 0, A::NextRow},                  {VK_UP, ssShift, A::PriorRow},
        {VK_INSERT, 0, A::InsertRecord},           {VK_F2, 0, A::ShowEditor},
        {VK_DELETE, 0, A::None},                   {'A', 0, A::None},
        {VK_SPACE, 0, A::None},
    };
    // Each case gets fresh Plain() facts, and the stream message names the key and shift so a
    // failing row can be found.
    for (const Case& c : cases)
        EXPECT_STREQ(Name(GridKeyAction(c.key, c.shift, Plain())), Name(c.action)) << "key " << c.key << " shift " << c.shift;
}

TEST(GridKeyMap, OptionsAndFactsChangeWhatAKeyDoes)
{
    struct Case {
        const char* what;
        int key;
        TShiftState shift;
        // Changes only the facts that matter for the case, on a copy that starts as Plain().
        std::function<void(TGridKeyFacts&)> set;
        A action;
    };
    // Each case changes one fact or option, so it shows what that fact alone does. Delete is
    // swallowed when deletion is disallowed, the grid or dataset is read-only, or editing is off;
    // it is not passed on. F2 is swallowed on blobs, cell controls and cells without a field.
    const Case cases[] = {
        {"Enter as Tab", VK_RETURN, 0, [](TGridKeyFacts& f) { f.KeyOptions |= dgEnterToTab; }, A::MoveFieldForward},
        {"Shift+Enter as Shift+Tab", VK_RETURN, ssShift, [](TGridKeyFacts& f) { f.KeyOptions |= dgEnterToTab; },
         A::MoveFieldBackward},
        {"delete without asking", VK_DELETE, ssCtrl, [](TGridKeyFacts& f) { f.Options &= ~dgConfirmDelete; },
         A::DeleteRecord},
        {"delete not allowed: swallowed", VK_DELETE, ssCtrl, [](TGridKeyFacts& f) { f.KeyOptions &= ~dgAllowDelete; },
         A::Swallow},
        {"read-only grid: delete swallowed", VK_DELETE, ssCtrl, [](TGridKeyFacts& f) { f.ReadOnly = true; }, A::Swallow},
        {"read-only dataset: delete swallowed", VK_DELETE, ssCtrl, [](TGridKeyFacts& f) { f.CanModify = false; },
         A::Swallow},
        {"no editing: delete swallowed", VK_DELETE, ssCtrl, [](TGridKeyFacts& f) { f.Options &= ~dgEditing; }, A::Swallow},
        {"no insert", VK_INSERT, 0, [](TGridKeyFacts& f) { f.KeyOptions &= ~dgAllowInsert; }, A::Swallow},
        {"insert on a read-only grid", VK_INSERT, 0, [](TGridKeyFacts& f) { f.ReadOnly = true; }, A::Swallow},
        {"row select: Left is the prior record", VK_LEFT, 0, [](TGridKeyFacts& f) { f.Options |= dgRowSelect; },
         A::PriorRow},
        {"row select: Right is the next record", VK_RIGHT, 0, [](TGridKeyFacts& f) { f.Options |= dgRowSelect; },
         A::NextRow},
        {"row select: Home is the first record", VK_HOME, 0, [](TGridKeyFacts& f) { f.Options |= dgRowSelect; },
         A::FirstRecord},
        {"one field: End is the last record", VK_END, 0, [](TGridKeyFacts& f) { f.FieldCount = 1; }, A::LastRecord},
        {"F2 on a blob", VK_F2, 0, [](TGridKeyFacts& f) { f.FieldIsBlob = true; }, A::Swallow},
        {"F2 on a cell control", VK_F2, 0, [](TGridKeyFacts& f) { f.UsesCellControl = true; }, A::Swallow},
        {"F2 without a field", VK_F2, 0, [](TGridKeyFacts& f) { f.HasField = false; }, A::Swallow},
    };
    // Fresh facts for every case, so a change in one case never reaches the next.
    for (const Case& c : cases) {
        TGridKeyFacts f = Plain();
        c.set(f);
        EXPECT_STREQ(Name(GridKeyAction(c.key, c.shift, f)), Name(c.action)) << c.what;
    }
}

TEST(GridEditRules, TabWalksOverTabStops)
{
    // Tab stops as the layout gives them: a read-only or calculated column has none, and
    // frozen columns are never entered.
    struct Case {
        // start is a data-column index into stops; firstNonFixed is the lowest column Tab may
        // enter; cross is the number of records crossed (-1, 0 or 1); target is the column landed
        // on, with -1 where the plan gives no column.
        const char* what;
        int start;
        bool forward;
        std::vector<bool> stops;
        int firstNonFixed;
        int cross;
        int target;
        bool tabMove;
    };
    // Worked case "a frozen first column is never entered": start 2, forward, stops {false, true,
    // true}, firstNonFixed 1. Column 2 is the last, so the walk wraps to the next record (cross 1)
    // and lands on column 1, the first non-fixed column with a stop.
    const Case cases[] = {
        {"next column", 0, true, {true, true, true}, 0, 0, 1, false},
        {"over a read-only column", 0, true, {true, false, true}, 0, 0, 2, false},
        {"last column wraps to the next record", 2, true, {true, true, true}, 0, 1, 0, false},
        {"wrap skips a calculated first column", 2, true, {false, true, true}, 0, 1, 1, false},
        {"one column: the next record, same column", 0, true, {true}, 0, 1, -1, true},
        {"prior column", 2, false, {true, true, true}, 0, 0, 1, false},
        {"first column wraps to the prior record", 0, false, {true, true, true}, 0, -1, 2, true},
        {"wrap back skips a read-only last column", 0, false, {true, true, false}, 0, -1, 1, false},
        {"a frozen first column is never entered", 2, true, {false, true, true}, 1, 1, 1, false},
        {"backwards stops short of the frozen column", 1, false, {false, true, true}, 1, -1, 2, true},
        {"no tab stop elsewhere: back where it started", 1, true, {false, true, false}, 0, 1, -1, false},
    };
    // The three plan fields are checked separately so a failure shows which part of the plan
    // differs.
    for (const Case& c : cases) {
        const TMoveFieldPlan p = PlanMoveField(c.start, c.forward, c.stops, c.firstNonFixed);
        EXPECT_EQ(p.CrossRecords, c.cross) << c.what;
        EXPECT_EQ(p.Target, c.target) << c.what;
        EXPECT_EQ(p.TabMoveActive, c.tabMove) << c.what;
    }
}

TEST(GridEditRules, WhenACellMayBeChanged)
{
    // Each case names the facts it changes from a default TEditModifyFacts, which the "a plain
    // cell" case shows to permit editing.
    struct Case {
        const char* what;
        std::function<void(TEditModifyFacts&)> set;
        bool allowed;
    };
    // An empty dataset refuses edits without inserts only while the source is browsing. A
    // calculated field becomes editable with EditCalculated, unless the field is also read-only.
    const Case cases[] = {
        {"a plain cell", [](TEditModifyFacts&) {}, true},
        {"empty dataset, inserts allowed", [](TEditModifyFacts& f) { f.DataSetEmpty = true; }, true},
        {"empty dataset, no inserts",
         [](TEditModifyFacts& f) {
             f.DataSetEmpty = true;
             f.AllowInsert = false;
         },
         false},
        {"empty dataset already inserting, no inserts",
         [](TEditModifyFacts& f) {
             f.DataSetEmpty = true;
             f.AllowInsert = false;
             f.SourceBrowsing = false;
         },
         true},
        {"read-only grid", [](TEditModifyFacts& f) { f.GridReadOnly = true; }, false},
        {"inactive link", [](TEditModifyFacts& f) { f.LinkActive = false; }, false},
        {"read-only link", [](TEditModifyFacts& f) { f.LinkReadOnly = true; }, false},
        {"no columns", [](TEditModifyFacts& f) { f.HasColumns = false; }, false},
        {"read-only column", [](TEditModifyFacts& f) { f.ColumnReadOnly = true; }, false},
        {"field that cannot change", [](TEditModifyFacts& f) { f.FieldCanModify = false; }, false},
        {"calculated field",
         [](TEditModifyFacts& f) {
             f.FieldCanModify = false;
             f.FieldCalculated = true;
         },
         false},
        {"calculated field with EditCalculated",
         [](TEditModifyFacts& f) {
             f.FieldCanModify = false;
             f.FieldCalculated = true;
             f.EditCalculated = true;
         },
         true},
        {"read-only calculated field with EditCalculated",
         [](TEditModifyFacts& f) {
             f.FieldCanModify = false;
             f.FieldCalculated = true;
             f.EditCalculated = true;
             f.FieldReadOnly = true;
         },
         false},
    };
    // A fresh default struct per case keeps cases independent.
    for (const Case& c : cases) {
        TEditModifyFacts f;
        c.set(f);
        EXPECT_EQ(EditModifyAllowed(f), c.allowed) << c.what;
    }
}

TEST(ColumnDrag, ClickOrDragAndWhereTheColumnLands)
{
    // Within 2 pixels sideways and 2 vertically the press is a click on the title.
    struct Move {
        QPoint by;
        bool drag;
    };
    // The threshold is a 2-pixel move on each axis: (2, 2) and (-2, -2) still count as a click,
    // and 3 pixels on either axis, such as (2, 3), starts a drag.
    for (const Move m : {Move{{2, 2}, false}, Move{{-2, -2}, false}, Move{{0, 0}, false}, Move{{3, 0}, true},
                         Move{{-3, 0}, true}, Move{{0, 3}, true}, Move{{0, -3}, true}, Move{{2, 3}, true}})
        EXPECT_EQ(ColumnDragStarts({40, 8}, QPoint(40, 8) + m.by), m.drag) << m.by.x() << "," << m.by.y();

    // Drops: FixedCols 1, columns 1..5.
    struct Drop {
        // under is the column below the drop point (-1 for none); allVisible and rightOfLast
        // describe a drop beyond the last column.
        int under;
        bool allVisible;
        bool rightOfLast;
        int target;
    };
    const Drop drops[] = {
        {3, false, false, 3},   // on a column
        {0, false, false, 1},   // over the indicator: the first data column
        {-1, false, false, 1},  // over nothing
        {9, false, false, 5},   // past the count
        {-1, true, true, 5},    // right of the last column with all in view
        {2, true, false, 2},
    };
    // With FixedCols 1 and 6 columns the target is clamped to 1..5. The indicator (0) and no
    // column (-1) give 1, and 9 gives 5. A drop right of the last column with all columns in view
    // also gives 5.
    for (const Drop& d : drops)
        EXPECT_EQ(ColumnDropTarget(d.under, 1, 6, d.allVisible, d.rightOfLast), d.target) << d.under;

    // The image: the wider of cell and column, within the grid less bar and indicator.
    EXPECT_EQ(ColumnDragImageWidth(80, 100, 600, true, 16, true, 11), 100);
    // A column of 700 is wider than the 600-pixel grid, so the image is capped below the grid
    // width by the amounts shown.
    EXPECT_EQ(ColumnDragImageWidth(80, 700, 600, true, 16, true, 11), 600 - 25 - 13);
    // The same wide column with the two bool arguments false is capped at 590 instead.
    EXPECT_EQ(ColumnDragImageWidth(80, 700, 600, false, 16, false, 11), 590);

    // The timer scrolls while the image is held past an edge and columns remain hidden.
    EXPECT_EQ(ColumnDragScroll(true, 500, 620, 600, true, 12, true), TColumnDragScroll::Right);
    // The first case's arguments again with the fifth argument false: no scroll.
    EXPECT_EQ(ColumnDragScroll(true, 500, 620, 600, false, 12, true), TColumnDragScroll::None);
    // The image's right edge at 520 is still inside the 600-pixel grid, so there is nothing to
    // scroll toward.
    EXPECT_EQ(ColumnDragScroll(true, 400, 520, 600, true, 12, true), TColumnDragScroll::None);
    // Moving left with the image at 5 scrolls left.
    EXPECT_EQ(ColumnDragScroll(false, 5, 100, 600, true, 12, true), TColumnDragScroll::Left);
    // The same call with the last argument false does not scroll.
    EXPECT_EQ(ColumnDragScroll(false, 5, 100, 600, true, 12, false), TColumnDragScroll::None);
}
