/*
 * A memo dialog opened from a memo control: it takes that memo's font and, once its window shows,
 * moves the window's caret before the usual init event fires.
 */
#include "controls/memo/MemoDialogPopup.h"
#include "controls/memo/MemoDlg.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>
#include <algorithm>

TdaMemoDialogPopup::TdaMemoDialogPopup(QWidget* Memo) : TdaMemoDialog(Memo)
{
    if (Memo)
        SetFont(Memo->font());
}

void TdaMemoDialogPopup::DoInitDialog()
{
    if (TdaMemoDlg* form = Dialog()) {
        QTextCursor cursor = form->Memo->textCursor();
        // The caret is clamped to the loaded text, so a saved position of 50 in a 20-character
        // text lands at 20.
        cursor.setPosition(std::clamp(CaretPosition, 0, int(form->Memo->toPlainText().size())));
        form->Memo->setTextCursor(cursor);
    }
    TdaMemoDialog::DoInitDialog();
}
