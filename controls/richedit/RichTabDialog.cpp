/*
 * Edits the tab stops of the rich-text control's current paragraph in a modal dialog. RunTabDialog
 * builds the dialog, Prepare fills the list from the paragraph's tabs in the control's units, exec
 * runs it, and Apply runs only after OK: it parses the listed texts back to twips and writes them
 * as the paragraph's tab stops. Typed stops reach the list through RunSet, which validates,
 * normalizes and sorts them with InsertTabStop on a copy of the list. The list is rebuilt only
 * when a stop was added. The event filter on the edit box sends Return to Set or to OK, depending
 * on whether anything is typed.
 */
#include "controls/richedit/RichTabDialog.h"

#include "controls/richedit/CustomRichEdit.h"
#include "data/Intl.h"
#include "data/IntlRichEditTexts.h"
#include "platform/Services.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace {
constexpr int kMaxTabTwips = 31680;   // 22 inches

// Drops a trailing run of spaces, apostrophes and the letters c, m, C and M, in any order, then
// trims. "2.54 cm" gives "2.54" and "3'" gives "3"; characters inside the number are left for the
// parser to reject.
QString StripUnit(QString S)
{
    while (!S.isEmpty() && QStringLiteral(" 'cmCM").contains(S.back()))
        S.chop(1);
    return S.trimmed();
}

// The number of a measure text, or NaN.
double NumberOf(const QString& Text)
{
    bool ok = false;
    // The C locale keeps '.' as the decimal point whatever the user's locale, so "1,5" fails to
    // parse and yields NaN.
    const double v = QLocale::c().toDouble(StripUnit(Text), &ok);
    // Infinities count as failures too. The insertion loop in InsertTabStop relies on NaN
    // comparing false.
    return ok && std::isfinite(v) ? v : std::nan("");
}
}  // namespace

TdaTabSetResult InsertTabStop(QStringList& Items, const QString& Text, TdaMeasurementUnits Units)
{
    // The text must pass the unit's own rules, and its twips must then lie in 0..kMaxTabTwips;
    // either failure is tsInvalid.
    if (!IsValidMeasureText(Units, Text))
        return tsInvalid;
    const int twips = MeasureToTwips(Units, Text);
    if (twips < 0 || twips > kMaxTabTwips)
        return tsInvalid;
    // The list line is rebuilt from the parsed number, so different spellings of one value that
    // format alike are caught as duplicates by plain text comparison.
    const double number = NumberOf(Text);
    const QString line = FormatMeasure(Units, number);
    if (Items.contains(line))
        return tsDuplicate;
    // Duplicate is tested before full, so retyping a listed stop on a full list clears the edit
    // box instead of beeping.
    if (Items.size() >= kMaxTabStops)
        return tsFull;
    // Finds the first line whose value is greater; equal lines and unparsable ones (NaN compares
    // false) are passed over. Example: with items 0.5 and 2 and number 1, at stops at 1, between
    // them.
    qsizetype at = 0;
    while (at < Items.size() && !(NumberOf(Items[at]) > number))
        ++at;
    Items.insert(at, line);
    return tsAdded;
}

