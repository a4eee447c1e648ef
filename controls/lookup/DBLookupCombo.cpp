// The lookup combo's window: the edit, the button, the drop-down window and its placement,
// keys, mouse and focus as the platform delivers them.
#include "controls/lookup/DBLookupCombo.h"
#include "controls/edits/HostGrid.h"
#include "controls/grid/GridLayout.h"
#include "controls/grid/SelectedLines.h"
#include "controls/lookup/DropDownGeometry.h"
#include "platform/Command.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/widgets/DropDownWindow.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/SystemMetrics.h"
#include "platform/widgets/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TdaDBCustomLookupCombo::TdaDBCustomLookupCombo(QWidget* parent) : TCustomEdit(parent)
{
    // The drop-down window is a child of the combo and is deleted explicitly in the destructor.
    FDropDown = new TDropDownWindow(this);
    auto* layout = new QVBoxLayout(FDropDown);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    FGrid = new TdaPopupGrid(this, FDropDown);
    FGrid->setObjectName(QStringLiteral("PopupGrid"));
    // The drop-down's size is the one computed for its rows, however small.
    FGrid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Together with the grid's Ignored size policy, this lets the geometry PlaceDropDown sets
    // stand, even below the grid's own size hints.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(FGrid);
    FDropDown->setLineWidth(1);
    FDropDown->setContentsMargins(0, 0, 0, 0);
    {
        // A plain frame in the window-frame colour around the list.
        QPalette p = FDropDown->palette();
        p.setColor(QPalette::WindowText, SysColor(TSysColor::clWindowFrame, p));
        FDropDown->setPalette(p);
    }
    connect(FDropDown, &TDropDownWindow::Hidden, this, [this] {
        // Closed by something else than the combo (the window lost its place): taken as a
        // close-up with acceptance, as losing the focus is.
        if (FGridShown && !FHiding)
            RunCommand([this] { FCore->CloseUp(true); });
        // Cleared in every case, so RepaintGrid and EditFocused stop treating the list as open.
        FGridShown = false;
    });

    FButtonPanel = new QWidget(this);
    FButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    FButton = new TdaComboButton(this, FButtonPanel);
    FButton->setObjectName(QStringLiteral("ComboButton"));
    FButtonPanel->raise();

    FCore = std::make_unique<TdaLookupComboCore>(this);
    FCore->AttachList();
    FGrid->Values().Sender = this;
    // The filter on the inner edit widget records typed characters for KeyDown and intercepts left
    // presses; see eventFilter.
    EditWidget()->installEventFilter(this);
    // 145×25 matches sizeHint's width and minimum height. LayoutButton then places the button for
    // that size.
    resize(145, 25);
    LayoutButton();
}

TdaDBCustomLookupCombo::~TdaDBCustomLookupCombo()
{
    // The filter is removed first so that tearing down the children does not reach eventFilter.
    EditWidget()->removeEventFilter(this);
    // If the drop-down emits Hidden while it is being deleted, the handler sees the list closed
    // and queues no close-up.
    FGridShown = false;
    // The popup grid's list drops its links to the combo before the drop-down window, and the grid
    // inside it, is deleted. The core goes last.
    FGrid->Values().SetCombo(nullptr);
    FGrid->Values().ClickHandler = nullptr;
    delete FDropDown;
    FDropDown = nullptr;
    FGrid = nullptr;
    FCore.reset();
}

// ---- properties ------------------------------------------------------------------------------

