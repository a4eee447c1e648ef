// The main window's spell checker: the checker of the description and of the HTML editor.
#include "composer/MainForm.h"
#include "spell/SpellDlg.h"

// Makes the checker a child of the main window and configures it once: English dictionary and
// labels from brevin.dct, the user's words in CUSTOM.DCT, auto-corrections from autofix.txt, at
// most 15 suggestions, and HTML support turned on.
void TForm1::BuildSpellChecker()
{
    SpellDlg1 = new TSpellDlg(this);
    SpellDlg1->SetName(QStringLiteral("SpellDlg1"));
    SpellDlg1->SetDictionaryPath(QStringLiteral("APPLICATIONPATH"));
    SpellDlg1->SetDictionaryName(QStringLiteral("brevin.dct"));
    SpellDlg1->SetUserDictionary(QStringLiteral("CUSTOM.DCT"));
    SpellDlg1->SetAutoCorrectList(QStringLiteral("autofix.txt"));
    SpellDlg1->SetDictionaryType(lgEnglish);
    SpellDlg1->SetLabelLanguage(lgEnglish);
    SpellDlg1->SetDialogStyle(dtMSWord);
    SpellDlg1->SetSuggestions(15);
    SpellDlg1->SetSupportHTML(true);
    SpellDlg1->SetAccentIcons(acSpanish);
    SpellDlg1->SetAutoShift(true);
    SpellDlg1->SetAutoSuggest(true);
    SpellDlg1->SetConfirmAdd(true);
    SpellDlg1->SetShowCompletedDialog(true);
}
