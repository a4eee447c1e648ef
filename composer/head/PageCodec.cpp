/*
 * Decides a page's charset and converts head values to and from it. Detect tries a UTF-8 byte
 * order mark, then the first META charset before the head end tag (or in the first 65536 bytes
 * when there is none), then all-ASCII bytes, valid UTF-8 and Windows-1252, in that order.
 * ForCharset maps a label to a fixed table or, after a cached test of the system converter, to a
 * Named codec, else to Foreign. Decode and Encode switch on the kind, and characters a target
 * cannot hold become decimal numeric character references.
 */
#include "composer/head/PageCodec.h"
#include "composer/head/HeadText.h"
#include "platform/TextCodec.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace HeadText;

namespace {
// Labels browsers read as Windows-1252 (ISO-8859-1 and US-ASCII among them).
const char* const kWindows1252Labels[] = {
    "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1", "iso-ir-100",
    "latin1", "latin-1", "l1", "csisolatin1", "cp819", "ibm819", "us-ascii", "ascii", "ansi_x3.4-1968"};
const char* const kLatin9Labels[] = {"iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "latin9", "latin-9",
                                     "l9", "csisolatin9"};
const char* const kUtf8Labels[] = {"utf-8", "utf8", "unicode-1-1-utf-8"};

// Exact comparison; ForCharset passes the label already trimmed and lowered.
bool OneOf(const QByteArray& name, const char* const* labels, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (name == labels[i]) return true;
    return false;
}

// Whether the system's converter for `name` can stand for the page: it exists, keeps every
// ASCII character as its own byte both ways, and needs no shift state between values.
bool UsableConverter(const QByteArray& name)
{
    // One cache for all calls and threads, guarded by the mutex; each name, usable or not, is
    // tested once.
    static QMutex lock;
    static QHash<QByteArray, bool> known;
    QMutexLocker guard(&lock);
    const auto it = known.constFind(name);
    if (it != known.constEnd()) return *it;
    // Names holding these fragments are refused before any converter is built.
    bool ok = !name.contains("2022") && !name.contains("utf-7") && !name.contains("utf7") && !name.startsWith("hz")
        && !name.contains("utf-16") && !name.contains("utf16") && !name.contains("utf-32") && !name.contains("utf32")
        && !name.contains("ucs") && !name.contains("bocu") && !name.contains("scsu");
    if (ok) {
        QStringDecoder decoder(name.constData());
        QStringEncoder encoder(name.constData(), QStringConverter::Flag::Stateless);
        ok = decoder.isValid() && encoder.isValid();
        if (ok) {
            // The probe is tab, LF, CR and bytes 0x20 to 0x7E; decoding and encoding must both
            // give them back unchanged and without error.
            QByteArray ascii = "\t\n\r";
            for (char c = 0x20; c < 0x7F; ++c) ascii += c;
            const QString text = QString::fromLatin1(ascii);
            const QString decoded = decoder.decode(ascii);
            const QByteArray encoded = encoder.encode(text);
            ok = !decoder.hasError() && !encoder.hasError() && decoded == text && encoded == ascii;
        }
    }
    known.insert(name, ok);
    return ok;
}

QByteArray AsciiWithReferences(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        // Example: U+00E9 becomes "&#233;"; toUcs4 joins surrogate pairs, so a character beyond
        // U+FFFF gives one reference.
        if (cp < 0x80) out += char(cp);
        else out += "&#" + QByteArray::number(uint(cp)) + ';';
    }
    return out;
}

