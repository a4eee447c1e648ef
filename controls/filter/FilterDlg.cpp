/*
 * Runs the "Super Search" window for a TdaFilterDialog. A field list sits on the left; on the
 * right are a value page (value, match type, case, non-matching) and a range page (minimum and
 * maximum) for the field being edited. The window edits its own copy of the owner's criteria,
 * taken at construction. Moving to another field, switching the field tab, viewing the summary or
 * pressing OK first commits the edited field's entry into that copy through CommitFilterEntry; a
 * refused entry brings its field, page and editor back to the front. FLoading is raised while the
 * code itself fills editors, so that filling does not count as typing.
 */
#include "controls/filter/FilterDlg.h"

#include "controls/RadioGroup.h"
#include "controls/combo/DBComboBox.h"
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/edits/DBPicture.h"
#include "controls/filter/FilterCommit.h"
#include "controls/filter/FilterDialog.h"
#include "controls/filter/FilterDialogView.h"
#include "controls/filter/FilterSummary.h"
#include "controls/filter/FilterValues.h"
#include "data/DataSetHelpers.h"
#include "data/DateHelpers.h"
#include "data/DialogButton.h"
#include "data/Intl.h"
#include "data/IntlTexts.h"
#include "platform/DateTime.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Labels are shown and compared with each '~' turned into a space.
QString ShownLabel(const QString& Label)
{
    QString s = Label;
    s.replace(QLatin1Char('~'), QLatin1Char(' '));
    return s;
}

// Sets the object name and returns the widget, so creation and naming fit in one expression.
template <typename T>
T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Match type of the radio group's items.
TdaFilterMatchType MatchOfItem(int item)
{
    // The items are exact (0), start (1) and anywhere (2). Any other index, including -1, reads as
    // start.
    switch (item) {
    case 0: return fdMatchExact;
    case 2: return fdMatchAny;
    default: return fdMatchStart;
    }
}

int ItemOfMatch(TdaFilterMatchType match)
{
    // The reverse mapping. Every match type other than exact and anywhere, range included, shows
    // as item 1.
    switch (match) {
    case fdMatchExact: return 0;
    case fdMatchAny: return 2;
    default: return 1;
    }
}

// These are the types for which the smart default opens the range page: numbers, dates and
// date-times, and time only when the query is rewritten.
bool SmartRangeType(TFieldType type, bool queryModify)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD:
    case ftDate: case ftDateTime: case ftAutoInc: return true;
    case ftTime: return queryModify;
    default: return false;
    }
}
} // namespace

