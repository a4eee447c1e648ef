#pragma once
// Virtual-key codes and shift states, the keyboard model the controls are written against,
// and their mapping from and to Qt's keys. The codes are the usual ones: letters and digits
// are their upper-case ASCII code, the keypad has its own block (0x60-0x6F, reached through
// Qt::KeypadModifier), F1.. start at 0x70, and the punctuation keys of a US keyboard are the
// OEM codes 0xBA-0xC0 and 0xDB-0xDF. A Qt key that has no code maps to 0.
#include <QChar>
#include <QString>
#include <Qt>

// clang-format off
inline constexpr int VK_LBUTTON  = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04;
inline constexpr int VK_BACK     = 0x08, VK_TAB     = 0x09, VK_CLEAR  = 0x0C, VK_RETURN  = 0x0D;
inline constexpr int VK_SHIFT    = 0x10, VK_CONTROL = 0x11, VK_MENU   = 0x12, VK_PAUSE   = 0x13, VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE   = 0x1B;
inline constexpr int VK_SPACE    = 0x20, VK_PRIOR   = 0x21, VK_NEXT   = 0x22, VK_END     = 0x23, VK_HOME = 0x24;
inline constexpr int VK_LEFT     = 0x25, VK_UP      = 0x26, VK_RIGHT  = 0x27, VK_DOWN    = 0x28;
inline constexpr int VK_SELECT   = 0x29, VK_PRINT   = 0x2A, VK_EXECUTE = 0x2B, VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT   = 0x2D, VK_DELETE  = 0x2E, VK_HELP   = 0x2F;
// '0'..'9' = 0x30..0x39 and 'A'..'Z' = 0x41..0x5A have no names.
inline constexpr int VK_LWIN     = 0x5B, VK_RWIN    = 0x5C, VK_APPS   = 0x5D;
inline constexpr int VK_NUMPAD0  = 0x60, VK_NUMPAD9 = 0x69;
inline constexpr int VK_MULTIPLY = 0x6A, VK_ADD     = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL  = 0x6E, VK_DIVIDE  = 0x6F;
inline constexpr int VK_F1       = 0x70, VK_F2      = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F10 = 0x79, VK_F12 = 0x7B;
inline constexpr int VK_F24      = 0x87;
inline constexpr int VK_NUMLOCK  = 0x90, VK_SCROLL  = 0x91;
inline constexpr int VK_OEM_1    = 0xBA;   // ; :
inline constexpr int VK_OEM_PLUS = 0xBB;   // = +
inline constexpr int VK_OEM_COMMA = 0xBC;  // , <
inline constexpr int VK_OEM_MINUS = 0xBD;  // - _
inline constexpr int VK_OEM_PERIOD = 0xBE; // . >
inline constexpr int VK_OEM_2    = 0xBF;   // / ?
inline constexpr int VK_OEM_3    = 0xC0;   // ` ~
inline constexpr int VK_OEM_4    = 0xDB;   // [ {
inline constexpr int VK_OEM_5    = 0xDC;   // \ |
inline constexpr int VK_OEM_6    = 0xDD;   // ] }
inline constexpr int VK_OEM_7    = 0xDE;   // ' "
inline constexpr int VK_OEM_8    = 0xDF;
// clang-format on

// Shift state as a set of bits.
enum TShiftStateFlag : unsigned {
    ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2,
    ssLeft = 1u << 3, ssRight = 1u << 4, ssMiddle = 1u << 5, ssDouble = 1u << 6,
};
using TShiftState = unsigned;

// The virtual-key code of a Qt key; `modifiers` matter for the keypad (Qt::KeypadModifier
// turns digits and operators into the keypad codes) and for Qt::Key_Backtab (VK_TAB).
// Shifted punctuation of a US keyboard maps to its key ('!' to '1', '?' to VK_OEM_2).
// 0 when the key has no code.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key (and the keypad modifier for the keypad block) that stands for a virtual-key
// code; false when the code has none.
bool QtKeyFromVirtualKey(int virtualKey, int& qtKey, Qt::KeyboardModifiers& keypad);

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
Qt::KeyboardModifiers QtModifiersFromShiftState(TShiftState shift);

// The character a key produces, as the controls' KeyPress sees it; QChar(0) when none.
// Control characters come from the key and the modifiers: Ctrl+A..Z give 1..26 (Ctrl+V 22,
// Ctrl+X 24), Backspace 8, Tab and Backtab 9, Enter 13 (Ctrl+Enter 10), Esc 27, Ctrl+Space a
// blank. Printable characters come from `text` when it holds one (that is where the keyboard
// layout, Caps Lock and dead keys show), else from the key: a letter lower-cased unless
// Shift is held, any other Latin-1 key as its own character. Alt without Ctrl, and Ctrl with
// anything but a letter, Space or the keys above, give no character.
QChar KeyCharFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text = QString());
