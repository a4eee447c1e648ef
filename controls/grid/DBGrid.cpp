/*
 * Adds grid behaviour over TdaCustomDBGrid: it keeps its own count of frozen data columns and
 * turns it into the engine's fixed columns plus the indicator, refuses datasets that are not
 * extended ones, and attaches the cell controls after each binding. Painting first refreshes the
 * selected-row flags, and each drawn cell is first offered to the current cell's control.
 * BeginWriteBack, LinkFieldChanged and EndWriteBack share the write-back flags, so a field change
 * is reported at most once per write-back, and not at all when the text stayed the same.
 */
#include "controls/grid/DBGrid.h"
#include "data/DaDataSource.h"
#include "data/DataSetHelpers.h"
#include "data/DataSetScopes.h"
#include "data/FieldSettingsLists.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"

#include <QScrollBar>

TdaDBGrid::TdaDBGrid(QWidget* parent) : TdaCustomDBGrid(parent) { WatchFocusLeavingGrid(); }

TdaDBGrid::~TdaDBGrid()
{
    disconnect(FFocusWatch);
    // Hands the form's re-parented controls back to their recorded owners while the viewport,
    // their current parent, still exists.
    ReturnBorrowedControls();
}

void TdaDBGrid::SetFixedCols(int count)
{
    // Only the count is stored here; the engine's fixed columns follow in LayoutColumns, which
    // adds IndicatorOffset.
    FFixedColsValue = count;
    LayoutChanged();
}

void TdaDBGrid::SetMemoAttributes(TdaMemoAttributes attributes)
{
    TdaCustomDBGrid::SetMemoAttributes(attributes);
    // The binding runs again once the base has stored the new attributes.
    SetupDataSource();
}

void TdaDBGrid::LinkActive(bool active)
{
    // The range anchor is a bookmark of the earlier binding, so it is dropped on activation and
    // deactivation alike.
    FRangeAnchorSet = false;
    FRangeAnchor.clear();
    TdaCustomDBGrid::LinkActive(active);
    if (active)
        SetupDataSource();
}

TdaDataSource* TdaDBGrid::DataSource() const { return qobject_cast<TdaDataSource*>(TdaCustomDBGrid::DataSource()); }

void TdaDBGrid::SetupDataSource()
{
    TDataSet* ds = DataSet();
    // FSetupRunning guards against re-entry while a setup is already under way.
    if (FSetupRunning || !ds)
        return;
    FSetupRunning = true;
    // The guard object clears the flag on every exit path, including the early return after the
    // information box.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FSetupRunning};
    if (!IsExtendedDataSet(ds)) {
        Services().MessageDlg(QStringLiteral("daGrid must use an RiveRavor compatible TDataSet."),
                              TMsgDlgType::mtInformation, mbOK);
        // The grid lets go of a dataset that is not an extended one.
        SetDataSource(nullptr);
        return;
    }
    {
        // The scope keeps the dataset's controls disabled until this block ends.
        TControlsDisabled disabled(ds);
        // The lookup, link and control-type lines are pruned of fields the dataset lacks only when
        // the settings live in the dataset.
        if (ControlInfoInDataset())
            DropEntriesOfMissingFields(ds, GetLookupFieldsList(ds), GetLookupLinksList(ds), GetControlTypeList(ds));
        // Selected is applied only when no field is calculated; a single calculated field anywhere
        // is enough to skip it.
        bool calculated = false;
        for (int i = 0; i < ds->FieldCount(); ++i)
            calculated |= ds->Fields(i)->Calculated();
        if (Selected().Count() > 0 && !calculated)
            ApplySelected();
    }
    // FControlsAttached is cleared so that AttachCellControls, which returns early once attached,
    // walks the ControlType lines again for the new dataset.
    FSetupRan = true;
    FControlsAttached = false;
    AttachCellControls();
}

void TdaDBGrid::GetFieldControlType(TField* field, QString& kind, QString& params)
{
    TdaCustomDBGrid::GetFieldControlType(field, kind, params);
    // With ecoDisableCustomControls every field reports an empty kind, so no caller of this method
    // sees a control kind.
    if (EditControlOptions() & ecoDisableCustomControls)
        kind.clear();
}

void TdaDBGrid::Paint()
{
    // Row flags are refreshed before the base paints, so IsRowSelected answers for the rows about
    // to be drawn.
    RefreshSelectedRows();
    if (!ShowVertScrollBar())
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TdaCustomDBGrid::Paint();
}

void TdaDBGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    // When the current cell's control lies over it, the cell is neither painted nor bordered.
    if (PlaceCellControl(col, row, rect, state))
        return;
    TdaCustomDBGrid::DrawCell(col, row, rect, state);
    if (DefaultDrawing())
        DrawCellBorders(rect, col, state, row);
}

