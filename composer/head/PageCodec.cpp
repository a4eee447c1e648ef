#include "composer/head/PageCodec.h"
#include "composer/head/HeadText.h"
#include "platform/TextCodec.h"

using namespace HeadText;

namespace {
// The first META charset of the head: true with its kind when one is declared (Foreign for a
// charset other than the three).
bool DeclaredCharset(const QByteArray& page, TPageCodec::Kind& kind)
{
    qsizetype limit = FindCI(page, "</head>");
    if (limit < 0) limit = std::min<qsizetype>(page.size(), 65536);
    qsizetype p = 0;
    while ((p = FindCI(page, "charset", p, limit)) >= 0) {
        const qsizetype lt = page.lastIndexOf('<', p);
        const qsizetype gt = page.lastIndexOf('>', p);
        qsizetype i = p + 7;
        p = i;
        if (lt < 0 || gt > lt || !StartsWithCI(page, "<meta", lt)) continue;
        while (i < limit && IsSpace(page[i])) ++i;
        if (i >= limit || page[i] != '=') continue;
        ++i;
        while (i < limit && (IsSpace(page[i]) || page[i] == '"' || page[i] == '\'')) ++i;
        QByteArray name;
        while (i < limit) {
            const char c = page[i];
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) break;
            name += Lower(c);
            ++i;
        }
        if (name == "utf-8" || name == "utf8") { kind = TPageCodec::Utf8; return true; }
        if (name == "iso-8859-1" || name == "iso8859-1" || name == "latin1" || name == "latin-1" || name == "windows-1252"
            || name == "cp1252" || name == "us-ascii" || name == "ascii" || name == "iso-8859-15") {
            kind = TPageCodec::Windows1252;
            return true;
        }
        if (name.isEmpty()) continue;
        kind = TPageCodec::Foreign; // a charset we cannot convert to: write only ASCII
        return true;
    }
    return false;
}
}

TPageCodec TPageCodec::Detect(const QByteArray& page)
{
    if (page.startsWith("\xEF\xBB\xBF")) return TPageCodec(Utf8);
    Kind k;
    if (DeclaredCharset(page, k)) return TPageCodec(k);
    bool ascii = true;
    for (const char c : page)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) return TPageCodec(Ascii);
    return TPageCodec(IsValidUtf8(page) ? Utf8 : Windows1252);
}

QString TPageCodec::Decode(const QByteArray& bytes) const
{
    if (FKind == Utf8 || FKind == Ascii) return QString::fromUtf8(bytes);
    if (FKind == Foreign && IsValidUtf8(bytes)) return QString::fromUtf8(bytes);
    return DecodeWindows1252(bytes);
}

QByteArray TPageCodec::Encode(const QString& text) const
{
    if (FKind == Utf8) return text.toUtf8();
    if (FKind == Ascii || FKind == Foreign) {
        QByteArray out;
        out.reserve(text.size());
        for (const char32_t cp : text.toUcs4()) {
            if (cp < 0x80) out += char(cp);
            else out += "&#" + QByteArray::number(uint(cp)) + ';';
        }
        return out;
    }
    return EncodeWindows1252(text, true);
}
