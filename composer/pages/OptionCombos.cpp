// The lookup combos of page "4. Options": the robots, distribution, rating and
// classification choices, each bound to its field of the file's tag settings (`tss`) and
// offering the rows of its lookup list. They take the places the page keeps beside their
// labels.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "controls/lookup/DBLookupCombo.h"
#include "data/DaDataSource.h"
#include "platform/StringList.h"

#include <QLayout>

namespace {

// One column titled as the page labels the choice, with row lines; the lookup list's own
// fields are left as they are (the table editor shows the same queries).
TdaDBLookupCombo* OptionCombo(QWidget* page, TdaDataSource* source, const char* name, const char* field,
                              TDataSet* list, const char* listField, const QString& title, bool autoDropDown)
{
    QWidget* place = page->findChild<QWidget*>(QString::fromLatin1(name) + QStringLiteral("Place"));
    auto* combo = new TdaDBLookupCombo(place);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetUseTFields(false);
    TStringList columns;
    columns.Add(QString::fromLatin1(listField) + QStringLiteral("\t30\t") + title);
    combo->SetSelected(columns);
    combo->SetOptions(loRowLines | loTitles);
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
    sbotc = OptionCombo(TabSheet2, tss, "sbotc", "Sbots", FData->daQuery2, "RobotText", QStringLiteral("S-BOTS"), false);
    distc = OptionCombo(TabSheet2, tss, "distc", "Distribution", FData->distr, "Disttext", QStringLiteral("Distribution"),
                        true);
    sratc = OptionCombo(TabSheet2, tss, "sratc", "Rating", FData->srating, "Ratext", QStringLiteral("Rating"), false);
    sclssl = OptionCombo(TabSheet2, tss, "sclssl", "Site Classification", FData->tagclass, "SiteClassText",
                         QStringLiteral("Classification"), true);
}
