/*
 * Links the index chooser combo to a table through a data link and keeps its items and selection
 * in step with the table's index definitions. RebuildList gathers the combo's current items, the
 * table's index definitions and the visibility of its fields into a TKeyComboListInput, lets
 * BuildKeyComboList compute the new list, and applies it with signals blocked. The data link calls
 * RebuildList when it becomes active and DataChanged when the dataset changes; DataChanged marks
 * that rebuild as a refresh. When the user activates an item, Change resolves the text with
 * ResolveKeyComboChoice and makes that index active, with FSettingIndex set so the resulting
 * dataset notifications do not rebuild the list mid-switch.
 */
#include "controls/lookupdialog/KeyCombo.h"
#include "controls/grid/DBGrid.h"
#include "data/DataSetHelpers.h"
#include "data/IncrementalSeek.h"
#include "data/SelectedLists.h"
#include "platform/Services.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

void TdaKeyDataLink::ActiveChanged()
{
    // Only activation rebuilds; when the link goes inactive the items stay as they were.
    if (Active())
        FCombo->RebuildList();
}

void TdaKeyDataLink::DataSetChanged() { FCombo->DataChanged(); }

TdaKeyCombo::TdaKeyCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Qt emits activated only for a user choice, so setting the index in code does not reach
    // Change. An exception from Change is shown in an error box instead of leaving the slot.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        try {
            Change();
        } catch (const std::exception& e) {
            Services().ErrorBox(QString::fromUtf8(e.what()));
        }
    });
}

// Detaches from the data source first, so the link stops pointing at the source while the combo is
// being destroyed.
TdaKeyCombo::~TdaKeyCombo() { FDataLink.SetDataSource(nullptr); }

// Null without a dataset or when the dataset is not a TTable; callers treat null as nothing to
// list.
TTable* TdaKeyCombo::Table() const { return qobject_cast<TTable*>(FDataLink.DataSet()); }

void TdaKeyCombo::SetDataSource(TDataSource* Source)
{
    // A source with no dataset yet is accepted, so the table check only applies once a dataset is
    // attached.
    if (Source && Source->DataSet() && !qobject_cast<TTable*>(Source->DataSet())) {
        Services().MessageDlg(QStringLiteral("DataSource must point to a dataset containing index information."),
                              TMsgDlgType::mtWarning, mbOK);
        return;
    }
    FDataLink.SetDataSource(Source);
    if (FDataLink.Active())
        RebuildList();
}

void TdaKeyCombo::SetShowAllIndexes(bool Value)
{
    FShowAllIndexes = Value;
    // RebuildList returns on its own when no table is attached, so a source without one is
    // harmless here.
    if (DataSource())
        RebuildList();
}

// Items and ItemIndex describe the combo as it stands, so BuildKeyComboList can keep them on a
// refresh; without a table only those and the flags are filled.
TKeyComboListInput TdaKeyCombo::ListInput(TdaDBGrid* Grid) const
{
    TKeyComboListInput in;
    TTable* t = Table();
    in.ShowAllIndexes = FShowAllIndexes;
    in.PrimaryKeyName = PrimaryKeyName;
    in.Refreshing = FRefreshing;
    for (int i = 0; i < count(); ++i)
        in.Items << itemText(i);
    in.ItemIndex = currentIndex();
    if (!t)
        return in;
    for (const TIndexDef& d : t->IndexDefs())
        in.Indexes.push_back({d.Name, d.Fields, bool(d.Options & ixDescending), bool(d.Options & ixCaseInsensitive)});
    for (int i = 0; i < t->FieldCount(); ++i) {
        const TField* f = t->Fields(i);
        int line = -1;
        // With a grid, a field counts as shown only when FindSelectedLine finds its name among the
        // grid's Selected lines; the line number itself is not used.
        const bool visible = Grid ? FindSelectedLine(&Grid->Selected(), f->FieldName(), line) : f->Visible();
        in.Fields.push_back({f->FieldName(), f->DisplayLabel(), visible});
    }
    in.IndexName = t->IndexName();
    in.IndexFieldNames = t->IndexFieldNames();
    in.HasMasterSource = t->MasterSource() != nullptr;
    return in;
}

void TdaKeyCombo::RebuildList(TdaDBGrid* Grid)
{
    TTable* t = Table();
    if (!t)
        return;
    if (IsTableWithQuery(t)) {
        Services().MessageDlg(QStringLiteral("TdaKeyCombo: DataSet cannot be a TdaTable using a Query."),
                              TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // A refresh (set by DataChanged) skips re-reading the index definitions; FRefreshing is
    // cleared right after the input is built, so it affects only this one rebuild.
    if (!FRefreshing)
        t->UpdateIndexDefs();
    const TKeyComboList list = BuildKeyComboList(ListInput(Grid));
    FRefreshing = false;
    QStringList now;
    for (int i = 0; i < count(); ++i)
        now << itemText(i);
    // Blocks currentIndexChanged and similar signals while the items are replaced and the index
    // set.
    const QSignalBlocker block(this);
    // The items are cleared and refilled only when they differ, so an unchanged list is left
    // alone.
    if (now != list.Items) {
        clear();
        addItems(list.Items);
    }
    if (currentIndex() != list.ItemIndex)
        setCurrentIndex(list.ItemIndex);
}

void TdaKeyCombo::DataChanged()
{
    // Skipped while Change is switching the index, without a source, and whenever the dataset is
    // not browsing (for example while a record is being edited).
    if (FSettingIndex || !DataSource() || DataSource()->State() != dsBrowse)
        return;
    FRefreshing = true;
    RebuildList();
}

void TdaKeyCombo::Change()
{
    TTable* t = Table();
    if (!t) {
        if (FDataLink.DataSet())
            Services().MessageDlg(QStringLiteral("TdaKeyCombo: Virtual DataSet does not have index information available."),
                                  TMsgDlgType::mtWarning, mbOK);
        return;
    }
    if (IsTableWithQuery(t)) {
        Services().MessageDlg(QStringLiteral("TdaKeyCombo: DataSet cannot be a TdaTable using a Query."),
                              TMsgDlgType::mtWarning, mbOK);
        return;
    }
    const QString chosen = currentText();
    t->UpdateIndexDefs();
    // ListInput(nullptr) takes each field's own Visible, not a grid's lines, when matching the
    // chosen text.
    const TKeyComboChoice choice = ResolveKeyComboChoice(ListInput(nullptr), chosen);
    if (choice.Found) {
        // The TReset guard clears FSettingIndex on leaving the block, even when SetIndexName or
        // SwitchToIndexDef throws.
        FSettingIndex = true;
        struct TReset {
            bool& Flag;
            ~TReset() { Flag = false; }
        } reset{FSettingIndex};
        if (choice.ByName)
            t->SetIndexName(choice.IndexName);
        else
            SwitchToIndexDef(t, t->IndexDefs()[size_t(choice.IndexPosition)]);
    }
    // Puts the selection back on the item with the chosen text; if no item has it, findText gives
    // -1 and the selection is cleared.
    const int at = findText(chosen);
    if (at != currentIndex()) {
        const QSignalBlocker block(this);
        setCurrentIndex(at);
    }
}

void TdaKeyCombo::showPopup()
{
    // FDroppedDown is true from just before the popup opens until after it closes; the form reads
    // it to refuse closing and to decide focus.
    FDroppedDown = true;
    QComboBox::showPopup();
}

void TdaKeyCombo::hidePopup()
{
    QComboBox::hidePopup();
    FDroppedDown = false;
}
