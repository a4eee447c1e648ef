// "Super Search" driven by its controls' object names, with scripted message boxes.
#include "FilterFixture.h"
#include "controls/RadioGroup.h"
#include "controls/combo/DBComboBox.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/filter/FilterDialogView.h"
#include "controls/filter/FilterDlg.h"
#include "controls/navigator/DBNavigator.h"
#include "controls/navigator/NavButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

namespace {

// Adds helpers that find the window's controls by object name and drive Execute through a script,
// so each test reads as clicks and typing on the real form.
class FilterDlgTest : public FilterTest {
protected:
    // Runs Execute; `script` acts on the window once it shows (Cancel closes it afterwards
    // when it is still open).
    bool Run(const std::function<void(TdaFilterDlg*)>& script)
    {
        // The zero-delay timer posts the script to the event loop, so it runs once Execute's loop
        // is processing events rather than inside the init hook. Using form as the timer's context
        // drops the call if the form is destroyed first.
        Dialog->OnInitDialog = [script](TdaFilterDlg* form) {
            QTimer::singleShot(0, form, [form, script] {
                script(form);
                // If the script left the window open, Cancel is clicked so Execute returns and the
                // test does not block.
                if (form->isVisible())
                    Child<QPushButton>(form, "CancelButton")->click();
            });
        };
        // The tests expect true after OK and false after Cancel or reject.
        return Dialog->Execute();
    }
    template <typename T>
    static T* Child(QWidget* form, const char* name)
    {
        // findChild searches all descendants by object name. EXPECT_NE records the name that was
        // not found and lets the test go on.
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Pick(TdaFilterDlg* form, const QString& label)
    {
        auto* list = Child<QListWidget>(form, "FieldsListBox");
        // Exactly one list entry must carry the label. Making it current is what moves the form to
        // that field and stores or refuses the entry being left.
        const auto found = list->findItems(label, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << label.toStdString();
        list->setCurrentItem(found[0]);
    }
    static QString Current(TdaFilterDlg* form)
    {
        QListWidgetItem* item = Child<QListWidget>(form, "FieldsListBox")->currentItem();
        // With no current entry the result is an empty string.
        return item ? item->text() : QString();
    }
    static TdaDBEdit* Edit(TdaFilterDlg* form, const char* name) { return Child<TdaDBEdit>(form, name); }
};

// In filter mode, OK narrows the rows and leaves the SQL text alone. "bos" at the default start
// match, ignoring case, keeps Boston, boston, Boston, Boston, which are ids 1, 2, 6 and 8. The
// same dialog is then switched to query rewriting and reopened with that criterion.
TEST_F(FilterDlgTest, OkFiltersLocallyThenASecondRunRewritesTheQuery)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    const QString sql = People->SQLText();
    EXPECT_TRUE(Run([](TdaFilterDlg* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Super Search"));
        // OK stays disabled until some field has a value.
        EXPECT_FALSE(Child<QPushButton>(form, "OKButton")->isEnabled());
        Pick(form, QStringLiteral("City"));
        Edit(form, "FilterValueEdit")->SetText(QStringLiteral("bos"));
        EXPECT_TRUE(Child<QPushButton>(form, "OKButton")->isEnabled());
        Child<QPushButton>(form, "OKButton")->click();
        EXPECT_FALSE(form->isVisible());
    }));
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 6, 8}));
    EXPECT_EQ(People->SQLText(), sql);
    ASSERT_EQ(Dialog->Criteria().size(), 1);
    EXPECT_EQ(Dialog->Criteria()[0].MatchType, fdMatchStart);

    // The stored criteria survive the method change, which is why the second window opens on them.
    Dialog->SetFilterMethod(fdByQueryModify);
    EXPECT_TRUE(Run([](TdaFilterDlg* form) {
        // With criteria the window opens on the searched fields.
        EXPECT_EQ(Child<QTabBar>(form, "FieldTabSet")->currentIndex(), 1);
        EXPECT_EQ(Current(form), QStringLiteral("City"));
        EXPECT_EQ(Edit(form, "FilterValueEdit")->Text(), QStringLiteral("bos"));
        // "or" splits the text into two start matches: "den" keeps Denver (id 5) and "par" keeps
        // Paris (id 4), giving {4, 5}.
        Edit(form, "FilterValueEdit")->SetText(QStringLiteral("den or par"));
        Child<QPushButton>(form, "OKButton")->click();
    }));
    EXPECT_TRUE(People->SQLText().contains(QStringLiteral("WHERE")));
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{4, 5}));
}

