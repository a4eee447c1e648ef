/*
 * Implements the locate component and its modal form. Execute checks for an open dataset, builds a
 * TdaLocateDlg on the stack, fills it from the component's remembered field, value and match
 * settings, runs it, and copies the user's choices back. In the form, both search buttons go
 * through RunLocate, which turns the chosen display label back into a field name and calls
 * LocateFieldValue; a hit closes the form as accepted. FForm points at the form only while Execute
 * runs, so OnInitDialog and Form() can reach it during that time.
 */
#include "controls/LocateDialog.h"
#include "data/DataSetHelpers.h"
#include "data/DialogButton.h"
#include "data/Intl.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Display labels may use '~' for a blank; the field list and DisplayLabelToFieldName both compare
// labels only after this step, so "First~Name" and "First Name" are the same label, "First Name".
QString Blanked(const QString& s) { return QString(s).replace(QLatin1Char('~'), QLatin1Char(' ')); }

// Blob, graphic and raw byte fields are never put in the field list.
bool IsListedType(TFieldType t) { return t != ftBlob && t != ftGraphic && t != ftVarBytes && t != ftBytes; }

}  // namespace

// ---- the component --------------------------------------------------------------------------

TdaLocateDialog::TdaLocateDialog(QObject* Owner) : TdaCustomDialog(Owner) {}

// Detaches the data link from its data source before the component is destroyed.
TdaLocateDialog::~TdaLocateDialog() { FDataLink.SetDataSource(nullptr); }

TDataSet* TdaLocateDialog::GetPrimaryDataSet() { return DataSource() ? DataSource()->DataSet() : nullptr; }

// Runs from the form's first showEvent; without a form or a handler it does nothing.
void TdaLocateDialog::DoInitDialog()
{
    if (OnInitDialog && FForm)
        OnInitDialog(FForm);
}

