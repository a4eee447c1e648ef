#include "spell/EnterEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
QString UpperAscii(QString text) {
    for (auto& c : text)
        if (c >= u'a' && c <= u'z') c = QChar(char16_t(c.unicode() - 32));
    return text;
}

// Moves the focus on as Tab would: the widget's own handling of a Tab key press.
void FocusNext(QWidget* w) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &tab);
}
}

TEnterEdit::TEnterEdit(QWidget* parent) : QLineEdit(parent) {}

bool TEnterEdit::HandleEnterEditKey(QLineEdit* edit, QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Swallowed; on a form the focus moves on as with Tab.
        if (edit->window() != edit) FocusNext(edit);
        event->accept();
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && (event->modifiers() & Qt::ControlModifier)) {
        const QString upper = UpperAscii(edit->text());
        if (upper != edit->text()) {
            const int pos = edit->cursorPosition();
            edit->selectAll();
            edit->insert(upper);   // an edit of the user's: undoable, marks the text modified
            edit->setCursorPosition(pos);
        }
        event->accept();
        return true;
    }
    return false;
}

void TEnterEdit::keyPressEvent(QKeyEvent* event) {
    if (!HandleEnterEditKey(this, event)) QLineEdit::keyPressEvent(event);
}
