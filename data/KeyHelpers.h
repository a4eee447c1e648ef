#pragma once
// Keyboard and mouse routines of the edits and the grid.

class QWidget;

// Virtual-key codes that edit text: Backspace (8), Space (0x20), Delete (0x2E), 0x30..0x6F
// (digits, letters, keypad) and every code above 0x91 (punctuation and other keys).
bool IsTextEditKey(int Key);
// Ends a pending left mouse press: the widget holding the mouse (else the active window's
// focus widget) gets a left-button release at the cursor.
void CancelPendingMouseDown();
