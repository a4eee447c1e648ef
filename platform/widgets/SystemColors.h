#pragma once
// System colours: the named colours controls paint with, each taken from one role of a
// palette (the widget's, or a test's), and the colour values stored as COLORREF numbers
// (red in the low byte).
#include <QColor>
#include <QPalette>

enum class TSysColor {
    clWindow,              // Base
    clWindowText,          // Text
    clWindowFrame,         // Shadow
    clBtnFace,             // Button
    clBtnText,             // ButtonText
    clBtnShadow,           // Dark
    clBtnHighlight,        // Light
    cl3DLight,             // Midlight
    cl3DDkShadow,          // Shadow
    clHighlight,           // Highlight
    clHighlightText,       // HighlightedText
    clGrayText,            // Text of the disabled group
    clInactiveCaption,     // Text of the disabled group (the disabled look of an edit's text)
    clInactiveCaptionText, // HighlightedText of the inactive group
    clActiveCaption,       // Highlight of the active group
    clInactiveBorder,      // Window
    clInfoBk,              // ToolTipBase
    clInfoText,            // ToolTipText
    clMenu,                // Window
    clMenuText,            // WindowText
};

// The palette group and role a system colour is read from.
struct TSysColorRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};
TSysColorRole SysColorRole(TSysColor color);

QColor SysColor(TSysColor color, const QPalette& palette);
// The same from the application's palette.
QColor SysColor(TSysColor color);

// COLORREF numbers: 0x00BBGGRR. Yellow is 0x0000FFFF.
QColor ColorFromColorRef(quint32 colorRef);
quint32 ColorRefFromColor(const QColor& color);
