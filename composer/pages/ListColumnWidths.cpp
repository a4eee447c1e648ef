/*
 * Widens each list column, never narrowing it, to fit its caption with margins and sort picture,
 * and to fit an optional sample text, all measured in the view's font.
 */
#include "composer/pages/ListColumnWidths.h"
#include "layout/DBListView.h"

#include <QFontMetrics>

void FitListColumns(TDBListView* view, const QStringList& samples)
{
    const QFontMetrics fm(view->font());
    const int padding = fm.averageCharWidth() * 2 + 6; // cell margins on both sides
    const int sortPicture = 11 + 6;
    for (int i = 0; i < view->DBColumns().Count(); ++i) {
        TDBListColumn* column = view->DBColumns().Items(i);
        int width = std::max(column->Width(), fm.horizontalAdvance(column->Caption()) + padding + sortPicture);
        // A sample's width gets the margins but no sort-picture allowance.
        if (i < samples.size() && !samples[i].isEmpty())
            width = std::max(width, fm.horizontalAdvance(samples[i]) + padding);
        if (width != column->Width())
            column->SetWidth(width);
    }
}
