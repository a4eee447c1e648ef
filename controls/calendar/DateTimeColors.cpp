/*
 * Holds the calendar's six colours in an array indexed by the slot constants, starting from system
 * colours and white. Every write goes through SetColorAtIndex, which ignores indices outside 0..5
 * and repaints the owner while it still exists.
 */
#include "controls/calendar/DateTimeColors.h"

#include "platform/Exception.h"
#include "platform/widgets/SystemColors.h"

TdaDateTimeColors::TdaDateTimeColors(QWidget* owner) : FOwner(owner)
{
    FColors[BackColorIndex] = SysColor(TSysColor::clWindow);
    FColors[TextColorIndex] = SysColor(TSysColor::clWindowText);
    FColors[TitleBackColorIndex] = SysColor(TSysColor::clActiveCaption);
    FColors[TitleTextColorIndex] = QColor(Qt::white);
    FColors[MonthBackColorIndex] = QColor(Qt::white);
    // The inactive caption's text is white in the palettes here, which would hide the
    // neighbouring months' days on the white month; their grey stands in for it.
    FColors[TrailingTextColorIndex] = SysColor(TSysColor::clGrayText);
}

QColor TdaDateTimeColors::ColorAtIndex(int index) const
{
    // An index out of range gives an invalid QColor.
    return index >= 0 && index < ColorCount ? FColors[size_t(index)] : QColor();
}

void TdaDateTimeColors::SetColorAtIndex(int index, const QColor& color)
{
    if (index < 0 || index >= ColorCount)
        return;
    FColors[size_t(index)] = color;
    if (FOwner)
        FOwner->update();
}

void TdaDateTimeColors::ApplyColors()
{
    // Each colour is written back unchanged, so the only effect is the owner's repaint.
    for (int i = 0; i < ColorCount; ++i)
        SetColorAtIndex(i, FColors[size_t(i)]);
}

void TdaDateTimeColors::Assign(const TdaDateTimeColors* source)
{
    if (!source)
        throw EConvertError(QStringLiteral("Cannot assign a nil to a TdaDateTimeColors"));
    // Assigning an object to itself changes nothing and repaints nothing.
    if (source == this)
        return;
    // Each copied colour goes through SetColorAtIndex, so the owner repaints once per colour.
    for (int i = TextColorIndex; i < ColorCount; ++i)
        SetColorAtIndex(i, source->FColors[size_t(i)]);
}
