// The spell check's word scanner over arbitrary text, with the text changed under it the way
// a user editing during a check changes it: every word handed out lies inside the text and
// is made of word characters, positions stay in range, and the scan always ends.
#include "spell/TextBuffer.h"
#include "spell/WordChars.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    // Byte 0: bit 0 SupportHTML. Bytes 1-3: where and how the text is edited while scanning.
    const bool html = data[0] & 1;
    const int editEvery = 1 + data[1] % 16;
    const uint8_t editAt = data[2], editLen = data[3];
    const QByteArray raw(reinterpret_cast<const char*>(data + 4), int(size - 4));
    QString text = (data[0] & 2) ? QString::fromLatin1(raw) : QString::fromUtf8(raw);
    const QString insert = text.left(editLen % 24);

    TPCharBuffer buffer(&text);
    buffer.SupportHTML = html;
    int words = 0, edits = 0;
    for (QString w = buffer.NextWord(); !w.isEmpty(); w = buffer.NextWord()) {
        const int start = buffer.WordStart() - 1, length = buffer.WordEnd() - buffer.WordStart();
        if (start < 0 || start + length > text.size() || text.mid(start, length) != w || length >= SpellChars::MaxWordRun)
            std::abort();
        for (QChar c : w)
            if (!SpellChars::IsWordChar(c))
                std::abort();
        if (++words % editEvery == 0 && edits < 64) {
            ++edits;
            if (edits % 3 == 0) {
                buffer.ReplaceWord(insert);
            } else {
                // The user's edit somewhere in the text, then the check reads it again.
                const int at = text.isEmpty() ? 0 : (editAt * (edits + 1)) % (text.size() + 1);
                const int cut = std::min<int>(editLen % 7, text.size() - at);
                text.replace(at, cut, insert);
                buffer.LoadText();
                buffer.BackToWordStart();
            }
            if (buffer.Position() < 1 || buffer.Position() > buffer.Length())
                std::abort();
        }
        if (words > 4 * (text.size() + 64))
            std::abort();   // the scan must move on
    }
    return 0;
}