// Without criteria, tab 1 (the searched fields) refuses to open and falls back to tab 0. View
// refuses too, so the same warning is recorded twice.
TEST_F(FilterDlgTest, SearchedTabWithoutCriteriaSaysSo)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    EXPECT_FALSE(Run([](TdaFilterDlg* form) {
        auto* tabs = Child<QTabBar>(form, "FieldTabSet");
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentIndex(), 0);
        Child<QPushButton>(form, "ViewButton")->click();
    }));
    // The scripted services record the text of each message box instead of showing it.
    EXPECT_EQ(Scripted.S.Messages, QStringList(2, QStringLiteral("You have not selected any search criteria")));
}

// Two criteria are entered and then listed by View. The City entry uses Button(0), an exact match,
// with Nonmatching, which the grid shows as "NOT boston". The Qty entry is a range, shown as ">=5,
// <=10".
TEST_F(FilterDlgTest, ViewSummaryShowsTheRows)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    QList<QStringList> rows;
    Run([&rows](TdaFilterDlg* form) {
        Pick(form, QStringLiteral("City"));
        Child<TRadioGroup>(form, "MatchTypeGroup")->Button(0)->click();
        Child<QCheckBox>(form, "Nonmatching")->setChecked(true);
        Edit(form, "FilterValueEdit")->SetText(QStringLiteral("boston"));
        Pick(form, QStringLiteral("Qty"));
        // A numeric field switches to page 1, the range page.
        EXPECT_EQ(Child<QStackedWidget>(form, "SelectNotebook")->currentIndex(), 1);   // numbers: by range
        Edit(form, "MinValueEdit")->SetText(QStringLiteral("5"));
        Edit(form, "MaxValueEdit")->SetText(QStringLiteral("10"));
        // This is queued before the click because the click does not return while the summary is
        // open. The timer fires inside that call, reads the grid and closes the summary with its
        // OK.
        QTimer::singleShot(0, form, [form, &rows] {
            TdaFilterDialogView* view = form->SummaryView();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->windowTitle(), QStringLiteral("Show Search Summary"));
            auto* grid = Child<QTableWidget>(view, "StringGrid1");
            for (int r = 0; r < grid->rowCount(); ++r) {
                QStringList row;
                // Each grid row has three columns: field label, match type and value text.
                for (int c = 0; c < 3; ++c)
                    row << grid->item(r, c)->text();
                rows << row;
            }
            Child<QPushButton>(view, "OKButton")->click();
        });
        Child<QPushButton>(form, "ViewButton")->click();
        // Closing the summary leaves the search window open.
        EXPECT_TRUE(form->isVisible());
    });
    EXPECT_EQ(rows, (QList<QStringList>{{"City", "Exact Match", "NOT boston"}, {"Qty", "By Range", ">=5, <=10"}}));
}

// A date field gets page 1 with the two date pickers in place of the value edits. Qty swaps the
// edits back, and a text field returns to page 0.
TEST_F(FilterDlgTest, DateFieldsGetTheDatePickers)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    Run([](TdaFilterDlg* form) {
        Pick(form, QStringLiteral("Born"));
        EXPECT_EQ(Child<QStackedWidget>(form, "SelectNotebook")->currentIndex(), 1);
        EXPECT_TRUE(Child<TdaDBDateTimePicker>(form, "MinDateEdit")->isVisibleTo(form));
        EXPECT_TRUE(Child<TdaDBDateTimePicker>(form, "MaxDateEdit")->isVisibleTo(form));
        EXPECT_FALSE(Edit(form, "MinValueEdit")->isVisibleTo(form));
        Pick(form, QStringLiteral("Qty"));
        EXPECT_FALSE(Child<TdaDBDateTimePicker>(form, "MinDateEdit")->isVisibleTo(form));
        EXPECT_TRUE(Edit(form, "MinValueEdit")->isVisibleTo(form));
        Pick(form, QStringLiteral("City"));
        EXPECT_EQ(Child<QStackedWidget>(form, "SelectNotebook")->currentIndex(), 0);
    });
}

