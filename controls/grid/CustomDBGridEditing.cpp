// The data grid's editing and keys: the in-place editor's hooks, moving between cells and
// records (Tab wraps to the next record and appends at the end), the key map, and leaving
// the grid.
#include "controls/grid/CustomDBGrid.h"
#include "controls/grid/DaInplaceEdit.h"
#include "controls/grid/GridEditRules.h"
#include "controls/grid/GridKeyMap.h"
#include "data/FieldSettingsLists.h"
#include "data/Intl.h"
#include "platform/Command.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QFocusEvent>

namespace {
// Puts a flag back to `value` when the scope ends, also when an exception passes.
struct TFlagReset {
    // Connects the grid to its in-place editor and the keyboard. The editor reads field text
    // through the data link, and CanEditModify puts the dataset into edit only after
    // EditModifyAllowed agrees. Moving between columns goes through SelectColumn: it checks a
    // masked editor, runs the column-exit hook and refocuses. MoveField asks PlanMoveField for a
    // Tab move and, when the plan crosses a record, calls NextRow or PriorRow, which may append a
    // record at the end. KeyDown turns a key into a TGridKeyAction through GridKeyAction, and
    // RunGridKey carries it out; losing the focus reaches DoExit through FExit.
    bool& Flag;
    bool Value;
    ~TFlagReset() { Flag = Value; }
};
}

// ---- the editor and its hooks ------------------------------------------------------------------

TInplaceEdit* TdaCustomDBGrid::CreateEditor()
{
    auto* editor = new TdaInplaceEdit(this);
    editor->SetWordWrap(FOptions & dgWordWrap);
    return editor;
}

// Null when there is no editor yet or the editor is not a TdaInplaceEdit, since qobject_cast
// returns null on a type mismatch; callers check for that.
TdaInplaceEdit* TdaCustomDBGrid::InplaceEdit() const { return qobject_cast<TdaInplaceEdit*>(InplaceEditor()); }

QString TdaCustomDBGrid::GetEditText(int col, int row)
{
    QString text;
    // col counts the indicator column, so subtracting FIndicatorOffset gives the data column: with
    // an indicator, grid column 1 is data column 0. Without an active link or a field, the text
    // stays empty.
    if (FDataLink->Active())
        if (TField* field = GetColumnField(col - FIndicatorOffset))
            text = field->Text();
    // The shown text is kept in FEditText, the same slot SetEditText overwrites as the user types.
    FEditText = text;
    return text;
}

// Row and column are ignored; the typed text is only kept in FEditText and is not written to the
// field here.
void TdaCustomDBGrid::SetEditText(int, int, const QString& value) { FEditText = value; }

QString TdaCustomDBGrid::GetEditMask(int col, int)
{
    // No mask when the link is inactive or the column has no field.
    TField* field = FDataLink->Active() ? GetColumnField(col - FIndicatorOffset) : nullptr;
    return field ? field->EditMask() : QString();
}

int TdaCustomDBGrid::GetEditLimit()
{
    TField* field = FDataLink->Active() ? SelectedField() : nullptr;
    // Only string fields limit the length, to their Size: a string field of Size 30 gives 30,
    // while an integer field or no field gives 0.
    return field && field->DataType() == ftString ? field->Size() : 0;
}

// The editor is held back while a layout runs (FLayoutDepth above zero), so it does not appear
// over columns being rebuilt.
bool TdaCustomDBGrid::CanEditShow() const { return FLayoutDepth == 0 && TCustomGrid::CanEditShow(); }

bool TdaCustomDBGrid::CanEditModify()
{
    TDataSet* ds = DataSet();
    TDataSource* source = DataSource();
    TField* field = FDataLink->Active() ? SelectedField() : nullptr;
    // Every fact the edit rule needs is gathered here, and EditModifyAllowed alone decides; the
    // dataset is touched only after it agrees.
    TEditModifyFacts f;
    f.HasDataSet = source && ds;
    f.AllowInsert = FKeyOptions & dgAllowInsert;
    // An active dataset at both Bof and Eof holds no records.
    f.DataSetEmpty = ds && ds->Active() && ds->Bof() && ds->Eof();
    f.SourceBrowsing = source && source->State() == dsBrowse;
    f.GridReadOnly = FReadOnly;
    f.LinkActive = FDataLink->Active();
    f.LinkReadOnly = FDataLink->ReadOnly();
    f.HasColumns = DataColumnCount() > 0;
    f.HasField = field != nullptr;
    if (field) {
        f.FieldCanModify = field->CanModify();
        f.FieldCalculated = field->Calculated();
        f.FieldReadOnly = field->ReadOnly();
        // The column is looked up only when a field exists, by the data index of the current grid
        // column.
        f.ColumnReadOnly = ColumnByIndex(Col() - FIndicatorOffset)->ReadOnly();
    }
    f.EditCalculated = FEditCalculated;
    if (!EditModifyAllowed(f))
        return false;
    // Edit is requested but not assumed to succeed: MarkModified runs and true is returned only if
    // the link is in edit state afterwards.
    FDataLink->Edit();
    if (FDataLink->Editing())
        FDataLink->MarkModified();
    return FDataLink->Editing();
}

