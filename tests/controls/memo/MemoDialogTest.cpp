// The memo dialog over a real table: view-only and editable windows driven by keys and
// buttons, what is written back (a memo blob from the lines, a string field from the text),
// the question before changes are dropped, a missing field, and a text the field refuses.
#include "controls/memo/MemoDialog.h"
#include "controls/memo/MemoDlg.h"
#include "controls/recordview/RecordViewControls.h"
#include "data/Intl.h"
#include "platform/db/DataSource.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Each test gets a Notes table with one row and an open query over it. A data source and the
// dialog are bound to the Body field with a caption, and the tests open the window only through
// Run.
class MemoDialogTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Title is limited to ten characters and Qty is an integer; the refused-text test relies
        // on both limits.
        Exec(QStringLiteral("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Title VARCHAR(10), Body MEMO, Qty INTEGER)"));
        // char(13, 10) yields CR LF, so Body holds "one", a line break and "two"; the window shows
        // the break as a plain "\n".
        Exec(QStringLiteral("INSERT INTO Notes VALUES (1, 'first', 'one' || char(13, 10) || 'two', 5)"));
        // The query stays open for the whole test, because the tests check its State after the
        // window closes and post its edits themselves.
        Q = Query(QStringLiteral("SELECT * FROM Notes"), true);
        Q->Open();
        Src.SetDataSet(Q.get());
        Dialog.SetDataSource(&Src);
        Dialog.SetDataField(QStringLiteral("Body"));
        Dialog.SetCaption(QStringLiteral("Body text"));
    }
    // Bindings are undone from the dialog inward, so neither the dialog nor the source still
    // refers to the query when it is freed.
    void TearDown() override
    {
        Dialog.SetDataSource(nullptr);
        Src.SetDataSet(nullptr);
        Q.reset();
        DbTest::TearDown();
    }
    // Runs Execute; `script` acts on the shown window. A window still open afterwards is
    // closed as a test failure would leave it (Cancel, answering Yes).
    bool Run(const std::function<void(TdaMemoDlg*)>& script)
    {
        // The zero-delay timer defers the script until Execute is running its own loop with the
        // window shown, so the script can press keys and read widgets.
        Dialog.OnInitDialog = [this, script](TdaMemoDlg* form) {
            QTimer::singleShot(0, form, [this, form, script] {
                // The window is made active and the memo is focused so that simulated keys and
                // typing reach the memo.
                QApplication::setActiveWindow(form);
                form->Memo->setFocus();
                script(form);
                if (form->isVisible()) {
                    ADD_FAILURE() << "the window is still open";
                    Scripted.S.DialogAnswers.push_back(mrYes);
                    form->done(mrCancel);
                }
            });
        };
        return Dialog.Execute();
    }
    static void Key(TdaMemoDlg* form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        widgettest::Key(form->Memo, key, mods);
    }
    // Stored is another name for Rows, kept for reading the checks as "what the table holds".
    QStringList Stored() { return Rows(); }
    QStringList Rows()
    {
        QStringList rows;
        // quote() wraps Body in single quotes, so each row string shows the stored memo as an SQL
        // literal, CR LF included, and compares exactly with Original.
        auto q = Query(QStringLiteral("SELECT Id, Title, quote(Body), Qty FROM Notes ORDER BY Id"));
        q->Open();
        // Each row becomes Id|Title|Body|Qty; the SetUp row gives Original.
        for (; !q->Eof(); q->Next())
            rows << q->Fields(0)->AsString() + QLatin1Char('|') + q->Fields(1)->AsString() + QLatin1Char('|')
                        + q->Fields(2)->AsString() + QLatin1Char('|') + q->Fields(3)->AsString();
        return rows;
    }
    // Searches the top-level widgets for the object name "daMemoDlg", so a test can check that no
    // memo window is left behind.
    static bool AnyMemoWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("daMemoDlg"))
                return true;
        return false;
    }

    TScriptedScope Scripted;
    std::unique_ptr<TQuery> Q;
    TDataSource Src;
    TdaMemoDialog Dialog;
    // This is the SetUp row as stored; every test that must write nothing compares the table with
    // it.
    const QStringList Original{"1|first|'one\r\ntwo'|5"};
};

