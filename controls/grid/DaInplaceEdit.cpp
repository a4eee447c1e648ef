/*
 * Loads the current field's picture mask into the editor whenever its contents update or it gets
 * the focus, and checks text with that mask. Enter becomes Tab when the grid has dgEnterToTab set,
 * and Ctrl+Delete goes to the grid. Each printable key is rated by PictureKeyPress. An accepted
 * result is written to the editor and to the grid's edit text at once, so the two hold the same
 * text.
 */
#include "controls/grid/DaInplaceEdit.h"
#include "controls/grid/CustomDBGrid.h"
#include "data/FieldSettingsLists.h"
#include "data/PictureKeyPress.h"
#include "data/PictureValidator.h"
#include "platform/Services.h"
#include "platform/db/DataSet.h"

TdaInplaceEdit::TdaInplaceEdit(TdaCustomDBGrid* grid) : TInplaceEdit(grid) {}

TdaInplaceEdit::~TdaInplaceEdit() = default;

TdaCustomDBGrid* TdaInplaceEdit::DBGrid() const { return static_cast<TdaCustomDBGrid*>(Grid()); }

bool TdaInplaceEdit::EnterToTab() const { return DBGrid() && (DBGrid()->KeyOptions() & dgEnterToTab); }

bool TdaInplaceEdit::HasCheckValueEvent() const { return DBGrid() && DBGrid()->OnCheckValue; }

void TdaInplaceEdit::LoadPicture()
{
    TdaCustomDBGrid* grid = DBGrid();
    TDataSet* ds = grid ? grid->DataSet() : nullptr;
    // Without an active dataset and a selected field, the picture keeps whatever it held before.
    TField* field = ds && grid->DataLink()->Active() ? grid->SelectedField() : nullptr;
    if (!field)
        return;
    QString mask;
    bool autoFill = true, useInGrid = true;
    GetFieldPictureMask(ds, field->FieldName(), true, mask, autoFill, useInGrid);
    SetUsePictureMask(useInGrid);
    Picture()->SetPictureMask(mask);
    Picture()->SetAutoFill(autoFill);
    Picture()->SetAllowInvalidExit(false);
}

bool TdaInplaceEdit::CheckText(const QString& text)
{
    bool passed = true;
    if (HasMask() && !text.isEmpty()) {
        TdaPictureValidator validator(Picture()->PictureMask(), Picture()->AutoFill());
        // The validator rates a copy, so the text passed in is left as it is. Only prComplete
        // passes, so a partly filled mask is reported as failing.
        QString copy = text;
        passed = validator.ApplyPicture(copy, false) == prComplete;
    }
    DoCheckValue(passed);
    return passed;
}

void TdaInplaceEdit::DoCheckValue(bool Passed)
{
    if (HasCheckValueEvent())
        DBGrid()->OnCheckValue(this, Passed);
}

void TdaInplaceEdit::UpdateContents()
{
    TInplaceEdit::UpdateContents();
    LoadPicture();
}

void TdaInplaceEdit::CMEnter()
{
    TInplaceEdit::CMEnter();
    TdaCustomDBGrid* grid = DBGrid();
    TField* field = grid && grid->DataSet() && grid->DataLink()->Active() ? grid->SelectedField() : nullptr;
    if (!field)
        return;
    LoadPicture();
    // Checking the stored text right after loading the picture reports through OnCheckValue
    // whether the field's value fits the mask on entry.
    CheckText(field->Text());
}

void TdaInplaceEdit::KeyDown(int& Key, TShiftState Shift)
{
    TdaCustomDBGrid* grid = DBGrid();
    // Clearing Key after the grid has handled it stops the base editor from acting on the same key
    // a second time.
    if (grid && ((Key == VK_RETURN && EnterToTab()) || (Key == VK_DELETE && (Shift & ssCtrl)))) {
        // Handed to the grid, which takes the focus.
        grid->setFocus(Qt::OtherFocusReason);
        grid->KeyDown(Key, Shift);
        Key = 0;
        grid->viewport()->update();
        return;
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TdaInplaceEdit::KeyUp(int& Key, TShiftState Shift)
{
    // This matches KeyPress, which turns character 13 into 9, so the grid sees a Tab for the whole
    // key stroke.
    if (Key == VK_RETURN && EnterToTab())
        Key = VK_TAB;
    TInplaceEdit::KeyUp(Key, Shift);
    if (Key == VK_DELETE && HasCheckValueEvent())
        CheckText(Text());
}

void TdaInplaceEdit::KeyPress(QChar& Key)
{
    if (Key.unicode() == 13 && EnterToTab())
        Key = QChar(9);
    TInplaceEdit::KeyPress(Key);
    if (Key.isNull() || !HasMask())
        return;
    const ushort k = Key.unicode();
    // KeyPress runs before the editor applies the backspace, so the check uses the text as it will
    // be once the backspace is applied.
    if (k == 8) {
        if (HasCheckValueEvent())
            CheckText(TextAfterBackspace(Text(), SelStart()));
        return;
    }
    if (k < 32)
        return;
    TPictureKeyOptions options;
    options.AutoFill = Picture()->AutoFill();
    options.Scope = TPictureKeyScope::Anywhere;
    options.MaxLength = MaxLength();
    options.IncompleteCaret = TPictureCaretRule::Growth;
    const TPictureKeyResult r = PictureKeyPress({Text(), SelStart(), SelLength()}, Picture()->PictureMask(), Key, options);
    if (r.Beep) {
        // Refused at the end of the text: nothing changes, no check is reported.
        Services().Beep();
        Key = QChar();
        return;
    }
    // A null Key stops the editor from inserting the character again. For other result codes Key
    // is left for the base editor to handle.
    if (r.Code == prComplete || r.Code == prIncomplete) {
        SetText(r.State.Text);
        if (DBGrid())
            DBGrid()->SetEditText(r.State.Text);
        SetSel(r.State.SelStart, 0);
        Key = QChar();
    }
    if (r.CheckValue)
        DoCheckValue(r.Passes);
}
