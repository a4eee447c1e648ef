/*
 * Turns closing the record-view window into decisions that need no window. RecordViewCloseQuery
 * says whether a close is allowed and counts as OK or Cancel. RecordViewAnswer maps the answer to
 * the Yes/No/Cancel question, and RecordViewCloseActions says what the dataset then does. The
 * form's TryClose calls them in that order.
 */
#include "controls/recordview/RecordViewClose.h"

#include "platform/Services.h"

TRvCloseDecision RecordViewCloseQuery(TRvCloseMode Mode, TdaRecordViewOptions Options,
                                      TdaRecordViewOKCancelOptions OKCancel, bool AnyEditModified,
                                      bool DataSetBrowsing)
{
    if (Mode == rvcmOK || (Mode == rvcmNone && !Options.Contains(rvoCloseIsCancel)))
        return TRvCloseDecision::CloseAsOK;
    if (!Options.Contains(rvoConfirmCancel))
        return TRvCloseDecision::CloseAsCancel;
    // A cancel with no modified edit closes at once unless rvokAutoCancelRec is set and the
    // dataset is editing. In that case it asks, because the cancel would discard the edit in
    // progress.
    if (!AnyEditModified && (!OKCancel.Contains(rvokAutoCancelRec) || DataSetBrowsing))
        return TRvCloseDecision::CloseAsCancel;
    return TRvCloseDecision::Ask;
}

TRvAnswerOutcome RecordViewAnswer(int ModalResult)
{
    if (ModalResult == mrYes)
        return TRvAnswerOutcome::CloseAsOK;
    if (ModalResult == mrNo)
        return TRvAnswerOutcome::CloseAsCancel;
    return TRvAnswerOutcome::KeepOpen;
}

TRvCloseActions RecordViewCloseActions(bool ClosedAsOK, TdaRecordViewOKCancelOptions OKCancel,
                                       bool BrowsingAtStart, bool DataSetEditing)
{
    TRvCloseActions a;
    if (ClosedAsOK) {
        a.CommitFocusedEdit = true;
        // Posting needs both the option and an edit in progress. In browse state there is nothing
        // to post.
        a.PostPendingEdit = OKCancel.Contains(rvokAutoPostRec) && DataSetEditing;
    } else {
        // With no edit in progress nothing is cancelled. Otherwise it is cancelled when the dialog
        // began it or when rvokAutoCancelRec is set.
        a.CancelPendingEdit = DataSetEditing && (BrowsingAtStart || OKCancel.Contains(rvokAutoCancelRec));
    }
    return a;
}
