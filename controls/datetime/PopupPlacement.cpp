/*
 * Works only on integers and rectangles passed in, with no widget access.
 */
#include "controls/datetime/PopupPlacement.h"

QSize PopupCalendarSize(const QSize& minimum, int popupWidth, int popupHeight)
{
    // Zero means no wanted size; e.g. a minimum of 200×150 and a wanted 0×180 gives 200×180.
    return QSize(popupWidth != 0 && popupWidth >= minimum.width() ? popupWidth : minimum.width(),
                 popupHeight != 0 && popupHeight >= minimum.height() ? popupHeight : minimum.height());
}

QRect PopupCalendarRect(const QRect& picker, const QSize& size, const QRect& workArea, int screenWidth,
                        TdaDTCalAlignment alignment, int buttonWidth)
{
    const int px = picker.x(), py = picker.y(), pw = picker.width(), ph = picker.height();
    const int w = size.width(), h = size.height();
    const int workBottom = workArea.y() + workArea.height();
    // py + ph - 1 puts the popup's top on the picker's last row. The popup moves above only when
    // py - h stays positive; otherwise it stays below even past the work area.
    int y = py + ph - 1;
    if (y + h > workBottom && py - h > 0)
        y = py - h;
    int x;
    switch (alignment) {
    case dadtaRight:
        x = px + w < screenWidth ? px + pw - buttonWidth - w - 1 : px + pw - w - 1;
        break;
    case dadtaCenter:
        x = px + (pw - w - buttonWidth - 1) / 2;
        if (px + w >= screenWidth)
            x = px + pw - w - 1;
        break;
    case dadtaLeft:
    default:
        x = px;
        if (x + w >= screenWidth)
            x = px + pw - w - 1;
        break;
    }
    // Every x is shifted one pixel right. For example, right alignment with px 100, pw 120, w 200
    // and button 18 gives x = 1, so the popup covers 2 to 201 and ends next to the button at 202.
    return QRect(x + 1, y, w, h);
}
