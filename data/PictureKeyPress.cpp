#include "data/PictureKeyPress.h"

#include "data/PictureValidator.h"

#include <algorithm>

TPictureKeyResult ApplyPictureToKeyPress(const TPictureEditState& Edit, const QString& Mask, bool AutoFill, QChar Key)
{
    TPictureKeyResult result;
    result.State = Edit;
    const int oldLength = int(Edit.Text.size());
    const int selStart = std::clamp(Edit.SelStart, 0, oldLength);
    const int selLength = std::clamp(Edit.SelLength, 0, oldLength - selStart);
    if (Key.unicode() < 32 || selStart + selLength != oldLength)
        return result;

    result.Handled = true;
    QString text = Edit.Text.left(selStart) + Key;
    TdaPictureValidator validator(Mask, AutoFill);
    const int code = validator.ApplyPicture(text, AutoFill);
    const int newLength = int(text.size());
    const bool wholeSelected = selStart == 0 && selLength == oldLength && oldLength > 0;
    const bool grew = newLength > oldLength;

    switch (code) {
    case prComplete:
        result.State.Text = text;
        if (wholeSelected)
            result.State.SelStart = newLength;
        else
            result.State.SelStart = selStart + (grew ? newLength - oldLength : 1);
        result.State.SelLength = 0;
        break;
    case prIncomplete:
        result.State.Text = text;
        if (wholeSelected)
            result.State.SelStart = newLength;
        else if (selLength == 0)
            result.State.SelStart = selStart + (newLength - oldLength);
        else
            result.State.SelStart = selStart + 1;
        result.State.SelLength = 0;
        break;
    case prError:
        result.Beep = true;
        break;
    default:
        break;
    }
    result.State.SelStart = std::clamp(result.State.SelStart, 0, int(result.State.Text.size()));
    return result;
}
