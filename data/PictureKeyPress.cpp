/*
 * Builds the text the edit would hold with Key in place of its selection, rates it with
 * TdaPictureValidator, and turns the answer into the new text and caret, whether the key was
 * consumed, a beep, and how the check is reported.
 */
#include "data/PictureKeyPress.h"

#include "data/PictureValidator.h"

#include <algorithm>

TPictureKeyResult PictureKeyPress(const TPictureEditState& Edit, const QString& Mask, QChar Key,
                                  const TPictureKeyOptions& Options)
{
    TPictureKeyResult result;
    result.State = Edit;
    const int oldLength = int(Edit.Text.size());
    const int selStart = std::clamp(Edit.SelStart, 0, oldLength);
    const int selLength = std::clamp(Edit.SelLength, 0, oldLength - selStart);
    const int selEnd = selStart + selLength;
    const bool anywhere = Options.Scope == TPictureKeyScope::Anywhere;
    // Control characters, and in AtEnd scope any key short of the end, return the old state with
    // Handled false and Code -1.
    if (Key.unicode() < 32 || (!anywhere && selEnd != oldLength))
        return result;

    QString text = Edit.Text.left(selStart) + Key + Edit.Text.mid(selEnd);
    // A key is refused only when it lengthens the text past MaxLength: with MaxLength 5, replacing
    // one selected character of a 5-character text goes on.
    if (anywhere && Options.MaxLength > 0 && text.size() > Options.MaxLength && text.size() > oldLength)
        return result;   // the edit's own limit refuses the key

    TdaPictureValidator validator(Mask, Options.AutoFill);
    const int code = validator.ApplyPicture(text, Options.AutoFill);
    result.Code = code;
    const int newLength = int(text.size());
    const int growth = newLength - oldLength;
    const bool wholeSelected = selStart == 0 && selLength == oldLength && oldLength > 0;

    switch (code) {
    case prComplete:
        result.Handled = true;
        result.State.Text = text;
        // A key that replaces a longer selection gives growth of zero or less, so the caret goes
        // one past the selection's start.
        result.State.SelStart = wholeSelected ? newLength : selStart + (growth > 0 ? growth : 1);
        result.State.SelLength = 0;
        result.CheckValue = true;
        result.Passes = true;
        break;
    case prIncomplete:
        result.Handled = true;
        result.State.Text = text;
        // Text "12", caret 2, mask "###-####" with AutoFill: "123" is incomplete, gains the
        // literal and becomes "123-", growth 2, caret 4.
        if (wholeSelected)
            result.State.SelStart = newLength;
        else if (selLength == 0 || Options.IncompleteCaret == TPictureCaretRule::Growth)
            result.State.SelStart = selStart + growth;
        else
            result.State.SelStart = selStart + 1;
        result.State.SelLength = 0;
        result.CheckValue = true;
        result.Passes = false;
        break;
    case prError:
        if (anywhere && selEnd < oldLength) {
            // Edited in the middle: the key goes in, the text is reported as failing.
            result.CheckValue = true;
            result.Passes = false;
        } else {
            result.Handled = true;
            result.Beep = true;
        }
        break;
    // Key makes the text nonempty, so only other answers, such as a malformed mask, arrive here:
    // AtEnd swallows the key, Anywhere lets the edit insert it as passing.
    default:   // empty text, malformed mask
        result.Handled = !anywhere;
        result.CheckValue = anywhere;
        result.Passes = true;
        break;
    }
    result.State.SelStart = std::clamp(result.State.SelStart, 0, int(result.State.Text.size()));
    return result;
}

TPictureKeyResult ApplyPictureToKeyPress(const TPictureEditState& Edit, const QString& Mask, bool AutoFill, QChar Key)
{
    TPictureKeyOptions options;
    options.AutoFill = AutoFill;
    options.Scope = TPictureKeyScope::AtEnd;
    return PictureKeyPress(Edit, Mask, Key, options);
}

QString TextAfterBackspace(const QString& Text, int Caret)
{
    // "abc" with caret 2 gives "ac".
    if (Caret <= 0 || Caret > Text.size())
        return Text;
    QString t = Text;
    t.remove(Caret - 1, 1);
    return t;
}
