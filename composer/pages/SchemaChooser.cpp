// The custom page's schema chooser: a drop-down list of the schema names daTable1 lists
// (read-only). Its value is read and set only here, so the page's commands do not depend
// on the control that shows the list.
#include "composer/MainForm.h"
#include "composer/schemas/SchemaCommands.h"

#include <QComboBox>
#include <QSignalBlocker>

QString TForm1::SchemaChoice() const { return daDBComboBox1->currentIndex() < 0 ? QString() : daDBComboBox1->currentText(); }

void TForm1::SetSchemaChoice(const QString& schema)
{
    const QSignalBlocker block(daDBComboBox1);
    daDBComboBox1->setCurrentIndex(schema.isEmpty() ? -1 : daDBComboBox1->findText(schema, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void TForm1::FillSchemaChooser()
{
    const QString current = SchemaChoice();
    {
        const QSignalBlocker block(daDBComboBox1);
        daDBComboBox1->clear();
        daDBComboBox1->addItems(Schemas().SchemaNames());
    }
    SetSchemaChoice(current);
}

