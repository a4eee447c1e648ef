/*
 * Finds capitals by converting characters to code page 437 bytes and looking them up in a byte
 * table, and copies a typed word's capitalisation onto a suggestion with that test.
 */
#include "spell/CaseMatch.h"

#include "spell/OemCodePage.h"

unsigned char CapitalOf(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    switch (b) {
    case 0x81: return 0x9A; case 0x82: return 0x90; case 0x83: return 0x41; case 0x84: return 0x8E;
    case 0x85: return 0x41; case 0x86: return 0x8F; case 0x87: return 0x80; case 0x88: return 0x45;
    case 0x89: return 0x45; case 0x8A: return 0x45; case 0x8B: return 0x49; case 0x8C: return 0x49;
    case 0x8D: return 0x49; case 0x91: return 0x92; case 0x93: return 0x4F; case 0x94: return 0x99;
    case 0x95: return 0x4F; case 0x96: return 0x55; case 0x98: return 0x59; case 0xA0: return 0x41;
    case 0xA1: return 0x49; case 0xA2: return 0x4F; case 0xA3: return 0x55; case 0xA4: return 0xA5;
    default: return b;
    }
}

QChar CapitalOf(QChar c) {
    const unsigned char b = Oem::FromChar(c);
    // A character the code page cannot hold has no listed capital: it stays as it is.
    if (b == Oem::Unmappable && c != Oem::ToChar(Oem::Unmappable)) return c;
    const unsigned char cap = CapitalOf(b);
    return cap == b ? c : Oem::ToChar(cap);
}

QString MatchCase(const QString& pattern, const QString& candidate) {
    if (pattern.isEmpty()) return candidate;
    // A character counts as a capital when it is its own capital, so digits and apostrophes do
    // too: "TEH" tests 'E' and gives all capitals, "Teh" tests 'e' and gives lower case with the
    // first letter capital, "o'k" tests the apostrophe and gives all capitals.
    const QChar test = pattern.size() > 1 ? pattern[1] : pattern[0];
    QString out = candidate;
    if (CapitalOf(test) == test) {
        for (auto& c : out) c = CapitalOf(c);
        return out;
    }
    out = Oem::LowerAscii(out);
    if (!out.isEmpty() && CapitalOf(pattern[0]) == pattern[0]) out[0] = CapitalOf(out[0]);
    return out;
}

QString ReplacementInCaseOf(const QString& word, const QString& replacement) {
    // This test uses QChar::isUpper, not CapitalOf.
    for (QChar c : word)
        if (c.isUpper()) return MatchCase(word, replacement);
    return replacement;
}
