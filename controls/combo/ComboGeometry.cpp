/*
 * Computes combo geometry from the sizes passed in: the button panel and button from the vertical
 * scroll bar width, where they sit, the edit rectangle beside them, and the screen rectangle of
 * the open list. The functions share no state; ComboListRect takes its height from
 * ComboListHeight.
 */
#include "controls/combo/ComboGeometry.h"

#include <algorithm>

TComboButtonSizes InitialComboButtonSizes(int CXVScroll)
{
    TComboButtonSizes s;
    s.PanelWidth = std::max(CXVScroll + 4, 17);
    s.PanelHeight = 17;
    s.ButtonWidth = ComboButtonWidth(CXVScroll);
    return s;
}

int ComboButtonWidth(int CXVScroll) { return std::max(CXVScroll, 15); }

TComboButtonLayout PositionComboButton(int ClientWidth, int ClientHeight, int ButtonWidth, bool Border)
{
    TComboButtonLayout l;
    l.Panel = QRect(ClientWidth - ButtonWidth, 0, ButtonWidth, ClientHeight);
    l.Button = Border ? QRect(0, 0, ButtonWidth, ClientHeight) : QRect(0, -1, ButtonWidth, ClientHeight + 1);
    return l;
}

QRect ComboEditRect(bool Border, bool ShowButton, int PanelLeft, int ClientWidth, int ClientHeight)
{
    const int inset = Border ? 0 : 2;
    const int right = ShowButton ? PanelLeft - 2 : ClientWidth - 2;
    // A QRect built from two points includes both, so subtracting 1 makes the right edge exclusive
    // at `right` and the bottom exclusive at ClientHeight + 1.
    return QRect(QPoint(inset, inset), QPoint(right - 1, ClientHeight + 1 - 1));
}

int ComboListHeight(int ItemCount, int DropDownCount, int ItemHeight)
{
    // With fewer items than DropDownCount every item gets a row; a negative count gives just the
    // 4-pixel frame.
    const int rows = ItemCount < DropDownCount ? ItemCount : DropDownCount;
    return std::max(rows, 0) * ItemHeight + 4;
}

QRect ComboListRect(const TComboListInput& In)
{
    const QRect& c = In.Control;
    const QRect& a = In.Area;
    const int areaBottom = a.y() + a.height();
    const int areaRight = a.x() + a.width();
    // Both values are kept at least 1, so the row count below never divides by zero.
    const int dropDownCount = std::max(In.DropDownCount, 1);
    const int itemHeight = std::max(In.ItemHeight, 1);
    int height = ComboListHeight(In.ItemCount, dropDownCount, itemHeight);
    const int width = In.DropDownWidth > 0 ? In.DropDownWidth : c.width();

    const int below = c.y() + c.height() - 1;
    int y = below;
    if (y + height > areaBottom) {
        y = c.y() - height;
        if (y < a.y()) {
            // Neither below nor above: below, as many whole rows as the area leaves.
            y = below;
            // With area bottom 500, below at 440 and item height 11, (500 - 440 - 4) / 11 gives 5
            // rows, so the height is at most 59.
            const int rows = std::max((areaBottom - below - 4) / itemHeight, 1);
            height = std::min(height, rows * itemHeight + 4);
        }
    }
    int x = c.x();
    // When moved, the list's right edge ends one pixel left of the control's right edge.
    if (x + width >= areaRight)
        x = x + c.width() - width - 1;
    x = std::max(x, a.x());
    return QRect(x, y, width, height);
}
