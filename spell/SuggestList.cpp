#include "spell/SuggestList.h"

#include "spell/DCTFile.h"
#include "spell/OemCodePage.h"
#include "spell/Similarity.h"

#include <array>

namespace {

// Sound-key code of one code page 437 byte; 0 (NUL) for characters the table leaves out,
// which count like a consonant code.
char SoundCode(unsigned char c) {
    static constexpr char kLetters[] = "01230120022455012623010202";   // A..Z
    if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
    if (c >= 0x80 && c <= 0x9A) return (c == 0x80 || c == 0x87) ? '2' : '0';
    if (c == 0x9F) return '1';
    if (c >= 0xA0 && c <= 0xA3) return '0';
    if (c == 0xA4 || c == 0xA5) return '5';
    return '\0';
}
}

QByteArray TSuggestList::SoundKey(const QByteArray& word, bool pad) {
    QByteArray s = word.left(Dct::MaxWordLength);
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    // 1-based position i as in the rule: a character whose code is "0", or (from the third
    // position on) equals the code kept before it, is dropped; others become their code.
    qsizetype i = 1;   // 0-based index of the second character
    while (i < s.size()) {
        const char code = SoundCode(static_cast<unsigned char>(s[i]));
        if (code == '0' || (i > 1 && code == s[i - 1])) s.remove(i, 1);
        else { s[i] = code; ++i; }
    }
    if (s.size() > 3) s.truncate(4);
    else if (pad) while (s.size() < 4) s.append('0');
    return s;
}

void TSuggestList::SetWord(const QByteArray& word) {
    const QByteArray w = word.left(Dct::MaxWordLength);
    FWordKey = SoundKey(w, true);
    FMaxLength = int(w.size()) + 2;
    FMinLength = int(w.size()) - 2;
}

bool TSuggestList::SoundsAlike(const QByteArray& candidate) const {
    const QByteArray k = SoundKey(candidate, false);
    return FWordKey.startsWith(k);
}

void TSuggestList::AddCandidate(const QByteArray& word, const QByteArray& candidate) {
    if (FCap <= 0) return;
    if (Accept && !Accept(candidate)) return;
    for (TLinkedListNode* n = Head(); n; n = n->NextNode())
        if (static_cast<TSuggestion*>(n)->Word == candidate) return;   // listed already
    const auto score = qint16(SimilarityScore(word, candidate));
    for (TLinkedListNode* n = Head(); n; n = n->NextNode()) {
        if (static_cast<TSuggestion*>(n)->Score < score) {
            InsertBefore(n, new TSuggestion(candidate, score));
            if (Count() > FCap) Delete(Tail());
            return;
        }
    }
    if (Count() < FCap) Append(new TSuggestion(candidate, score));
}

void TSuggestList::Search(TDCTFile& file, int cap, const QByteArray& word) {
    FFile = &file;
    SetCap(cap);
    const QByteArray w = word.left(Dct::MaxWordLength);
    if (w.isEmpty() || FCap <= 0) return;
    const char start = Oem::UpperAscii(w[0]);
    SetWord(w);
    FWordKey[0] = start;

    const std::uint32_t top = file.FindSibling(1, Oem::LowerAscii(start));
    ++EdgesVisited;
    if (EdgeLetter(top) != Oem::LowerAscii(start) || EdgeChild(top) == 0) return;

    // Depth d holds prefix[d] and the edge it came from; depth 0 is the start letter.
    constexpr int kMaxDepth = Dct::MaxWordLength + 4;
    std::array<std::uint32_t, kMaxDepth + 1> number{};
    std::array<std::uint32_t, kMaxDepth + 1> edge{};
    QByteArray prefix(1, Oem::LowerAscii(start));
    int d = 1;
    number[1] = EdgeChild(top);
    // In a trie every edge is met at most once; a file whose groups are shared would make
    // the walk endless in effect, so it ends after as many steps as the file has edges.
    const std::uint64_t maxSteps = std::uint64_t(file.EdgeCount()) + 1;
    for (std::uint64_t step = 0; step < maxSteps; ++step) {
        const std::uint32_t e = file.GetEdge(number[d]);
        ++EdgesVisited;
        edge[d] = e;
        prefix.resize(d + 1);
        prefix[d] = EdgeLetter(e);
        if (prefix.size() <= FMaxLength && SoundsAlike(prefix)) {
            if (EdgeIsWordEnd(e) && prefix.size() >= FMinLength) AddCandidate(w, prefix);
            if (EdgeChild(e) != 0 && d < kMaxDepth) {
                number[++d] = EdgeChild(e);
                continue;
            }
        }
        if (!EdgeIsLastSibling(e)) {
            ++number[d];
            continue;
        }
        // Climb past every group whose last edge is done.
        --d;
        while (d >= 1 && EdgeIsLastSibling(edge[d])) --d;
        if (d < 1) return;
        ++number[d];
    }
}

QList<QByteArray> TSuggestList::Words() const {
    QList<QByteArray> out;
    for (TLinkedListNode* n = Head(); n; n = n->NextNode()) out.append(static_cast<TSuggestion*>(n)->Word);
    return out;
}
