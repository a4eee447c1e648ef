// The locate dialog driven by its controls' object names, with scripted message boxes.
#include "controls/LocateDialog.h"
#include "data/DaDataSource.h"
#include "data/Intl.h"
#include "tests/data/DaFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace {

// Each test gets Items opened in Id order and linked through Source into Dialog, drives the modal
// form through Run, then reads what Dialog remembered; Scripted, inherited from DaTest, collects
// the messages and errors the dialog reports.
class LocateDialogTest : public DaTest {
protected:
    void SetUp() override
    {
        DaTest::SetUp();
        // Ordering by Id fixes the record order, so which record a First or Next search lands on,
        // such as Id 4 below, is the same on every run.
        Items = Query(QStringLiteral("SELECT * FROM Items ORDER BY Id"));
        Items->Open();
        // The dialog reaches the rows only through Source, so the data set is linked to the source
        // before the source is given to the dialog.
        Source.SetDataSet(Items.get());
        Dialog.SetDataSource(&Source);
    }
    void TearDown() override
    {
        // The links are undone in the reverse order of SetUp, and the query is destroyed only
        // after the dialog and source no longer point at it.
        Dialog.SetDataSource(nullptr);
        Source.SetDataSet(nullptr);
        Items.reset();
        DaTest::TearDown();
    }
    // Runs Execute; `script` acts on the form once it shows (it must end the dialog).
    bool Run(const std::function<void(TdaLocateDlg*)>& script)
    {
        // OnInitDialog receives the built form; singleShot with a zero delay defers the script
        // until the event loop runs, which is after Execute has shown the form, so the script acts
        // on the live dialog.
        Dialog.OnInitDialog = [script](TdaLocateDlg* form) {
            QTimer::singleShot(0, form, [form, script] {
                script(form);
                // Clicking Cancel when the script left the form open makes Execute return, so a
                // script that finds nothing cannot leave the test waiting on a modal form.
                if (form->isVisible())
                    form->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
            });
        };
        return Dialog.Execute();
    }
    template <typename T>
    static T* Child(TdaLocateDlg* form, const char* name)
    {
        // EXPECT_NE only records a missing object name and carries on, so the caller gets nullptr
        // back and any later use of it fails at the point of use.
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Pick(TdaLocateDlg* form, const QString& label)
    {
        auto* combo = Child<QComboBox>(form, "FieldNameComboBox");
        const int i = combo->findText(label);
        // ASSERT_GE in a void helper returns from Pick only; the calling test keeps running with
        // the combo left unchanged.
        ASSERT_GE(i, 0) << label.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
        // emitted by hand to run the dialog's field-change handling, such as emptying the value.
        emit combo->activated(i);
    }
    qint64 CurrentId() { return Items->FieldByName(QStringLiteral("Id"))->AsInteger(); }

    std::unique_ptr<TdaQuery> Items;
    TdaDataSource Source;
    TdaLocateDialog Dialog;
};

TEST_F(LocateDialogTest, FirstAndNextMessagesThenAFind)
{
    // "zzz" matches no Name, so First reports "No matches found" and Next "No more matches found",
    // and both leave the form open; only the successful Next with "ab" closes it.
    const bool found = Run([&](TdaLocateDlg* form) {
        Pick(form, QStringLiteral("Name"));
        Child<QLineEdit>(form, "SearchValue")->setText(QStringLiteral("zzz"));
        Child<QPushButton>(form, "FirstButton")->click();
        EXPECT_TRUE(form->isVisible());
        Child<QPushButton>(form, "NextButton")->click();
        EXPECT_TRUE(form->isVisible());
        Child<QLineEdit>(form, "SearchValue")->setText(QStringLiteral("ab"));
        Child<QPushButton>(form, "NextButton")->click();   // from apple on: ABC
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_EQ(Scripted.S.Messages, QStringList({"No matches found", "No more matches found"}));
    EXPECT_EQ(Dialog.SearchField, QStringLiteral("Name"));
    EXPECT_EQ(Dialog.FieldValue, QStringLiteral("ab"));
    // Partial match at the start is what the form used without the test choosing a match type.
    EXPECT_EQ(Dialog.MatchType, mtPartialMatchStart);
}

TEST_F(LocateDialogTest, TheFormOpensWhereTheUserLeftOff)
{
    Run([&](TdaLocateDlg* form) {
        Pick(form, QStringLiteral("Price"));
        Child<QLineEdit>(form, "SearchValue")->setText(QStringLiteral("1.50"));
        Child<QRadioButton>(form, "ExactMatchBtn")->setChecked(true);
        Child<QCheckBox>(form, "CaseSensitiveCheckBox")->setChecked(true);
        Child<QPushButton>(form, "FirstButton")->click();
    });
    // An exact, case-sensitive "1.50" on Price lands on Id 1 and closes the form, which also
    // stores those choices in Dialog.
    EXPECT_EQ(CurrentId(), 1);
    EXPECT_EQ(Dialog.MatchType, mtExactMatch);
    EXPECT_TRUE(Dialog.CaseSensitive);
    const bool found = Run([&](TdaLocateDlg* form) {
        EXPECT_EQ(Child<QComboBox>(form, "FieldNameComboBox")->currentText(), QStringLiteral("Price"));
        EXPECT_EQ(Child<QLineEdit>(form, "SearchValue")->text(), QStringLiteral("1.50"));
        EXPECT_TRUE(Child<QRadioButton>(form, "ExactMatchBtn")->isChecked());
        EXPECT_FALSE(Child<QRadioButton>(form, "PartialMatchStartBtn")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(form, "CaseSensitiveCheckBox")->isChecked());
        EXPECT_TRUE(Child<QPushButton>(form, "NextButton")->isDefault());
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Locate Field Value"));
        // Picking another field empties the value.
        Pick(form, QStringLiteral("Qty"));
        EXPECT_TRUE(Child<QLineEdit>(form, "SearchValue")->text().isEmpty());
        Child<QLineEdit>(form, "SearchValue")->setText(QStringLiteral("typed"));
    });
    // Cancelling still stores the field and value that were last on the form.
    EXPECT_FALSE(found);   // cancelled
    EXPECT_EQ(Dialog.SearchField, QStringLiteral("Qty"));
    EXPECT_EQ(Dialog.FieldValue, QStringLiteral("typed"));
}

TEST_F(LocateDialogTest, FieldListLabelsOrderAndSelection)
{
    // The tilde in the label shows as a blank in the list, and Shade stays listed although hidden,
    // because the default selection is not limited to visible fields.
    Items->FieldByName(QStringLiteral("Name"))->SetDisplayLabel(QStringLiteral("Item~Name"));
    Items->FieldByName(QStringLiteral("Shade"))->SetVisible(false);
    QStringList listed;
    Run([&](TdaLocateDlg* form) {
        auto* combo = Child<QComboBox>(form, "FieldNameComboBox");
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        // The label with a blank for the tilde finds its field again.
        Pick(form, QStringLiteral("Item Name"));
        Child<QLineEdit>(form, "SearchValue")->setText(QStringLiteral("cherry"));
        Child<QPushButton>(form, "FirstButton")->click();
    });
    // With the default settings the labels are sorted alphabetically.
    EXPECT_EQ(listed, QStringList({"Born", "CatId", "Code", "Flag", "Id", "Item Name", "Notes", "Price", "Qty", "Shade",
                                   "Sub"}));
    EXPECT_EQ(CurrentId(), 3);
    EXPECT_EQ(Dialog.SearchField, QStringLiteral("Name"));

    // Field-number order with visible fields only drops Shade and lists the fields in their
    // data-set order.
    Dialog.SortFields = fsSortByFieldNo;
    Dialog.FieldSelection = fsVisibleFields;
    Dialog.DefaultButton = dbFindFirst;
    listed.clear();
    Run([&](TdaLocateDlg* form) {
        auto* combo = Child<QComboBox>(form, "FieldNameComboBox");
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemText(i);
        EXPECT_TRUE(Child<QPushButton>(form, "FirstButton")->isDefault());
        EXPECT_FALSE(Child<QPushButton>(form, "NextButton")->isDefault());
    });
    EXPECT_EQ(listed, QStringList({"Id", "Item Name", "Code", "Qty", "Price", "Born", "Notes", "Flag", "CatId", "Sub"}));
}

TEST_F(LocateDialogTest, WithoutAnActiveDataSetAnErrorAndFalse)
{
    // A closed data set makes Execute report an error and return false without building the form,
    // so OnInitDialog never runs and shown stays 0.
    Items->Close();
    int shown = 0;
    Dialog.OnInitDialog = [&](TdaLocateDlg*) { ++shown; };
    EXPECT_FALSE(Dialog.Execute());
    // A null data source takes the same path and produces the same message.
    Dialog.SetDataSource(nullptr);
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.GetPrimaryDataSet(), nullptr);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Scripted.S.Errors, QStringList({"DataSource does not reference an active DataSet",
                                              "DataSource does not reference an active DataSet"}));
}

TEST_F(LocateDialogTest, TextsComeFromTheSettingsObject)
{
    // The form reads its texts from this shared object when it is built, so BtnFirst is changed
    // before Run and put back afterwards, and other tests see the usual caption.
    TdaLocateDialogIntl* texts = GlobalIntl()->LocateDialog();
    const QString saved = texts->BtnFirst;
    texts->BtnFirst = QStringLiteral("&Erste");
    Run([&](TdaLocateDlg* form) {
        EXPECT_EQ(Child<QPushButton>(form, "FirstButton")->text(), QStringLiteral("&Erste"));
        EXPECT_EQ(Child<QPushButton>(form, "CancelButton")->text(), QStringLiteral("Cancel"));
        EXPECT_EQ(Child<QLineEdit>(form, "SearchValue")->toolTip(), QStringLiteral("Enter field's search value"));
        EXPECT_EQ(form->FieldValueGroup->title(), QStringLiteral("Field &Value"));
    });
    texts->BtnFirst = saved;
}

}  // namespace