TEST_F(MemoDialogTest, ViewOnlyShowsOneDisabledOKCentredAndClosesWithEscF2CtrlEnter)
{
    // mViewOnly is added to the current attributes rather than replacing them.
    Dialog.SetMemoAttributes(Dialog.MemoAttributes() | mViewOnly);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool confirmed;
    } cases[] = {{Qt::Key_Escape, Qt::NoModifier, false},
                 {Qt::Key_F2, Qt::NoModifier, true},
                 {Qt::Key_Return, Qt::ControlModifier, true}};
    for (const Case& c : cases) {
        // The three cases close the window by Escape, F2 and Ctrl+Enter. Only Escape returns
        // false, and none of them writes or leaves the query out of browse.
        const bool result = Run([&](TdaMemoDlg* form) {
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Body text"));
            EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("one\ntwo"));
            EXPECT_TRUE(form->Memo->isReadOnly());
            EXPECT_TRUE(form->OKBtn()->isVisible());
            EXPECT_FALSE(form->OKBtn()->isEnabled());
            EXPECT_FALSE(form->CancelBtn()->isVisible());
            EXPECT_FALSE(form->UserButtonPanel->isVisible());
            const QRect memo = form->Memo->geometry();
            // The check uses Cancel's width for the centring. With a memo at 6 that is 541 wide
            // and 77-pixel buttons, this is 6 + 270 - 38 = 238, with the integer halves dropping
            // their remainders.
            EXPECT_EQ(form->OKBtn()->x(), memo.left() + memo.width() / 2 - form->CancelBtn()->width() / 2);
            Key(form, c.key, c.mods);
            EXPECT_FALSE(form->isVisible()) << c.key;
        });
        EXPECT_EQ(result, c.confirmed) << c.key;
        EXPECT_EQ(Stored(), Original);
        EXPECT_EQ(Q->State(), dsBrowse);
    }
    // None of the three closings showed a message, so a view-only window never asks about changes.
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