TDataSource* TdaDBCustomLookupCombo::DataSource() const { return FCore->DataSource(); }
// Data binding and read-only state live in the core, while column lines, options and UseTFields
// live in the popup grid's list. These accessors only forward.
void TdaDBCustomLookupCombo::SetDataSource(TDataSource* Value) { FCore->SetDataSource(Value); }
QString TdaDBCustomLookupCombo::DataField() const { return FCore->DataField(); }
void TdaDBCustomLookupCombo::SetDataField(const QString& Value) { FCore->SetDataField(Value); }
TField* TdaDBCustomLookupCombo::Field() const { return FCore->Field(); }
bool TdaDBCustomLookupCombo::ReadOnly() const { return FCore->ReadOnly(); }
void TdaDBCustomLookupCombo::SetReadOnly(bool Value) { FCore->SetReadOnly(Value); }
TDataSet* TdaDBCustomLookupCombo::LookupTable() const { return FCore->LookupTable(); }
void TdaDBCustomLookupCombo::SetLookupTable(TDataSet* Table) { FCore->SetLookupTable(Table); }
QString TdaDBCustomLookupCombo::LookupField() const { return FCore->LookupField(); }
void TdaDBCustomLookupCombo::SetLookupField(const QString& Value) { FCore->SetLookupField(Value); }
TStringList& TdaDBCustomLookupCombo::Selected() { return FGrid->Selected(); }
void TdaDBCustomLookupCombo::SetSelected(const TStringList& Lines) { FGrid->SetSelected(Lines); }
TdaDBLookupListOptions TdaDBCustomLookupCombo::Options() const { return FGrid->LookupOptions(); }
void TdaDBCustomLookupCombo::SetOptions(TdaDBLookupListOptions Value) { FGrid->SetLookupOptions(Value); }
bool TdaDBCustomLookupCombo::UseTFields() const { return FGrid->Values().UseTFields; }
// Unlike the getter, the setter goes through the grid rather than writing the list's flag
// directly.
void TdaDBCustomLookupCombo::SetUseTFields(bool Value) { FGrid->SetLookupUseTFields(Value); }
TdaLookupListCore& TdaDBCustomLookupCombo::List() { return FGrid->Values(); }

// Style and AutoDropDown both decide whether text can be typed. The core resyncs its read-only
// state and the caret shows only when text is editable.
void TdaDBCustomLookupCombo::SetStyle(TdaDBLookupComboStyle Value)
{
    FCore->Style = Value;
    FCore->SyncReadOnly();
    SetCaretVisible(FCore->IsTextEditable());
    RepaintEdit();
}

void TdaDBCustomLookupCombo::SetAutoDropDown(bool Value)
{
    FCore->AutoDropDown = Value;
    FCore->SyncReadOnly();
    SetCaretVisible(FCore->IsTextEditable());
}

// isHidden tests the panel's own flag, so the answer holds even while the combo itself is not
// shown.
bool TdaDBCustomLookupCombo::ShowButton() const { return !FButtonPanel->isHidden(); }

// The text's right margin depends on whether the button shows, so LayoutButton runs again.
void TdaDBCustomLookupCombo::SetShowButton(bool Value)
{
    FButtonPanel->setVisible(Value);
    LayoutButton();
    RepaintEdit();
}

// ---- the host's view -------------------------------------------------------------------------

void TdaDBCustomLookupCombo::SetEditText(const QString& Text) { SetText(Text); }

bool TdaDBCustomLookupCombo::EditFocused() const
{
    // The edit keeps its window's focus while the drop-down is open.
    return EditWidget()->hasFocus() || (window() && window()->focusWidget() == EditWidget() && FGridShown);
}

void TdaDBCustomLookupCombo::FocusEdit()
{
    if (!EditFocused() && isVisible() && isEnabled())
        EditWidget()->setFocus(Qt::OtherFocusReason);
}

void TdaDBCustomLookupCombo::RepaintEdit() { EditWidget()->update(); }

IHostGrid* TdaDBCustomLookupCombo::HostGrid() const { return FindHostGrid(this); }

bool TdaDBCustomLookupCombo::LeftButtonDown() const { return QApplication::mouseButtons() & Qt::LeftButton; }

void TdaDBCustomLookupCombo::ResetButton()
{
    FButton->setDown(false);
    FButton->setEnabled(false);
    FButton->setEnabled(true);
    FButton->update();
}

void TdaDBCustomLookupCombo::RepaintGrid()
{
    if (FGridShown)
        FGrid->viewport()->update();
}

void TdaDBCustomLookupCombo::RebuildGridColumns() { FGrid->LayoutChanged(); }

void TdaDBCustomLookupCombo::GridKeyDown(int& Key, TShiftState Shift) { FGrid->KeyDown(Key, Shift); }

void TdaDBCustomLookupCombo::SetKeepCellControl(bool Keep)
{
    IHostGrid* host = HostGrid();
    // Only a data grid host has KeepCellControl. With another host or none, the call does nothing.
    if (!host || !host->IsDataGrid())
        return;
    if (auto* grid = qobject_cast<TdaCustomDBGrid*>(host->GridWidget()))
        grid->KeepCellControl = Keep;
}

