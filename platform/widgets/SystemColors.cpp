/*
 * Maps each system colour to a palette group and role, reads it from a given palette or from the
 * application's palette, and converts colours to and from COLORREF numbers.
 */
#include "platform/widgets/SystemColors.h"

#include <QGuiApplication>

TSysColorRole SysColorRole(TSysColor color)
{
    using enum TSysColor;
    // Current makes a colour follow the palette's current group at the time it is read; grey text
    // and the caption colours read fixed groups instead.
    switch (color) {
    case clWindow: return {QPalette::Current, QPalette::Base};
    case clWindowText: return {QPalette::Current, QPalette::Text};
    case clWindowFrame: return {QPalette::Current, QPalette::Shadow};
    case clBtnFace: return {QPalette::Current, QPalette::Button};
    case clBtnText: return {QPalette::Current, QPalette::ButtonText};
    case clBtnShadow: return {QPalette::Current, QPalette::Dark};
    case clBtnHighlight: return {QPalette::Current, QPalette::Light};
    case cl3DLight: return {QPalette::Current, QPalette::Midlight};
    case cl3DDkShadow: return {QPalette::Current, QPalette::Shadow};
    case clHighlight: return {QPalette::Current, QPalette::Highlight};
    case clHighlightText: return {QPalette::Current, QPalette::HighlightedText};
    case clGrayText: return {QPalette::Disabled, QPalette::Text};
    case clInactiveCaption: return {QPalette::Disabled, QPalette::Text};
    case clInactiveCaptionText: return {QPalette::Inactive, QPalette::HighlightedText};
    case clActiveCaption: return {QPalette::Active, QPalette::Highlight};
    case clInactiveBorder: return {QPalette::Current, QPalette::Window};
    case clInfoBk: return {QPalette::Current, QPalette::ToolTipBase};
    case clInfoText: return {QPalette::Current, QPalette::ToolTipText};
    case clMenu: return {QPalette::Current, QPalette::Window};
    case clMenuText: return {QPalette::Current, QPalette::WindowText};
    }
    // A value outside the enumerators falls back to the button face role.
    return {QPalette::Current, QPalette::Button};
}

QColor SysColor(TSysColor color, const QPalette& palette)
{
    const TSysColorRole r = SysColorRole(color);
    return palette.color(r.Group, r.Role);
}

// Reads the application palette, so a widget's own palette is not consulted.
QColor SysColor(TSysColor color) { return SysColor(color, QGuiApplication::palette()); }

QColor ColorFromColorRef(quint32 colorRef)
{
    // The high byte is ignored: 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

quint32 ColorRefFromColor(const QColor& color)
{
    // Alpha is dropped and the high byte is 0, so 8-bit channels round-trip through
    // ColorFromColorRef.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}
