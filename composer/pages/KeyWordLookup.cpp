// Page 3's keyword lookup: `daLookupDialog1` over the keyword list `daQuery1`, opened by the
// "..." button beside each keyword field.
#include "composer/MainData.h"
#include "composer/MainForm.h"
#include "composer/pages/KeyWordsCommands.h"
#include "controls/lookupdialog/LookupDialog.h"
#include "controls/lookupdialog/LookupDlg.h"
#include "data/DaQuery.h"
#include "platform/db/DataSet.h"

void TForm1::BuildKeyWordLookup()
{
    daLookupDialog1 = new TdaLookupDialog(this);
    daLookupDialog1->setObjectName(QStringLiteral("daLookupDialog1"));
    daLookupDialog1->Caption = QStringLiteral("Key Words Lookup");
    daLookupDialog1->SetLookupTable(FData->daQuery1);
    daLookupDialog1->Options = opShowOKCancel | opShowSearchBy | opFixFirstColumn | opShowStatusBar;
    daLookupDialog1->GridOptions = dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs
                                   | dgRowSelect | dgAlwaysShowSelection | dgConfirmDelete | dgCancelOnExit;
    daLookupDialog1->GridColor = Qt::white;
    daLookupDialog1->SetSelected(TStringList(QStringList{QStringLiteral("KeyWords\t255\tKeyWords")}));
    daLookupDialog1->MaxWidth = 300;
    daLookupDialog1->MaxHeight = 209;
    // On close, the chosen keyword is copied into LookupKeyWord, which KeyWordLookupClick reads
    // after Execute returns.
    daLookupDialog1->OnCloseDialog = [this](TdaLookupDlg* dialog) { daLookupDialog1CloseDialog(dialog); };
}

// Reads the lookup table's current row. An inactive or empty list leaves LookupKeyWord empty.
void TForm1::daLookupDialog1CloseDialog(TdaLookupDlg*)
{
    TDataSet* list = daLookupDialog1->GetLookupTable();
    LookupKeyWord = list && list->Active() && !list->IsEmpty()
                        ? list->FieldByName(QStringLiteral("KeyWords"))->AsString()
                        : QString();
}

// N is the slot number, 1 to 10, passed by the lookup button beside that edit.
void TForm1::KeyWordLookupClick(int N)
{
    // Cleared first, so a word left from an earlier lookup cannot be written if the dialog's close
    // step sets nothing.
    LookupKeyWord.clear();
    if (!daLookupDialog1->Execute())
        return;
    // An empty list chose nothing: the field keeps what it holds.
    TDataSet* list = daLookupDialog1->GetLookupTable();
    if (!list || list->IsEmpty())
        return;
    TDataSet* rows = KeyWordRows();
    if (!rows || !rows->Active() || rows->IsEmpty())
        return;
    // The keyword row is put into editing only when it is not already, so an insert in progress is
    // kept. The word lands in the edit buffer and is stored only when the page posts.
    if (rows->State() != dsEdit && rows->State() != dsInsert)
        rows->Edit();
    rows->FieldByName(KeyWordsCommands::KeyWordField(N))->SetAsString(LookupKeyWord);
}
