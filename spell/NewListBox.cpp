#include "spell/NewListBox.h"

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
    if (event->button() == Qt::LeftButton) Click();
}

void TNewListBox::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    // Moving the selection with the keyboard is a click of the list as well.
    switch (event->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End:
        Click();
        break;
    default:
        break;
    }
}
