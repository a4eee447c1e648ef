/*
 * Plain layout arithmetic for the memo window: control positions from its client size, what the
 * first showing applies of the wanted bounds, and where the user-button panel and its buttons go.
 */
#include "controls/memo/MemoDlgLayout.h"

TMemoDlgPositions MemoDlgPositions(int ClientWidth, int ClientHeight, int OKWidth, int CancelWidth, bool ReadOnly,
                                   bool UserCaptions)
{
    TMemoDlgPositions p;
    // E.g. a 561 by 395 client area gives a 541 by 342 memo at (6, 6), buttons at top 359 and the
    // panel at top 350.
    const int memoWidth = ClientWidth - 20;
    const int memoHeight = ClientHeight - 53;
    p.Memo = QRect(6, 6, memoWidth, memoHeight);
    p.ButtonTop = memoHeight + 17;
    p.PanelTop = p.Memo.top() + memoHeight + 2;
    if (ReadOnly) {
        p.OKLeft = UserCaptions ? p.Memo.left() + memoWidth - OKWidth - 25
                                : p.Memo.left() + memoWidth / 2 - CancelWidth / 2;
        p.CancelShown = false;
    } else {
        // E.g. with OK 75 wide and a memo 541 wide, OK sits at 541 - 190 = 351 and Cancel at 446.
        p.OKLeft = memoWidth - 2 * (OKWidth + 20);
        p.CancelLeft = memoWidth - (OKWidth + 20);
        p.CancelShown = true;
    }
    return p;
}

TMemoDlgPlacement MemoDlgPlacement(int DlgLeft, int DlgTop)
{
    TMemoDlgPlacement p;
    if (DlgLeft > 0 || DlgTop > 0) {
        p.ApplySize = p.ApplyPosition = true;
        p.ScreenCentre = false;
    } else if (DlgLeft == 0 && DlgTop == 0) {
        p.ApplySize = true;
    }
    return p;
}

TMemoDlgUserButtons MemoDlgUserButtons(const QString& Caption1, const QString& Caption2, const QRect& Memo)
{
    TMemoDlgUserButtons b;
    if (Caption1.isEmpty() && Caption2.isEmpty())
        return b;
    b.PanelShown = true;
    int right = 0;
    if (!Caption1.isEmpty()) {
        b.Button1Shown = true;
        b.Button1Left = 10;
        right = b.Button1Left + kMemoDlgUserButtonWidth;
    }
    if (!Caption2.isEmpty()) {
        b.Button2Shown = true;
        // Button 2 alone starts at 0 + 15 = 15; after button 1 it starts at 10 + 89 + 15 = 114,
        // and the panel is then 203 + 10 = 213 wide.
        b.Button2Left = right + 15;
        right = b.Button2Left + kMemoDlgUserButtonWidth;
    }
    b.Panel = QRect(Memo.left() - 1, Memo.top() + Memo.height() + 2, right + 10, kMemoDlgUserPanelHeight);
    return b;
}
