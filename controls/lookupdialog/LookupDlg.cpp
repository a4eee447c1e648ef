/*
 * Builds and runs the lookup form: a search edit, an optional index chooser, a data-aware grid, an
 * optional status line, two user buttons and OK and Cancel, all bound to DataSource1. The
 * constructor creates and wires the widgets at provisional places. The first showEvent runs
 * DoShow, which clamps the size limits, lets OnInitDialog adjust them, binds the dataset, moves
 * the index fields to the front of the grid and applies the geometry LookupDlgLayout computes;
 * Activate then focuses the search edit once. Closing goes through done, where FormCloseQuery can
 * refuse while the chooser's list is open and otherwise finishes any pending search and fires
 * OnCloseDialog.
 */
#include "controls/lookupdialog/LookupDlg.h"
#include "controls/grid/DBGrid.h"
#include "controls/lookupdialog/IncrementalSearch.h"
#include "data/DaDataSource.h"
#include "data/DaTable.h"
#include "data/DataSetHelpers.h"
#include "data/DialogButton.h"
#include "data/Intl.h"
#include "data/IntlTexts.h"
#include "data/SelectedLists.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/Table.h"
#include "platform/widgets/KeyPreview.h"
#include "platform/widgets/SystemMetrics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// ---- the chooser and the status header ------------------------------------------------------

TdaTempKeyCombo::TdaTempKeyCombo(TdaLookupDlg* Form, QWidget* parent) : TdaKeyCombo(parent), FForm(Form) {}

// The base Change makes the chosen index active first; the form then rearranges its columns for
// the new order.
void TdaTempKeyCombo::Change()
{
    TdaKeyCombo::Change();
    FForm->daKeyCombo1Change();
}

void TdaTempKeyCombo::keyPressEvent(QKeyEvent* event)
{
    // Down without Alt opens the closed list; Alt+Down and every other key keep the combo's usual
    // handling.
    if (event->key() == Qt::Key_Down && !(event->modifiers() & Qt::AltModifier) && !DroppedDown()) {
        setFocus(Qt::OtherFocusReason);
        showPopup();
        event->accept();
        return;
    }
    TdaKeyCombo::keyPressEvent(event);
}

