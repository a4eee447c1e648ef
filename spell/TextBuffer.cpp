/*
 * Keeps a copy of a text and a byte array built from it by Oem::FromText, scans the bytes for
 * words and returns the matching slices of the QString at the same indices. SetText compares the
 * old and new copies by their common prefix and suffix, then shifts the position and the last
 * word's 1-based bounds to follow the text. NextWord records WordStart, WordEnd and WordIntact,
 * and ReplaceWord relies on them to write into the source and patch the copy through PatchWord.
 * With SupportHTML, the scan skips tags and character references.
 */
#include "spell/TextBuffer.h"

#include "spell/OemCodePage.h"
#include "spell/WordChars.h"

#include <algorithm>
#include <cctype>

using namespace SpellChars;

namespace {
// Reads the bytes as unsigned, so accented bytes compare as 128 to 165 in IsWordByte instead of as
// negative chars.
const unsigned char* Bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
}

void TAbsBuffer::Reset() {
    FPosition = 1;
    FWordStart = FWordEnd = 1;
    FAllDigits = false;
    FWordIntact = false;
}

void TAbsBuffer::SetText(const QString& text) {
    const qsizetype oldLen = FText.size(), newLen = text.size();
    if (oldLen == newLen && FText == text) return;
    const qsizetype common = std::min(oldLen, newLen);
    const QChar* o = FText.constData();
    const QChar* t = text.constData();
    const qsizetype prefix = std::mismatch(o, o + common, t).first - o;
    // The suffix is capped at common - prefix so the prefix and suffix never overlap. Example: old
    // "cat", new "cart" gives prefix 2, suffix 1, changeEnd 2 and delta 1.
    qsizetype suffix = 0;
    while (suffix < common - prefix && o[oldLen - 1 - suffix] == t[newLen - 1 - suffix]) ++suffix;
    // The old text's [prefix, changeEnd) became the new text's [prefix, prefix + delta + ...).
    const qsizetype changeEnd = oldLen - suffix;
    const qsizetype delta = newLen - oldLen;

    // p is 0-based. In the "cart" example, a position at the end (p 3 > changeEnd 2) becomes 3 + 1
    // + 1 = 5, the new Length().
    const qsizetype p = FPosition - 1;
    if (p > changeEnd) FPosition = int(p + delta + 1);
    else if (p > prefix) FPosition = int(prefix + 1);

    if (FWordIntact) {
        const qsizetype s = FWordStart - 1, e = FWordEnd - 1;
        // For a pure insertion, prefix equals changeEnd, so a word ending exactly at the insertion
        // stays intact here; the joining check below can still clear it.
        if (e <= prefix) {
            // before the change: stays where it is
        } else if (s >= changeEnd) {
            FWordStart = int(s + delta + 1);
            FWordEnd = int(e + delta + 1);
        } else {
            FWordIntact = false;
        }
    }
    FText = text;
    // The byte copy is rebuilt from the whole new text.
    FBytes = Oem::FromText(text);
    if (FWordIntact) {
        // Letters typed right against the word make it another word.
        const unsigned char* b = Bytes(FBytes);
        const int s = FWordStart - 1, e = FWordEnd - 1;
        // The apostrophe is left out, so typing a quote against the word keeps it intact. Example:
        // "cat" becoming "cats" keeps the word through the bounds test, but b[3] is 's', which
        // clears WordIntact.
        auto joins = [](unsigned char c) { return IsWordByte(c) && c != '\''; };
        if ((s > 0 && joins(b[s - 1])) || (e < FBytes.size() && joins(b[e]))) FWordIntact = false;
    }
}

// Patches both the QString and the byte copy so they stay index for index, and moves FWordEnd to
// the new length. FPosition is left for the caller to set.
void TAbsBuffer::PatchWord(const QString& text) {
    const int s = FWordStart - 1, len = FWordEnd - FWordStart;
    FText.replace(s, len, text);
    FBytes.replace(s, len, Oem::FromText(text));
    FWordEnd = FWordStart + int(text.size());
}

// Reset runs before the first load, so SetText starts from position 1 over an empty copy.
TPCharBuffer::TPCharBuffer(QString* source) : FSource(source) {
    Reset();
    if (FSource) LoadText();
}

