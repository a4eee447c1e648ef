// TdaDBCustomDateTimePicker: binding, properties, focus and exit, keys, mouse, cut and paste.
#include "controls/datetime/DBDateTimePicker.h"
#include "controls/datetime/PickerUpdateData.h"
#include "controls/datetime/PopupCalendar.h"
#include "controls/edits/HostGrid.h"
#include "data/Intl.h"
#include "platform/Command.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/widgets/DropDownWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QMouseEvent>

TdaDBCustomDateTimePicker::TdaDBCustomDateTimePicker(QWidget* parent)
    : TKeyDispatch<QWidget>(parent), FCalendarAttributes(this), FExit(this)
{
    setObjectName(QStringLiteral("DateTimePicker"));
    // The editing model gets this widget as its host and takes the global default epoch year.
    FModel.SetHost(this);
    FModel.SetEpoch(GlobalIntl()->DefaultEpochYear);
    SetKeyHandler(this);
    setFocusPolicy(Qt::StrongFocus);
    // With input methods off, characters arrive as plain key presses that the model handles one by
    // one.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
    FDataLink.SetControl(this);
    // A data change and an activation both reload the value; UpdateData writes it back when the
    // link asks.
    FDataLink.OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnActiveChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink.OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
    FButtonPanel = new QWidget(this);
    FButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    FButtonPanel->setCursor(Qt::ArrowCursor);
    FButton = new TdaDateComboButton(this, FButtonPanel);
    FButton->setObjectName(QStringLiteral("DropDownButton"));
    // The click runs ButtonClick through RunCommand, like the other user actions of the picker.
    connect(FButton, &QAbstractButton::clicked, this, [this] { RunCommand([this] { ButtonClick(); }); });
    // Places the button at once, before any resize or show.
    PositionButton();
}

TdaDBCustomDateTimePicker::~TdaDBCustomDateTimePicker()
{
    // The model's host and the link's callbacks are cleared first, so neither can call back into a
    // picker that is being destroyed.
    FModel.SetHost(nullptr);
    FDataLink.OnDataChange = nullptr;
    FDataLink.OnActiveChange = nullptr;
    FDataLink.OnUpdateData = nullptr;
    delete FDropDown.data();
}

// ---- binding -----------------------------------------------------------------------------------

TDataSource* TdaDBCustomDateTimePicker::DataSource() const { return FDataLink.DataSource(); }

void TdaDBCustomDateTimePicker::SetDataSource(TDataSource* Value)
{
    FDataLink.SetDataSource(Value);
    // Clearing the source resets the unbound data type to date-time; clearing the field name does
    // the same below.
    if (!Value)
        FModel.SetUnboundDataType(daDTEdtDateTime);
    DataChange();
}

QString TdaDBCustomDateTimePicker::DataField() const { return FDataFieldName; }

void TdaDBCustomDateTimePicker::SetDataField(const QString& Value)
{
    FDataFieldName = Value;
    FDataLink.SetFieldName(Value);
    if (Value.isEmpty())
        FModel.SetUnboundDataType(daDTEdtDateTime);
    DataChange();
}

void TdaDBCustomDateTimePicker::CommitToField()
{
    // Pending typing is committed first, so UpdateRecord writes the typed value and not the
    // previous one.
    FModel.CommitTyping();
    FDataLink.UpdateRecord();
}

TField* TdaDBCustomDateTimePicker::Field() const { return FDataLink.Field(); }

TPickerField TdaDBCustomDateTimePicker::FieldType() const
{
    TField* f = Field();
    // Only date, time and date-time field classes count; any other field, or no field, gives None.
    if (dynamic_cast<TDateField*>(f))
        return TPickerField::Date;
    if (dynamic_cast<TTimeField*>(f))
        return TPickerField::Time;
    if (dynamic_cast<TDateTimeField*>(f))
        return TPickerField::DateTime;
    return TPickerField::None;
}

bool TdaDBCustomDateTimePicker::Dangling() const
{
    // For example, a source is set but the field name resolves to no date or time field.
    return FieldType() == TPickerField::None && (FDataLink.DataSource() || !FDataFieldName.isEmpty());
}

