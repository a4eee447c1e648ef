// TdaDBGrid's cell controls: the controls a field's ControlType line names are found on the
// grid's form (or in the dataset's owner), re-parented into the grid and bound to their
// fields; the current cell's control is laid over the cell while it is drawn, takes the keys
// the grid passes on and writes its value when the grid writes the record. Date-time
// columns get the grid's own picker once a picker class is registered. Check-box cells
// toggle by Space and by clicks.
#include "controls/ControlFactory.h"
#include "controls/grid/CellControlRules.h"
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DataSetHelpers.h"
#include "data/FieldSettingsLists.h"
#include "data/KeyHelpers.h"
#include "platform/Component.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/widgets/CustomEdit.h"
#include "platform/widgets/KeyDispatch.h"

#include <QApplication>

namespace {
// The class name a date-time picker must be registered under; without that registration, date-time
// columns get no picker.
const QString kPickerClass = QStringLiteral("TdaDBDateTimePicker");

// A control lent to a record-view dialog sits on that dialog's form: the grid leaves it.
bool OnRecordViewForm(const QWidget* w)
{
    // Walks up the whole parent chain, so the control counts even when it is nested deep inside
    // the form.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->inherits("TdaRecordViewForm"))
            return true;
    return false;
}

bool HasFocusWithin(const QWidget* w)
{
    // True when w or any descendant holds the application focus; false when no widget has focus.
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}
}

TStringList* TdaDBGrid::ControlTypeLines() const
{
    // The const_cast lets the grid itself serve as the host of the lines.
    auto* self = const_cast<TdaDBGrid*>(this);
    // With ControlInfoInDataset the lines come from the dataset, and a missing dataset gives null.
    QObject* host = ControlInfoInDataset() ? static_cast<QObject*>(DataSet()) : static_cast<QObject*>(self);
    return host ? GetControlTypeList(host) : nullptr;
}

bool TdaDBGrid::CellControlsAllowed() const { return !(EditControlOptions() & ecoDisableCustomControls); }

bool TdaDBGrid::GridEditable() const { return (Options() & dgEditing) && !ReadOnly(); }

QWidget* TdaDBGrid::FindNamedControl(const QString& Name) const
{
    if (Name.isEmpty())
        return nullptr;
    const TCellControlName name = SplitCellControlName(Name);
    QObject* root = nullptr;
    // A qualified "Module.Name" is looked up under the dataset's recorded owner; a plain name is
    // looked up under the owner form with ecoSearchOwnerForm, else under the grid's top-level
    // window.
    if (name.Qualified)
        root = DataSet() ? FixedOwner(DataSet()) : nullptr;
    else if (EditControlOptions() & ecoSearchOwnerForm)
        root = GetOwnerForm(const_cast<TdaDBGrid*>(this));
    else
        root = window();
    if (!root || name.Name.isEmpty())
        return nullptr;
    // findChild searches the whole subtree, so a name used twice resolves to only one of the
    // widgets.
    return root->findChild<QWidget*>(name.Name);
}

QWidget* TdaDBGrid::FindCellControl(const QString& Name) const
{
    QWidget* w = FindNamedControl(Name);
    // Only controls derived from TCustomEdit count as cell controls; any other component with that
    // name gives null.
    return dynamic_cast<TCustomEdit*>(w) ? w : nullptr;
}

QWidget* TdaDBGrid::GetCellControl(int col, int row) const
{
    const int c = col - IndicatorOffset();
    // Indicator and title cells, disabled custom controls and non-extended datasets never get a
    // control.
    if (!CellControlsAllowed() || c < 0 || row < TitleOffset() || !IsExtendedDataSet(DataSet()))
        return nullptr;
    TField* field = GetColumnField(c);
    if (!field)
        return nullptr;
    if (TStringList* lines = ControlTypeLines()) {
        QWidget* w = FindCellControl(CellControlNameInLines(*lines, field->FieldName()));
        // A named control that was lent to a record-view form is skipped, and the date-time
        // fallback below applies instead.
        if (w && !OnRecordViewForm(w))
            return w;
    }
    // The picker fallback needs a date-time field, the picker option left on, and a picker that
    // ColEnter has already created.
    if (dynamic_cast<TDateTimeField*>(field) && FPicker && !(EditControlOptions() & ecoDisableDateTimePicker))
        return FPicker;
    return nullptr;
}

