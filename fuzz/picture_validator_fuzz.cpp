// Picture masks and texts from arbitrary bytes: every rating answers 0..4 and stays inside
// the mask and the text; the key-press routine keeps its caret inside the text.
#include "data/PictureKeyPress.h"
#include "data/PictureValidator.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const bool autoFill = data[0] & 1;
    const char* begin = reinterpret_cast<const char*>(data + 1);
    const char* end = reinterpret_cast<const char*>(data + size);
    const char* split = begin;
    while (split < end && *split != '\0')
        ++split;
    const QString mask = QString::fromLatin1(begin, split - begin);
    const QString text = split < end ? QString::fromLatin1(split + 1, end - split - 1) : QString();

    TdaPictureValidator validator(mask, autoFill);
    QString rated = text;
    const int code = validator.ApplyPicture(rated, autoFill);
    if (code < 0 || code > 4)
        abort();
    QString input = text;
    validator.AcceptsInput(input, false);
    validator.AcceptsFinalText(text);

    if (!text.isEmpty()) {
        TPictureEditState edit{text.left(text.size() - 1), int(data[0] >> 1) % int(text.size()), 0};
        edit.SelLength = int(edit.Text.size()) - edit.SelStart;
        if (edit.SelLength < 0)
            edit.SelLength = 0;
        const TPictureKeyResult r = ApplyPictureToKeyPress(edit, mask, autoFill, text.back());
        if (r.State.SelStart < 0 || r.State.SelStart > r.State.Text.size())
            abort();
        // The masked edit's scope: the key anywhere, with a selection in the middle.
        TPictureKeyOptions options;
        options.AutoFill = autoFill;
        options.Scope = TPictureKeyScope::Anywhere;
        options.MaxLength = int(data[0] & 0x0F);
        const TPictureEditState middle{edit.Text, edit.SelStart / 2, edit.SelLength / 2};
        const TPictureKeyResult m = PictureKeyPress(middle, mask, text.back(), options);
        if (m.State.SelStart < 0 || m.State.SelStart > m.State.Text.size() || (m.Handled && m.Beep && m.State.Text != middle.Text))
            abort();
    }
    return 0;
}
