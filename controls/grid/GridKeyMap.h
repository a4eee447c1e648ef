#pragma once
// What a key pressed in the data grid does, as a table without a window: the key, its shift
// state, the grid's options and key options, and the facts about the dataset and the current
// column decide the action. The grid (CustomDBGridEditing.cpp) carries it out.
#include "controls/grid/GridOptions.h"
#include "platform/widgets/VirtualKeys.h"

enum class TGridKeyAction {
    None,                // not the grid's key: it goes on (to KeyPress, the editor, the window)
    Swallow,             // taken without doing anything
    FirstVisibleRecord,  // Ctrl+Up, Ctrl+PgUp: to the first record on screen
    LastVisibleRecord,   // Ctrl+Down, Ctrl+PgDn: to the last buffered record
    FirstRecord,
    LastRecord,
    FirstColumn,         // SelectColumn(0)
    LastColumn,          // SelectColumn(the dataset's field count − 1)
    DeleteRecord,        // Ctrl+Delete, allowed, without asking
    DeleteRecordAsk,     // Ctrl+Delete, allowed, after "Delete record?"
    MoveFieldForward,    // Tab, Enter as Tab
    MoveFieldBackward,   // Shift+Tab, Shift+Enter as Tab
    Reset,               // Esc
    PageUp,
    PageDown,
    PriorColumn,
    NextColumn,
    PriorRow,
    NextRow,
    InsertRecord,
    ShowEditor,          // F2
};

struct TGridKeyFacts {
    TdaDBGridOptions Options = kDefaultDBGridOptions;
    TdaDBGridKeyOptions KeyOptions = kDefaultDBGridKeyOptions;
    bool ReadOnly = false;          // the grid's ReadOnly
    bool CanModify = true;          // the dataset can be changed
    int FieldCount = 0;             // fields of the dataset
    bool HasField = true;           // the current column shows a field
    bool FieldIsBlob = false;
    bool UsesCellControl = false;   // the current cell is edited by a cell control
};

TGridKeyAction GridKeyAction(int Key, TShiftState Shift, const TGridKeyFacts& Facts);