QWidget* TdaDBGrid::GetRichEditControl(int col, int row) const
{
    const int c = col - IndicatorOffset();
    if (c < 0 || row < TitleOffset())
        return nullptr;
    TField* field = GetColumnField(c);
    TStringList* lines = ControlTypeLines();
    if (!field || !lines)
        return nullptr;
    // The RichEdit name may resolve to a component of any kind, not only an edit.
    return FindNamedControl(RichEditControlNameInLines(*lines, field->FieldName()));
}

bool TdaDBGrid::UsesCellControl(int col, int row) const
{
    const int c = col - IndicatorOffset();
    if (c < 0 || row < TitleOffset() || !DataLink()->Active() || !IsExtendedDataSet(DataSet()))
        return false;
    TField* field = GetColumnField(c);
    if (!field)
        return false;
    QString kind, params;
    // The const_cast is needed because GetFieldControlType is a non-const virtual.
    const_cast<TdaDBGrid*>(this)->GetFieldControlType(field, kind, params);
    // The picker counts as off when it is disabled or when its class is not registered.
    const bool pickerOff = (EditControlOptions() & ecoDisableDateTimePicker) || !IsControlClassRegistered(kPickerClass);
    // A kind that names a control counts as found only when GetCellControl resolves a control for
    // this very cell.
    const bool found = IsControlKindWithControl(kind) && GetCellControl(col, row) != nullptr;
    return UsesCellControlKind(kind, found, dynamic_cast<TDateTimeField*>(field) != nullptr, pickerOff);
}

void TdaDBGrid::BindCellControl(QWidget* control, TField* field)
{
    // Only the first bind moves a control: its old parent is recorded as its owner, and every
    // control except the picker is listed so ReturnBorrowedControls can give it back.
    if (control->parentWidget() != viewport()) {
        SetFixedOwner(control, control->parent());
        if (control != FPicker)
            FBorrowed.emplace_back(control);
        // setParent hides a widget, so its earlier visibility is restored afterwards.
        const bool visible = control->isVisible();
        control->setParent(viewport());
        control->setVisible(visible);
    }
    if (auto* dc = dynamic_cast<IDataControl*>(control)) {
        // Source and field are set only when they differ, with the field name compared
        // case-insensitively.
        if (dc->DataSource() != TdaCustomDBGrid::DataSource())
            dc->SetDataSource(TdaCustomDBGrid::DataSource());
        if (field && dc->DataField().compare(field->FieldName(), Qt::CaseInsensitive) != 0)
            dc->SetDataField(field->FieldName());
    }
    // Edits drop their border while they sit inside a cell.
    if (auto* edit = dynamic_cast<TCustomEdit*>(control))
        edit->SetBorder(false);
}

void TdaDBGrid::ReturnBorrowedControls()
{
    for (const QPointer<QWidget>& control : FBorrowed) {
        // Controls already deleted, or since moved out of the viewport, are left alone.
        if (!control || control->parentWidget() != viewport())
            continue;
        control->hide();
        // Each control goes back, hidden, under the owner recorded when it was first bound.
        control->setParent(qobject_cast<QWidget*>(FixedOwner(control)));
    }
    FBorrowed.clear();
}