// FCriteria is the copy this window edits. The owner's criteria are only read here.
TdaFilterDlg::TdaFilterDlg(TdaFilterDialog* Owner, TDataSet* DataSet)
    : QDialog(nullptr), FOwner(Owner), FDataSet(DataSet), FCriteria(Owner->Criteria())
{
    setObjectName(QStringLiteral("TdaFilterDlg"));
    setWindowTitle(QStringLiteral("Super Search"));
    const TdaFilterDialogIntl& t = *GlobalIntl()->FilterDialog();

    FieldsLbl = Named(new QLabel(t.FieldsLabel, this), "FieldsLbl");
    FieldTabSet = Named(new QTabBar(this), "FieldTabSet");
    FieldTabSet->addTab(t.AllFieldsLabel);
    FieldTabSet->addTab(t.SearchedFieldsLabel);
    FieldsListBox = Named(new QListWidget(this), "FieldsListBox");
    FieldsLbl->setBuddy(FieldsListBox);
    FieldOrder = Named(new TRadioGroup(t.FieldOrderLabel, {t.AlphabeticLabel, t.LogicalLabel}, this), "FieldOrder");
    FieldOrder->SetColumns(2);

    FieldCriteria = Named(new QGroupBox(this), "FieldCriteria");
    ValueRangeTabSet = Named(new QTabBar(FieldCriteria), "ValueRangeTabSet");
    ValueRangeTabSet->addTab(t.ByValueLabel);
    ValueRangeTabSet->addTab(t.ByRangeLabel);
    SelectNotebook = Named(new QStackedWidget(FieldCriteria), "SelectNotebook");

    auto* valuePage = Named(new QWidget(SelectNotebook), "ValuePage");
    FieldValueLbl = Named(new QLabel(t.FieldValueLabel, valuePage), "FieldValueLbl");
    FilterValueEdit = Named(new TdaDBEdit(valuePage), "FilterValueEdit");
    FilterValueCombo = Named(new TdaDBComboBox(valuePage), "FilterValueCombo");
    FilterValueCombo->hide();
    FieldValueLbl->setBuddy(FilterValueEdit);
    FilterValueClearButton = Named(new QPushButton(t.BtnClearFilterValue, valuePage), "FilterValueClearButton");
    MatchTypeGroup = Named(new TRadioGroup(t.SearchTypeLabel, {t.MatchExactLabel, t.MatchStartLabel, t.MatchAnyLabel},
                                           valuePage),
                           "MatchTypeGroup");
    Panel1 = Named(new QFrame(valuePage), "Panel1");
    CaseSensitive = Named(new QCheckBox(t.CaseSensitiveLabel, Panel1), "CaseSensitive");
    Nonmatching = Named(new QCheckBox(t.NonMatchingLabel, Panel1), "Nonmatching");
    {
        auto* panel = new QVBoxLayout(Panel1);
        panel->setContentsMargins(0, 0, 0, 0);
        panel->addWidget(CaseSensitive);
        panel->addWidget(Nonmatching);
        auto* page = new QVBoxLayout(valuePage);
        page->addWidget(FieldValueLbl);
        auto* row = new QHBoxLayout();
        row->addWidget(FilterValueEdit, 1);
        row->addWidget(FilterValueCombo, 1);
        row->addWidget(FilterValueClearButton);
        page->addLayout(row);
        page->addWidget(MatchTypeGroup);
        page->addWidget(Panel1);
        page->addStretch();
    }

    auto* rangePage = Named(new QWidget(SelectNotebook), "RangePage");
    StartingRangeLbl = Named(new QLabel(t.StartingRangeLabel, rangePage), "StartingRangeLbl");
    EndingRangeLbl = Named(new QLabel(t.EndingRangeLabel, rangePage), "EndingRangeLbl");
    MinValueEdit = Named(new TdaDBEdit(rangePage), "MinValueEdit");
    MaxValueEdit = Named(new TdaDBEdit(rangePage), "MaxValueEdit");
    MinDateEdit = Named(new TdaDBDateTimePicker(rangePage), "MinDateEdit");
    MaxDateEdit = Named(new TdaDBDateTimePicker(rangePage), "MaxDateEdit");
    // Both pickers start hidden, with 1950 as their epoch. LoadField shows them for date fields.
    for (TdaDBDateTimePicker* p : {MinDateEdit, MaxDateEdit}) {
        p->SetEpoch(1950);
        p->hide();
    }
    StartingRangeLbl->setBuddy(MinValueEdit);
    EndingRangeLbl->setBuddy(MaxValueEdit);
    MinValueClearButton = Named(new QPushButton(t.BtnClearMin, rangePage), "MinValueClearButton");
    MaxValueClearButton = Named(new QPushButton(t.BtnClearMax, rangePage), "MaxValueClearButton");
    {
        auto* page = new QVBoxLayout(rangePage);
        page->addWidget(StartingRangeLbl);
        auto* minRow = new QHBoxLayout();
        minRow->addWidget(MinValueEdit, 1);
        minRow->addWidget(MinDateEdit, 1);
        minRow->addWidget(MinValueClearButton);
        page->addLayout(minRow);
        page->addWidget(EndingRangeLbl);
        auto* maxRow = new QHBoxLayout();
        maxRow->addWidget(MaxValueEdit, 1);
        maxRow->addWidget(MaxDateEdit, 1);
        maxRow->addWidget(MaxValueClearButton);
        page->addLayout(maxRow);
        page->addStretch();
    }
    SelectNotebook->addWidget(valuePage);
    SelectNotebook->addWidget(rangePage);
    {
        auto* criteria = new QVBoxLayout(FieldCriteria);
        criteria->addWidget(ValueRangeTabSet);
        criteria->addWidget(SelectNotebook, 1);
    }

    ViewButton = Named(new QPushButton(t.BtnViewSummary, this), "ViewButton");
    ClearSearchButton = Named(new QPushButton(t.BtnNewSearch, this), "ClearSearchButton");
    ClearSearchButton->setEnabled(false);
    OKButton = CreateDialogButton(this, dbkOK);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->show();
    // OK starts disabled until something is typed or the search is cleared. New search follows
    // UpdateButtons.
    OKButton->setEnabled(false);
    CancelButton = CreateDialogButton(this, dbkCancel);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->show();
    // OK commits first: a bad entry keeps the window open.
    disconnect(OKButton, nullptr, this, nullptr);

    auto* left = new QVBoxLayout();
    left->addWidget(FieldsLbl);
    left->addWidget(FieldTabSet);
    left->addWidget(FieldsListBox, 1);
    left->addWidget(FieldOrder);
    auto* right = new QVBoxLayout();
    right->addSpacing(22);
    right->addWidget(OKButton);
    right->addWidget(CancelButton);
    right->addStretch();
    right->addWidget(ViewButton);
    right->addWidget(ClearSearchButton);
    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 2);
    root->addWidget(FieldCriteria, 3);
    root->addLayout(right);

    ApplyTexts();

    connect(FieldsListBox, &QListWidget::currentRowChanged, this, [this] { FieldListChanged(); });
    connect(FieldTabSet, &QTabBar::currentChanged, this, [this](int i) { FieldTabChanged(i); });
    connect(ValueRangeTabSet, &QTabBar::currentChanged, this, [this](int i) { ValueRangeTabChanged(i); });
    // Reordering keeps the edited field selected, since refilling the list drops the selection.
    connect(FieldOrder, &TRadioGroup::Click, this, [this] {
        const QString keep = FEditingField;
        FillFieldList();
        SelectRowOf(keep);
    });
    connect(MatchTypeGroup, &TRadioGroup::Click, this, [this] { MatchTypeChanged(); });
    connect(FilterValueClearButton, &QPushButton::clicked, this, [this] { ValueEditor()->SetText(QString()); UpdateButtons(); });
    connect(MinValueClearButton, &QPushButton::clicked, this, [this] { SetRangeText(MinEditor(), QString()); UpdateButtons(); });
    connect(MaxValueClearButton, &QPushButton::clicked, this, [this] { SetRangeText(MaxEditor(), QString()); UpdateButtons(); });
    connect(ViewButton, &QPushButton::clicked, this, [this] { ViewButtonClick(); });
    connect(ClearSearchButton, &QPushButton::clicked, this, [this] { ClearSearchButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // Every editor change, unless FLoading is raised, enables OK and refreshes the clear buttons.
    auto typed = [this](QObject*) {
        if (FLoading)
            return;
        OKButton->setEnabled(true);
        UpdateButtons();
    };
    for (TCustomEdit* e : {static_cast<TCustomEdit*>(FilterValueEdit), static_cast<TCustomEdit*>(FilterValueCombo),
                           static_cast<TCustomEdit*>(MinValueEdit), static_cast<TCustomEdit*>(MaxValueEdit)}) {
        e->OnChange = typed;
        e->installEventFilter(this);
    }
    for (TdaDBDateTimePicker* p : {MinDateEdit, MaxDateEdit}) {
        p->OnChange = typed;
        p->installEventFilter(this);
    }
    // The editors and the field list are watched by eventFilter for navigation keys.
    FieldsListBox->installEventFilter(this);
}

TdaFilterDlg::~TdaFilterDlg() = default;

void TdaFilterDlg::ApplyTexts()
{
    const TdaFilterDialogIntl& t = *GlobalIntl()->FilterDialog();
    ViewButton->setToolTip(t.BtnViewSummaryHint);
    ClearSearchButton->setToolTip(t.BtnNewSearchHint);
    FieldOrder->setToolTip(t.FieldOrderHint);
    FieldTabSet->setToolTip(t.AllSearchedTabHint);
    for (QWidget* w : {static_cast<QWidget*>(MinValueEdit), static_cast<QWidget*>(MinDateEdit)})
        w->setToolTip(t.StartingRangeHint);
    for (QWidget* w : {static_cast<QWidget*>(MaxValueEdit), static_cast<QWidget*>(MaxDateEdit)})
        w->setToolTip(t.EndingRangeHint);
    MinValueClearButton->setToolTip(t.BtnClearMinHint);
    MaxValueClearButton->setToolTip(t.BtnClearMaxHint);
    FilterValueClearButton->setToolTip(t.BtnClearFilterValueHint);
    ValueRangeTabSet->setToolTip(t.ValueRangeTabHint);
    FilterValueEdit->setToolTip(t.FieldValueHint);
    FilterValueCombo->setToolTip(t.FieldValueHint);
    MatchTypeGroup->setToolTip(t.SearchTypeHint);
    CaseSensitive->setToolTip(t.CaseSensitiveHint);
    Nonmatching->setToolTip(t.NonMatchingHint);
    QFont f = font();
    const TFontStyles style = GlobalIntl()->DialogFontStyle;
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    setFont(f);
}

void TdaFilterDlg::ApplyOptions()
{
    const TdaFilterDialogOptions o = FOwner->Options;
    const bool okCancel = o & fdShowOKCancel;
    OKButton->setVisible(okCancel);
    CancelButton->setVisible(okCancel);
    FieldOrder->setVisible(o & fdShowFieldOrder);
    ViewButton->setVisible(o & fdShowViewSummary);
    ValueRangeTabSet->setVisible(o & fdShowValueRangeTab);
    CaseSensitive->setVisible(o & fdShowCaseSensitive);
    Nonmatching->setVisible(o & fdShowNonMatching);
    // The panel holding the two check boxes is hidden when neither box is shown.
    Panel1->setVisible((o & fdShowCaseSensitive) || (o & fdShowNonMatching));
    const int ppi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    setMinimumHeight(FOwner->DlgHeight() * ppi / 96);
    // DlgHeight is in 96-DPI pixels. The list's minimum is half of what remains after 107 px
    // (field order shown) or 70 px. With 267 at 96 DPI that is (267-107)/2 = 80, or 98 without the
    // field order.
    FieldsListBox->setMinimumHeight((FOwner->DlgHeight() - ((o & fdShowFieldOrder) ? 107 : 70)) * ppi / 96 / 2);
}

void TdaFilterDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The setup below runs only on the first show.
    if (FShown)
        return;
    FShown = true;
    ApplyOptions();
    // FieldOrder item 0 sorts by label; item 1 keeps the field order.
    FieldOrder->SetItemIndex(FOwner->SortBy == fdSortByFieldName ? 0 : 1);
    QString first;
    // With no criteria, the All fields tab opens on DefaultField, matched case-insensitively by
    // label ('~' as space) or by name. The last match in FieldInfo wins, and the first row serves
    // when nothing matches.
    if (FCriteria.isEmpty()) {
        FFieldTab = 0;
        FillFieldList();
        for (const TdaDBFieldInfo& f : FOwner->FieldInfo())
            if (!FOwner->DefaultField.isEmpty()
                && (ShownLabel(f.DisplayLabel).compare(ShownLabel(FOwner->DefaultField), Qt::CaseInsensitive) == 0
                    || f.FieldName.compare(FOwner->DefaultField, Qt::CaseInsensitive) == 0))
                first = f.FieldName;
        if (first.isEmpty() && FieldsListBox->count() > 0)
            first = FieldsListBox->item(0)->data(Qt::UserRole).toString();
    } else {
        // With criteria, the Searched tab opens on its first row. The tab is set with signals
        // blocked, so FieldTabChanged does not run.
        FFieldTab = 1;
        {
            const QSignalBlocker block(FieldTabSet);
            FieldTabSet->setCurrentIndex(1);
        }
        FillFieldList();
        if (FieldsListBox->count() > 0)
            first = FieldsListBox->item(0)->data(Qt::UserRole).toString();
    }
    if (!first.isEmpty()) {
        // FEditingField is cleared first, so nothing is committed before the first field loads.
        FEditingField.clear();
        SelectRowOf(first);
        LoadField(first);
    }
    UpdateButtons();
    // DoInitDialog runs once the first field is loaded.
    FOwner->DoInitDialog();
}

