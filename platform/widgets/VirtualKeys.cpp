/*
 * Maps Qt key codes to virtual-key codes and back through three small tables, converts modifier
 * and button flags to shift-state bits and back, and works out the character a key press gives.
 * Each lookup is a linear scan, and the order of the checks decides which table wins where Qt
 * codes overlap: Qt::Key_Plus is the keypad's VK_ADD under Qt::KeypadModifier and VK_OEM_PLUS
 * otherwise.
 */
#include "platform/widgets/VirtualKeys.h"

#include <QString>
#include <array>
#include <utility>

namespace {

// Keys outside the Latin-1 range, and the few Latin-1 keys whose code is not their ASCII.
constexpr std::pair<int, int> SpecialKeys[] = {
    {Qt::Key_Backspace, VK_BACK},   {Qt::Key_Tab, VK_TAB},          {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},      {Qt::Key_Return, VK_RETURN},    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},      {Qt::Key_Control, VK_CONTROL},  {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},       {Qt::Key_Pause, VK_PAUSE},      {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},    {Qt::Key_Space, VK_SPACE},      {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},    {Qt::Key_End, VK_END},          {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},        {Qt::Key_Up, VK_UP},            {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},        {Qt::Key_Select, VK_SELECT},    {Qt::Key_Printer, VK_PRINT},
    {Qt::Key_Execute, VK_EXECUTE},  {Qt::Key_Print, VK_SNAPSHOT},   {Qt::Key_SysReq, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},    {Qt::Key_Delete, VK_DELETE},    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Meta, VK_LWIN},        {Qt::Key_Super_L, VK_LWIN},     {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Menu, VK_APPS},        {Qt::Key_NumLock, VK_NUMLOCK},  {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Cancel, VK_CANCEL},
};

// Punctuation of a US keyboard: the key each character is on.
constexpr std::pair<char, int> PunctuationKeys[] = {
    {';', VK_OEM_1},     {':', VK_OEM_1},      {'=', VK_OEM_PLUS},  {'+', VK_OEM_PLUS},
    {',', VK_OEM_COMMA}, {'<', VK_OEM_COMMA},  {'-', VK_OEM_MINUS}, {'_', VK_OEM_MINUS},
    {'.', VK_OEM_PERIOD}, {'>', VK_OEM_PERIOD}, {'/', VK_OEM_2},    {'?', VK_OEM_2},
    {'`', VK_OEM_3},     {'~', VK_OEM_3},      {'[', VK_OEM_4},     {'{', VK_OEM_4},
    {'\\', VK_OEM_5},    {'|', VK_OEM_5},      {']', VK_OEM_6},     {'}', VK_OEM_6},
    {'\'', VK_OEM_7},    {'"', VK_OEM_7},      {'!', '1'},          {'@', '2'},
    {'#', '3'},          {'$', '4'},           {'%', '5'},          {'^', '6'},
    {'&', '7'},          {'*', '8'},           {'(', '9'},          {')', '0'},
};

// The keypad's operators.
constexpr std::pair<int, int> KeypadOperators[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

} // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Under the keypad modifier digits go to the keypad block, e.g. Qt::Key_7 gives 0x60 + 7 =
    // 0x67; a keypad key in neither list, such as keypad Enter, falls through to the plain mapping
    // below.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + (qtKey - Qt::Key_0);
        for (auto [key, vk] : KeypadOperators)
            if (key == qtKey)
                return vk;
    }
    // Qt's codes for digits and capital letters are their ASCII codes, which are also the
    // virtual-key codes.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey;
    // F keys are contiguous on both sides: Qt::Key_F5 gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    for (auto [key, vk] : SpecialKeys)
        if (key == qtKey)
            return vk;
    // Qt's codes for this punctuation are the characters themselves, so '!' (0x21) finds the '1'
    // key; Space is matched earlier, in SpecialKeys, before this scan.
    if (qtKey > 0 && qtKey < 0x80)
        for (auto [ch, vk] : PunctuationKeys)
            if (ch == qtKey)
                return vk;
    return 0;
}

bool QtKeyFromVirtualKey(int virtualKey, int& qtKey, Qt::KeyboardModifiers& keypad)
{
    // Both outputs are reset first, so on false they hold 0 and no modifier.
    keypad = Qt::NoModifier;
    qtKey = 0;
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        qtKey = virtualKey;
        return true;
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        qtKey = Qt::Key_0 + (virtualKey - VK_NUMPAD0);
        keypad = Qt::KeypadModifier;
        return true;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24) {
        qtKey = Qt::Key_F1 + (virtualKey - VK_F1);
        return true;
    }
    for (auto [key, vk] : KeypadOperators)
        if (vk == virtualKey) {
            qtKey = key;
            keypad = Qt::KeypadModifier;
            return true;
        }
    // The first entry of a code is its plain key (Tab before Backtab, Return before Enter).
    for (auto [key, vk] : SpecialKeys)
        if (vk == virtualKey) {
            qtKey = key;
            return true;
        }
    // The 0xBA bound skips the shifted-digit entries, and the first entry of each OEM code is the
    // unshifted character, so VK_OEM_1 gives ';' and not ':'.
    for (auto [ch, vk] : PunctuationKeys)
        if (vk == virtualKey && vk >= 0xBA) {
            qtKey = ch;
            return true;
        }
    return false;
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    // Only Shift, Alt, Ctrl and three mouse buttons are carried; ssDouble and the Meta modifier
    // are never set here.
    TShiftState s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= ssShift;
    if (modifiers & Qt::AltModifier)
        s |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        s |= ssCtrl;
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

Qt::KeyboardModifiers QtModifiersFromShiftState(TShiftState shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ssShift)
        m |= Qt::ShiftModifier;
    if (shift & ssAlt)
        m |= Qt::AltModifier;
    if (shift & ssCtrl)
        m |= Qt::ControlModifier;
    return m;
}

QChar KeyCharFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // Keys whose character does not depend on the text: Alt alone cancels them, Ctrl picks the
    // alternative (Backspace 127, Enter 10), and Ctrl+Alt counts as Ctrl; Tab gives nothing with
    // either.
    switch (qtKey) {
    case Qt::Key_Backspace:
        return alt && !ctrl ? QChar() : QChar(ctrl ? 127 : 8);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return ctrl || alt ? QChar() : QChar(9);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return alt && !ctrl ? QChar() : QChar(ctrl ? 10 : 13);
    case Qt::Key_Escape:
        return alt && !ctrl ? QChar() : QChar(27);
    case Qt::Key_Space:
        return alt && !ctrl ? QChar() : QChar(' ');
    default:
        break;
    }
    // Ctrl alone keeps only letters, as 1..26: Qt::Key_C gives 0x43 - 0x41 + 1 = 3. Ctrl together
    // with Alt passes both tests and goes on to the text.
    if (ctrl && !alt) {
        if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
            return QChar(qtKey - Qt::Key_A + 1);
        return QChar();
    }
    if (alt && !ctrl)
        return QChar();
    // A single printable character of the text wins; DEL and control characters are left to the
    // fallbacks below.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F)
        return text[0];
    if (!text.isEmpty() && text[0].isHighSurrogate())
        return QChar();   // outside the basic plane: the controls take one character per key
    // Without usable text Caps Lock cannot show: Qt::Key_Q gives 'q', or 'Q' with Shift.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return QChar(shift ? qtKey : qtKey - 'A' + 'a');
    if (qtKey >= 0x20 && qtKey <= 0xFF && qtKey != 0x7F)
        return QChar(qtKey);
    return QChar();
}