void TdaDBCustomLookupCombo::HideGrid()
{
    // FHiding marks this close as the combo's own, so the Hidden handler does not also run
    // CloseUp(true).
    FHiding = true;
    FGridShown = false;
    FDropDown->CloseUp();
    FHiding = false;
}

// ---- the drop-down ---------------------------------------------------------------------------

std::vector<TDropDownColumnSpec> TdaDBCustomLookupCombo::DropDownColumns() const
{
    // With UseTFields, each visible field of the lookup table gives one column with its display
    // width and label. Otherwise each Selected line gives one column, its width parsed from the
    // line (EConvertError on a non-number) and its title from the line, else the field's label,
    // else the field name.
    std::vector<TDropDownColumnSpec> columns;
    TDataSet* table = LookupTable();
    if (UseTFields()) {
        if (!table)
            return columns;
        for (int i = 0; i < table->FieldCount(); ++i)
            if (TField* f = table->Fields(i); f->Visible())
                columns.push_back({f->DisplayWidth(), f->DisplayLabel()});
        return columns;
    }
    const TStringList& lines = FGrid->Selected();
    for (int i = 0; i < lines.Count(); ++i) {
        const TSelectedLine line = TSelectedLine::Parse(lines[i]);
        // The field is looked up only to name the title; a missing table or field leaves the
        // line's field name.
        TField* f = table ? table->FindField(line.FieldName()) : nullptr;
        columns.push_back({line.WidthChars(), line.MeasuredTitle(f ? f->DisplayLabel() : line.FieldName())});
    }
    return columns;
}

bool TdaDBCustomLookupCombo::PlaceDropDown(bool horzBarFromColumns)
{
    const TdaLookupListCore& list = FGrid->Values();
    const bool rowLines = list.Options() & loRowLines;
    const int titles = list.TitleRows();
    const TGridRowHeights heights = ComputeRowHeights(FontMeasurer(), FGrid->font(), FGrid->TitleFont(), FGrid->Options(),
                                                      FGrid->RowHeightPercent(), FGrid->TitleLines(), 0);
    const std::vector<TDropDownColumnSpec> columns = DropDownColumns();
    // Column separators count toward the width only with loColLines.
    const int lineWidth = (list.Options() & loColLines) ? FGrid->GridLineWidth() : 0;
    const bool titleLines = list.Options() & loTitles;
    TDropDownPlacementInput in;
    in.Origin = mapToGlobal(QPoint(0, 0));
    in.ControlWidth = width();
    in.ControlHeight = height();
    in.Bordered = HasBorder();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    in.Screen = s ? s->geometry() : QRect(0, 0, 1024, 768);
    in.GridHeight = LookupGridHeight(heights.DefaultRowHeight, rowLines, titles, FCore->DropRows);
    in.DropDownWidth = FCore->DropDownWidth;
    // Widths are measured twice, starting at column 0 and starting at column 1, and
    // PositionDropDown receives both.
    in.ColumnsWidthFrom0 = DropDownColumnsWidth(FontMeasurer(), FGrid->font(), FGrid->TitleFont(), columns, 0, lineWidth,
                                                titleLines);
    in.ColumnsWidthFrom1 = DropDownColumnsWidth(FontMeasurer(), FGrid->font(), FGrid->TitleFont(), columns, 1, lineWidth,
                                                titleLines);
    in.ColumnCount = int(columns.size());
    in.GridLineWidth = lineWidth;
    in.ButtonWidth = FButton->width();
    in.Alignment = FCore->DropDownAlignment;
    in.DropRows = FCore->DropRows;
    in.DefaultRowHeight = heights.DefaultRowHeight;
    in.RowLines = rowLines;
    in.TitleRows = titles;
    const TDropDownPlacement placed = PositionDropDown(in);
    if (!placed.Valid)
        return false;
    bool horzBar = placed.HorzBar;
    // Here the bar shows exactly when the placed width is below the width from column 1. For
    // example, bounds 200 wide with columns measuring 240 show the bar.
    if (horzBarFromColumns)
        horzBar = placed.Bounds.width() < in.ColumnsWidthFrom1;
    FGrid->SetShowHorzScrollBar(horzBar);
    FDropDownBounds = placed.Bounds;
    FDropDown->setGeometry(placed.Bounds);
    return true;
}