void TdaFilterDlg::FillFieldList()
{
    // Signals are blocked, so clearing and refilling do not fire FieldListChanged, which would
    // commit and load.
    const QSignalBlocker block(FieldsListBox);
    FieldsListBox->clear();
    struct Entry {
        QString Name, Label;
    };
    QList<Entry> entries;
    // With SelectedFields set, only its fields are offered, in its order, and names FindFieldInfo
    // does not know are skipped. The text after ';' is the label, else the field's own label:
    // "Cust;Customer" shows field Cust labelled Customer.
    if (FOwner->SelectedFields.Count() > 0) {
        for (int i = 0; i < FOwner->SelectedFields.Count(); ++i) {
            const QString line = FOwner->SelectedFields[i];
            const int semi = int(line.indexOf(QLatin1Char(';')));
            const QString name = (semi < 0 ? line : line.left(semi)).trimmed();
            const TdaDBFieldInfo* f = FOwner->FindFieldInfo(name);
            if (!f)
                continue;
            entries << Entry{f->FieldName, semi < 0 ? f->DisplayLabel : line.mid(semi + 1)};
        }
    } else {
        // Without SelectedFields, every field of a searchable type is offered, in FieldInfo order.
        for (const TdaDBFieldInfo& f : FOwner->FieldInfo())
            if (IsSearchableFieldType(f.DataType))
                entries << Entry{f.FieldName, f.DisplayLabel};
    }
    // The Searched tab keeps only fields that have a criterion.
    if (FFieldTab == 1) {
        QList<Entry> searched;
        for (const Entry& e : entries)
            if (IndexOfCriterion(FCriteria, e.Name) >= 0)
                searched << e;
        entries = searched;
    }
    // The sort is stable, so equal labels keep their order.
    if (FieldOrder->ItemIndex() == 0)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return ShownLabel(a.Label).compare(ShownLabel(b.Label), Qt::CaseInsensitive) < 0;
        });
    for (const Entry& e : entries) {
        auto* item = new QListWidgetItem(ShownLabel(e.Label), FieldsListBox);
        // Each row shows the label and holds the field name under Qt::UserRole. Every lookup goes
        // by that name.
        item->setData(Qt::UserRole, e.Name);
    }
}

