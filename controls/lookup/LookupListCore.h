#pragma once
// TdaLookupListCore: what the lookup list (and the lookup combo's drop-down grid) holds and
// decides without a window: the lookup source and its key and display fields, the values
// held for the chosen record (key, second and third key, display text), the visible row
// that shows them, and the searches that follow a key or a data value into the lookup
// table. The grid that shows the rows (the lookup list's grid engine, or a test's fake)
// answers through ILookupRows.
//
// A list inside a lookup combo (its drop-down grid) works for the combo: the combo's field
// link, data set and edit text take the place of the list's own.
#include "controls/lookup/LookupTypes.h"
#include "platform/StringList.h"
#include "platform/db/DataLink.h"

#include <QPointer>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TField;
class TdaLookupComboCore;
class TdaTable;

// The grid that shows the lookup table's rows, as the list's values need it.
class ILookupRows {
public:
    virtual ~ILookupRows() = default;
    // The grid's link over the lookup source: its record window holds the visible rows and
    // its active record is the grid's current row.
    virtual TDataLink* RowLink() = 0;
    // The grid's window exists (it has been shown once).
    virtual bool RowsCreated() const = 0;
    // Whether the grid (or, in a combo, the combo) is visible.
    virtual bool RowsVisible() const = 0;
    virtual void InvalidateRows() = 0;
    // Columns built again for the current key and display fields.
    virtual void RebuildColumns() {}
};

class TdaLookupListCore {
public:
    explicit TdaLookupListCore(ILookupRows* rows);
    ~TdaLookupListCore();
    TdaLookupListCore(const TdaLookupListCore&) = delete;
    TdaLookupListCore& operator=(const TdaLookupListCore&) = delete;

    // ---- the lookup table -------------------------------------------------------------------
    TDataSource* LookupSource() const { return FLookupSource.get(); }
    TDataSet* LookupTable() const;
    // "Unable to use duplicate DataSource and LookupSource" when the table is the dataset of
    // the (combo's) data source; then the key fields follow it.
    void SetLookupTable(TDataSet* table);
    // The lookup source's link is active (the table is open).
    bool LookupActive() const;
    TdaTable* LookupDaTable() const;
    QString LookupField() const { return FLookupField; }
    // Raises "Field 'X' not found" (X the whole text) when the key field is missing.
    void SetLookupField(const QString& text);
    TStringList& Selected() { return *FSelectedStore; }
    const TStringList& Selected() const { return *FSelectedStore; }
    // The grid that shows the list keeps the Selected lines (its columns follow them).
    void UseSelectedStore(TStringList* store) { FSelectedStore = store ? store : &FSelected; }
    TdaDBLookupListOptions Options() const { return FOptions; }
    void SetOptions(TdaDBLookupListOptions options) { FOptions = options; }
    int TitleRows() const { return (FOptions & loTitles) ? 1 : 0; }
    bool UseTFields = true;

    // ---- the list's own field (a standalone list) -------------------------------------------
    TFieldDataLink& FieldLink() { return FFieldLink; }
    const TFieldDataLink& FieldLink() const { return FFieldLink; }
    TDataSource* DataSource() const { return FFieldLink.DataSource(); }
    // "Unable to use duplicate DataSource and LookupSource" when the source is the lookup
    // source or its dataset is the lookup table.
    void SetDataSource(TDataSource* source);
    // The combo the list serves (its drop-down grid); null for a standalone list.
    TdaLookupComboCore* Combo() const { return FCombo; }
    void SetCombo(TdaLookupComboCore* combo) { FCombo = combo; }
    // The field link the list writes for: the combo's, else its own.
    TFieldDataLink& ActiveFieldLink();

    // ---- resolved fields and held values -------------------------------------------------
    TField* KeyField() const { return FKeyField; }
    TField* SecondKeyField() const { return FSecondKeyField; }
    TField* ThirdKeyField() const { return FThirdKeyField; }
    TField* DisplayField() const { return FDisplayField; }
    int KeyCount() const { return FKeyCount; }
    QString KeyValue;
    QString SecondKeyValue;
    QString ThirdKeyValue;
    QString DisplayText;
    // The visible data row (0-based) showing the held key; -1 none.
    int SelectedRow = -1;
    bool FoundOnLocate = false;
    // Raised while the combo shows its field's value again.
    int Updating = 0;
    // Set by the grid while the mouse selects rows and while a key is being handled.
    bool MouseSelecting = false;
    bool KeyHandling = false;
    // The list's click handler (the combo installs ApplySelection there) and OnClick.
    std::function<void()> ClickHandler;
    TLookupNotifyEvent OnClick;
    QObject* Sender = nullptr;
    bool Loading = false;

    // ---- operations ------------------------------------------------------------------------
    // Resolves the key, second, third and display fields (see the README).
    void RebuildKeyFields(bool raiseOnMissing);
    // Key fields, columns, cleared values and the field's value shown again.
    void LookupLayoutChanged();
    void SetKeyValue(const QString& value);
    void SetDisplayValue(const QString& text);
    void LocateCurrentKey(bool reorder);
    void LocateByDataValue();
    // Whether visible row `row` shows the held key (the current row while the user selects).
    bool IsSelectedValueRow(int row);
    // The grid scrolled by `distance` rows.
    void ScrollRows(int distance);
    // The user chose the current row.
    void SelectCurrentRow();
    // Makes the selected row the lookup table's current record (nothing without one).
    void SelectRowAsActive();
    // Whether the grid may move for a navigation key (consulted before it moves).
    bool KeyMovesSelection(int key);
    // The grid's handling of a key: marked as being handled while KeyMovesSelection and the
    // grid engine's move (`engineMove`, when allowed) run; after Page Up, Page Down, End,
    // Home, Up and Down the rows are repainted and the current row is chosen.
    void NavigationKey(int key, const std::function<void(int key)>& engineMove);
    bool CanModifyValue() const;
    // The field link's value as the key.
    void ShowListFieldValue();
    // The lookup link became active or inactive.
    void LookupLinkActiveChanged();
    // The grid's data changed (a detail lookup table following its master).
    void DetailDataChanged();

    // The lookup table's field named `name` (ignoring case); null.
    TField* LookupFieldNamed(const QString& name) const;

private:
    class TLookupLink;
    void ClearFields();
    QString FieldText(TField* field) const;
    bool ExactKeySearch(const QString& value);
    void CheckDuplicate(TDataSource* source, TDataSet* table) const;

    ILookupRows* FRows;
    std::unique_ptr<TDataSource> FLookupSource;
    std::unique_ptr<TLookupLink> FLookupLink;
    TFieldDataLink FFieldLink;
    TdaLookupComboCore* FCombo = nullptr;
    QString FLookupField;
    TStringList FSelected;
    TStringList* FSelectedStore = &FSelected;
    TdaDBLookupListOptions FOptions = 0;
    TField* FKeyField = nullptr;
    TField* FSecondKeyField = nullptr;
    TField* FThirdKeyField = nullptr;
    TField* FDisplayField = nullptr;
    int FKeyCount = 0;
};