QString TdaDBCustomDateTimePicker::FieldDisplayFormat() const { return Field() ? Field()->DisplayFormat() : QString(); }
bool TdaDBCustomDateTimePicker::FieldIsNull() const { return !Field() || Field()->IsNull(); }
bool TdaDBCustomDateTimePicker::FieldRequired() const { return Field() && Field()->Required(); }

bool TdaDBCustomDateTimePicker::CanEdit() const
{
    // Checks run in order: read-only, then unbound (editable unless dangling), then the link's
    // CanModify. A source without AutoEdit allows editing only in dsEdit or dsInsert.
    if (ReadOnly())
        return false;
    if (FieldType() == TPickerField::None)
        return !Dangling();
    if (!FDataLink.CanModify())
        return false;
    TDataSource* src = FDataLink.DataSource();
    if (src && !src->AutoEdit())
        return src->State() == dsEdit || src->State() == dsInsert;
    return true;
}

bool TdaDBCustomDateTimePicker::EditCanModify() const
{
    TField* f = Field();
    if (!f)
        return true;
    TDataSource* src = FDataLink.DataSource();
    if (src && (src->State() == dsEdit || src->State() == dsInsert))
        return true;
    // Outside edit states, calculated and lookup fields stay modifiable if the dataset allows
    // changes.
    if ((f->Calculated() || f->Lookup()) && !f->ReadOnly() && !ReadOnly())
        return f->DataSet() && f->DataSet()->CanModify();
    return false;
}

void TdaDBCustomDateTimePicker::StartEdit()
{
    // An unbound picker has no field, so there is nothing to put into editing.
    if (FieldType() != TPickerField::None)
        FDataLink.Edit();
}

void TdaDBCustomDateTimePicker::ModifiedOn()
{
    TField* f = Field();
    // A read-only field tells neither the link nor OnChange.
    if (f && f->ReadOnly())
        return;
    if (f)
        FDataLink.SetModified();
    if (OnChange)
        OnChange(this);
}

void TdaDBCustomDateTimePicker::ResetFromField() { FDataLink.Reset(); }

IHostGrid* TdaDBCustomDateTimePicker::HostGrid() const
{
    IHostGrid* grid = FindHostGrid(this);
    // Only a data grid counts as host; any other container gives nullptr.
    return grid && grid->IsDataGrid() ? grid : nullptr;
}

void TdaDBCustomDateTimePicker::FireOnKeyDown(int& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

void TdaDBCustomDateTimePicker::Changed() { update(); }

void TdaDBCustomDateTimePicker::DataChange()
{
    if (FieldType() != TPickerField::None) {
        TField* f = Field();
        TDataSource* src = FDataLink.DataSource();
        const TDataSetState st = src ? src->State() : dsInactive;
        // A null field passes 0 with the null flag. The first state flag is true in dsBrowse or
        // dsInsert, the second only in dsBrowse.
        FModel.DataChange(f->IsNull(), f->IsNull() ? 0 : f->AsDateTime(), st == dsBrowse || st == dsInsert,
                          st == dsBrowse);
        // Without focus the caret stays hidden after a reload.
        if (!hasFocus())
            FModel.ShowCaret(false);
    } else if (Dangling()) {
        // A dangling picker refreshes its text and shows the caret only while focused.
        FModel.RefreshText();
        FModel.ShowCaret(hasFocus());
    } else {
        FModel.RefreshText();
    }
    update();
}

void TdaDBCustomDateTimePicker::UpdateData()
{
    TField* f = Field();
    // Nothing is written without a field, when the picker is read-only, or when the model is
    // unmodified.
    if (!f || ReadOnly() || !FModel.Modified())
        return;
    // The value is written only while the link is editing, or for calculated and lookup fields,
    // which take values outside edit state.
    if (!(FDataLink.Editing() || f->Calculated() || f->Lookup()))
        return;
    FModel.CommitTyping();
    const TDateTime fieldValue = f->IsNull() ? 0 : f->AsDateTime();
    // DecidePickerUpdate chooses among clearing the field, writing a value or leaving it, from the
    // kind, the model's value against the field's, blankness and empty text. The model's blank
    // flag then follows that choice.
    const TPickerWrite w = DecidePickerUpdate(FModel.IsDateOnly(), FModel.IsTimeKind(), FModel.Value(), fieldValue,
                                              FModel.Blank(), FModel.Text().isEmpty());
    FModel.SetBlank(w.Blank);
    if (w.Action == TPickerWrite::Clear)
        f->Clear();
    else if (w.Action == TPickerWrite::Write)
        f->SetAsDateTime(w.Value);
}

// ---- properties --------------------------------------------------------------------------------

void TdaDBCustomDateTimePicker::SetDate(TDateTime Value) { FModel.SetDate(Value); }
void TdaDBCustomDateTimePicker::SetTime(TDateTime Value) { FModel.SetTime(Value); }

void TdaDBCustomDateTimePicker::SetDisplayFormat(const QString& Value)
{
    FModel.SetDisplayFormat(Value);
    update();
}

void TdaDBCustomDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    FModel.SetDateFormat(Value);
    update();
}

