#include "spell/Similarity.h"

#include "spell/DCTFormat.h"

#include <cstring>

namespace {

struct TMatcher {
    const char* A;   // 1-based access through At()
    const char* B;
    int Matched = 0;

    char At(const char* s, int i) const { return s[i - 1]; }

    // Finds the longest common run of A[a1..b1] and B[a2..b2] (the first one met wins a
    // tie), counts it, and repeats on the parts left and right of it. A range of one
    // character is not compared.
    void Match(int a1, int b1, int a2, int b2) {
        if (a1 == b1 || a2 == b2) return;
        int best = 0, bestI = 0, bestJ = 0;
        int limitA = b1, limitB = b2;
        int i = a1 - 1;
        while (i < limitA) {
            ++i;
            int j = a2 - 1;
            while (j < limitB) {
                ++j;
                if (At(A, i) != At(B, j)) continue;
                // A run is measured to the end of its range; the limits only say where a
                // longer run than the best so far can still start.
                int len = 0;
                while (i + len <= b1 && j + len <= b2 && At(A, i + len) == At(B, j + len)) ++len;
                if (len > best) {
                    best = len;
                    bestI = i;
                    bestJ = j;
                    limitA = b1 - best;
                    limitB = b2 - best;
                    i += len;
                }
                j += len;
            }
        }
        if (best > 0) {
            Matched += 2 * best;
            Match(a1, bestI - 1, a2, bestJ - 1);
            Match(bestI + best, b1, bestJ + best, b2);
        }
    }
};
}

int SimilarityScore(const QByteArray& a, const QByteArray& b) {
    const int la = int(qMin<qsizetype>(a.size(), Dct::MaxWordLength));
    const int lb = int(qMin<qsizetype>(b.size(), Dct::MaxWordLength));
    if (la + lb == 0) return 0;
    // Copies with room past the end: the scan may look one character beyond a range.
    char bufA[Dct::MaxWordLength + 2] = {};
    char bufB[Dct::MaxWordLength + 2] = {};
    std::memcpy(bufA, a.constData(), size_t(la));
    std::memcpy(bufB, b.constData(), size_t(lb));
    TMatcher m{bufA, bufB};
    m.Match(1, la, 1, lb);
    return m.Matched * 100 / (la + lb);
}
