// The record-view dialog as a user drives it: controls found by object name, keys and clicks
// sent while the modal window runs, message boxes answered by scripted services.
#include "controls/ControlFactory.h"
#include "controls/DialogRegistry.h"
#include "controls/recordview/RecordViewControls.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/recordview/RecordViewDialog.h"
#include "controls/richedit/DBRichEdit.h"
#include "controls/recordview/RecordViewForm.h"
#include "data/DaDataSource.h"
#include "tests/data/DaFixture.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Fixture shared by every dialog test: a query over Items is opened and bound to Source, and a
// dialog owned by Owner reads from Source. Scripted.S from DaTest plays the user's part in message
// boxes: tests preload DialogAnswers before Run and read Messages and Errors afterwards.
class RecordViewTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        // Ordering by Id makes Id 1, Name "apple", the current record when the dialog opens, which
        // the assertions on the first row rely on.
        Items = Query(QStringLiteral("SELECT Id, Name, Qty, Notes FROM Items ORDER BY Id"), true);
        // Opened before binding; BadInput later closes it to reach the "DataSet must be active."
        // branch.
        Items->Open();
        Source.SetDataSet(Items.get());
        Dialog = std::make_unique<TdaRecordViewDialog>(&Owner);
        Dialog->SetDataSource(&Source);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the dialog goes first, then Source drops its dataset, then the
        // query itself is destroyed.
        Dialog.reset();
        Source.SetDataSet(nullptr);
        Items.reset();
        DaTest::TearDown();
    }
    // The toolkit's contact-information settings.
    void ContactSettings()
    {
        // The navigator is hidden here (one test checks NavigatorPanel() is null), and Ctrl+Enter
        // closes as a cancel because of rvoCloseIsCancel, which one test excludes again.
        Dialog->Options = {rvoHideNavigator, rvoUseCustomControls, rvoShortenEditBox, rvoModalForm,
                           rvoConfirmCancel, rvoCloseIsCancel,     rvoMaximizeMemoWidth};
        // Shows the OK and Cancel buttons; OK then posts the record being edited, as the OK test
        // expects.
        Dialog->OKCancelOptions = {rvokShowOKCancel, rvokAutoPostRec};
        // Each entry is field, width and label text, separated by tabs; the label shows as written
        // ("Quantity"), and a width that is not a number makes Execute throw EConvertError.
        Dialog->Selected.Add(QStringLiteral("Id\t5\tNumber"));
        Dialog->Selected.Add(QStringLiteral("Name\t20\tName"));
        Dialog->Selected.Add(QStringLiteral("Qty\t8\tQuantity"));
    }
    // Runs Execute; `script` acts on the shown window (and must close it, or it is cancelled
    // and answered No).
    bool Run(const std::function<void(TdaRecordViewForm*)>& script)
    {
        // The script is queued with a zero delay so that it runs inside the modal loop Execute
        // starts, once the window exists; with form as the context object, Qt drops the call if
        // the form is destroyed first.
        Dialog->OnInitDialog = [this, script](TdaRecordViewForm* form) {
            QTimer::singleShot(0, form, [this, form, script] {
                // The window is activated and pending events delivered before the script, so keys
                // sent to the focus widget reach this window.
                form->activateWindow();
                QApplication::setActiveWindow(form);
                QCoreApplication::processEvents();
                script(form);
                // Safety net: a script that returns with the window open is recorded as a failure,
                // any save question is answered No, and the window is closed as cancelled so
                // Execute returns and the run cannot hang.
                if (form->isVisible()) {
                    ADD_FAILURE() << "the script left the window open";
                    Scripted.S.DialogAnswers = {mrNo};
                    form->done(mrCancel);
                }
            });
        };
        // Tests read true as "closed with the record accepted" and false as cancelled.
        return Dialog->Execute();
    }
    static TdaDBEdit* EditOf(TdaRecordViewForm* form, const char* field)
    {
        // A missing control or one of another kind records a failure that names the field, and
        // null is returned.
        auto* edit = dynamic_cast<TdaDBEdit*>(form->ControlOfField(QString::fromLatin1(field)));
        EXPECT_NE(edit, nullptr) << field;
        return edit;
    }
    // Gives the edit the focus and types text over its selected contents.
    static void TypeInto(TdaDBEdit* edit, const QString& text)
    {
        // Focus comes first so the edit is active, then events are delivered, then everything is
        // selected so typed text replaces the value: typing "99" into Qty stores 99, not the old
        // value followed by 99.
        edit->EditWidget()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        edit->SelectAll();
        widgettest::Type(edit->EditWidget(), text);
    }
    // Reads the stored table through Rows, not the dataset's buffer, so it shows only what was
    // really posted; columns are joined by "|", e.g. "1|apple|...".
    QString FirstRow() { return Rows(QStringLiteral("Items")).first(); }

    // Also parents the controls a test lends to the dialog.
    QWidget Owner;
    TdaDataSource Source;
    std::unique_ptr<TdaQuery> Items;
    std::unique_ptr<TdaRecordViewDialog> Dialog;
};