void TdaFilterDlg::SelectRowOf(const QString& FieldName)
{
    const QSignalBlocker block(FieldsListBox);
    for (int i = 0; i < FieldsListBox->count(); ++i)
        if (FieldsListBox->item(i)->data(Qt::UserRole).toString().compare(FieldName, Qt::CaseInsensitive) == 0) {
            FieldsListBox->setCurrentRow(i);
            return;
        }
    FieldsListBox->setCurrentRow(-1);
}

TCustomEdit* TdaFilterDlg::ValueEditor() const
{
    return FUseCombo ? static_cast<TCustomEdit*>(FilterValueCombo) : static_cast<TCustomEdit*>(FilterValueEdit);
}

QWidget* TdaFilterDlg::MinEditor() const
{
    // Date and date-time fields use the pickers for both bounds; other fields use the text edits.
    return FDateRange ? static_cast<QWidget*>(MinDateEdit) : static_cast<QWidget*>(MinValueEdit);
}

QWidget* TdaFilterDlg::MaxEditor() const
{
    return FDateRange ? static_cast<QWidget*>(MaxDateEdit) : static_cast<QWidget*>(MaxValueEdit);
}

QString TdaFilterDlg::RangeText(QWidget* Editor) const
{
    if (auto* picker = qobject_cast<TdaDBDateTimePicker*>(Editor)) {
        // An unbound picker holding no date is empty: no bound.
        const TDateTime v = picker->GetDate();
        if (v == 0 || picker->Model().Text().isEmpty())
            return QString();
        // Date-only pickers give DateToStr text; the others give DateTimeToStr text.
        return picker->UnboundDataType() == daDTEdtDate ? DateToStr(v) : DateTimeToStr(v);
    }
    return static_cast<TCustomEdit*>(Editor)->Text();
}

