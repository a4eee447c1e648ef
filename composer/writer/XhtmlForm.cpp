/*
 * Detects XHTML pages and rewrites lines of tags into XML form. IsXhtmlPage looks before the head,
 * outside the spans returned by ScanOpaque, for an XHTML doctype or an xmlns attribute on the html
 * tag. XhtmlLine walks a line from one "<" to the next, copying text and comments unchanged. It
 * hands each start or end tag to RewriteTag, which lowercases names, quotes values, drops repeated
 * attributes and closes empty elements.
 */
#include "composer/writer/XhtmlForm.h"
#include "composer/head/HeadText.h"

#include <QSet>

using namespace HeadText;

namespace {
bool IsWs(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
// A name stops at whitespace, quotes, "=", "/", "<" or ">".
bool IsNameChar(QChar c) { return !IsWs(c) && c != u'>' && c != u'/' && c != u'=' && c != u'<' && c != u'"' && c != u'\''; }

bool IsEmptyElement(const QString& name)
{
    // Built once; it is looked up with the already lowercased tag name.
    static const QSet<QString> empty = {QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("base"),
                                        QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("img"),
                                        QStringLiteral("input"), QStringLiteral("area"), QStringLiteral("col"),
                                        QStringLiteral("param")};
    return empty.contains(name);
}

// An attribute value in double quotes (a double quote inside becomes "&quot;").
QString DoubleQuoted(const QString& value)
{
    QString v = value;
    v.replace(u'"', QStringLiteral("&quot;"));
    return u'"' + v + u'"';
}

// Rewrites the start or end tag at `at`; returns the position after it, or -1 when the tag
// has no ">" (the rest of the line is then kept as it is).
qsizetype RewriteTag(const QString& s, qsizetype at, QString& out)
{
    const qsizetype n = s.size();
    qsizetype i = at + 1;
    const bool end = i < n && s[i] == u'/';
    if (end) ++i;
    const qsizetype ns = i;
    while (i < n && IsNameChar(s[i])) ++i;
    const QString name = s.mid(ns, i - ns).toLower();
    // An end tag keeps only its lowercased name; anything between the name and ">" is dropped.
    if (end) {
        const qsizetype gt = s.indexOf(u'>', i);
        if (gt < 0) return -1;
        out += QStringLiteral("</") + name + u'>';
        return gt + 1;
    }
    QString tag = u'<' + name;
    QSet<QString> seen;
    while (true) {
        while (i < n && (IsWs(s[i]) || s[i] == u'/')) ++i;
        if (i >= n) return -1;
        if (s[i] == u'>') { ++i; break; }
        const qsizetype as = i;
        while (i < n && IsNameChar(s[i])) ++i;
        // Stepping past the character keeps the loop moving when no name can start at i.
        if (i == as) { ++i; continue; } // a stray quote or "=": passed over
        const QString attr = s.mid(as, i - as).toLower();
        qsizetype j = i;
        while (j < n && IsWs(s[j])) ++j;
        QString value;
        bool quotedAlready = false;
        if (j < n && s[j] == u'=') {
            ++j;
            while (j < n && IsWs(s[j])) ++j;
            if (j < n && (s[j] == u'"' || s[j] == u'\'')) {
                const qsizetype close = s.indexOf(s[j], j + 1);
                // An unclosed quote returns -1, so the caller copies the rest of the line
                // unchanged.
                if (close < 0) return -1;
                value = s.mid(j, close + 1 - j);
                quotedAlready = true;
                i = close + 1;
            } else {
                const qsizetype vs = j;
                while (j < n && !IsWs(s[j]) && s[j] != u'>') ++j;
                // "/>" ends the tag, not the value.
                if (j > vs && j < n && s[j] == u'>' && s[j - 1] == u'/') --j;
                // Example: in "<br clear=all/>" the value scan stops at ">" and steps back over
                // "/". The value is "all", and the tag becomes "<br clear="all" />".
                value = s.mid(vs, j - vs);
                i = j;
            }
        } else {
            // Example: "<input checked>" becomes "<input checked="checked" />".
            value = attr;
            i = j;
        }
        // The first occurrence of an attribute wins; later ones are skipped without output.
        if (seen.contains(attr)) continue;
        seen.insert(attr);
        tag += u' ' + attr + u'=' + (quotedAlready ? value : DoubleQuoted(value));
    }
    tag += IsEmptyElement(name) ? QStringLiteral(" />") : QStringLiteral(">");
    out += tag;
    return i;
}
}

bool IsXhtmlPage(const QByteArray& page)
{
    qsizetype limit = FindCI(page, "<head");
    // Without a head tag, the search is bounded by the page size or 65536 bytes, whichever is
    // smaller.
    if (limit < 0) limit = std::min<qsizetype>(page.size(), 65536);
    const auto opaque = ScanOpaque(page, 0, limit);
    const qsizetype doctype = FindCI(page, "<!doctype", 0, limit);
    if (doctype >= 0 && !InOpaque(opaque, doctype)) {
        const qsizetype gt = page.indexOf('>', doctype);
        if (gt > 0 && FindCI(page, "xhtml", doctype, gt) >= 0) return true;
    }
    const qsizetype html = FindTag(page, opaque, 0, limit, "html");
    if (html < 0) return false;
    const qsizetype te = TagEnd(page, html, limit);
    const QByteArray tag = page.mid(html, (te < 0 ? limit : te) - html);
    for (qsizetype p = FindCI(tag, "xmlns"); p >= 0; p = FindCI(tag, "xmlns", p + 5))
        if (p > 0 && IsSpace(tag[p - 1])) return true;
    return false;
}

QString XhtmlLine(const QString& line)
{
    QString out;
    out.reserve(line.size() + 8);
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = line.indexOf(u'<', i);
        if (lt < 0) { out += QStringView(line).mid(i); break; }
        out += QStringView(line).mid(i, lt - i);
        // A comment is copied verbatim up to its "-->", or to the end of the line when the comment
        // is not closed there.
        if (QStringView(line).mid(lt).startsWith(u"<!--")) {
            const qsizetype close = line.indexOf(QLatin1String("-->"), lt + 4);
            const qsizetype end = close < 0 ? n : close + 3;
            out += QStringView(line).mid(lt, end - lt);
            i = end;
            continue;
        }
        const QChar next = lt + 1 < n ? line[lt + 1] : QChar();
        // A "<" that is not followed by a letter or "/", as in "a < b", is copied as text.
        if (!(next.isLetter() || next == u'/')) {
            out += u'<';
            i = lt + 1;
            continue;
        }
        const qsizetype after = RewriteTag(line, lt, out);
        // An unfinished tag leaves the rest of the line exactly as it was.
        if (after < 0) { out += QStringView(line).mid(lt); break; }
        i = after;
    }
    return out;
}
