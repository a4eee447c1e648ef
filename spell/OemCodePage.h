#pragma once
// The dictionary engine works on single-byte words in the OEM code page 437, as the
// dictionary files store them. Text outside the engine is QString; these routines convert
// one character to one byte and back, so positions stay aligned.
#include <QByteArray>
#include <QString>

namespace Oem {
// The byte a character that code page 437 cannot hold becomes. It lies in the word-letter
// range, and no dictionary file ever stores it, so such a word is reported as unknown
// instead of being split or matched by accident.
constexpr unsigned char Unmappable = 0x9E;

unsigned char FromChar(QChar c);
QChar ToChar(unsigned char b);
QByteArray FromText(const QString& text);
QString ToText(const QByteArray& bytes);

// Lower-cases A-Z only; every other byte stays as it is.
inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
QByteArray LowerAscii(QByteArray bytes);
QString LowerAscii(QString text);
}