void TdaDBGrid::LayoutColumns()
{
    TDataSet* ds = DataSet();
    const int io = IndicatorOffset();
    // Example: with an indicator (offset 1) and FixedCols 2, the engine gets 3 fixed columns, but
    // only while a dataset is active and 3 is less than ColCount; columns 0 to 2 then lose their
    // tab stops.
    if (io + FFixedColsValue != TCustomGrid::FixedCols() && ds && ds->Active()) {
        if (FFixedColsValue >= 0 && io + FFixedColsValue < ColCount()) {
            TCustomGrid::SetFixedCols(io + FFixedColsValue);
            for (int c = 0; c < io + FFixedColsValue; ++c)
                SetTabStops(c, false);
        }
    }
    TdaCustomDBGrid::LayoutColumns();
    if (!DataLink()->Active())
        return;
    // After the base layout, each calculated column shown through a control kind, a "selected"
    // check box, a bitmap or an image index gets a tab stop at grid column io + i.
    for (int i = 0; i < DataColumnCount(); ++i) {
        TField* field = GetColumnField(i);
        if (!field || !field->Calculated())
            continue;
        QString kind, params;
        GetFieldControlType(field, kind, params);
        const bool selectedBox = kind == QLatin1String("CheckBox")
                                 && field->FieldName().compare(QLatin1String("selected"), Qt::CaseInsensitive) == 0;
        if (IsControlKindWithControl(kind) || selectedBox || kind == QLatin1String("Bitmap")
            || kind == QLatin1String("ImageIndex"))
            SetTabStops(io + i, true);
    }
}

// Example: with FixedCols 2, grid columns 0 to 2 take the title colour and column 3 onward the
// normal colour.
QColor TdaDBGrid::ColumnColor(int col) const { return col > FFixedColsValue ? Color() : TitleColor(); }

void TdaDBGrid::TopLeftChanged()
{
    // With row select the top row is held at the first data row; FInTopLeft keeps the SetTopRow
    // call from running this branch again.
    if ((Options() & dgRowSelect) && TopRow() != TitleOffset() && !FInTopLeft) {
        FInTopLeft = true;
        SetTopRow(TitleOffset());
        FInTopLeft = false;
    }
    TdaCustomDBGrid::TopLeftChanged();
}

void TdaDBGrid::ColumnMoved(int fromCol, int toCol)
{
    // The control is hidden before the move because it was placed over a cell of the old column
    // order.
    HideCellControl();
    TdaCustomDBGrid::ColumnMoved(fromCol, toCol);
}

// A write-back of the editor's text reports the field's change once, and only when the
// text changed: the dataset also tells of a write that leaves the text as it was, which
// is not a change for OnFieldChanged.
void TdaDBGrid::LinkFieldChanged(TField* field)
{
    // Example: the editor text matched the field text at BeginWriteBack, so FWriteBackUnchanged is
    // set and the dataset's notice is swallowed here.
    if (!(FInWriteBack && FWriteBackUnchanged))
        TdaCustomDBGrid::LinkFieldChanged(field);
    // Set on every notice, swallowed or not, so that EndWriteBack knows the dataset has already
    // spoken.
    FieldWriteReported = true;
}

void TdaDBGrid::BeginWriteBack(TField* field)
{
    // An unchanged text makes FieldWriteReported start true, so EndWriteBack raises nothing; a
    // changed text leaves it false until the dataset gives notice.
    FieldWriteReported = FWriteBackUnchanged = field->Text() == EditText();
    FInWriteBack = true;
}

void TdaDBGrid::EndWriteBack(TField* field, bool written)
{
    FInWriteBack = false;
    // A write that the dataset did not report is reported here, once.
    if (written && !FieldWriteReported)
        FieldChanged(field);
}

// ---- editing ---------------------------------------------------------------------------------------

bool TdaDBGrid::CanEditShow() const
{
    // A cell that a control owns never shows the in-place editor.
    if (!TdaCustomDBGrid::CanEditShow() || CurrentCellHasControl())
        return false;
    // With dgAlwaysShowEditor an unfocused grid opens no new editor, but an editor that is already
    // showing stays.
    if ((Options() & dgAlwaysShowEditor) && !hasFocus() && !EditorShowing())
        return false;
    return true;
}

// The hit test is made 8 pixels left of the press, so a press just right of a column boundary
// picks the column to its left.
void TdaDBGrid::SizingStarted(int X, int Y) { SizingColumn = MouseCoord(X - 8, Y).x(); }

void TdaDBGrid::ColWidthChangedByMouse()
{
    // The column reported is the one recorded at SizingStarted.
    if (OnColWidthChanged)
        OnColWidthChanged(this, SizingColumn);
}
