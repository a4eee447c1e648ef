/*
 * Shows the rich-text control's paragraph dialog and applies what it holds. RunParagraphDialog
 * builds the dialog and calls Prepare to fill in the texts and the current paragraph's values. It
 * then lets the control adjust the dialog through DoCreateDialog, and calls Apply only when the
 * dialog is accepted. OKClick checks the edits before accepting. Apply turns the texts into twips
 * through ParagraphInput and writes them with one SetParagraphFormat call. The line-spacing combo
 * and edit follow each other: choosing a rule puts that rule's default in the edit, and typing in
 * the edit while the rule is 0..2 switches the rule to Multiple.
 */
#include "controls/richedit/RichParagraphDialog.h"

#include "controls/combo/DBComboBox.h"
#include "controls/richedit/CustomRichEdit.h"
#include "controls/richedit/RichTextFormats.h"
#include "data/Intl.h"
#include "data/IntlRichEditTexts.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {
// Index of the Multiple rule; rules 3 and 4 (At least, Exactly) take a measure, and 0..2 take
// none.
constexpr int kRuleMultiple = 5;

// Falls back to the built-in English text when the translation is empty.
QString Or(const QString& Text, const char* Default) { return Text.isEmpty() ? QString::fromLatin1(Default) : Text; }

// The texts of the line-spacing rules 0..5.
QStringList RuleTexts()
{
    const TdaRichEditParagraphDlg* t = GlobalIntl()->RichEdit()->ParagraphDialog();
    return {Or(t->SpacingSingle, "Single"),     Or(t->Spacing1_5, "1.5 Lines"),  Or(t->SpacingDouble, "Double"),
            Or(t->SpacingAtLeast, "At least"), Or(t->SpacingExactly, "Exactly"), Or(t->SpacingMultiple, "Multiple")};
}
}  // namespace

TdaParagraphInput ParagraphInput(TdaMeasurementUnits Units, const QString& Left, const QString& FirstLine,
                                 const QString& Right, const QString& Before, const QString& After, int Rule,
                                 const QString& LineSpacing)
{
    // An empty or blank field counts as 0 twips instead of going to MeasureToTwips, which raises
    // EConvertError on text without a number.
    auto twips = [Units](const QString& s) { return s.trimmed().isEmpty() ? 0 : MeasureToTwips(Units, s); };
    TdaParagraphInput in;
    const int left = twips(Left);
    const int first = twips(FirstLine);
    in.Offset = std::min(-first, left);
    in.StartIndent = left - in.Offset;
    in.RightIndent = twips(Right);
    in.SpaceBefore = twips(Before);
    in.SpaceAfter = twips(After);
    in.LineSpacingRule = Rule;
    if (Rule == kRuleMultiple) {
        bool ok = false;
        // The factor is read with the C locale, so the decimal separator is always a dot. For
        // example, 1.5 stores 30 and 1.57 truncates to 31, while a blank, non-numeric, infinite or
        // huge text stores 20, the factor 1.
        const double factor = QLocale::c().toDouble(LineSpacing.trimmed(), &ok);
        in.LineSpacing = ok && std::isfinite(factor) && std::fabs(factor) < 1e6 ? int(std::trunc(factor * 20)) : 20;
    } else {
        // Rules 0..2 normally arrive with an empty edit and so store 0.
        in.LineSpacing = LineSpacing.trimmed().isEmpty() ? 0 : twips(LineSpacing);
    }
    return in;
}

QString LineSpacingDefault(TdaMeasurementUnits Units, int Rule)
{
    if (Rule == 3 || Rule == 4) {
        // The 1/6-inch default is cut, not rounded, to two decimals: 2.537/6 = 0.4228 becomes
        // 0.42.
        const double sixth = Units == muCentimeters ? kCmPerInch / 6.0 : 1.0 / 6.0;
        return FormatMeasure(Units, std::trunc(sixth * 100.0) / 100.0);
    }
    return Rule == kRuleMultiple ? QStringLiteral("1") : QString();
}

