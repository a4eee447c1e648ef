/*
 * Wraps a QButtonGroup whose button ids are the item indices, so ItemIndex is the group's checked
 * id, -1 when none is checked. Click is emitted only from the group's idClicked signal, so
 * SetItemIndex does not fire it.
 */
#include "controls/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), FGroup(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        FGroup->addButton(b, i);
        layout->addWidget(b);
    }
    connect(FGroup, &QButtonGroup::idClicked, this, [this](int) { emit Click(); });
}

int TRadioGroup::ItemIndex() const { return FGroup->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    if (index < 0 || index >= Count()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // switched off while all buttons are cleared, then switched back on.
        FGroup->setExclusive(false);
        for (auto* b : FGroup->buttons())
            b->setChecked(false);
        FGroup->setExclusive(true);
        return;
    }
    FGroup->button(index)->setChecked(true);
}

void TRadioGroup::SetColumns(int columns)
{
    columns = qMax(1, columns);
    FColumns = columns;
    // Deleting the old layout leaves the buttons alive, since they are children of the group box,
    // so they can be placed again in the new grid.
    delete layout();
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    const int n = Count();
    // Rows is the item count divided by the columns, rounded up: 7 items in 3 columns give 3 rows,
    // and item 4 goes to row 1, column 1; with no items nothing is placed.
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i)
        grid->addWidget(FGroup->button(i), rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
}

int TRadioGroup::Count() const { return int(FGroup->buttons().size()); }

// Null when no button has that index.
QRadioButton* TRadioGroup::Button(int index) const { return qobject_cast<QRadioButton*>(FGroup->button(index)); }
