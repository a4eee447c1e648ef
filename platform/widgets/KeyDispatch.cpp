/*
 * Turns a Qt key event into the handler's KeyDown, KeyPress and KeyUp calls and records what they
 * left of the key. The Dispatch forms wrap this in RunCommand, and MakeKeyEvent and WithChar build
 * the replacement events that callers resend.
 */
#include "platform/widgets/KeyDispatch.h"
#include "platform/Command.h"

TKeyDispatchResult RunKeyDown(TKeyHandler& handler, const QKeyEvent& event)
{
    TKeyDispatchResult r;
    const TShiftState shift = ShiftStateFromQt(event.modifiers());
    const int vk = VirtualKeyFromQt(event.key(), event.modifiers());
    // A key with no virtual-key code skips KeyDown, and Key stays 0.
    if (vk != 0) {
        int key = vk;
        handler.KeyDown(key, shift);
        if (key == 0) {
            r.Consumed = true;
            return r;
        }
        r.Key = key;
    }
    // The character comes from the original event even when KeyDown changed the key.
    const QChar ch = KeyCharFromQt(event.key(), event.modifiers(), event.text());
    if (!ch.isNull()) {
        QChar c = ch;
        handler.KeyPress(c);
        if (c.isNull()) {
            r.Consumed = true;
            return r;
        }
        r.Char = c;
        // CharChanged tells the caller to resend a copy that carries the new character.
        r.CharChanged = c != ch;
    }
    return r;
}

bool RunKeyUp(TKeyHandler& handler, const QKeyEvent& event)
{
    const int vk = VirtualKeyFromQt(event.key(), event.modifiers());
    if (vk == 0)
        return false;
    int key = vk;
    handler.KeyUp(key, ShiftStateFromQt(event.modifiers()));
    return key == 0;
}

std::unique_ptr<QKeyEvent> MakeKeyEvent(QEvent::Type type, int virtualKey, TShiftState shift, QChar ch)
{
    int qtKey = 0;
    Qt::KeyboardModifiers keypad;
    if (!QtKeyFromVirtualKey(virtualKey, qtKey, keypad))
        qtKey = Qt::Key_unknown;
    // Shift+Tab is sent as Qt's Backtab, which is the key Qt itself delivers for it.
    if (virtualKey == VK_TAB && (shift & ssShift))
        qtKey = Qt::Key_Backtab;
    const Qt::KeyboardModifiers modifiers = QtModifiersFromShiftState(shift) | keypad;
    if (ch.isNull())
        ch = KeyCharFromQt(qtKey, modifiers);
    return std::make_unique<QKeyEvent>(type, qtKey, modifiers, ch.isNull() ? QString() : QString(ch));
}

std::unique_ptr<QKeyEvent> WithChar(const QKeyEvent& event, QChar ch)
{
    return std::make_unique<QKeyEvent>(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                                       event.nativeVirtualKey(), event.nativeModifiers(), QString(ch),
                                       event.isAutoRepeat(), quint16(event.count()));
}

TKeyDispatchResult DispatchKeyDown(TKeyHandler& handler, const QKeyEvent& event)
{
    TKeyDispatchResult r;
    // When RunCommand reports failure, any partial result is dropped and the key counts as
    // consumed.
    if (!RunCommand([&] { r = RunKeyDown(handler, event); })) {
        r = TKeyDispatchResult();
        r.Consumed = true;
    }
    return r;
}

bool DispatchKeyUp(TKeyHandler& handler, const QKeyEvent& event)
{
    // Starts true, so a failed KeyUp also consumes the release.
    bool consumed = true;
    RunCommand([&] { consumed = RunKeyUp(handler, event); });
    return consumed;
}
