#pragma once
// The data grid's editing rules as plain functions: whether a cell may be changed, and where
// Tab (or Enter as Tab) goes.
#include <vector>

// What CanEditModify looks at before the dataset is put into edit state.
struct TEditModifyFacts {
    bool HasDataSet = true;        // a data source with a dataset
    bool AllowInsert = true;       // dgAllowInsert in the grid's key options
    bool DataSetEmpty = false;     // at the beginning and the end at once
    bool SourceBrowsing = true;    // the data source is in browse state
    bool GridReadOnly = false;
    bool LinkActive = true;
    bool LinkReadOnly = false;
    bool HasColumns = true;
    bool HasField = true;          // the current column shows a field
    bool FieldCanModify = true;    // the field itself can be changed
    bool FieldCalculated = false;
    bool FieldReadOnly = false;
    bool EditCalculated = false;   // the grid's EditCalculated
    bool ColumnReadOnly = false;   // the column's Selected line says "T"
};

// Whether the grid may put the dataset into edit state for a change of the current cell.
bool EditModifyAllowed(const TEditModifyFacts& Facts);

// Where MoveField goes from data column `Start`: across to the next (+1) or prior (−1)
// record or not (0), the column it selects (−1: none, the walk came back to Start), and
// whether the move across records counts as a Tab move (the editor stays hidden meanwhile).
struct TMoveFieldPlan {
    int CrossRecords = 0;
    int Target = -1;
    bool TabMoveActive = false;
};

// TabStops: per data column; FirstNonFixed: the first data column that is not frozen.
TMoveFieldPlan PlanMoveField(int Start, bool Forward, const std::vector<bool>& TabStops, int FirstNonFixed);
