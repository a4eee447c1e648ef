#pragma once
// The memo dialog as the runner behind MemoDialog() (ControlFactory.h): a memo control's F2
// (the record-view dialog's memos) opens the field in a TdaMemoDialog owned by that control,
// with its font and caret.
struct TMemoDialogRequest;

void RunMemoDialogRequest(const TMemoDialogRequest& Request);