TdaRichParagraphDialog::TdaRichParagraphDialog(TdaCustomRichEdit* RichEdit, QWidget* parent)
    : QDialog(parent), FRichEdit(RichEdit)
{
    setObjectName(QStringLiteral("daRichParagraphDialog"));
    setWindowTitle(QStringLiteral("Paragraph"));
    // The geometry is fixed pixels: every child below is placed by coordinates, with no layouts.
    setFixedSize(331, 229);
    FormCreate();

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(166, 200, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(248, 200, 75, 25);
    // Only OK answers the Enter key.
    CancelBtn->setAutoDefault(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(6, 8, 321, 185);
    Panel1->setFrameShape(QFrame::StyledPanel);

    // These helpers create captions, 70-pixel edits and sunken horizontal lines on the panel; each
    // group heading is a label followed by such a line.
    auto label = [this](const char* name, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 17);
        return l;
    };
    auto edit = [this](const char* name, int x, int y) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, 70, 21);
        return e;
    };
    auto bevel = [this](const char* name, int x, int y, int w) {
        auto* b = new QFrame(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFrameShape(QFrame::HLine);
        b->setFrameShadow(QFrame::Sunken);
        b->setGeometry(x, y, w, 2);
        return b;
    };

    Label4 = label("Label4", QStringLiteral("Ali&gnment"), 10, 12, 70);
    AlignmentCombo = new TdaDBComboBox(Panel1);
    AlignmentCombo->setObjectName(QStringLiteral("AlignmentCombo"));
    AlignmentCombo->SetStyle(TdaDBComboBox::csDropDownList);
    AlignmentCombo->setGeometry(86, 9, 110, 21);
    Label4->setBuddy(AlignmentCombo);

    GroupBox1 = label("GroupBox1", QStringLiteral("Indentation"), 10, 38, 80);
    Bevel1 = bevel("Bevel1", 92, 46, 220);
    Label1 = label("Label1", QStringLiteral("&Left:"), 18, 60, 60);
    LeftEdit = edit("LeftEdit", 86, 57);
    Label2 = label("Label2", QStringLiteral("&Right:"), 18, 86, 60);
    RightEdit = edit("RightEdit", 86, 83);
    Label3 = label("Label3", QStringLiteral("First line:"), 166, 60, 70);
    FirstLineEdit = edit("FirstLineEdit", 240, 57);

    SpacingGroup = label("SpacingGroup", QStringLiteral("Spacing"), 10, 112, 80);
    Bevel2 = bevel("Bevel2", 92, 120, 220);
    BeforeParagraphLabel = label("BeforeParagraphLabel", QStringLiteral("&Before:"), 18, 134, 60);
    BeforeParagraphEdit = edit("BeforeParagraphEdit", 86, 131);
    AfterParagraphLabel = label("AfterParagraphLabel", QStringLiteral("Aft&er:"), 18, 160, 60);
    AfterParagraphEdit = edit("AfterParagraphEdit", 86, 157);
    WithinParagraphLabel = label("WithinParagraphLabel", QStringLiteral("Li&ne spacing:"), 164, 134, 80);
    LineSpacingComboBox = new QComboBox(Panel1);
    LineSpacingComboBox->setObjectName(QStringLiteral("LineSpacingComboBox"));
    LineSpacingComboBox->setGeometry(244, 131, 70, 21);
    // The six rule texts fill indexes 0..5, the same numbers Prepare and ParagraphInput use as
    // rules.
    LineSpacingComboBox->addItems(RuleTexts());
    WithinParagraphAt = label("WithinParagraphAt", QStringLiteral("&At"), 166, 160, 72);
    WithinParagraphEdit = edit("WithinParagraphEdit", 240, 157);

    Label1->setBuddy(LeftEdit);
    Label2->setBuddy(RightEdit);
    Label3->setBuddy(FirstLineEdit);
    BeforeParagraphLabel->setBuddy(BeforeParagraphEdit);
    AfterParagraphLabel->setBuddy(AfterParagraphEdit);
    WithinParagraphLabel->setBuddy(LineSpacingComboBox);
    WithinParagraphAt->setBuddy(WithinParagraphEdit);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on a user's choice, not on setCurrentIndex, so Prepare and
    // WithinParagraphEditKeyPress set the index without overwriting the edit. On a choice the edit
    // is cleared and then given the rule's default.
    connect(LineSpacingComboBox, &QComboBox::activated, this, [this] {
        LineSpacingComboBoxClick();
        LineSpacingComboBoxChange();
    });
    // The filter watches typing in the line-spacing edit so it can switch the rule.
    WithinParagraphEdit->installEventFilter(this);
}

