#pragma once
// Byte <-> text conversion for files of unknown origin: UTF-8 when the bytes are valid
// UTF-8 (a BOM is dropped), otherwise Windows-1252, which maps every byte to a character.
#include <QByteArray>
#include <QString>

bool IsValidUtf8(const QByteArray& bytes);
QString DecodeWindows1252(const QByteArray& bytes);
// Characters Windows-1252 cannot hold become numeric character references ("&#NNNN;")
// when `htmlEscapes` is set, otherwise '?'.
QByteArray EncodeWindows1252(const QString& text, bool htmlEscapes = true);
QString DecodeText(const QByteArray& bytes);

// ISO-8859-15 (Latin-9): Latin-1 with eight places changed ("€" at 0xA4, ...). Every byte
// decodes to one character and back; other characters become references or '?' as above.
QString DecodeLatin9(const QByteArray& bytes);
QByteArray EncodeLatin9(const QString& text, bool htmlEscapes = true);
