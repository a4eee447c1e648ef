/*
 * Tests TKeyDispatch, which turns a widget's Qt key events into KeyDown, KeyPress and KeyUp calls
 * on a TKeyHandler before the widget acts on them. It also tests TKeyPreview, which gives a form's
 * handler each key first. TRecorder logs every call into a shared list and, as each test sets it
 * up, consumes, changes or throws on chosen keys. The tests then compare exact call orders and the
 * text that reaches the edit.
 */
#include "platform/Exception.h"
#include "platform/widgets/KeyDispatch.h"
#include "platform/widgets/KeyPreview.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Records every call and does what the test asks with the keys.
class TRecorder : public TKeyHandler {
public:
    explicit TRecorder(QString name, QStringList* log) : FName(std::move(name)), FLog(log) {}
    void KeyDown(int& Key, TShiftState Shift) override
    {
        *FLog << QString("%1 down %2 %3").arg(FName).arg(Key).arg(Shift);
        // Zeroing the code consumes the key: KeyPress and the widget are skipped, but KeyUp still
        // arrives, as the first test's log shows.
        if (Key == ConsumeKey)
            Key = 0;
        // Checked after the consume test, and after the call was already logged.
        if (Key == ThrowKey)
            throw Exception("key handler failed");
    }
    void KeyPress(QChar& Key) override
    {
        *FLog << QString("%1 press %2").arg(FName).arg(Key.unicode());
        if (Key == ConsumeChar)
            Key = QChar();
        else if (Key == Upper)
            Key = Key.toUpper();
    }
    void KeyUp(int& Key, TShiftState Shift) override
    {
        *FLog << QString("%1 up %2").arg(FName).arg(Key);
        if (Key == ConsumeKey)
            Key = 0;
    }
    // Only the Kept code is claimed, so that key, Tab in the tests, reaches the control instead of
    // moving the focus.
    bool WantsKey(int Key, TShiftState Shift) override { return Key == Kept; }

    // -1 matches no code used here and the default QChar matches no typed character, so each
    // behaviour is off until a test sets it.
    int ConsumeKey = -1, ThrowKey = -1, Kept = -1;
    QChar ConsumeChar, Upper;

private:
    QString FName;
    QStringList* FLog;
};

class TDispatchEdit : public TKeyDispatch<QLineEdit> {
public:
    using TKeyDispatch<QLineEdit>::TKeyDispatch;
};

} // namespace

TEST(KeyDispatch, KeyDownThenKeyPressThenTheWidget)
{
    TScriptedScope s;
    QStringList log;
    TRecorder keys("edit", &log);
    TDispatchEdit edit;
    edit.SetKeyHandler(&keys);
    keys.ConsumeKey = 'X';
    keys.ConsumeChar = 'b';
    keys.Upper = 'c';
    keys.ThrowKey = 'T';

    Key(&edit, Qt::Key_A, Qt::NoModifier, "a");
    Key(&edit, Qt::Key_X, Qt::NoModifier, "x");   // consumed by KeyDown: no KeyPress, not typed
    Key(&edit, Qt::Key_B, Qt::NoModifier, "b");   // consumed by KeyPress
    Key(&edit, Qt::Key_C, Qt::NoModifier, "c");   // changed by KeyPress
    Key(&edit, Qt::Key_T, Qt::NoModifier, "t");   // the handler throws: shown, key dropped
    // Every key, whether consumed or thrown on, still produces its KeyUp; only a and the changed C
    // reach the text.
    EXPECT_EQ(edit.text(), "aC");
    EXPECT_EQ(s.S.Errors, QStringList{"key handler failed"});
    EXPECT_EQ(log, (QStringList{"edit down 65 0", "edit press 97", "edit up 65", "edit down 88 0", "edit up 88",
                                "edit down 66 0", "edit press 98", "edit up 66", "edit down 67 0", "edit press 99",
                                "edit up 67", "edit down 84 0", "edit up 84"}));
}

