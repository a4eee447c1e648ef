// The memo window's arithmetic: where ResizeControls puts the memo and the buttons, what the
// first showing applies of DlgLeft / DlgTop, and the user buttons' panel.
#include "controls/memo/MemoDlgLayout.h"

#include <gtest/gtest.h>

TEST(MemoDlgLayout, ResizeControlsPlacesMemoAndButtons)
{
    struct Case {
        const char* what;
        int w, h;
        bool readOnly, userCaptions;
        QRect memo;
        int buttonTop, okLeft, cancelLeft;
        bool cancelShown;
    } cases[] = {
        // Editable: OK and Cancel at the right, left of the memo's right edge.
        {"editable", 561, 396, false, false, QRect(6, 6, 541, 343), 360, 541 - 2 * 97, 541 - 97, true},
        {"editable with user captions", 561, 396, false, true, QRect(6, 6, 541, 343), 360, 347, 444, true},
        // Read-only without user buttons: OK centred under the memo.
        {"view-only", 561, 396, true, false, QRect(6, 6, 541, 343), 360, 6 + 270 - 38, 0, false},
        // Read-only with user buttons: OK at the right.
        {"view-only with user captions", 561, 396, true, true, QRect(6, 6, 541, 343), 360, 6 + 541 - 77 - 25, 0, false},
        {"small window", 200, 120, false, false, QRect(6, 6, 180, 67), 84, 180 - 194, 180 - 97, true},
    };
    for (const Case& c : cases) {
        const TMemoDlgPositions p = MemoDlgPositions(c.w, c.h, 77, 77, c.readOnly, c.userCaptions);
        EXPECT_EQ(p.Memo, c.memo) << c.what;
        EXPECT_EQ(p.ButtonTop, c.buttonTop) << c.what;
        EXPECT_EQ(p.OKLeft, c.okLeft) << c.what;
        if (c.cancelShown)
            EXPECT_EQ(p.CancelLeft, c.cancelLeft) << c.what;
        EXPECT_EQ(p.CancelShown, c.cancelShown) << c.what;
        EXPECT_EQ(p.PanelTop, c.memo.top() + c.memo.height() + 2) << c.what;
    }
}

TEST(MemoDlgLayout, PlacementFollowsDlgLeftAndTop)
{
    struct Case {
        int left, top;
        bool size, position, centre;
    } cases[] = {
        {0, 0, true, false, true},     // size only, centred
        {20, 0, true, true, false},    // a positive left: bounds, platform's place
        {0, 30, true, true, false},
        {-1, 30, true, true, false},   // a positive top counts even with the grid's -1
        {-1, 0, false, false, true},   // the grid's -1: the designed size, centred
        {-5, -5, false, false, true},
    };
    for (const Case& c : cases) {
        const TMemoDlgPlacement p = MemoDlgPlacement(c.left, c.top);
        EXPECT_EQ(p.ApplySize, c.size) << c.left << "," << c.top;
        EXPECT_EQ(p.ApplyPosition, c.position) << c.left << "," << c.top;
        EXPECT_EQ(p.ScreenCentre, c.centre) << c.left << "," << c.top;
    }
}

TEST(MemoDlgLayout, UserButtonsAndTheirPanel)
{
    const QRect memo(6, 6, 541, 343);
    const TMemoDlgUserButtons none = MemoDlgUserButtons(QString(), QString(), memo);
    EXPECT_FALSE(none.PanelShown);

    // Only the second captioned: 15 pixels right of 0, the panel 15 + 89 + 10 wide.
    const TMemoDlgUserButtons second = MemoDlgUserButtons(QString(), QStringLiteral("Two"), memo);
    EXPECT_TRUE(second.PanelShown);
    EXPECT_FALSE(second.Button1Shown);
    EXPECT_TRUE(second.Button2Shown);
    EXPECT_EQ(second.Button2Left, 15);
    EXPECT_EQ(second.Panel, QRect(5, 351, 114, 41));

    const TMemoDlgUserButtons first = MemoDlgUserButtons(QStringLiteral("One"), QString(), memo);
    EXPECT_EQ(first.Button1Left, 10);
    EXPECT_FALSE(first.Button2Shown);
    EXPECT_EQ(first.Panel.width(), 109);

    const TMemoDlgUserButtons both = MemoDlgUserButtons(QStringLiteral("One"), QStringLiteral("Two"), memo);
    EXPECT_EQ(both.Button1Left, 10);
    EXPECT_EQ(both.Button2Left, 114);
    EXPECT_EQ(both.Panel.width(), 213);
}
