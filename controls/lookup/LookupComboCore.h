#pragma once
// TdaLookupComboCore: everything the lookup combo decides, without a window. It holds the
// combo's settings and working state, its field data link and its search timer, and runs
// the value operations (showing and writing the field, picking, searching, seeking), the
// drop-down and close-up decisions and the handling of keys, characters, clicks, focus and
// the clipboard. The combo widget (TdaDBCustomLookupCombo) and the tests' fake host answer
// through ILookupComboHost; the values held for the chosen record live in the drop-down
// grid's TdaLookupListCore.
#include "controls/lookup/LookupListCore.h"
#include "controls/lookup/LookupTypes.h"
#include "data/LocateFieldValue.h"
#include "platform/Timers.h"
#include "platform/db/DataLink.h"
#include "platform/widgets/VirtualKeys.h"

#include <QString>
#include <memory>

class IHostGrid;
class TDataSet;
class TDataSource;
class TField;
class TdaTable;

// The edit and the drop-down as the combo's logic sees them.
class ILookupComboHost {
public:
    virtual ~ILookupComboHost() = default;
    // ---- the edit ----
    virtual QString EditText() const = 0;
    // Sets the text as the program does (Modified becomes false).
    virtual void SetEditText(const QString& text) = 0;
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void SetSel(int start, int length) = 0;
    virtual void SelectAll() = 0;
    virtual bool EditModified() const = 0;
    virtual void SetEditModified(bool modified) = 0;
    virtual void SetEditReadOnly(bool readOnly) = 0;
    virtual bool EditFocused() const = 0;
    virtual void FocusEdit() = 0;
    virtual void SetCaretShown(bool shown) = 0;
    virtual void RepaintEdit() = 0;
    virtual bool ControlVisible() const = 0;
    virtual int ControlWidth() const = 0;
    // The grid the combo works in as a cell control; null when none.
    virtual IHostGrid* HostGrid() const { return nullptr; }
    // Whether the left mouse button is down (entering by a click selects nothing).
    virtual bool LeftButtonDown() const { return false; }
    // The button is disabled and enabled again (after a refused drop-down).
    virtual void ResetButton() {}
    // The component the events name as their sender.
    virtual QObject* SenderObject() = 0;
    // ---- the drop-down ----
    virtual TdaLookupListCore& List() = 0;
    virtual bool GridShown() const = 0;
    // Sizes, places and shows the grid for the combo's drop rows (the combo's DropDown has
    // located the key and laid the columns out); may lower DropRows when the table holds
    // fewer records.
    virtual void ShowGrid() = 0;
    virtual void HideGrid() = 0;
    virtual void RepaintGrid() = 0;
    // Columns built again (UseTFields off).
    virtual void RebuildGridColumns() {}
    // A navigation key for the shown grid (it moves the selection).
    virtual void GridKeyDown(int& key, TShiftState shift) = 0;
    // The grid shown while the combo is hidden: the control is shown for the moment.
    virtual void SetControlShownForCloseUp(bool shown) {}
    // As a data grid's cell control: the grid keeps its cell control in place while the
    // combo writes its value with its list open.
    virtual void SetKeepCellControl(bool keep) {}
};

class TdaLookupComboCore {
public:
    explicit TdaLookupComboCore(ILookupComboHost* host);
    virtual ~TdaLookupComboCore();
    // Joins the host's list to this combo (its owner, and ApplySelection as its click
    // handler); the host calls it once both exist.
    void AttachList();
    TdaLookupComboCore(const TdaLookupComboCore&) = delete;
    TdaLookupComboCore& operator=(const TdaLookupComboCore&) = delete;

    // ---- settings ----------------------------------------------------------------------------
    TdaDBLookupComboStyle Style = csDropDown;
    int DropDownCount = 8;
    int DropDownWidth = 0;
    TAlignment DropDownAlignment = taLeftJustify;
    bool AutoDropDown = false;
    TdaSeqSearchOptions SeqSearchOptions = ssoEnabled;
    bool OrderByDisplay = true;
    bool AllowClearKey = false;
    bool ShowMatchText = false;
    bool AutoSelect = true;
    // The search timer's delay (333 ms).
    int SearchDelay() const;
    void SetSearchDelay(int milliseconds);
    ITimer& SearchTimer() { return *FSearchTimer; }

    TDataSource* DataSource() const { return FFieldLink.DataSource(); }
    // "Unable to use duplicate DataSource and LookupSource" when the source's dataset is the
    // lookup table.
    void SetDataSource(TDataSource* source);
    QString DataField() const { return FFieldLink.FieldName(); }
    void SetDataField(const QString& name);
    TField* Field() const { return FFieldLink.Field(); }
    TDataSet* DataSet() const;
    TFieldDataLink& FieldLink() { return FFieldLink; }
    bool ReadOnly() const { return FFieldLink.ReadOnly(); }
    void SetReadOnly(bool on);
    TDataSet* LookupTable() const;
    void SetLookupTable(TDataSet* table);
    QString LookupField() const;
    void SetLookupField(const QString& text);
    TdaLookupListCore& List() { return FHost->List(); }
    const TdaLookupListCore& List() const { return FHost->List(); }