bool TdaLocateDialog::Execute()
{
    TDataSet* ds = GetPrimaryDataSet();
    // With no data source, no dataset or a closed dataset, an error box shows and no form is
    // built.
    if (!ds || !ds->Active()) {
        Services().ErrorBox(QStringLiteral("DataSource does not reference an active DataSet"));
        return false;
    }
    // The form lives on the stack only for this call; FForm is a QPointer and is reset to null
    // before returning.
    TdaLocateDlg form(this, ds);
    FForm = &form;
    // Null when SearchField names no field of the dataset; then the value box starts empty.
    const TField* searched = ds->FindField(SearchField);
    // The field list: every field that can be searched, by label or in field order.
    QStringList labels;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const TField* f = ds->Fields(i);
        // Skips the unlisted types and, with fsVisibleFields, every hidden field.
        if (!IsListedType(f->DataType()) || (FieldSelection == fsVisibleFields && !f->Visible()))
            continue;
        labels << Blanked(f->DisplayLabel());
    }
    // A stable sort keeps fields with equal labels in field order.
    if (SortFields == fsSortByFieldName)
        std::stable_sort(labels.begin(), labels.end(),
                         [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    form.FieldNameComboBox->addItems(labels);
    form.SetDefaultButton(DefaultButton == dbFindNext ? form.NextButton : form.FirstButton);
    if (searched) {
        form.SearchValue->setText(FieldValue);
        // findText gives -1 when the remembered field is not in the list (an unlisted type or a
        // hidden field), which leaves the combo box with no selection.
        form.FieldNameComboBox->setCurrentIndex(form.FieldNameComboBox->findText(Blanked(searched->DisplayLabel())));
        // Recording the preset index means that picking the same field again does not clear the
        // remembered value.
        form.FPickedIndex = form.FieldNameComboBox->currentIndex();
    } else {
        form.SearchValue->clear();
    }
    form.CaseSensitiveCheckBox->setChecked(CaseSensitive);
    form.ExactMatchBtn->setChecked(MatchType == mtExactMatch);
    form.PartialMatchStartBtn->setChecked(MatchType == mtPartialMatchStart);
    form.PartialMatchAnyBtn->setChecked(MatchType == mtPartialMatchAny);
    form.setWindowTitle(Caption);
    // The choices are copied back whatever the result, so the next Execute starts from what the
    // user last typed, even after Cancel; SearchField becomes empty when no field is chosen.
    const int result = form.exec();
    MatchType = form.ChosenMatch();
    CaseSensitive = form.CaseSensitiveCheckBox->isChecked();
    FieldValue = form.SearchValue->text();
    SearchField = form.DisplayLabelToFieldName(form.FieldNameComboBox->currentText());
    FForm = nullptr;
    return result == QDialog::Accepted;
}

// ---- the form -------------------------------------------------------------------------------

TdaLocateDlg::TdaLocateDlg(TdaLocateDialog* Owner, TDataSet* DataSet)
    : QDialog(nullptr), FOwner(Owner), FDataSet(DataSet)
{
    // The form has no parent widget; its owner is the component, held in FOwner.
    setObjectName(QStringLiteral("TdaLocateDlg"));
    setWindowTitle(QStringLiteral("Locate Value"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(6);

    FieldValueGroup = new QGroupBox(this);
    FieldValueGroup->setObjectName(QStringLiteral("FieldValueGroup"));
    auto* valueLayout = new QVBoxLayout(FieldValueGroup);
    SearchValue = new QLineEdit(FieldValueGroup);
    SearchValue->setObjectName(QStringLiteral("SearchValue"));
    valueLayout->addWidget(SearchValue);
    root->addWidget(FieldValueGroup);

    SearchTypeGroup = new QGroupBox(this);
    SearchTypeGroup->setObjectName(QStringLiteral("SearchTypeGroup"));
    auto* typeLayout = new QVBoxLayout(SearchTypeGroup);
    typeLayout->setSpacing(3);
    CaseSensitiveCheckBox = new QCheckBox(SearchTypeGroup);
    CaseSensitiveCheckBox->setObjectName(QStringLiteral("CaseSensitiveCheckBox"));
    Panel1 = new QFrame(SearchTypeGroup);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::HLine);
    Panel1->setFrameShadow(QFrame::Sunken);
    ExactMatchBtn = new QRadioButton(SearchTypeGroup);
    ExactMatchBtn->setObjectName(QStringLiteral("ExactMatchBtn"));
    PartialMatchStartBtn = new QRadioButton(SearchTypeGroup);
    PartialMatchStartBtn->setObjectName(QStringLiteral("PartialMatchStartBtn"));
    // Start-of-field matching is only the form's own default; Execute sets the radio buttons from
    // MatchType.
    PartialMatchStartBtn->setChecked(true);
    PartialMatchAnyBtn = new QRadioButton(SearchTypeGroup);
    PartialMatchAnyBtn->setObjectName(QStringLiteral("PartialMatchAnyBtn"));
    for (QWidget* w : {static_cast<QWidget*>(CaseSensitiveCheckBox), static_cast<QWidget*>(Panel1),
                       static_cast<QWidget*>(ExactMatchBtn), static_cast<QWidget*>(PartialMatchStartBtn),
                       static_cast<QWidget*>(PartialMatchAnyBtn)})
        typeLayout->addWidget(w);
    root->addWidget(SearchTypeGroup);

    FieldsGroup = new QGroupBox(this);
    FieldsGroup->setObjectName(QStringLiteral("FieldsGroup"));
    auto* fieldsLayout = new QVBoxLayout(FieldsGroup);
    FieldNameComboBox = new QComboBox(FieldsGroup);
    FieldNameComboBox->setObjectName(QStringLiteral("FieldNameComboBox"));
    FieldNameComboBox->setEditable(false);
    fieldsLayout->addWidget(FieldNameComboBox);
    root->addWidget(FieldsGroup);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    FirstButton = new QPushButton(this);
    FirstButton->setObjectName(QStringLiteral("FirstButton"));
    NextButton = new QPushButton(this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    // Sizes are given for 96 dpi and scaled to the screen: at 144 dpi a 57 by 27 button becomes 85
    // by 40 pixels (integer division).
    const int ppi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    for (QPushButton* b : {FirstButton, NextButton}) {
        // Auto-default is off, so Enter triggers only the button chosen by SetDefaultButton.
        b->setAutoDefault(false);
        b->setMinimumSize(57 * ppi / 96, 27 * ppi / 96);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    CancelButton = CreateDialogButton(this, dbkCancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    CancelButton->setFixedSize(ppi * 72 / 96, ppi * 27 / 96);
    CancelButton->setVisible(true);
    buttons->addWidget(CancelButton);
    root->addLayout(buttons);

    // The radio buttons keep their creation order; these calls link the value box into the search
    // type group and the group on to the field list and the buttons.
    setTabOrder(SearchValue, CaseSensitiveCheckBox);
    setTabOrder(PartialMatchAnyBtn, FieldNameComboBox);
    setTabOrder(FieldNameComboBox, FirstButton);
    setTabOrder(FirstButton, NextButton);
    setTabOrder(NextButton, CancelButton);

    connect(FirstButton, &QPushButton::clicked, this, [this] { FindFirst(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { FindNextBtnClick(); });
    // A field the user picks (not one set by the program) starts with an empty value.
    connect(FieldNameComboBox, &QComboBox::activated, this, [this](int index) {
        // Comparing with FPickedIndex keeps the typed value when the user re-picks the field
        // already chosen.
        if (index != FPickedIndex)
            FieldNameComboBoxChange();
        FPickedIndex = index;
    });
    FieldNameComboBox->installEventFilter(this);
    // Texts are applied here and again on the first show, so a change to the global texts in
    // between still shows.
    ApplyLocateTexts();
    SearchValue->setFocus();
}

void TdaLocateDlg::ApplyLocateTexts()
{
    const TdaIntl* intl = GlobalIntl();
    const TdaLocateDialogIntl* t = intl->LocateDialog();
    QFont f = font();
    // DialogFontStyle is a set of style flags; each flag switches one QFont attribute on or off.
    f.setBold(intl->DialogFontStyle & fsBold);
    f.setItalic(intl->DialogFontStyle & fsItalic);
    f.setUnderline(intl->DialogFontStyle & fsUnderline);
    f.setStrikeOut(intl->DialogFontStyle & fsStrikeOut);
    setFont(f);
    FieldValueGroup->setTitle(t->FieldValueLabel);
    SearchTypeGroup->setTitle(t->SearchTypeLabel);
    CaseSensitiveCheckBox->setText(t->CaseSensitiveLabel);
    ExactMatchBtn->setText(t->MatchExactLabel);
    PartialMatchStartBtn->setText(t->MatchStartLabel);
    PartialMatchAnyBtn->setText(t->MatchAnyLabel);
    FieldsGroup->setTitle(t->FieldsLabel);
    FirstButton->setText(t->BtnFirst);
    NextButton->setText(t->BtnNext);
    CancelButton->setText(t->BtnCancel);
    SearchValue->setToolTip(t->FieldValueHint);
    CaseSensitiveCheckBox->setToolTip(t->CaseSensitiveHint);
    ExactMatchBtn->setToolTip(t->MatchExactHint);
    PartialMatchStartBtn->setToolTip(t->MatchStartHint);
    PartialMatchAnyBtn->setToolTip(t->MatchAnyHint);
    FirstButton->setToolTip(t->BtnFirstHint);
    NextButton->setToolTip(t->BtnNextHint);
    FieldNameComboBox->setToolTip(t->FieldNameHint);
}

void TdaLocateDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show applies the texts and calls the init handler; later shows do nothing
    // extra.
    if (FShown)
        return;
    FShown = true;
    ApplyLocateTexts();
    if (FOwner) {
        // The owner's FForm is set again here, so DoInitDialog sees this form.
        FOwner->FForm = this;
        RunCommand([this] { FOwner->DoInitDialog(); });
    }
}

TdaLocateMatchType TdaLocateDlg::ChosenMatch() const
{
    if (ExactMatchBtn->isChecked())
        return mtExactMatch;
    if (PartialMatchStartBtn->isChecked())
        return mtPartialMatchStart;
    // When no radio button is checked, the search matches anywhere in the field.
    return mtPartialMatchAny;
}

QString TdaLocateDlg::DisplayLabelToFieldName(const QString& Label) const
{
    if (!FDataSet)
        return QString();
    const QString want = Blanked(Label);
    QString calculated;
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
        const TField* f = FDataSet->Fields(i);
        if (Blanked(f->DisplayLabel()) != want)
            continue;
        // A data field with the label wins at once; the first calculated or lookup field with it
        // is kept only as a fallback. For example, with a calculated "Total" at index 2 and a data
        // "Total" at index 5, the data field is returned.
        if (!IsCalcOrLookupField(f))
            return f->FieldName();
        if (calculated.isEmpty())
            calculated = f->FieldName();
    }
    return calculated;
}

void TdaLocateDlg::FindFirst() { RunLocate(true); }

void TdaLocateDlg::FindNextBtnClick() { RunLocate(false); }

void TdaLocateDlg::RunLocate(bool FromBeginning)
{
    RunCommand([&] {
        if (IsOutOfMemory())
            return;
        const QString field = DisplayLabelToFieldName(FieldNameComboBox->currentText());
        // Empty when no field is chosen or when no field has the label; nothing is searched then.
        if (field.isEmpty())
            return;
        if (LocateFieldValue(FromBeginning, FDataSet, field, SearchValue->text(), ChosenMatch(),
                             CaseSensitiveCheckBox->isChecked())) {
            // A found record closes the form as accepted, which makes Execute return true.
            done(QDialog::Accepted);
            return;
        }
        const TdaUserMessagesIntl* m = GlobalIntl()->UserMessages();
        // The message depends on the button: no matches at all for a search from the beginning, no
        // more matches for a continued one.
        Services().MessageDlg(FromBeginning ? m->LocateNoMatches : m->LocateNoMoreMatches,
                              TMsgDlgType::mtInformation, mbOK);
    });
}

void TdaLocateDlg::FieldNameComboBoxChange()
{
    SearchValue->clear();
    // While the drop-down list is still open, the focus stays with the combo box.
    if (!FieldNameComboBox->view()->isVisible())
        SearchValue->setFocus();
}

void TdaLocateDlg::SetDefaultButton(QPushButton* button)
{
    // FDefault is remembered so eventFilter can restore it after the field list loses the focus.
    FDefault = button;
    FirstButton->setDefault(button == FirstButton);
    NextButton->setDefault(button == NextButton);
}

bool TdaLocateDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FieldNameComboBox) {
        // While the field list has the focus, Enter picks a field rather than searching.
        if (event->type() == QEvent::FocusIn) {
            FirstButton->setDefault(false);
            NextButton->setDefault(false);
        } else if (event->type() == QEvent::FocusOut) {
            // Falls back to NextButton when no default has been set yet.
            SetDefaultButton(FDefault ? FDefault : NextButton);
        }
    }
    // The event is always passed on and never consumed here.
    return QDialog::eventFilter(watched, event);
}
