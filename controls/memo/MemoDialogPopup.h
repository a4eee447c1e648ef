#pragma once
// TdaMemoDialogPopup: the memo dialog a memo control opens over its own field (F2 in the
// record-view dialog's memos). Owned by the memo, it takes the memo's font and, when its
// window shows, puts the window's caret where the memo's caret was.
#include "controls/memo/MemoDialog.h"

class QWidget;

class TdaMemoDialogPopup : public TdaMemoDialog {
    Q_OBJECT
public:
    explicit TdaMemoDialogPopup(QWidget* Memo);

    // The memo's caret (a position in its text) when the dialog was asked for.
    int CaretPosition = 0;

    void DoInitDialog() override;
};
