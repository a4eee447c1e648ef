// The custom page's schema chooser `daDBComboBox1`: a lookup combo in drop-down list style
// over daTable1, the read-only table whose Query selects the distinct schema names. Choosing
// a schema runs daDBComboBox1CloseUp.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/lookup/DBLookupCombo.h"

#include <QHBoxLayout>
#include <QLabel>

QWidget* TForm1::BuildSchemaChooser(QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("SchemaChooserRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Select Schema"), row);
    label->setObjectName(QStringLiteral("Label1"));
    daDBComboBox1 = new TdaDBLookupCombo(row);
    daDBComboBox1->setObjectName(QStringLiteral("daDBComboBox1"));
    daDBComboBox1->setToolTip(QStringLiteral("Select Scheme to work on"));
    daDBComboBox1->SetStyle(csDropDownList);
    daDBComboBox1->SetLookupTable(FData->daTable1);
    daDBComboBox1->SetLookupField(QStringLiteral("SchemaName"));
    daDBComboBox1->SetOnCloseUp([this](QObject*, TDataSet*, TDataSet*, bool) { daDBComboBox1CloseUp(); });
    label->setBuddy(daDBComboBox1);
    layout->addWidget(label);
    layout->addWidget(daDBComboBox1, 1);
    return row;
}

void TForm1::FillSchemaChooser()
{
    // The chooser shows daTable1's rows itself; a reopened table keeps the chosen name.
    daDBComboBox1->SetLookupValue(daDBComboBox1->Text());
}

void TForm1::daDBComboBox1CloseUp()
{
    FData->OpenSelection(*FData->schemaquery, QStringLiteral("SELECT * FROM sctplate WHERE (SchemaName = :schema)"),
                         {{QStringLiteral("schema"), daDBComboBox1->GetLookupValue()}});
}
