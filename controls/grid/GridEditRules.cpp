#include "controls/grid/GridEditRules.h"

#include <cstddef>

using std::size_t;

bool EditModifyAllowed(const TEditModifyFacts& f)
{
    // Nothing to insert into: an empty dataset that must not get records.
    if (f.HasDataSet && !f.AllowInsert && f.DataSetEmpty && f.SourceBrowsing)
        return false;
    if (f.GridReadOnly || !f.LinkActive || f.LinkReadOnly || !f.HasColumns || !f.HasField)
        return false;
    const bool calculatedEditable = f.FieldCalculated && f.EditCalculated && !f.FieldReadOnly;
    if (!f.FieldCanModify && !calculatedEditable)
        return false;
    return !f.ColumnReadOnly;
}

TMoveFieldPlan PlanMoveField(int Start, bool Forward, const std::vector<bool>& TabStops, int FirstNonFixed)
{
    TMoveFieldPlan plan;
    const int count = int(TabStops.size());
    if (count == 0)
        return plan;
    int i = Start;
    // One wrap at most: after it the walk either finds a tab stop or comes back to Start.
    for (int steps = 0; steps <= 2 * count + 1; ++steps) {
        i += Forward ? 1 : -1;
        if (i >= count) {
            if (plan.CrossRecords != 0)
                break;
            plan.CrossRecords = 1;
            plan.TabMoveActive = Start == 0 && TabStops[0];
            i = 0;
        } else if (i < FirstNonFixed || i < 0) {
            if (plan.CrossRecords != 0)
                break;
            plan.CrossRecords = -1;
            plan.TabMoveActive = count != Start + 1 && TabStops[size_t(count - 1)];
            i = count - 1;
        }
        if (i == Start)
            return plan;
        if (TabStops[size_t(i)]) {
            plan.Target = i;
            return plan;
        }
    }
    return plan;
}
