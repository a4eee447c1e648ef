#include "spell/NewListBox.h"

#include "platform/Command.h"

#include <QKeyEvent>
#include <QMouseEvent>

TNewListBox::TNewListBox(QWidget* parent) : QListWidget(parent) {}

void TNewListBox::Change() {
    if (OnChange) OnChange(this);
}

void TNewListBox::Click() {
    if (currentRow() != FItemIndex && currentItem() && currentItem()->isSelected()) Change();
}

void TNewListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    // The change handler runs as a command: its failure is shown, never thrown at the event loop.
    if (event->button() == Qt::LeftButton) RunCommand([this] { Click(); });
}

void TNewListBox::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    // Moving the selection with the keyboard is a click of the list as well.
    switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End:
        RunCommand([this] { Click(); });
        break;
    default:
        break;
    }
}