bool TdaFilterDlg::RangeHasText(QWidget* Editor) const
{
    // Read without committing: a digit may be waiting for the next one.
    if (auto* picker = qobject_cast<TdaDBDateTimePicker*>(Editor))
        return !picker->Model().Text().isEmpty();
    return !static_cast<TCustomEdit*>(Editor)->Text().isEmpty();
}

void TdaFilterDlg::SetRangeText(QWidget* Editor, const QString& Text)
{
    if (auto* picker = qobject_cast<TdaDBDateTimePicker*>(Editor)) {
        const bool dateOnly = picker->UnboundDataType() == daDTEdtDate;
        // Empty or unparsable text gives 0, which leaves the picker empty.
        const TDateTime v = Text.trimmed().isEmpty() ? 0
                            : dateOnly             ? TextToDateOrZero(Text)
                                                   : TextToDateTimeOrZero(Text);
        picker->SetDate(0);   // empties an unbound picker, time and all
        if (v != 0) {
            picker->SetDate(v);
            // Date-time pickers also take the time part.
            if (!dateOnly)
                picker->SetTime(v);
        }
        picker->update();
        // As an edit's new text does, the picker's change counts as typing (unless loading).
        if (picker->OnChange)
            picker->OnChange(picker);
        return;
    }
    static_cast<TCustomEdit*>(Editor)->SetText(Text);
}

void TdaFilterDlg::FocusAndSelect(QWidget* Editor)
{
    Editor->setFocus();
    if (auto* picker = qobject_cast<TdaDBDateTimePicker*>(Editor))
        picker->Model().SelectAll();
    else
        static_cast<TCustomEdit*>(Editor)->SelectAll();
}

TdaFilterMatchType TdaFilterDlg::ChosenMatch() const { return MatchOfItem(MatchTypeGroup->ItemIndex()); }

