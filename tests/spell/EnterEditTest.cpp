/*
 * Drives a TEnterEdit and a TNewListBox with synthetic key and mouse events, then checks text,
 * focus and change callbacks. Key and Click send a press and release pair through
 * QApplication::sendEvent, so the widgets' handlers run synchronously without an event loop. Tests
 * that depend on focus put their widgets on a TForm and call Show first, because focus only moves
 * within an active window. The other tests use bare widgets. The last test relies on
 * TScriptedScope collecting reported errors in scope.S.Errors.
 */
#include "spell/EnterEdit.h"
#include "spell/NewListBox.h"
#include "platform/Exception.h"
#include "tests/support/ScriptedServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Sends a press, then a release with the same key, modifiers and text. The text is what a
// text-inserting handler would type, so empty text stands for a key that inserts nothing.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// The widget-local point is also mapped to global coordinates for the event. The press carries
// LeftButton among the held buttons and the release carries none, as with a real click.
void Click(QWidget* w, QPoint at) {
    const QPointF p(at), g(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Puts a widget on a shown, active form so focus changes take effect offscreen.
struct TForm {
    QWidget form;
    // The layout belongs to form, and Add reparents each widget into it, so widgets made with new
    // are freed along with the form.
    QVBoxLayout* layout = new QVBoxLayout(&form);
    template <class T> T* Add(T* w) { layout->addWidget(w); return w; }
    void Show() {
        form.show();
        form.activateWindow();
        // The window is both asked to activate and set active, then events are processed so
        // activation is in place before a test calls setFocus.
        QApplication::setActiveWindow(&form);
        QCoreApplication::processEvents();
    }
};
}

TEST(EnterEdit, EnterMovesFocusAndTypesNothing) {
    TForm f;
    auto* edit = f.Add(new TEnterEdit);
    auto* next = f.Add(new QLineEdit);
    f.Show();
    edit->setFocus();
    QCoreApplication::processEvents();
    edit->setText("word");
    bool returned = false;
    // The lambda captures returned by reference, and it turns true only if Return reaches
    // QLineEdit's own handling.
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { returned = true; });
    Key(edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(edit->text(), "word");
    EXPECT_FALSE(returned);
    EXPECT_TRUE(next->hasFocus());
    Key(edit, Qt::Key_Enter, Qt::KeypadModifier, "\r");   // keypad Enter too, even without focus change room
    EXPECT_EQ(edit->text(), "word");
}

TEST(EnterEdit, CtrlUpAndDownTurnTheTextIntoCapitals) {
    struct Case { Qt::Key key; Qt::KeyboardModifiers mods; QString before, after; };
    // Each case gives the key, its modifiers, the text before and the text expected after. In the
    // third case 'é' stays lower while 'a' becomes 'A', so only ASCII letters change. The last
    // case shows that Up without Ctrl changes nothing.
    for (const Case& c : {Case{Qt::Key_Up, Qt::ControlModifier, "meta tags", "META TAGS"},
                          Case{Qt::Key_Down, Qt::ControlModifier, "meta tags", "META TAGS"},
                          Case{Qt::Key_Up, Qt::ControlModifier, "caf\u00e9 1a", "CAF\u00e9 1A"},
                          Case{Qt::Key_Up, Qt::NoModifier, "meta tags", "meta tags"}}) {
        TEnterEdit edit;
        edit.setText(c.before);
        // The caret is placed at 2, mid-word, so the test can check it is put back there after the
        // whole text changes.
        edit.setCursorPosition(2);
        Key(&edit, c.key, c.mods);
        EXPECT_EQ(edit.text(), c.after);
        // The modified flag and the caret are checked only when the text really changed.
        if (c.before != c.after) {
            EXPECT_TRUE(edit.isModified());
            EXPECT_EQ(edit.cursorPosition(), 2);
        }
    }
    TEnterEdit plain;   // other keys behave as in any edit
    Key(&plain, Qt::Key_A, Qt::NoModifier, "a");
    Key(&plain, Qt::Key_B, Qt::NoModifier, "b");
    Key(&plain, Qt::Key_Backspace);
    EXPECT_EQ(plain.text(), "a");
}

TEST(NewListBox, ClickWithASelectedItemFiresChange) {
    TForm f;
    auto* list = f.Add(new TNewListBox);
    list->addItems({"one", "two", "three"});
    f.Show();
    int changes = 0;
    QObject* sender = nullptr;
    // Called with no row selected and no handler assigned; it must simply return.
    list->Click();   // nothing selected
    EXPECT_EQ(changes, 0);
    list->OnChange = [&](QObject* s) { ++changes; sender = s; };
    // Clicks the centre of row 1 on the viewport, which is where an item view takes its mouse
    // input.
    Click(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, list);
    // A second click on the row that is already selected fires again, so the count follows clicks
    // rather than selection changes.
    Click(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(changes, 2);   // every click that leaves an item selected
    list->setFocus();
    // Arrow-key navigation that moves the current row also counts as a change.
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(changes, 3);
}

TEST(NewListBox, AFailingChangeHandlerIsShownNotThrownAtTheEventLoop) {
    TScriptedScope scope;
    TForm f;
    auto* list = f.Add(new TNewListBox);
    list->addItems({"one", "two", "three"});
    f.Show();
    // The handler throws on every call. Both the click and the key press must catch the exception
    // and report its message, and the list must stay usable.
    list->OnChange = [](QObject*) { throw Exception(QStringLiteral("no suggestion")); };
    Click(list->viewport(), list->visualItemRect(list->item(1)).center());
    list->setFocus();
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    // One error for each change: the click and the Down key.
    EXPECT_EQ(scope.S.Errors, (QStringList{"no suggestion", "no suggestion"}));
}
