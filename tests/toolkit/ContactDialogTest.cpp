// "Contact Info" of the toolkit window: the record-view dialog `qainfo` over the domain's
// contact row, driven by its controls' object names with scripted message boxes.
#include "composer/MainData.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/recordview/RecordViewDialog.h"
#include "controls/recordview/RecordViewForm.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/TempHome.h"
#include "tests/support/WidgetEvents.h"
#include "toolkit/Formw.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test builds its own Home, Scope, Data and Form members. SetUp opens the data module before
// the window is built and fixes the window's current site, which the stored "Zazaza Site" column
// is later compared against.
struct ContactDialogTest : ::testing::Test {
    TTempHome Home;
    TScriptedScope Scope;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TFormw> Form;

    void SetUp() override
    {
        Data = std::make_unique<TMainData>(nullptr);
        Data->Open();
        Form = std::make_unique<TFormw>();
        Form->CurrentSite = QStringLiteral("shop.example.org");
    }
    void TearDown() override
    {
        // The window is destroyed before the data module, the reverse of the order SetUp creates
        // them in.
        Form.reset();
        Data.reset();
    }
    // Finds the dialog by object name among the window's children and returns null if there is
    // none, which the first test asserts against before using it.
    TdaRecordViewDialog* Dialog() { return Form->findChild<TdaRecordViewDialog*>(QStringLiteral("qainfo")); }
    // Clicks "Contact Info"; `script` acts on the shown dialog and closes it.
    void Run(const std::function<void(TdaRecordViewForm*)>& script)
    {
        // The hook fires while the dialog prepares its form. The script is deferred with a
        // zero-delay single shot so that it runs from the event loop once the form is up, not
        // inside OnInitDialog itself.
        Dialog()->OnInitDialog = [this, script](TdaRecordViewForm* form) {
            QTimer::singleShot(0, form, [this, form, script] {
                // Making the form active and flushing pending events first lets the focus changes
                // made by TypeInto reach the form's edits.
                QApplication::setActiveWindow(form);
                QCoreApplication::processEvents();
                script(form);
                // A script that leaves the form open fails the test. The form is then closed with
                // Cancel, and DialogAnswers is preset to No so that a "save changes?" prompt
                // raised by that Cancel is answered without blocking.
                if (form->isVisible()) {
                    ADD_FAILURE() << "the script left the window open";
                    Scope.S.DialogAnswers = {mrNo};
                    form->done(mrCancel);
                }
            });
        };
        // The tests compare what the script captured right after Run, so they rely on this click
        // returning only after the dialog has closed.
        Form->Button19Click();
    }
    static void TypeInto(TdaRecordViewForm* form, const char* field, const QString& text)
    {
        // The cast yields null for a control that is not a TdaDBEdit. ASSERT_NE then fails the
        // test, prints the field name and returns from this helper only, not from the caller.
        auto* edit = dynamic_cast<TdaDBEdit*>(form->ControlOfField(QString::fromLatin1(field)));
        ASSERT_NE(edit, nullptr) << field;
        // Focus comes before select-all so that the typed text replaces the field's current value
        // instead of being inserted into it.
        edit->EditWidget()->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        edit->SelectAll();
        widgettest::Type(edit->EditWidget(), text);
    }
    QString Stored(const char* column)
    {
        TQuery q;
        q.SetSessionName(QStringLiteral("ZazazaSession"));
        q.SetDatabaseName(QStringLiteral("zazaza"));
        q.SetSQLText(QStringLiteral("SELECT * FROM ainfo"));
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : q.FieldByName(QString::fromLatin1(column))->AsString();
    }
};

TEST_F(ContactDialogTest, ShowsTheThirteenFieldsWithOKAndCancelAndNoNavigator)
{
    ASSERT_NE(Dialog(), nullptr);
    QStringList labels;
    QString caption;
    bool hasNavigator = true;
    // The checks run while the form is shown; their results are copied into locals and compared
    // after Run.
    Run([&](TdaRecordViewForm* form) {
        caption = form->windowTitle();
        hasNavigator = form->NavigatorPanel() != nullptr;
        // A label that is not found is simply not added, so the final comparison fails with a
        // shorter list.
        for (const char* f : {"Company", "Address", "City", "Country", "Title", "State", "Zip", "First", "Last",
                              "Email", "Phone", "Fax", "Tfree"})
            if (auto* l = form->findChild<QLabel*>(QString::fromLatin1(f) + QStringLiteral("Label")))
                labels << l->text();
        // The site column gets no control on the form; its stored value comes from CurrentSite, as
        // the next test checks.
        EXPECT_EQ(form->ControlOfField(QStringLiteral("Zazaza Site")), nullptr);
        EXPECT_EQ(form->OKButton()->text(), QStringLiteral("&OK"));
        // Cancel with no edits closes the form without any prompt, and no answer is scripted here.
        form->CancelButton()->click();
    });
    EXPECT_EQ(caption, QStringLiteral("Contact Information"));
    EXPECT_FALSE(hasNavigator);
    EXPECT_EQ(labels, (QStringList{"Company", "Address", "City", "Country", "Title", "State", "Zip", "First Name",
                                   "Last Name", "E-mail", "Phone", "Fax", "Toll Free"}));
}

TEST_F(ContactDialogTest, OKStoresTheTypedValues)
{
    Run([&](TdaRecordViewForm* form) {
        TypeInto(form, "Company", QStringLiteral("Bob's Shop"));
        TypeInto(form, "Email", QStringLiteral("bob@example.org"));
        form->OKButton()->click();
    });
    EXPECT_EQ(Stored("Company"), QStringLiteral("Bob's Shop"));
    EXPECT_EQ(Stored("Email"), QStringLiteral("bob@example.org"));
    // Nothing was typed into the site column, yet it is stored with the value set in SetUp.
    EXPECT_EQ(Stored("Zazaza Site"), QStringLiteral("shop.example.org"));
    EXPECT_TRUE(Scope.S.Errors.isEmpty()) << Scope.S.Errors.join("; ").toStdString();
}

TEST_F(ContactDialogTest, CancelWithChangesAsksYesPostsNoKeepsTheRow)
{
    // One scripted answer is used per prompt: No for this first run, and Yes is set before the
    // second run.
    Scope.S.DialogAnswers = {mrNo};
    Run([&](TdaRecordViewForm* form) {
        TypeInto(form, "City", QStringLiteral("Dublin"));
        form->CancelButton()->click();
    });
    // Exactly one prompt, with exactly this text, is expected.
    EXPECT_EQ(Scope.S.Messages,
              QStringList{QStringLiteral("Changes have been made!  Do you wish to save your changes?")});
    // Answering No posts nothing: the stored City stays empty, and the window's own query is back
    // in browse state with its buffered value reverted as well.
    EXPECT_EQ(Stored("City"), QString());
    EXPECT_EQ(Form->ainfoQuery->State(), dsBrowse);
    EXPECT_EQ(Form->ainfoQuery->FieldByName(QStringLiteral("City"))->AsString(), QString());

    // This second run uses the same window: answering Yes to the same prompt posts the edit, so
    // the stored value is the typed one.
    Scope.S.DialogAnswers = {mrYes};
    Run([&](TdaRecordViewForm* form) {
        TypeInto(form, "City", QStringLiteral("Cork"));
        form->CancelButton()->click();
    });
    EXPECT_EQ(Stored("City"), QStringLiteral("Cork"));
}

} // namespace
