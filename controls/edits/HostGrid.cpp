/*
 * Walks up the widget's parents, stopping at the first window, and answers the first one that
 * implements IHostGrid.
 */
#include "controls/edits/HostGrid.h"

#include <QWidget>

IHostGrid* FindHostGrid(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* grid = dynamic_cast<IHostGrid*>(p))
            return grid;
        if (p->isWindow())
            break;
    }
    return nullptr;
}
