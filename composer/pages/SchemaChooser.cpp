// The custom page's schema chooser: its list is the rows of daTable1, the read-only table
// whose Query selects the distinct schema names.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QSignalBlocker>

void TForm1::FillSchemaChooser()
{
    TdaTable* names = FData->daTable1;
    const QSignalBlocker block(daDBComboBox1);
    const QString current = daDBComboBox1->currentText();
    daDBComboBox1->clear();
    if (names->Active()) {
        TField* field = names->FieldByName(QStringLiteral("Schemaname"));
        for (int pos = 0; pos < names->ViewCount(); ++pos)
            daDBComboBox1->addItem(names->FieldDataAt(field, pos).toString());
    }
    daDBComboBox1->setCurrentText(current);
}
