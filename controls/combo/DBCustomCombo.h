#pragma once
// TdaDBCustomCombo: the masked data-aware edit as a combo. A button panel at the right edge
// inside the edit holds the combo button (an ellipsis or a drop-down arrow); the button, a
// click on the edit (when ClickEditsText is false), Alt+Up/Alt+Down drop the combo down and
// close it, Enter and Esc close it (Enter accepting). The combo shows no list itself:
// descendants supply it through DropDown, CloseUp and IsDroppedDown; here DropDown only
// fires the button event, with the field put into editing first.
#include "controls/combo/ComboTypes.h"
#include "controls/edits/DBCustomEdit.h"
#include "controls/navigator/SpeedButton.h"

#include <QPixmap>
#include <functional>

class TdaDBCustomCombo;

// The combo's button: a speed button whose face the combo paints (DrawButton); only when the
// combo leaves it does the speed button paint itself.
class TdaComboDlgButton : public TdaSpeedButton {
    Q_OBJECT
public:
    TdaComboDlgButton(TdaDBCustomCombo* Combo, QWidget* Parent);
    // 0 up, 1 hot, 2 down.
    int ButtonState() const;
    void SetGlyph(const QPixmap& Glyph);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TdaDBCustomCombo* FCombo;
    QPixmap FGlyph;
};

class TdaDBCustomCombo : public TdaDBCustomEdit, public TComboBoxStyles {
    Q_OBJECT
public:
    explicit TdaDBCustomCombo(QWidget* parent = nullptr);
    ~TdaDBCustomCombo() override;

    void Loaded() override;
    void SetEditRect() override;
    bool CanEditText() const override { return true; }
    bool GetShowButton() const override;
    void SetShowButton(bool Value) override;
    // The panel's width / its left edge - 1 (edit-window coordinates).
    int GetButtonWidth() const override;
    int GetTextRight() const override;

    TdaComboButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TdaComboButtonStyle Value);
    virtual QPixmap GetButtonGlyph() const { return QPixmap(); }
    // Paints the button's face; clearing DefaultPaint keeps the speed button from painting.
    virtual void DrawButton(QPainter& Canvas, const QRect& Rect, int ButtonState, unsigned ControlState,
                            bool& DefaultPaint);
    // True: a click in the text goes to the text; false: a click anywhere toggles the list.
    virtual bool ClickEditsText() const { return true; }
    virtual bool IsDroppedDown() const { return FDroppedDown; }
    virtual void CloseUp(bool Accept);
    virtual void DropDown();
    // Places the panel and its button at the right edge, then the formatting rectangle.
    void PositionButton();
    // The button's click: closes an open combo accepting, else focuses it and drops it down.
    void ButtonClick();

    QWidget* ButtonPanel() const { return FButtonPanel; }
    TdaComboDlgButton* Button() const { return FButton; }
    // The formatting rectangle last set, in client coordinates of the edit (exclusive edges).
    QRect FormattingRect() const { return FFormattingRect; }

    // Fired by the base DropDown.
    std::function<void(QObject* Sender)> OnButton;
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;

protected:
    // Enter/Esc while dropped down (Enter accepting), Alt+Up/Alt+Down; answers whether the
    // key was used (it is then consumed).
    bool HandleDropDownKeys(int& Key, TShiftState Shift);
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    void CMEnter() override;
    void Resized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A click on the edit when ClickEditsText is false.
    void DropDownOnClick(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void SetDroppedDownFlag(bool Value) { FDroppedDown = Value; }
    // The edit's client area in the container's coordinates (inside the frame).
    QRect ClientArea() const;

private:
    void WatchEditWindow();

    QWidget* FButtonPanel = nullptr;
    TdaComboDlgButton* FButton = nullptr;
    TdaComboButtonStyle FButtonStyle = cbsEllipsis;
    bool FDroppedDown = false;
    int FButtonWidth = 0;
    QRect FFormattingRect;
    QObject* FWatchedEdit = nullptr;
};