void TdaDBCustomLookupCombo::ShowGrid()
{
    // The grid takes the combo's font before placement, because row heights and column widths are
    // measured from it.
    FGrid->setFont(font());
    FGrid->SetImageList(FImageList);
    // An invalid placement leaves the list closed and FGridShown false.
    if (!PlaceDropDown(false))
        return;
    FGridShown = true;
    FDropDown->ShowAt(FDropDownBounds.topLeft());
    FGrid->LayoutChanged();
    TDataSet* table = LookupTable();
    const int records = table ? table->RecordCount() : 0;
    if (records < FCore->DropRows && FCore->ShrinksToRecords()) {
        // Fewer records than rows: the list shrinks to them and needs no vertical bar.
        FCore->DropRows = std::max(records, 1);
        FGrid->SetShowVertScrollBar(false);
        // The second placement is made for the shrunken row count, and it decides the horizontal
        // bar from the column widths.
        PlaceDropDown(true);
        FDropDown->ShowAt(FDropDownBounds.topLeft());
        const int start = SelStart(), length = SelLength();
        // While the user types with match text shown, the current selection is applied again.
        // Otherwise the caret moves to the end of the text with nothing selected.
        if (FCore->ShowMatchText && FCore->Typing)
            SetSel(start, length);
        else
            SetSel(int(Text().size()), 0);
    } else {
        FGrid->SetShowVertScrollBar(true);
    }
    // The record window shows as many rows as it can: a key near the end of the table
    // brings the records before it into view.
    TdaGridDataLink* link = FGrid->DataLink();
    if (table && link->Active() && link->FirstRecord() > 0 && link->RecordCount() < link->BufferCount()) {
        const int pos = table->RecNo();
        table->First();
        // RecNo is kept and reached again from the first record. For example, RecNo 95 is reached
        // by First and then MoveBy(94).
        table->MoveBy(pos - 1);
    }
    FGrid->LayoutChanged();
    FGrid->viewport()->update();
}

// ---- keys --------------------------------------------------------------------------------------

void TdaDBCustomLookupCombo::KeyDown(int& Key, TShiftState Shift)
{
    const bool wasShown = FGridShown;
    const int vk = Key;
    // DialogKey sees the key before the core's KeyDown. wasShown and vk are taken first because it
    // may close the list or change Key.
    FCore->DialogKey(Key, Shift);
    if (vk == VK_TAB && wasShown && !FGridShown) {
        // The list closed taking its row; the Tab goes on to the next control.
        FPendingChar = QChar();
        Key = 0;
        // Without Shift the focus moves forward, and with Shift it moves backward.
        focusNextPrevChild(!(Shift & ssShift));
        return;
    }
    FCore->KeyDown(Key, Shift);
    if (Key == 0 && !FPendingChar.isNull()) {
        // The character of a key whose key-down was consumed still arrives.
        QChar ch = FPendingChar;
        // Cleared before the core's KeyPress, so the character is delivered once, even if KeyPress
        // leads back here.
        FPendingChar = QChar();
        FCore->KeyPress(ch);
    }
}

void TdaDBCustomLookupCombo::KeyPress(QChar& Key)
{
    // A normal character delivery makes KeyDown's replay unnecessary, so the pending character is
    // dropped.
    FPendingChar = QChar();
    FCore->KeyPress(Key);
}

void TdaDBCustomLookupCombo::KeyUp(int& Key, TShiftState Shift) { FCore->KeyUp(Key, Shift); }

bool TdaDBCustomLookupCombo::WantsKey(int Key, TShiftState Shift) { return FCore->WantsKey(Key, Shift); }

void TdaDBCustomLookupCombo::Change()
{
    // The core sees the text change before the edit's own change handling runs.
    FCore->Change();
    TCustomEdit::Change();
}

void TdaDBCustomLookupCombo::WMPaste()
{
    // The core may refuse the paste. AfterPaste runs only when the backend actually pasted; cut
    // has no after-step.
    if (!FCore->BeforePaste())
        return;
    Backend()->BasePaste();
    FCore->AfterPaste();
}

