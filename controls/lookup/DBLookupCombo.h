#pragma once
// TdaDBCustomLookupCombo / TdaDBLookupCombo: a one-line edit with an arrow button that shows
// a value taken from a lookup table. The user types into it (incremental search, optional
// completion, optional drop-down on typing) or drops down a grid of the lookup table's rows
// (TdaPopupGrid in a drop-down window) and picks one; the pick's key is written into the
// bound field, or kept when the combo is unbound. The windows read and set the value with
// GetLookupValue / SetLookupValue.
//
// The behaviour is TdaLookupComboCore's (LookupComboCore.h); this class is the window: the
// edit, the button panel, the drop-down window and its placement, the keys and the mouse
// as the platform delivers them, and painting (also as an image into a grid cell).
#include "controls/lookup/ComboButton.h"
#include "controls/lookup/DBLookupList.h"
#include "controls/lookup/LookupComboCore.h"
#include "data/DataSetInterfaces.h"
#include "platform/widgets/CustomEdit.h"

#include <QPointer>
#include <memory>

class TDropDownWindow;
class TImageList;

class TdaDBCustomLookupCombo : public TCustomEdit, public IDataControl, public ILookupComboHost {
    Q_OBJECT
public:
    explicit TdaDBCustomLookupCombo(QWidget* parent = nullptr);
    ~TdaDBCustomLookupCombo() override;

    TdaLookupComboCore& Core() { return *FCore; }
    const TdaLookupComboCore& Core() const { return *FCore; }
    TdaPopupGrid* Grid() const { return FGrid; }
    TDropDownWindow* DropDownWindow() const { return FDropDown; }
    TdaComboButton* Button() const { return FButton; }
    QWidget* ButtonPanel() const { return FButtonPanel; }

    // ---- binding ----
    TDataSource* DataSource() const override;
    void SetDataSource(TDataSource* Value) override;
    QString DataField() const override;
    void SetDataField(const QString& Value) override;
    TField* Field() const;
    bool ReadOnly() const override;
    void SetReadOnly(bool Value) override;

