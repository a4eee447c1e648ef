/*
 * Splits HTML tags into attributes and converts character references in META values both ways.
 * ParseTagAttributes finds the first tag of a given name and records each attribute's name, raw
 * text and unquoted value. ParseMetaTag uses FindAttribute and its own loop to pick the content
 * attribute and the name or http-equiv attribute from that list. With strip it decodes their
 * values through DecodeEntities, which recognises one reference at a time with EntityAt.
 * EscapeValue goes the other way for text that will be written into a tag.
 */
#include "composer/reader/MetaTagParser.h"
#include "composer/head/HeadExceptions.h"
#include "composer/reader/HtmlEntities.h"

namespace {

// Only the ASCII space characters count as separators here. Other Unicode spaces are treated as
// part of a name or value.
bool IsWs(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; }

// Length of the entity at `i` ("&...;") that DecodeEntities would decode, with its text.
int EntityAt(const QString& s, qsizetype i, QString& decoded)
{
    // "&apos;" is matched directly before the named lookup and always yields a single quote.
    if (QStringView(s).mid(i).startsWith(u"&apos;")) { decoded = QChar(u'\''); return 6; }
    // A named entity of HTML ("&eacute;", "&amp;", ...): letters and digits, then ";".
    {
        qsizetype j = i + 1;
        while (j < s.size() && j - i <= 9 && (s[j].isLetterOrNumber() && s[j].unicode() < 0x80)) ++j;
        if (j > i + 1 && j < s.size() && s[j] == u';') {
            const char32_t cp = HtmlEntityCode(QStringView(s).mid(i + 1, j - i - 1));
            // A zero code means the name is unknown. The text then falls through to the numeric
            // check, which needs "#" and so returns 0.
            if (cp) {
                decoded = QString::fromUcs4(&cp, 1);
                return int(j + 1 - i);
            }
        }
    }
    // "&#65;" reads the digits "65" and returns 5 as its length. "&#x41;" reads hex "41" and
    // returns 6. Both decode to "A".
    if (i + 2 < s.size() && s[i + 1] == u'#') {
        qsizetype j = i + 2;
        const bool hex = j < s.size() && (s[j] == u'x' || s[j] == u'X');
        if (hex) ++j;
        const qsizetype digitsStart = j;
        // At most eight digits are read, so the value fits in a uint even in hex (0xFFFFFFFF).
        while (j < s.size() && j - digitsStart < 8
               && (s[j].isDigit() || (hex && ((s[j] >= u'a' && s[j] <= u'f') || (s[j] >= u'A' && s[j] <= u'F')))))
            ++j;
        if (j == digitsStart || j >= s.size() || s[j] != u';') return 0;
        bool ok = false;
        const uint cp = QStringView(s).mid(digitsStart, j - digitsStart).toUInt(&ok, hex ? 16 : 10);
        // Zero, values above U+10FFFF and surrogate halves are refused. The "&" is then kept as
        // literal text.
        if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
        const char32_t c32 = cp;
        decoded = QString::fromUcs4(&c32, 1);
        return int(j + 1 - i);
    }
    return 0;
}

}

QString DecodeEntities(const QString& text)
{
    // Without any "&" there is nothing to decode, and the input is returned as it is.
    if (!text.contains(u'&')) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'&') {
            QString d;
            const int len = EntityAt(text, i, d);
            // An "&" that starts no recognised reference falls through and is copied as an
            // ordinary character.
            if (len > 0) { out += d; i += len; continue; }
        }
        out += text[i++];
    }
    return out;
}

bool StartsReference(const QString& text, qsizetype at)
{
    QString d;
    // True only for an "&" that DecodeEntities would replace. A bare "&" or "&foo;" with an
    // unknown name gives false.
    return at < text.size() && text[at] == u'&' && EntityAt(text, at, d) > 0;
}

