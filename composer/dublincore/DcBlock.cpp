/*
 * Reads and writes the Dublin Core block that sits between the start and end markers inside the
 * page head. Reading walks the lines between the markers and turns each DC META line, with a LINK
 * line directly after it, into an entry of its element in TDcLists; lines that do not fit are kept
 * as Unparsed text, and the keywords and description are then merged in unless already present.
 * Writing finds the same markers, throwing EInvalidMetaTag when one is missing, and splices the
 * encoded block lines in their place. Both rely on THeadNormaliser::HeadLine and the buffer's line
 * indices.
 */
#include "composer/dublincore/DcBlock.h"
#include "composer/head/HeadExceptions.h"
#include "composer/head/HeadNormaliser.h"
#include "composer/head/HeadText.h"
#include "composer/reader/MetaTagParser.h"

using namespace HeadText;

namespace {

// True only when the head line, the closing head after it, the start marker after the head and the
// end marker after the start are all found, with the end before "</head>"; s and e are buffer line
// indices.
bool LocateBlock(const TPageBuffer& buf, int& s, int& e)
{
    const int h = THeadNormaliser::HeadLine(buf);
    const int end = h < 0 ? -1 : buf.IndexOf("</head>", h + 1);
    if (h < 0 || end < 0) return false;
    s = buf.IndexOf(DublinCoreMarkers::Start, h + 1);
    e = s < 0 ? -1 : buf.IndexOf(DublinCoreMarkers::End, s + 1);
    return s >= 0 && e >= 0 && e < end;
}

// The block's schema line, in the form written (quoted and closed on XHTML pages or not).
bool IsSchemaLine(const QString& line)
{
    QList<TTagAttribute> attrs;
    // The line is trimmed before parsing, and "SCHEMA.dc" is matched without regard to case.
    if (!ParseTagAttributes(line.trimmed(), QStringLiteral("link"), attrs)) return false;
    const auto* rel = FindAttribute(attrs, "rel");
    return rel && rel->Value.trimmed().compare(QLatin1String("SCHEMA.dc"), Qt::CaseInsensitive) == 0;
}

// REL and HREF of a LINK line, in any order; false when it has not both.
bool ReadLink(const QString& line, QString& webLink)
{
    QList<TTagAttribute> attrs;
    if (!ParseTagAttributes(line, QStringLiteral("link"), attrs)) return false;
    const auto* rel = FindAttribute(attrs, "rel");
    const auto* href = FindAttribute(attrs, "href");
    if (!rel || !href || rel->Value.trimmed().isEmpty()) return false;
    // The link is brought to one form: `<link href="a.htm" rel="next">` gives `REL=next
    // HREF="a.htm"`.
    webLink = QStringLiteral("REL=") + rel->Value.trimmed() + QStringLiteral(" HREF=\"") + href->Value.trimmed() + u'"';
    return true;
}


// A content as it reads back once written into the block.
QString AsWritten(const QString& value) { return DecodeEntities(EscapeValue(value.trimmed())).trimmed(); }

}

