/*
 * Converts between bytes and QString for UTF-8, Windows-1252 and ISO-8859-15. DecodeText checks
 * the bytes with IsValidUtf8 and falls back to DecodeWindows1252, which gives one character per
 * byte. The encoders walk whole code points and turn what the target charset lacks into a numeric
 * reference or '?'. Windows-1252 decoding and encoding share kHigh, so a decoded byte encodes back
 * to the same byte.
 */
#include "platform/TextCodec.h"

#include <QList>

#include <cstdint>
#include <cstring>

namespace {
// The places where ISO-8859-15 differs from ISO-8859-1.
struct TLatin9Place { unsigned char byte; char16_t ch; };
const TLatin9Place kLatin9[8] = {{0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
                                 {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178}};
// Windows-1252 characters for bytes 0x80-0x9F (0 = undefined, kept as the C1 control).
const char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}

bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Plain ASCII eight bytes at a time.
        while (i + 8 <= n) {
            uint64_t word;
            // memcpy has no alignment requirement, and the mask tests the top bit of each byte;
            // any set bit ends the fast path, and the byte-wise code below takes over at that
            // word.
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n) break;
        unsigned char c = p[i];
        if (c < 0x80) { ++i; continue; }
        int len;
        uint32_t cp;
        // The lead byte's top bits give the sequence length and its payload bits; a stray
        // continuation byte (10xxxxxx) or a lead byte of 0xF8 and above is rejected.
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Rejects overlong forms, code points past U+10FFFF and UTF-16 surrogates; for example, C0
        // 80 gives 0 with len 2, which is below 0x80, so the bytes are invalid.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out;
    // Each byte gives exactly one UTF-16 unit, so the string is sized to the byte count and filled
    // in place.
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        char16_t ch = b;
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80])
            ch = kHigh[b - 0x80];
        d[i] = QChar(ch);
    }
    return out;
}

QByteArray EncodeWindows1252(const QString& text, bool htmlEscapes)
{
    QByteArray out;
    out.reserve(text.size());
    const auto ucs4 = text.toUcs4();
    // Iterating UCS-4 keeps a character above U+FFFF whole, so it becomes one reference rather
    // than two for its surrogates; U+4E2D becomes "&#20013;".
    for (char32_t cp : ucs4) {
        // The five bytes Windows-1252 leaves undefined decode to their own code points and
        // go back to their own bytes.
        const bool undefinedHigh = cp >= 0x80 && cp <= 0x9F && !kHigh[cp - 0x80];
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) || undefinedHigh) {
            out += char(cp);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] && kHigh[k] == cp) { found = k; break; }
        if (found >= 0)
            out += char(0x80 + found);
        else if (htmlEscapes)
            out += "&#" + QByteArray::number(uint(cp)) + ';';
        else
            out += '?';
    }
    return out;
}

QString DecodeText(const QByteArray& bytes)
{
    QByteArray b = bytes;
    // The BOM is removed before the check, so a BOM-marked file is judged by its content; empty
    // input counts as valid UTF-8 and gives an empty string.
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    if (IsValidUtf8(b))
        return QString::fromUtf8(b);
    return DecodeWindows1252(b);
}

QString DecodeLatin9(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t ch = b;
        // Only bytes in 0xA4-0xBE can be changed places, so other bytes skip the table scan.
        if (b >= 0xA4 && b <= 0xBE)
            for (const auto& p : kLatin9)
                if (p.byte == b) ch = p.ch;
        d[i] = QChar(ch);
    }
    return out;
}

QByteArray EncodeLatin9(const QString& text, bool htmlEscapes)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        int found = -1;
        bool replaced = false; // a Latin-1 character whose place Latin-9 gave to another
        for (const auto& p : kLatin9) {
            if (p.ch == cp) found = p.byte;
            if (p.byte == cp) replaced = true;
        }
        // A character at or below 0xFF keeps its own byte only when no entry maps it and its byte
        // was not given to another character; otherwise it becomes a reference or '?'.
        if (found < 0 && cp <= 0xFF && !replaced) found = int(cp);
        if (found >= 0)
            out += char(found);
        else if (htmlEscapes)
            out += "&#" + QByteArray::number(uint(cp)) + ';';
        else
            out += '?';
    }
    return out;
}
