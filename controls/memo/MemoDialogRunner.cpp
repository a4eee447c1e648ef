#include "controls/memo/MemoDialogRunner.h"
#include "controls/ControlFactory.h"
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoDlg.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <QWidget>
#include <memory>

void RunMemoDialogRequest(const TMemoDialogRequest& Request)
{
    auto dialog = std::make_unique<TdaMemoDialog>(Request.Memo);
    dialog->SetDataSource(Request.DataSource);
    dialog->SetDataField(Request.DataField);
    dialog->SetCaption(Request.Caption);
    if (Request.Memo)
        dialog->SetFont(Request.Memo->font());
    TdaMemoAttributes attributes = dialog->MemoAttributes();
    if (Request.ViewOnly)
        attributes |= mViewOnly;
    dialog->SetMemoAttributes(attributes);
    const int caret = Request.CaretPosition;
    dialog->OnInitDialog = [caret](TdaMemoDlg* form) {
        QTextCursor cursor = form->Memo->textCursor();
        cursor.setPosition(std::clamp(caret, 0, int(form->Memo->toPlainText().size())));
        form->Memo->setTextCursor(cursor);
    };
    dialog->Execute();
}
