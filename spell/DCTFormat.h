#pragma once
// Layout of a ".DCT" dictionary file: an 83-byte header (byte 0 free, bytes 1-50 the
// signature, bytes 51-82 free) followed by 32-bit little-endian edges numbered from 1.
// Edge bits: 31-24 the letter (code page 437), 23 last of its sibling group, 22 a word ends
// here, 21-0 the number of the first edge of the child group (0 = none).
#include <cstdint>

namespace Dct {
constexpr int HeaderSize = 83;
constexpr int SignatureOffset = 1;
constexpr int SignatureSize = 50;
constexpr int PageSize = 512;
constexpr int EdgesPerPage = PageSize / 4;
constexpr int MaxWordLength = 50;
constexpr std::uint32_t MaxChild = 0x3FFFFF;
// What our builder writes in byte 0: 1 for a filtered word list, 2 since the list is sorted
// into words and names (DCTWordRules.h). The reader does not look at it.
constexpr char BuilderVersion = 2;

// A 43-character notice followed by 7 zero bytes.
constexpr char Signature[SignatureSize + 1] =
    "Brevin spelling dictionary - trie format 1.\0\0\0\0\0\0\0";
static_assert(sizeof("Brevin spelling dictionary - trie format 1.") - 1 == 43);

constexpr std::uint32_t LastSiblingBit = 1u << 23;
constexpr std::uint32_t WordEndBit = 1u << 22;
}

inline bool EdgeIsLastSibling(std::uint32_t e) { return (e & Dct::LastSiblingBit) != 0; }
inline bool EdgeIsWordEnd(std::uint32_t e) { return (e & Dct::WordEndBit) != 0; }
inline std::uint32_t EdgeChild(std::uint32_t e) { return e & Dct::MaxChild; }
inline char EdgeLetter(std::uint32_t e) { return static_cast<char>(e >> 24); }
inline std::uint32_t MakeEdge(unsigned char letter, bool last, bool wordEnd, std::uint32_t child) {
    return (std::uint32_t(letter) << 24) | (last ? Dct::LastSiblingBit : 0) |
           (wordEnd ? Dct::WordEndBit : 0) | (child & Dct::MaxChild);
}