void ReadDCTags(const TPageBuffer& buf, TPageCodec codec, TDcLists& lists, const QStringList& keyWords,
                const QString& description)
{
    // Cleared first, so a page without a block returns with empty lists, and the keyword and
    // description merges below are not applied to it.
    lists.ClearDCLists();
    int s, e;
    if (!LocateBlock(buf, s, e)) return;
    // Only the lines strictly between the two markers are read.
    for (int i = s + 1; i < e; ++i) {
        const QString line = codec.Decode(buf.Get(i));
        const QString t = line.trimmed();
        // The schema line and the generated-by comment are skipped because BuildDCTags writes them
        // anew; kept in Unparsed, they would appear twice.
        if (t.isEmpty() || IsSchemaLine(t) || t.contains(QLatin1String(DublinCoreMarkers::GeneratedBy), Qt::CaseInsensitive))
            continue;
        QList<TTagAttribute> attrs;
        const TTagAttribute* name = nullptr;
        const TTagAttribute* content = nullptr;
        // `attrs` stays in scope because the scheme attribute is read from it further down.
        if (ParseTagAttributes(t, QStringLiteral("meta"), attrs)) {
            name = FindAttribute(attrs, "name");
            content = FindAttribute(attrs, "content");
        }
        // A line that is not a META tag with both name and content, or whose name lacks the "DC."
        // prefix, is kept verbatim, untrimmed.
        if (!name || !content || !name->Value.startsWith(QLatin1String("DC."), Qt::CaseInsensitive)) {
            lists.Unparsed << line;
            continue;
        }
        // The LINK line right after it belongs to it.
        QStringList raw{line};
        QString webLink = DcNone();
        if (i + 1 < e) {
            const QString next = codec.Decode(buf.Get(i + 1));
            // The following LINK line is taken as this entry's link and skipped by the loop, even
            // when it cannot be read; both lines then go to Unparsed.
            if (next.contains(QLatin1String("<link"), Qt::CaseInsensitive) && !IsSchemaLine(next)) {
                raw << next;
                ++i;
                if (!ReadLink(next, webLink)) {
                    lists.Unparsed << raw;
                    continue;
                }
            }
        }
        // The name is split at its first dot after "DC.": "DC.Date.Created" gives element "Date"
        // and modifier "Created", while "DC.Title" gives no modifier.
        const QString full = DecodeEntities(name->Value.mid(3)).trimmed();
        const qsizetype dot = full.indexOf(u'.');
        const QString elementName = (dot < 0 ? full : full.left(dot)).trimmed();
        const QString modifier = dot < 0 ? QString() : full.mid(dot + 1).trimmed();
        QString value = DecodeEntities(content->Value).trimmed();
        QString scheme;
        // A scheme attribute comes first; otherwise a content such as "(SCHEME=W3CDTF) 2001" gives
        // scheme "W3CDTF" and value "2001", where 8 is the length of "(SCHEME=". Without a ')' the
        // value stays whole and there is no scheme.
        if (const auto* sc = FindAttribute(attrs, "scheme")) {
            scheme = DecodeEntities(sc->Value).trimmed();
        } else if (value.startsWith(QLatin1String("(SCHEME="), Qt::CaseInsensitive)) {
            const qsizetype close = value.indexOf(u')');
            if (close > 0) {
                scheme = value.mid(8, close - 8).trimmed();
                value = value.mid(close + 1).trimmed();
            }
        }
        const int element = DcElementIndex(elementName);
        // An entry fits only with a known element, a non-empty value, and a modifier, scheme or
        // link only where the element has that list; a "DC.Title.Main" line goes to Unparsed,
        // since Title has no modifier.
        const bool fits = element >= 0 && !value.isEmpty() && (modifier.isEmpty() || DcElement(element).HasModifier)
            && (scheme.isEmpty() || DcElement(element).HasScheme)
            && (webLink.trimmed().isEmpty() || DcElement(element).HasWebLink);
        if (!fits) {
            lists.Unparsed << raw;
            continue;
        }
        TDcEntry entry;
        entry.Content = value;
        entry.Modifier = modifier.isEmpty() ? DcNone() : modifier;
        entry.Scheme = scheme.isEmpty() ? DcNone() : scheme;
        entry.WebLink = webLink;
        lists.Add(element, entry);
    }
    // Keyword and description merges. Values compare as they are written (a line break
    // is written as a blank), so a value read back from the page is found again.
    auto present = [&lists](int element, const QString& value) {
        const QString written = AsWritten(value);
        for (const auto& en : lists.Entries[element])
            if (AsWritten(en.Content).compare(written, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const int subject = DcElementIndex(QStringLiteral("Subject"));
    for (const auto& k : keyWords) {
        const QString kw = k.trimmed();
        if (!kw.isEmpty() && !present(subject, kw)) lists.Add(subject, TDcEntry{kw});
    }
    const int desc = DcElementIndex(QStringLiteral("Description"));
    const QString d = description.trimmed();
    if (!d.isEmpty() && !present(desc, d)) lists.Add(desc, TDcEntry{d});
}

void WriteDCTags(TPageBuffer& buf, TPageCodec codec, const QStringList& dcTagList)
{
    const int h = THeadNormaliser::HeadLine(buf);
    if (h < 0) throw EInvalidMetaTag(QStringLiteral("Unable to locate <HEAD> tag"));
    const int end = buf.IndexOf("</head>", h + 1);
    if (end < 0) throw EInvalidMetaTag(QStringLiteral("Unable to locate </HEAD> tag"));
    // Each lookup throws before any line is changed, so on error the buffer is unchanged.
    const int s = buf.IndexOf(DublinCoreMarkers::Start, h + 1);
    if (s < 0 || s > end) throw EInvalidMetaTag(QStringLiteral("Unable to locate Dublin Core Section Start"));
    const int e = buf.IndexOf(DublinCoreMarkers::End, s + 1);
    if (e < 0 || e > end) throw EInvalidMetaTag(QStringLiteral("Unable to locate Dublin Core Section end"));
    QList<QByteArray> lines = buf.Lines();
    QList<QByteArray> block;
    // The list from BuildDCTags carries its own markers, so removing the old markers below loses
    // nothing.
    if (!dcTagList.isEmpty()) {
        block << QByteArray();
        for (const auto& l : dcTagList) block << codec.Encode(l);
        block << QByteArray();
    } else if (e == s + 1) {
        block << QByteArray();
    } else {
        return;
    }
    // Removes the marker lines and everything between them: with s = 10 and e = 14, five lines go.
    lines.remove(s, e - s + 1);
    for (qsizetype k = 0; k < block.size(); ++k) lines.insert(s + k, block[k]);
    buf.SetLines(std::move(lines));
}