// A start date pasted into the picker becomes an open-ended range. From 2022-01-01 it keeps Born
// values 2026, 2025-12-31, 2024, 2022-07-07 and 2026, which are ids 1, 2, 4, 7 and 8. The NULL
// date and the 2020 and 2021 dates drop out.
TEST_F(FilterDlgTest, ADateRangeComesFromThePickersAndGoesBackIntoThem)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    const TDateTime from = EncodeDate(2022, 1, 1);
    EXPECT_TRUE(Run([&](TdaFilterDlg* form) {
        Pick(form, QStringLiteral("Born"));
        auto* lo = Child<TdaDBDateTimePicker>(form, "MinDateEdit");
        auto* hi = Child<TdaDBDateTimePicker>(form, "MaxDateEdit");
        EXPECT_EQ(lo->Epoch(), 1950);
        EXPECT_EQ(lo->UnboundDataType(), daDTEdtDate);
        EXPECT_TRUE(lo->Model().Text().isEmpty());
        EXPECT_FALSE(Child<QPushButton>(form, "MinValueClearButton")->isEnabled());
        // A date pasted into the start picker: typing enables OK and the start's clear button.
        lo->Model().Paste(DateToStr(from));
        EXPECT_TRUE(Child<QPushButton>(form, "MinValueClearButton")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(form, "MaxValueClearButton")->isEnabled());
        EXPECT_TRUE(hi->Model().Text().isEmpty());
        EXPECT_TRUE(Child<QPushButton>(form, "OKButton")->isEnabled());
        Child<QPushButton>(form, "OKButton")->click();
        EXPECT_FALSE(form->isVisible());
    }));
    ASSERT_EQ(Dialog->Criteria().size(), 1);
    EXPECT_EQ(Dialog->Criteria()[0].MatchType, fdMatchRange);
    // The bound is stored as DateToStr text and the empty MaxValue leaves the range open at the
    // top.
    EXPECT_EQ(Dialog->Criteria()[0].MinValue, DateToStr(from));
    EXPECT_TRUE(Dialog->Criteria()[0].MaxValue.isEmpty());
    // The hand-written check binds ISO text, matching how the fixture stores the dates.
    EXPECT_EQ(Ids(People.get()), Oracle(QStringLiteral("Born >= ?"), {QStringLiteral("2022-01-01")}));
    EXPECT_EQ(Ids(People.get()), (QList<qint64>{1, 2, 4, 7, 8}));

    // Opened again, the picker holds the stored start; clearing it drops the criterion.
    Run([&](TdaFilterDlg* form) {
        Pick(form, QStringLiteral("Born"));
        auto* lo = Child<TdaDBDateTimePicker>(form, "MinDateEdit");
        EXPECT_TRUE(lo->isVisibleTo(form));
        EXPECT_EQ(lo->GetDate(), from);
        EXPECT_EQ(lo->Model().Text(), DateToStr(from));
        // Clearing the only bound leaves the field without a criterion, so OK shows all eight rows
        // again.
        Child<QPushButton>(form, "MinValueClearButton")->click();
        EXPECT_TRUE(lo->Model().Text().isEmpty());
        Child<QPushButton>(form, "OKButton")->click();
    });
    EXPECT_TRUE(Dialog->Criteria().isEmpty());
    EXPECT_EQ(Ids(People.get()).size(), 8);
}