void TdaRichParagraphDialog::Prepare()
{
    const TdaRichEditParagraphDlg* t = GlobalIntl()->RichEdit()->ParagraphDialog();
    // Prepare replaces the built-in captions, the window title included, with the translated ones.
    setWindowTitle(t->ParagraphDlgCaption);
    OKBtn->setText(GlobalIntl()->BtnOKCaption);
    CancelBtn->setText(GlobalIntl()->BtnCancelCaption);
    GroupBox1->setText(t->IndentationGroupBoxCaption);
    Label1->setText(t->LeftEditCaption);
    Label2->setText(t->RightEditCaption);
    Label3->setText(t->FirstLineEditCaption);
    Label4->setText(t->AlignmentCaption);
    SpacingGroup->setText(t->SpacingGroupCaption);
    BeforeParagraphLabel->setText(t->BeforeParagraphCaption);
    AfterParagraphLabel->setText(t->AfterParagraphCaption);
    WithinParagraphLabel->setText(t->WithinParagraphCaption);
    WithinParagraphAt->setText(t->WithinParagraphAtCaption);
    // Hints are set only when the control's options ask for them.
    if (FRichEdit && (FRichEdit->EditorOptions() & reoShowHints)) {
        LeftEdit->setToolTip(t->LeftEditHint);
        RightEdit->setToolTip(t->RightEditHint);
        FirstLineEdit->setToolTip(t->FirstLineEditHint);
        AlignmentCombo->setToolTip(t->AlignmentHint);
    }
    // The alignment list always holds Left, Center and Right at 0, 1 and 2, matching the switch at
    // the end.
    TStringList items;
    items.Add(t->AlignLeft);
    items.Add(t->AlignCenter);
    items.Add(t->AlignRight);
    AlignmentCombo->SetItems(items);
    if (!FRichEdit)
        return;

    int offset = 0, right = 0, start = 0;
    FRichEdit->GetParagraphIndents(offset, right, start);
    // The edits show the paragraph in the dialog's terms: left is start plus offset, and first
    // line is the negated offset.
    LeftEdit->setText(FRichEdit->FormatMeasureRounded(0, FRichEdit->TwipsToUnits(start + offset)));
    FirstLineEdit->setText(FRichEdit->FormatMeasureRounded(0, FRichEdit->TwipsToUnits(-offset)));
    RightEdit->setText(FRichEdit->FormatMeasureRounded(0, FRichEdit->TwipsToUnits(right)));

    TdaParaFormat f;
    FRichEdit->GetParagraphFormat(f);
    BeforeParagraphEdit->setText(FRichEdit->FormatMeasureRounded(100, FRichEdit->TwipsToUnits(f.SpaceBefore)));
    AfterParagraphEdit->setText(FRichEdit->FormatMeasureRounded(100, FRichEdit->TwipsToUnits(f.SpaceAfter)));
    // Clamping keeps a stored rule outside 0..5 from leaving the combo without a valid entry.
    const int rule = std::clamp(f.LineSpacingRule, 0, kRuleMultiple);
    LineSpacingComboBox->setCurrentIndex(rule);
    // Multiple shows the stored value divided by 20 (30 shows 1.5); rules 3 and 4 show a measure;
    // 0..2 leave the edit empty.
    if (rule == kRuleMultiple)
        WithinParagraphEdit->setText(QString::number(f.LineSpacing / 20.0, 'g', QLocale::FloatingPointShortest));
    else if (rule >= 3)
        WithinParagraphEdit->setText(FRichEdit->FormatMeasureRounded(100, FRichEdit->TwipsToUnits(f.LineSpacing)));
    else
        WithinParagraphEdit->clear();

    // Any alignment other than right and center shows as Left.
    switch (f.Alignment) {
    case TRtfAlignment::Right: AlignmentCombo->SetItemIndex(2); break;
    case TRtfAlignment::Center: AlignmentCombo->SetItemIndex(1); break;
    default: AlignmentCombo->SetItemIndex(0); break;
    }
}

