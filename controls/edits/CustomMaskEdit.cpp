/*
 * Each printable key goes to PictureKeyPress, and the text and caret it returns replace the edit's
 * own. IsValidPictureText rates a whole text, and DoExit uses that rating to keep the focus. Every
 * rating goes out through DoCheckValue to OnCheckValue. The wrap, returns and scroll-bar setters
 * only store their flag, then UpdateWindowStyle applies all three together.
 */
#include "controls/edits/CustomMaskEdit.h"
#include "controls/edits/HostGrid.h"

#include "data/PictureKeyPress.h"
#include "data/PictureValidator.h"
#include "platform/Services.h"

#include <QPlainTextEdit>
#include <QScrollBar>

TdaCustomMaskEdit::TdaCustomMaskEdit(QWidget* parent) : TCustomEdit(parent), FPicture(std::make_unique<TdaDBPicture>(this))
{
    SetEditRect();
}

TdaCustomMaskEdit::~TdaCustomMaskEdit() = default;

void TdaCustomMaskEdit::UpdateWindowStyle()
{
    SetWordWrapLines(FWordWrap);
    TCustomEdit::SetWantReturns(FWantReturns);
    SetVertScrollBar(FShowVertScrollBar);
    // The edit is multi-line whenever wrap or returns is on.
    SetMultiLine(FWordWrap || FWantReturns);
    SetEditRect();
    // Scrolling a multi-line edit inside a grid focuses the edit first.
    auto* memo = qobject_cast<QPlainTextEdit*>(EditWidget());
    // FScrollWatched keeps repeated style updates from connecting the same backend's scroll bar a
    // second time.
    if (memo && memo != FScrollWatched) {
        FScrollWatched = memo;
        connect(memo->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
            if (HostGrid() && !IsFocused())
                EditWidget()->setFocus(Qt::OtherFocusReason);
        });
    }
}

void TdaCustomMaskEdit::SetWordWrap(bool on)
{
    FWordWrap = on;
    UpdateWindowStyle();
}

void TdaCustomMaskEdit::SetWantReturns(bool on)
{
    FWantReturns = on;
    UpdateWindowStyle();
}

void TdaCustomMaskEdit::SetShowVertScrollBar(bool on)
{
    if (on == FShowVertScrollBar)
        return;
    FShowVertScrollBar = on;
    UpdateWindowStyle();
}

IHostGrid* TdaCustomMaskEdit::HostGrid() const { return FindHostGrid(this); }

bool TdaCustomMaskEdit::UsesPictureMask() const { return FUsePictureMask && !FPicture->PictureMask().isEmpty(); }

bool TdaCustomMaskEdit::IsValidPictureText(const QString& Text)
{
    bool passed = true;
    const QString mask = FPicture->PictureMask();
    if (!Text.isEmpty() && !mask.isEmpty()) {
        TdaPictureValidator validator(mask, FPicture->AutoFill());
        // The validator works on a copy, so rating never alters the edit's text.
        QString copy = Text;
        passed = validator.ApplyPicture(copy, false) == prComplete;
    }
    DoCheckValue(passed);
    return passed;
}

bool TdaCustomMaskEdit::ApplyPictureToText()
{
    const QString mask = FPicture->PictureMask();
    if (mask.isEmpty())
        return false;
    TdaPictureValidator validator(mask, FPicture->AutoFill());
    QString text = Text();
    validator.ApplyPicture(text, true);
    // When the filled-in text equals the current one, nothing is set and false comes back.
    if (text == Text())
        return false;
    // The rewritten text stays what the user changed: Modified is kept.
    const bool modified = Modified();
    SetText(text);
    SetModified(modified);
    return true;
}

void TdaCustomMaskEdit::DoCheckValue(bool Passed)
{
    if (OnCheckValue)
        OnCheckValue(this, Passed);
}

int TdaCustomMaskEdit::EditRectInset() const
{
    if (HasBorder())
        return 0;
    return HostGrid() ? 2 : 1;
}

void TdaCustomMaskEdit::SetEditRect()
{
    const int inset = EditRectInset();
    // Only left and top get the inset; right and bottom stay 0.
    SetTextMargins(QMargins(inset, inset, 0, 0));
}

void TdaCustomMaskEdit::changeEvent(QEvent* event)
{
    TCustomEdit::changeEvent(event);
    // A new parent can put the edit inside or outside a grid, which changes the inset from 1 to 2.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange)
        SetEditRect();
}

void TdaCustomMaskEdit::KeyPress(QChar& Key)
{
    TCustomEdit::KeyPress(Key);
    // Cleared before every key, so the flag only describes the key just handled.
    FKeyAccepted = false;
    if (Key.isNull() || !UsesPictureMask())
        return;
    const ushort k = Key.unicode();
    // Backspace (8) is rated on the text as it will read after the deletion, because the key has
    // not taken effect yet. The key itself still goes on to the edit.
    if (k == 8) {
        StartEdit();
        if (OnCheckValue && !WindowReadOnly())
            IsValidPictureText(TextAfterBackspace(Text(), SelStart()));
        return;
    }
    // Only characters from 32 up pass through the picture. An accepted key is consumed after its
    // result is written, so the edit does not insert it a second time.
    if (k > 31) {
        TPictureKeyOptions options;
        options.AutoFill = FPicture->AutoFill();
        options.Scope = TPictureKeyScope::Anywhere;
        options.MaxLength = MaxLength();
        options.IncompleteCaret = TPictureCaretRule::OnePastSelection;
        const TPictureKeyResult r = PictureKeyPress({Text(), SelStart(), SelLength()}, FPicture->PictureMask(), Key, options);
        if (r.Code == prComplete || r.Code == prIncomplete) {
            StartEdit();
            if (!WindowReadOnly()) {
                SetText(r.State.Text);
                SetSel(r.State.SelStart, 0);
                Key = QChar();
                FKeyAccepted = true;
            }
        } else if (r.Beep) {
            Services().Beep();
            Key = QChar();
            return;
        }
        // A rating comes only when the picture's result asks for one, and only for a writable
        // window.
        if (r.CheckValue && !WindowReadOnly())
            DoCheckValue(r.Passes);
    }
    // Enter is dropped only on this picture path, because without a mask in use the method has
    // already returned.
    if (k == 13 && !FWantReturns)
        Key = QChar();
}

void TdaCustomMaskEdit::KeyUp(int& Key, TShiftState Shift)
{
    TCustomEdit::KeyUp(Key, Shift);
    // Delete is rated on release, when the text already lacks the deleted characters.
    if (Key == VK_DELETE && OnCheckValue)
        IsValidPictureText(Text());
}

void TdaCustomMaskEdit::DoExit()
{
    TCustomEdit::DoExit();
    FInvalidExit = false;
    // The rating runs, and is reported, only for a modified text under a mask. AllowInvalidExit is
    // consulted last.
    if (UsesPictureMask() && Modified() && !IsValidPictureText(Text()) && !FPicture->AllowInvalidExit()) {
        SelectAll();
        // The text stays marked modified, so the next attempt to leave is checked again.
        SetModified(true);
        Services().Beep();
        FInvalidExit = true;
        RefuseExit();
    }
}
