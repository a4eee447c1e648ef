/*
 * Previews keys for a form by filtering the events of the form and of every descendant that is not
 * a window. The focused widget's key goes through the form's handler first, and is then passed on,
 * dropped, or replaced by a resent copy.
 */
#include "platform/widgets/KeyPreview.h"

#include <QApplication>
#include <QChildEvent>

// The form is the filter's parent, so the filter is deleted with the form.
TKeyPreview::TKeyPreview(QWidget* form, TKeyHandler* formKeys) : QObject(form), FForm(form), FFormKeys(formKeys)
{
    Watch(form);
}

void TKeyPreview::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QObject* child : widget->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            Watch(w);
}

bool TKeyPreview::IsPreviewed(QObject* watched) const
{
    // The key's first stop: the focus widget, or the form itself when nothing has focus.
    QWidget* focus = QApplication::focusWidget();
    return watched == focus || (focus == nullptr && watched == FForm);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto* w = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
        // Widgets added later are watched too; returning false lets the event continue.
        if (w && !w->isWindow())
            Watch(w);
        return false;
    }
    case QEvent::KeyPress: {
        // FResending lets the resent copy reach the control without being previewed a second time.
        if (FResending || !FFormKeys || !IsPreviewed(watched))
            return false;
        auto* k = static_cast<QKeyEvent*>(event);
        const int vk = VirtualKeyFromQt(k->key(), k->modifiers());
        const TKeyDispatchResult r = DispatchKeyDown(*FFormKeys, *k);
        if (r.Consumed) {
            k->accept();
            return true;
        }
        // A changed key or character goes on to the control in place of the typed one.
        if ((vk != 0 && r.Key != vk) || r.CharChanged) {
            // A changed virtual key builds a fresh event, with that key's own character when none
            // is left; a change of character alone keeps the original key and swaps in the new
            // text.
            auto copy = vk != 0 && r.Key != vk ? MakeKeyEvent(QEvent::KeyPress, r.Key, ShiftStateFromQt(k->modifiers()), r.Char)
                                               : WithChar(*k, r.Char);
            FResending = true;
            QCoreApplication::sendEvent(watched, copy.get());
            FResending = false;
            // The original event is stopped here and takes on the copy's acceptance.
            k->setAccepted(copy->isAccepted());
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (FResending || !FFormKeys || k->isAutoRepeat() || !IsPreviewed(watched))
            return false;
        if (DispatchKeyUp(*FFormKeys, *k)) {
            k->accept();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