TEST(KeyDispatch, ControlCharactersComeFromTheKey)
{
    QStringList log;
    TRecorder keys("e", &log);
    TDispatchEdit edit;
    edit.SetKeyHandler(&keys);
    keys.ConsumeChar = QChar(22);   // Ctrl+V would paste: the handler takes it
    // With no event text the character comes from the key: Ctrl+V is 22 and Ctrl+X 24 (letter code
    // minus 64), and Ctrl+Space is a space. Shift+Left has none, so no KeyPress is logged. Only
    // presses are sent, so no KeyUp appears.
    struct { int key; Qt::KeyboardModifiers mods; int down; unsigned shift; int ch; } cases[] = {
        {Qt::Key_V, Qt::ControlModifier, 'V', ssCtrl, 22},
        {Qt::Key_X, Qt::ControlModifier, 'X', ssCtrl, 24},
        {Qt::Key_Backspace, Qt::NoModifier, 8, 0, 8},
        {Qt::Key_Return, Qt::NoModifier, 13, 0, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0, 27},
        {Qt::Key_Space, Qt::ControlModifier, 32, ssCtrl, 32},
        {Qt::Key_Left, Qt::ShiftModifier, 0x25, ssShift, 0},
    };
    for (const auto& c : cases) {
        log.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString());   // synthetic keys carry no text
        QApplication::sendEvent(&edit, &press);
        QStringList expected{QString("e down %1 %2").arg(c.down).arg(c.shift)};
        if (c.ch)
            expected << QString("e press %1").arg(c.ch);
        EXPECT_EQ(log, expected) << c.key;
    }
    EXPECT_EQ(edit.text(), "");
}

TEST(KeyDispatch, KeptTabReachesTheControlOthersMoveTheFocus)
{
    QStringList log;
    TRecorder keys("first", &log);
    TForm f;
    auto* first = f.Add(new TDispatchEdit);
    auto* second = f.Add(new QLineEdit);
    first->SetKeyHandler(&keys);
    f.Show();
    FocusTo(first);

    // Claimed, Tab is dispatched as down 9 and press 9 and the focus stays. Once unclaimed, Tab
    // still reaches KeyDown first and then moves the focus on.
    keys.Kept = VK_TAB;
    Key(first, Qt::Key_Tab);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(log.value(0), "first down 9 0");
    EXPECT_EQ(log.value(1), "first press 9");

    // A kept key's ShortcutOverride is accepted, so no shortcut takes it.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Tab, Qt::NoModifier);
    // Ignoring first means a later accepted state can only come from the dispatcher.
    over.ignore();
    QApplication::sendEvent(first, &over);
    EXPECT_TRUE(over.isAccepted());

    keys.Kept = -1;
    log.clear();
    Key(first, Qt::Key_Tab);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(log.value(0), "first down 9 0");
}

TEST(KeyPreview, TheFormSeesKeysFirstAndCanConsumeThem)
{
    QStringList log;
    TRecorder formKeys("form", &log);
    TRecorder editKeys("edit", &log);
    TForm f;
    auto* edit = f.Add(new TDispatchEdit);
    edit->SetKeyHandler(&editKeys);
    new TKeyPreview(&f.form, &formKeys);
    f.Show();
    FocusTo(edit);

    Key(edit, Qt::Key_A, Qt::NoModifier, "a");
    // Downs and presses go form then edit, and the ups follow in the same order.
    EXPECT_EQ(log, (QStringList{"form down 65 0", "form press 97", "edit down 65 0", "edit press 97", "form up 65",
                                "edit up 65"}));
    EXPECT_EQ(edit->text(), "a");

    log.clear();
    formKeys.ConsumeKey = VK_F2;
    Key(edit, Qt::Key_F2);
    // Consumed in the form's KeyDown, F2 (113) never reaches the edit's handler, though the form's
    // KeyUp still runs.
    EXPECT_EQ(log, (QStringList{"form down 113 0", "form up 113"}));

    // The form's KeyPress may change the character the control gets.
    log.clear();
    formKeys.Upper = 'q';
    Key(edit, Qt::Key_Q, Qt::NoModifier, "q");
    EXPECT_EQ(edit->text(), "aQ");

    // A control added later is previewed too; an Esc the edit ignores travels up to the form
    // without being previewed a second time.
    auto* later = f.Add(new QLineEdit);
    QCoreApplication::processEvents();
    FocusTo(later);
    log.clear();
    Key(later, Qt::Key_Escape);
    EXPECT_EQ(log, (QStringList{"form down 27 0", "form press 27", "form up 27"}));
}