// The first META charset of the head: true with its codec when one is declared.
bool DeclaredCharset(const QByteArray& page, TPageCodec& codec)
{
    qsizetype limit = FindHeadEndTag(page);
    if (limit < 0) limit = std::min<qsizetype>(page.size(), 65536);
    qsizetype p = 0;
    while ((p = FindCI(page, "charset", p, limit)) >= 0) {
        // A match counts only inside a tag that starts with "<meta": the last "<" before it must
        // come after the last ">"; this also takes content="text/html; charset=...".
        const qsizetype lt = page.lastIndexOf('<', p);
        const qsizetype gt = page.lastIndexOf('>', p);
        qsizetype i = p + 7;
        // p moves past the word before any check, so each `continue` resumes after this match.
        p = i;
        if (lt < 0 || gt > lt || !StartsWithCI(page, "<meta", lt)) continue;
        while (i < limit && IsSpace(page[i])) ++i;
        if (i >= limit || page[i] != '=') continue;
        ++i;
        while (i < limit && (IsSpace(page[i]) || page[i] == '"' || page[i] == '\'')) ++i;
        QByteArray name;
        // Example: charset="Shift_JIS" gives "shift_jis"; a quote or ";" ends the name.
        while (i < limit) {
            const char c = page[i];
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
                  || c == '.' || c == ':'))
                break;
            name += Lower(c);
            ++i;
        }
        // An empty value does not end the search; a later META charset may still count.
        if (name.isEmpty()) continue;
        codec = TPageCodec::ForCharset(name);
        return true;
    }
    return false;
}
}

TPageCodec TPageCodec::ForCharset(const QByteArray& label)
{
    const QByteArray name = label.trimmed().toLower();
    if (OneOf(name, kUtf8Labels, std::size(kUtf8Labels))) return TPageCodec(Utf8);
    if (OneOf(name, kWindows1252Labels, std::size(kWindows1252Labels))) return TPageCodec(Windows1252);
    if (OneOf(name, kLatin9Labels, std::size(kLatin9Labels))) return TPageCodec(Latin9);
    // An empty label skips the converter test and gives Foreign.
    if (!name.isEmpty() && UsableConverter(name)) {
        TPageCodec c(Named);
        c.FCharset = name;
        return c;
    }
    return TPageCodec(Foreign); // a charset we cannot convert to: write only ASCII
}

TPageCodec TPageCodec::Detect(const QByteArray& page)
{
    if (page.startsWith("\xEF\xBB\xBF")) return TPageCodec(Utf8);
    TPageCodec declared;
    if (DeclaredCharset(page, declared)) return declared;
    bool ascii = true;
    for (const char c : page)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    // Without a declared charset, all-ASCII bytes give Ascii, so values are written back as ASCII
    // with references.
    if (ascii) return TPageCodec(Ascii);
    return TPageCodec(IsValidUtf8(page) ? Utf8 : Windows1252);
}

QString TPageCodec::Decode(const QByteArray& bytes) const
{
    switch (FKind) {
    case Utf8:
    case Ascii:
        return QString::fromUtf8(bytes);
    case Latin9:
        return DecodeLatin9(bytes);
    case Named: {
        // A fresh decoder for each call, so no state carries over between values.
        QStringDecoder decoder(FCharset.constData());
        return decoder.decode(bytes);
    }
    case Foreign:
        if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes);
        break;
    case Windows1252:
        break;
    }
    // Windows1252 and a Foreign value that is not valid UTF-8 both end here.
    return DecodeWindows1252(bytes);
}

QByteArray TPageCodec::Encode(const QString& text) const
{
    switch (FKind) {
    case Utf8:
        return text.toUtf8();
    case Ascii:
    case Foreign:
        return AsciiWithReferences(text);
    case Latin9:
        return EncodeLatin9(text, true);
    case Named: {
        // The whole text is tried first; only on an error is it encoded character by character.
        QStringEncoder encoder(FCharset.constData(), QStringConverter::Flag::Stateless);
        QByteArray whole = encoder.encode(text);
        if (!encoder.hasError()) return whole;
        // One character at a time (ASCII stands for itself): those the charset cannot hold
        // become references. A converter keeps its error once it had one: each character
        // gets a fresh one.
        QByteArray out;
        QHash<char32_t, QByteArray> done;
        for (const char32_t cp : text.toUcs4()) {
            if (cp < 0x80) { out += char(cp); continue; }
            auto it = done.constFind(cp);
            if (it == done.constEnd()) {
                QStringEncoder one(FCharset.constData(), QStringConverter::Flag::Stateless);
                QByteArray bytes = one.encode(QString::fromUcs4(&cp, 1));
                // An error or empty output marks a character the charset cannot hold.
                if (one.hasError() || bytes.isEmpty()) bytes = "&#" + QByteArray::number(uint(cp)) + ';';
                it = done.insert(cp, bytes);
            }
            out += *it;
        }
        return out;
    }
    case Windows1252:
        break;
    }
    return EncodeWindows1252(text, true);
}
