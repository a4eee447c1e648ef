// The tab dialog: Set's rules on the list, the list from and back to the paragraph, and the
// dialog driven to OK and Cancel.
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/RichTabDialog.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// Each case starts from Before, sets Typed in Units through InsertTabStop, and must get Result
// back and leave the list exactly as After. A refused or duplicate stop leaves the list untouched,
// and an added stop goes in at its sorted place rather than at the end.
TEST(RichTabStops, SetRules)
{
    struct Case {
        const char* Name;
        TdaMeasurementUnits Units;
        QStringList Before;
        const char* Typed;
        TdaTabSetResult Result;
        QStringList After;
    };
    // The limit is 22 inches in either unit: 22 × 2.54 = 55.88 cm, so 55.8 cm is added and 56 cm
    // is refused. A bare number takes the dialog's unit, and a stop is listed with the digits as
    // typed ("2.537 cm"), not rounded.
    const Case cases[] = {
        {"first stop", muInches, {}, "1", tsAdded, {"1''"}},
        {"sorted insert", muInches, {"1''", "3''"}, "2", tsAdded, {"1''", "2''", "3''"}},
        {"before all", muInches, {"1''"}, "0.5", tsAdded, {"0.5''", "1''"}},
        {"after all", muInches, {"1''"}, "10''", tsAdded, {"1''", "10''"}},
        {"duplicate ignored", muInches, {"1''", "2''"}, "2", tsDuplicate, {"1''", "2''"}},
        {"duplicate typed with its unit", muInches, {"1''"}, "1''", tsDuplicate, {"1''"}},
        {"zero", muInches, {}, "0", tsAdded, {"0''"}},
        {"22 inches is the last", muInches, {}, "22''", tsAdded, {"22''"}},
        {"23 inches refused", muInches, {}, "23''", tsInvalid, {}},
        {"negative refused", muInches, {}, "-1''", tsInvalid, {}},
        {"no number", muInches, {}, "abc", tsInvalid, {}},
        {"empty", muInches, {}, "", tsInvalid, {}},
        {"only the unit", muInches, {}, "''", tsInvalid, {}},
        {"centimetres as typed", muCentimeters, {}, "2.537", tsAdded, {"2.537 cm"}},
        {"centimetres with the suffix", muCentimeters, {}, "2.537 cm", tsAdded, {"2.537 cm"}},
        {"centimetres past 22 inches", muCentimeters, {}, "56", tsInvalid, {}},
        {"centimetres within 22 inches", muCentimeters, {}, "55.8", tsAdded, {"55.8 cm"}},
    };
    for (const Case& c : cases) {
        QStringList items = c.Before;
        // The case name is streamed into both checks so a failure says which row broke.
        EXPECT_EQ(InsertTabStop(items, QString::fromUtf8(c.Typed), c.Units), c.Result) << c.Name;
        EXPECT_EQ(items, c.After) << c.Name;
    }
}

// Ten thousand rising stops go in, at 0, 0.001, 0.002 and so on up to 9.999 inches. Only the first
// kMaxTabStops are kept, and every later one reports tsFull. The last kept stop is expected to be
// 0.031'', so these checks take kMaxTabStops to be 32.
TEST(RichTabStops, NeverMoreThanTheParagraphKeeps)
{
    QStringList items;
    int added = 0, full = 0;
    for (int i = 0; i < 10000; ++i) {
        // Each value is larger than every earlier one, so none is a duplicate and each would be
        // appended at the end if there were room.
        const TdaTabSetResult r = InsertTabStop(items, QString::number(i / 1000.0), muInches);
        added += r == tsAdded;
        full += r == tsFull;
    }
    EXPECT_EQ(items.size(), kMaxTabStops);
    EXPECT_EQ(added, kMaxTabStops);
    EXPECT_EQ(full, 10000 - kMaxTabStops);
    EXPECT_EQ(items.front(), "0''");
    EXPECT_EQ(items.back(), "0.031''");
}

namespace {
// The fixture has a shown form holding a rich edit with one paragraph, "text". SetTabs writes that
// paragraph's tab stops and Tabs reads them back, both in twips.
class RichTabDialogTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    widgettest::TForm Form;
    TdaCustomRichEdit* Edit = Form.Add(new TdaCustomRichEdit);
    void SetUp() override
    {
        Form.Show();
        Edit->setPlainText(QStringLiteral("text"));
    }
    void SetTabs(const QList<int>& tabs)
    {
        // Only pmTabStops is in the mask, so the other arguments, all zero or empty here, should
        // leave the rest of the paragraph alone.
        Edit->SetParagraphFormat(pmTabStops, QString(), 0, 0, 0, 0, tabs, int(tabs.size()), 0, 0, 0, false);
    }
    QList<int> Tabs()
    {
        TdaParaFormat f;
        Edit->GetParagraphFormat(f);
        return f.Tabs;
    }
};
}  // namespace