void TdaDBGrid::AttachCellControls()
{
    TDataSet* ds = DataSet();
    // Runs once per binding: SetupDataSource and ReattachCellControls clear the flag, and it is
    // set again below even when no lines exist.
    if (FControlsAttached || !ds || !CellControlsAllowed())
        return;
    TStringList* lines = ControlTypeLines();
    if (lines) {
        for (const QString& line : *lines) {
            const QStringList items = SplitSettingsLine(line);
            // A line needs at least a field name and a kind; a missing third item gives
            // items.value(2) an empty name, which finds no control.
            if (items.size() < 2)
                continue;
            // RichEdit lines may name a component of any kind; other kinds must name a control
            // that resolves to an edit.
            const bool rich = items[1] == QLatin1String("RichEdit");
            if (!rich && !IsControlKindWithControl(items[1]))
                continue;
            QWidget* w = rich ? FindNamedControl(items.value(2)) : FindCellControl(items.value(2));
            if (!w || OnRecordViewForm(w))
                continue;
            w->hide();
            // FindField gives null for a field the dataset lacks; the control is then still
            // re-parented, but its data field is left unchanged.
            BindCellControl(w, ds->FindField(items[0]));
            // The control takes the grid's font so that its text matches the cells.
            w->setFont(font());
        }
    }
    FControlsAttached = true;
}

void TdaDBGrid::ReattachCellControls()
{
    // Clearing the flag forces a fresh walk of the lines, and LayoutChanged then lays out the
    // columns again.
    FControlsAttached = false;
    AttachCellControls();
    LayoutChanged();
}

void TdaDBGrid::WatchFocusLeavingGrid()
{
    // The focus went from the grid or its control to another control of the same window
    // (not to a popup such as a combo's list): the control hides with the editor.
    FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // FCellControl is a QPointer, so a control that has been deleted reads as null here.
        QWidget* control = FCellControl;
        // Focus moves from or to no widget, or into another window such as a combo's popup list,
        // are ignored.
        if (!control || !control->isVisible() || !old || !now || now->window() != window())
            return;
        // Hides the control only when focus leaves the grid's own subtree; moves between the grid
        // and its control keep it shown.
        if ((old == this || isAncestorOf(old)) && now != this && !isAncestorOf(now))
            control->hide();
    });
}

void TdaDBGrid::DoCreateDateTimePicker()
{
    // Fires only when a handler is set, and it gets the picker that ColEnter has just created.
    if (OnCreateDateTimePicker)
        OnCreateDateTimePicker(this, FPicker);
}

bool TdaDBGrid::PlaceCellControl(int col, int row, const QRect& rect, TGridDrawState state)
{
    // Only the current cell of an editable grid with an active link is placed, and never while a
    // drag image is drawing; FInPlacing stops a nested draw during placement from placing again.
    if (FInPlacing || FDrawingDragImage || col != Col() || row != Row() || !CellControlsAllowed() || !GridEditable()
        || !DataLink()->Active())
        return false;
    FInPlacing = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FInPlacing};
    // Controls are attached lazily on the first placement if the binding has not yet attached
    // them.
    if (!FControlsAttached)
        AttachCellControls();
    QWidget* control = GetCellControl(col, row);
    if (!control)
        return false;
    FCellControl = control;
    QRect bounds = rect;
    // In right-to-left layout the cell rect is mirrored across the viewport: with a viewport 500
    // wide, a cell spanning x 0 to 99 moves to x 400 to 499.
    if (layoutDirection() == Qt::RightToLeft) {
        const int w = viewport()->width();
        bounds = QRect(QPoint(w - rect.right() - 1, rect.top()), rect.size());
    }
    if (state & gdSelected) {
        if (HasFocusWithin(control)) {
            // The user works in the control: only its place follows the cell.
            if (control->geometry() != bounds)
                control->setGeometry(bounds);
            return true;
        }
        const int c = col - IndicatorOffset(), r = row - TitleOffset();
        // The control is shown fresh only when the cell is highlighted and the grid is the active
        // control; lookup combos get the field's string and other edits the cell's display text,
        // set only when it differs.
        if (HighlightCell(c, r, state) && IsActiveControl()) {
            TField* field = GetColumnField(c);
            if (auto* edit = dynamic_cast<TCustomEdit*>(control)) {
                const QString text = control->inherits("TdaDBCustomLookupCombo") && field ? field->AsString()
                                                                                         : GetCellText(c);
                if (edit->Text() != text)
                    edit->SetText(text);
            }
            BindCellControl(control, field);
            control->setGeometry(bounds);
            if (!control->isVisible())
                control->show();
            control->raise();
            // With dgAlwaysShowEditor the control also takes the focus as soon as it shows.
            if (Options() & dgAlwaysShowEditor)
                control->setFocus(Qt::OtherFocusReason);
            control->update();
            return true;
        }
    }
    // Otherwise, a control still lying exactly over this cell keeps the cell unpainted; in every
    // other case the grid draws the cell itself.
    if (control->isVisible() && control->geometry() == bounds) {
        control->update();
        return true;
    }
    return false;
}