    // ---- events ------------------------------------------------------------------------------
    TLookupNotifyEvent OnDropDown;
    TNotifyCloseUpEvent OnCloseUp;
    TNotInListEvent OnNotInList;
    TLookupNotifyEvent OnClick;
    TLookupNotifyEvent OnChange;

    // ---- accessors -----------------------------------------------------------------------
    QString GetLookupValue() const;
    void SetLookupValue(const QString& value);
    void RefreshDisplay();
    QString GetKeyValue() const;
    QString GetEditText() const;
    QString GetSecondKeyValue();
    QString GetThirdKeyValue();
    void SetDisplayText(const QString& text);

    // ---- predicates ----------------------------------------------------------------------
    bool IsTextEditable() const;
    bool ClickEditsText() const;
    bool IsLookupDataField() const;
    bool UsesLookupLinks() const;
    bool CanEditValue() const;
    bool IsDetailLookupTable() const;
    bool UsesSequentialSearch() const;
    // Derived dialogs answer true to have the second and third key fields copied on every
    // update.
    virtual bool CopiesKeyFieldsAlways() const { return false; }

    // ---- value operations ----------------------------------------------------------------
    void ShowFieldValue();
    void WriteFieldValue();
    bool WriteLinkedKeys();
    void ApplySelection();
    void TakeGridSelection();
    void IncrementalSearch();
    int IndexOfSearchField() const;
    bool FindLookupValue(const QString& value, const QString& fieldName, TdaLocateMatchType matchType,
                         bool caseSensitive);
    bool SeekLookupValue(const QString& value, const QString& fieldName, TdaLocateMatchType matchType);
    void PrepareLookupOrder(bool forSearch);
    void SyncReadOnly();
    void LinkActiveChanged();

    // ---- drop-down and close-up ----------------------------------------------------------
    void DropDown();
    void CloseUp(bool accept);
    // Whether the shown grid shrinks to the records the table holds (DropDown step).
    bool ShrinksToRecords() const;
    int DropRows = 0;

    // ---- input ---------------------------------------------------------------------------
    // The form's dialog keys (Tab, Enter, Esc) before KeyDown: true when the key is kept
    // from the form (it still goes on to KeyDown and KeyPress).
    bool DialogKey(int key, TShiftState shift);
    // Whether the combo keeps the key from its window now (Tab, Enter, Esc while shown).
    bool WantsKey(int key, TShiftState shift) const;
    void KeyDown(int& key, TShiftState shift);
    void KeyPress(QChar& key);
    void KeyUp(int& key, TShiftState shift);
    // The text changed (typed or set).
    void Change();
    // A left press or double click on the edit (before the platform's handling); answers
    // whether the press toggled the list (the edit then does not take it).
    bool MouseDown();
    // A press outside the open list (the mouse hook's cancel mode). `own`: the press was on
    // the combo, its button or its grid.
    void CancelMode(bool own);
    // The button was pressed (with the list closed or open).
    void ButtonClick();
    void KillFocus();
    void DoEnter();
    void CMEnter();
    // Writes the record through the link; re-raises after selecting all when it fails.
    void CMExit();
    // Whether the clipboard's paste and cut may go ahead (they put the field into edit).
    bool BeforePaste();
    void AfterPaste();
    bool BeforeCut();

    // ---- working state -------------------------------------------------------------------
    bool Found = true;
    QString LastSearchText;
    QString TypedText;
    QString EntryText;
    QString EntryKey;
    QString SearchField;
    bool Typing = false;
    bool Closing = false;
    bool InCloseUp = false;
    bool Writing = false;
    bool InternalChange = false;
    // The field is shown again (ShowFieldValue) at this moment.
    bool ShowingField = false;

    // Puts the field into edit (the link's Edit when the text is editable or the list open).
    void StartFieldEdit();

protected:
    ILookupComboHost* FHost;

private:
    void RevertToEntry();
    bool HasBoundDataSet() const;
    bool CloseUpShown(bool accept);
    void CloseUpHidden();
    void AddDisplayFieldLine();
    // A write that failed at close-up: entry values back, then the error shown.
    void WriteFailed(const std::exception& e, const QString& entryText, const QString& entryKey);
    bool InHostGridHidden() const;
    void NotifyCloseUp(bool taken);

    // The dataset's Locate of one value in one field (a text column is read directly).
    bool LocateIn(TDataSet* table, const QString& fieldName, const QString& value, bool caseInsensitive, bool partial);

    TFieldDataLink FFieldLink;
    std::unique_ptr<ITimer> FSearchTimer;
    // Where the last search for a beginning found its record.
    struct TPrefixAnchor {
        const TDataSet* Table = nullptr;
        const TField* Field = nullptr;
        QString Text;
        bool CaseInsensitive = false;
        int Pos = -1;
        int ViewCount = 0;
    } FPrefixAnchor;
};
