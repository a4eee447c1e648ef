// Execute's warnings before the window, and the window's options.
#include "FilterFixture.h"
#include "controls/filter/FilterDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

namespace {

using FilterExecuteTest = FilterTest;

// Making the And word equal to the Or word gives two warnings in order. The first comes when the
// operators are set, the second from Execute, and the window still opens afterwards.
TEST_F(FilterExecuteTest, SameAndOrWordsWarnThenTheWindowOpens)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    Dialog->FieldOperators().SetAndChar(QStringLiteral("or"));
    bool shown = false;
    Dialog->OnInitDialog = [&shown](TdaFilterDlg* form) {
        shown = true;
        // reject closes the window, so Execute returns false.
        QTimer::singleShot(0, form, [form] { form->reject(); });
    };
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_TRUE(shown);
    EXPECT_EQ(Scripted.S.Messages, (QStringList{QStringLiteral("Operators do not have a unique value."),
                                                QStringLiteral("And and Or Operators have the same value.")}));
}

// With these options, OK, View, the range tabs and the case box are hidden while the other
// option's checkbox stays visible. DefaultField makes City the field being edited. The checks run
// in the init hook before the window shows, hence isVisibleTo rather than isVisible.
TEST_F(FilterExecuteTest, OptionsHideTheirControls)
{
    Bind(QStringLiteral("SELECT * FROM People ORDER BY Id"), fdByFilter);
    Dialog->Options = fdShowNonMatching | fdCaseSensitive;
    Dialog->DefaultField = QStringLiteral("City");
    Dialog->OnInitDialog = [](TdaFilterDlg* form) {
        EXPECT_FALSE(form->OKButton->isVisibleTo(form));
        EXPECT_FALSE(form->ViewButton->isVisibleTo(form));
        EXPECT_TRUE(form->ClearSearchButton->isVisibleTo(form));
        EXPECT_FALSE(form->ValueRangeTabSet->isVisibleTo(form));
        EXPECT_FALSE(form->CaseSensitive->isVisibleTo(form));
        EXPECT_TRUE(form->Nonmatching->isVisibleTo(form));
        EXPECT_EQ(form->EditingField(), QStringLiteral("City"));
        EXPECT_TRUE(form->CaseSensitive->isChecked());   // fdCaseSensitive: the box starts checked
        QTimer::singleShot(0, form, [form] { form->reject(); });
    };
    EXPECT_FALSE(Dialog->Execute());
}

} // namespace
