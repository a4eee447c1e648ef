/*
 * Classifies virtual-key codes as text-editing keys and builds synthetic key and mouse events for
 * the edits and the grid. The events are queued with postEvent rather than delivered at once, so
 * each target widget handles them through the event loop after the caller has returned.
 */
#include "data/KeyHelpers.h"
#include "platform/widgets/KeyDispatch.h"
#include "platform/widgets/VirtualKeys.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

bool IsTextEditKey(int Key)
{
    return Key == 8 || Key == 0x20 || Key == 0x2E || (Key >= 0x30 && Key <= 0x6F) || Key > 0x91;
}

void PostKeyWithShiftState(QWidget* Target, int Key, int ModifierKey)
{
    // A null target, a key outside 1..255 or a modifier code of 256 or above returns before any
    // event is built.
    if (!Target || Key <= 0 || Key >= 256 || ModifierKey >= 256)
        return;
    TShiftState shift = 0;
    if (ModifierKey == VK_SHIFT)
        shift = ssShift;
    else if (ModifierKey == VK_CONTROL)
        shift = ssCtrl;
    else if (ModifierKey == VK_MENU)
        shift = ssAlt;
    // The press is queued before the release, so the target sees one whole keystroke. release()
    // hands each event to Qt's queue, which then owns it.
    QApplication::postEvent(Target, MakeKeyEvent(QEvent::KeyPress, Key, shift).release());
    QApplication::postEvent(Target, MakeKeyEvent(QEvent::KeyRelease, Key, shift).release());
}

void CancelPendingMouseDown()
{
    // There is nothing to end unless the left button is down at this moment.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        return;
    QWidget* target = QWidget::mouseGrabber();
    if (!target && QApplication::activeWindow())
        target = QApplication::activeWindow()->focusWidget();
    if (!target)
        return;
    const QPointF global = QCursor::pos();
    const QPointF local = target->mapFromGlobal(global);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                                    QApplication::keyboardModifiers());
    QApplication::postEvent(target, release);
}