TEST_F(MemoDialogTest, ChangedMemoClosedByEscAsksNoStaysYesDiscards)
{
    const bool result = Run([&](TdaMemoDlg* form) {
        // OK stays disabled until the text changes, then typing enables it.
        EXPECT_FALSE(form->OKBtn()->isEnabled());
        EXPECT_TRUE(form->CancelBtn()->isVisible());
        form->Memo->moveCursor(QTextCursor::End);
        widgettest::Type(form->Memo, QStringLiteral(" three"));
        EXPECT_TRUE(form->OKBtn()->isEnabled());
        // No answers the question that Escape raises, so the window must stay open with the typed
        // text.
        Scripted.S.DialogAnswers = {mrNo};
        Key(form, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("one\ntwo three"));
        // The close box asks the same question.
        Scripted.S.DialogAnswers = {mrYes};
        form->close();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_FALSE(result);
    // Two messages are expected, one for each attempt to close with changes.
    EXPECT_EQ(Scripted.S.Messages,
              QStringList({GlobalIntl()->UserMessages()->MemoChangesWarning,
                           GlobalIntl()->UserMessages()->MemoChangesWarning}));
    EXPECT_EQ(Stored(), Original);
}

TEST_F(MemoDialogTest, OKWritesMemoBlobFromLinesAndStringFieldFromText)
{
    bool result = Run([&](TdaMemoDlg* form) {
        form->Memo->moveCursor(QTextCursor::End);
        // The Return event carries "\r" as its text, like a real key press, so the edit inserts a
        // line break. The window then writes the three lines joined by CR LF.
        widgettest::Key(form->Memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        widgettest::Type(form->Memo, QStringLiteral("three"));
        form->OKBtn()->click();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_TRUE(result);
    // OK leaves the record in edit and does not post; the test posts it before reading the table.
    EXPECT_EQ(Q->State(), dsEdit);
    Q->Post();
    EXPECT_EQ(Stored(), QStringList({"1|first|'one\r\ntwo\r\nthree'|5"}));

    // The same dialog is reused on the string field Title, where the whole text is written as one
    // value.
    Dialog.SetDataField(QStringLiteral("Title"));
    result = Run([&](TdaMemoDlg* form) {
        EXPECT_EQ(form->Memo->toPlainText(), QStringLiteral("first"));
        form->Memo->selectAll();
        widgettest::Type(form->Memo, QStringLiteral("second"));
        Key(form, Qt::Key_F2);
    });
    EXPECT_TRUE(result);
    Q->Post();
    EXPECT_EQ(Stored(), QStringList({"1|second|'one\r\ntwo\r\nthree'|5"}));
}

TEST_F(MemoDialogTest, MissingDataFieldRaisesBeforeShowingAndFreesTheWindow)
{
    Dialog.SetDataField(QStringLiteral("Nothing"));
    bool shown = false;
    Dialog.OnInitDialog = [&](TdaMemoDlg*) { shown = true; };
    // The missing field makes Execute throw EDatabaseError before OnInitDialog runs. The window
    // must not outlive the failure, and Dialog() must be reset to null.
    EXPECT_THROW(Dialog.Execute(), EDatabaseError);
    EXPECT_FALSE(shown);
    QApplication::processEvents();
    EXPECT_FALSE(AnyMemoWindow());
    EXPECT_EQ(Dialog.Dialog(), nullptr);
}

// A text the field refuses is not lost: the window stays open with it and says why.
TEST_F(MemoDialogTest, RefusedTextKeepsTheWindowOpenAndWritesNothing)
{
    // "much longer than ten" has 20 characters, which is too long for VARCHAR(10), and "many" is
    // no integer for Qty.
    struct Case {
        const char* field;
        const char* text;
    } cases[] = {{"Title", "much longer than ten"}, {"Qty", "many"}};
    for (const Case& c : cases) {
        Dialog.SetDataField(QString::fromLatin1(c.field));
        // Errors are cleared per case, so the count of one below belongs to this field.
        Scripted.S.Errors.clear();
        const bool result = Run([&](TdaMemoDlg* form) {
            form->Memo->selectAll();
            widgettest::Type(form->Memo, QString::fromLatin1(c.text));
            form->OKBtn()->click();
            EXPECT_TRUE(form->isVisible()) << c.field;
            EXPECT_EQ(form->Memo->toPlainText(), QString::fromLatin1(c.text));
            // OK shows exactly one error and keeps both the window and the typed text.
            EXPECT_EQ(Scripted.S.Errors.size(), 1) << c.field;
            // Yes answers the discard question, so Escape can close the window without writing.
            Scripted.S.DialogAnswers = {mrYes};
            Key(form, Qt::Key_Escape);
        });
        EXPECT_FALSE(result) << c.field;
        // After the refusal the query is back in browse and the row is unchanged, so no edit was
        // left open.
        EXPECT_EQ(Q->State(), dsBrowse);
        EXPECT_EQ(Stored(), Original);
    }
}

TEST_F(MemoDialogTest, OnlySecondUserButtonShowsAtFifteenAndFiresItsEvent)
{
    // Only the second caption is set. The panel shows just button 2, at x 15, with a panel width
    // of 114, 2 pixels below the memo.
    Dialog.UserButton2Caption = QStringLiteral("Stamp");
    int clicks = 0;
    // The handler receives the form's own memo and appends to it. That counts as a change, so OK
    // becomes enabled.
    Dialog.OnUserButton2Click = [&](TdaMemoDlg* form, QPlainTextEdit* memo) {
        ++clicks;
        EXPECT_EQ(memo, form->Memo);
        memo->appendPlainText(QStringLiteral("stamped"));
    };
    bool closed = false;
    // closed is true only if OnCloseDialog was called with a non-null window.
    Dialog.OnCloseDialog = [&](TdaMemoDlg* form) { closed = form != nullptr; };
    const bool result = Run([&](TdaMemoDlg* form) {
        EXPECT_TRUE(form->UserButtonPanel->isVisible());
        EXPECT_FALSE(form->UserButton1->isVisible());
        EXPECT_TRUE(form->UserButton2->isVisible());
        EXPECT_EQ(form->UserButton2->x(), 15);
        EXPECT_EQ(form->UserButtonPanel->width(), 114);
        EXPECT_EQ(form->UserButtonPanel->y(), form->Memo->y() + form->Memo->height() + 2);
        form->UserButton2->click();
        EXPECT_TRUE(form->OKBtn()->isEnabled());
        form->OKBtn()->click();
    });
    EXPECT_TRUE(result);
    EXPECT_TRUE(closed);
    EXPECT_EQ(clicks, 1);
    Q->Post();
    // appendPlainText adds "stamped" as a new line, which is stored as a third CR LF line.
    EXPECT_EQ(Stored(), QStringList({"1|first|'one\r\ntwo\r\nstamped'|5"}));
}

TEST_F(MemoDialogTest, WantedBoundsFollowDlgLeftAndTop)
{
    struct Case {
        int left, top;
        QSize size;
    } cases[] = {{0, 0, QSize(561, 396)}, {40, 30, QSize(561, 396)}, {-1, 0, QSize(561, 395)}};
    for (const Case& c : cases) {
        Dialog.DlgLeft = c.left;
        Dialog.DlgTop = c.top;
        Run([&](TdaMemoDlg* form) {
            EXPECT_EQ(form->size(), c.size) << c.left;
            // The position is checked only for a positive left, where the window is expected
            // exactly at DlgLeft, DlgTop.
            if (c.left > 0) {
                EXPECT_EQ(form->pos(), QPoint(c.left, c.top));
            }
            Key(form, Qt::Key_Escape);
        });
    }
}

// F2 in a memo control opens the memo dialog over the memo's field: with the memo's font,
// the field's label as its caption and the caret where the memo's was; OK writes the text.
TEST_F(MemoDialogTest, F2InAMemoOpensThePopupWithItsCaretFontAndLabel)
{
    // The field's display label is expected as the window caption.
    Q->FieldByName(QStringLiteral("Body"))->SetDisplayLabel(QStringLiteral("Page body"));
    QWidget window;
    auto* memo = new TdaDBMemo(&window);
    QFont font = memo->font();
    // The font is enlarged by 3 points so that a matching point size in the window shows it was
    // copied from the memo and not defaulted.
    font.setPointSize(font.pointSize() + 3);
    memo->setFont(font);
    memo->SetDataSource(&Src);
    memo->SetDataField(QStringLiteral("Body"));
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus goes to the memo's edit widget, and events are processed so that the F2 sent later
    // reaches it.
    memo->EditWidget()->setFocus();
    QApplication::processEvents();
    memo->SetSelStart(5);   // "one", a line break, "t" before it
    QString caption;
    int pointSize = 0, caret = -1;
    bool seen = false;
    // F2 opens the window modally, so KeyToFocus returns only after it closes. The polling timer
    // acts in the meantime: it finds the active modal memo window, records its caption, font and
    // caret once, inserts X and closes it with Ctrl+Enter.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TdaMemoDlg*>(QApplication::activeModalWidget());
        // The seen flag limits the work to the first tick that finds a visible window.
        if (seen || !form || !form->isVisible())
            return;
        seen = true;
        caption = form->windowTitle();
        pointSize = form->Memo->font().pointSize();
        caret = form->Memo->textCursor().position();
        // X goes in at caret 5, so "one\ntwo" becomes "one\ntXwo".
        form->Memo->insertPlainText(QStringLiteral("X"));
        Key(form, Qt::Key_Return, Qt::ControlModifier);
    });
    poll.start(5);
    widgettest::KeyToFocus(Qt::Key_F2);
    poll.stop();
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption, QStringLiteral("Page body"));
    EXPECT_EQ(pointSize, font.pointSize());
    EXPECT_EQ(caret, 5);
    // After closing, neither a top-level memo window nor a TdaMemoDialog child of the memo is
    // left.
    EXPECT_FALSE(AnyMemoWindow());
    EXPECT_TRUE(memo->findChildren<TdaMemoDialog*>().isEmpty());
    // The memo's text uses "\n", while the table stores the same break as CR LF after the post.
    EXPECT_EQ(memo->Text(), QStringLiteral("one\ntXwo"));
    Q->Post();
    EXPECT_EQ(Stored(), QStringList{"1|first|'one\r\ntXwo'|5"});
    // The memo is unbound before TearDown frees the query.
    memo->SetDataSource(nullptr);
}

} // namespace
