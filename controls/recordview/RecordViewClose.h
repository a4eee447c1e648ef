#pragma once
// How the record-view window may close, without a window: the close query's decision table
// and what closing does to the dataset.
#include "controls/recordview/RecordViewTypes.h"

// How the window is being closed: by OK, by Cancel, or by neither (its own close button, Esc,
// Ctrl+Enter).
enum TRvCloseMode { rvcmOK = 0, rvcmCancel = 1, rvcmNone = 2 };

enum class TRvCloseDecision {
    CloseAsOK,       // allowed, and counts as OK
    CloseAsCancel,   // allowed at once as Cancel
    Ask,             // OnCancelWarning, or "Do you wish to save your changes?" (Yes, No, Cancel)
};

// Close mode 0 is OK, so is 2 without rvoCloseIsCancel. Any other close is a cancel: allowed
// at once without rvoConfirmCancel, or when no created edit is modified and (no
// rvokAutoCancelRec or the dataset is browsing); otherwise asked.
TRvCloseDecision RecordViewCloseQuery(TRvCloseMode Mode, TdaRecordViewOptions Options,
                                      TdaRecordViewOKCancelOptions OKCancel, bool AnyEditModified,
                                      bool DataSetBrowsing);

// The answer to the question: Yes closes as OK, No as Cancel, anything else keeps the window.
enum class TRvAnswerOutcome { CloseAsOK, CloseAsCancel, KeepOpen };
TRvAnswerOutcome RecordViewAnswer(int ModalResult);

// What closing does to the dataset.
struct TRvCloseActions {
    bool CommitFocusedEdit = false;   // the focused edit hands its text to its field
    bool PostPendingEdit = false;     // the dataset posts an edit in progress
    bool CancelPendingEdit = false;   // the dataset cancels an edit in progress
};

// OK: the focused edit's text goes into its field, and with rvokAutoPostRec the edit is
// posted. Cancel never writes a control's text into a field; it cancels the edit when the
// dialog began it (the dataset was browsing when Execute started), or with
// rvokAutoCancelRec any edit in progress.
TRvCloseActions RecordViewCloseActions(bool ClosedAsOK, TdaRecordViewOKCancelOptions OKCancel,
                                       bool BrowsingAtStart, bool DataSetEditing);
