#include "data/KeyHelpers.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

bool IsTextEditKey(int Key)
{
    return Key == 8 || Key == 0x20 || Key == 0x2E || (Key >= 0x30 && Key <= 0x6F) || Key > 0x91;
}

void CancelPendingMouseDown()
{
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