// False when `i` is the last byte, so a trailing "<" is text.
bool TPCharBuffer::OpensTag(int i) const {
    if (i + 1 >= FBytes.size()) return false;
    const unsigned char next = Bytes(FBytes)[i + 1];
    return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

int TPCharBuffer::EntityEnd(int i) const {
    const unsigned char* b = Bytes(FBytes);
    const int n = int(FBytes.size());
    int j = i + 1;
    // The name or digits may run at most to byte i + 33; a longer run ends on a non-';' byte and
    // fails.
    const int limit = std::min(n, i + 34);
    if (j < n && b[j] == '#') {
        ++j;
        const bool hex = j < n && (b[j] == 'x' || b[j] == 'X');
        if (hex) ++j;
        const int digits = j;
        while (j < limit && (IsDigitByte(b[j]) || (hex && std::isxdigit(b[j])))) ++j;
        if (j == digits) return -1;
    } else {
        if (j >= n || !IsAsciiLetter(b[j])) return -1;
        while (j < limit && (IsAsciiLetter(b[j]) || IsDigitByte(b[j]))) ++j;
    }
    // Example: "&amp;" at i 0 returns 5, and "&#;" returns -1 because no digit follows.
    return (j < n && b[j] == ';') ? j + 1 : -1;
}

QString TPCharBuffer::NextWord() {
    const unsigned char* b = Bytes(FBytes);
    const int n = int(FBytes.size());
    // The clamp keeps i within 0..n even when the position lies past the text.
    int i = std::clamp(FPosition - 1, 0, n);
    for (;;) {
        FWordStart = FWordEnd = i + 1;
        FAllDigits = true;
        FWordIntact = false;
        // Inside a tag every byte up to '>' is skipped, word bytes included; an unclosed tag runs
        // to the end of the text.
        bool inTag = false;
        while (i < n) {
            const unsigned char c = b[i];
            if (inTag) {
                if (c == '>') inTag = false;
                ++i;
                continue;
            }
            if (IsWordByte(c)) break;
            if (SupportHTML) {
                // "<" opens a tag only before a tag name, "/", "!" or "?": "a < b" is text.
                if (c == '<' && OpensTag(i)) {
                    inTag = true;
                    ++i;
                    continue;
                }
                if (c == '&') {
                    const int end = EntityEnd(i);
                    if (end > 0) {
                        i = end;
                        continue;
                    }
                }
            }
            ++i;
        }
        if (i >= n) {
            FPosition = n + 1;
            FWordStart = FWordEnd = FPosition;
            return {};
        }
        int start = i;
        while (i < n && IsWordByte(b[i])) ++i;
        // The position is set past the whole run, trailing apostrophes included, before any
        // trimming or skipping.
        FPosition = i + 1;
        // A run this long is no word (an id, a hash, encoded data): pass over it.
        if (i - start >= MaxWordRun) continue;
        // Quotes around a word are not part of it; "don't" keeps its apostrophe.
        int end = i;
        while (start < end && b[start] == '\'') ++start;
        while (end > start && b[end - 1] == '\'') --end;
        // The run held only apostrophes.
        if (start == end) continue;
        // FAllDigits stays true only when every byte of the trimmed word is a digit, as in "1984".
        for (int k = start; k < end; ++k)
            if (!IsDigitByte(b[k])) {
                FAllDigits = false;
                break;
            }
        FWordStart = start + 1;
        FWordEnd = end + 1;
        FWordIntact = true;
        // Byte indices are used as character indices here.
        return FText.mid(start, end - start);
    }
}

// Steps back while the byte at p is a word byte, stopping on the separator before the word.
// Example: "ab cd" at position 5 (p 4) ends at p 2, so NextWord returns "cd" again. At p == n
// nothing moves.
void TPCharBuffer::BackToWordStart() {
    const unsigned char* b = Bytes(FBytes);
    const int n = int(FBytes.size());
    int p = std::clamp(FPosition - 1, 0, n);
    while (p > 0 && p < n && IsWordByte(b[p])) --p;
    if (SupportHTML) {
        // Inside a tag (the text changed under the position): go back to its "<".
        for (int k = p - 1; k >= 0; --k) {
            if (b[k] == '>') break;
            if (b[k] == '<' && OpensTag(k)) {
                p = k;
                break;
            }
        }
    }
    FPosition = p + 1;
}

void TPCharBuffer::LoadText() {
    // A null source loads an empty text.
    SetText(FSource ? *FSource : QString());
    FModified = false;
}

bool TPCharBuffer::ReplaceWord(const QString& text) {
    // A source whose length differs from the copy has changed since the last load, so the stored
    // bounds cannot be trusted.
    if (!FSource || !FWordIntact || FSource->size() != FText.size()) return false;
    const int s = FWordStart - 1, len = FWordEnd - FWordStart;
    FSource->replace(s, len, text);
    PatchWord(text);
    // Example: "teh" at 5..8 replaced by "then" makes WordEnd 9, and the scan resumes at 9.
    FPosition = FWordEnd;
    return true;
}