    // ---- the lookup ----
    TDataSet* LookupTable() const;
    void SetLookupTable(TDataSet* Table);
    QString LookupField() const;
    void SetLookupField(const QString& Value);
    TStringList& Selected();
    void SetSelected(const TStringList& Lines);
    TdaDBLookupListOptions Options() const;
    void SetOptions(TdaDBLookupListOptions Value);
    bool UseTFields() const;
    void SetUseTFields(bool Value);
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* List) { FImageList = List; }

    // ---- settings (kept by the core) ----
    TdaDBLookupComboStyle Style() const { return FCore->Style; }
    void SetStyle(TdaDBLookupComboStyle Value);
    int DropDownCount() const { return FCore->DropDownCount; }
    void SetDropDownCount(int Value) { FCore->DropDownCount = Value; }
    int DropDownWidth() const { return FCore->DropDownWidth; }
    void SetDropDownWidth(int Value) { FCore->DropDownWidth = Value; }
    TAlignment DropDownAlignment() const { return FCore->DropDownAlignment; }
    void SetDropDownAlignment(TAlignment Value) { FCore->DropDownAlignment = Value; }
    bool AutoDropDown() const { return FCore->AutoDropDown; }
    void SetAutoDropDown(bool Value);
    bool ShowButton() const;
    void SetShowButton(bool Value);
    bool ShowMatchText() const { return FCore->ShowMatchText; }
    void SetShowMatchText(bool Value) { FCore->ShowMatchText = Value; }
    bool AllowClearKey() const { return FCore->AllowClearKey; }
    void SetAllowClearKey(bool Value) { FCore->AllowClearKey = Value; }
    bool OrderByDisplay() const { return FCore->OrderByDisplay; }
    void SetOrderByDisplay(bool Value) { FCore->OrderByDisplay = Value; }
    TdaSeqSearchOptions SeqSearchOptions() const { return FCore->SeqSearchOptions; }
    void SetSeqSearchOptions(TdaSeqSearchOptions Value) { FCore->SeqSearchOptions = Value; }

    // ---- events ----
    void SetOnDropDown(TLookupNotifyEvent Handler) { FCore->OnDropDown = std::move(Handler); }
    void SetOnCloseUp(TNotifyCloseUpEvent Handler) { FCore->OnCloseUp = std::move(Handler); }
    void SetOnNotInList(TNotInListEvent Handler) { FCore->OnNotInList = std::move(Handler); }

    // ---- values ----
    QString GetLookupValue() const { return FCore->GetLookupValue(); }
    void SetLookupValue(const QString& Value) { FCore->SetLookupValue(Value); }
    void RefreshDisplay() { FCore->RefreshDisplay(); }
    QString GetKeyValue() const { return FCore->GetKeyValue(); }
    QString GetEditText() const { return Text(); }
    QString GetSecondKeyValue() { return FCore->GetSecondKeyValue(); }
    QString GetThirdKeyValue() { return FCore->GetThirdKeyValue(); }
    void SetDisplayText(const QString& Value) { FCore->SetDisplayText(Value); }
    void DropDown() { FCore->DropDown(); }
    void CloseUp(bool Accept) { FCore->CloseUp(Accept); }

    // ---- painting ----
    // Draws the button's arrow; true when it painted (the button then paints nothing).
    virtual bool PaintButton(QPainter& Canvas, const QRect& Rect, int ButtonState);
    virtual QPixmap GetButtonGlyph() const;
    // Paints the combo as an image into a grid cell: the bound field's display text (looked
    // up through the display field when it differs from the key field).
    virtual void PaintCopy(QPainter& Canvas, const QRect& Rect);

    // ILookupComboHost (the logic's view of this window).
    QString EditText() const override { return Text(); }
    void SetEditText(const QString& Text) override;
    int SelStart() const override { return TCustomEdit::SelStart(); }
    int SelLength() const override { return TCustomEdit::SelLength(); }
    void SetSel(int Start, int Length) override { TCustomEdit::SetSel(Start, Length); }
    void SelectAll() override { TCustomEdit::SelectAll(); }
    bool EditModified() const override { return Modified(); }
    void SetEditModified(bool Value) override { SetModified(Value); }
    void SetEditReadOnly(bool Value) override { SetWindowReadOnly(Value); }
    bool EditFocused() const override;
    void FocusEdit() override;
    void SetCaretShown(bool Shown) override { SetCaretVisible(Shown); }
    void RepaintEdit() override;
    bool ControlVisible() const override { return isVisible(); }
    int ControlWidth() const override { return width(); }
    IHostGrid* HostGrid() const override;
    bool LeftButtonDown() const override;
    void ResetButton() override;
    QObject* SenderObject() override { return this; }
    TdaLookupListCore& List() override;
    bool GridShown() const override { return FGridShown; }
    void ShowGrid() override;
    void HideGrid() override;
    void RepaintGrid() override;
    void RebuildGridColumns() override;
    void GridKeyDown(int& Key, TShiftState Shift) override;
    void SetKeepCellControl(bool Keep) override;

    // The drop-down's bounds on the screen, as last placed.
    QRect DropDownBounds() const { return FDropDownBounds; }

protected:
    // The platform edit's hooks.
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    void Change() override;
    void WMPaste() override;
    void WMCut() override;
    void CMEnter() override;
    void CMExit() override;
    void DoEnter() override;
    bool PaintSelf(QWidget* widget, QPaintEvent* event) override;
    void Resized() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // Places the drop-down for the combo's drop rows; false when the combo is too narrow.
    bool PlaceDropDown(bool horzBarFromColumns);
    std::vector<struct TDropDownColumnSpec> DropDownColumns() const;
    void LayoutButton();
    int MinimumHeight() const;
    void PaintText(QPainter& Canvas, const QRect& Rect, const QString& Text, bool Copy);

    TdaPopupGrid* FGrid = nullptr;
    TDropDownWindow* FDropDown = nullptr;
    QWidget* FButtonPanel = nullptr;
    TdaComboButton* FButton = nullptr;
    std::unique_ptr<TdaLookupComboCore> FCore;
    QPointer<TImageList> FImageList;
    bool FGridShown = false;
    bool FHiding = false;
    QRect FDropDownBounds;
    QChar FPendingChar;
};

// The lookup combo the windows place.
class TdaDBLookupCombo : public TdaDBCustomLookupCombo {
    Q_OBJECT
public:
    using TdaDBCustomLookupCombo::TdaDBCustomLookupCombo;
};
