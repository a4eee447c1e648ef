#pragma once
// Which characters make up words for the spell checker: the apostrophe, the digits, A-Z,
// a-z and the accented letters of code page 437 (bytes 128 to 165, Ç through Ñ). A character
// is judged by its code page 437 byte, one character to one byte, so positions in the byte
// copy are positions in the text.
#include "spell/OemCodePage.h"

namespace SpellChars {
// Runs of this many word characters or more are not words (ids, hashes, encoded data).
constexpr int MaxWordRun = 50;

constexpr bool IsWordByte(unsigned char b) {
    return b == '\'' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
           (b >= 128 && b <= 165);
}
constexpr bool IsDigitByte(unsigned char b) { return b >= '0' && b <= '9'; }
constexpr bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
inline bool IsWordChar(QChar c) { return IsWordByte(Oem::FromChar(c)); }
}
