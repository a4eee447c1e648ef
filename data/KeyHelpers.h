#pragma once
// Keyboard and mouse routines of the edits and the grid.

class QWidget;

// Virtual-key codes that edit text: Backspace (8), Space (0x20), Delete (0x2E), 0x30..0x6F
// (digits, letters, keypad) and every code above 0x91 (punctuation and other keys).
bool IsTextEditKey(int Key);
// Posts a key-down and a key-up of the virtual key Key to Target, as if ModifierKey
// (VK_SHIFT, VK_CONTROL or VK_MENU; anything else: none) were held with it. Codes of 256
// and above post nothing.
void PostKeyWithShiftState(QWidget* Target, int Key, int ModifierKey);
// Ends a pending left mouse press: the widget holding the mouse (else the active window's
// focus widget) gets a left-button release at the cursor.
void CancelPendingMouseDown();
