// The paragraph dialog: OK's arithmetic, the line-spacing defaults, the checks that keep it
// open on the first invalid edit, and the dialog driven to OK and Cancel.
#include "controls/combo/DBComboBox.h"
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/RichParagraphDialog.h"
#include "tests/support/ScriptedServices.h"
#include "tests/support/WidgetEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// The texts become twips. StartIndent is where the first line starts, clamped at zero, and Offset
// is the typed left indent minus it. For the hanging first line, 360 − 720 = −360, clamped to 0,
// so Offset is 360. Within a 1440 indent the first line starts at 720, leaving Offset 720. An
// indented first line starts at 720 + 720 = 1440, with Offset −720.
TEST(RichParagraphInput, OkArithmetic)
{
    struct Case {
        const char* Name;
        TdaMeasurementUnits Units;
        const char *Left, *First, *Right, *Before, *After;
        int Rule;
        const char* Spacing;
        TdaParagraphInput Out;   // Offset, Start, Right, Before, After, Rule, Spacing
    };
    // Multiple spacing counts twentieths of a line, so 1.5 gives 30 and unreadable text falls back
    // to 20. At-least 0.16 inch is 230.4 twips, giving 230, and exactly 0.42 cm is 0.42 × 1440 /
    // 2.537 = 238.4, giving 238. Empty spacing text gives 0.
    const Case cases[] = {
        // The first line held at the margin, the rest at the typed left indent.
        {"hanging first line", muInches, "0.25''", "-0.5''", "0''", "0''", "0''", 0, "", {360, 0, 0, 0, 0, 0, 0}},
        {"hanging within the indent", muInches, "1''", "-0.5''", "0''", "0''", "0''", 0, "", {720, 720, 0, 0, 0, 0, 0}},
        {"indented first line", muInches, "0.5''", "0.5''", "0.25''", "0''", "0''", 0, "", {-720, 1440, 360, 0, 0, 0, 0}},
        {"plain left indent", muInches, "1", "0", "0", "0", "0", 0, "", {0, 1440, 0, 0, 0, 0, 0}},
        {"spacing before and after", muInches, "0", "0", "0", "0.5", "0.25", 1, "", {0, 0, 0, 720, 360, 1, 0}},
        {"multiple 1.5", muInches, "0", "0", "0", "0", "0", 5, "1.5", {0, 0, 0, 0, 0, 5, 30}},
        {"multiple not a number", muInches, "0", "0", "0", "0", "0", 5, "abc", {0, 0, 0, 0, 0, 5, 20}},
        {"at least in inches", muInches, "0", "0", "0", "0", "0", 3, "0.16''", {0, 0, 0, 0, 0, 3, 230}},
        {"exactly in centimetres", muCentimeters, "0", "0", "0", "0", "0", 4, "0.42 cm", {0, 0, 0, 0, 0, 4, 238}},
        {"centimetre indent", muCentimeters, "2.537 cm", "0 cm", "0 cm", "0 cm", "0 cm", 0, "", {0, 1440, 0, 0, 0, 0, 0}},
        {"empty spacing", muInches, "0", "0", "0", "0", "0", 3, "", {0, 0, 0, 0, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        const TdaParagraphInput in =
            ParagraphInput(c.Units, QString::fromUtf8(c.Left), QString::fromUtf8(c.First), QString::fromUtf8(c.Right),
                           QString::fromUtf8(c.Before), QString::fromUtf8(c.After), c.Rule, QString::fromUtf8(c.Spacing));
        EXPECT_EQ(in.Offset, c.Out.Offset) << c.Name;
        EXPECT_EQ(in.StartIndent, c.Out.StartIndent) << c.Name;
        EXPECT_EQ(in.RightIndent, c.Out.RightIndent) << c.Name;
        EXPECT_EQ(in.SpaceBefore, c.Out.SpaceBefore) << c.Name;
        EXPECT_EQ(in.SpaceAfter, c.Out.SpaceAfter) << c.Name;
        EXPECT_EQ(in.LineSpacingRule, c.Out.LineSpacingRule) << c.Name;
        EXPECT_EQ(in.LineSpacing, c.Out.LineSpacing) << c.Name;
    }
}

// Rules 0 to 2 take no spacing text. At-least and exactly default to 0.16 inch or 0.42 cm, and
// multiple defaults to one line written as a bare "1" in both units.
TEST(RichParagraphInput, LineSpacingDefaults)
{
    struct Case { TdaMeasurementUnits Units; int Rule; const char* Text; };
    const Case cases[] = {{muInches, 0, ""},         {muInches, 1, ""},       {muInches, 2, ""},
                          {muInches, 3, "0.16''"},   {muInches, 4, "0.16''"}, {muCentimeters, 3, "0.42 cm"},
                          {muCentimeters, 4, "0.42 cm"}, {muInches, 5, "1"},  {muCentimeters, 5, "1"}};
    for (const Case& c : cases)
        EXPECT_EQ(LineSpacingDefault(c.Units, c.Rule), QString::fromUtf8(c.Text)) << c.Rule;
}

// Inch texts are accepted up to 22 either way. The centimetre cases fit the same limit, since 22 ×
// 2.537 = 55.814: 55.8 passes and 56 fails. Blank text and a comma decimal are rejected.
TEST(RichMeasures, ValidMeasureTexts)
{
    struct Case { TdaMeasurementUnits Units; const char* Text; bool Valid; };
    const Case cases[] = {
        {muInches, "1", true},        {muInches, "1''", true},     {muInches, "-0.5''", true},
        {muInches, "22''", true},     {muInches, "-22", true},     {muInches, "22.001", false},
        {muInches, "-23''", false},   {muInches, "abc", false},    {muInches, "", false},
        {muInches, "  ", false},      {muInches, "1,5", false},    {muCentimeters, "2.5 cm", true},
        {muCentimeters, "2.5CM", true}, {muCentimeters, "55.8", true}, {muCentimeters, "56", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidMeasureText(c.Units, QString::fromUtf8(c.Text)), c.Valid) << c.Text;
}

namespace {
class RichParagraphDialogTest : public ::testing::Test {
protected:
    TScriptedScope Scripted;
    widgettest::TForm Form;
    TdaCustomRichEdit* Edit = Form.Add(new TdaCustomRichEdit);
    void SetUp() override
    {
        Form.Show();
        Edit->setPlainText(QStringLiteral("a paragraph"));
    }
    // Reads the edit's paragraph format into a fresh record, so each call sees the current state.
    TdaParaFormat Format()
    {
        TdaParaFormat f;
        Edit->GetParagraphFormat(f);
        return f;
    }
};
}  // namespace

// The dialog shows the left indent as StartIndent + Offset and the first line as −Offset, so
// Offset 720 appears as 0.5 and −0.5 inch. 360 twips shows as 0.25 inch, 144 twips as 0.1 inch,
// and multiple spacing 50 as 2.5 lines.
TEST_F(RichParagraphDialogTest, ShowsTheParagraph)
{
    TdaParaFormat f;
    f.Mask = pmAlignment | pmOffset | pmStartIndent | pmRightIndent | pmSpaceBefore | pmSpaceAfter | pmLineSpacing;
    f.Alignment = TRtfAlignment::Center;
    f.StartIndent = 0;
    f.Offset = 720;
    f.RightIndent = 360;
    f.SpaceBefore = 144;
    f.LineSpacingRule = 5;
    f.LineSpacing = 50;
    Edit->ApplyParaFormat(f);
    TdaRichParagraphDialog d(Edit);
    d.Prepare();
    EXPECT_EQ(d.windowTitle(), "Paragraph");
    EXPECT_EQ(d.LeftEdit->text(), "0.5''");
    EXPECT_EQ(d.FirstLineEdit->text(), "-0.5''");
    EXPECT_EQ(d.RightEdit->text(), "0.25''");
    EXPECT_EQ(d.BeforeParagraphEdit->text(), "0.1''");
    EXPECT_EQ(d.LineSpacingComboBox->currentIndex(), 5);
    EXPECT_EQ(d.WithinParagraphEdit->text(), "2.5");
    EXPECT_EQ(d.AlignmentCombo->Text(), "Center");
}

// Each pass makes one edit invalid and the next one invalid too, so OK must stop at the first and
// focus it. The last pass has no later edit to spoil.
TEST_F(RichParagraphDialogTest, OkFocusesTheFirstInvalidEdit)
{
    TdaRichParagraphDialog d(Edit);
    d.Prepare();
    d.show();
    QLineEdit* const order[] = {d.LeftEdit, d.FirstLineEdit, d.RightEdit, d.BeforeParagraphEdit,
                                d.AfterParagraphEdit, d.WithinParagraphEdit};
    for (int bad = 0; bad < 6; ++bad) {
        for (QLineEdit* e : order)
            e->setText(QStringLiteral("0.5"));
        order[bad]->setText(QStringLiteral("abc"));
        if (bad + 1 < 6)
            order[bad + 1]->setText(QStringLiteral("-3x"));   // a later invalid edit waits its turn
        // Resetting the result before each click makes a wrongly accepted pass visible.
        d.setResult(QDialog::Rejected);
        d.OKBtn->click();
        EXPECT_NE(d.result(), QDialog::Accepted) << bad;
        EXPECT_EQ(d.focusWidget(), order[bad]) << bad;
    }
    // An empty line-spacing edit is not checked.
    for (QLineEdit* e : order)
        e->setText(QStringLiteral("0"));
    d.WithinParagraphEdit->clear();
    // Every checked edit now holds a valid "0", so OK accepts.
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(RichParagraphDialogTest, LineSpacingRuleChoices)
{
    TdaRichParagraphDialog d(Edit);
    d.Prepare();
    d.show();
    d.WithinParagraphEdit->setText(QStringLiteral("x"));
    struct Case { int Rule; const char* Text; };
    for (const Case& c : {Case{3, "0.16''"}, Case{0, ""}, Case{5, "1"}, Case{4, "0.16''"}}) {
        d.LineSpacingComboBox->setCurrentIndex(c.Rule);
        // setCurrentIndex alone does not emit activated, so the signal is sent by hand to run the
        // dialog's reaction. Each choice replaces the spacing text with that rule's default.
        emit d.LineSpacingComboBox->activated(c.Rule);
        EXPECT_EQ(d.WithinParagraphEdit->text(), QString::fromUtf8(c.Text)) << c.Rule;
    }
    // Typing a factor while the rule is single switches it to Multiple.
    d.LineSpacingComboBox->setCurrentIndex(0);
    d.WithinParagraphEdit->clear();
    d.WithinParagraphEdit->setFocus();
    // A real key press rather than setText, so the dialog's reaction to typing runs.
    widgettest::Key(d.WithinParagraphEdit, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    EXPECT_EQ(d.LineSpacingComboBox->currentIndex(), 5);
    EXPECT_EQ(d.WithinParagraphEdit->text(), "2");
}

TEST_F(RichParagraphDialogTest, RunToCancelAndToOk)
{
    // A zero-delay timer fires once the modal loop inside ExecuteParagraphDialog runs, so the
    // lambda finds the dialog as the active modal widget and drives it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TdaRichParagraphDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->LeftEdit->setText(QStringLiteral("2"));
        d->CancelBtn->click();
    });
    EXPECT_FALSE(Edit->ExecuteParagraphDialog());
    // Cancel applies nothing, so the typed 2-inch left indent never reaches the paragraph.
    EXPECT_EQ(Format().StartIndent + Format().Offset, 0);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TdaRichParagraphDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->LeftEdit->setText(QStringLiteral("0.25"));
        d->FirstLineEdit->setText(QStringLiteral("-0.5"));
        d->AlignmentCombo->SetItemIndex(2);
        d->LineSpacingComboBox->setCurrentIndex(5);
        d->WithinParagraphEdit->setText(QStringLiteral("2.5"));
        d->OKBtn->click();
    });
    // The answers follow the hanging case: 0.25 and −0.5 inch give Offset 360 with StartIndent 0.
    // Alignment index 2 is Right, and 2.5 lines becomes 50.
    EXPECT_TRUE(Edit->ExecuteParagraphDialog());
    const TdaParaFormat f = Format();
    EXPECT_EQ(f.Offset, 360);
    EXPECT_EQ(f.StartIndent, 0);
    EXPECT_EQ(f.Alignment, TRtfAlignment::Right);
    EXPECT_EQ(f.LineSpacingRule, 5);
    EXPECT_EQ(f.LineSpacing, 50);
}