TdaStatusHeader::TdaStatusHeader(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 1, 4, 1);
    // Section 0 gets the table name, section 1 the record position, right-aligned.
    for (int i = 0; i < 2; ++i) {
        FSections[i] = new QLabel(this);
        FSections[i]->setObjectName(QStringLiteral("Section%1").arg(i));
        row->addWidget(FSections[i], 1);
    }
    FSections[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Index must be 0 or 1.
QString TdaStatusHeader::SectionText(int Index) const { return FSections[Index]->text(); }

void TdaStatusHeader::SetSectionText(int Index, const QString& Text) { FSections[Index]->setText(Text); }

// ---- the form -------------------------------------------------------------------------------

TdaLookupDlg::TdaLookupDlg(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("daLookupDlg"));
    setWindowTitle(QStringLiteral("Lookup"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Bold 8 point until ApplyLibraryTexts replaces the style flags; the point size stays.
    QFont f = font();
    f.setBold(true);
    f.setPointSize(8);
    setFont(f);

    SearchCharacterLabel = new QLabel(QStringLiteral("&Search Characters"), this);
    SearchCharacterLabel->setObjectName(QStringLiteral("SearchCharacterLabel"));
    SearchCharacterLabel->move(8, 8);
    daIncrementalSearch1 = new TdaIncrementalSearch(this);
    daIncrementalSearch1->setObjectName(QStringLiteral("daIncrementalSearch1"));
    SearchCharacterLabel->setBuddy(daIncrementalSearch1);
    SortByLabel = new QLabel(QStringLiteral("Search &By"), this);
    SortByLabel->setObjectName(QStringLiteral("SortByLabel"));
    SortByLabel->hide();

    daDBGrid1 = new TdaDBGrid(this);
    daDBGrid1->setObjectName(QStringLiteral("daDBGrid1"));
    // Positions and sizes set here are provisional; Layout sets the real geometry of every visible
    // widget.
    daDBGrid1->move(8, 84);
    daDBGrid1->SetTitleColor(palette().color(QPalette::Button));
    daDBGrid1->SetFixedCols(0);
    daDBGrid1->SetShowHorzScrollBar(true);

    StatusHeader = new TdaStatusHeader(this);
    StatusHeader->setObjectName(QStringLiteral("StatusHeader"));
    StatusHeader->setToolTip(QStringLiteral("Table Name and current record position"));
    StatusHeader->hide();

    UserButtonPanel = new QFrame(this);
    UserButtonPanel->setObjectName(QStringLiteral("UserButtonPanel"));
    UserButtonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel and its buttons stay hidden until Layout shows them.
    UserButtonPanel->hide();
    UserButton1 = new QPushButton(UserButtonPanel);
    UserButton1->setObjectName(QStringLiteral("UserButton1"));
    UserButton1->setGeometry(10, 5, 89, 26);
    UserButton1->setAutoDefault(false);
    UserButton1->hide();
    UserButton2 = new QPushButton(UserButtonPanel);
    UserButton2->setObjectName(QStringLiteral("UserButton2"));
    UserButton2->setGeometry(114, 5, 89, 26);
    UserButton2->setAutoDefault(false);
    UserButton2->hide();

    DataSource1 = new TdaDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    OKBtn = CreateDialogButton(this, dbkOK);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Only the vertical position is set; Layout places the buttons when OK and Cancel are shown.
    OKBtn->move(OKBtn->x(), 600);
    OKBtn->setDefault(true);
    CancelBtn = CreateDialogButton(this, dbkCancel);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->move(CancelBtn->x(), 600);

    // The form's own combo subclass, so that a choice also calls daKeyCombo1Change.
    daKeyCombo1 = new TdaTempKeyCombo(this, this);
    daKeyCombo1->setObjectName(QStringLiteral("daKeyCombo1"));
    // Bound now; DoShow unbinds it when opShowSearchBy is off.
    daKeyCombo1->SetDataSource(DataSource1);
    daKeyCombo1->hide();
    SortByLabel->setBuddy(daKeyCombo1);

    daIncrementalSearch1->SetDataSource(DataSource1);
    daDBGrid1->SetDataSource(DataSource1);

    daDBGrid1->OnDblClick = [this](QObject*) { daDBGrid1DblClick(); };
    daDBGrid1->OnMouseDown = [this](TdaCustomDBGrid*, Qt::MouseButton, TShiftState, int x, int y) {
        daDBGrid1MouseDown(x, y);
    };
    daDBGrid1->OnColumnMoved = [this](TdaCustomDBGrid*, int, int) { daDBGrid1ColumnMoved(); };
    connect(UserButton1, &QPushButton::clicked, this, [this] { UserButton1Click(); });
    connect(UserButton2, &QPushButton::clicked, this, [this] { UserButton2Click(); });
    // Each data change of the source refreshes the status line, so it follows record moves.
    DataSource1->OnDataChange = [this](TDataSource*, TField*) { DataSource1DataChange(); };

    new TKeyPreview(this, &FKeys);
}

TdaLookupDlg::~TdaLookupDlg()
{
    // The handler is cleared first, so detaching the dataset on the next line cannot call back
    // into a form being destroyed.
    DataSource1->OnDataChange = nullptr;
    DataSource1->SetDataSet(nullptr);
}

bool TdaLookupDlg::StatusLineShown() const
{
    auto* t = qobject_cast<TdaTable*>(DataSet.data());
    // Needs opShowStatusBar and an active TdaTable whose IsParadoxTable answers true; any other
    // dataset shows no status line.
    return (Options & opShowStatusBar) && t && t->Active() && t->IsParadoxTable();
}

void TdaLookupDlg::ApplyLibraryTexts()
{
    QFont f = font();
    // The global dialog font style replaces the bold set in the constructor.
    const TFontStyles style = GlobalIntl()->DialogFontStyle;
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    setFont(f);
    const TdaSearchDialogIntl* texts = GlobalIntl()->SearchDialog();
    SearchCharacterLabel->setText(texts->SearchCharLabel);
    SortByLabel->setText(texts->SearchByLabel);
    daIncrementalSearch1->setToolTip(texts->SearchCharHint);
    daKeyCombo1->setToolTip(texts->SearchByHint);
}

void TdaLookupDlg::DoShow()
{
    // 1. Only a table offers orders to choose from.
    if (!qobject_cast<TTable*>(DataSet.data()))
        Options &= ~opShowSearchBy;
    // 2. Size limits and the centred position.
    const TSystemMetrics& m = SystemMetrics();
    // The clamped limits are written back, and the form starts centred at the computed Left and
    // Top.
    TLookupBounds b = ClampLookupBounds(MaxWidth, MaxHeight, m.Screen, m.WorkArea);
    MaxWidth = b.MaxWidth;
    MaxHeight = b.MaxHeight;
    FormLeft = b.Left;
    FormTop = b.Top;
    // 3. The first time, the owner's handler may change sizes and position.
    if (!FShown && OnInitDialog) {
        // The handler may change the limits and position. A changed width re-centres horizontally
        // unless the handler also moved Left; the same holds for height and Top. For example,
        // setting MaxWidth to 600 without touching FormLeft gives the centred left for 600.
        const int width0 = MaxWidth, height0 = MaxHeight, left0 = FormLeft, top0 = FormTop;
        OnInitDialog(this);
        const TLookupBounds again = ClampLookupBounds(MaxWidth, MaxHeight, m.Screen, m.WorkArea);
        if (MaxWidth != width0 && FormLeft == left0)
            FormLeft = again.Left;
        if (MaxHeight != height0 && FormTop == top0)
            FormTop = again.Top;
        // A Left set by the handler is kept for Layout; -1 means none was set.
        FRememberedLeft = FormLeft != left0 ? FormLeft : -1;
    }
    FShown = true;
    // 4. Bind, apply the library's texts, arrange and lay out.
    if (!(Options & opShowSearchBy))
        daKeyCombo1->SetDataSource(nullptr);
    // The dataset is bound before ArrangeColumnsForIndex, which reads the grid's first column and
    // the table's index fields.
    DataSource1->SetDataSet(DataSet);
    ApplyLibraryTexts();
    ArrangeColumnsForIndex();
    Layout(false);
    // Built after Layout and with the grid, so only indexes on fields the grid shows get items.
    if (Options & opShowSearchBy)
        daKeyCombo1->RebuildList(daDBGrid1);
}

void TdaLookupDlg::SetDefaultSearchField()
{
    // The grid's first column is searched, also when the grid shows the dataset's fields: the
    // dataset's first field may be one the grid does not show.
    if (IsIndexedTable(DataSet))
        return;
    // Without a first column the search field keeps its previous value.
    if (TField* f = daDBGrid1->GetColumnField(0))
        daIncrementalSearch1->SearchField = f->FieldName();
}

void TdaLookupDlg::ArrangeColumnsForIndex()
{
    SetDefaultSearchField();
    auto* table = qobject_cast<TTable*>(DataSet.data());
    if (!table || !table->Active())
        return;
    // Cleared so that it stays empty when no index field is shown in the grid.
    daIncrementalSearch1->SearchField.clear();
    std::vector<TField*> indexFields;
    for (int i = 0; i < table->IndexFieldCount(); ++i)
        if (TField* f = table->IndexFields(i))
            indexFields.push_back(f);

    // The TEnable guard re-enables controls on any exit, exceptions included, so the grid updates
    // once after the moves.
    table->DisableControls();
    struct TEnable {
        TDataSet* Ds;
        ~TEnable() { Ds->EnableControls(); }
    } enable{table};
    // The grid's lines are applied to the fields first, so Visible below reflects the lines.
    if (!indexFields.empty() && daDBGrid1->UseTFields())
        ApplySelectedToFields(table, daDBGrid1->Selected());
    QString first;
    if (daDBGrid1->UseTFields()) {
        // Visible index fields take positions 0, 1, ... in index order; for an index on City;Name
        // with both visible, City becomes field 0 and Name field 1, and hidden index fields keep
        // their places.
        int pos = 0;
        for (TField* f : indexFields)
            if (f->Visible()) {
                f->SetIndex(pos++);
                if (first.isEmpty())
                    first = f->FieldName();
            }
    } else {
        // Without TFields the grid's lines are reordered instead: each index field that has a line
        // moves to the front in index order, and ApplySelected pushes the new order into the grid.
        TStringList& lines = daDBGrid1->Selected();
        int pos = 0;
        for (TField* f : indexFields) {
            int line = -1;
            if (!FindSelectedLine(&lines, f->FieldName(), line))
                continue;
            lines.Move(line, pos++);
            if (first.isEmpty())
                first = f->FieldName();
        }
        daDBGrid1->ApplySelected();
    }
    // The search field is the first index field the grid shows; with none it stays empty.
    if (!first.isEmpty())
        daIncrementalSearch1->SearchField = first;
}

// A snapshot of widget sizes and screen metrics for LookupDlgLayout; the only link back to the
// widgets is FitGridHeight.
TLookupLayoutInput TdaLookupDlg::LayoutInput() const
{
    const TSystemMetrics& m = SystemMetrics();
    TLookupLayoutInput in;
    in.Options = Options;
    in.StatusLineShown = StatusLineShown();
    in.OKWidth = OKBtn->width();
    in.CancelWidth = CancelBtn->width();
    in.ButtonHeight = OKBtn->height();
    in.UserButton1Shown = !UserButton1->text().isEmpty();
    in.UserButton2Shown = !UserButton2->text().isEmpty();
    in.UserButtonWidth = UserButton1->width();
    in.UserButtonHeight = UserButton1->height();
    // The panel is 10 pixels taller than a user button, matching the 5 pixel top the constructor
    // gives each button.
    in.UserPanelHeight = UserButton1->height() + 10;
    in.SearchLabelWidth = SearchCharacterLabel->sizeHint().width();
    in.SearchLabelHeight = SearchCharacterLabel->sizeHint().height();
    in.SortByLabelWidth = SortByLabel->sizeHint().width();
    in.SortByLabelHeight = SortByLabel->sizeHint().height();
    in.EditHeight = daIncrementalSearch1->sizeHint().height();
    in.ComboHeight = daKeyCombo1->sizeHint().height();
    in.StatusHeaderWidth = StatusHeader->sizeHint().width();
    in.StatusHeaderHeight = StatusHeader->sizeHint().height();
    for (int c = 0; c < daDBGrid1->ColCount(); ++c)
        in.ColumnWidths.push_back(daDBGrid1->ColWidths(c));
    in.GridLineWidth = daDBGrid1->GridLineWidth();
    in.CXHThumb = m.CXHThumb;
    in.CXDlgFrame = m.CXDlgFrame;
    in.PixelsPerInch = m.PixelsPerInch;
    in.MaxWidth = MaxWidth;
    in.MaxHeight = MaxHeight;
    in.Screen = m.Screen;
    in.WorkArea = m.WorkArea;
    in.RememberedLeft = FRememberedLeft;
    TdaDBGrid* grid = daDBGrid1;
    // Resizes the real grid and answers its height after fitting whole rows, so computing the
    // layout already changes the grid's size.
    in.FitGridHeight = [grid](int width, int height, bool horzBar) {
        grid->SetShowHorzScrollBar(horzBar);
        grid->resize(width, height);
        grid->FitHeightToRows();
        return grid->height();
    };
    return in;
}

void TdaLookupDlg::Layout(bool OnlyWidths)
{
    const TLookupLayoutInput in = LayoutInput();
    const TLookupLayout out = LookupDlgLayout(in, OnlyWidths);
    // Extra width goes to the last column so the columns fill the grid; this applies even when
    // only widths are wanted.
    if (out.LastColumnExtra > 0 && daDBGrid1->ColCount() > 0) {
        const int last = daDBGrid1->ColCount() - 1;
        daDBGrid1->SetColWidths(last, daDBGrid1->ColWidths(last) + out.LastColumnExtra);
    }
    FLastLayout = out;
    // OnlyWidths, used after a chooser change, stops once the column widths are set; sizes and
    // positions stay.
    if (OnlyWidths)
        return;
    MaxWidth = out.MaxWidth;
    MaxHeight = out.MaxHeight;

    SearchCharacterLabel->setGeometry(out.SearchLabel);
    daIncrementalSearch1->setGeometry(out.SearchEdit);
    daDBGrid1->SetShowHorzScrollBar(out.HorzScrollBar);
    daDBGrid1->setGeometry(out.Grid);
    StatusHeader->setVisible(out.StatusShown);
    if (out.StatusShown)
        StatusHeader->setGeometry(out.StatusHeader);
    SortByLabel->setVisible(out.SortByShown);
    daKeyCombo1->setVisible(out.SortByShown);
    if (out.SortByShown) {
        SortByLabel->setGeometry(out.SortByLabel);
        daKeyCombo1->setGeometry(out.KeyCombo);
    }
    UserButtonPanel->setVisible(out.UserPanelShown);
    if (out.UserPanelShown) {
        UserButtonPanel->setGeometry(out.UserPanel);
        // Each user button is centred vertically in the panel; a 36 pixel panel and a 26 pixel
        // button give a top of 5.
        UserButton1->move(out.UserButton1Left, (out.UserPanel.height() - UserButton1->height()) / 2);
        UserButton2->move(out.UserButton2Left, (out.UserPanel.height() - UserButton2->height()) / 2);
        // A user button shows only when it has a caption.
        UserButton1->setVisible(in.UserButton1Shown);
        UserButton2->setVisible(in.UserButton2Shown);
    }
    OKBtn->setVisible(out.OKCancelShown);
    CancelBtn->setVisible(out.OKCancelShown);
    if (out.OKCancelShown) {
        OKBtn->setGeometry(out.OK);
        CancelBtn->setGeometry(out.Cancel);
    }
    SearchCharacterLabel->setText(out.ShortSearchLabel ? GlobalIntl()->SearchDialog()->SearchCharShortLabel
                                                       : GlobalIntl()->SearchDialog()->SearchCharLabel);
    // The tab order is edit, chooser, grid or edit, grid, chooser; in both, the chooser leads to
    // OK and then Cancel.
    if (out.ComboSecondInTabOrder) {
        setTabOrder(daIncrementalSearch1, daKeyCombo1);
        setTabOrder(daKeyCombo1, daDBGrid1);
    } else {
        setTabOrder(daIncrementalSearch1, daDBGrid1);
        setTabOrder(daDBGrid1, daKeyCombo1);
    }
    setTabOrder(daKeyCombo1, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    // The form cannot be resized; its left comes from the layout, its top from FormTop as set in
    // DoShow.
    setFixedSize(out.ClientWidth, out.ClientHeight);
    move(out.Left, FormTop);
}

void TdaLookupDlg::UpdateStatusLine()
{
    if (!StatusLineShown())
        return;
    auto* t = qobject_cast<TdaTable*>(DataSet.data());
    QString name = t->TableName();
    // Trailing blanks of the table name are dropped.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    StatusHeader->SetSectionText(0, name);
    const int recNo = t->RecNo();
    // Section 1 then keeps whatever text it had before.
    if (recNo < 1)
        return;   // no position to read
    const TdaSearchDialogIntl* texts = GlobalIntl()->SearchDialog();
    // For record 3 of 120 this reads StatusRecLabel, 3, StatusOfLabel, 120, separated by single
    // blanks.
    StatusHeader->SetSectionText(1, texts->StatusRecLabel + QLatin1Char(' ') + QString::number(recNo) + QLatin1Char(' ')
                                        + texts->StatusOfLabel + QLatin1Char(' ') + QString::number(t->RecordCount()));
}

void TdaLookupDlg::showEvent(QShowEvent* event)
{
    // Only the first show runs DoShow; later shows reuse the arranged form.
    if (!FShown)
        DoShow();
    QDialog::showEvent(event);
    Activate();
}

void TdaLookupDlg::Activate()
{
    // Runs once per form, however often it is shown.
    if (FActivated)
        return;
    FActivated = true;
    // Focus is given only when the edit would be visible, for example not if the form hid it.
    if (daIncrementalSearch1->isVisibleTo(this))
        daIncrementalSearch1->setFocus(Qt::OtherFocusReason);
    UpdateStatusLine();
    // Text preset before showing is searched at once with ShowMatchText, which fills in the match;
    // otherwise the cursor moves to its end.
    if (!daIncrementalSearch1->text().isEmpty()) {
        if (daIncrementalSearch1->ShowMatchText)
            daIncrementalSearch1->DoSearch();
        else
            daIncrementalSearch1->setCursorPosition(daIncrementalSearch1->text().size());
    }
}

// ---- keys, mouse and closing ----------------------------------------------------------------

void TdaLookupDlg::FormKeyDown(int& Key, TShiftState Shift)
{
    // While the chooser has focus every key is left to it.
    if (QApplication::focusWidget() == daKeyCombo1)
        return;
    switch (Key) {
    case VK_RETURN:
        // Setting Key to 0 consumes Enter so the focused control does not act on it as well.
        Key = 0;
        OKBtn->setFocus(Qt::OtherFocusReason);
        done(mrOk);
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN: {
        // The grid gets a copy holding the original key, while the form's Key is zeroed so no
        // other control handles it.
        int gridKey = Key;
        Key = 0;
        daDBGrid1->KeyDown(gridKey, Shift);
        break;
    }
    default:
        break;
    }
}

void TdaLookupDlg::FormKeyUp(int& Key, TShiftState)
{
    // Enter or Escape released in the chooser closes its list and returns focus to the search
    // edit.
    if (QApplication::focusWidget() != daKeyCombo1 || (Key != VK_RETURN && Key != VK_ESCAPE))
        return;
    daKeyCombo1->hidePopup();
    daIncrementalSearch1->setFocus(Qt::OtherFocusReason);
}

void TdaLookupDlg::FormCloseQuery(bool& CanClose)
{
    // An open chooser list refuses closing, so Enter or Escape meant for the list does not close
    // the form.
    if (daKeyCombo1->DroppedDown()) {
        CanClose = false;
        return;
    }
    CanClose = true;
    // Any pending search runs first, for OK and Cancel alike, so the dataset stands on the
    // matching record when OnCloseDialog runs.
    daIncrementalSearch1->TimerExpired();
    if (OnCloseDialog)
        OnCloseDialog(this);
}

void TdaLookupDlg::done(int Result)
{
    bool canClose = true;
    try {
        // An exception from the search or the handler is shown, and since canClose is already true
        // the form still closes.
        FormCloseQuery(canClose);
    } catch (const std::exception& e) {
        Services().ErrorBox(QString::fromUtf8(e.what()));
    }
    if (canClose)
        QDialog::done(Result);
}

void TdaLookupDlg::daDBGrid1DblClick()
{
    // In an editable grid a double click edits the cell instead of confirming.
    const bool editable = (daDBGrid1->Options() & dgEditing) && !daDBGrid1->ReadOnly();
    if (editable)
        return;
    // A double click on a memo cell confirms only when the grid's memo attributes include
    // mDisableDialog.
    if (!FMemoPress || (daDBGrid1->MemoAttributes() & mDisableDialog))
        done(mrOk);
}

void TdaLookupDlg::daDBGrid1MouseDown(int X, int Y)
{
    const QPoint cell = daDBGrid1->MouseCoord(X, Y);
    // Recorded on every mouse down and read by the double click that follows.
    FMemoPress = daDBGrid1->IsMemoCell(cell.x(), cell.y());
}

// Moving a column can change the first column, so the default search field is taken again.
void TdaLookupDlg::daDBGrid1ColumnMoved() { SetDefaultSearchField(); }

void TdaLookupDlg::daKeyCombo1Change()
{
    // The old text and last search are dropped, so nothing typed under the old order is searched
    // under the new one.
    daIncrementalSearch1->Clear();
    ArrangeColumnsForIndex();
    Layout(true);
    // Focus goes back to the edit only once the list is closed.
    if (!daKeyCombo1->DroppedDown())
        daIncrementalSearch1->setFocus(Qt::OtherFocusReason);
    if (OnSortChange)
        OnSortChange(this);
}

void TdaLookupDlg::UserButton1Click()
{
    if (OnUserButton1Click)
        OnUserButton1Click(this, DataSet);
}

void TdaLookupDlg::UserButton2Click()
{
    if (OnUserButton2Click)
        OnUserButton2Click(this, DataSet);
}

void TdaLookupDlg::DataSource1DataChange()
{
    // Changes before the form is visible are ignored; Activate updates the status line once on
    // first showing.
    if (isVisible())
        UpdateStatusLine();
}
