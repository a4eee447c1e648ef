#pragma once
// The charset of a page, for the values read from and written into its head: a byte order
// mark, then a META charset (`<meta charset>` or the content type's "charset="), else plain
// ASCII when every byte is, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
// Page bytes themselves are never re-encoded; only values pass through here. Into a page of
// plain ASCII with no declared charset, or of a declared charset this program cannot convert
// to (Shift_JIS, ISO-8859-2, ...), other characters are written as numeric character
// references, which read the same in any charset that keeps ASCII.
#include <QByteArray>
#include <QString>

class TPageCodec {
public:
    // Foreign: a declared charset other than the three; values are decoded by their bytes
    // (UTF-8 when valid, else Windows-1252) and written as ASCII with references.
    enum Kind { Utf8, Windows1252, Ascii, Foreign };
    TPageCodec() = default;
    explicit TPageCodec(Kind kind) : FKind(kind) {}

    static TPageCodec Detect(const QByteArray& page);
    Kind kind() const { return FKind; }
    QString Decode(const QByteArray& bytes) const;
    // Characters the charset cannot hold become numeric character references.
    QByteArray Encode(const QString& text) const;

private:
    Kind FKind = Utf8;
};