bool TdaFilterDlg::CommitEntry()
{
    // With no edited field, or one FindFieldInfo no longer knows, nothing is committed and the
    // answer is True.
    if (FEditingField.isEmpty())
        return true;
    const TdaDBFieldInfo* field = FOwner->FindFieldInfo(FEditingField);
    if (!field)
        return true;
    TFilterEntry entry;
    // The entry carries both pages' values; RangePage tells CommitFilterEntry which page is in
    // view.
    entry.RangePage = SelectNotebook->currentIndex() == 1;
    entry.Value = ValueEditor()->Text();
    entry.ValueMatch = ChosenMatch();
    entry.MinValue = RangeText(MinEditor());
    entry.MaxValue = RangeText(MaxEditor());
    entry.CaseSensitive = CaseSensitive->isChecked();
    entry.NonMatching = Nonmatching->isChecked();
    const TCommitOutcome out = CommitFilterEntry(FCriteria, *field, entry, FOwner->FieldOperators());
    // Brings back the edited field's row, the page and the editor of a refused value, with its
    // text selected for retyping. The row moves back even if another field was clicked.
    auto keep = [this](int page, QWidget* edit) {
        SelectRowOf(FEditingField);
        {
            const QSignalBlocker block(ValueRangeTabSet);
            ValueRangeTabSet->setCurrentIndex(page);
        }
        SelectNotebook->setCurrentIndex(page);
        FocusAndSelect(edit);
    };
    switch (out.Result) {
    case TCommitResult::BadValue: keep(0, ValueEditor()); return false;
    case TCommitResult::BadMin: keep(1, MinEditor()); return false;
    case TCommitResult::BadMax: keep(1, MaxEditor()); return false;
    default: break;
    }
    // FModified stays set once any commit has changed the criteria.
    FModified = FModified || out.Modified;
    UpdateButtons();
    return true;
}

bool TdaFilterDlg::SelectField(const QString& FieldName)
{
    // Reselecting the edited field (case-insensitively) commits nothing.
    if (FieldName.compare(FEditingField, Qt::CaseInsensitive) == 0)
        return true;
    // A refused commit leaves the current field loaded.
    if (!CommitEntry())
        return false;
    SelectRowOf(FieldName);
    LoadField(FieldName);
    return true;
}

void TdaFilterDlg::FieldListChanged()
{
    QListWidgetItem* item = FieldsListBox->currentItem();
    // When no row is current, as after SelectRowOf found no match, nothing happens.
    if (!item)
        return;
    SelectField(item->data(Qt::UserRole).toString());
}

void TdaFilterDlg::LoadField(const QString& FieldName)
{
    const TdaDBFieldInfo* field = FOwner->FindFieldInfo(FieldName);
    // FEditingField takes FindFieldInfo's spelling of the name. An unknown field empties it, which
    // stops later commits.
    FEditingField = field ? field->FieldName : QString();
    if (!field)
        return;
    // FLoading stays raised until the end, so filling the editors does not enable OK.
    FLoading = true;
    const TFieldType type = field->DataType;
    FDateRange = type == ftDate || type == ftDateTime;
    MinValueEdit->setVisible(!FDateRange);
    MaxValueEdit->setVisible(!FDateRange);
    MinDateEdit->setVisible(FDateRange);
    MaxDateEdit->setVisible(FDateRange);
    StartingRangeLbl->setBuddy(MinEditor());
    EndingRangeLbl->setBuddy(MaxEditor());
    for (TdaDBDateTimePicker* p : {MinDateEdit, MaxDateEdit})
        p->SetUnboundDataType(type == ftDateTime ? daDTEdtDateTime : daDTEdtDate);

    FPictureMask.clear();
    FComboList.clear();
    // The owner's handler may set a picture mask and combo values. Both start empty for every
    // field.
    FOwner->DoSelectField(field->FieldName, FPictureMask, FComboList);
    FilterValueCombo->Items().Clear();
    for (const QString& s : FComboList)
        FilterValueCombo->Items().Add(s);

    const int at = IndexOfCriterion(FCriteria, field->FieldName);
    int page = 0;
    if (at >= 0) {
        const TdaFieldInfo& c = FCriteria[at];
        // A range criterion shows the default match on the value page and opens on the range page.
        MatchTypeGroup->SetItemIndex(ItemOfMatch(c.MatchType == fdMatchRange ? FOwner->DefaultMatchType : c.MatchType));
        CaseSensitive->setChecked(c.CaseSensitive);
        Nonmatching->setChecked(c.NonMatching);
        page = c.MatchType == fdMatchRange ? 1 : 0;
        // ChooseValueEditor runs after the match type is set, because the editor and mask depend
        // on it. The values go into the editor it chose.
        ChooseValueEditor();
        ValueEditor()->SetText(c.FilterValue);
        SetRangeText(MinEditor(), c.MinValue);
        SetRangeText(MaxEditor(), c.MaxValue);
    } else {
        MatchTypeGroup->SetItemIndex(ItemOfMatch(FOwner->DefaultMatchType));
        // A field with no criterion starts from the defaults, with case sensitivity taken from the
        // fdCaseSensitive option and matching on.
        CaseSensitive->setChecked(FOwner->Options & fdCaseSensitive);
        Nonmatching->setChecked(false);
        ChooseValueEditor();
        ValueEditor()->SetText(QString());
        SetRangeText(MinEditor(), QString());
        SetRangeText(MaxEditor(), QString());
        switch (FOwner->DefaultFilterBy) {
        case fdFilterByRange: page = 1; break;
        case fdFilterByValue: page = 0; break;
        case fdSmartFilter:
            // Opens the range page only when the value/range tab is shown and SmartRangeType
            // accepts the type. A time field opens on the value page under fdByFilter and on the
            // range page under fdByQueryModify.
            page = (FOwner->Options & fdShowValueRangeTab)
                       && SmartRangeType(type, FOwner->FilterMethod() == fdByQueryModify)
                       ? 1
                       : 0;
            break;
        }
    }
    {
        const QSignalBlocker block(ValueRangeTabSet);
        ValueRangeTabSet->setCurrentIndex(page);
    }
    SelectNotebook->setCurrentIndex(page);
    FLoading = false;
    UpdateButtons();
}

