/*
 * Tests the conversions between Qt key events and virtual-key codes. VirtualKeyFromQt and
 * QtKeyFromVirtualKey convert keys, ShiftStateFromQt and QtModifiersFromShiftState convert
 * modifiers and mouse buttons, and KeyCharFromQt gives the character a press types. Case tables
 * pair inputs with expected outputs. A round trip checks that every code from 1 to 255 that has a
 * Qt key maps back to itself.
 */
#include "platform/widgets/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

// One row: a Qt key, its modifiers and the expected code, 0 when there is none.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int vk;
};

TEST(VirtualKeys, QtKeysMapToTheirCodes)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
    // Modifiers matter only for the keypad and shifted symbols: Key_0 alone is 0x30 but VK_NUMPAD0
    // with KeypadModifier, while keypad Home stays VK_HOME. Plain and shifted punctuation share
    // one code (Semicolon and Colon are both 0xBA), shifted digit symbols give their digit, and F1
    // to F24 run from 0x70 to 0x87.
    const KeyCase cases[] = {
        // letters and digits are their ASCII code, whatever the shift state
        {Qt::Key_A, none, 0x41}, {Qt::Key_Z, Qt::ShiftModifier, 0x5A}, {Qt::Key_V, Qt::ControlModifier, 'V'},
        {Qt::Key_0, none, 0x30}, {Qt::Key_9, none, 0x39},
        // the keypad block only with KeypadModifier
        {Qt::Key_0, pad, VK_NUMPAD0}, {Qt::Key_7, pad, 0x67}, {Qt::Key_9, pad, VK_NUMPAD9},
        {Qt::Key_Asterisk, pad, VK_MULTIPLY}, {Qt::Key_Plus, pad, VK_ADD}, {Qt::Key_Minus, pad, VK_SUBTRACT},
        {Qt::Key_Period, pad, VK_DECIMAL}, {Qt::Key_Slash, pad, VK_DIVIDE}, {Qt::Key_Enter, pad, VK_RETURN},
        {Qt::Key_Home, pad, VK_HOME},
        // function keys
        {Qt::Key_F1, none, 0x70}, {Qt::Key_F2, none, VK_F2}, {Qt::Key_F12, none, 0x7B}, {Qt::Key_F24, none, 0x87},
        // editing and navigation
        {Qt::Key_Backspace, none, 8}, {Qt::Key_Tab, none, 9}, {Qt::Key_Backtab, Qt::ShiftModifier, 9},
        {Qt::Key_Return, none, 13}, {Qt::Key_Escape, none, 27}, {Qt::Key_Space, none, 0x20},
        {Qt::Key_PageUp, none, 0x21}, {Qt::Key_PageDown, none, 0x22}, {Qt::Key_End, none, 0x23},
        {Qt::Key_Home, none, 0x24}, {Qt::Key_Left, none, 0x25}, {Qt::Key_Up, none, 0x26},
        {Qt::Key_Right, none, 0x27}, {Qt::Key_Down, none, 0x28}, {Qt::Key_Insert, none, 0x2D},
        {Qt::Key_Delete, none, 0x2E}, {Qt::Key_NumLock, none, 0x90}, {Qt::Key_ScrollLock, none, 0x91},
        {Qt::Key_Shift, none, VK_SHIFT}, {Qt::Key_Control, none, VK_CONTROL}, {Qt::Key_Alt, none, VK_MENU},
        // punctuation of a US keyboard, plain and shifted, and the operators off the keypad
        {Qt::Key_Semicolon, none, 0xBA}, {Qt::Key_Colon, Qt::ShiftModifier, 0xBA}, {Qt::Key_Equal, none, 0xBB},
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB}, {Qt::Key_Comma, none, 0xBC}, {Qt::Key_Minus, none, 0xBD},
        {Qt::Key_Period, none, 0xBE}, {Qt::Key_Slash, none, 0xBF}, {Qt::Key_Question, Qt::ShiftModifier, 0xBF},
        {Qt::Key_QuoteLeft, none, 0xC0}, {Qt::Key_BracketLeft, none, 0xDB}, {Qt::Key_Backslash, none, 0xDC},
        {Qt::Key_BracketRight, none, 0xDD}, {Qt::Key_Apostrophe, none, 0xDE},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 0xDE},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'}, {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        {Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
        // no code
        {Qt::Key_VolumeUp, none, 0}, {Qt::Key_unknown, none, 0}, {0, none, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.modifiers), c.vk) << "Qt key 0x" << std::hex << c.qtKey;
}

