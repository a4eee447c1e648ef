// Fuzz target: the head normaliser over arbitrary page bytes, the META tag parser and the
// keyword split over arbitrary lines. Any exception other than the page errors is a fault,
// and a shaped page must keep the bytes after its old "</head>".
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/reader/KeyWords.h"
#include "composer/reader/MetaTagParser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), qsizetype(size));
    THeadContext ctx;
    TPageBuffer buf;
    buf.LoadFromBytes(page);
    THeadNormaliser n(buf, ctx);
    try {
        n.ExtractHeadSection();
        n.SetCRLFLineBreaks();
        n.SetUpMetaLines();
        const QByteArray out = n.ReplaceHeadSection(page, QString());
        const qsizetype oldEnd = THeadNormaliser::HeadSectionEnd(page, QString());
        const qsizetype newEnd = THeadNormaliser::HeadSectionEnd(out, QString());
        if (page.mid(oldEnd) != out.mid(newEnd)) abort();
    } catch (const EInvalidHTMLFile&) {
    } catch (const EInvalidMetaTag&) {
    }

    const QString line = QString::fromUtf8(page.left(4096));
    try {
        QString kind, content, name;
        ParseMetaTag(line, kind, true, content, name);
        ParseMetaTag(line, kind, false, content, name);
    } catch (const EInvalidMetaTag&) {
    }
    QStringList slotList;
    ParseKeyWords(line, slotList);
    if (slotList.size() != KeyWordSlots) abort();
    if (DecodeEntities(EscapeValue(line)) != DecodeEntities(EscapeValue(line))) abort();
    return 0;
}
