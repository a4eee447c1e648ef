/*
 * Maps a key and its shift state to a grid action from the options and facts alone. Ctrl
 * combinations are settled first and never reach the plain-key table, so Ctrl+Tab or Ctrl+Insert
 * give None.
 */
#include "controls/grid/GridKeyMap.h"

TGridKeyAction GridKeyAction(int Key, TShiftState Shift, const TGridKeyFacts& f)
{
    using A = TGridKeyAction;
    const bool rowSelect = f.Options & dgRowSelect;
    if (Shift & ssCtrl) {
        switch (Key) {
        case VK_UP:
        case VK_PRIOR: return A::FirstVisibleRecord;
        case VK_DOWN:
        case VK_NEXT: return A::LastVisibleRecord;
        case VK_END: return A::LastRecord;
        case VK_HOME: return A::FirstRecord;
        case VK_LEFT: return A::FirstColumn;
        case VK_RIGHT: return A::LastColumn;
        case VK_DELETE:
            // Swallowed whether or not the record may go.
            if ((f.KeyOptions & dgAllowDelete) && !f.ReadOnly && f.CanModify && (f.Options & dgEditing))
                return (f.Options & dgConfirmDelete) ? A::DeleteRecordAsk : A::DeleteRecord;
            return A::Swallow;
        default: return A::None;
        }
    }
    switch (Key) {
    case VK_TAB:
        // Alt+Tab passes on to the window.
        if (Shift & ssAlt)
            return A::None;
        return (Shift & ssShift) ? A::MoveFieldBackward : A::MoveFieldForward;
    case VK_RETURN:
        // Enter moves between fields only with dgEnterToTab; otherwise the key passes on.
        if (!(f.KeyOptions & dgEnterToTab))
            return A::None;
        return (Shift & ssShift) ? A::MoveFieldBackward : A::MoveFieldForward;
    case VK_ESCAPE: return A::Reset;
    case VK_PRIOR: return A::PageUp;
    case VK_NEXT: return A::PageDown;
    // With one field or whole-row selection there is no column to move to, so End and Home move
    // records instead.
    case VK_END: return (f.FieldCount == 1 || rowSelect) ? A::LastRecord : A::LastColumn;
    case VK_HOME: return (f.FieldCount == 1 || rowSelect) ? A::FirstRecord : A::FirstColumn;
    case VK_LEFT: return rowSelect ? A::PriorRow : A::PriorColumn;
    case VK_RIGHT: return rowSelect ? A::NextRow : A::NextColumn;
    case VK_UP: return A::PriorRow;
    case VK_DOWN: return A::NextRow;
    case VK_INSERT:
        // Insert is swallowed when a record may not be inserted, so nothing else sees the key.
        if (!f.ReadOnly && f.CanModify && (f.Options & dgEditing) && (f.KeyOptions & dgAllowInsert))
            return A::InsertRecord;
        return A::Swallow;
    case VK_F2:
        // F2 opens the in-place editor only for a field that is not a blob and is not edited by a
        // cell control.
        return (f.HasField && !f.FieldIsBlob && !f.UsesCellControl) ? A::ShowEditor : A::Swallow;
    default: return A::None;
    }
}