TEST(VirtualKeys, CodesGoBackToAKeyThatMapsToThem)
{
    // Only codes that have a Qt key are checked, and each must map back to itself.
    for (int vk = 1; vk < 0x100; ++vk) {
        int qtKey = 0;
        Qt::KeyboardModifiers keypad;
        if (!QtKeyFromVirtualKey(vk, qtKey, keypad))
            continue;
        EXPECT_EQ(VirtualKeyFromQt(qtKey, keypad), vk) << "code 0x" << std::hex << vk;
    }
    int qtKey = 0;
    Qt::KeyboardModifiers keypad;
    // Where several Qt keys share a code, the reverse picks one: Tab rather than Backtab, Return
    // rather than keypad Enter, and Key_3 with KeypadModifier for VK_NUMPAD0 + 3; 0x07 has no key.
    ASSERT_TRUE(QtKeyFromVirtualKey(VK_NUMPAD0 + 3, qtKey, keypad));
    EXPECT_EQ(qtKey, Qt::Key_3);
    EXPECT_EQ(keypad, Qt::KeypadModifier);
    ASSERT_TRUE(QtKeyFromVirtualKey(VK_TAB, qtKey, keypad));
    EXPECT_EQ(qtKey, Qt::Key_Tab);
    ASSERT_TRUE(QtKeyFromVirtualKey(VK_RETURN, qtKey, keypad));
    EXPECT_EQ(qtKey, Qt::Key_Return);
    EXPECT_FALSE(QtKeyFromVirtualKey(0x07, qtKey, keypad));
}

TEST(VirtualKeys, ShiftStateBothWays)
{
    EXPECT_EQ(ShiftStateFromQt(Qt::ShiftModifier | Qt::ControlModifier), TShiftState(ssShift | ssCtrl));
    // KeypadModifier has no shift-state bit and is dropped, while mouse buttons add ssLeft and
    // ssMiddle; going back, ssDouble has no Qt modifier.
    EXPECT_EQ(ShiftStateFromQt(Qt::AltModifier | Qt::KeypadModifier, Qt::LeftButton | Qt::MiddleButton),
              TShiftState(ssAlt | ssLeft | ssMiddle));
    EXPECT_EQ(QtModifiersFromShiftState(ssCtrl | ssAlt | ssDouble), Qt::ControlModifier | Qt::AltModifier);
}

struct CharCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
    int ch;
};

TEST(VirtualKeys, CharacterFromKeyAndModifiers)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                                alt = Qt::AltModifier;
    // Ctrl+letter gives the letter code minus 64 (A 1, V 22, X 24 even with text x, Z 26),
    // Ctrl+Return gives 10 rather than 13, and Ctrl+Space a space. Otherwise a one-character text
    // wins, and an empty text falls back to the key, with shift choosing the case. Alt, Ctrl with
    // a digit, navigation, function and modifier keys, Delete and Ctrl+Tab give 0.
    const CharCase cases[] = {
        // control characters never come from the text
        {Qt::Key_A, ctrl, u"", 1}, {Qt::Key_V, ctrl, u"", 22}, {Qt::Key_X, ctrl, u"x", 24},
        {Qt::Key_Z, ctrl | shift, u"", 26}, {Qt::Key_Backspace, none, u"", 8}, {Qt::Key_Tab, none, u"", 9},
        {Qt::Key_Backtab, shift, u"", 9}, {Qt::Key_Return, none, u"", 13}, {Qt::Key_Enter, Qt::KeypadModifier, u"", 13},
        {Qt::Key_Return, ctrl, u"", 10}, {Qt::Key_Escape, none, u"", 27}, {Qt::Key_Space, ctrl, u"", ' '},
        // printable: the text when it has one character, else the key
        {Qt::Key_A, none, u"", 'a'}, {Qt::Key_A, shift, u"", 'A'}, {Qt::Key_A, none, u"A", 'A'},
        {Qt::Key_1, none, u"", '1'}, {Qt::Key_Exclam, shift, u"", '!'}, {Qt::Key_Slash, none, u"/", '/'},
        {Qt::Key_Adiaeresis, none, u"\u00e4", 0xE4}, {Qt::Key_unknown, none, u"\u20ac", 0x20AC},
        // no character
        {Qt::Key_A, alt, u"a", 0}, {Qt::Key_1, ctrl, u"1", 0}, {Qt::Key_Left, none, u"", 0},
        {Qt::Key_F2, none, u"", 0}, {Qt::Key_Delete, none, u"\x7f", 0}, {Qt::Key_Shift, shift, u"", 0},
        {Qt::Key_Tab, ctrl, u"", 0},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(KeyCharFromQt(c.qtKey, c.modifiers, QString::fromUtf16(c.text)).unicode(), c.ch)
            << "Qt key 0x" << std::hex << c.qtKey;
}

} // namespace
