// The custom page's schema chooser `daDBComboBox1`: a lookup combo in drop-down list style
// over daTable1, the read-only table whose Query selects the distinct schema names. Choosing
// a schema runs daDBComboBox1CloseUp. Its value is read and set only here, so the page's
// commands do not depend on the control that shows the list.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/schemas/SchemaCommands.h"
#include "controls/lookup/DBLookupCombo.h"
#include "platform/Command.h"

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
    daDBComboBox1->SetOnCloseUp([this](QObject*, TDataSet*, TDataSet*, bool taken) {
        if (taken)
            RunCommand([this] { daDBComboBox1CloseUp(); });
    });
    label->setBuddy(daDBComboBox1);
    layout->addWidget(label);
    layout->addWidget(daDBComboBox1, 1);
    return row;
}

QString TForm1::SchemaChoice() const { return daDBComboBox1->GetLookupValue(); }

void TForm1::SetSchemaChoice(const QString& schema)
{
    const bool listed = !schema.isEmpty() && Schemas().SchemaNames().contains(schema, Qt::CaseSensitive);
    daDBComboBox1->SetLookupValue(listed ? schema : QString());
}

void TForm1::FillSchemaChooser()
{
    // The chooser shows daTable1's rows itself; a reopened table keeps the chosen name
    // while the name is still listed.
    SetSchemaChoice(SchemaChoice());
}
