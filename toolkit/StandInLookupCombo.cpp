/*
 * Lists one field's values from a lookup dataset in a read-only combo box and rereads them each
 * time the list opens. OnDropDown runs first, then RefreshItems, then the popup; OnCloseUp runs
 * when the user picks an entry.
 */
#include "toolkit/StandInLookupCombo.h"
#include "data/DataSetScopes.h"
#include "platform/Command.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

TStandInLookupCombo::TStandInLookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    // activated fires only when the user chooses an entry, so the selection that RefreshItems sets
    // in code never triggers OnCloseUp.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnCloseUp)
            RunCommand(OnCloseUp);
    });
}

QString TStandInLookupCombo::GetLookupValue() const { return currentIndex() < 0 ? QString() : currentText(); }

void TStandInLookupCombo::RefreshItems()
{
    // The chosen text survives a refresh: it is reselected when the reread rows still contain it
    // exactly, and otherwise findText's -1 leaves nothing chosen.
    const QString keep = GetLookupValue();
    clear();
    if (!FTable || !FTable->Active())
        return;
    TField* field = FTable->FindField(FField);
    if (!field)
        return;
    QStringList values;
    {
        // Bound controls are held and the bookmarked row is restored, so walking every row leaves
        // other views of the dataset where they were.
        TControlsDisabled hold(FTable);
        const TBookmark here = FTable->GetBookmark();
        for (FTable->First(); !FTable->Eof(); FTable->Next())
            values << field->AsString();
        if (FTable->BookmarkValid(here))
            FTable->GotoBookmark(here);
    }
    addItems(values);
    setCurrentIndex(findText(keep, Qt::MatchExactly));
}

void TStandInLookupCombo::showPopup()
{
    // OnDropDown runs first, so RefreshItems reads the query it may have reopened.
    if (OnDropDown)
        RunCommand(OnDropDown);
    RunCommand([this] { RefreshItems(); });
    QComboBox::showPopup();
}
