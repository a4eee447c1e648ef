#pragma once
// The charset of a page, for the values read from and written into its head: a byte order
// mark, then a META charset (`<meta charset>` or the content type's "charset="), else plain
// ASCII when every byte is, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
// Page bytes themselves are never re-encoded; only values pass through here.
//
// Each declared charset is converted by its own table: "iso-8859-1" and "us-ascii" (and
// their other labels) read and write as Windows-1252, as browsers do; ISO-8859-15 by its own
// table; other charsets the system's converters know (ISO-8859-2, KOI8-R, Shift_JIS, ...)
// by those, when they keep ASCII as it is and need no shift state. A character the charset
// cannot hold is written as a numeric character reference. Into a page of plain ASCII with
// no declared charset, or of a declared charset no converter knows (or one that shifts
// state, such as ISO-2022-JP), other characters are always written as references, which
// read the same in any charset that keeps ASCII.
#include <QByteArray>
#include <QString>

class TPageCodec {
public:
    // Named: a charset of the system's converters (Charset() tells which). Foreign: a
    // declared charset that cannot be converted; values are decoded by their bytes (UTF-8
    // when valid, else Windows-1252) and written as ASCII with references.
    enum Kind { Utf8, Windows1252, Ascii, Latin9, Named, Foreign };
    TPageCodec() = default;
    explicit TPageCodec(Kind kind) : FKind(kind) {}

    static TPageCodec Detect(const QByteArray& page);
    // The codec of a declared charset label ("ISO-8859-15", "latin1", "Shift_JIS", ...).
    static TPageCodec ForCharset(const QByteArray& label);
    Kind kind() const { return FKind; }
    QByteArray Charset() const { return FCharset; }
    QString Decode(const QByteArray& bytes) const;
    // Characters the charset cannot hold become numeric character references.
    QByteArray Encode(const QString& text) const;

private:
    Kind FKind = Utf8;
    QByteArray FCharset; // Named only
};
