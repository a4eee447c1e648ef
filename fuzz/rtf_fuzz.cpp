// Fuzzes the rich-text reader: any bytes are read without a crash or a hang; strict reading
// either fails with ERtfError or gives what lenient reading gives; and what the writer makes
// of the document is strict rich text that reads back as the same document.
#include "data/RtfDocument.h"
#include "data/RtfText.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const TRtfDocument lenient = ReadRtf(input, false);
    (void)RtfToPlainText(input);
    (void)RichTextToPlainText(input);
    try {
        const TRtfDocument strict = ReadRtf(input, true);
        if (!(strict.Paragraphs == lenient.Paragraphs)) {
            std::fprintf(stderr, "strict and lenient reading differ\n");
            std::abort();
        }
    } catch (const ERtfError&) {
    }
    const QByteArray written = WriteRtf(lenient);
    try {
        const TRtfDocument again = ReadRtf(written, true);
        if (!(again.Paragraphs == lenient.Paragraphs) || again.DefaultFont != lenient.DefaultFont) {
            std::fprintf(stderr, "written rich text reads back differently:\n%s\n", written.constData());
            std::abort();
        }
    } catch (const ERtfError& e) {
        std::fprintf(stderr, "written rich text is unreadable: %s\n%s\n", e.what(), written.constData());
        std::abort();
    }
    return 0;
}