QString EscapeValue(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // "&" is also escaped, so "a&amp;b" in a value is written as "a&amp;amp;b" and decodes
        // back to the same text.
        if (c == u'"') out += u"&quot;";
        else if (c == u'<') out += u"&lt;";
        else if (c == u'>') out += u"&gt;";
        else if (c == u'\r') {
            out += u' ';
            // A CR followed by LF becomes a single blank, not two.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else if (c == u'\n') out += u' ';
        else if (c == u'&') out += u"&amp;";
        else out += c;
    }
    return out;
}

bool ParseTagAttributes(const QString& line, const QString& tagName, QList<TTagAttribute>& attrs)
{
    attrs.clear();
    const QString s = line;
    // The length counts the "<" as well as the tag name.
    const qsizetype tl = tagName.size() + 1;
    qsizetype p = 0;
    while (true) {
        p = s.indexOf(u'<' + tagName, p, Qt::CaseInsensitive);
        if (p < 0) return false;
        const qsizetype after = p + tl;
        // The character after the name must end it, so "<metadata" is skipped when looking for
        // "meta". The search then resumes past that match.
        if (after >= s.size() || IsWs(s[after]) || s[after] == u'/' || s[after] == u'>') break;
        p = after;
    }
    qsizetype i = p + tl;
    const qsizetype n = s.size();
    while (i < n) {
        while (i < n && (IsWs(s[i]) || s[i] == u'/')) ++i;
        if (i >= n || s[i] == u'>') break;
        const qsizetype ns = i;
        while (i < n && !IsWs(s[i]) && s[i] != u'=' && s[i] != u'>' && !(s[i] == u'/' && i > ns)) ++i;
        // A character that cannot start a name, such as a stray "=" or quote, is skipped on its
        // own.
        if (i == ns) { ++i; continue; }
        TTagAttribute a;
        a.Name = s.mid(ns, i - ns);
        qsizetype j = i;
        while (j < n && IsWs(s[j])) ++j;
        if (j < n && s[j] == u'=') {
            ++j;
            while (j < n && IsWs(s[j])) ++j;
            if (j < n && (s[j] == u'"' || s[j] == u'\'')) {
                const QChar q = s[j];
                qsizetype close = s.indexOf(q, j + 1);
                // An unclosed quote runs to the end of the line. Raw then has no closing quote.
                if (close < 0) close = n;
                a.Raw = s.mid(j, std::min(close + 1, n) - j);
                a.Value = s.mid(j + 1, close - j - 1);
                i = std::min(close + 1, n);
            } else {
                const qsizetype vs = j;
                while (j < n && !IsWs(s[j]) && s[j] != u'>') ++j;
                a.Raw = a.Value = s.mid(vs, j - vs);
                i = j;
            }
        } else {
            // An attribute without "=" is kept with an empty Raw and Value.
            i = j;
        }
        attrs.append(a);
    }
    return true;
}

const TTagAttribute* FindAttribute(const QList<TTagAttribute>& attrs, const char* name)
{
    for (const auto& a : attrs)
        if (a.Name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

void ParseMetaTag(const QString& line, QString& kind, bool strip, QString& content, QString& name)
{
    QList<TTagAttribute> attrs;
    if (!ParseTagAttributes(line.trimmed(), QStringLiteral("meta"), attrs))
        throw EInvalidMetaTag(HeadMessages::NotValidMetaTag());
    const TTagAttribute* nm = nullptr;
    const TTagAttribute* ct = FindAttribute(attrs, "content");
    // Whichever of name and http-equiv appears first in the tag is used. kind keeps its spelling
    // as written.
    for (const auto& a : attrs) {
        if (a.Name.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0
            || a.Name.compare(QLatin1String("http-equiv"), Qt::CaseInsensitive) == 0) {
            nm = &a;
            break;
        }
    }
    if (!nm || !ct) throw EInvalidMetaTag(HeadMessages::NotValidMetaTag());
    kind = nm->Name;
    // With strip, the unquoted value is decoded and trimmed. Without it, the raw text is kept,
    // quotes included.
    if (strip) {
        name = DecodeEntities(nm->Value).trimmed();
        content = DecodeEntities(ct->Value).trimmed();
    } else {
        name = nm->Raw;
        content = ct->Raw;
    }
}
