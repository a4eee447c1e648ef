#pragma once
// The selected records of a multi-select data grid as the toolkit's runs use them.
#include <QString>
#include <QStringList>

class TdaDBGrid;

// The text of `field` in each selected record of `grid`, in the order the records were
// selected. The dataset's controls are held back meanwhile and its current record is kept.
QStringList SelectedFieldValues(TdaDBGrid& grid, const QString& field);