void TdaRichParagraphDialog::OKClick()
{
    // Without a control, the texts are checked as inches.
    const TdaMeasurementUnits units = FRichEdit ? FRichEdit->MeasurementUnits() : muInches;
    // Each of these five must hold a valid measure, and an empty text fails. The first failing
    // edit takes the focus and the dialog stays open.
    for (QLineEdit* e : {LeftEdit, FirstLineEdit, RightEdit, BeforeParagraphEdit, AfterParagraphEdit}) {
        if (!IsValidMeasureText(units, e->text())) {
            e->setFocus();
            return;
        }
    }
    // The line-spacing edit may stay empty; otherwise it must pass the same check, which a
    // Multiple factor such as 1.5 also passes.
    if (!WithinParagraphEdit->text().trimmed().isEmpty() && !IsValidMeasureText(units, WithinParagraphEdit->text())) {
        WithinParagraphEdit->setFocus();
        return;
    }
    accept();
}

void TdaRichParagraphDialog::Apply()
{
    if (!FRichEdit)
        return;
    // currentIndex is -1 when there is no current entry; max turns that into rule 0.
    const TdaParagraphInput in = ParagraphInput(
        FRichEdit->MeasurementUnits(), LeftEdit->text(), FirstLineEdit->text(), RightEdit->text(),
        BeforeParagraphEdit->text(), AfterParagraphEdit->text(), std::max(0, LineSpacingComboBox->currentIndex()),
        WithinParagraphEdit->text());
    // All seven members are written, so values the user left alone are written back from their
    // displayed, rounded texts.
    const unsigned mask =
        pmAlignment | pmOffset | pmRightIndent | pmStartIndent | pmSpaceBefore | pmSpaceAfter | pmLineSpacing;
    // The alignment is passed as the combo's caption text, not its index.
    FRichEdit->SetParagraphFormat(mask, AlignmentCombo->Text(), in.LineSpacingRule, in.LineSpacing, in.SpaceAfter,
                                  in.SpaceBefore, {}, 0, in.StartIndent, in.RightIndent, in.Offset, false);
}

void TdaRichParagraphDialog::LineSpacingComboBoxClick() { WithinParagraphEdit->clear(); }

void TdaRichParagraphDialog::LineSpacingComboBoxChange()
{
    WithinParagraphEdit->setText(
        LineSpacingDefault(FRichEdit ? FRichEdit->MeasurementUnits() : muInches, LineSpacingComboBox->currentIndex()));
}

void TdaRichParagraphDialog::WithinParagraphEditKeyPress()
{
    // Typing a spacing value under a rule that takes none switches to Multiple, so the typed text
    // is read as a factor.
    if (LineSpacingComboBox->currentIndex() < 3)
        LineSpacingComboBox->setCurrentIndex(kRuleMultiple);
}

bool TdaRichParagraphDialog::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only keys that produce text count, so arrows, modifiers and similar keys leave the rule
    // alone; the event still goes on to the edit.
    if (Watched == WithinParagraphEdit && Event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent*>(Event)->text().isEmpty())
        WithinParagraphEditKeyPress();
    return QDialog::eventFilter(Watched, Event);
}

bool RunParagraphDialog(TdaCustomRichEdit* RichEdit)
{
    if (!RichEdit)
        return false;
    // The dialog is modal, parented to the control's window, and destroyed on return.
    TdaRichParagraphDialog dialog(RichEdit, RichEdit->window());
    dialog.Prepare();
    RichEdit->DoCreateDialog(&dialog);
    // Cancel, or closing the dialog, leaves the paragraph unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Apply();
    return true;
}

bool ShowRichParagraphDialog(TdaCustomRichEdit* RichEdit) { return RunParagraphDialog(RichEdit); }
