// Page "Custom": the schema chooser and the grid of custom tags. The grid shows the working
// copy of the chosen schema (SQUE, through daDataSource7): one row per tag, "Tag" 25 and
// "Value" 55 characters wide; rows may be edited, inserted and deleted (deletes asked
// first), and Enter moves to the next cell.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"

#include <QVBoxLayout>

void TForm1::BuildCustomPage()
{
    auto* layout = new QVBoxLayout(CustomTab);
    layout->addWidget(BuildSchemaChooser(CustomTab));

    daDataSource7 = new TdaDataSource(this);
    daDataSource7->setObjectName(QStringLiteral("daDataSource7"));
    daDataSource7->SetDataSet(FData->SQUE);

    daDBGrid1 = new TdaDBGrid(CustomTab);
    daDBGrid1->setObjectName(QStringLiteral("daDBGrid1"));
    daDBGrid1->setToolTip(QStringLiteral("Data Entry Area for custom tags"));
    daDBGrid1->Selected().Add(QStringLiteral("Tag\t25\tTag"));
    daDBGrid1->Selected().Add(QStringLiteral("Value\t55\tValue"));
    daDBGrid1->SetKeyOptions(dgEnterToTab | dgAllowDelete | dgAllowInsert);
    daDBGrid1->SetDataSource(daDataSource7);
    layout->addWidget(daDBGrid1, 1);
}
