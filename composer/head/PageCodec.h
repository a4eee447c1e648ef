#pragma once
// The charset of a page, for the values read from and written into its head: a byte order
// mark, then a META charset (`<meta charset>` or the content type's "charset="), else plain
// ASCII when every byte is, else UTF-8 when the bytes are valid UTF-8, else Windows-1252.
// Page bytes themselves are never re-encoded; only values pass through here. Into a page of
// plain ASCII with no declared charset, other characters are written as numeric character
// references, which read the same in any charset.
#include <QByteArray>
#include <QString>

class TPageCodec {
public:
    enum Kind { Utf8, Windows1252, Ascii };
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
