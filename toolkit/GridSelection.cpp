/*
 * Reads one field from each selected grid record by walking the selection's bookmarks in order,
 * skipping invalid ones, then returns to the starting record. A missing or inactive dataset, or an
 * empty selection, gives an empty list.
 */
#include "toolkit/GridSelection.h"
#include "controls/grid/DBGrid.h"
#include "data/DataSetScopes.h"
#include "platform/db/Field.h"

QStringList SelectedFieldValues(TdaDBGrid& grid, const QString& field)
{
    QStringList values;
    TDataSet* ds = grid.DataSet();
    if (!ds || !ds->Active() || grid.SelectedCount() == 0)
        return values;
    TField* f = ds->FieldByName(field);
    TControlsDisabled hold(ds);
    const TBookmark here = ds->GetBookmark();
    const std::vector<TBookmark> order = grid.SelectedInOrder();
    for (const TBookmark& b : order) {
        if (!ds->BookmarkValid(b))
            continue;
        ds->GotoBookmark(b);
        values << f->AsString();
    }
    if (ds->BookmarkValid(here))
        ds->GotoBookmark(here);
    return values;
}
