#pragma once
// TdaDBComboBox: the data-aware combo box. A masked data-aware edit with a drop-down list
// of fixed items; with MapList each line is a display text, a TAB and the stored value, so
// the field holds a code while the user sees its description.
//
// - Showing the field: the stored value's display text (MapList), else the field's text;
//   choosing an item and leaving (or posting) writes the item's stored value.
// - Styles: csDropDown (free text), csSimple (no button, never opens), csDropDownList (text
//   only from the list), and the owner-draw styles (OnDrawItem draws the items and the
//   edit's text).
// - Keys: Alt+Down/Alt+Up open and close, Enter closes accepting, Esc closes without; with
//   the list open the arrows and page keys move it and typed characters select by prefix;
//   ShowMatchText completes the typed text from the items; csDropDownList cycles by first
//   letter and Up/Down; AutoDropDown opens on typing; AllowClearKey clears with Delete or
//   Backspace.
#include "controls/combo/ComboItems.h"
#include "controls/combo/DBCustomCombo.h"
#include "platform/StringList.h"

class TdaPopupListbox;

class TdaDBComboBox : public TdaDBCustomCombo {
    Q_OBJECT
public:
    explicit TdaDBComboBox(QWidget* parent = nullptr);
    ~TdaDBComboBox() override;

    // The lines. Change them through SetItems (which shows the field again) or directly.
    TStringList& Items() { return FItems; }
    const TStringList& Items() const { return FItems; }
    void SetItems(const TStringList& Value);
    int ItemIndex() const;
    void SetItemIndex(int Value);
    bool Sorted() const { return FItems.Sorted(); }
    void SetSorted(bool Value) { FItems.SetSorted(Value); }
    bool MapList() const { return FMapList; }
    void SetMapList(bool Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Value) { FItemHeight = Value; }
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
    bool ShowMatchText() const { return FShowMatchText; }
    void SetShowMatchText(bool Value) { FShowMatchText = Value; }
    bool AllowClearKey() const { return FAllowClearKey; }
    void SetAllowClearKey(bool Value) { FAllowClearKey = Value; }

    std::function<void(QObject* Sender)> OnDropDown;
    std::function<void(TdaDBComboBox* Sender, bool Select)> OnCloseUp;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Display text <-> stored value (MapList), the text's stored value, and showing a value.
    QString ValueToDisplay(const QString& Value) const;
    QString DisplayToValue(const QString& Text) const;
    QString GetStoredValue() const;
    bool MapDisplayText(const QString& Value, QString& Text) const override;
    void SetValue(const QString& Value);

    bool CanEditText() const override;
    bool IsTextStyle() const;
    bool IsOwnerDrawStyle() const { return FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable; }
    bool IsDroppedDown() const override { return FOpen; }
    void CloseUp(bool Accept) override;
    void DropDown() override;
    // What UpdateData writes into the field: the stored value of the text.
    QString GetDisplayText() const override { return GetStoredValue(); }
    void PaintText(QPainter& Canvas, const QRect& Rect, int X, int Y, const QString& Text) override;
    bool ClickEditsText() const override { return IsTextStyle(); }

    // The open list (created at the first drop-down; null before).
    TdaPopupListbox* PopupList() const { return FPopup; }
    // The tick count the open list's type-ahead measures its time window with.
    void SetTickCount(std::function<qint64()> Ticks);

protected:
    void DataChange() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void CMExit() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdaPopupListbox* EnsurePopup();
    // Makes Index the current item as a choice of the user: the field into editing first
    // (nothing happens when it does not go), the item's text, Modified.
    bool ChooseItem(int Index, bool SelectText);
    bool ForwardKeyToList(int& Key, TShiftState Shift);

    TStringList FItems;
    TComboItemIndex FItemSearch;
    int FItemIndex = -1;
    bool FMapList = false;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FDropDownWidth = 0;
    int FItemHeight = 0;
    bool FAutoDropDown = false;
    bool FShowMatchText = false;
    bool FAllowClearKey = false;
    bool FOpen = false;
    bool FFreshDrop = false;
    bool FDroppingByTyping = false;
    QChar FKeyChar;   // the character of the key being dispatched (set before KeyDown)
    TdaPopupListbox* FPopup = nullptr;
    std::function<qint64()> FTickCount;
};
