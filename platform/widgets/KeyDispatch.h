#pragma once
// Key dispatch: one QKeyEvent becomes the controls' KeyDown / KeyPress / KeyUp.
//
//   1. KeyDown(Key, Shift) with the virtual-key code; setting Key to 0 consumes the key.
//   2. When the key makes a character (KeyCharFromQt) and was not consumed: KeyPress(Ch);
//      setting Ch to QChar(0) consumes it, setting another character types that one.
//   3. The base widget handles what is left (with the replaced character, if any).
// A key release becomes KeyUp (auto-repeat releases are skipped, as a held key sends only
// key downs). A consumed key is accepted and goes no further.
//
// Keys a control keeps from its window (WantsKey: Tab, Enter, Esc, arrows...) are offered to
// it before Qt uses them: the ShortcutOverride is accepted, so no shortcut or default button
// takes them, and a kept Tab or Backtab reaches KeyDown instead of moving the focus.
#include "platform/widgets/VirtualKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

class TKeyHandler {
public:
    virtual ~TKeyHandler() = default;
    virtual void KeyDown(int& Key, TShiftState Shift) {}
    virtual void KeyPress(QChar& Key) {}
    virtual void KeyUp(int& Key, TShiftState Shift) {}
    // Whether the control keeps this key from its window (default button, Tab order,
    // shortcuts).
    virtual bool WantsKey(int Key, TShiftState Shift) { return false; }
};

// What became of a key press after KeyDown and KeyPress.
struct TKeyDispatchResult {
    bool Consumed = false;
    int Key = 0;          // the virtual key after KeyDown (0 when consumed there or none)
    QChar Char;           // the character after KeyPress (0 when none or consumed)
    bool CharChanged = false;
};

// Runs KeyDown and KeyPress of `handler` for `event` (no base widget involved): the popup
// and key-preview routes use this directly.
TKeyDispatchResult RunKeyDown(TKeyHandler& handler, const QKeyEvent& event);
// Runs KeyUp; true when it consumed the key.
bool RunKeyUp(TKeyHandler& handler, const QKeyEvent& event);
// The same for use inside an event handler: an exception from a handler is shown in the
// error box and consumes the key (exceptions never cross the event loop).
TKeyDispatchResult DispatchKeyDown(TKeyHandler& handler, const QKeyEvent& event);
bool DispatchKeyUp(TKeyHandler& handler, const QKeyEvent& event);

// A key event for a virtual key, with the character it makes (or `ch` when given).
std::unique_ptr<QKeyEvent> MakeKeyEvent(QEvent::Type type, int virtualKey, TShiftState shift, QChar ch = QChar());
// The same key event carrying another character.
std::unique_ptr<QKeyEvent> WithChar(const QKeyEvent& event, QChar ch);

// Gives a widget class the dispatch: `class TMyEdit : public TKeyDispatch<QLineEdit>`, then
// SetKeyHandler(handler) (the control itself, or the control that owns this inner widget).
// The key handler's calls happen before the base class sees the key.
template <class Base>
class TKeyDispatch : public Base {
public:
    using Base::Base;
    void SetKeyHandler(TKeyHandler* handler) { FHandler = handler; }
    TKeyHandler* KeyHandler() const { return FHandler; }

protected:
    bool event(QEvent* e) override
    {
        if (!FHandler)
            return Base::event(e);
        switch (e->type()) {
        case QEvent::ShortcutOverride: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (FHandler->WantsKey(VirtualKeyFromQt(k->key(), k->modifiers()), ShiftStateFromQt(k->modifiers()))) {
                k->accept();
                return true;
            }
            return Base::event(e);
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            const TKeyDispatchResult r = DispatchKeyDown(*FHandler, *k);
            if (r.Consumed) {
                k->accept();
                return true;
            }
            const bool kept = FHandler->WantsKey(VirtualKeyFromQt(k->key(), k->modifiers()),
                                                 ShiftStateFromQt(k->modifiers()));
            FKeepingTab = kept && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
            bool handled;
            if (r.CharChanged) {
                auto copy = WithChar(*k, r.Char);
                handled = Base::event(copy.get());
                k->setAccepted(copy->isAccepted());
            } else {
                handled = Base::event(e);
            }
            FKeepingTab = false;
            // A kept key the base did not use goes no further (not to the parent's focus
            // chain or default button).
            if (kept)
                k->accept();
            return handled;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (!k->isAutoRepeat() && DispatchKeyUp(*FHandler, *k)) {
                k->accept();
                return true;
            }
            return Base::event(e);
        }
        default:
            return Base::event(e);
        }
    }
    // A kept Tab goes to keyPressEvent instead of moving the focus.
    bool focusNextPrevChild(bool next) override { return FKeepingTab ? false : Base::focusNextPrevChild(next); }

private:
    TKeyHandler* FHandler = nullptr;
    bool FKeepingTab = false;
};
