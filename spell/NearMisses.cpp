// The words one edit away from the typed word: a letter the writer dropped, added or
// changed, or two neighbouring letters exchanged ("knowlege", "accross", "recieve"). The
// sound-key walk misses those whose key the edit changed; this walk follows the typed word
// through the trie and allows one edit on the way, so it reads only the groups along the
// typed letters. Its words are scored and ranked like every other candidate.
#include "spell/DCTFile.h"
#include "spell/SuggestList.h"

namespace {

class TNearMissWalk {
public:
    TNearMissWalk(TDCTFile& file, TSuggestList& list, const QByteArray& typed, std::uint64_t limit)
        : FFile(file), FList(list), FTyped(typed), FLimit(list.EdgesVisited + limit) {}

    // `group`: the sibling group after the path (0: none); `i`: the typed letters the path
    // stands for; `edited`: the edit is spent; `endsWord`: the path is a word.
    void Visit(std::uint32_t group, int i, bool edited, bool endsWord) {
        if (FStop) return;
        const int n = int(FTyped.size());
        if (i == n && edited && endsWord) FList.AddCandidate(FTyped, FPath);
        if (!edited) {
            // The typed letter at i is one too many (the first letter stays: a writer seldom
            // gets it wrong, and its other spellings are searched on their own).
            if (i > 0 && i < n) Visit(group, i + 1, true, endsWord);
            // The typed letters at i and i + 1 are exchanged.
            if (i + 1 < n && FTyped[i] != FTyped[i + 1]) {
                const std::uint32_t first = Find(group, FTyped[i + 1]);
                if (first != 0) {
                    const std::uint32_t second = Find(EdgeChild(first), FTyped[i]);
                    if (second != 0) {
                        FPath.append(FTyped[i + 1]).append(FTyped[i]);
                        Visit(EdgeChild(second), i + 2, true, EdgeIsWordEnd(second));
                        FPath.chop(2);
                    }
                }
            }
        }
        if (group == 0) return;
        if (edited) {
            // Only the typed letters may follow.
            if (i >= n) return;
            const std::uint32_t e = Find(group, FTyped[i]);
            if (e == 0) return;
            FPath.append(FTyped[i]);
            Visit(EdgeChild(e), i + 1, true, EdgeIsWordEnd(e));
            FPath.chop(1);
            return;
        }
        for (std::uint32_t k = group;; ++k) {
            const std::uint32_t e = Edge(k);
            if (FStop) return;
            const char letter = EdgeLetter(e);
            FPath.append(letter);
            if (i < n && letter == FTyped[i]) Visit(EdgeChild(e), i + 1, false, EdgeIsWordEnd(e));
            else if (i > 0 && i < n) Visit(EdgeChild(e), i + 1, true, EdgeIsWordEnd(e));   // a letter changed
            if (i > 0) Visit(EdgeChild(e), i, true, EdgeIsWordEnd(e));                      // a letter dropped
            FPath.chop(1);
            if (EdgeIsLastSibling(e)) return;
        }
    }

private:
    std::uint32_t Edge(std::uint32_t k) {
        if (++FList.EdgesVisited >= FLimit) FStop = true;
        return FFile.GetEdge(k);
    }
    // The edge of `letter` in the group from `group`, or 0.
    std::uint32_t Find(std::uint32_t group, char letter) {
        if (group == 0) return 0;
        for (std::uint32_t k = group; !FStop; ++k) {
            const std::uint32_t e = Edge(k);
            if (EdgeLetter(e) == letter) return e;
            if (EdgeIsLastSibling(e)) return 0;
        }
        return 0;
    }

    TDCTFile& FFile;
    TSuggestList& FList;
    const QByteArray& FTyped;
    const std::uint64_t FLimit;
    QByteArray FPath;
    bool FStop = false;
};
}

std::uint64_t TSuggestList::NearMissLimit(const TDCTFile& file) {
    // A real trie needs a few thousand reads for a word; a damaged file whose groups are
    // shared or endless is cut off.
    return 8 * (std::uint64_t(file.EdgeCount()) + 1) + 100000;
}

void TSuggestList::AddNearMisses(TDCTFile& file, const QByteArray& typed) {
    TNearMissWalk walk(file, *this, typed, NearMissLimit(file));
    walk.Visit(1, 0, false, false);
}
