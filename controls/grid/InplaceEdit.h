#pragma once
// TInplaceEdit: the platform's in-place editor of a grid. It stands over the grid's current
// cell without a border, shows the cell's text (GetEditText) with the cell's limit
// (GetEditLimit), and reports every change of its text (SetEditText). The grid decides:
// navigation keys go to the grid (Up, Down, PgUp, PgDn, Esc, Tab, Insert, Ctrl+Delete; Left,
// Right, Home and End only with the grid's always-show-editor option and the caret at that
// end); every character passes the grid's KeyPress and must be accepted by
// CanEditAcceptKey (else a beep); a change (typing, Backspace, Delete, paste, cut) asks
// CanEditModify first and is dropped when it answers false.
//
// It is a masked edit (the library's TdaCustomMaskEdit over one-line or multi-line
// backends) so that the data grid's editor (TdaInplaceEdit) can add the picture check; this
// platform layer itself checks no picture and never refuses an exit.
#include "controls/edits/CustomMaskEdit.h"

#include <QPointer>

class TCustomGrid;

class TInplaceEdit : public TdaCustomMaskEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(TCustomGrid* grid);
    ~TInplaceEdit() override;

    TCustomGrid* Grid() const { return FGrid; }
    // Takes the current cell's text, mask and limit from the grid.
    virtual void UpdateContents();
    // Collapses the selection to its end.
    void Deselect();
    void SetEditRect() override;

protected:
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    bool WantsKey(int Key, TShiftState Shift) override;
    void Change() override;
    void WMPaste() override;
    void WMCut() override;
    void WMClear() override;
    void DoExit() override;
    void CMExit() override;
    // The key went to the grid (its KeyDown); the key is consumed.
    void SendToParent(int& Key, TShiftState Shift);
    // Keys the backend left go no further (not to the grid behind the editor).
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QPointer<TCustomGrid> FGrid;
    bool FUpdating = false;
};