// Fixed geometry: the Tab Stop Position group holds the edit box, the multi-select list and
// Set/Clear, and OK, Cancel and Clear All stand to its right.
TdaRichTabDialog::TdaRichTabDialog(TdaCustomRichEdit* RichEdit, QWidget* parent) : QDialog(parent), FRichEdit(RichEdit)
{
    setObjectName(QStringLiteral("daRichTabDialog"));
    setWindowTitle(QStringLiteral("Tabs"));
    setFixedSize(257, 192);

    GroupBox1 = new QGroupBox(QStringLiteral("&Tab Stop Position"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 160, 177);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 20, 142, 21);
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 43, 142, 97);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button1 = new QPushButton(QStringLiteral("&Set"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 146, 67, 25);
    Button2 = new QPushButton(QStringLiteral("Cl&ear"), GroupBox1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(82, 146, 67, 25);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(175, 12, 75, 25);
    OKButton->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(176, 44, 75, 25);
    Button4 = new QPushButton(QStringLiteral("Clear A&ll"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setGeometry(176, 152, 75, 25);
    // Only OK stays a default button; an auto-default button would take Return whenever it had
    // focus.
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(false);

    connect(Button1, &QPushButton::clicked, this, [this] { SetButtonClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Cancel closes without Apply, so RunTabDialog leaves the paragraph untouched.
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // Lets eventFilter see the edit box's focus changes and Return key before the box does.
    Edit1->installEventFilter(this);
}

void TdaRichTabDialog::Prepare()
{
    // Must run before exec: it replaces the fixed English captions with the settings object's
    // texts.
    const TdaRichEditTabDlg* t = GlobalIntl()->RichEdit()->TabDialog();
    setWindowTitle(t->TabDlgCaption);
    GroupBox1->setTitle(t->TabGroupBoxCaption);
    Button1->setText(t->SetTabButtonCaption);
    Button2->setText(t->ClearTabButtonCaption);
    Button4->setText(t->ClearAllButtonCaption);
    OKButton->setText(GlobalIntl()->BtnOKCaption);
    Button3->setText(GlobalIntl()->BtnCancelCaption);
    // Tooltips are set only when the control's options include reoShowHints.
    if (FRichEdit && (FRichEdit->EditorOptions() & reoShowHints)) {
        Edit1->setToolTip(t->TabPositionEditHint);
        ListBox1->setToolTip(t->ListBoxHint);
        Button1->setToolTip(t->SetButtonHint);
        Button2->setToolTip(t->ClearButtonHint);
        Button4->setToolTip(t->ClearAllButtonHint);
    }
    // The list is cleared before the early return, so without a control the dialog starts with an
    // empty list.
    ListBox1->clear();
    if (!FRichEdit)
        return;
    TdaParaFormat f;
    FRichEdit->GetParagraphFormat(f);
    // Each stop in twips becomes a line in the control's units via TwipsToUnits and FormatMeasure,
    // in the paragraph's own order.
    for (int stop : f.Tabs)
        ListBox1->addItem(FRichEdit->FormatMeasure(FRichEdit->TwipsToUnits(stop)));
}

// The list's texts, top to bottom. RunSet edits this copy and Apply parses it.
QStringList TdaRichTabDialog::Stops() const
{
    QStringList list;
    for (int i = 0; i < ListBox1->count(); ++i)
        list << ListBox1->item(i)->text();
    return list;
}

void TdaRichTabDialog::Apply()
{
    if (!FRichEdit)
        return;
    // Only the first kMaxTabStops lines are sent, each turned back into twips by the control's
    // ParseMeasure. The pmTabStops mask limits the change to tab stops, and the list's size goes
    // along as the count.
    QList<int> tabs;
    for (const QString& line : Stops().mid(0, kMaxTabStops))
        tabs << FRichEdit->ParseMeasure(line);
    FRichEdit->SetParagraphFormat(pmTabStops, QString(), 0, 0, 0, 0, tabs, int(tabs.size()), 0, 0, 0, false);
}

TdaTabSetResult TdaRichTabDialog::RunSet()
{
    const QString text = Edit1->text();
    // Blank text is rejected before parsing and leaves both the list and the edit box as they are.
    if (text.trimmed().isEmpty())
        return tsInvalid;
    QStringList items = Stops();
    // Without a control, inches are assumed.
    const TdaTabSetResult r =
        InsertTabStop(items, text, FRichEdit ? FRichEdit->MeasurementUnits() : muInches);
    // Only an added stop rebuilds the list. A duplicate just clears the edit box. A full list
    // beeps and keeps the text for the user to change. An invalid stop changes nothing.
    switch (r) {
    case tsAdded:
        ListBox1->clear();
        ListBox1->addItems(items);
        Edit1->clear();
        break;
    case tsDuplicate:
        Edit1->clear();
        break;
    case tsFull:
        Services().Beep();
        break;
    case tsInvalid:
        break;
    }
    return r;
}

void TdaRichTabDialog::SetButtonClick() { RunSet(); }

void TdaRichTabDialog::Button2Click()
{
    // Deleting a QListWidgetItem removes it from its list widget, so the selected stops disappear
    // at once.
    for (QListWidgetItem* item : ListBox1->selectedItems())
        delete item;
}

void TdaRichTabDialog::Button4Click() { ListBox1->clear(); }

void TdaRichTabDialog::OKButtonClick()
{
    // Pending text in the edit box is set before closing. An added or duplicate stop lets OK go
    // on; an invalid stop or a full list keeps the dialog open with focus in the edit box so the
    // text can be corrected.
    if (!Edit1->text().trimmed().isEmpty()) {
        const TdaTabSetResult r = RunSet();
        if (r == tsInvalid || r == tsFull) {
            Edit1->setFocus();
            return;
        }
    }
    accept();
}

bool TdaRichTabDialog::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Edit1) {
        // While the edit box has focus, OK is not the default button, so Return reaches the
        // KeyPress branch here instead of closing the dialog.
        if (Event->type() == QEvent::FocusIn)
            OKButton->setDefault(false);
        else if (Event->type() == QEvent::FocusOut)
            OKButton->setDefault(true);
        else if (Event->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(Event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // An empty box makes Return act as OK; otherwise it acts as Set. Only isEmpty is
                // tested, so text of only spaces goes to Set, which returns tsInvalid. Returning
                // true keeps the key from the edit box.
                if (Edit1->text().isEmpty())
                    OKButtonClick();
                else
                    SetButtonClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

bool RunTabDialog(TdaCustomRichEdit* RichEdit)
{
    // Without a control there is nothing to edit, so it returns false and shows no dialog.
    if (!RichEdit)
        return false;
    // A stack dialog parented to the control's window; it is destroyed when the function returns.
    TdaRichTabDialog dialog(RichEdit, RichEdit->window());
    dialog.Prepare();
    // The control gets the prepared dialog before it is shown.
    RichEdit->DoCreateDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Apply();
    return true;
}

// Same as RunTabDialog.
bool ShowRichTabDialog(TdaCustomRichEdit* RichEdit) { return RunTabDialog(RichEdit); }