// The first Esc only gives back the stored value and leaves the window open; the second closes as
// a cancel, and under the contact settings no question is asked.
TEST_F(RecordViewTest, EscInAChangedEditGivesBackTheValueASecondEscCloses)
{
    ContactSettings();
    bool stillOpen = false;
    QString afterFirstEsc;
    const bool ok = Run([&](TdaRecordViewForm* form) {
        TdaDBEdit* name = EditOf(form, "Name");
        TypeInto(name, QStringLiteral("pear"));
        // ASSERT inside the script returns only from the lambda; Run's safety net then closes the
        // window.
        ASSERT_TRUE(name->Modified());
        widgettest::KeyToFocus(Qt::Key_Escape);
        stillOpen = form->isVisible();
        afterFirstEsc = name->Text();
        widgettest::KeyToFocus(Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(afterFirstEsc, QStringLiteral("apple"));
    // Typing had put the dataset into dsEdit; closing by cancel left it in dsBrowse.
    EXPECT_EQ(Items->State(), dsBrowse);   // the dialog's edit was cancelled
    EXPECT_EQ(NameOf(Items.get()), QStringLiteral("apple"));
    EXPECT_TRUE(FirstRow().startsWith(QStringLiteral("1|apple|")));
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

// Without ContactSettings: with the defaults the second Esc asks the save question, answered No
// from the preloaded list.
TEST_F(RecordViewTest, WithAutoCancelTheSecondEscAsksWhileTheRecordIsEdited)
{
    // The constructed settings cancel the record's edit on closing: that is asked first.
    Scripted.S.DialogAnswers = {mrNo};
    const bool ok = Run([&](TdaRecordViewForm* form) {
        TypeInto(EditOf(form, "Name"), QStringLiteral("pear"));
        widgettest::KeyToFocus(Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        widgettest::KeyToFocus(Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Scripted.S.Messages.size(), 1);
    EXPECT_EQ(Items->State(), dsBrowse);
    EXPECT_TRUE(FirstRow().startsWith(QStringLiteral("1|apple|")));
}

// One No is preloaded for the save question that Cancel raises after a change.
TEST_F(RecordViewTest, ContactCancelWithChangesAsksAndNoLeavesTheRowUnchanged)
{
    ContactSettings();
    const QString before = FirstRow();
    Scripted.S.DialogAnswers = {mrNo};
    const bool ok = Run([&](TdaRecordViewForm* form) {
        EXPECT_EQ(form->NavigatorPanel(), nullptr);
        TypeInto(EditOf(form, "Name"), QStringLiteral("pear"));
        // Typing alone has already started the dataset's edit.
        EXPECT_EQ(Items->State(), dsEdit);
        form->CancelButton()->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Scripted.S.Messages,
              QStringList{QStringLiteral("Changes have been made!  Do you wish to save your changes?")});
    // Neither the table nor the dataset's buffer keeps the declined text.
    EXPECT_EQ(FirstRow(), before);
    EXPECT_EQ(Items->State(), dsBrowse);
    EXPECT_EQ(NameOf(Items.get()), QStringLiteral("apple"));
    // Moving away and back reloads the record, so a declined value still held anywhere in the
    // dataset would show up in the row.
    Items->Next();
    Items->Prior();
    EXPECT_EQ(FirstRow(), before);
}

TEST_F(RecordViewTest, ContactCancelWithChangesYesPosts)
{
    ContactSettings();
    // Answering Yes to the save question posts, and Execute returns true even though Cancel was
    // pressed.
    Scripted.S.DialogAnswers = {mrYes};
    const bool ok = Run([&](TdaRecordViewForm* form) {
        TypeInto(EditOf(form, "Name"), QStringLiteral("pear"));
        form->CancelButton()->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Scripted.S.Messages.size(), 1);
    EXPECT_EQ(Items->State(), dsBrowse);
    EXPECT_TRUE(FirstRow().startsWith(QStringLiteral("1|pear|"))) << FirstRow().toStdString();
}

TEST_F(RecordViewTest, CancelWithoutChangesClosesWithoutAsking)
{
    ContactSettings();
    const bool ok = Run([&](TdaRecordViewForm* form) { form->CancelButton()->click(); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Scripted.S.Messages.isEmpty());
}

// Typing the key of the second row makes the post fail with "Key violation."; the window must stay
// open with the typed "2", and the later Cancel uses the preloaded No to discard it.
TEST_F(RecordViewTest, RefusedPostKeepsTheWindowOpenWithTheValues)
{
    ContactSettings();
    const QString before = FirstRow();
    QString shownAfterRefusal;
    bool openAfterRefusal = false;
    Scripted.S.DialogAnswers = {mrNo};
    const bool ok = Run([&](TdaRecordViewForm* form) {
        TdaDBEdit* id = EditOf(form, "Id");
        TypeInto(id, QStringLiteral("2"));   // the key of the second row
        form->OKButton()->click();
        openAfterRefusal = form->isVisible();
        shownAfterRefusal = id->Text();
        form->CancelButton()->click();      // answered No
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(shownAfterRefusal, QStringLiteral("2"));
    EXPECT_EQ(Scripted.S.Errors, QStringList{QStringLiteral("Key violation.")});
    EXPECT_EQ(FirstRow(), before);
    EXPECT_EQ(Items->State(), dsBrowse);
}

// The Qty edit still has the focus when OK is clicked, and its text must still be posted.
TEST_F(RecordViewTest, OKPostsTheFocusedEditsText)
{
    ContactSettings();
    const bool ok = Run([&](TdaRecordViewForm* form) {
        TypeInto(EditOf(form, "Qty"), QStringLiteral("99"));
        form->OKButton()->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(FirstRow().startsWith(QStringLiteral("1|apple|5|99|"))) << FirstRow().toStdString();
}

// Ctrl+Enter closes like the window's own close: as OK without rvoCloseIsCancel; with it as
// a cancel, so that changed edits ask first (Yes posts, No keeps nothing).
TEST_F(RecordViewTest, CtrlEnterClosesAsTheCloseOptionsSay)
{
    // Each case states whether close means cancel, the answer to give (0: no question may be
    // asked), Execute's result and the Name stored afterwards.
    struct Case {
        bool closeIsCancel;
        int answer;           // to the save question; 0 when none is expected
        bool result;
        const char* stored;   // the first row's Name afterwards
    } cases[] = {
        {false, 0, true, "pear"},
        {true, mrYes, true, "pear"},
        {true, mrNo, false, "apple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeIsCancel ? "close is cancel" : "close is OK");
        ContactSettings();
        // Without rvoCloseIsCancel, Ctrl+Enter acts as OK and posts "pear" without asking.
        if (!c.closeIsCancel)
            Dialog->Options.Exclude(rvoCloseIsCancel);
        // The fixture is not rebuilt between cases, so answers and messages left by the previous
        // case are cleared.
        Scripted.S.Messages.clear();
        Scripted.S.DialogAnswers.clear();
        // Only a case that expects the question preloads its answer; the others leave the list
        // empty.
        if (c.answer)
            Scripted.S.DialogAnswers = {c.answer};
        const bool ok = Run([&](TdaRecordViewForm* form) {
            TypeInto(EditOf(form, "Name"), QStringLiteral("pear"));
            widgettest::KeyToFocus(Qt::Key_Return, Qt::ControlModifier);
        });
        EXPECT_EQ(ok, c.result);
        EXPECT_EQ(Scripted.S.Messages.size(), c.answer ? 1 : 0);
        EXPECT_EQ(Items->State(), dsBrowse);
        EXPECT_TRUE(FirstRow().startsWith(QStringLiteral("1|%1|").arg(QLatin1String(c.stored))))
            << FirstRow().toStdString();
        // Puts "apple" back and re-reads the dataset, and clears Selected because ContactSettings
        // adds its three fields again on every pass.
        Exec("UPDATE Items SET Name = 'apple' WHERE Id = 1");
        Items->Refresh();
        Dialog->Selected.Clear();
    }
}

// Under rvoEnterToTab Enter moves to the next control (Shift+Enter back) and Ctrl+Enter
// does not close the window.
TEST_F(RecordViewTest, EnterMovesOnUnderEnterToTab)
{
    ContactSettings();
    Dialog->Options.Include(rvoEnterToTab);
    // True when the focus is on the control or inside it, since the inner EditWidget of a
    // TdaDBEdit is what takes the focus.
    auto in = [](QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return focus == control || control->isAncestorOf(focus);
    };
    bool enterMoved = false, shiftEnterMovedBack = false, openAfterCtrlEnter = false;
    const bool ok = Run([&](TdaRecordViewForm* form) {
        TdaDBEdit* name = EditOf(form, "Name");
        TdaDBEdit* qty = EditOf(form, "Qty");
        name->EditWidget()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        widgettest::KeyToFocus(Qt::Key_Return);
        enterMoved = in(qty);
        widgettest::KeyToFocus(Qt::Key_Return, Qt::ShiftModifier);
        shiftEnterMovedBack = in(name);
        widgettest::KeyToFocus(Qt::Key_Return, Qt::ControlModifier);
        openAfterCtrlEnter = form->isVisible();
        // Nothing was typed, so Cancel closes without a question and the row keeps "apple".
        form->CancelButton()->click();
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(enterMoved);
    EXPECT_TRUE(shiftEnterMovedBack);
    EXPECT_TRUE(openAfterCtrlEnter);
    EXPECT_TRUE(FirstRow().startsWith(QStringLiteral("1|apple|")));
}

// A control that already lives on Owner is lent to the dialog by object name and must get its
// parent, place, visibility and data binding back afterwards.
TEST_F(RecordViewTest, LentControlReturnsToItsParentAndBounds)
{
    Owner.resize(300, 200);
    auto* holder = new QWidget(&Owner);
    holder->setGeometry(0, 0, 200, 100);
    auto* lent = new TdaDBEdit(holder);
    lent->setObjectName(QStringLiteral("LentEdit"));
    lent->setGeometry(10, 12, 120, 21);
    lent->hide();
    // Turned off so that the dialog's own ControlType entries decide the controls here; the last
    // test sets them on the query instead.
    Dialog->ControlInfoInDataset = false;
    // Entries are field;kind;control name; "name" in lower case still finds the Name field, as
    // ControlOfField("Name") returning the lent edit shows.
    Dialog->ControlType.Add(QStringLiteral("name;CustomEdit;LentEdit"));
    Dialog->ControlType.Add(QStringLiteral("Qty;RichEdit"));   // names no control: lends nothing
    // An unknown control name lends nothing, yet the form still builds a control for Notes.
    Dialog->ControlType.Add(QStringLiteral("Notes;Combo;NoSuchEdit"));
    bool inWindow = false;
    QString shown;
    bool qtyIsOwn = false, notesIsOwn = false;
    Run([&](TdaRecordViewForm* form) {
        // While the window is shown, the lent edit sits in the scroll contents, visible and
        // showing the current record's "apple".
        inWindow = lent->parentWidget() == form->ScrollContents() && lent->isVisible();
        shown = lent->Text();
        EXPECT_EQ(form->ControlOfField(QStringLiteral("Name")), lent);
        qtyIsOwn = dynamic_cast<TdaDBEdit*>(form->ControlOfField(QStringLiteral("Qty"))) != nullptr &&
                   form->ControlOfField(QStringLiteral("Qty")) != lent;
        notesIsOwn = form->ControlOfField(QStringLiteral("Notes")) != nullptr;
        form->CancelButton()->click();
    });
    EXPECT_TRUE(inWindow);
    EXPECT_EQ(shown, QStringLiteral("apple"));
    EXPECT_TRUE(qtyIsOwn);
    EXPECT_TRUE(notesIsOwn);
    // After Execute returns, holder, the old geometry, the hidden state and the null data source
    // are all back.
    EXPECT_EQ(lent->parentWidget(), holder);
    EXPECT_EQ(lent->geometry(), QRect(10, 12, 120, 21));
    EXPECT_TRUE(lent->isHidden());
    EXPECT_EQ(lent->DataSource(), nullptr);   // its own binding again (none)
}

// With the defaults the navigator is shown: a flat bar with 14 visible buttons on a 27-pixel
// panel, and its Next button moves to the second row, "Banana".
TEST_F(RecordViewTest, NavigatorOfTheWindowMovesTheRecord)
{
    QString afterNext;
    int buttons = 0;
    Run([&](TdaRecordViewForm* form) {
        ASSERT_NE(form->Navigator(), nullptr);
        buttons = form->Navigator()->Buttons()->GetVisibleCount();
        EXPECT_TRUE(form->Navigator()->Flat());
        EXPECT_EQ(form->NavigatorPanel()->height(), 27);
        auto* next = form->findChild<TdaNavButton*>(QStringLiteral("NavigatorNext"));
        ASSERT_NE(next, nullptr);
        next->Click();
        afterNext = EditOf(form, "Name")->Text();
        form->CancelButton()->click();
    });
    EXPECT_EQ(buttons, 14);
    EXPECT_EQ(afterNext, QStringLiteral("Banana"));
}

TEST_F(RecordViewTest, LayoutFollowsTheRulesWithTheWindowsFonts)
{
    Dialog->Style = rvsHorizontal;
    Dialog->FormPosition = {100, 75, 500, 400};
    Dialog->Selected.Add(QStringLiteral("Name\t20\tName"));
    // "Gone" is not a column: it gets no label and ends the row, so Qty starts below Name at the
    // same left edge.
    Dialog->Selected.Add(QStringLiteral("Gone\t20\tNot a field"));
    Dialog->Selected.Add(QStringLiteral("Qty\t8\tQuantity"));
    QRect name, qty;
    QString qtyLabel;
    Run([&](TdaRecordViewForm* form) {
        name = form->ControlOfField(QStringLiteral("Name"))->geometry();
        qty = form->ControlOfField(QStringLiteral("Qty"))->geometry();
        qtyLabel = form->findChild<QLabel*>(QStringLiteral("QtyLabel"))->text();
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("GoneLabel")), nullptr);
        // The first control's geometry equals the first rectangle of the layout result, so the
        // computed layout is applied unchanged.
        EXPECT_EQ(name, form->LayoutResult().Controls[0]);
        form->CancelButton()->click();
    });
    EXPECT_EQ(qtyLabel, QStringLiteral("Quantity"));
    EXPECT_GT(qty.top(), name.top());   // the missing field ended the row
    EXPECT_EQ(qty.left(), name.left());
}

TEST_F(RecordViewTest, BadInput)
{
    // A width that is not a number: nothing is built.
    Dialog->Selected.Add(QStringLiteral("Name\twide\tName"));
    // The width "wide" cannot be converted: Execute throws and no form is left behind.
    EXPECT_THROW(Dialog->Execute(), EConvertError);
    EXPECT_EQ(Dialog->Form(), nullptr);
    // No dataset, or a closed one.
    TdaRecordViewDialog bare;
    // A dialog with no data source returns false after showing a message.
    EXPECT_FALSE(bare.Execute());
    EXPECT_EQ(Scripted.S.Messages.last(), QStringLiteral("DataSource or DataSource.DataSet not defined."));
    Items->Close();
    // Cleared so that in this run only the closed dataset is wrong.
    Dialog->Selected.Clear();
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Scripted.S.Messages.last(), QStringLiteral("DataSet must be active."));
}

// With Selected empty, every column of the query gets a control: edits for Id, Name and Qty and a
// memo for Notes, in column order.
TEST_F(RecordViewTest, EveryFieldWithoutSelectedAndControlKinds)
{
    std::vector<QString> kinds;
    Run([&](TdaRecordViewForm* form) {
        for (QWidget* c : form->CreatedControls())
            kinds.push_back(QString::fromLatin1(c->metaObject()->className()));
        form->CancelButton()->click();
    });
    const std::vector<QString> expected{QStringLiteral("TdaDBEdit"), QStringLiteral("TdaDBEdit"),
                                        QStringLiteral("TdaDBEdit"), QStringLiteral("TdaDBMemo")};
    EXPECT_EQ(kinds, expected);
}

// The dialog class must be registered by name for the navigator's record-view button to build one;
// the dialog it returns is bound to the navigator's Source and owned by the navigator.
TEST_F(RecordViewTest, NavigatorDialogButtonOpensTheRecordView)
{
    TdaDBNavigator nav(&Owner);
    nav.SetDataSource(&Source);
    TdaNavButton* button = nav.Buttons()->AddButton(nbsRecordViewDialog);
    ASSERT_NE(FindDialogClass(QStringLiteral("TdaRecordViewDialog")), nullptr);
    TdaCustomDialog* dialog = button->GetDialog(Items.get());
    auto* view = qobject_cast<TdaRecordViewDialog*>(dialog);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->DataSource(), &Source);
    EXPECT_EQ(view->parent(), &nav);
}

TEST_F(RecordViewTest, CheckBoxRichTextAndMemoDialog)
{
    // A second query adds Flag; its ControlType entry asks for a check box, followed by two
    // values.
    auto q = Query(QStringLiteral("SELECT Id, Name, Notes, Flag FROM Items ORDER BY Id"), true);
    q->ControlType().Add(QStringLiteral("Flag;CheckBox;True;False"));
    q->Open();
    Source.SetDataSet(q.get());
    std::vector<TMemoDialogRequest> requests;
    // The hook records memo-dialog requests instead of showing a window; it is reset to null after
    // the runs so later tests do not use it.
    RegisterMemoDialog([&](const TMemoDialogRequest& r) { requests.push_back(r); });
    bool checked = false, labelled = false, noTab = true;
    QString memoKind, richText, richKind;
    Run([&](TdaRecordViewForm* form) {
        auto* box = qobject_cast<TdaDBCheckBox*>(form->ControlOfField(QStringLiteral("Flag")));
        ASSERT_NE(box, nullptr);
        checked = box->isChecked();
        // The check box gets a label whose focus control is the box itself, and a width of 17.
        labelled = box->Label() && box->Label()->FocusControl() == box && box->width() == 17;
        // Expected false below: the check box must be able to take the focus.
        noTab = box->focusPolicy() == Qt::NoFocus;
        auto* memo = qobject_cast<TdaDBMemo*>(form->ControlOfField(QStringLiteral("Notes")));
        ASSERT_NE(memo, nullptr);
        memoKind = QStringLiteral("memo");
        memo->EditWidget()->setFocus();
        QCoreApplication::processEvents();
        // F2 in the memo raises exactly one request for Notes, captioned "Notes" and editable.
        widgettest::KeyToFocus(Qt::Key_F2);
        // The second record's notes are rich text: shown as their plain text, read-only.
        form->Navigator()->Buttons()->GetButton(3)->Click();   // Next
        form->CancelButton()->click();
    });
    RegisterMemoDialog(nullptr);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(labelled);
    EXPECT_FALSE(noTab);
    EXPECT_EQ(memoKind, QStringLiteral("memo"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].DataField, QStringLiteral("Notes"));
    EXPECT_EQ(requests[0].Caption, QStringLiteral("Notes"));
    EXPECT_FALSE(requests[0].ViewOnly);

    // On the record whose notes are RTF (the navigator moved there) the field gets the
    // rich-text control, showing the formatted text.
    ASSERT_EQ(NameOf(q.get()), QStringLiteral("Banana"));
    // On this record Notes hold RTF, so a rich-text control is built; after LoadField its plain
    // text holds the formatted words, not the raw markup.
    Run([&](TdaRecordViewForm* form) {
        QWidget* c = form->ControlOfField(QStringLiteral("Notes"));
        richKind = QString::fromLatin1(c->metaObject()->className());
        if (auto* rich = qobject_cast<TdaDBRichEdit*>(c)) {
            rich->LoadField();
            richText = rich->toPlainText();
        }
        form->CancelButton()->click();
    });
    EXPECT_EQ(richKind, QStringLiteral("TdaDBRichEdit"));
    EXPECT_TRUE(richText.contains(QStringLiteral("Yellow"))) << richText.toStdString();
    EXPECT_FALSE(richText.contains(QStringLiteral("rtf")));
    // Source goes back to Items before q is destroyed at the end of the test, so TearDown still
    // unbinds the fixture's own dataset.
    Source.SetDataSet(Items.get());
}

} // namespace
