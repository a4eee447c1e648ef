// Fuzz target: the head normaliser, the META reader and the writer over arbitrary page
// bytes, and the META tag parser and keyword split over arbitrary lines. Any exception other
// than the page errors is a fault, and a shaped or written page must keep the bytes after
// its old "</head>".
#include "composer/dublincore/DcElements.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/reader/KeyWords.h"
#include "composer/reader/MetaReader.h"
#include "composer/reader/MetaTagParser.h"
#include "composer/writer/MetaWriter.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Reports that no file exists, reads nothing and drops writes and backups, so the writer never
// touches the disk.
class TNoFiles : public IPageFileSystem {
public:
    bool Exists(const QString&) override { return false; }
    QByteArray ReadFile(const QString&) override { return {}; }
    void WriteFile(const QString&, const QByteArray&) override {}
    void Backup(const QString&, const QString&, const QString&) override {}
};

// Both ends are found with the same function, and everything from each end onward must match byte
// for byte, or the run aborts.
void CheckTail(const QByteArray& page, const QByteArray& out)
{
    const qsizetype oldEnd = THeadNormaliser::HeadSectionEnd(page, QString());
    const qsizetype newEnd = THeadNormaliser::HeadSectionEnd(out, QString());
    if (page.mid(oldEnd) != out.mid(newEnd)) abort();
}

const TComposedTags& Tags()
{
    // Built once on the first call and shared by every run. The title holds quotes and angle
    // brackets so that escaping is exercised.
    static const TComposedTags tags = [] {
        TTagSources s;
        s.Title = QStringLiteral("T \"<x>\"");
        s.Description = QStringLiteral("D");
        s.KeyWords = {QStringLiteral("a"), QStringLiteral("b")};
        s.Generator = QStringLiteral("Wexa Brevin");
        s.Rsac = QStringLiteral("(PICS-1.1 \"http://www.rsac.org/ratingsv01.html\" l r (n 0))");
        s.Link = QStringLiteral("stylesheet HREF=\"a.css\"");
        TDcLists dc;
        dc.Add(0, TDcEntry{QStringLiteral("Title")});
        s.DCLines = BuildDCTags(dc);
        return ComposeTags(s);
    }();
    return tags;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), qsizetype(size));
    THeadContext ctx;
    TPageBuffer buf;
    buf.LoadFromBytes(page);
    THeadNormaliser n(buf, ctx);
    // Any page error skips the rest of this block but not the writer below, which starts again
    // from the raw page.
    try {
        n.ExtractHeadSection();
        n.SetCRLFLineBreaks();
        const TPageCodec codec = TPageCodec::Detect(page);
        TMetaReadResult r;
        TMetaReader::ReadTitleLine(n, buf, codec, r);
        n.SetUpMetaLines();
        CheckTail(page, n.ReplaceHeadSection(page, QString()));
        const TMetaReader reader(buf, codec);
        // Each of the three modes reads with its own freshly built tag list.
        for (int mode : {1, 2, 3}) {
            QStringList list = TMetaReader::BuildTagList(mode);
            reader.ReadTags(mode, list, r);
        }
    } catch (const EInvalidHTMLFile&) {
    } catch (const EInvalidMetaTag&) {
    }
    try {
        TWriteSettings ws;
        ws.Tags = &Tags();
        ws.Title = QStringLiteral("Title");
        TNoFiles files;
        TMetaWriter writer(ws, files, ctx);
        // The writer is given the original bytes, not the normalised buffer, and its output must
        // keep the same tail.
        CheckTail(page, writer.ComposePage(QStringLiteral("p.html"), page));
    } catch (const EInvalidHTMLFile&) {
    } catch (const EInvalidMetaTag&) {
    }

    // Only the first 4096 bytes are used, decoded as UTF-8, and both values of the flag are tried.
    const QString line = QString::fromUtf8(page.left(4096));
    try {
        QString kind, content, name;
        ParseMetaTag(line, kind, true, content, name);
        ParseMetaTag(line, kind, false, content, name);
    } catch (const EInvalidMetaTag&) {
    }
    QStringList slotList;
    ParseKeyWords(line, slotList);
    // Whatever the line holds, the split must fill exactly KeyWordSlots entries.
    if (slotList.size() != KeyWordSlots) abort();
    return 0;
}
