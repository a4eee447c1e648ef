#pragma once
// TdaEditorButton: the editor window's toolbar and format-bar button, a speed button that can
// stay down. Buttons with the same non-zero GroupIndex act as one group: pressing one lets the
// others up; AllowAllUp lets a down button come up on a click of its own (a group of one
// then toggles).
#include "controls/navigator/SpeedButton.h"

class TdaEditorButton : public TdaSpeedButton {
    Q_OBJECT
public:
    explicit TdaEditorButton(QWidget* Parent = nullptr);

    bool Down() const { return FDown; }
    // Setting a grouped button down lets the others of its group up.
    void SetDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value) { FGroupIndex = Value; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }

    // A click first changes Down the way the group says, then fires OnClick.
    void Click() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
};
