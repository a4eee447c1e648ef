// The lookup combos of page "4. Options": the robots, distribution, rating and
// classification choices, each bound to its field of the file's tag settings (`tss`) and
// offering the rows of its lookup list. They take the places the page keeps beside their
// labels.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/lookup/DBLookupCombo.h"
#include "data/DaDataSource.h"

#include <QLayout>

namespace {

TdaDBLookupCombo* OptionCombo(QWidget* page, TdaDataSource* source, const char* name, const char* field,
                              TDataSet* list, const char* listField, bool autoDropDown)
{
    QWidget* place = page->findChild<QWidget*>(QString::fromLatin1(name) + QStringLiteral("Place"));
    auto* combo = new TdaDBLookupCombo(place);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetLookupTable(list);
    combo->SetLookupField(QString::fromLatin1(listField));
    combo->SetDataSource(source);
    combo->SetDataField(QString::fromLatin1(field));
    combo->SetAutoDropDown(autoDropDown);
    if (place && place->layout())
        place->layout()->addWidget(combo);
    return combo;
}

} // namespace

void TForm1::BuildOptionCombos()
{
    // Robots texts and ratings are often written by hand; the distribution and the
    // classification lists drop down as soon as one types.
    sbotc = OptionCombo(TabSheet2, tss, "sbotc", "Sbots", FData->daQuery2, "RobotText", false);
    distc = OptionCombo(TabSheet2, tss, "distc", "Distribution", FData->distr, "Disttext", true);
    sratc = OptionCombo(TabSheet2, tss, "sratc", "Rating", FData->srating, "Ratext", false);
    sclssl = OptionCombo(TabSheet2, tss, "sclssl", "Site Classification", FData->tagclass, "SiteClassText", true);
}
