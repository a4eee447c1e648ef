// The combo box's keys: the open list's keys, completion, first-letter cycling, opening on
// typing and clearing.
#include "controls/combo/ComboItems.h"
#include "controls/combo/DBComboBox.h"
#include "controls/combo/PopupListbox.h"
#include "controls/edits/HostGrid.h"

#include "data/KeyHelpers.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/KeyDispatch.h"

#include <QKeyEvent>

bool TdaDBComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // The character of the key about to be dispatched: an open list types it even when the
    // key goes no further than KeyDown.
    if (watched == EditWidget() && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        FKeyChar = KeyCharFromQt(k->key(), k->modifiers(), k->text());
    }
    return TdaDBCustomCombo::eventFilter(watched, event);
}

// With the list open, a key the combo keys leave goes on to the list: characters type its
// prefix, arrows and page keys move its selection (and go no further). End, Home, Left and
// Right stay with the edit; so does every key typed with Shift.
bool TdaDBComboBox::ForwardKeyToList(int& Key, TShiftState Shift)
{
    if (!FOpen || (Shift & ssShift) || Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT)
        return false;
    if (HandleDropDownKeys(Key, Shift))
        return true;
    if (Key == VK_TAB) {
        CloseUp(true);
        return false;
    }
    const ushort ch = FKeyChar.unicode();
    if (ch == 8 || ch == 27 || (ch >= 32 && ch <= 255)) {
        FPopup->KeyPress(FKeyChar);
        return false;
    }
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT) {
        const int count = FPopup->Count();
        if (count > 0) {
            const int page = std::max(FDropDownCount - 1, 1);
            int i = FPopup->ItemIndex();
            switch (Key) {
            case VK_UP: i = i < 0 ? 0 : i - 1; break;
            case VK_DOWN: i = i + 1; break;
            case VK_PRIOR: i = i < 0 ? 0 : i - page; break;
            default: i = i < 0 ? page : i + page; break;
            }
            FPopup->SetItemIndex(std::clamp(i, 0, count - 1));
        }
        // The arrows move the list only; so do the page keys (they would move a host grid's
        // record under the open list).
        Key = 0;
        return true;
    }
    return false;
}

void TdaDBComboBox::KeyDown(int& Key, TShiftState Shift)
{
    const bool used = ForwardKeyToList(Key, Shift);
    FKeyChar = QChar();
    if (used || Key == 0)
        return;
    IHostGrid* grid = HostGrid();
    const bool inDataGrid = grid && grid->IsDataGrid();
    const bool alt = (Shift & ssAlt) != 0;

    if (!FOpen && FStyle == csDropDownList && !FShowMatchText && !alt) {
        if ((Key == VK_UP || Key == VK_DOWN) && !inDataGrid) {
            // Previous and next item, closed.
            const int next = FItemIndex + (Key == VK_UP ? -1 : 1);
            if (next >= 0 && next < FItems.Count())
                ChooseItem(next, true);
            Key = 0;
            return;
        }
        if (IsTextEditKey(Key)) {
            const int found = NextItemByFirstLetter(FItems, CycleCharOfKey(Key), FItemIndex);
            if (found >= 0)
                ChooseItem(found, true);
        }
    }
    if (!FOpen && FAutoDropDown && IsTextEditKey(Key) && Key != VK_BACK && Key != VK_DELETE && !alt) {
        FDroppingByTyping = true;
        try {
            DropDown();
        } catch (...) {
            FDroppingByTyping = false;
            throw;
        }
        FDroppingByTyping = false;
    }
    if (FOpen && FFreshDrop && IsTextEditKey(Key) && (FStyle != csDropDown || FAutoDropDown)) {
        FFreshDrop = false;
        if (!Field() || EditCanModify())
            SetText(QString());
    } else if (FOpen && IsTextEditKey(Key)) {
        FFreshDrop = false;
    }
    TdaDBCustomCombo::KeyDown(Key, Shift);
}

void TdaDBComboBox::KeyPress(QChar& Key)
{
    const ushort k = Key.unicode();
    if (FShowMatchText && k >= 32 && k <= 254) {
        const QString text = Text();
        const QString predicted = PredictTypedText(text, SelStart(), SelLength(), Key);
        const int selEnd = SelStart() + SelLength();
        if (predicted != text && selEnd >= int(text.size()) - 1) {
            const int found = FItemSearch.FindPrefix(FItems, predicted, FItemIndex < 0 ? 0 : FItemIndex);
            if (found >= 0) {
                if (ChooseItem(found, false)) {
                    const int length = int(Text().size());
                    SetSel(int(predicted.size()), length - int(predicted.size()));
                }
                Key = QChar();
                return;
            }
            if (FStyle == csDropDownList || FOpen) {
                Key = QChar();
                return;
            }
        }
    }
    if (FMapList) {
        // Dates are not completed in a mapped list; Enter goes no further.
        const bool autoFill = AutoFillDate();
        SetAutoFillDate(false);
        try {
            TdaDBCustomCombo::KeyPress(Key);
        } catch (...) {
            SetAutoFillDate(autoFill);
            throw;
        }
        SetAutoFillDate(autoFill);
        if (Key == QChar(13))
            Key = QChar();
        return;
    }
    TdaDBCustomCombo::KeyPress(Key);
}

void TdaDBComboBox::KeyUp(int& Key, TShiftState Shift)
{
    if (FAllowClearKey && (Key == VK_DELETE || Key == VK_BACK)) {
        if (FOpen) {
            if (Text().isEmpty())
                SetItemIndex(-1);
        } else if (FStyle == csDropDownList && !FShowMatchText) {
            if (!Field() || EditCanModify()) {
                SetText(QString());
                SetItemIndex(-1);
                MarkModified(true);
            }
        }
    }
    TdaDBCustomCombo::KeyUp(Key, Shift);
}
