// The picker's entry in the control factory: the grid's date-time columns and the record-view
// dialog's date fields make their pickers from there.
#include "controls/ControlFactory.h"
#include "controls/datetime/DBDateTimePicker.h"

void RegisterDateTimePicker()
{
    RegisterControlClass(QStringLiteral("TdaDBDateTimePicker"),
                         [](QWidget* Parent) -> QWidget* { return new TdaDBDateTimePicker(Parent); });
}
