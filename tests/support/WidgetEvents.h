#pragma once
// Keys, clicks and a shown form for widget tests under the offscreen platform. Keys go to
// the widget given (usually the focus widget) as press and release, as typing does.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

namespace widgettest {

inline void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types each character of `text` into the focus widget (or `w` when nothing has focus).
inline void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        int key = c.toUpper().unicode();
        if (c == ' ')
            key = Qt::Key_Space;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        Key(target, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

// Sends a key to whatever has the focus.
inline void KeyToFocus(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    if (QWidget* w = QApplication::focusWidget())
        Key(w, key, mods, text);
}

inline void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF p(at), g(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, p, g, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Puts widgets on a shown, active form so that focus changes take effect offscreen.
struct TForm {
    QWidget form;
    QVBoxLayout* layout = new QVBoxLayout(&form);
    template <class T>
    T* Add(T* w)
    {
        layout->addWidget(w);
        return w;
    }
    void Show()
    {
        form.show();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QCoreApplication::processEvents();
    }
};

// Moves the focus to `w` the way a click does, and lets queued calls run.
inline void FocusTo(QWidget* w, Qt::FocusReason reason = Qt::MouseFocusReason)
{
    w->setFocus(reason);
    QCoreApplication::processEvents();
}

} // namespace widgettest
