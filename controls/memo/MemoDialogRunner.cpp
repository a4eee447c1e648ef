/*
 * Turns a memo request into a popup memo dialog owned by the request's memo, copies the binding,
 * caption, view-only flag and caret onto it, and runs it; the dialog lives only for this call.
 */
#include "controls/memo/MemoDialogRunner.h"
#include "controls/ControlFactory.h"
#include "controls/memo/MemoDialogPopup.h"
#include "controls/memo/MemoDlg.h"

#include <memory>

void RunMemoDialogRequest(const TMemoDialogRequest& Request)
{
    auto dialog = std::make_unique<TdaMemoDialogPopup>(Request.Memo);
    dialog->SetDataSource(Request.DataSource);
    dialog->SetDataField(Request.DataField);
    dialog->SetCaption(Request.Caption);
    TdaMemoAttributes attributes = dialog->MemoAttributes();
    // mViewOnly is added to the current attributes, so the default sizeable and word-wrap bits
    // stay.
    if (Request.ViewOnly)
        attributes |= mViewOnly;
    dialog->SetMemoAttributes(attributes);
    dialog->CaretPosition = Request.CaretPosition;
    dialog->Execute();
}
