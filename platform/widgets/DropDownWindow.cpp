/*
 * Places, shows and closes the drop-down popup, and redirects input that reaches it. An event
 * filter is installed on the window and on every widget inside it, including widgets added later.
 * The filter copies key presses and releases to KeyTarget and swallows shortcut overrides. While
 * SendKey runs, FSending lets keys the owner pushes back into the window pass through untouched. A
 * mouse press outside the window sends the owner a TCancelModeEvent and then closes the window;
 * every hide emits Hidden.
 */
#include "platform/widgets/DropDownWindow.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

QEvent::Type TCancelModeEvent::EventType()
{
    // The type is registered once, on the first call, so every TCancelModeEvent shares it.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// Example: owner (100, 200, 80×20), size 150×100, area (0, 0, 1024×768), no overlap: y = 220, and
// 320 ≤ 768, so it stays; x = 100, and 250 ≤ 1024, so the result is (100, 220). With the owner at
// y = 700: y = 720, 820 > 768 and 700 − 100 ≥ 0, so y = 600.
QPoint DropDownPosition(const QRect& owner, const QSize& size, const QRect& area, TDropDownAlign align, int overlap)
{
    const int ownerRight = owner.x() + owner.width();      // exclusive edges
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    int y = owner.y() + owner.height() - overlap;
    if (y + size.height() > areaBottom && owner.y() - size.height() >= area.y())
        y = owner.y() - size.height();
    int x = align == TDropDownAlign::Right ? ownerRight - size.width() : owner.x();
    if (x + size.width() > areaRight)
        x = ownerRight - size.width();
    // The left clamp is applied last, so it can override right alignment; the top and right edges
    // are not clamped.
    x = std::max(x, area.x());
    return QPoint(x, y);
}

QRect DropDownArea(const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

TDropDownWindow::TDropDownWindow(QWidget* owner) : QFrame(owner, Qt::Popup), FOwner(owner)
{
    // Showing without activation keeps the owner's window active, and no mouse replay keeps the
    // press that closes the popup from reaching the widget under the mouse.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_NoMouseReplay);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
    Watch(this);
}

TDropDownWindow::~TDropDownWindow() = default;

QWidget* TDropDownWindow::KeyTarget() const
{
    if (FKeyTarget)
        return FKeyTarget;
    if (!FOwner)
        return nullptr;
    return FOwner->focusProxy() ? FOwner->focusProxy() : FOwner.data();
}

void TDropDownWindow::Watch(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            Watch(child);
}

void TDropDownWindow::ShowAt(const QPoint& globalPos)
{
    move(globalPos);
    show();
    raise();
}

void TDropDownWindow::DropDownBy(TDropDownAlign align, int overlap)
{
    if (!FOwner)
        return;
    // The content's size is taken before placement, so the position matches what will be shown.
    adjustSize();
    const QRect owner(FOwner->mapToGlobal(QPoint(0, 0)), FOwner->size());
    ShowAt(DropDownPosition(owner, size(), DropDownArea(FOwner), align, overlap));
}

void TDropDownWindow::CloseUp()
{
    if (isVisible())
        hide();
}

bool TDropDownWindow::SendKey(QWidget* target, QKeyEvent& event)
{
    // eventFilter reads this flag, so the key reaches the target instead of being forwarded back
    // to the owner.
    FSending = true;
    QCoreApplication::sendEvent(target, &event);
    FSending = false;
    return event.isAccepted();
}

bool TDropDownWindow::ForwardKey(QKeyEvent* event)
{
    QWidget* target = KeyTarget();
    if (!target)
        return false;
    // A copy goes to the target, so the original can be accepted and stopped here whatever the
    // target does with it.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                   event->nativeModifiers(), event->text(), event->isAutoRepeat(), quint16(event->count()));
    QCoreApplication::sendEvent(target, &copy);
    // Handled here, whatever the owner did with it: it must not travel on to this window.
    event->accept();
    return true;
}

bool TDropDownWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Widgets added under any watched object get the filter too, so content built after
        // construction is covered.
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            Watch(child);
        return false;
    case QEvent::ShortcutOverride:
        // Keys typed into the window are the owner's: no shortcut of any window takes them.
        if (!FSending) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys delivered by SendKey travel on to their target unchanged.
        if (FSending)
            return false;
        return ForwardKey(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

void TDropDownWindow::mousePressEvent(QMouseEvent* event)
{
    // The position is local; presses inside the window keep QFrame's normal handling.
    if (rect().contains(event->position().toPoint())) {
        QFrame::mousePressEvent(event);
        return;
    }
    event->accept();
    if (FOwner) {
        // The cancel event is sent synchronously before CloseUp, so the owner handles it while
        // IsDropped is still true.
        TCancelModeEvent cancel(this, event->globalPosition().toPoint());
        QCoreApplication::sendEvent(FOwner, &cancel);
    }
    CloseUp();
}

void TDropDownWindow::hideEvent(QHideEvent* event)
{
    // Emitting from hideEvent covers every way the window can be hidden, not only CloseUp.
    QFrame::hideEvent(event);
    emit Hidden();
}
