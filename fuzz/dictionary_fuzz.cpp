// A dictionary file from arbitrary bytes (with a valid header or without one): opening it
// either refuses it or gives a file whose every walk ends. Look-ups, suggestions and
// completions of a few words must neither crash nor read more edges than their bound.
#include "fuzz/HeadlessServices.h"
#include "platform/Exception.h"
#include "spell/DCTFile.h"
#include "spell/DCTFormat.h"
#include "spell/Dictionary.h"
#include "spell/SuggestList.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {
QString DictionaryPath()
{
    static const QString path = QStringLiteral("/tmp/brevin-dictionary-fuzz-%1.dct").arg(::getpid());
    return path;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // Byte 0: bit 0 puts the right header in front (so the fuzzer works on the edges),
    // bits 1-7 choose the probe word's length.
    QByteArray image;
    if (data[0] & 1) {
        image = QByteArray(Dct::HeaderSize, '\0');
        std::memcpy(image.data() + Dct::SignatureOffset, Dct::Signature, Dct::SignatureSize);
    }
    image.append(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    {
        QFile f(DictionaryPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(image) != image.size())
            return 0;
    }
    // A probe word made of the letters the file's own edges carry.
    QByteArray probe;
    const int length = 1 + (data[0] >> 1) % 12;
    for (qsizetype i = Dct::HeaderSize + 3; i < image.size() && probe.size() < length; i += 4) {
        const char c = image[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            probe.append(char(c | 0x20));
    }
    if (probe.isEmpty())
        probe = "teh";
    try {
        TDCTFile file(DictionaryPath());
        for (const QByteArray& w : {probe, QByteArray("the"), QByteArray("a")}) {
            try {
                (void)file.ContainsWord(w);
                TSuggestList list;
                list.Search(file, 10, w);
                if (list.EdgesVisited > TSuggestList::EdgeLimit(file, w))
                    abort();
            } catch (const Exception&) {
            }
        }
    } catch (const Exception&) {
        return 0;   // refused when opened
    }
    TDictionary dictionary;
    try {
        if (!dictionary.OpenDictionary(DictionaryPath()))
            return 0;
        const QString word = QString::fromLatin1(probe);
        (void)dictionary.IsWord(word);
        (void)dictionary.Suggest(word, 10);
        (void)dictionary.Complete(word.left(2), 10);
    } catch (const Exception&) {
    }
    return 0;
}