bool TdaCustomDBGrid::CanEditAcceptKey(QChar key)
{
    // Without an active link, data columns or a selected field no key is accepted; otherwise the
    // field judges each character.
    TField* field = FDataLink->Active() && DataColumnCount() > 0 ? SelectedField() : nullptr;
    return field && field->IsValidChar(key);
}

// Keys from the in-place editor reach the same OnKeyDown handler as keys on the grid, which may
// change Key through the reference.
void TdaCustomDBGrid::EditorKeyEvent(int& Key, TShiftState Shift) { FireOnKeyDown(Key, Shift); }

void TdaCustomDBGrid::FireOnKeyDown(int& Key, TShiftState Shift)
{
    if (OnKeyDown)
        OnKeyDown(this, Key, Shift);
}

bool TdaCustomDBGrid::TakeFocus()
{
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    // Focus is requested only when the grid is visible and enabled; the result reports whether the
    // grid holds focus afterwards, so a refused request gives false.
    return hasFocus();
}

// SelectColumn and focusInEvent use this to decide against showing the in-place editor on such
// cells.
bool TdaCustomDBGrid::CurrentCellHasControl() const { return UsesCellControl() || IsMemoCell(Col()); }

// ---- columns and records -----------------------------------------------------------------------

void TdaCustomDBGrid::SelectColumn(int index)
{
    // A masked cell whose changed text fails its picture keeps the column.
    TdaInplaceEdit* editor = InplaceEdit();
    if (editor && editor->HasMask() && FDataLink->Modified() && !editor->CheckText(editor->Text())
        && !editor->Picture()->AllowInvalidExit()) {
        // The editor regains focus with its text selected so it can be retyped, and the link stays
        // marked modified so the text is kept; without an invalid-value handler the move ends in a
        // beep and EInvalidOperation, with one the handler runs and the column stays.
        editor->SelectAll();
        if (editor->isVisible())
            editor->EditWidget()->setFocus(Qt::OtherFocusReason);
        FDataLink->MarkModified();
        TDataSet* ds = DataSet();
        const TdaInvalidValueEvent handler = GetOnInvalidValueEvent(ds);
        if (!handler) {
            Services().Beep();
            throw EInvalidOperation(QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
        }
        handler(ds, SelectedField());
        return;
    }
    // Pending editor text goes to the current field before the column changes, so it lands on the
    // field it was typed for.
    UpdateData();
    const int count = DataColumnCount();
    if (count == 0)
        return;
    const int firstNonFixed = std::max(0, TCustomGrid::FixedCols() - FIndicatorOffset);
    // The index is clamped to 0..count-1, then raised to the first non-frozen column: with 5 data
    // columns, an indicator and 2 fixed grid columns, firstNonFixed is 1, index -3 becomes 0 then
    // 1, and index 9 becomes 4.
    index = std::max(std::clamp(index, 0, count - 1), std::min(firstNonFixed, count - 1));
    // Selecting the column already current does nothing, not even the exit hook.
    if (index + FIndicatorOffset == Col())
        return;
    // FInColExit stops re-entry: a SelectColumn called from inside DoColExit skips the hook, and
    // the reset clears the flag even if the hook throws.
    if (!FInColExit) {
        FInColExit = true;
        TFlagReset reset{FInColExit, false};
        const int before = Col();
        DoColExit();
        // If the hook moved the current column, its move stands and this one is dropped.
        if (Col() != before)
            return;
    }
    HideEditor();
    // With dgAlwaysShowEditor the editor is reopened on the new column, except during a
    // record-crossing Tab move, with cell controls, or on a memo column.
    if (!FTabMoveActive && (FOptions & dgAlwaysShowEditor) && !UsesCellControl()) {
        HideCellControl();
        if (!IsMemoCell(index + FIndicatorOffset))
            ShowEditor();
    }
    FocusCell(index + FIndicatorOffset, Row(), true, true);
    ColEnter();
}

void TdaCustomDBGrid::MoveField(bool forward)
{
    const int count = DataColumnCount();
    if (count == 0)
        return;
    // Frozen columns are never entered, whatever their tab stops say.
    const int firstNonFixed = std::max(0, TCustomGrid::FixedCols() - FIndicatorOffset);
    // One flag per data column; frozen columns stay false, so the plan cannot land on them.
    std::vector<bool> stops(size_t(count), false);
    for (int i = firstNonFixed; i < count; ++i)
        stops[size_t(i)] = TabStops(i + FIndicatorOffset);
    // The plan works in data indexes: CrossRecords above zero steps to the next record and below
    // zero to the previous one, TabMoveActive says whether that step counts as a Tab move, and a
    // negative Target selects no column.
    const TMoveFieldPlan plan = PlanMoveField(Col() - FIndicatorOffset, forward, stops, firstNonFixed);
    // FTabMoveActive returns to false at scope end, also when NextRow or PriorRow throws.
    TFlagReset reset{FTabMoveActive, false};
    if (plan.CrossRecords != 0) {
        HideCellControl();
        if (plan.TabMoveActive)
            FTabMoveActive = true;
        if (plan.CrossRecords > 0)
            NextRow();
        else
            PriorRow();
    }
    // Cleared before SelectColumn so the target column may show the editor again.
    FTabMoveActive = false;
    if (plan.Target >= 0)
        SelectColumn(plan.Target);
}

void TdaCustomDBGrid::NextRow()
{
    TDataSet* ds = DataSet();
    if (!ds || !FDataLink->Active())
        return;
    TdaGridDataLink* link = FDataLink.get();
    if (ds->State() == dsInsert && !ds->Modified() && !link->Modified()) {
        // An untouched new record: at the end it stays; elsewhere it goes.
        if (ds->Eof())
            return;
        ds->Cancel();
    } else if (ds->Eof()) {
        // With Eof set while the link's active record is not its last buffered row and no insert
        // is open, the step uses MoveBy(1) instead of Next.
        if (link->ActiveRecord() >= 0 && link->ActiveRecord() < link->RecordCount() - 1 && ds->State() != dsInsert)
            ds->MoveBy(1);
        else
            ds->Next();
    } else {
        ds->Next();
    }
    // Stepping past the last record appends a new one, but only when the dataset can be modified,
    // the grid is not read-only and both dgEditing and dgAllowInsert are set; the cell control is
    // hidden first.
    if (ds->Eof() && ds->CanModify() && !FReadOnly && (FOptions & dgEditing) && (FKeyOptions & dgAllowInsert)) {
        HideCellControl();
        ds->Append();
    }
}

void TdaCustomDBGrid::PriorRow()
{
    TDataSet* ds = DataSet();
    if (!ds || !FDataLink->Active())
        return;
    TdaGridDataLink* link = FDataLink.get();
    // An untouched new record at the end is cancelled in place of the step; no Prior follows it.
    if (ds->State() == dsInsert && !ds->Modified() && ds->Eof() && !link->Modified())
        ds->Cancel();
    else if (ds->Bof() && link->ActiveRecord() > 0)
        ds->MoveBy(-1);
    else
        ds->Prior();
}

// ---- keys --------------------------------------------------------------------------------------

bool TdaCustomDBGrid::WantsKey(int Key, TShiftState Shift)
{
    // Tab is claimed only with dgTabs; otherwise the key is left for focus navigation.
    if (Key == VK_TAB)
        return (FOptions & dgTabs) != 0;
    return TCustomGrid::WantsKey(Key, Shift);
}

void TdaCustomDBGrid::KeyDown(int& Key, TShiftState Shift)
{
    // The user's handler runs first and can consume the key by setting it to 0.
    FireOnKeyDown(Key, Shift);
    // Tab belongs to the grid only with dgTabs; otherwise it moves the focus on.
    if (Key == 0 || !FDataLink->Active() || (Key == VK_TAB && !(FOptions & dgTabs)))
        return;
    TDataSet* ds = DataSet();
    TField* field = SelectedField();
    TGridKeyFacts f;
    f.Options = FOptions;
    f.KeyOptions = FKeyOptions;
    f.ReadOnly = FReadOnly;
    f.CanModify = ds && ds->CanModify();
    f.FieldCount = ds ? ds->FieldCount() : 0;
    f.HasField = field != nullptr;
    f.FieldIsBlob = field && field->IsBlob();
    f.UsesCellControl = UsesCellControl();
    // The key map decides from these facts alone; None leaves Key untouched so it passes on.
    const TGridKeyAction action = GridKeyAction(Key, Shift, f);
    if (action == TGridKeyAction::None)
        return;
    // Taken: also when what it does fails (the error ends at the key's event).
    Key = 0;
    RunGridKey(action);
}

void TdaCustomDBGrid::RunGridKey(TGridKeyAction action)
{
    TDataSet* ds = DataSet();
    TdaGridDataLink* link = FDataLink.get();
    if (!ds)
        return;
    using A = TGridKeyAction;
    switch (action) {
    case A::None:
    case A::Swallow: break;
    // Moving by minus the active record's index reaches the first buffered row: active record 3
    // moves by -3.
    case A::FirstVisibleRecord: ds->MoveBy(-link->ActiveRecord()); break;
    // With 10 buffered rows and active record 3 the move is 10 - 3 - 1 = 6, reaching row 9.
    case A::LastVisibleRecord: ds->MoveBy(link->BufferCount() - link->ActiveRecord() - 1); break;
    case A::FirstRecord: ds->First(); break;
    case A::LastRecord: ds->Last(); break;
    case A::FirstColumn: SelectColumn(0); break;
    // The index comes from the dataset's FieldCount; SelectColumn clamps it to the data columns
    // shown.
    case A::LastColumn: SelectColumn(ds->FieldCount() - 1); break;
    case A::DeleteRecordAsk:
        // Cancel in the confirmation keeps the record; OK falls through to the plain delete.
        if (Services().MessageDlg(GlobalIntl()->Navigator()->ConfirmDeleteMessage, TMsgDlgType::mtConfirmation,
                                  mbOK | mbCancel)
            == mrCancel)
            break;
        [[fallthrough]];
    case A::DeleteRecord:
        ds->Delete();
        HideEditor();
        break;
    case A::MoveFieldForward: MoveField(true); break;
    case A::MoveFieldBackward: MoveField(false); break;
    case A::Reset:
        // After the link is reset the editor closes, unless dgAlwaysShowEditor keeps it open; then
        // its text is checked again when an OnCheckValue handler exists.
        link->Reset();
        if (!(FOptions & dgAlwaysShowEditor))
            HideEditor();
        else if (OnCheckValue)
            if (TdaInplaceEdit* editor = InplaceEdit())
                editor->CheckText(editor->Text());
        break;
    // Page moves go by the number of visible rows.
    case A::PageUp: ds->MoveBy(-VisibleRowCount()); break;
    case A::PageDown: ds->MoveBy(VisibleRowCount()); break;
    // Column steps go through SelectColumn, whose clamping keeps a step past either end on the
    // edge column.
    case A::PriorColumn: SelectColumn(Col() - FIndicatorOffset - 1); break;
    case A::NextColumn: SelectColumn(Col() - FIndicatorOffset + 1); break;
    case A::PriorRow: PriorRow(); break;
    case A::NextRow: NextRow(); break;
    case A::InsertRecord: ds->Insert(); break;
    case A::ShowEditor: ShowEditor(); break;
    }
}

void TdaCustomDBGrid::KeyPress(QChar& Key)
{
    // With dgEnterToTab, Enter (13) becomes Tab (9) first, so the Enter check below no longer
    // matches and nothing is written here.
    if (Key.unicode() == 13 && (FKeyOptions & dgEnterToTab))
        Key = QChar(9);
    // Without an always-shown editor, Enter writes the editor text into the field.
    if (Key.unicode() == 13 && !(FOptions & dgAlwaysShowEditor))
        UpdateData();
    TCustomGrid::KeyPress(Key);
}

// ---- leaving the grid --------------------------------------------------------------------------

void TdaCustomDBGrid::DoExit()
{
    // Nothing is saved while the grid is destroyed or the link is inactive.
    if (FDestroying || !FDataLink->Active())
        return;
    TDataSet* ds = DataSet();
    // With dgCancelOnExit an insert that neither the dataset nor the link marked modified is
    // cancelled if CanCancelOnExit agrees; in every other case pending text is written back.
    if ((FOptions & dgCancelOnExit) && ds && ds->State() == dsInsert && !ds->Modified() && !FDataLink->Modified()
        && CanCancelOnExit())
        ds->Cancel();
    else
        UpdateData();
}

void TdaCustomDBGrid::focusOutEvent(QFocusEvent* event)
{
    TCustomGrid::focusOutEvent(event);
    // The base handling runs first; only focus changes FExit.IsExit accepts lead to DoExit through
    // FExit.Run.
    if (!FDestroying && FExit.IsExit(*event))
        FExit.Run([this] { DoExit(); });
}

void TdaCustomDBGrid::focusInEvent(QFocusEvent* event)
{
    TCustomGrid::focusInEvent(event);
    FExit.ConsumeReturn();
    // With dgAlwaysShowEditor the editor reopens on focus, except during a record-crossing Tab
    // move or on a cell with its own control; RunCommand wraps the call.
    if (!FDestroying && (FOptions & dgAlwaysShowEditor) && !FTabMoveActive && !CurrentCellHasControl())
        RunCommand([this] { ShowEditor(); });
}

void TdaCustomDBGrid::EditorExited()
{
    // Leaving from the editor takes the same path as the grid losing focus.
    if (!FDestroying)
        FExit.Run([this] { DoExit(); });
}