// At 1440 twips to the inch, 1440 and 2880 list as 1'' and 2''. Set puts 1.5'' between them and
// empties the edit. Clear removes the selected 2''. OK sets the typed 3'' first, so Apply writes
// 1'', 1.5'' and 3'' as 1440, 2160 and 4320.
TEST_F(RichTabDialogTest, ListsTheParagraphsStopsAndWritesThemBack)
{
    SetTabs({1440, 2880});
    TdaRichTabDialog d(Edit);
    d.Prepare();
    EXPECT_EQ(d.windowTitle(), "Tab");
    EXPECT_EQ(d.Button1->text(), "Set");
    EXPECT_EQ(d.Stops(), QStringList({"1''", "2''"}));
    d.show();
    d.Edit1->setText(QStringLiteral("1.5"));
    d.Button1->click();
    EXPECT_EQ(d.Stops(), QStringList({"1''", "1.5''", "2''"}));
    EXPECT_TRUE(d.Edit1->text().isEmpty());
    d.ListBox1->item(2)->setSelected(true);
    d.Button2->click();
    EXPECT_EQ(d.Stops(), QStringList({"1''", "1.5''"}));
    d.Edit1->setText(QStringLiteral("3"));
    d.OKButton->click();   // OK sets the typed stop first
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Accepting only closes the dialog, and the paragraph changes only when Apply runs.
    d.Apply();
    EXPECT_EQ(Tabs(), QList<int>({1440, 2160, 4320}));
}

// The typed 2.537 cm is listed as typed but stored as 1440 twips. A new dialog therefore reads it
// back as "2.54 cm", so the typed precision does not survive a trip through the paragraph.
TEST_F(RichTabDialogTest, CentimetresRoundTrip)
{
    Edit->SetMeasurementUnits(muCentimeters);
    TdaRichTabDialog d(Edit);
    d.Prepare();
    d.Edit1->setText(QStringLiteral("2.537"));
    d.Button1->click();
    EXPECT_EQ(d.Stops(), QStringList({"2.537 cm"}));
    d.Apply();
    EXPECT_EQ(Tabs(), QList<int>({1440}));
    TdaRichTabDialog again(Edit);
    again.Prepare();
    EXPECT_EQ(again.Stops(), QStringList({"2.54 cm"}));
}

// Each typed value is one that Set refuses. OK then leaves the dialog open, hands focus back to
// Edit1 and keeps the text, so it can be corrected. The focus is put on OK first so that moving it
// back to Edit1 can be observed.
TEST_F(RichTabDialogTest, OkWithAStopSetWouldRefuseStaysOpen)
{
    for (const char* typed : {"-1''", "23''", "abc"}) {
        TdaRichTabDialog d(Edit);
        d.Prepare();
        d.show();
        d.Edit1->setText(QString::fromLatin1(typed));
        d.OKButton->setFocus();
        d.OKButton->click();
        EXPECT_NE(d.result(), QDialog::Accepted) << typed;
        EXPECT_TRUE(d.isVisible()) << typed;
        EXPECT_EQ(d.focusWidget(), d.Edit1) << typed;
        EXPECT_EQ(d.Edit1->text(), QString::fromLatin1(typed)) << typed;
    }
}

// These stops sit 144 twips (0.1 inch) apart, from 144 up to kMaxTabStops × 144, which fills the
// list.
TEST_F(RichTabDialogTest, AThirtyThirdStopBeepsAndKeepsTheText)
{
    QList<int> tabs;
    for (int i = 1; i <= kMaxTabStops; ++i)
        tabs << i * 144;
    SetTabs(tabs);
    TdaRichTabDialog d(Edit);
    d.Prepare();
    d.show();
    ASSERT_EQ(d.Stops().size(), kMaxTabStops);
    d.Edit1->setText(QStringLiteral("5"));
    d.Button1->click();
    // Setting a stop on a full list beeps through the scripted services and keeps both the typed
    // text and the list. OK is refused for the same reason, because it would have to set that stop
    // too.
    EXPECT_EQ(Scripted.S.Log, QStringList({"beep"}));
    EXPECT_EQ(d.Edit1->text(), "5");
    EXPECT_EQ(d.Stops().size(), kMaxTabStops);
    d.OKButton->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Clearing one makes room.
    d.ListBox1->item(0)->setSelected(true);
    // Clearing the first stop (144) makes room, so OK can set the typed 5'' (7200 twips). That
    // becomes the last stop, and the count is back at the maximum.
    d.Button2->click();
    d.OKButton->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.Apply();
    EXPECT_EQ(Tabs().size(), kMaxTabStops);
    EXPECT_EQ(Tabs().back(), 7200);
}

// The first Return, with text in the edit, sets the stop and keeps the dialog open. The second
// Return, with the edit now empty, accepts the dialog.
TEST_F(RichTabDialogTest, ReturnInTheEditSetsOrCloses)
{
    TdaRichTabDialog d(Edit);
    d.Prepare();
    d.show();
    d.Edit1->setFocus();
    d.Edit1->setText(QStringLiteral("4"));
    widgettest::Key(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.Stops(), QStringList({"4''"}));
    EXPECT_FALSE(d.isHidden());
    widgettest::Key(d.Edit1, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// ExecuteTabsDialog runs the dialog modally. Each zero-time timer therefore fires inside that
// modal loop and drives whichever dialog is active at that moment.
TEST_F(RichTabDialogTest, RunToCancelAndToOk)
{
    SetTabs({720});
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TdaRichTabDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // Cancel after Clear All returns false, and the 720-twip stop stays on the paragraph.
        d->Button4->click();   // Clear All, then Cancel
        d->Button3->click();
    });
    EXPECT_FALSE(Edit->ExecuteTabsDialog());
    EXPECT_EQ(Tabs(), QList<int>({720}));

    // Clear All and then OK with 2 typed replaces the old stop: the paragraph ends with 2880 twips
    // alone.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TdaRichTabDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->Button4->click();
        d->Edit1->setText(QStringLiteral("2"));
        d->OKButton->click();
    });
    EXPECT_TRUE(Edit->ExecuteTabsDialog());
    EXPECT_EQ(Tabs(), QList<int>({2880}));
}
