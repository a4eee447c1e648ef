/*
 * Decodes character references in link values and turns an anchor's HREF into an absolute address
 * for the link tree. ResolveLink decodes first, then picks by prefix whether the link gets no
 * address, stands as it is, or is joined to a base built from the page address.
 */
#include "toolkit/LinkResolution.h"
#include "net/HttpUrl.h"

#include <QRegularExpression>

QString DecodeCharacterReferences(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const struct {
        const char* name;
        char16_t ch;
    } kNamed[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00a0'}};
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A reference counts only when a ';' follows within 12 characters; otherwise the '&' is
        // plain text. Example: "&#x26;" gives ref "#x26", read as hex 0x26, which is '&'.
        const qsizetype semi = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        if (semi < 0 || semi - i > 12) {
            out += c;
            continue;
        }
        const QString ref = text.mid(i + 1, semi - i - 1);
        bool done = false;
        if (ref.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = ref.size() > 1 && (ref[1] == QLatin1Char('x') || ref[1] == QLatin1Char('X'))
                                  ? ref.mid(2).toUInt(&ok, 16)
                                  : ref.mid(1).toUInt(&ok, 10);
            // Zero, surrogate code points and values past U+10FFFF leave the reference as written.
            if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
                const char32_t cp = code;
                out += QString::fromUcs4(&cp, 1);
                done = true;
            }
        } else {
            for (const auto& n : kNamed) {
                if (ref == QLatin1String(n.name)) {
                    out += QChar(n.ch);
                    done = true;
                    break;
                }
            }
        }
        // On failure only the '&' is copied, and the characters after it are scanned again one by
        // one.
        if (done)
            i = semi;
        else
            out += c;
    }
    return out;
}

TLinkTarget ResolveLink(const QString& pageAddress, const QString& href)
{
    const QString v = DecodeCharacterReferences(href).trimmed();
    if (v.isEmpty())
        return {};
    const QString lower = v.toLower();
    // These prefix tests must come before the scheme pattern below, which would also match "ftp:",
    // "mailto:" and "http:".
    if (lower.startsWith(QLatin1String("ftp:")) || lower.startsWith(QLatin1String("mailto:")))
        return {};
    if (lower.startsWith(QLatin1String("http:")))
        return {v};
    if (v.startsWith(QLatin1String("//")))
        return {QStringLiteral("http:") + v};
    static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    if (kScheme.match(v).hasMatch())
        return {};

    QString base = pageAddress;
    if (v.startsWith(QLatin1Char('/'))) {
        const TickURLParts parts = IckCrackURL(base);
        if (parts.Error != 0 || parts.Server.isEmpty())
            return {};
        base = parts.Scheme + QStringLiteral("://") + QString::fromUtf8(HostAndPort(parts.Server, parts.Port));
    } else {
        const qsizetype page = base.toLower().indexOf(QLatin1String(".htm"));
        if (page >= 0 && page + 5 >= base.size()) {
            const qsizetype slash = base.lastIndexOf(QLatin1Char('/'), page);
            if (slash < 0)
                return {};   // a page name without a folder: nothing to resolve against
            base.truncate(slash + 1);
        }
        if (!base.endsWith(QLatin1Char('/')) && !v.startsWith(QLatin1Char('#')))
            base += QLatin1Char('/');
    }
    return {base + v};
}
