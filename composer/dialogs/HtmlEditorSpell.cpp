// The HTML editor's spell check: the main window's checker over the page source.
#include "composer/dialogs/HtmlEditorForm.h"
#include "spell/SpellDlg.h"

#include <QAction>
#include <QPlainTextEdit>

void TForm4::SetSpellChecker(TSpellDlg* checker)
{
    FSpellDlg = checker;
    CheckSpelling1->setEnabled(checker != nullptr);
}

TSpellDlg* TForm4::SpellChecker() const { return FSpellDlg; }

void TForm4::CheckSpelling1Click()
{
    if (!FSpellDlg)
        return;
    if (FSpellDlg->IsRunning()) {
        FSpellDlg->CheckEdit(RichEdit1);   // refused with a beep: the running check goes on
        return;
    }
    FSpellDlg->CheckEdit(RichEdit1);
    SetStatus(QStringLiteral("Spell Check Completed"));
}
