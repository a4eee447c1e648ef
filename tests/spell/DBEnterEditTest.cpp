// TDBEnterEdit: the data-aware edit of the keyword fields. Enter moves on (the text typed so
// far goes into the field), Ctrl+Up and Ctrl+Down give capitals as an edit of the field.
#include "spell/DBEnterEdit.h"
#include "tests/controls/EditFixture.h"

using namespace widgettest;

namespace {
class DBEnterEditTest : public EditTest {};
}

TEST_F(DBEnterEditTest, EnterMovesTheFocusOnAndTypesNothing)
{
    auto* edit = Bound<TDBEnterEdit>(QStringLiteral("Gen"));
    Show();
    FocusTo(edit);
    ASSERT_TRUE(edit->IsFocused());
    edit->SelectAll();
    Type(edit->EditWidget(), QStringLiteral("meta"));
    Key(edit->EditWidget(), Qt::Key_Return);
    EXPECT_FALSE(edit->IsFocused());
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_EQ(edit->Text(), "meta");
    // Leaving wrote the text into the field; posting stores it.
    EXPECT_EQ(Query->FieldByName(QStringLiteral("Gen"))->AsString(), "meta");
    Query->Post();
    EXPECT_EQ(Stored("Gen"), "meta");
    EXPECT_TRUE(Scripted.S.Log.filter("beep").isEmpty());
}

TEST_F(DBEnterEditTest, CtrlUpAndCtrlDownGiveCapitals)
{
    auto* edit = Bound<TDBEnterEdit>(QStringLiteral("Gen"));
    Show();
    FocusTo(edit);
    edit->SelectAll();
    Type(edit->EditWidget(), QStringLiteral("meta tags caf\u00e9"));
    edit->SetSel(2, 3);
    Key(edit->EditWidget(), Qt::Key_Up, Qt::ControlModifier);
    // A to Z only; the selection stays where it was.
    EXPECT_EQ(edit->Text(), QStringLiteral("META TAGS CAF\u00e9"));
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 3);
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Gen"), QStringLiteral("META TAGS CAF\u00e9"));

    // Unfocused-then-focused with the stored value: Ctrl+Down puts the row into editing.
    Query->FieldByName(QStringLiteral("Gen"))->DataSet()->Edit();
    Query->FieldByName(QStringLiteral("Gen"))->SetAsString(QStringLiteral("lower"));
    Query->Post();
    ASSERT_EQ(Query->State(), dsBrowse);
    FocusTo(edit);
    Key(edit->EditWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "LOWER");
    EXPECT_EQ(Query->State(), dsEdit);
    FocusTo(Other);
    Query->Post();
    EXPECT_EQ(Stored("Gen"), "LOWER");
}

TEST_F(DBEnterEditTest, ReadOnlyEditKeepsItsText)
{
    auto* edit = Bound<TDBEnterEdit>(QStringLiteral("Gen"));
    edit->SetReadOnly(true);
    Show();
    FocusTo(edit);
    Key(edit->EditWidget(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "Brevin");
    EXPECT_EQ(Query->State(), dsBrowse);
}