// Leaving a field commits its entry. "abc" is no integer for Qty, so picking City is refused: Qty
// stays current, its three characters are selected, the edit keeps focus and nothing is stored.
TEST_F(FilterDlgTest, CommitKeepsABadValueAndDropsAnEmptyEntry)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    Run([](TdaFilterDlg* form) {
        Pick(form, QStringLiteral("Qty"));
        // Tab 0 of ValueRangeTabSet is the single value and tab 1 is the range.
        Child<QTabBar>(form, "ValueRangeTabSet")->setCurrentIndex(0);
        TdaDBEdit* value = Edit(form, "FilterValueEdit");
        value->SetText(QStringLiteral("abc"));
        Pick(form, QStringLiteral("City"));
        EXPECT_EQ(Current(form), QStringLiteral("Qty"));
        EXPECT_EQ(form->EditingField(), QStringLiteral("Qty"));
        EXPECT_EQ(value->SelLength(), 3);
        ASSERT_NE(form->focusWidget(), nullptr);
        EXPECT_TRUE(form->focusWidget() == value || value->isAncestorOf(form->focusWidget()));
        EXPECT_TRUE(form->WorkingCriteria().isEmpty());

        // A range instead: stored when the field changes.
        value->SetText(QString());
        Child<QTabBar>(form, "ValueRangeTabSet")->setCurrentIndex(1);
        Edit(form, "MinValueEdit")->SetText(QStringLiteral("5"));
        Pick(form, QStringLiteral("City"));
        ASSERT_EQ(form->WorkingCriteria().size(), 1);
        EXPECT_EQ(form->WorkingCriteria()[0].MatchType, fdMatchRange);
        // Both bounds cleared: the criterion goes.
        Pick(form, QStringLiteral("Qty"));
        EXPECT_EQ(Edit(form, "MinValueEdit")->Text(), QStringLiteral("5"));
        Child<QPushButton>(form, "MinValueClearButton")->click();
        EXPECT_TRUE(Edit(form, "MinValueEdit")->Text().isEmpty());
        Pick(form, QStringLiteral("City"));
        EXPECT_TRUE(form->WorkingCriteria().isEmpty());

        // A bad range bound keeps the user on the range page.
        Pick(form, QStringLiteral("Qty"));
        // "1.5" is not an integer, so the range entry is refused like the bad single value.
        Edit(form, "MaxValueEdit")->SetText(QStringLiteral("1.5"));
        Pick(form, QStringLiteral("City"));
        EXPECT_EQ(Current(form), QStringLiteral("Qty"));
        EXPECT_EQ(Child<QStackedWidget>(form, "SelectNotebook")->currentIndex(), 1);

        // New Search forgets everything.
        Edit(form, "MaxValueEdit")->SetText(QStringLiteral("9"));
        Pick(form, QStringLiteral("City"));
        EXPECT_TRUE(Child<QPushButton>(form, "ClearSearchButton")->isEnabled());
        Child<QPushButton>(form, "ClearSearchButton")->click();
        EXPECT_TRUE(form->WorkingCriteria().isEmpty());
        EXPECT_FALSE(Child<QPushButton>(form, "ClearSearchButton")->isEnabled());
        // After New Search the match type is back at index 1.
        EXPECT_EQ(Child<TRadioGroup>(form, "MatchTypeGroup")->ItemIndex(), 1);
    });
}

// A list handed back by OnSelectField turns the value control into a combo. Choosing the
// "anywhere" match (Button 2) returns to the plain edit and carries the typed text over.
TEST_F(FilterDlgTest, ComboForTheValueWhenTheFieldHasAList)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    // The handler gets the sender, the field name, a string it leaves alone and the list it may
    // fill. Only City gets entries here.
    Dialog->OnSelectField = [](QObject*, const QString& name, QString&, QStringList& list) {
        if (name == QStringLiteral("City"))
            list = QStringList{QStringLiteral("Boston"), QStringLiteral("Paris")};
    };
    Run([](TdaFilterDlg* form) {
        Pick(form, QStringLiteral("City"));
        EXPECT_TRUE(form->FilterValueCombo->isVisibleTo(form));
        EXPECT_FALSE(form->FilterValueEdit->isVisibleTo(form));
        form->FilterValueCombo->SetText(QStringLiteral("Par"));
        Child<TRadioGroup>(form, "MatchTypeGroup")->Button(2)->click();   // anywhere: the plain edit
        EXPECT_TRUE(form->FilterValueEdit->isVisibleTo(form));
        EXPECT_EQ(form->FilterValueEdit->Text(), QStringLiteral("Par"));
    });
}

// Every filter button on one navigator hands out the same TdaFilterDialog, bound to the dataset it
// is asked for. Clicking a button runs that dialog.
TEST_F(FilterDlgTest, NavigatorFilterButtonsShareOneDialog)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    // As the parent, host deletes the navigator when it goes out of scope at the end of the test.
    QWidget host;
    auto* nav = new TdaDBNavigator(&host);
    nav->SetDataSource(&Source);
    TdaNavButton* a = nav->Buttons()->AddButton(nbsFilterDialog);
    TdaNavButton* b = nav->Buttons()->AddButton(nbsFilterDialog);
    TdaCustomDialog* made = a->GetDialog(People.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(QLatin1String(made->metaObject()->className()), QLatin1String("TdaFilterDialog"));
    EXPECT_EQ(made->GetPrimaryDataSet(), People.get());
    EXPECT_EQ(b->GetDialog(People.get()), made);
    // The button runs it: the window opens on the navigator's dataset.
    auto* filter = static_cast<TdaFilterDialog*>(made);
    bool shown = false;
    filter->OnInitDialog = [&shown](TdaFilterDlg* form) {
        shown = true;
        // Cancel is queued so Click can return once the window has shown.
        QTimer::singleShot(0, form, [form] { Child<QPushButton>(form, "CancelButton")->click(); });
    };
    a->Click();
    EXPECT_TRUE(shown);
}

} // namespace