void TdaDBGrid::HideCellControl()
{
    QWidget* control = FCellControl;
    // Only a visible control still inside the viewport is hidden; a control already handed back to
    // its form is left alone.
    if (!control || !control->isVisible() || control->parentWidget() != viewport())
        return;
    // The grid takes the focus back first, so the focus does not stay inside a hidden widget.
    if (HasFocusWithin(control))
        setFocus(Qt::OtherFocusReason);
    control->hide();
}

void TdaDBGrid::ColEnter()
{
    // The previous column's control is hidden when the grid or that control had the focus.
    if (FCellControl && (IsActiveControl() || HasFocusWithin(FCellControl)))
        HideCellControl();
    TField* field = SelectedField();
    QWidget* control = GetCellControl(Col(), Row());
    // A named control is bound to the new field only when the grid is editable; otherwise a
    // date-time field falls through to the picker.
    if (control && GridEditable()) {
        BindCellControl(control, field);
    } else if (dynamic_cast<TDateTimeField*>(field) && !(EditControlOptions() & ecoDisableDateTimePicker)) {
        // The picker is made once, on the first entry into a date-time column whose picker class
        // is registered; it is hidden and then announced through OnCreateDateTimePicker.
        if (!FPicker && IsControlClassRegistered(kPickerClass)) {
            FPicker = CreateRegisteredControl(kPickerClass, viewport());
            if (FPicker) {
                FPicker->hide();
                DoCreateDateTimePicker();
            }
        }
        if (FPicker) {
            const TdaColumn* column = ColumnByIndex(Col() - IndicatorOffset());
            // The picker is read-only when either the field or its column is read-only.
            FPicker->setProperty("ReadOnly", field->ReadOnly() || (column && column->ReadOnly()));
            FPicker->hide();
            BindCellControl(FPicker, field);
        }
    }
    TdaCustomDBGrid::ColEnter();
}

void TdaDBGrid::UpdateData()
{
    TdaCustomDBGrid::UpdateData();
    // After the link has written the editor's text, a visible control commits its own value to the
    // field.
    if (FCellControl && FCellControl->isVisible())
        if (auto* dc = dynamic_cast<IDataControl*>(FCellControl.data()))
            dc->CommitToField();
}

// ---- keys and characters ---------------------------------------------------------------------------

bool TdaDBGrid::CellControlKeyFirst(int& Key, TShiftState Shift)
{
    // Only Alt+Down is taken before the engine, and only when the cell's control is visible.
    if (Key != VK_DOWN || !(Shift & ssAlt))
        return false;
    QWidget* control = GetCellControl(Col(), Row());
    if (!control || !control->isVisible())
        return false;
    control->setFocus(Qt::OtherFocusReason);
    // The key is reposted to whichever part of the control took the focus; Key set to 0 keeps the
    // engine from handling it too.
    PostKeyWithShiftState(HasFocusWithin(control) ? QApplication::focusWidget() : control, VK_DOWN, VK_MENU);
    Key = 0;
    return true;
}

