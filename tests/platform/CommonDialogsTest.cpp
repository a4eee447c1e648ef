// The page-setup and font dialogs behind Services(): what they show and what OK returns.
#include "platform/FontColorDialog.h"
#include "platform/PageSetupForm.h"
#include "tests/support/ScriptedServices.h"

#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {
// Margins are in thousandths of an inch here, as the texts below show: 1000 reads "1" and 750
// reads "0.75"; PaperSize 9 selects the A4 entry of Papers.
TPageSetupData Inches()
{
    TPageSetupData d;
    d.MarginLeft = 1000;
    d.MarginTop = 750;
    d.MarginRight = 1250;
    d.MarginBottom = 500;
    d.PaperSize = 9;
    d.Papers = {{1, QStringLiteral("Letter")}, {9, QStringLiteral("A4")}};
    return d;
}
}  // namespace

TEST(PageSetupForm, MarginTextsInTheUnitAndBack)
{
    struct Case { int Value; bool Metric; const char* Text; };
    // The Metric flag changes the divisor: inch values are thousandths (1234 gives "1.234") and
    // metric values are hundredths of a millimetre (2537 gives "25.37"), with trailing zeros
    // dropped.
    const Case cases[] = {{1000, false, "1"}, {750, false, "0.75"}, {1234, false, "1.234"}, {0, false, "0"},
                          {2537, true, "25.37"}, {2500, true, "25"}, {5, true, "0.05"}};
    for (const Case& c : cases)
        EXPECT_EQ(TPageSetupForm::MarginText(c.Value, c.Metric), QString::fromLatin1(c.Text)) << c.Value;
    struct Read { const char* Text; double Value; };
    // ReadMargin trims blanks and answers -1 for text that is not a number, is negative, is too
    // large or is not finite.
    const Read reads[] = {{"1", 1}, {" 0.5 ", 0.5}, {"abc", -1}, {"-3", -1}, {"", -1}, {"1e308", -1}, {"nan", -1}};
    for (const Read& r : reads)
        EXPECT_DOUBLE_EQ(TPageSetupForm::ReadMargin(QString::fromLatin1(r.Text)), r.Value) << r.Text;
}

TEST(PageSetupForm, OkReturnsTheTypedChoices)
{
    TScriptedScope scope;
    TPageSetupForm form(Inches());
    EXPECT_EQ(form.LeftEdit->text(), "1");
    EXPECT_EQ(form.TopEdit->text(), "0.75");
    EXPECT_EQ(form.PaperCombo->currentText(), "A4");
    EXPECT_TRUE(form.PortraitButton->isChecked());
    form.LeftEdit->setText("0.5");
    form.BottomEdit->setText("1.125");
    form.PaperCombo->setCurrentIndex(0);
    form.LandscapeButton->setChecked(true);
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const TPageSetupData d = form.Data();
    // "0.5" typed in inches becomes 500 and "1.125" becomes 1125; fields left alone keep their
    // values, and combo index 0 is Letter, paper number 1.
    EXPECT_EQ(d.MarginLeft, 500);
    EXPECT_EQ(d.MarginTop, 750);
    EXPECT_EQ(d.MarginRight, 1250);
    EXPECT_EQ(d.MarginBottom, 1125);
    EXPECT_EQ(d.PaperSize, 1);
    EXPECT_TRUE(d.Landscape);
}

TEST(PageSetupForm, BadMarginsKeepTheDialogOpenOnTheFirstOne)
{
    for (const char* bad : {"abc", "-3"}) {
        TScriptedScope scope;
        TPageSetupForm form(Inches());
        form.show();
        form.RightEdit->setText(QString::fromLatin1(bad));
        form.TopEdit->setText(QString::fromLatin1(bad));
        form.accept();
        EXPECT_TRUE(form.isVisible()) << bad;
        EXPECT_EQ(form.result(), QDialog::Rejected);
        // Right and Top both hold bad text, yet the focus lands on RightEdit, so Right is the
        // margin checked first; the whole rejected accept logs a single beep.
        EXPECT_EQ(form.focusWidget(), form.RightEdit) << bad;
        EXPECT_EQ(scope.S.Log, QStringList({"beep"}));
        // What was valid is kept; the bad margin keeps its old value.
        EXPECT_EQ(form.Data().MarginRight, 1250);
    }
}

TEST(PageSetupForm, PaperOfferedOnlyWhenEnabled)
{
    TPageSetupData d = Inches();
    d.PaperEnabled = false;
    d.PaperSize = 70;   // not in the list: shown as itself
    TPageSetupForm form(d);
    EXPECT_FALSE(form.PaperCombo->isEnabled());
    EXPECT_EQ(form.PaperCombo->currentText(), "Paper 70");
    form.PaperCombo->setCurrentIndex(0);
    // An index change made in code is not taken over while the paper choice is disabled, so the
    // paper number passed in comes back unchanged.
    EXPECT_EQ(form.Data().PaperSize, 70);
}

TEST(FontColorDialog, OffersTheFontAndColourAndReturnsTheChoice)
{
    QFont f(QStringLiteral("Sans Serif"), 12);
    TFontColorDialog dialog(f, QColor(0, 0, 128));
    // The colour QColor(0, 0, 128) is matched by value to its named entry in the combo.
    EXPECT_EQ(dialog.ColorCombo->currentText(), "Navy");
    EXPECT_EQ(dialog.SelectedFont().pointSize(), 12);
    dialog.ColorCombo->setCurrentIndex(dialog.ColorCombo->findText("Red"));
    EXPECT_EQ(dialog.SelectedColor(), QColor(255, 0, 0));
    // A colour that is not among the basic ones is offered as itself.
    TFontColorDialog other(f, QColor(1, 2, 3));
    EXPECT_EQ(other.SelectedColor(), QColor(1, 2, 3));
}
