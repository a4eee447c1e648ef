/*
 * Overrides three key hooks of the data-aware edit and hands every other key to it.
 */
#include "spell/DBEnterEdit.h"
#include "platform/widgets/VirtualKeys.h"

namespace {
QString UpperAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return text;
}
}

bool TDBEnterEdit::WantsKey(int Key, TShiftState Shift)
{
    // Enter stays with the edit (it moves the focus), never reaching a default button.
    if (Key == VK_RETURN)
        return true;
    return TDBEdit::WantsKey(Key, Shift);
}

void TDBEnterEdit::KeyDown(int& Key, TShiftState Shift)
{
    if ((Key == VK_UP || Key == VK_DOWN) && (Shift & ssCtrl)) {
        // The key is consumed even when the text is already in capitals or cannot be edited; only
        // a to z change.
        Key = 0;
        const QString upper = UpperAscii(Text());
        if (upper == Text() || !EditCanModify() || ReadOnly())
            return;
        const int start = SelStart();
        const int length = SelLength();
        // The selection is put back after the new text, and the edit is marked modified so the
        // change counts as an edit of the field.
        SetText(upper);
        SetSel(start, length);
        MarkModified(true);
        return;
    }
    TDBEdit::KeyDown(Key, Shift);
}

void TDBEnterEdit::KeyPress(QChar& Key)
{
    if (Key == QChar(13)) {
        Key = QChar();
        if (window() != this)
            focusNextChild();
        return;
    }
    TDBEdit::KeyPress(Key);
}
