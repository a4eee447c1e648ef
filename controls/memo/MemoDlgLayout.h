#pragma once
// Where the memo window puts its controls, as plain arithmetic over sizes (no window).
//
// Sizes are of the window's client area: Qt sizes a window by its client area, so the
// frame and caption terms the window's outer height would carry cancel out of the memo's
// height (memo height = client height - 53).
#include <QRect>
#include <QString>

// The designed look of the window and its controls.
constexpr int kMemoDlgDesignWidth = 561;
constexpr int kMemoDlgDesignHeight = 395;
constexpr int kMemoDlgUserButtonWidth = 89;
constexpr int kMemoDlgUserButtonHeight = 26;
constexpr int kMemoDlgUserPanelHeight = 41;

// ResizeControls: the memo, the OK and Cancel buttons and the user-button panel's top.
struct TMemoDlgPositions {
    QRect Memo;           // left 6, top 6
    int ButtonTop = 0;    // OK and Cancel
    int OKLeft = 0;
    int CancelLeft = 0;
    bool CancelShown = false;
    int PanelTop = 0;     // the user-button panel, when it shows
};
// ReadOnly: the memo cannot be edited (only OK shows). UserCaptions: a user button has a
// caption.
TMemoDlgPositions MemoDlgPositions(int ClientWidth, int ClientHeight, int OKWidth, int CancelWidth, bool ReadOnly,
                                   bool UserCaptions);

// What the first showing applies of the wanted bounds (DlgLeft, DlgTop, DlgWidth, DlgHeight).
struct TMemoDlgPlacement {
    bool ApplySize = false;       // width and height
    bool ApplyPosition = false;   // left and top as well
    bool ScreenCentre = true;     // placed at the screen's centre (else where the platform puts it)
};
// Left and top both 0: the size only, centred. Either positive: left, top, width and height,
// at the platform's default place. Otherwise (the grid passes -1 as the left): nothing, the
// window keeps its designed size at the screen's centre.
TMemoDlgPlacement MemoDlgPlacement(int DlgLeft, int DlgTop);

// The two optional user buttons and their panel (below the memo, at its left).
struct TMemoDlgUserButtons {
    bool PanelShown = false;
    QRect Panel;
    bool Button1Shown = false;
    int Button1Left = 0;
    bool Button2Shown = false;
    int Button2Left = 0;
};
// Only captioned buttons show: the first at left 10, each further one 15 pixels right of
// the previous one's right edge (of 0 when none is before it); the panel ends 10 pixels
// after the last.
TMemoDlgUserButtons MemoDlgUserButtons(const QString& Caption1, const QString& Caption2, const QRect& Memo);