void TdaDBGrid::CellControlKeyAfter(int& Key, TShiftState Shift)
{
    // A key that is already consumed (0) or a link that is not active ends the step at once.
    if (Key == 0 || !DataLink()->Active())
        return;
    const int col = Col(), row = Row();
    const bool memo = IsMemoCell(col, row);
    // Memo cells take keys even in a grid that is not editable; every other cell needs an editable
    // grid.
    if (!memo && !GridEditable())
        return;
    // Space toggles a cell whose check-box line has four items; the "selected" column is left to
    // the selection code.
    if (Key == VK_SPACE && !IsSelectedCheckBoxColumn(col) && GetCheckBoxValues(col, row)) {
        ToggleCheckBox(col, row);
        Key = 0;
        return;
    }
    QWidget* control = GetCellControl(col, row);
    // F2 or a text key moves the focus into a visible control, and a text key is then sent on at
    // once, so it is not lost.
    if (control && control->isVisible() && (Key == VK_F2 || IsTextEditKey(Key))) {
        control->setFocus(Qt::OtherFocusReason);
        if (Key != VK_F2) {
            QWidget* target = HasFocusWithin(control) ? QApplication::focusWidget() : control;
            const auto event = MakeKeyEvent(QEvent::KeyPress, Key, Shift);
            QCoreApplication::sendEvent(target, event.get());
        }
        Key = 0;
        return;
    }
    // F2 on a RichEdit cell passes F2 to that component; on a memo cell it opens the memo dialog,
    // with Key cleared before the dialog runs.
    if (Key == VK_F2) {
        if (QWidget* rich = GetRichEditControl(col, row)) {
            const auto event = MakeKeyEvent(QEvent::KeyPress, VK_F2, 0);
            QCoreApplication::sendEvent(rich, event.get());
            InvalidateCell(col, row);
            Key = 0;
        } else if (memo) {
            Key = 0;
            OpenMemoCell();
            InvalidateCell(col, row);
        }
    }
}

void TdaDBGrid::KeyPress(QChar& Key)
{
    const int col = Col(), row = Row();
    // Cells with neither a memo nor a control go to the base handler unchanged.
    if (!DataLink()->Active() || (!IsMemoCell(col, row) && !UsesCellControl(col, row))) {
        TdaCustomDBGrid::KeyPress(Key);
        return;
    }
    const QChar ch = Key;
    // For memo and control cells the character is always consumed, even when it is dropped
    // afterwards.
    Key = QChar();
    // Control characters below 32 are dropped, except backspace (8).
    if (!GridEditable() || (ch.unicode() < 32 && ch.unicode() != 8))
        return;
    QWidget* control = GetCellControl(col, row);
    if (!control || !control->isVisible())
        return;
    control->setFocus(Qt::OtherFocusReason);
    QWidget* target = HasFocusWithin(control) ? QApplication::focusWidget() : control;
    // The event is posted, so the character is handled on a later event-loop turn; it carries key
    // code 0 and only the text.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch)));
}

// ---- check boxes -----------------------------------------------------------------------------------

bool TdaDBGrid::GetCheckBoxValues(int col, int row)
{
    const int c = col - IndicatorOffset();
    // Indicator and title cells have no field, so they give false.
    TField* field = c >= 0 && row >= TitleOffset() ? GetColumnField(c) : nullptr;
    TStringList* lines = ControlTypeLines();
    if (!field || !lines)
        return false;
    // As a side effect this fills FCheckedValue and FUncheckedValue, which ToggleCheckBox and
    // CellControlKeyAfter then read.
    return CheckBoxValuesInLines(*lines, field->FieldName(), FCheckedValue, FUncheckedValue);
}

void TdaDBGrid::ToggleCheckBox(int col, int row)
{
    if (!GetCheckBoxValues(col, row))
        return;
    const int c = col - IndicatorOffset();
    TField* field = GetColumnField(c);
    const TdaColumn* column = ColumnByIndex(c);
    // A read-only column stops both kinds of toggle; a read-only field stops only the text toggle
    // below, because the "selected" column toggles record selection instead.
    if (!field || (column && column->ReadOnly()))
        return;
    if (IsSelectedCheckBoxColumn(col)) {
        ToggleSelectedColumn();
        return;
    }
    if (field->ReadOnly())
        return;
    TDataSource* source = TdaCustomDBGrid::DataSource();
    // The field is edited only when the source auto-edits or is already editing or inserting, and
    // DataLink()->Edit() must then succeed.
    if (!source || !(source->AutoEdit() || source->State() == dsEdit || source->State() == dsInsert))
        return;
    if (!DataLink()->Edit())
        return;
    // The new text is derived from the cell's shown text and the two check-box values.
    field->SetText(CheckBoxToggledText(GetCellText(c), FCheckedValue, FUncheckedValue));
    InvalidateCell(col, row);
}
