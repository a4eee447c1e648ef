#pragma once
// TdaRichParagraphDialog: alignment, indents, spacing before and after, and line spacing of
// the rich-text control's current paragraph, in the control's units. OK checks every edit and
// gives the first invalid one the focus; the format is written only after OK.
#include "controls/richedit/RichEditMeasures.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TdaCustomRichEdit;
class TdaDBComboBox;

// The paragraph's members as the dialog writes them, from the typed texts (in twips).
struct TdaParagraphInput {
    int Offset = 0;
    int StartIndent = 0;
    int RightIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacingRule = 0;
    int LineSpacing = 0;
};

// OK's arithmetic: offset O = min(-FirstLine, Left) and start S = Left - O, so the lines after
// the first stay at the typed left indent and only the first line is held at the margin; the
// "Multiple" rule (5) stores the typed factor x 20 (20 when it is no number), the others the
// typed measure (0 when empty). The texts must have passed IsValidMeasureText.
TdaParagraphInput ParagraphInput(TdaMeasurementUnits Units, const QString& Left, const QString& FirstLine,
                                 const QString& Right, const QString& Before, const QString& After, int Rule,
                                 const QString& LineSpacing);
// The line-spacing edit's text when a rule is chosen: empty for 0..2, 1/6 inch for 3 and 4
// (0.16'' or 0.42 cm), "1" for 5.
QString LineSpacingDefault(TdaMeasurementUnits Units, int Rule);

class TdaRichParagraphDialog : public QDialog {
    Q_OBJECT
public:
    TdaRichParagraphDialog(TdaCustomRichEdit* RichEdit, QWidget* parent = nullptr);

    // Texts, hints and the paragraph's values.
    void Prepare();
    // Writes the typed values to the control's paragraph.
    void Apply();

    // Handlers.
    void FormCreate() {}
    void OKClick();
    void LineSpacingComboBoxClick();
    void LineSpacingComboBoxChange();
    void WithinParagraphEditKeyPress();

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Label4 = nullptr;
    TdaDBComboBox* AlignmentCombo = nullptr;
    QLabel* GroupBox1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* LeftEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* RightEdit = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* FirstLineEdit = nullptr;
    QLabel* SpacingGroup = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* BeforeParagraphLabel = nullptr;
    QLineEdit* BeforeParagraphEdit = nullptr;
    QLabel* AfterParagraphLabel = nullptr;
    QLineEdit* AfterParagraphEdit = nullptr;
    QLabel* WithinParagraphLabel = nullptr;
    QComboBox* LineSpacingComboBox = nullptr;
    QLabel* WithinParagraphAt = nullptr;
    QLineEdit* WithinParagraphEdit = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TdaCustomRichEdit* FRichEdit;
};

bool RunParagraphDialog(TdaCustomRichEdit* RichEdit);
bool ShowRichParagraphDialog(TdaCustomRichEdit* RichEdit);
