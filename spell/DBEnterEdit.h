#pragma once
// TDBEnterEdit: the platform's data-aware edit with the enter edit's keys. Enter moves the
// focus to the next control of the window instead of being typed; Ctrl+Up (and Ctrl+Down)
// turns the text into capitals, as an edit of the field's value. Every other key is the
// data-aware edit's own.
#include "controls/edits/DBEdit.h"

class TDBEnterEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBEnterEdit(QWidget* parent = nullptr) : TDBEdit(parent) {}

protected:
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    bool WantsKey(int Key, TShiftState Shift) override;
};
