#pragma once
// The combo controls' geometry as pure functions: the button panel and its button, the
// edit's formatting rectangle beside them, and where the open list goes on the screen.
#include <QRect>

// Sizes of the button panel and its button when the combo is made: the panel
// max(SM_CXVSCROLL + 4, 17) wide and 17 high, the button max(SM_CXVSCROLL, 15) wide.
struct TComboButtonSizes {
    int PanelWidth = 0;
    int PanelHeight = 0;
    int ButtonWidth = 0;
};
TComboButtonSizes InitialComboButtonSizes(int CXVScroll);
// The button's width at every layout: max(SM_CXVSCROLL, 15).
int ComboButtonWidth(int CXVScroll);

// The panel at the right edge of the client area (client coordinates), as wide as the
// button and as high as the client area; the button inside it (panel coordinates) fills
// it, reaching one pixel above it when the combo has no border.
struct TComboButtonLayout {
    QRect Panel;
    QRect Button;
};
TComboButtonLayout PositionComboButton(int ClientWidth, int ClientHeight, int ButtonWidth, bool Border);

// The edit's formatting rectangle (client coordinates, exclusive right and bottom): left
// and top 2 without a border, 0 with one; the right edge 2 pixels left of the panel when
// the button shows, else client width - 2; the bottom client height + 1.
QRect ComboEditRect(bool Border, bool ShowButton, int PanelLeft, int ClientWidth, int ClientHeight);

// The open list's height: every item plus 4 when there are fewer than DropDownCount,
// else DropDownCount rows plus 4.
int ComboListHeight(int ItemCount, int DropDownCount, int ItemHeight);

struct TComboListInput {
    QRect Control;          // the control on the screen
    int ItemCount = 0;
    int DropDownCount = 8;
    int ItemHeight = 11;
    int DropDownWidth = 0;  // 0: the control's width
    QRect Area;             // the screen's available area
};
// The list on the screen: below the control, overlapping its bottom edge by one pixel;
// above it when it would pass the area's bottom; right-aligned with the control when it
// would reach the area's right edge. A list that fits neither below nor above opens below
// with its height cut to the room there (whole rows, at least one). Never left of the area.
QRect ComboListRect(const TComboListInput& In);
