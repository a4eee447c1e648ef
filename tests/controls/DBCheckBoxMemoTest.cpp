#include "controls/edits/DBCheckBox.h"
#include "controls/edits/DBMemo.h"
#include "platform/db/Field.h"
#include "tests/controls/EditFixture.h"

using namespace widgettest;

TEST_F(EditTest, CheckBoxWritesTrueAndFalseAndShowsNullPartiallyChecked)
{
    auto* flag = Bound<TDBCheckBox>("Flag");
    auto* other = Bound<TDBCheckBox>("Other");
    Show();
    EXPECT_EQ(flag->checkState(), Qt::Checked);
    EXPECT_EQ(other->checkState(), Qt::PartiallyChecked);   // null

    flag->click();
    EXPECT_EQ(Query->State(), dsEdit);
    EXPECT_EQ(flag->checkState(), Qt::Unchecked);
    Query->Post();
    EXPECT_EQ(Stored("Flag"), "0");
    flag->click();
    Query->Post();
    EXPECT_EQ(Stored("Flag"), "1");

    // A click on a null box checks it.
    other->click();
    Query->Post();
    EXPECT_EQ(Stored("Other"), "1");
    EXPECT_FALSE(other->isTristate());

    // Read-only: the box does not change.
    flag->SetReadOnly(true);
    flag->click();
    EXPECT_EQ(flag->checkState(), Qt::Checked);
    EXPECT_EQ(Query->State(), dsBrowse);
}

TEST_F(EditTest, CheckBoxOnATextFieldUsesItsValues)
{
    auto* box = Bound<TDBCheckBox>("Lang");
    box->SetValueChecked("en;english");
    box->SetValueUnchecked("fr");
    Show();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    box->click();
    Query->Post();
    EXPECT_EQ(Stored("Lang"), "fr");
    box->click();
    Query->Post();
    EXPECT_EQ(Stored("Lang"), "en");
    Exec("UPDATE Opts SET Lang = 'de'");
    Query->Refresh();
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
}

TEST_F(EditTest, MemoEditsItsFieldAsAWhole)
{
    auto* memo = Bound<TDBMemo>("Notes");
    Show();
    EXPECT_EQ(memo->Text(), "first line");
    FocusTo(memo);
    memo->SetSelStart(int(memo->Text().size()));
    Key(memo->EditWidget(), Qt::Key_Return, Qt::NoModifier, "\r");
    Type(memo->EditWidget(), "second");
    EXPECT_EQ(Query->State(), dsEdit);
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Notes"), "first line\nsecond");
    EXPECT_EQ(memo->Lines(), (QStringList{"first line", "second"}));

    // Esc gives the field's value back.
    FocusTo(memo);
    Type(memo->EditWidget(), "x");
    Key(memo->EditWidget(), Qt::Key_Escape);
    EXPECT_EQ(memo->Text(), "first line\nsecond");
}