void TdaFilterDlg::ChooseValueEditor()
{
    const QString text = ValueEditor()->Text();
    // The combo serves when the field has list values and the match is not anywhere (item 2).
    FUseCombo = !FComboList.isEmpty() && MatchTypeGroup->ItemIndex() != 2;
    FilterValueCombo->setVisible(FUseCombo);
    FilterValueEdit->setVisible(!FUseCombo);
    FieldValueLbl->setBuddy(ValueEditor());
    // The picture holds for every match but "anywhere".
    const QString mask = MatchTypeGroup->ItemIndex() == 2 ? QString() : FPictureMask;
    FilterValueEdit->Picture()->SetPictureMask(mask);
    FilterValueCombo->Picture()->SetPictureMask(mask);
    // The text moves to the editor now shown, with FLoading raised for the move. FLoading is then
    // put back as it was, because LoadField also calls this while loading.
    const bool loading = FLoading;
    FLoading = true;
    ValueEditor()->SetText(text);
    FLoading = loading;
}

void TdaFilterDlg::MatchTypeChanged()
{
    ChooseValueEditor();
}

void TdaFilterDlg::ValueRangeTabChanged(int Index)
{
    SelectNotebook->setCurrentIndex(Index);
}

void TdaFilterDlg::FieldTabChanged(int Index)
{
    // The same index does nothing, including the reverts below.
    if (Index == FFieldTab)
        return;
    auto revert = [this] {
        const QSignalBlocker block(FieldTabSet);
        FieldTabSet->setCurrentIndex(FFieldTab);
    };
    // A refused commit puts the tab back.
    if (!CommitEntry()) {
        revert();
        return;
    }
    // The Searched tab needs at least one criterion; otherwise the tab goes back and a message
    // says so.
    if (Index == 1 && FCriteria.isEmpty()) {
        revert();
        Services().MessageDlg(GlobalIntl()->UserMessages()->FilterDlgNoCriteria, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    FFieldTab = Index;
    const QString keep = FEditingField;
    FillFieldList();
    SelectRowOf(keep);
    // When the edited field is not on the new tab, the first row is selected and loaded.
    if (!FieldsListBox->currentItem() && FieldsListBox->count() > 0) {
        FieldsListBox->setCurrentRow(0);
        LoadField(FieldsListBox->item(0)->data(Qt::UserRole).toString());
    }
}

void TdaFilterDlg::UpdateButtons()
{
    FilterValueClearButton->setEnabled(!ValueEditor()->Text().isEmpty());
    const bool minText = RangeHasText(MinEditor());
    const bool maxText = RangeHasText(MaxEditor());
    MinValueClearButton->setEnabled(minText);
    MaxValueClearButton->setEnabled(maxText);
    // New search is enabled while there are criteria or any editor holds text.
    ClearSearchButton->setEnabled(!FCriteria.isEmpty() || !ValueEditor()->Text().isEmpty() || minText || maxText);
}

void TdaFilterDlg::ClearSearchButtonClick()
{
    FCriteria.clear();
    FModified = true;
    // FLoading is raised so the clearing does not go through the typing handler. OK is enabled
    // explicitly afterwards.
    FLoading = true;
    for (TCustomEdit* e : {static_cast<TCustomEdit*>(FilterValueEdit), static_cast<TCustomEdit*>(FilterValueCombo),
                           static_cast<TCustomEdit*>(MinValueEdit), static_cast<TCustomEdit*>(MaxValueEdit)})
        e->SetText(QString());
    for (TdaDBDateTimePicker* p : {MinDateEdit, MaxDateEdit})
        SetRangeText(p, QString());
    FLoading = false;
    // The match type goes back to start (item 1).
    MatchTypeGroup->SetItemIndex(1);
    // The Searched tab would now be empty, so the list returns to All fields with the current
    // field reselected.
    if (FFieldTab != 0) {
        FFieldTab = 0;
        const QSignalBlocker block(FieldTabSet);
        FieldTabSet->setCurrentIndex(0);
        const QString keep = FEditingField;
        FillFieldList();
        SelectRowOf(keep);
    }
    OKButton->setEnabled(true);
    UpdateButtons();
    ClearSearchButton->setEnabled(false);
}

void TdaFilterDlg::ViewButtonClick()
{
    // The current entry is committed first, so the summary includes it.
    if (!CommitEntry())
        return;
    if (FCriteria.isEmpty()) {
        Services().MessageDlg(GlobalIntl()->UserMessages()->FilterDlgNoCriteria, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TdaFilterDialogView view(FilterSummaryRows(FCriteria, FOwner->FieldOperators(), *GlobalIntl()->FilterDialog()), this);
    // FSummary points at the summary only while it is shown modally.
    FSummary = &view;
    view.exec();
    FSummary = nullptr;
    // Focus then returns to the editor of the page in view: the minimum on the range page, the
    // value otherwise.
    if (SelectNotebook->currentIndex() == 1)
        MinEditor()->setFocus();
    else
        ValueEditor()->setFocus();
}

void TdaFilterDlg::OKButtonClick()
{
    // A refused entry keeps the window open.
    if (!CommitEntry())
        return;
    setResult(QDialog::Accepted);
    accept();
}

void TdaFilterDlg::MoveSelection(int Delta)
{
    const int n = FieldsListBox->count();
    if (n == 0)
        return;
    // The target row is clamped to the list. With 5 rows at row 3, a Delta of 5 gives 8, clamped
    // to 4; with no current row (-1), Up lands on row 0. PageUp and PageDown pass the row count,
    // so they reach the first or last row.
    int row = FieldsListBox->currentRow() + Delta;
    row = std::clamp(row, 0, n - 1);
    // Staying on the same row does nothing.
    if (row == FieldsListBox->currentRow())
        return;
    // SelectField commits first, and a refused entry keeps the current field.
    SelectField(FieldsListBox->item(row)->data(Qt::UserRole).toString());
}

bool TdaFilterDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == FieldsListBox) {
            // Delete on the Searched tab removes the current field's criterion, refills the list
            // (dropping that field) and loads the first remaining field. The key is consumed.
            if (key->key() == Qt::Key_Delete && FFieldTab == 1 && FieldsListBox->currentItem()) {
                const QString name = FieldsListBox->currentItem()->data(Qt::UserRole).toString();
                const int at = IndexOfCriterion(FCriteria, name);
                if (at >= 0) {
                    FCriteria.removeAt(at);
                    FModified = true;
                }
                FEditingField.clear();
                FillFieldList();
                if (FieldsListBox->count() > 0) {
                    FieldsListBox->setCurrentRow(0);
                    LoadField(FieldsListBox->item(0)->data(Qt::UserRole).toString());
                }
                UpdateButtons();
                return true;
            }
            // Other keys in the field list go to the list.
            return false;
        }
        // Alt combinations pass through untouched.
        if (key->modifiers() & Qt::AltModifier)
            return false;
        const bool datePicker = watched == MinDateEdit || watched == MaxDateEdit;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            // In a date picker that holds text, Up and Down go to the picker. Elsewhere they move
            // the field selection.
            if (datePicker && !static_cast<TdaDBDateTimePicker*>(watched)->Model().Text().isEmpty())
                return false;
            MoveSelection(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_PageUp: MoveSelection(-FieldsListBox->count()); return true;
        case Qt::Key_PageDown: MoveSelection(FieldsListBox->count()); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