void TdaDBCustomDateTimePicker::SetUnboundDataType(TdaDTEditDataType Value)
{
    FModel.SetUnboundDataType(Value);
    PositionButton();
    update();
}

void TdaDBCustomDateTimePicker::SetReadOnly(bool Value)
{
    FDataLink.SetReadOnly(Value);
    update();
}

void TdaDBCustomDateTimePicker::SetShowButton(bool Value)
{
    if (Value == FShowButton)
        return;
    FShowButton = Value;
    PositionButton();
    update();
}

void TdaDBCustomDateTimePicker::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    PositionButton();
    update();
}

// ---- focus -------------------------------------------------------------------------------------

void TdaDBCustomDateTimePicker::CMEnter()
{
    // FFocused is set before the model's Enter, which learns whether the button caused the entry.
    FFocused = true;
    FModel.Enter(FDroppedByButton);
    if (OnEnter)
        OnEnter(this);
    update();
}

void TdaDBCustomDateTimePicker::CMExit()
{
    // Typing is committed and written to the record only when the picker is bound and modified,
    // and the modified flag is cleared after the write.
    FModel.CommitTyping();
    if (FModel.Modified() && FieldType() != TPickerField::None) {
        FDataLink.UpdateRecord();
        FModel.SetModified(false);
    }
    if (OnExit)
        OnExit(this);
    // Any open calendar is freed on exit.
    FreeCalendar();
    FFocused = false;
    FModel.ShowCaret(false);
    update();
}

void TdaDBCustomDateTimePicker::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    FExit.ConsumeReturn();
    // FEntered keeps CMEnter from running again on each repeated focus-in until a real exit clears
    // it.
    if (FEntered)
        return;
    FEntered = true;
    RunCommand([this] { CMEnter(); });
}

void TdaDBCustomDateTimePicker::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;   // the drop-down opened
    // Losing focus any other way closes an open calendar and accepts its date.
    if (IsDroppedDown())
        RunCommand([this] { CloseUp(true); });
    // Only a focus loss that FExit treats as an exit leaves the picker.
    if (!FEntered || !FExit.IsExit(*event))
        return;
    FEntered = false;
    // Modified is read before Run, because CMExit clears it; the second action restores it if the
    // exit is undone.
    const bool modified = FModel.Modified();
    const bool done = FExit.Run([this] { CMExit(); },
                                [this, modified] {
                                    FModel.SelectElement();
                                    if (modified)
                                        FModel.SetModified(true);
                                });
    // If Run did not finish, the picker counts as still entered, so the next focus-in does not run
    // CMEnter again.
    if (!done)
        FEntered = true;
    update();
}

// ---- keys --------------------------------------------------------------------------------------

