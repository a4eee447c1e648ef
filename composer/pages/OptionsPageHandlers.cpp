// The commands of pages "4. Options" and "5. Other": save, defaults, Clear All, "Safe for
// Kids", Read Html and the page moves. The work is in OptionsCommands.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/OptionsCommands.h"
#include "composer/reader/ReadHtmlCommand.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/lookup/DBLookupCombo.h"
#include "platform/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// The values are read from the controls, not the dataset, so typed but unposted text is also
// written as defaults. The bulletin edits are not read.
TOptionTexts TForm1::OptionTexts() const
{
    // The option combos' values as the combos hold them (a typed text included).
    TOptionTexts t;
    t.Generator = daDBEdit3->Text();
    t.Robots = sbotc->GetLookupValue();
    t.Rating = sratc->GetLookupValue();
    t.Distribution = distc->GetLookupValue();
    t.Classification = sclssl->GetLookupValue();
    t.Copyright = daDBEdit4->Text();
    t.Author = daDBEdit5->Text();
    t.Language = daDBEdit8->Text();
    t.Replyto = daDBEdit1->Text();
    t.Refresh = daDBEdit2->Text();
    t.Expires = daDBEdit9->Text();
    t.Link = daDBEdit13->Text();
    t.Rel = daDBEdit14->Text();
    t.Rsac = daDBEdit10->Text();
    t.Ssurf = daDBEdit11->Text();
    t.Weburbia = daDBEdit12->Text();
    return t;
}

void TForm1::TabSheet2Enter()
{
    if (FData->IsOpen()) {
        TDataSet* settings = SettingRows();
        // Editing starts only on an existing row that is being browsed. An empty dataset has no
        // row to edit, and an edit or insert already in progress keeps its buffer.
        if (settings && settings->Active() && !settings->IsEmpty() && settings->State() == dsBrowse)
            settings->Edit();
    }
    SetStatus(3, QStringLiteral("Please select your options"));
}

void TForm1::TabSheet3Enter()
{
    // The Custom button is enabled only while TabSheet6 is hidden.
    SpeedButton10->setEnabled(!PageControl1->isTabVisible(PageControl1->indexOf(TabSheet6)));
    SetStatus(3, QStringLiteral("Add PICS and Other tags"));
}

void TForm1::SaveOptionsPage()
{
    FData->RequireOpen();
    // With several files selected nothing is posted here; the working set keeps the typed values.
    if (!MultipleFiles())
        OptionsCommands::PostOptionsPage(*FData->tssq);
}

void TForm1::saveoptClick()
{
    SaveOptionsPage();
    // The page moves only after the save returns. If posting throws, the move is skipped and page
    // 4 stays in view.
    PageControl1->setCurrentWidget(TabSheet3);
}

void TForm1::wdefoptClick()
{
    FData->RequireOpen();
    // The result is ignored here because WriteOptionDefaults shows each failure itself.
    OptionsCommands::WriteOptionDefaults(*FData, CurrentSite, OptionTexts());
}

void TForm1::ldefoptClick()
{
    FData->RequireOpen();
    // SettingRows is used here, so with several files selected the defaults go into the working
    // set; SaveOptionsPage, by contrast, posts tssq directly.
    OptionsCommands::LoadOptionDefaults(*FData, CurrentSite, *SettingRows());
}

void TForm1::rhtmloptClick()
{
    FData->RequireOpen();
    ReadPageTags(TReadHtmlKind::Options);
}

void TForm1::SpeedButton7Click()
{
    if (TDataSet* settings = SettingRows(); settings && settings->Active())
        OptionsCommands::ClearOptionsPage(*settings);
    // The combos are reset even when no active settings dataset exists.
    for (TdaDBLookupCombo* combo : {sbotc, distc, sratc, sclssl})
        combo->SetLookupValue(QString());
}

void TForm1::SpeedButton5Click()
{
    if (TDataSet* settings = SettingRows(); settings && settings->Active())
        OptionsCommands::ClearOtherPage(*settings);
    Edit2->clear();
    CheckBox1->setChecked(false);
}

void TForm1::Button11Click()
{
    FData->RequireOpen();
    OptionsCommands::SetSafeForKids(*SettingRows());
}

void TForm1::SpeedButton6Click() { PageControl1->setCurrentWidget(TabSheet5); }

void TForm1::SpeedButton10Click()
{
    // When the custom tab is hidden, the click does nothing.
    if (PageControl1->isTabVisible(PageControl1->indexOf(CustomTab)))
        PageControl1->setCurrentWidget(CustomTab);
}
