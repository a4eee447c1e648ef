#include "spell/SuggestList.h"

#include "spell/CaseMatch.h"
#include "spell/DCTFile.h"
#include "spell/OemCodePage.h"
#include "spell/Similarity.h"
#include "spell/StartLetters.h"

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
    QByteArray listed = candidate;
    if (FoundAreNames && !listed.isEmpty()) listed[0] = char(CapitalOf(static_cast<unsigned char>(listed[0])));
    AddScored(listed, qint16(SimilarityScore(word, candidate)));
}

void TSuggestList::AddScored(const QByteArray& listed, qint16 score) {
    if (FCap <= 0) return;
    for (TLinkedListNode* n = Head(); n; n = n->NextNode())
        if (static_cast<TSuggestion*>(n)->Word == listed) return;   // listed already
    for (TLinkedListNode* n = Head(); n; n = n->NextNode()) {
        if (static_cast<TSuggestion*>(n)->Score < score) {
            InsertBefore(n, new TSuggestion(listed, score));
            if (Count() > FCap) Delete(Tail());
            return;
        }
    }
    if (Count() < FCap) Append(new TSuggestion(listed, score));
}

void TSuggestList::Search(TDCTFile& file, int cap, const QByteArray& word) {
    FFile = &file;
    SetCap(cap);
    const QByteArray w = word.left(Dct::MaxWordLength);
    if (w.isEmpty() || FCap <= 0) return;
    QByteArray spelt = w;
    spelt[0] = Oem::LowerAscii(spelt[0]);
    Walk(file, w, spelt, 1);
    // The other spellings of the first sound come after the typed letter, so that of
    // equal scores the typed letter's words stay first.
    for (const TStartAlternative& alt : StartAlternatives(spelt)) Walk(file, w, alt.Word, alt.StartLength);
    AddNearMisses(file, w);
    // SoundsAlike goes on comparing with the typed word's key.
    SetWord(w);
    FWordKey[0] = Oem::UpperAscii(w[0]);
}

std::uint64_t TSuggestList::EdgeLimit(const TDCTFile& file, const QByteArray& word) {
    QByteArray spelt = word.left(Dct::MaxWordLength);
    if (spelt.isEmpty()) return 0;
    spelt[0] = Oem::LowerAscii(spelt[0]);
    const std::uint64_t walks = 1 + std::uint64_t(StartAlternatives(spelt).size());
    return walks * (std::uint64_t(file.EdgeCount()) + 1 + 2) + NearMissLimit(file);
}

namespace {
// The length of the sound key of a prefix one letter longer than one whose key is the first
// `k` characters of `key`, or -1 when that longer prefix no longer sounds alike: a letter
// whose code is "0", or (after the second key character) repeats the code kept last, adds
// nothing; a full key takes nothing more; any other code must be the key's next character.
int NextKeyLength(const QByteArray& key, int k, char letter) {
    const char code = SoundCode(static_cast<unsigned char>(Oem::UpperAscii(letter)));
    if (code == '0') return k;
    if (k > 1 && code == key[k - 1]) return k;
    if (k >= 4) return k;
    return code == key[k] ? k + 1 : -1;
}
}

void TSuggestList::Walk(TDCTFile& file, const QByteArray& typed, const QByteArray& spelt, int startLength) {
    SetWord(spelt);
    FWordKey[0] = Oem::UpperAscii(spelt[0]);

    // The group below the start spelling; a start no word begins with adds nothing.
    std::uint32_t group = 1;
    for (int i = 0; i < startLength; ++i) {
        const std::uint32_t e = file.FindSibling(group, spelt[i]);
        ++EdgesVisited;
        group = EdgeChild(e);
        if (EdgeLetter(e) != spelt[i] || group == 0) return;
    }
    int startKey = 1;
    for (int i = 1; i < startLength; ++i) startKey = NextKeyLength(FWordKey, startKey, spelt[i]);
    if (startKey < 0) return;

    // Depth d holds prefix[d], the edge it came from and the length of the prefix's sound
    // key (its key is always the start of the word's); depths below `startLength` are the
    // start spelling.
    constexpr int kMaxDepth = Dct::MaxWordLength + 4;
    std::array<std::uint32_t, kMaxDepth + 1> number{};
    std::array<std::uint32_t, kMaxDepth + 1> edge{};
    std::array<int, kMaxDepth + 1> keyLength{};
    QByteArray prefix = spelt.left(startLength);
    const int base = startLength;
    int d = base;
    number[d] = group;
    keyLength[d - 1] = startKey;
    // In a trie every edge is met at most once; a file whose groups are shared would make
    // the walk endless in effect, so it ends after as many steps as the file has edges.
    const std::uint64_t maxSteps = std::uint64_t(file.EdgeCount()) + 1;
    for (std::uint64_t step = 0; step < maxSteps; ++step) {
        const std::uint32_t e = file.GetEdge(number[d]);
        ++EdgesVisited;
        edge[d] = e;
        prefix.resize(d + 1);
        prefix[d] = EdgeLetter(e);
        const int k = prefix.size() <= FMaxLength ? NextKeyLength(FWordKey, keyLength[d - 1], prefix[d]) : -1;
        if (k >= 0) {
            keyLength[d] = k;
            if (EdgeIsWordEnd(e) && prefix.size() >= FMinLength) AddCandidate(typed, prefix);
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
        while (d >= base && EdgeIsLastSibling(edge[d])) --d;
        if (d < base) return;
        ++number[d];
    }
}

QList<QByteArray> TSuggestList::Words() const {
    QList<QByteArray> out;
    for (TLinkedListNode* n = Head(); n; n = n->NextNode()) out.append(static_cast<TSuggestion*>(n)->Word);
    return out;
}
