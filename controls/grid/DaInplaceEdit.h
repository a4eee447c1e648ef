#pragma once
// TdaInplaceEdit: the data grid's in-place editor. Over the platform's editor it checks what
// the user types against the field's picture mask: each key is rated by the shared picture
// key engine (literals filled in, the caret moved by the growth of the text), a refused key
// at the end of the text beeps, and every check is reported through the grid's
// OnCheckValue. The picture (mask, AutoFill and the use-in-grid flag UseMask) is read from
// the field's PictureMasks line when the editor gets the focus. With the grid's word wrap
// (part of its default options) the editor has several lines.
#include "controls/grid/InplaceEdit.h"

class TdaCustomDBGrid;

class TdaInplaceEdit : public TInplaceEdit {
    Q_OBJECT
public:
    explicit TdaInplaceEdit(TdaCustomDBGrid* grid);
    ~TdaInplaceEdit() override;

    TdaCustomDBGrid* DBGrid() const;
    TdaDBPicture* Picture() const { return PictureObject(); }
    // The use-in-grid flag of the field's picture line.
    bool UseMask() const { return UsePictureMask(); }
    // UseMask and a mask to use.
    bool HasMask() const { return UsesPictureMask(); }
    // Reads the current field's picture line: mask, AutoFill, UseMask (no invalid exit).
    void LoadPicture();
    // True for an empty text or without a mask; else whether the picture rates the text
    // complete. Reported through OnCheckValue.
    bool CheckText(const QString& text);
    void UpdateContents() override;

protected:
    void CMEnter() override;
    void KeyDown(int& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    void KeyUp(int& Key, TShiftState Shift) override;
    void DoCheckValue(bool Passed) override;

private:
    bool EnterToTab() const;
    bool HasCheckValueEvent() const;
};