void TdaDBCustomDateTimePicker::KeyDown(int& Key, TShiftState Shift)
{
    const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift;
    // Ctrl+V and Shift+Insert paste; Ctrl+X and Shift+Delete cut; Ctrl+C and Ctrl+Insert copy.
    if ((ctrl && Key == 'V') || (shift && !ctrl && Key == VK_INSERT)) {
        WMPaste();
        Key = 0;
        return;
    }
    if ((ctrl && Key == 'X') || (shift && !ctrl && Key == VK_DELETE)) {
        WMCut();
        Key = 0;
        return;
    }
    if (ctrl && (Key == 'C' || Key == VK_INSERT)) {
        // Only the selected part of the text is copied. The key is consumed even when nothing is
        // selected.
        if (FModel.SelLength() > 0)
            QApplication::clipboard()->setText(FModel.Text().mid(FModel.SelStart(), FModel.SelLength()));
        Key = 0;
        return;
    }
    // All other keys go to the model, which moves between elements and edits them.
    FModel.KeyDown(Key, Shift);
}

void TdaDBCustomDateTimePicker::KeyPress(QChar& Key) { FModel.KeyPress(Key); }

bool TdaDBCustomDateTimePicker::WantsKey(int Key, TShiftState Shift)
{
    switch (Key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
    case VK_DELETE: case VK_BACK: case VK_F2:
        return true;
    case VK_ESCAPE:
        // Esc is claimed only when there is something for it to do: an open calendar, a modified
        // value, or a host data grid.
        return IsDroppedDown() || FModel.Modified() || HostGrid();
    case VK_RETURN:
        // Enter is claimed while typing is pending, so the typed value is committed instead of the
        // key going to the form.
        return IsDroppedDown() || HostGrid() || FModel.TypingPending();
    case VK_TAB:
        // Tab is claimed only inside a data grid that uses Tab itself, and never with Ctrl.
        return HostGrid() && HostGrid()->GridTabs() && !(Shift & ssCtrl);
    case VK_PRIOR: case VK_NEXT:
        return HostGrid() != nullptr;
    default:
        return false;
    }
}

void TdaDBCustomDateTimePicker::WMCut()
{
    const QString cut = FModel.Cut();
    if (!cut.isEmpty())
        QApplication::clipboard()->setText(cut);
    update();
}

void TdaDBCustomDateTimePicker::WMPaste()
{
    FModel.Paste(QApplication::clipboard()->text());
    update();
}

// ---- mouse -------------------------------------------------------------------------------------

void TdaDBCustomDateTimePicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Focus is taken before the model sees the press, so entry runs first.
    if (!hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    // The click is made relative to the text's left edge; the model hit-tests with widths measured
    // in the current font.
    const int x = int(event->position().x()) - TextLeft();
    const QFontMetrics fm(font());
    RunCommand([&] { FModel.MouseDown(x, [&fm](const QString& s) { return fm.horizontalAdvance(s); }); });
    event->accept();
}

void TdaDBCustomDateTimePicker::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        FModel.DoubleClick();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TdaDBCustomDateTimePicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The button's enabled state follows the picker's.
    if (event->type() == QEvent::EnabledChange)
        FButton->setEnabled(isEnabled());
    if (event->type() == QEvent::FontChange)
        PositionButton();
    // A grid's cell editor has no border of its own.
    if (event->type() == QEvent::ParentChange && HostGrid())
        SetBorderStyle(bsNone);
}

void TdaDBCustomDateTimePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown inside a data grid, the picker drops its border, as it does when moved into one.
    if (HostGrid())
        SetBorderStyle(bsNone);
}

void TdaDBCustomDateTimePicker::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The button stays at the right edge after every resize.
    PositionButton();
}

bool TdaDBCustomDateTimePicker::event(QEvent* event)
{
    if (event->type() == TCancelModeEvent::EventType()) {
        // A press outside the open calendar: it closes keeping the chosen date, unless one of
        // the calendar's own menus is open (the press belongs to the menu).
        if (FCalendar && FCalendar->IsPopupShowing())
            return true;
        RunCommand([this] { CloseUp(true); });
        return true;
    }
    return TKeyDispatch<QWidget>::event(event);
}