void TdaDBCustomLookupCombo::WMCut()
{
    if (!FCore->BeforeCut())
        return;
    Backend()->BaseCut();
}

// ---- focus ---------------------------------------------------------------------------------------

void TdaDBCustomLookupCombo::CMEnter()
{
    FCore->CMEnter();
    TCustomEdit::CMEnter();
}

void TdaDBCustomLookupCombo::DoEnter()
{
    FCore->DoEnter();
    TCustomEdit::DoEnter();
}

void TdaDBCustomLookupCombo::CMExit()
{
    // The core's KillFocus runs before its CMExit, and both run before the edit's own exit
    // handling.
    FCore->KillFocus();
    FCore->CMExit();
    TCustomEdit::CMExit();
}

// ---- events ------------------------------------------------------------------------------------

bool TdaDBCustomLookupCombo::event(QEvent* event)
{
    if (event->type() == TCancelModeEvent::EventType()) {
        // A press outside the open list: the list closes taking its row.
        RunCommand([this] { FCore->CancelMode(false); });
        return true;
    }
    return TCustomEdit::event(event);
}

bool TdaDBCustomLookupCombo::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled combo's edit still shows its presses to this filter: they open nothing.
    if (watched == EditWidget() && isEnabled()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // The character is only recorded for KeyDown's replay. The key event itself still goes
            // on to the edit.
            FPendingChar = KeyCharFromQt(k->key(), k->modifiers(), k->text());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* m = static_cast<QMouseEvent*>(event);
            // When a click does not edit the text, left presses and double-clicks go to the core's
            // MouseDown and are swallowed, so the edit's caret and selection stay as they are.
            if (m->button() == Qt::LeftButton && !FCore->ClickEditsText()) {
                RunCommand([this] { FCore->MouseDown(); });
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TCustomEdit::eventFilter(watched, event);
}

// ---- layout ------------------------------------------------------------------------------------

int TdaDBCustomLookupCombo::MinimumHeight() const
{
    // With a border metric of 1 and a text height of 16, this gives 2 + 16 + 1 = 19, or 21 with a
    // border.
    int h = 2 * GetSystemMetrics(SM_CYBORDER) + TextHeight(font()) + 1;
    if (HasBorder())
        h += 2;
    return h;
}

QSize TdaDBCustomLookupCombo::sizeHint() const
{
    const QSize edit = EditWidget()->sizeHint();
    // The height is at least 25, the edit's hint and MinimumHeight.
    return QSize(145, std::max({25, edit.height(), MinimumHeight()}));
}

QSize TdaDBCustomLookupCombo::minimumSizeHint() const
{
    // The minimum width leaves 24 pixels for text beside the button.
    return QSize(FButton->sizeHint().width() + 24, std::max(MinimumHeight(), EditWidget()->minimumSizeHint().height()));
}

void TdaDBCustomLookupCombo::LayoutButton()
{
    // Returns early while the panel does not exist yet.
    if (!FButtonPanel)
        return;
    const int frame = HasBorder() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    const int buttonWidth = std::max(GetSystemMetrics(SM_CXVSCROLL), 15);
    const int panelHeight = std::max(1, height() - 2 * frame);
    // With frame 2, a 145×25 combo and a 17-pixel button, the panel sits at x 126, y 2, and is
    // 17×21.
    FButtonPanel->setGeometry(width() - frame - buttonWidth, frame, buttonWidth, panelHeight);
    FButton->setGeometry(0, 0, buttonWidth, panelHeight);
    FButtonPanel->raise();
    // The text keeps 2 pixels on the right, plus the button's width when it shows.
    const int right = FButtonPanel->isHidden() ? 2 : buttonWidth + 2;
    SetTextMargins(QMargins(HasBorder() ? 0 : 1, 0, right, 0));
}

void TdaDBCustomLookupCombo::Resized() { LayoutButton(); }

void TdaDBCustomLookupCombo::resizeEvent(QResizeEvent* event)
{
    TCustomEdit::resizeEvent(event);
    LayoutButton();
}

void TdaDBCustomLookupCombo::changeEvent(QEvent* event)
{
    TCustomEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        LayoutButton();
    } else if (event->type() == QEvent::EnabledChange) {
        // The button's enabled state follows the combo's own.
        FButton->setEnabled(isEnabled());
    }
}
